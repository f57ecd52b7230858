// The enterprise quick-report workbench driven offscreen on a small group of covers: its commands,
// the lists and the red rows, a cover added and refused as a duplicate, the panel and the sheets
// kept on the saved cover, a re-key, a sheet typed, saved and shown as stored, the check on
// leaving a changed cover, the deletions and the emptying after their questions.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../EnterpriseReportDb.h"
#include "FormDriver.h"
#include "workbench/WorkbenchModule.h"
#include "workbench/forms/EnterprisePackageForm.h"
#include "workbench/forms/EnterpriseReportForm.h"
#include "workbench/forms/EnterpriseSheetGrid.h"
#include "workbench/logic/EnterprisePackage.h"
#include "workbench/logic/EnterpriseReports.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;

// Works through the enterprise window on a seeded group of six covers, five in period 03 and one
// in 04. A cover is chosen in the list, shown in the panel and keyed by a code made of enterprise
// code, period and report type; the sheets on the second page belong to that cover. Typed values
// go through the save button into the tables, and the tests compare the cells shown afterwards
// with the stored rows. Whether a cover is being added is kept in static state that outlives a
// form, so SetUp clears it before the group is seeded and the forms start.
class EnterpriseReportForm : public EnterpriseReportDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        Tfrm_qykb::forgetRunState();
        seedGroup();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Types as a user would, the first key to the table and the rest to the editor it opens, so
    // the key filter and the totals take part. Text set by setCellText does not pass through an
    // editor.
    static void typeCell(EnterpriseSheetGrid *grid, int row, int column, const char *text)
    {
        QTableView *table = grid->table();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row, column));
        const QString keys = QString::fromLatin1(text);
        QTest::keyClicks(table, keys.left(1));   // the first key opens the editor
        QLineEdit *editor = nullptr;
        // The editor is a child of the viewport; the visible one is taken, so an editor already
        // hidden is not typed into.
        for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the editor gives its text back and goes
        // processEvents does not carry out deferred deletions by itself. They are sent here so
        // that the next call finds its own new editor and not this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The codes in column 1 from top to bottom, so a comparison checks which covers are listed and
    // in what order.
    static QStringList listed(const Tfrm_qykb &form)
    {
        QStringList codes;
        for (int r = 0; r < form.DBGrid1->rowCount(); ++r)
            codes << form.DBGrid1->item(r, 1)->text();
        return codes;
    }
};

// Goes down and up the group: two covers at the top, two branches below the first, one workshop
// below the first branch. Button2 descends from the current row and Button1 climbs one level.
TEST_F(EnterpriseReportForm, OpensFromItsCommandsOnTheTopLevelOfTheFirstPeriod)
{
    assets::test::ExpectCommands(db(), workbenchModule(), u"国有资产快报"_s,
                                 {{"企业快报数据分析", u"企业快报数据分析", "frm_qykb", u"企业资产管理快报系统"}});
    assets::test::ExpectCommands(db(), workbenchModule(), u"国资年报表"_s,
                                 {{"企业单位国资年报表", u"企业单位国资年报表", "frm_qykb", u"企业资产管理快报系统", false,
                                   u"国资年报表 / 2007年国资年报"}});
    // The form opens on period 03 with the first cover in the panel. Its code 100000001039 is made
    // of enterprise code 100000001, period 03 and report type 9, the consolidated table.
    auto form = open<Tfrm_qykb>();
    EXPECT_EQ(form->ComboBox1->count(), 2);
    EXPECT_EQ(form->ComboBox1->currentText(), u"03"_s);
    EXPECT_EQ(listed(*form), (QStringList{u"100000001039"_s, u"400000001030"_s}));
    EXPECT_EQ(form->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));   // a group's consolidated table
    EXPECT_NE(form->DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(form->edit(u"dwmc"_s)->text(), u"总公司"_s);
    EXPECT_EQ(form->Edit17->text(), u"100000001039"_s);
    EXPECT_EQ(form->ComboBox6->currentText(), u"9 | 集团合并表"_s);

    // down to the branches and the workshop, up again, and back to the top from a branch
    form->DBGrid1->setCurrentCell(0, 0);
    click(form.get(), "Button2");
    EXPECT_EQ(listed(*form), (QStringList{u"200000001030"_s, u"200000002030"_s}));
    form->DBGrid1->setCurrentCell(0, 0);
    click(form.get(), "Button2");
    EXPECT_EQ(listed(*form), QStringList{u"300000001030"_s});
    click(form.get(), "Button2");   // no subordinates: nothing changes
    EXPECT_EQ(listed(*form), QStringList{u"300000001030"_s});
    click(form.get(), "Button1");
    EXPECT_EQ(listed(*form), (QStringList{u"200000001030"_s, u"200000002030"_s}));
    // Climbing depends on the level and not on the row: from the second branch the list also
    // returns to the top.
    form->DBGrid1->setCurrentCell(1, 0);
    click(form.get(), "Button1");
    EXPECT_EQ(listed(*form), (QStringList{u"100000001039"_s, u"400000001030"_s}));
    EXPECT_EQ(form->Edit17->text(), u"100000001039"_s);

    // the period 04
    form->ComboBox1->setCurrentIndex(1);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test sends it
    // itself.
    emit form->ComboBox1->activated(1);
    EXPECT_EQ(listed(*form), QStringList{u"100000001049"_s});

    // Escape on a typed, unsaved cover asks before dropping it
    type(form->edit(u"tbr"_s), u"李四"_s);
    op.answers = {false};
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(op.questions.value(0), u"输入的数据尚未保存，要放弃吗？"_s);
    EXPECT_TRUE(form->isVisible());
}

