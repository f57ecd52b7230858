// The quick-report statistics by prefecture driven as a clerk does, on the increase world of the
// quick reports' tests (U1 第一中学 with U2 below it, cards and disposals of 2020) and the
// quick reports U1 and U2 sent in for 2020.

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "FormDriver.h"
#include "WorkbenchDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "workbench/WorkbenchModule.h"
#include "workbench/forms/Frm_gzkbtjb.h"
#include "workbench/logic/PrefectureStatistics.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Each seeded row differs from the wanted ones in one respect (unit, quarter or class) and has a
// name of its own, so a filter that fails shows up as a recognisable extra name in the lists
// compared below. Database and session come from WorkbenchDb, the opening and clicking of forms
// from FormDriver.
class PrefectureStatistics : public WorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        seedIncreaseWorld(db());
        // Both reported tables are emptied first, because the tests compare their name columns as
        // whole lists and a row left over from the seeded world would break them.
        db().execute(u"delete from kb_gz11zj"_s);
        db().execute(u"delete from kb_gz6zj"_s);
        const auto reported = [this](const char *table, const char *unit, const char *jd, const char *classify,
                                     const char *name) {
            InsertRow(db(), QString::fromLatin1(table),
                      {{"dwbm", unit}, {"nd", "2020"}, {"jd", jd}, {"classify", classify}, {"name", name},
                       {"endtotal", 1}});
        };
        // Class 02 goes in before class 01, so the expected order 土地, 房屋及构筑物 proves sorting by
        // class and not the order of insertion.
        reported("kb_gz11zj", "U1", "第四季度", "02", "房屋及构筑物");
        reported("kb_gz11zj", "U1", "第四季度", "01", "土地");
        reported("kb_gz11zj", "U1", "第三季度", "01", "三季度的土地");
        reported("kb_gz11zj", "U2", "第四季度", "01", "下级的土地");
        reported("kb_gz6zj", "U1", "第四季度", "01", "房屋及建筑物");
        // The two vehicles are alike except for number and unit. Their date, 2020-09-09, lies
        // inside the counted year, so V2 can be missing from a list only because of its unit.
        const auto vehicle = [this](const char *no, const char *unit) {
            InsertRow(db(), u"apparatus"_s,
                      {{"fixtureno", no}, {"dwbm", unit}, {"dwname", unit}, {"name", "轿车"}, {"num", 1},
                       {"price", 200000}, {"optiondate", "2020-09-09"}, {"sign", "0"}, {"class11", "05"},
                       {"classifyno", "0301"}});
        };
        vehicle("V1", "U1");
        vehicle("V2", "U2");
        // The forms are started after the rows are in, so whatever a form reads while opening
        // already finds the finished world. TearDown stops them again.
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The click goes to the viewport because visualRect gives viewport coordinates. The row must
    // exist: for an invalid index the rectangle is empty and the click would land elsewhere.
    static void clickUnit(Tfrm_gzkbtjb &form, int row)
    {
        ui::DataGrid *grid = form.units->grid();
        const QModelIndex cell = grid->model()->index(row, grid->columnOf(u"a1"_s));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    // Selecting all first makes the typed date replace the one the input holds. The Tab leaves the
    // field, so the entry is finished as it is when a clerk moves on.
    static void typeDate(ui::DateInput *input, const char *date)
    {
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Tab);
    }
};

TEST_F(PrefectureStatistics, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), workbenchModule(), u"国有资产快报"_s,
                                 {{"N465", u"地市快报统计", "frm_gzkbtjb", u"国有资产快报统计表"},
                                  {"N460", u"未报单位名称", "frm_gdqcdbwb", u"清查对比未报单位", false, u"资产基础管理"}});
}

