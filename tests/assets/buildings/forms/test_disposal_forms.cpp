// The disposal form and the disposal query form, driven offscreen as the operator does, and the
// main-window commands that open them.
#include <QCheckBox>
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include "DisposalDb.h"
#include "FormDriver.h"
#include "assets/buildings/forms/Frm_fwbs.h"
#include "assets/buildings/forms/Frm_fwbscx.h"
#include "core/data/DataModule.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::buildings::test {

class DisposalForms : public DisposalDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        DisposalDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Finds the card of kCode by its code (Enter in 编号) and picks the first row with the keyboard.
    // Only the default unit's card is listed.
    static void findAndPick(TFrm_fwbs &form) { FormDriver::findAndPick(form, form.code, QStringLiteral("2020")); }
};

TEST_F(DisposalForms, MainWindowCommandsOpenTheForms)
{
    expectCommands({
        {"N2", u"房屋及构筑物处置登记", "Frm_fwbs", u"房屋及构筑物处置", false},
        {"N60", u"房屋处置查询", "Frm_fwbscx", u"房屋处置查询", false},
    });
}

TEST_F(DisposalForms, DisposalOfAPickedCard)
{
    seedTwoUnits();
    auto form = open<TFrm_fwbs>();
    EXPECT_TRUE(form->radiobutton1->isChecked());
    EXPECT_FALSE(form->PageControl2->isVisible());
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位要处置的房屋！")});

    findAndPick(*form);
    EXPECT_FALSE(form->code->isEnabled());
    EXPECT_EQ(form->total->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->buildyear->text(), QStringLiteral("1998-09-01"));
    EXPECT_EQ(form->voucher->text(), QStringLiteral("PZ-7"));
    EXPECT_EQ(form->Eabstract->text(), QStringLiteral("房屋处置"));

    form->RadioButton3->setChecked(true);   // 报废 clears the card and the list
    EXPECT_FALSE(form->cardPicked());
    EXPECT_EQ(form->listedCount(), 0);
    findAndPick(*form);
    type(form->account, QStringLiteral("办公室"));
    type(form->fileno, QStringLiteral("F1"));
    type(form->pgje, QStringLiteral("12x"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要处置该记录吗？")});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("输入金额有误!")});
    EXPECT_EQ(count(QStringLiteral("houselose")), 0);

    op.clear();
    op.answers = {false};   // Cancel writes nothing
    type(form->pgje, QStringLiteral("100"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("houselose")), 0);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(db().scalar(QStringLiteral("select state from houselose where dwbm='U1'")).toString(), QStringLiteral("报废"));
    EXPECT_EQ(storedHouse(kCode).value("state").toString(), QStringLiteral("1"));
    EXPECT_FALSE(form->cardPicked());
    EXPECT_TRUE(form->code->isEnabled());
    EXPECT_EQ(form->listedCount(), 0);
}

// After an adjustment or a change the picked card is read again: a second save records from the
// card as it now is, and is not the first change twice.
TEST_F(DisposalForms, SecondAdjustmentStartsFromTheFirst)
{
    seedTwoUnits();
    auto form = open<TFrm_fwbs>();
    findAndPick(*form);
    form->RadioButton5->setChecked(true);   // the card stays picked
    ASSERT_TRUE(form->cardPicked());
    EXPECT_TRUE(form->PageControl2->isVisible());
    EXPECT_EQ(form->tz_oldtotal->text(), QStringLiteral("1000"));
    form->DateTimePicker1->setDate(QDate(2024, 4, 10));
    type(form->tz_newtotal, QStringLiteral("1200"));
    type(form->tz_newbuildarea, QStringLiteral("800"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成调整")});
    EXPECT_EQ(form->tz_oldtotal->text(), QStringLiteral("1200"));
    type(form->tz_newtotal, QStringLiteral("1300"));
    click(form.get(), "SpeedButton3");
    const auto records = db().rows(QStringLiteral("select oldtotal, newtotal, total from bdk where classify='调整' order by id"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_DOUBLE_EQ(records.at(1).value("oldtotal").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(records.at(1).value("total").toDouble(), 100);

    form->PageControl2->setCurrentIndex(1);   // 使用单位变更
    EXPECT_EQ(form->bd_oldoffice->text(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(form->bd_newoffice->findText(QStringLiteral("00002.财务处")) >= 0, true);
    form->bd_newoffice->setCurrentText(QStringLiteral("00002.财务处"));
    form->bd_newman->setCurrentText(QStringLiteral("赵六"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成变更")});
    EXPECT_EQ(form->bd_oldoffice->text(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(form->bd_oldman->text(), QStringLiteral("赵六"));
}

TEST_F(DisposalForms, QueryPreviewAndUndo)
{
    seedTwoUnits();
    for (const QString &unit : {QStringLiteral("U1"), QStringLiteral("U2")}) {
        db().execute(QStringLiteral("update house set state='1' where code=? and dwbm=?"), {kCode, unit});
        db().execute(QStringLiteral("insert into houselose (code,name,state,optiondate,total,buildarea,account,dwbm) "
                                    "values (?,'教学楼','报损','2024-06-30',1000,800,'办公室',?)"),
                     {kCode, unit});
    }
    auto form = open<TFrm_fwbscx>();
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);   // 树型结构: the current unit
    ASSERT_TRUE(form->query());
    EXPECT_EQ(form->rowCount(), 1);
    EXPECT_EQ(form->StB_sbgl->text(), QStringLiteral("合计建筑面积：800   合计金额：1000"));
    click(form.get(), "SpeedButton1");
    click(form.get(), "SpeedButton5");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(QStringLiteral("行政事业单位国有资产处置情况明细表")));
    EXPECT_TRUE(documents.previewed.at(1).toPlainText().contains(QStringLiteral("报废固定资产核销单")));

    // the tree: nothing checked lists nothing; U2 checked lists U2's disposal
    form->PageControl1->setCurrentIndex(0);
    form->rz_hzfmb->setUnits({UnitTreeNode{QStringLiteral("U2"), QStringLiteral("U2.第二中学"), {}}});
    op.clear();
    form->query();
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请至少选中一个查询单位")});
    EXPECT_EQ(form->rowCount(), 0);
    form->rz_hzfmb->topLevelItem(0)->setCheckState(0, Qt::Checked);
    form->query();
    ASSERT_EQ(form->rowCount(), 1);

    form->DBGrid1->setCurrentRow(0);
    op.clear();
    op.answers = {false};
    click(form.get(), "SpeedButton4");
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_TRUE(op.questions.first().startsWith(QStringLiteral("要删除该报损记录吗？")));
    EXPECT_EQ(count(QStringLiteral("houselose")), 2);
    // U2 is neither the current unit nor below it: its disposal is listed but not undone here
    op.clear();
    click(form.get(), "SpeedButton4");
    EXPECT_EQ(op.messages, QStringList{UnitScope::outOfScopeText()});
    EXPECT_EQ(count(QStringLiteral("houselose"), QStringLiteral("dwbm='U2'")), 1);
    EXPECT_EQ(storedHouse(kCode, QStringLiteral("U2")).value("state").toString(), QStringLiteral("1"));
    EXPECT_EQ(storedHouse(kCode).value("state").toString(), QStringLiteral("1"));
}

// The detail table names the units whose disposals it lists: the current unit 第一中学 with 第二中学
// below it from the unit list, 第二中学 alone when only it is checked in the tree.
TEST_F(DisposalForms, TheDetailTableNamesTheUnitsOfItsDisposals)
{
    // the unit names for the length of the test: 第一中学 (the own unit's name, printed) and U2 below it
    struct UnitsNamed {
        QList<QVariantMap> kept = db().rows(QStringLiteral("select name, state1 from department"));
        UnitsNamed()
        {
            db().execute(QStringLiteral("delete from department"));
            db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
            db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
            db().execute(QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh) values ('U2', 'U2', 'U1', '第二中学', '001', '1')"));
        }
        ~UnitsNamed()
        {
            db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
            db().execute(QStringLiteral("delete from department"));
            for (const QVariantMap &row : kept)
                db().execute(QStringLiteral("insert into department (name, state1) values (?, ?)"), {row.value("name"), row.value("state1")});
        }
    } named;
    seedTwoUnits();
    for (const QString &unit : {QStringLiteral("U1"), QStringLiteral("U2")}) {
        db().execute(QStringLiteral("update house set state='1' where code=? and dwbm=?"), {kCode, unit});
        db().execute(QStringLiteral("insert into houselose (code,name,state,optiondate,total,buildarea,account,dwbm) "
                                    "values (?,'教学楼','报损','2024-06-30',1000,800,'办公室',?)"),
                     {kCode, unit});
    }
    auto form = open<TFrm_fwbscx>();
    click(form.get(), "SpeedButton6");
    ASSERT_EQ(form->rowCount(), 2);
    click(form.get(), "SpeedButton1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString both = documents.previewed.last().toPlainText();
    EXPECT_TRUE(both.contains(QStringLiteral("编制单位：第一中学、第二中学"))) << both.toStdString();

    form->PageControl1->setCurrentIndex(0);
    form->rz_hzfmb->setUnits({UnitTreeNode{QStringLiteral("U2"), QStringLiteral("U2.第二中学"), {}}});
    form->rz_hzfmb->topLevelItem(0)->setCheckState(0, Qt::Checked);
    click(form.get(), "SpeedButton6");
    ASSERT_EQ(form->rowCount(), 1);
    click(form.get(), "SpeedButton2");
    ASSERT_EQ(documents.printed.size(), 1);
    const QString other = documents.printed.last().toPlainText();
    EXPECT_TRUE(other.contains(QStringLiteral("编制单位：第二中学"))) << other.toStdString();
    EXPECT_FALSE(other.contains(QStringLiteral("第一中学"))) << other.toStdString();
}

// The disposal date of the query is typed whole: the day typed finds its disposals, an impossible
// day is refused naming the field and finds nothing.
TEST_F(DisposalForms, TheQueryTakesATypedDisposalDateWhole)
{
    db().execute(QStringLiteral("update house set state='1' where code=?"), {kCode});
    db().execute(QStringLiteral("insert into houselose (code,name,state,optiondate,total,buildarea,account,dwbm) "
                                "values (?,'教学楼','报损','2024-02-03',1000,800,'办公室','U1')"),
                 {kCode});
    auto form = open<TFrm_fwbscx>();
    QTest::mouseClick(form->ch_optiondate, Qt::LeftButton, {}, QPoint(5, form->ch_optiondate->height() / 2));
    ASSERT_TRUE(form->ch_optiondate->isChecked());
    form->optiondate->setFocus();
    QTest::keyClick(form->optiondate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->optiondate, "2024-02-03");
    QTest::keyClick(form->optiondate, Qt::Key_Return);
    ASSERT_TRUE(form->query());
    EXPECT_EQ(form->rowCount(), 1);

    op.clear();
    QTest::keyClick(form->optiondate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->optiondate, "2024-02-30");
    QTest::keyClick(form->optiondate, Qt::Key_Return);
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("处置日期不是有效的日期：2024-02-30（2024年2月没有30日）")});
    EXPECT_EQ(form->optiondate->text(), QStringLiteral("2024-02-30"));
    EXPECT_FALSE(form->query());
}

}  // namespace quorin::buildings::test