// Takes one cover through adding, re-keying and a refused duplicate. Each part needs the one
// before it: the duplicate collides with the code that the re-key produced.
TEST_F(EnterpriseReportForm, ACoverAddedStaysShownWithItsSheetsAndADuplicateIsRefused)
{
    auto form = open<Tfrm_qykb>();
    click(form.get(), "ToolButton3");
    EXPECT_TRUE(Tfrm_qykb::adding());
    EXPECT_EQ(form->edit(u"dwmc"_s)->text(), QString());
    // The code fields and their boxes follow each other both ways: type 0 selects its entry, 4403
    // finds the city 440300, and choosing a district writes 440304 back into the field.
    type(form->edit(u"dwmc"_s), u"新设企业"_s);
    type(form->edit(u"qydm"_s), u"500000001"_s);
    type(form->edit(u"bblx"_s), u"0"_s);
    EXPECT_EQ(form->ComboBox6->currentText(), u"0 | 单户表"_s);
    type(form->edit(u"xzqh"_s), u"4403"_s);
    EXPECT_EQ(form->AdvTreeComboBox1->shownText(), u"440300 | 深圳市"_s);
    ASSERT_TRUE(form->AdvTreeComboBox1->choose(u"440304 | 福田区"_s));
    EXPECT_EQ(form->edit(u"xzqh"_s)->text(), u"440304"_s);
    click(form.get(), "Button8");
    // Ticked in reverse, the fifth entry before the first, yet the codes come out as 01 then 05:
    // the order is that of the list and not of the ticking.
    form->CheckListBox1->item(4)->setCheckState(Qt::Checked);
    form->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->edit(u"qyhy"_s)->text(), u"01;05;"_s);
    EXPECT_EQ(form->Edit19->text(), u"01 | 电力企业05 | 航空企业"_s);
    click(form.get(), "ToolButton2");
    EXPECT_EQ(op.messages.value(0), u"单位代码信息添加成功!"_s);
    EXPECT_FALSE(Tfrm_qykb::adding());
    EXPECT_FALSE(form->CheckListBox1->isVisible());
    // The main code is built when saving: 500000001, period 03 and type 0 give 500000001030.
    EXPECT_EQ(form->Edit17->text(), u"500000001030"_s);
    EXPECT_EQ(form->edit(u"dwmc"_s)->text(), u"新设企业"_s);
    // The five covers of period 03 from every level and the new one; the list no longer shows a
    // single level.
    EXPECT_EQ(listed(*form).size(), 6);   // the period's plain list
    EXPECT_EQ(form->DBGrid1->item(form->DBGrid1->currentRow(), 1)->text(), u"500000001030"_s);
    EXPECT_EQ(CoverOf(db(), u"500000001030"_s).field(u"xzqh"_s), u"440304"_s);

    // a changed enterprise code re-keys the cover; the panel and the sheets follow it
    type(form->edit(u"qydm"_s), u"500000009"_s);
    op.clear();
    click(form.get(), "ToolButton2");
    EXPECT_EQ(op.messages.value(0), u"单位代码信息修改成功!"_s);
    EXPECT_EQ(form->Edit17->text(), u"500000009030"_s);

    // the same again: the duplicate warning, nothing written, still adding
    op.clear();
    click(form.get(), "ToolButton3");
    // Same enterprise code, period and type as the re-keyed cover, so the main code 500000009030
    // exists already. The different name does not help, and the count below stays at six.
    type(form->edit(u"dwmc"_s), u"重复企业"_s);
    type(form->edit(u"qydm"_s), u"500000009"_s);
    type(form->edit(u"bblx"_s), u"0"_s);
    click(form.get(), "ToolButton2");
    EXPECT_EQ(op.messages.value(0), u"唯一主代码：500000009030重复,\r请检查企业代码,时期,报表类型是否有误"_s);
    EXPECT_TRUE(Tfrm_qykb::adding());
    EXPECT_EQ(count(u"select count(*) from qyfmdm where sq='03'"_s), 6);
    click(form.get(), "ToolButton1");   // undo: the panel shows the list's current row again
    EXPECT_EQ(form->edit(u"dwmc"_s)->text(), u"新设企业"_s);
    // Undo restores the panel but does not end adding, so the static flag is reset here before the
    // form closes.
    EXPECT_TRUE(Tfrm_qykb::adding());
    Tfrm_qykb::forgetRunState();
}