TEST_F(PrefectureStatistics, TheClickedUnitAloneComputedBesideWhatItReportedForTheQuarter)
{
    auto form = open<Tfrm_gzkbtjb>();
    // the own unit, highlighted as the form opens, is the one chosen; a click chooses it again
    EXPECT_EQ(form->chosenUnit(), u"U1"_s);
    // Opening the form computes nothing. The rows found after BitBtn5 therefore come from that
    // click.
    EXPECT_EQ(form->q_s_11zj->model()->rowCount(), 0);
    clickUnit(*form, 0);
    EXPECT_EQ(form->chosenUnit(), u"U1"_s);
    EXPECT_EQ(form->unitField(u"单位名称："_s), u"第一中学"_s);
    EXPECT_EQ(form->unitField(u"上级单位代码："_s), u"P0"_s);
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    op.messages.clear();
    click(form.get(), "BitBtn5");
    ASSERT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();

    // the computed tables have their rows; the reported ones are the unit's of 2020 第四季度 alone
    EXPECT_GT(form->q_s_11zj->model()->rowCount(), 0);
    EXPECT_GT(form->q_s_6zj->model()->rowCount(), 0);
    EXPECT_EQ(column(form->q_kb_11zj, u"name"_s), (QStringList{u"土地"_s, u"房屋及构筑物"_s}));
    EXPECT_EQ(column(form->q_kb_6zj, u"name"_s), QStringList{u"房屋及建筑物"_s});
    // the detail lists cover U1 alone, not the unit below it
    EXPECT_EQ(column(form->q_jt1, u"fixtureno"_s), QStringList{u"V1"_s});
    EXPECT_EQ(column(form->q_fw1, u"code"_s), QStringList{u"H2"_s});
    EXPECT_EQ(column(form->q_td1, u"code"_s), (QStringList{u"L1"_s, u"L2"_s}));
    const QStringList disposals = column(form->q_s_mxlose, u"dwbm"_s);
    // The list must have rows first, since an empty one would also pass the check that U2 is not
    // in it.
    EXPECT_FALSE(disposals.isEmpty());
    EXPECT_FALSE(disposals.contains(u"U2"_s));
    const QStringList added = column(form->q_s_zcadd, u"资产编号"_s);
    EXPECT_TRUE(added.contains(u"V1"_s) && added.contains(u"A1"_s)) << added.join(u',').toStdString();
    EXPECT_FALSE(added.contains(u"V2"_s));

    // 预览 and 打印 lay out the page shown
    form->PageControl1->setCurrentWidget(form->PageControl2);
    // PageControl2 is itself a page of PageControl1, so both have to be turned before the reported
    // table is the page shown and BitBtn1 lays that one out.
    form->PageControl2->setCurrentWidget(form->q_kb_11zj);
    click(form.get(), "BitBtn1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.first().toPlainText();
    EXPECT_TRUE(text.contains(u"十一类增减表（快报增减）"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"房屋及构筑物"_s));
    form->PageControl1->setCurrentWidget(form->q_jt1);
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_TRUE(documents.printed.first().toPlainText().contains(u"轿车"_s));
}

TEST_F(PrefectureStatistics, QuickLocateFindsByNameOrCode)
{
    auto form = open<Tfrm_gzkbtjb>();
    // "二" occurs in 第二中学 alone, so the search by name leaves U2. The "U" typed below matches by
    // code and brings three units. Return and Button7 start the same search.
    type(form->select_dw, u"二"_s);
    QTest::keyClick(form->select_dw, Qt::Key_Return);
    EXPECT_EQ(column(form->units->grid(), u"a7"_s), QStringList{u"U2"_s});
    type(form->select_dw, u"U"_s);
    click(form.get(), "Button7");
    EXPECT_EQ(column(form->units->grid(), u"a7"_s).size(), 3);
    // A unit is clicked before the search that finds nothing, so that an old choice exists which
    // the emptied list must drop.
    clickUnit(*form, 0);
    // As an SQL pattern a bare "%" would match every unit, so it must be escaped before it reaches
    // the query.
    type(form->select_dw, u"%"_s);
    click(form.get(), "Button7");
    EXPECT_TRUE(column(form->units->grid(), u"a7"_s).isEmpty()) << "typed text is found as typed";
    // no unit highlighted, none chosen (not the one clicked before): "统计" asks for one before
    // anything is read
    EXPECT_EQ(form->chosenUnit(), QString());
    op.messages.clear();
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
}

// The pages hold the figures of the unit counted: another unit highlighted takes them off, and a
// page of the next count names the unit counted, not the own unit whose cover stamps the run.
TEST_F(PrefectureStatistics, AnotherUnitHighlightedTakesTheFiguresOffAndThePageNamesTheUnitCounted)
{
    auto form = open<Tfrm_gzkbtjb>();
    typeDate(form->startdate, "2020-01-01");
    typeDate(form->enddate, "2020-12-31");
    click(form.get(), "BitBtn5");
    // The figures must be there before the unit changes, otherwise the zero rows checked
    // afterwards would prove nothing.
    ASSERT_GT(form->q_s_11zj->model()->rowCount(), 0);

    click(form.get(), "BitBtn7");   // 下级: 第二中学
    ASSERT_EQ(form->chosenUnit(), u"U2"_s);
    EXPECT_EQ(form->q_s_11zj->model()->rowCount(), 0);
    EXPECT_EQ(form->q_jt1->model()->rowCount(), 0);
    form->PageControl1->setCurrentWidget(form->PageControl2);
    form->PageControl2->setCurrentWidget(form->q_s_11zj);
    click(form.get(), "BitBtn1");
    // The emptied page gives no document at all, not a document without rows. The single preview
    // counted further down relies on this.
    EXPECT_TRUE(documents.previewed.isEmpty());

    click(form.get(), "BitBtn5");
    ASSERT_GT(form->q_s_11zj->model()->rowCount(), 0);
    click(form.get(), "BitBtn1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString page = documents.previewed.first().toPlainText();
    EXPECT_TRUE(page.contains(u"第二中学"_s)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"第一中学"_s)) << page.toStdString();
}

TEST_F(PrefectureStatistics, TheReportedRowsFollowTheQuarterOfTheEndDate)
{
    // The start date is the same in each case, only the end date moves. 2020-12-31 falls in 第四季度
    // and 2020-07-01, the first day of its quarter, in 第三季度. 2021-12-31 is again a fourth quarter
    // but of a year with no report, so the year has to match as well.
    const struct {
        const char *end;
        QStringList names;
    } cases[] = {
        {"2020-12-31", {u"土地"_s, u"房屋及构筑物"_s}},
        {"2020-07-01", {u"三季度的土地"_s}},
        {"2021-12-31", {}},
    };
    for (const auto &c : cases) {
        const ListQuery q = ReportedClassRows(u"kb_gz11zj"_s, session.unitScopeOfVisibleUnits(),
                                              {u"U1"_s, u"2020-01-01"_s, QString::fromLatin1(c.end)});
        QStringList names;
        for (const QVariantMap &r : q.rows(db()))
            names << r.value(u"name"_s).toString();
        EXPECT_EQ(names, c.names) << c.end;
    }
    PrefectureRuns runs;
    // February 2020 has 29 days, so the 30th is no date and the run is refused. The run's results
    // must still be empty afterwards, which means that the dates are checked before the eleven
    // classes are computed.
    EXPECT_THROW(RunPrefectureStatistics(db(), session, session.unitScopeOfVisibleUnits(),
                                         {u"U1"_s, u"2020-02-30"_s, u"2020-12-31"_s}, runs),
                 Refusal);
    EXPECT_TRUE(runs.elevenClass.isEmpty());
}

}  // namespace

}  // namespace quorin::workbench::test
