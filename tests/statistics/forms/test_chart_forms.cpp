// The distribution charts driven offscreen: the menu commands open them on their modes, they open
// empty and chart at "统计" what their options say, and the unit distribution's chart pages six
// bars at a time.

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DistributionWorld.h"
#include "FormDriver.h"
#include "TransferDb.h"
#include "core/util/Text.h"
#include "statistics/StatisticsModule.h"
#include "statistics/forms/ChartForms.h"
#include "statistics/forms/Frm_tjt.h"
#include "statistics/logic/UnitDistribution.h"

namespace quorin::statistics::test {

namespace {

using namespace Qt::StringLiterals;

// Drives the chart forms without a screen and compares what they draw with fixed expected figures.
// SetUp fills the database first and only then starts the forms, so that they open on ready data.
// The charts with options are built directly from a mode or texts, while the unit distribution
// chart opens on a run computed beforehand and handed over by its id. A test presses the form's
// own buttons and then reads the bars back as text through shownBars.
class ChartForms : public transfer::test::TransferDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedDistributionWorld(db());
        SeedChartRows(db());
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The bars of the page shown, as "label=value".
    static QStringList shownBars(const ClassBarChart *chart)
    {
        QStringList bars;
        // The page is cut out here, not asked of the chart: six bars when there are several pages,
        // else all of them. The six must match the chart under test; one paged by another number
        // would be read wrongly. With no bars perPage is 0 and the result is empty.
        const int perPage = chart->pageCount() > 1 ? 6 : int(chart->bars().size());
        // Pages count from 1. With eight bars on page 2 this is mid(6, 6), which stops at the end
        // of the list and gives the last two.
        const QList<ChartBar> page = chart->bars().mid((chart->page() - 1) * perPage, perPage);
        // Rounding to six places keeps floating-point residue out of the text, so that tests can
        // compare whole strings.
        for (const ChartBar &bar : page)
            bars << bar.label + QLatin1Char('=') + NumberText(RoundTo(bar.value, 6));
        return bars;
    }
};

TEST_F(ChartForms, TheMenuCommandsOpenTheChartsOnTheirModes)
{
    assets::test::ExpectCommands(db(), statisticsModule(), {},
                                 {{"仪器设备经费分布图", u"经费来源分布图", "Frm_jftj", u"仪器设备经费分布图", false, u"设备管理 / 图形分析"},
                                  {"房屋经费分布图", u"经费来源分布图", "Frm_jftj", u"房屋经费分布图", false, u"房屋管理 / 图形分析"},
                                  {"仪器设备部门分布图", u"按部门分布图", "Frm_bmtj", u"仪器设备部门分布图"},
                                  {"家具设备部门分布图", u"按部门分布图", "Frm_bmtj", u"家具设备部门分布图", false, u"家具管理"},
                                  {"房屋部门分布图", nullptr, "Frm_bmtj", u"房屋部门分布图"},
                                  {"房间部门分布图", nullptr, "Frm_bmtj", u"房间部门分布图"},
                                  {"房屋用途分布图", nullptr, "Frm_fxtj", u"房屋用途分布图"}});
}

TEST_F(ChartForms, TheRoomChartOpensEmptyAndChartsTheChosenUseAndArea)
{
    // Built directly, not through open, because the mode and the texts are constructor arguments.
    TFrm_bmtj form(context(), nullptr, ChartAssets::Rooms, u"房间部门分布图"_s, u"x轴--->部门,y轴--->使用面积(平方米)"_s);
    form.show();
    EXPECT_TRUE(form.Panel2->isVisible());
    EXPECT_FALSE(form.RadioButton1->isVisible());
    EXPECT_TRUE(shownBars(form.DBChart1).isEmpty());
    // no use chosen: no room counts
    click(&form, "BitBtn4");
    EXPECT_TRUE(shownBars(form.DBChart1).isEmpty());

    // findText gives -1 for a use that is not listed, which would leave nothing chosen, so the bar
    // expected below also shows that 教室 is offered.
    form.roomuse->setCurrentIndex(form.roomuse->findText(u"教室"_s));
    click(&form, "BitBtn4");
    EXPECT_EQ(shownBars(form.DBChart1), QStringList{u"第一中学=50"_s});
    QTest::mouseClick(form.RadioButton4, Qt::LeftButton);
    EXPECT_EQ(form.RadioButton2->text(), u"x轴--->部门,y轴--->建筑面积(平方米)"_s);
    // The axis text has already changed, but the bars are read only after another press: the same
    // unit then gives 60 where it gave 50.
    click(&form, "BitBtn4");
    EXPECT_EQ(shownBars(form.DBChart1), QStringList{u"第一中学=60"_s});
}

TEST_F(ChartForms, TheUseChartChartsWhatItsOptionSays)
{
    TFrm_fxtj form(context(), nullptr, u"房屋用途分布图"_s, u"x轴--->用途，y轴--->金额(元)"_s, u"x轴--->用途，y轴--->建筑面积(平方米)"_s);
    form.show();
    click(&form, "BitBtn4");
    EXPECT_EQ(shownBars(form.DBChart1), QStringList{u"教学=900000"_s});
    QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    click(&form, "BitBtn4");
    EXPECT_EQ(shownBars(form.DBChart1), QStringList{u"教学=300"_s});

    TFrm_jftj funding(context(), nullptr, ChartAssets::Equipment, u"仪器设备经费分布图"_s);
    funding.show();
    EXPECT_EQ(funding.BFirstPage, nullptr);   // every bar on one page
    click(&funding, "BitBtn4");
    // Two bars carry the label 教学 and one has an empty label, so the whole list is compared in
    // order; a lookup by label could not tell them apart.
    EXPECT_EQ(shownBars(funding.DBChart1), (QStringList{u"=3000"_s, u"教学=1000"_s, u"教学=100"_s}));
}

TEST_F(ChartForms, TheUnitDistributionChartShowsSixBarsAPage)
{
    // seven units and the total row: two pages
    const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh) values (?,?,'U1',?,?,'9')");
    // Adds U3 to U6 under U1, with no holdings seeded for them here.
    for (int i = 3; i <= 6; ++i)
        db().execute(unit, {u"U%1"_s.arg(i), u"U%1"_s.arg(i), u"第%1中学"_s.arg(i), u"3%1"_s.arg(i)});
    ScratchRun distribution;
    RunUnitDistribution(db(), session, session.unitScopeOfVisibleUnits(), HoldingsDistribution(), distribution);
    // The form finds its run through these arguments, so the run must be computed and its id set
    // before open.
    arguments = {{TFrm_tjt::runArgument(), distribution.id}};
    auto chart = open<TFrm_tjt>();
    // Three seeded units, the four added above and the total row make eight.
    EXPECT_EQ(chart->DBChart1->bars().size(), 8);
    EXPECT_EQ(chart->DBChart1->pageCount(), 2);
    EXPECT_EQ(shownBars(chart->DBChart1).size(), 6);
    click(chart.get(), "ButtonPrevious");   // nothing before page one
    EXPECT_EQ(chart->DBChart1->page(), 1);
    click(chart.get(), "ButtonNext");
    EXPECT_EQ(shownBars(chart->DBChart1), (QStringList{u"第6中学=0"_s, u" 合 计=1045150"_s}));
    click(chart.get(), "ButtonNext");       // nothing after the last
    EXPECT_EQ(chart->DBChart1->page(), 2);
    click(chart.get(), "BFirstPage");
    EXPECT_EQ(shownBars(chart->DBChart1).first(), u"第一中学=958750"_s);
    click(chart.get(), "BLastPage");
    EXPECT_EQ(chart->DBChart1->page(), 2);
    // The form goes before the run it shows is dropped.
    chart.reset();
    DropScratchRun(db(), distribution);
}

}  // namespace

}  // namespace quorin::statistics::test