// Two sheets of one cover: the investment sheet, whose total is put right on saving, and the
// financial sheet, whose total follows while typing. A warning lets the save go on; a cell that is
// no number stops it.
TEST_F(EnterpriseReportForm, ASheetIsTypedSavedAndShownAsStored)
{
    auto form = open<Tfrm_qykb>();
    QTableWidget *list = form->DBGrid1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 0)).center());
    ASSERT_EQ(form->Edit17->text(), u"400000001030"_s);
    form->PageControl1->setCurrentIndex(1);
    form->PageControl2->setCurrentIndex(3);
    // The grids are held in the order of the inner tabs, so index 3 is the sheet just brought to
    // the front.
    EnterpriseSheetGrid *investment = form->grids.at(3);
    EXPECT_EQ(investment->cellText(2, 2), u"------- "_s);   // the marks
    EXPECT_EQ(investment->cellText(6, 4), u"-------  "_s);
    // A wrong total on purpose: after saving, row 1 must show 2 + 3 = 5 from rows 3 and 4 and not
    // this 7.
    typeCell(investment, 1, 2, "7");
    typeCell(investment, 3, 2, "2a");   // the letter is not taken
    typeCell(investment, 4, 2, "3");
    EXPECT_EQ(investment->cellText(3, 2), u"2"_s);
    click(form.get(), "ToolButton2");
    EXPECT_EQ(op.messages.last(), u"固定资产投资指标表数据添加成功!"_s);
    EXPECT_EQ(investment->cellText(1, 2), u"5"_s);   // row 1 as stored: rows 3 + 4
    EXPECT_EQ(investment->cellText(13, 4), u"0"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"select a01 from qygdzc where sys_zdm='400000001030'"_s).toDouble(), 5);

    // the financial sheet: the running total, a warning, then the save
    form->PageControl2->setCurrentIndex(0);
    EnterpriseSheetGrid *financial = form->grids.at(0);
    EXPECT_EQ(financial->cellText(19, 2), u"---------"_s);
    typeCell(financial, 15, 3, "100");
    typeCell(financial, 17, 3, "20");
    financial->table()->setCurrentIndex(financial->table()->model()->index(18, 3));
    // 100 in row 15 and 20 in row 17 make 120 in row 14 before anything is saved.
    EXPECT_EQ(financial->cellText(14, 3), u"120"_s);
    EXPECT_EQ(financial->cellText(18, 3), u"0"_s);
    QTest::mouseClick(financial->table()->viewport(), Qt::LeftButton, {},
                      financial->table()->visualRect(financial->table()->model()->index(15, 3)).center());
    EXPECT_EQ(financial->panel(1), u"100"_s);
    // Positions shown to the user count columns one lower than the table does: table column 3 of
    // row 15 is [15,2].
    EXPECT_EQ(financial->panel(3), u"[15,2]"_s);
    EXPECT_EQ(financial->panel(4), u"（1）从业人员劳动报酬 本年累计"_s);
    // The month gets 500 and the year so far 300. A year's total below its month brings the
    // warning for [5,2] and [5,1], yet the second message shows that the sheet was saved all the
    // same.
    typeCell(financial, 5, 2, "500");
    typeCell(financial, 5, 3, "300");
    op.clear();
    click(form.get(), "ToolButton2");
    ASSERT_EQ(op.messages.size(), 2);
    EXPECT_EQ(op.messages.at(0), u"若本月为一月份时本年累计[5,2]应该等于本月数[5,1]\n否则本年累计应该>本月数"_s);
    EXPECT_EQ(op.messages.at(1), u"企业财务快报数据添加成功!"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"select b14 from qyqybb"_s).toDouble(), 120);

    // a cell that is no number: named, made current, nothing saved
    financial->setCellText(31, 3, u"-"_s);
    op.clear();
    click(form.get(), "ToolButton2");
    EXPECT_EQ(op.messages.value(0), u"数据[31,2]不是有效的数字：-，请重新输入！"_s);
    EXPECT_EQ(financial->table()->currentIndex().row(), 31);
    EXPECT_EQ(financial->table()->currentIndex().column(), 3);
    EXPECT_DOUBLE_EQ(db().scalar(u"select b31 from qyqybb"_s).toDouble(), 0);

    // a sheet deleted after "是": the panel stays, the sheet is empty
    form->PageControl2->setCurrentIndex(3);
    // On a sheet's page the delete button concerns that sheet alone, and its question names both
    // the cover and the sheet. No keeps the row; yes removes it and empties the grid while the
    // cover stays.
    op.answers = {false};
    click(form.get(), "ToolButton4");
    EXPECT_EQ(op.questions.last(), u"确定要删除[独立企业]的固定资产投资指标表数据吗?"_s);
    EXPECT_EQ(count(u"select count(*) from qygdzc"_s), 1);
    op.answers = {true};
    click(form.get(), "ToolButton4");
    EXPECT_EQ(count(u"select count(*) from qygdzc"_s), 0);
    EXPECT_EQ(form->Edit17->text(), u"400000001030"_s);
    EXPECT_EQ(investment->cellText(1, 2), QString());
}

