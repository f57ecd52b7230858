// The import, clearing and repair forms offscreen, driven as a clerk drives them: ticking units,
// mapping one through the search, answering the questions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormTestContext.h"
#include "SummaryImportDb.h"
#include "core/data/DataModule.h"
#include "core/data/ForeignSqlite.h"
#include "core/db/Database.h"
#include "summary/forms/Form6.h"
#include "summary/forms/Frm_shrk.h"
#include "summary/forms/Frm_sjxf.h"
#include "summary/forms/QuickReportLandForm.h"
#include "summary/logic/QuickReportLand.h"
#include "office/ParadoxTable.h"
#include <QComboBox>
#include <QTemporaryDir>
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

using namespace quorin;
using namespace quorin::summary;

namespace {

// Runs the import, clearing, repair and quick-report forms against two seeded databases, main()
// for the summary data and receive() for what subordinate units sent in. A test builds its form on
// context(), which ties it to data, session and the prompt recorder, so questions get scripted
// replies and messages can be read back. It then clicks the real buttons and checks both the
// widgets and the rows counted in main(). SetUp has to run the base fixture first, because data is
// built on main(). data also has to outlive the forms, which are locals of the test bodies.
class ImportForms : public summary::test::SummaryImportDb {
protected:
    void SetUp() override
    {
        SummaryImportDb::SetUp();
        data = std::make_unique<TDataM1>(main());
    }
    ui::FormContext context() { return quorin::test::FormContextOf(*data, session, prompts); }
    void clickCell(QTableWidget *grid, int row, int column, bool twice = false)
    {
        // Pending events are run first so that the grid is laid out before its rectangles are
        // asked for. visualItemRect answers in viewport coordinates, so the click goes to the
        // viewport and not to the grid. The cell must hold an item.
        QCoreApplication::processEvents();
        const QRect rect = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
};

TEST_F(ImportForms, TickingAndMappingImportsUnderTheChosenCodes)
{
    Tfrm_shrk form(context());
    // The reference return type is spelled out because the lambda would otherwise deduce a
    // Database by value. The source is set before show(), so the form has it by the time the rows
    // are checked.
    form.receiveDatabase = [this]() -> const db::Database & { return receive(); };
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(form.Editgrid->rowCount(), 2);
    EXPECT_EQ(form.Editgrid->item(1, Tfrm_shrk::UnitName)->text(), QStringLiteral("旧二中"));

    // nothing ticked
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    // value(0) gives an empty string when no message came, so a silent form fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(prompts.messages.value(0), QStringLiteral("请先选择要接收的单位！"));

    for (int row : {0, 1})
        form.Editgrid->item(row, Tfrm_shrk::Ticked)->setCheckState(Qt::Checked);
    // The argument is one above the table row: 2 opens the mapping box for row 1, which is why
    // Edit1 holds 旧二中, the name read from row 1 above.
    form.EditgridEllipsClick(2);
    EXPECT_TRUE(form.GB_HZFMB->isVisible());
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("旧二中"));
    form.Edit1->setText(QStringLiteral("第二"));
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(form.DBGridEh1->rowCount(), 1);
    // The double click takes the only unit found. The box closes and row 1 now carries that unit's
    // codes, S2 and 001001, while row 0 keeps its own.
    clickCell(form.DBGridEh1, 0, 1, true);
    EXPECT_FALSE(form.GB_HZFMB->isVisible());
    EXPECT_EQ(form.Editgrid->item(1, Tfrm_shrk::UnitCode)->text(), QStringLiteral("S2"));
    EXPECT_EQ(form.Editgrid->item(1, Tfrm_shrk::LevelCode)->text(), QStringLiteral("001001"));

