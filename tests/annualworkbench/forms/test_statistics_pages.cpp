// The workbench's decoupling, market-transaction, finance statistics and income pages on a small
// window of the test's own: loaded for a unit they show its figures, the decoupling tabs choose the
// way as a clerk clicks them, the window's market-transaction cover takes its place on its page,
// and with no unit listed every figure goes.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "AnnualWorkbenchDb.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "StatisticsRows.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "core/data/DataModule.h"
#include "core/db/Schema.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/TemplateGrid.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

class StatisticsPages : public quorin::annualworkbench::test::AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        using namespace quorin::annualworkbench::test;
        SeedStatisticsUnits(db());
        OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A1"_s, u"划转移交"_s, u"完成"_s, 100, 10);
        OperatingAsset(db(), u"R1"_s, u"001001"_s, u"2015"_s, u"A2"_s, u"转变用途"_s, u"未完成"_s, 50, 5);
        OperatingAsset(db(), u"R3"_s, u"001001001"_s, u"2015"_s, u"B1"_s, u"暂缓移交"_s, u"完成"_s, 7, 1);
        ReportSetRow(db(), u"Z1-1"_s, u"R1"_s, u"2015-12-31"_s, 7, {{1, 100}});
        ReportSetRow(db(), u"Z2-1"_s, u"R1"_s, u"2015-12-31"_s, 7, {{1, 30}});
        startForms(db(), session);
        host.formContext = context();
        tabs = new QTabWidget(&host.frame);
        // the window's market-transaction cover, which the page shows
        marketCover = new ui::TemplateGrid("adv_jcjy_fmb", tabs);
        marketCover->hide();
        pages = MakeStatisticsPages(host, tabs);
        for (WorkbenchPage *page : pages)
            tabs->addTab(page, page->windowTitle());
        host.frame.resize(1000, 700);
        tabs->resize(1000, 700);
        host.frame.show();
    }
    void TearDown() override
    {
        if (tabs)   // nothing was made when the database could not be opened
            tabs->clear();
        qDeleteAll(pages);
        stopForms();
        AnnualWorkbenchDb::TearDown();
    }

    void show(const QString &unitCode)
    {
        host.unit.record = db().row(u"select * from hzfmb_nb where dwdm=? and nd='2015'"_s, {unitCode});
        for (WorkbenchPage *page : pages)
            page->loadUnit(host);
    }
    template <class T>
    T *find(const char *name) const
    {
        T *widget = tabs->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    ui::TemplateGrid *sheet(const char *name) const { return find<ui::TemplateGrid>(name); }
    int listed() const { return find<ui::DataGrid>("DBG_TGFLMXB")->model()->rowCount(); }
    void clickTab(QTabBar *bar, int tab)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    annualworkbench::test::FakeWorkbenchHost host;
    QTabWidget *tabs = nullptr;   // the window's main page control
    ui::TemplateGrid *marketCover = nullptr;
    QList<WorkbenchPage *> pages;
};

TEST_F(StatisticsPages, PagesComeInTabOrderWithTheirHiddenTabs)
{
    QStringList names;
    QStringList captions;
    for (WorkbenchPage *page : pages) {
        names << page->objectName();
        captions << page->windowTitle();
    }
    EXPECT_EQ(names, (QStringList{u"T_page5"_s, u"T_page2"_s, u"T_page3"_s, u"tab_sy"_s}));
    EXPECT_EQ(captions, (QStringList{u"二、资产脱钩情况表"_s, u"三、进场交易执行情况表"_s, u"四、资产统计报表"_s,
                                     u"其他收益报表"_s}));
    auto *statistics = find<QTabWidget>("rz_czb_gzbb");
    QStringList shownTabs;
    for (int i = 0; i < statistics->count(); ++i)
        if (statistics->isTabVisible(i))
            shownTabs << statistics->tabText(i);
    EXPECT_EQ(shownTabs, (QStringList{u"财政封面表"_s, u"行政单位报表"_s, u"事业单位报表"_s, u"行政事业汇总表"_s}));
    EXPECT_FALSE(find<QTabWidget>("pc_jcjy")->isTabVisible(1));
    EXPECT_TRUE(pages[1]->isAncestorOf(marketCover));
    tabs->setCurrentWidget(pages[1]);
    EXPECT_TRUE(marketCover->isVisible());
}

// The statistics sheets show their captions whole ("科学研究、技术服务和地质勘查业", not cut).
TEST_F(StatisticsPages, TheSheetsShowTheirCaptionsWhole)
{
    show(u"R1"_s);
    bool industry = false;
    for (ui::TemplateGrid *grid : tabs->findChildren<ui::TemplateGrid *>()) {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString text = grid->cell(c, r);
                if (text.isEmpty() || grid->columnSpan(r, c) > 1 || grid->isColumnHidden(c) || grid->columnWidth(c) == 0)
                    continue;
                industry = industry || text == u"科学研究、技术服务和地质勘查业"_s;
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(text), grid->columnWidth(c))
                    << grid->objectName().toStdString() << ' ' << c << ',' << r << ' ' << text.toStdString();
            }
    }
    EXPECT_TRUE(industry);
}