// Starts with an unsaved change that blocks the way to the sheets, then deletes one cover and
// finally empties the tables. Both deletions are tried with no first, to show that the rows are
// untouched until yes is given.
TEST_F(EnterpriseReportForm, AChangedCoverIsHeldOnItsPageDeletionsAndEmptyingAskFirst)
{
    auto form = open<Tfrm_qykb>();
    type(form->edit(u"tbr"_s), u"张三"_s);
    form->PageControl1->setCurrentIndex(1);
    // The check runs after the tab has changed: with an unsaved cover it gives a notice and turns
    // back to page 0. Once undo has dropped the change, the same call stays on page 1 without a
    // notice.
    form->PageControl1Check();
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(op.messages.value(0), u"单位信息已经修改了,请保存或者撤消!"_s);
    click(form.get(), "ToolButton1");
    form->PageControl1->setCurrentIndex(1);
    op.clear();
    form->PageControl1Check();
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_FALSE(form->tools.at(2)->isEnabled());   // 新增 only on the cover page
    form->PageControl1->setCurrentIndex(0);

    op.answers = {false};
    click(form.get(), "ToolButton4");
    EXPECT_EQ(op.questions.last(), u"确定要删除[总公司]的所有数据吗?"_s);
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 6);
    op.answers = {true};
    click(form.get(), "ToolButton4");
    // One cover of the six is gone. Its branches keep their own rows, and the first of them moves
    // into the panel.
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 5);
    EXPECT_EQ(form->Edit17->text(), u"200000001030"_s);   // the first of the period's plain list

    op.answers = {false};
    click(form.get(), "ToolButton6");
    EXPECT_EQ(op.questions.last(), u"确定要清空数据库吗？"_s);
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 5);
    op.answers = {true};
    op.clear();
    click(form.get(), "ToolButton6");
    EXPECT_EQ(op.messages.value(0), u"数据库清空完成!"_s);
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 0);
    EXPECT_EQ(form->DBGrid1->rowCount(), 0);
    op.clear();
    // With no cover left, the check reports that there is no data.
    form->PageControl1Check();
    EXPECT_EQ(op.messages.value(0), u"没有数据"_s);
}

// Two failing imports, one from a folder that does not exist and one from an empty folder. Both
// return false and leave the six stored covers as they were.
TEST_F(EnterpriseReportForm, TheImportWindowNamesTheTablesItKept)
{
    auto form = open<Tfrm_qykbjk>();
    EXPECT_EQ(form->windowTitle(), u"与国资委企业财务快报软件接口"_s);
    type(form->Edit1, dir() + u"/none"_s);
    EXPECT_FALSE(form->importPackage());
    EXPECT_EQ(op.messages.value(0), PackageNotConnectedText());
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 6);
    // The folder is created but holds no table, so the import gets past the connection check and
    // fails on the first file it looks for, QYFMDM.dbf, which the error names.
    QDir().mkpath(dir() + u"/Qykb"_s);
    type(form->Edit1, dir() + u"/Qykb"_s);
    op.clear();
    EXPECT_FALSE(form->importPackage());
    EXPECT_TRUE(op.errors.value(0).contains(u"QYFMDM：找不到文件QYFMDM.dbf"_s));
    EXPECT_EQ(EnterprisePackageFolder(), dir() + u"/Qykb"_s);   // the folder is kept as the setting
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 6);
}

}  // namespace

}  // namespace quorin::workbench::test