    // "no" to the overwrite changes nothing
    prompts.clear();
    // Replies are used in the order asked: yes to importing, no to overwriting. Two units are
    // ticked, but the second question counts 1, since only the mapped S2 is already in the main
    // database.
    prompts.answers = {true, false};
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(prompts.questions.size(), 2);
    EXPECT_EQ(prompts.questions.at(0), QStringLiteral("您是否确认要导入？"));
    EXPECT_EQ(prompts.questions.at(1), QStringLiteral("共发现 1 个单位已经存在，是否覆盖原有数据？\n001001、第二中学"));
    EXPECT_EQ(prompts.kinds.at(1), ui::Question::Remove);
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 3);

    prompts.clear();
    // No replies are queued this time, and the import goes through to its closing message.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("数据导入完成！")});
    // Overwriting replaces and does not add: S2's three cards give way to the single one received,
    // where adding would leave 4. R1 was not mapped, so its two cards arrive under its own code.
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='R1'")), 2);
    // the list is read again, every unit unticked
    EXPECT_EQ(form.Editgrid->item(1, Tfrm_shrk::Ticked)->checkState(), Qt::Unchecked);
    // The mapping to S2 belonged to the finished import only; the list read again shows the
    // received code R2.
    EXPECT_EQ(form.Editgrid->item(1, Tfrm_shrk::UnitCode)->text(), QStringLiteral("R2"));
}

// Opened before anything was read in, the import says where its units come from; once the receive
// database holds units, the line is free for the import's progress.
TEST_F(ImportForms, AnEmptyReceiveDatabaseSendsTheClerkToTheReceiveFirst)
{
    receive().execute(QStringLiteral("delete from fmb"));
    {
        // The inner block destroys this form before SetUp below replaces data, which the form's
        // context was built on.
        Tfrm_shrk form(context());
        form.receiveDatabase = [this]() -> const db::Database & { return receive(); };
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.Editgrid->rowCount(), 0);
        EXPECT_EQ(form.Label9->text(), QStringLiteral("接收库中没有待导入的单位：请先用“数据载入”读入下级单位的上报文件，再在这里勾选单位导入汇总库。"));
    }
    // Running SetUp again puts the units back into the receive database, two rows as checked
    // below, and gives context() a new data module.
    SetUp();
    Tfrm_shrk form(context());
    form.receiveDatabase = [this]() -> const db::Database & { return receive(); };
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Editgrid->rowCount(), 2);
    EXPECT_TRUE(form.Label9->text().isEmpty());
}

TEST_F(ImportForms, ClearingAsksThenClearsTheCheckedUnit)
{
    TForm6 form(context());
    ASSERT_TRUE(form.buildTree());
    QTreeWidgetItem *root = form.rz_hzfmb_tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->text(0), QStringLiteral("TOP.教育局"));
    // Only S2 is ticked. Its sibling S3 stays unticked, to show that the clearing keeps to the
    // choice.
    root->child(0)->setCheckState(0, Qt::Checked);   // S2

    prompts.answer = false;
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("确定要清除汇总数据吗？清除后将不能在恢复！请再次确定")});
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 3);
    // Declining must leave lsh without rows as well as S2's three cards in place.
    EXPECT_EQ(count(main(), QStringLiteral("lsh")), 0);

    prompts.answer = true;
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    // The prompts were not cleared between the two clicks, so this single message also proves that
    // the declined run reported nothing.
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("汇总库数据清除完毕！")});
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 0);
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S3'")), 1);
    // the tree is built again from what is left
    EXPECT_EQ(form.rz_hzfmb_tree->topLevelItem(0)->childCount(), 1);
}

TEST_F(ImportForms, BelowTheThresholdAsksNamingHowManyGo)
{
    main().execute(QStringLiteral("insert into base (base) values (100)"));
    // Every unit's cards drop to 50, below the threshold of 100. The question still counts 3, S2's
    // cards alone, because the other unit is not ticked.
    main().execute(QStringLiteral("update apparatus set sign='0', price=50"));
    TForm6 form(context());
    ASSERT_TRUE(form.buildTree());
    form.rz_hzfmb_tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    prompts.answer = false;
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("将删除所选单位单价低于 100.00 元的在用设备 3 张、附件 0 个，确定要删除吗？")});
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 3);
    prompts.answer = true;
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(count(main(), QStringLiteral("apparatus"), QStringLiteral("dwbm='S2'")), 0);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("已成功删除标准以下数据！")});
}