TEST_F(StatisticsPages, AUnitsFiguresShowAndTheDecouplingTabsChooseTheWay)
{
    show(u"R1"_s);
    EXPECT_EQ(sheet("adv_2_1")->cell(3, 7), u"100"_s);
    EXPECT_EQ(sheet("adv_h_1")->cell(3, 7), u"130.00"_s);
    EXPECT_EQ(sheet("adv_czfmb")->cell(1, 2), u"第一中学"_s);
    EXPECT_EQ(sheet("adv_fb_4")->columnWidth(2), 100);

    // a summary unit: its list covers the subtree; the attached tables hide the unit-name column
    show(u"S1"_s);
    EXPECT_EQ(listed(), 6);   // 主管局, 第一中学 with A1, A2, 第一分校 with B1
    EXPECT_EQ(sheet("adv_fb_4")->columnWidth(2), 0);
    EXPECT_EQ(sheet("adv_fb_2")->columnWidth(3), 0);
    EXPECT_EQ(sheet("adv_2_1")->cell(3, 7), QString());   // no report set of its own

    tabs->setCurrentWidget(pages[0]);
    auto *ways = find<QTabBar>("tab_tgfl");
    clickTab(ways, 4);   // 未完成
    EXPECT_EQ(FormDriver::column(find<ui::DataGrid>("DBG_TGFLMXB"), u"code"_s),
              (QStringList{u"*"_s, u"*"_s, u"A2"_s}));
    clickTab(ways, 3);   // 暂缓移交
    EXPECT_EQ(listed(), 4);   // 主管局, 第一中学, 第一分校, B1
    clickTab(ways, 5);   // the summary sheet
    EXPECT_TRUE(sheet("adv_tgbb_hzb")->isVisible());
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u"\n"_s).toStdString();
}

// While one of the two report sets is in front, the set of the shown unit's type comes to the
// front: an administrative unit's ("01      行政单位", blanks around it as stored), an institution's
// for any other type; another tab in front stays.
TEST_F(StatisticsPages, TheReportSetOfTheUnitsTypeComesToTheFront)
{
    db().execute(u"update hzfmb_nb set a12='02      事业单位' where dwdm='R2'"_s);
    db().execute(u"update hzfmb_nb set a12='01      行政单位  ' where dwdm='R4'"_s);
    db().execute(u"update hzfmb_nb set a12=null where dwdm='R3'"_s);
    auto *sets = find<QTabWidget>("rz_czb_gzbb");
    const auto front = [sets] { return sets->tabText(sets->currentIndex()); };
    ASSERT_EQ(front(), u"财政封面表"_s);
    show(u"R2"_s);
    EXPECT_EQ(front(), u"财政封面表"_s);

    sets->setCurrentIndex(1);
    ASSERT_EQ(front(), u"行政单位报表"_s);
    const QList<QPair<QString, QString>> shown = {
        {u"R2"_s, u"事业单位报表"_s}, {u"R1"_s, u"行政单位报表"_s}, {u"R3"_s, u"事业单位报表"_s},
        {u"R4"_s, u"行政单位报表"_s},
    };
    for (const auto &[unit, set] : shown) {
        show(unit);
        EXPECT_EQ(front(), set) << unit.toStdString();
    }
    sets->setCurrentIndex(3);
    show(u"R2"_s);
    EXPECT_EQ(front(), u"行政事业汇总表"_s);
}

TEST_F(StatisticsPages, NoUnitListedClearsEveryFigure)
{
    show(u"S1"_s);
    ASSERT_EQ(listed(), 6);
    show(u"R1"_s);
    for (WorkbenchPage *page : pages)
        page->clearFigures();
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(sheet("adv_2_1")->cell(3, 7), QString());
    EXPECT_EQ(sheet("adv_h_1")->cell(3, 7), QString());
    EXPECT_EQ(sheet("adv_czfmb")->cell(1, 2), QString());
    EXPECT_EQ(sheet("adv_h_1")->cell(1, 8), u"行政小计"_s);   // the layouts stay
}

}  // namespace

namespace {

TEST_F(StatisticsPages, ADecouplingListThatCannotBeReadIsEmptyWithTheWorkbenchsMessage)
{
    show(u"S1"_s);
    ASSERT_EQ(listed(), 6);
    db().execRaw(u"drop table zccz_new"_s);
    show(u"S1"_s);
    auto &schema = db::SchemaRegistry::instance();
    db().execRaw(schema.createStatement(*schema.find(u"zccz_new"_s), db().dialect()));
    EXPECT_EQ(listed(), 0);
    EXPECT_TRUE(op.messages.contains(u"数据提取失败，请重新选择左边树型单位！"_s)) << op.messages.join(u"\n"_s).toStdString();
}

}  // namespace
