// The increase detail account driven offscreen: "统计" without a unit, the own unit clicked in the
// tree, the period typed, the lines listed and the account previewed with the using department.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../QuickReportsDb.h"
#include "FormDriver.h"
#include "core/data/ForeignSqlite.h"
#include "quickreports/QuickReportsModule.h"
#include "quickreports/forms/IncreaseAccountForm.h"
#include "core/settings/Settings.h"
#include "summary/logic/QuickReportStore.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

// The tests count an account for a unit chosen in the tree and follow its lines to the places they
// end up: the grid, the previewed page and the bmc table of a store in a temporary folder. Each
// works in the same order, a unit clicked first and SpeedButton1 pressed after it, because the
// preview and the handover both use what that count left in the grid. The messages and questions
// raised on the way are collected in op, the pages in documents.previewed.
class IncreaseAccountForm : public QuickReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedIncreaseWorld(db());
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void typeDate(ui::DateInput *input, const char *date)
    {
        // The old text is selected so that the typed keys replace it; Tab then takes the focus out
        // of the input, as a clerk leaving the field would.
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
};

TEST_F(IncreaseAccountForm, TheOwnUnitsAccountOfThePeriod)
{
    assets::test::ExpectCommands(db(), quickreportsModule(), u"国有资产快报"_s,
                                 {{"国有资产增加明细帐", u"国有资产增加明细帐", "Frm_bmc", u"资产增加明细帐"},
                                  {"资产部门总财产帐", u"资产部门总财产帐", "Frm_bmc", u"资产增加明细帐"}});
    auto form = open<TFrm_bmc>();
    // There is nothing to preview yet, so the button is disabled; the same button is checked again
    // once the account is listed.
    EXPECT_FALSE(form->SpeedButton3->isEnabled());
    click(form.get(), "SpeedButton1");
    EXPECT_EQ(op.messages.value(0), u"请选择要查看的单位！"_s);
    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    ASSERT_NE(own, nullptr);
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(own).center());
    typeDate(form->stardate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "SpeedButton1");
    // Thirteen lines: six with a code, each followed by one without, and a last one, also without
    // a code, which the check on lb below shows to be the total.
    EXPECT_EQ(column(form->DBGrid1, u"code"_s),
              (QStringList{u"A1"_s, u""_s, u"F1"_s, u""_s, u"H2"_s, u""_s, u"B1"_s, u""_s, u"L1"_s, u""_s, u"C1"_s, u""_s,
                           u""_s}));
    EXPECT_EQ(column(form->DBGrid1, u"lb"_s).last(), u"合计:"_s);
    ASSERT_TRUE(form->SpeedButton3->isEnabled());
    click(form.get(), "SpeedButton3");
    ASSERT_FALSE(documents.previewed.isEmpty());
    const QString page = documents.previewed.last().toPlainText();
    // the own unit with U2 below it: the title says the units below are in
    for (const char16_t *part : {u"资产部门总财产账（含下级单位）", u"单位：第一中学", u"使用部门", u"财务处", u"办公楼 建筑面积:1200",
                                 u"406,400.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();

    // unticked, the period no longer counts: A2 of 2019 joins
    form->CheckBox1->setChecked(false);
    click(form.get(), "SpeedButton1");
    EXPECT_TRUE(column(form->DBGrid1, u"code"_s).contains(u"A2"_s));
}

// Another unit clicked in the tree takes the account counted off the screen: nothing is previewed
// under the new unit's name until it is counted, and then its page names it.
TEST_F(IncreaseAccountForm, AnotherUnitClickedTakesTheAccountOffUntilItIsCounted)
{
    auto form = open<TFrm_bmc>();
    // clickItem neither scrolls nor opens parents, and an item under a collapsed parent has no
    // rectangle to click, so the tree is opened beforehand.
    form->TreeView1->expandAll();
    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    ASSERT_TRUE(own && own->childCount() > 0);
    const auto clickItem = [&](QTreeWidgetItem *item) {
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(item).center());
    };
    clickItem(own);
    // With the period switched off, no dates have to be typed for the account to have lines.
    form->CheckBox1->setChecked(false);
    click(form.get(), "SpeedButton1");
    // Without lines here, the empty grid expected after the next click would prove nothing.
    ASSERT_GT(form->DBGrid1->model()->rowCount(), 0);

    clickItem(own->child(0));   // 第二中学
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(documents.previewed.isEmpty());

    click(form.get(), "SpeedButton1");
    click(form.get(), "SpeedButton3");
    // Exactly one page: the press of SpeedButton3 before the count added none.
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().toPlainText();
    EXPECT_TRUE(page.contains(u"单位：第二中学"_s)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"第一中学"_s)) << page.toStdString();
}

TEST_F(IncreaseAccountForm, HandsTheLinesOverUnderTheUnitOfThisOpening)
{
    QTemporaryDir folder;
    // The handover finds its target folder through this setting, so it must be written before the
    // lines are handed over.
    ASSERT_TRUE(WriteIniStr(QString(), u"快报"_s, u"国资年报目录"_s, folder.path()));
    auto form = open<TFrm_bmc>();
    // no unit clicked in this opening: asked for one, nothing written
    click(form.get(), "SpeedButton2");
    EXPECT_EQ(op.questions.value(0), u"确认要导入快报系统吗,请先统计后在点击导入快报按钮？"_s);
    EXPECT_EQ(op.messages.value(0), u"请先选择要导入的单位！"_s);

    QTreeWidgetItem *own = form->TreeView1->topLevelItem(0);
    ASSERT_NE(own, nullptr);
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(own).center());
    form->CheckBox1->setChecked(false);
    click(form.get(), "SpeedButton1");
    // The year is stored without its last character, "2009年" becoming "2009", while the quarter is
    // stored as it is shown.
    form->boxes.nd->setCurrentText(u"2009年"_s);
    form->boxes.jd->setCurrentText(u"第三季度"_s);
    click(form.get(), "SpeedButton2");
    EXPECT_EQ(op.messages.last(), u"导入成功！"_s);
    auto found = summary::OpenQuickReportStore(folder.path());
    const db::Database &store = found->db();
    // Ordering by id makes the first and last rows the ends of the account as written, so the last
    // one can be checked as the total. The rows are held in their own list, because store is a
    // reference into what found holds and must not be used after the reset.
    const QList<QVariantMap> rows = store.rows(u"select dwbm, nd, jd, lb from bmc order by id"_s);
    found.reset();
    // The lines without a code and the total are handed over too, so the count matches the whole
    // grid.
    ASSERT_EQ(rows.size(), column(form->DBGrid1, u"lb"_s).size());
    EXPECT_EQ(rows.first().value(u"dwbm"_s).toString(), u"U1"_s);
    EXPECT_EQ(rows.first().value(u"nd"_s).toString(), u"2009"_s);
    EXPECT_EQ(rows.last().value(u"jd"_s).toString(), u"第三季度"_s);
    EXPECT_EQ(rows.last().value(u"lb"_s).toString(), u"合计:"_s);
    // The temporary folder is removed when the test ends, so the setting must not go on naming it.
    WriteIniStr(QString(), u"快报"_s, u"国资年报目录"_s, QString());
}

}  // namespace

}  // namespace quorin::quickreports::test