TEST_F(ImportForms, ClearingAnEmptyCoverSaysSoAndCloses)
{
    main().execute(QStringLiteral("delete from fmb"));
    TForm6 form(context());
    // With no rows in fmb there is no tree to build: buildTree gives the message itself and
    // returns false, without the form having been shown.
    EXPECT_FALSE(form.buildTree());
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("封面信息表不能为空！")});
}

TEST_F(ImportForms, TheRepairFormChecksAndRepairsTheChosenUnit)
{
    // All cards start out consistent, 0501 with 05. Changing only A1's classifyno to 0101 leaves
    // its class11 at 05, which makes it a fault, and the fixlose row for A2 gets 0999 where the
    // cards have 0501.
    main().execute(QStringLiteral("update apparatus set classifyno='0501', class11='05', class6='02'"));
    main().execute(QStringLiteral("update apparatus set classifyno='0101' where fixtureno='A1'"));
    main().execute(QStringLiteral("insert into fixlose (dwbm, fixtureno, classifyno, class11, class6) values ('S2', 'A2', '0999', '09', '02')"));
    // The session's unit is set before the form is built, because the unit list opens on it.
    session.CurUnitCode = QStringLiteral("S2");
    Tfrm_sjxf form(context());
    ASSERT_EQ(form.units->currentUnitCode(), QStringLiteral("S2"));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    ASSERT_EQ(form.AdvStringGrid1->rowCount(), 2);
    EXPECT_EQ(form.AdvStringGrid1->item(0, 0)->text(), QStringLiteral("设备在用数据"));
    EXPECT_EQ(form.AdvStringGrid1->item(0, 2)->text(), QStringLiteral("A1"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The repaired fixlose row ends with 0501 and 05, the values the cards were given, in place of
    // 0999 and 09.
    EXPECT_EQ(count(main(), QStringLiteral("fixlose"), QStringLiteral("classifyno='0501' and class11='05'")), 1);
}

TEST_F(ImportForms, TheQuickReportImportTakesTheYearAndQuarterAsTheyStand)
{
    // The date 2009-08-01 lies in the third quarter of 2009, so the second import below must store
    // exactly this one row.
    main().execute(QStringLiteral("insert into earth (dwbm, code, name, total, optiondate) values ('S2', 'T1', '操场', 10, '2009-08-01')"));
    // Declared before the forms, the folder is removed only after they are destroyed.
    QTemporaryDir folder;
    ui::FormContext c = context();
    c.args.insert(QStringLiteral("unit"), QStringLiteral("S2"));
    QuickReportLandForm form(c);
    form.folder = folder.path();
    // Index -1 leaves no year chosen. The import must refuse before it creates the store file.
    form.ndnow->setCurrentIndex(-1);
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("请选择年度！")});
    EXPECT_FALSE(QFile::exists(QuickReportStoreFile(folder.path())));

    prompts.clear();
    QuickReportLandForm again(c);
    again.folder = folder.path();
    again.ndnow->setCurrentText(QStringLiteral("2009年"));
    again.jdnow->setCurrentText(QStringLiteral("第三季度"));
    QTest::mouseClick(again.Button5, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("导入成功！")});
    auto found = OpenQuickReportStore(folder.path());
    const db::Database &store = found->db();
    EXPECT_EQ(store.scalar(QStringLiteral("select count(*) from tgroundmxb")).toInt(), 1);
    // store refers into what found owns and must not be used after this. Letting go here also
    // releases the store before the folder is removed.
    found.reset();
    // the choice stays for the next opening
    QuickReportLandForm third(c);
    EXPECT_EQ(third.ndnow->currentText(), QStringLiteral("2009年"));
    EXPECT_EQ(third.jdnow->currentText(), QStringLiteral("第三季度"));
}

}  // namespace
