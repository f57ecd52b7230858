// The pages of the workbench that show a unit's decoupling, market transactions, finance
// statistics and income tables. Every sheet is a template grid the logic fills
// (annualworkbench/logic/StatisticsViews.h); the decoupling list is a list grid over the subtree
// with a subtotal row per unit.

#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/StatisticsViews.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Failures.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridTools.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;


// The template grids of the four pages by object name, shared by them: a loader fills sheets that
// lie on another page (the self-check summary of 三 comes with the finance statistics of 四). The
// window hands their double-clicks to the query list.
class SheetGrids {
public:
    // Registers the new grid under its object name, which is also the key the logic uses for its
    // sheets. The names must differ across all the pages that share this object: a second grid of
    // the same name takes the entry over, and the first is no longer filled.
    ui::TemplateGrid *make(const QString &name, QWidget *parent)
    {
        // The bytes toLatin1() makes live until this statement ends, so the name pointer is valid
        // while the constructor runs and not afterwards.
        auto *grid = new ui::TemplateGrid(name.toLatin1().constData(), parent);
        m_grids.insert(name, grid);
        return grid;
    }
    // Hands each sheet to the grid of the same name, whichever page it lies on. A sheet without a
    // grid, or whose grid has been destroyed, is passed over.
    void show(const StatisticsGrids &sheets)
    {
        for (auto it = sheets.begin(); it != sheets.end(); ++it)
            if (ui::TemplateGrid *grid = m_grids.value(it.key()))
                grid->loadTemplate(it.value());
    }
    // Gives null for an unknown name and for a grid its page has already deleted, so a caller that
    // isn't sure of the name must test the result.
    ui::TemplateGrid *grid(const QString &name) const { return m_grids.value(name); }

private:
    // The grids belong to their parent widgets. The guarded pointers turn null when a page goes,
    // while the other pages still hold this map through their shared pointer.
    QHash<QString, QPointer<ui::TemplateGrid>> m_grids;
};

const db::Database &Db(WorkbenchHost &host)
{
    return host.context().data->main();
}

// Asked of the session at each call rather than kept, so a load works with the units visible at
// that moment.
UnitScope Scope(WorkbenchHost &host)
{
    return host.context().session->unitScopeOfVisibleUnits();
}

// Common base of the four pages. It keeps the host by reference, so a page must be destroyed
// before its window's members are; Tfrm_cqnb's destructor sees to that.
class StatisticsPage : public WorkbenchPage {
public:
    StatisticsPage(WorkbenchHost &host, std::shared_ptr<SheetGrids> grids, const char *name, const QString &caption,
                   QWidget *parent)
        : WorkbenchPage(parent), m_host(host), m_grids(std::move(grids))
    {
        // The window finds a page by this object name (setTabShown and openYear compare it) and
        // takes the window title below as the tab's caption, so a changed name has to be changed
        // there too.
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(caption);
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }

    // Puts the year's blank templates into the shared grids. They are matched by name over the
    // shared map, so sheets lying on another page are reset by this call as well.
    void clearFigures() override
    {
        RunInWorkbench(m_host, [&] { m_grids->show(StatisticsTemplates(m_host.year())); });
    }

protected:
    WorkbenchHost &m_host;
    std::shared_ptr<SheetGrids> m_grids;

    // A page control of sheets: (object name, caption) in tab order.
    QTabWidget *sheetTabs(const char *name, const QList<QPair<QString, QString>> &sheets, QWidget *parent)
    {
        auto *tabs = new QTabWidget(parent);
        tabs->setObjectName(QString::fromLatin1(name));
        for (const auto &[grid, caption] : sheets)
            tabs->addTab(m_grids->make(grid, tabs), caption);
        return tabs;
    }
};

// 二、资产脱钩情况表: the decoupling list by way, and the summary sheet.
class DecouplingPage : public StatisticsPage {
public:
    // One list grid serves all the tabs of the tab bar but the last, and the stack swaps it for
    // the summary sheet on that last tab. Changing between list tabs therefore means running the
    // query again, not showing another widget.
    DecouplingPage(WorkbenchHost &host, std::shared_ptr<SheetGrids> grids, QWidget *parent)
        : StatisticsPage(host, std::move(grids), "T_page5", u"二、资产脱钩情况表"_s, parent)
    {
        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(u"tab_tgfl"_s);
        m_tabs->addTab(u"脱钩情况明细表"_s);
        // The first way has its place under the detail tab added above, so a tab's index equals
        // the way's index in DecouplingWays(). With three ways, tabs 0 to 2 are lists and tab 3 is
        // the summary; openList and the handler below count on this.
        for (const QString &way : DecouplingWays().mid(1))
            m_tabs->addTab(way);
        m_tabs->addTab(u"脱钩分类汇总表"_s);
        // the printed set knows the tabs by these names
        for (int i = 0; i < m_tabs->count(); ++i)
            m_tabs->setTabData(i, u"page_4_%1"_s.arg(i + 2));
        m_stack = new QStackedWidget(this);
        m_list = new ui::DataGrid(m_stack);
        m_list->setObjectName(u"DBG_TGFLMXB"_s);
        m_model = new ui::SqlGridModel(m_list);
        QHash<QString, QString> captions;
        for (const auto &[field, caption] : DecouplingListColumns())
            captions.insert(field, caption);
        m_model->setCaptions(captions);
        m_list->setModel(m_model);
        ui::GridTools::attach(m_list)->model()->setMarker(u"psmj"_s, u"20"_s);
        m_stack->addWidget(m_list);
        m_stack->addWidget(m_grids->make(u"adv_tgbb_hzb"_s, m_stack));
        layout()->addWidget(m_tabs);
        layout()->addWidget(m_stack);
        // Connected once the tabs, the stack and the model exist. The first tab added to a QTabBar
        // becomes current and sends this signal, which would otherwise reach members that aren't
        // set yet.
        QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
            m_stack->setCurrentIndex(tab < DecouplingWays().size() ? 0 : 1);
            if (tab < DecouplingWays().size() && m_loaded)
                openList();
        });
    }

    // Loads both the list and the summary sheet, whichever tab is in front, so that turning to the
    // summary needs no query. openList reports its own failures, and the summary's go through
    // RunInWorkbench.
    void loadUnit(WorkbenchHost &host) override
    {
        m_loaded = true;
        openList();
        const ShownUnit unit = host.shownUnit();
        RunInWorkbench(host, [&] {
            m_grids->grid(u"adv_tgbb_hzb"_s)->loadTemplate(LoadDecouplingSummary(Db(host), Scope(host), unit.a7(), host.year()));
        });
    }

    // m_loaded falls first, so a later change of tab shows an empty list instead of querying for a
    // unit that is no longer shown.
    void clearFigures() override
    {
        m_loaded = false;
        m_model->close();
        StatisticsPage::clearFigures();
    }

private:
    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    ui::DataGrid *m_list;
    ui::SqlGridModel *m_model;
    // True from loadUnit until clearFigures; a change of tab queries just in that span.
    bool m_loaded = false;

    void openList()
    {
        const ShownUnit unit = m_host.shownUnit();
        const int tab = m_tabs->currentIndex();
        DecouplingListRequest request;
        request.levelCode = unit.levelCode();
        request.year = m_host.year();
        // The summary tab has no way of its own, so the list behind it is opened with the first
        // one. With three ways and tab 3 in front, 3 < 3 fails and index 0 is used; going back to
        // a list tab runs the query for that tab.
        request.way = DecouplingWays().value(tab < DecouplingWays().size() ? tab : 0);
        request.viewMode = m_host.filters().viewMode;
        try {
            // This takes the database as well, so it stands inside the try: a failure here ends in
            // the same message as a failure of the list.
            request.ownName = OwnDepartmentName(Db(m_host));
            const ListQuery query = DecouplingList(Scope(m_host), request);
            m_model->setQuery(Db(m_host), query.sql, query.params);
            QStringList shown;
            for (const auto &[field, caption] : DecouplingListColumns())
                shown << field;
            m_list->showOnlyFields(shown);
        } catch (const Refusal &) {
            failed();
        } catch (const db::DbError &) {
            failed();
        }
    }
    // Closing the model removes the rows of the unit or way shown before, so they can't be taken
    // for those of the new choice.
    void failed()
    {
        m_model->close();
        m_host.context().prompts.inform(m_host.window(), u"数据提取失败，请重新选择左边树型单位！"_s);
    }
};

// 三、进场交易执行情况表: the market-transaction cover, which the window keeps and fills with the
// cover of the shown unit, and the self-check summary (its tab hidden).
class MarketTransactionPage : public StatisticsPage {
public:
    // Needs the window to hold adv_jcjy_fmb already, which buildPages makes before it asks for the
    // pages. Without a window or that grid the cover tab stays empty.
    MarketTransactionPage(WorkbenchHost &host, std::shared_ptr<SheetGrids> grids, QWidget *parent)
        : StatisticsPage(host, std::move(grids), "T_page2", u"三、进场交易执行情况表"_s, parent)
    {
        auto *tabs = new QTabWidget(this);
        tabs->setObjectName(u"pc_jcjy"_s);
        auto *cover = new QWidget(tabs);
        cover->setObjectName(u"TPAGE2_1"_s);
        new QVBoxLayout(cover);
        cover->layout()->setContentsMargins(0, 0, 0, 0);
        if (QWidget *window = host.window())
            if (auto *grid = window->findChild<ui::TemplateGrid *>(u"adv_jcjy_fmb"_s)) {
                // Adding the grid to this layout moves it here from the window's own cover page.
                // The window had hidden it there explicitly, so it has to be shown again.
                cover->layout()->addWidget(grid);
                grid->show();
            }
        tabs->addTab(cover, u"进场交易执行封面表"_s);
        // Hiding the tab leaves the grid registered by name, so it is still filled when another
        // page's load brings its sheet.
        tabs->setTabVisible(tabs->addTab(m_grids->make(u"adv_jcjy_zb"_s, tabs), u"执行情况自查总表"_s), false);
        layout()->addWidget(tabs);
    }

    // the self-check summary comes with the finance statistics
    void loadUnit(WorkbenchHost &host) override { Q_UNUSED(host); }
};

// Numbers the sheets from 1 after the prefix: "adv_2_" with six captions gives adv_2_1 to adv_2_6.
// The order of the captions thus decides which sheet stands under which caption.
QList<QPair<QString, QString>> Sheets(const char *prefix, const QStringList &captions)
{
    QList<QPair<QString, QString>> sheets;
    for (int k = 0; k < captions.size(); ++k)
        sheets.append({QString::fromLatin1(prefix) + QString::number(k + 1), captions[k]});
    return sheets;
}

// 四、资产统计报表: the finance cover, the two report sets and their sum, the attached and the
// supplementary tables (these two tabs hidden).
class FinanceStatisticsPage : public StatisticsPage {
public:
    FinanceStatisticsPage(WorkbenchHost &host, std::shared_ptr<SheetGrids> grids, QWidget *parent)
        : StatisticsPage(host, std::move(grids), "T_page3", u"四、资产统计报表"_s, parent)
    {
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(u"rz_czb_gzbb"_s);
        m_tabs->addTab(m_grids->make(u"adv_czfmb"_s, m_tabs), u"财政封面表"_s);
        const QStringList six{u"资产情况表"_s, u"机构人员情况表"_s, u"固定资产情况表"_s,
                              u"土地情况表"_s, u"房屋情况表"_s,     u"车辆情况表"_s};
        const QStringList seven = six + QStringList{u"无形资产情况表"_s};
        m_tabs->addTab(sheetTabs("tab_xzdw", Sheets("adv_2_", six), m_tabs), u"行政单位报表"_s);
        m_tabs->addTab(sheetTabs("tab_sydw", Sheets("adv_3_", seven), m_tabs), u"事业单位报表"_s);
        m_tabs->addTab(sheetTabs("tab_xzsyhz", Sheets("adv_h_", seven), m_tabs), u"行政事业汇总表"_s);
        QTabWidget *attached = sheetTabs("tab_4", Sheets("adv_fb_", {u"国有资产收入情况表"_s, u"对外投资表"_s,
                                                                     u"企业化管理事业单位财务情况表"_s, u"单位所属企业财务情况表"_s}),
                                         m_tabs);
        QTabWidget *supplementary =
            sheetTabs("tab_6",
                      Sheets("adv_Bb_", {u"行政事业资产单位变动分析表"_s, u"行政事业单位统计表与部门决算差异表"_s,
                                         u"财务情况表一"_s, u"财务情况表二"_s}),
                      m_tabs);
        // Both tab controls are complete although hidden: their grids are registered and filled
        // like the visible ones.
        m_tabs->setTabVisible(m_tabs->addTab(attached, u"附属报表"_s), false);
        m_tabs->setTabVisible(m_tabs->addTab(supplementary, u"补充报表"_s), false);
        layout()->addWidget(m_tabs);
    }

    void loadUnit(WorkbenchHost &host) override
    {
        const ShownUnit unit = host.shownUnit();
        const QString year = host.year();
        RunInWorkbench(host, [&] {
            m_grids->show(LoadFinanceTables(Db(host), Scope(host), unit.record, year));
            StatisticsGrids attached = LoadAttachedTables(Db(host), Scope(host), unit.a7(), unit.name(), year);
            // Works on the sheets in place, so it has to come before they are handed to the grids.
            TotalAttachedTables(attached);
            m_grids->show(attached);
        });
        // The widths come after the templates, here as in clearFigures, so that they are the last
        // thing applied to the grids.
        setUnitNameWidths(unit.isSummary());
        showSetOfUnitType(unit);
    }

    void clearFigures() override
    {
        StatisticsPage::clearFigures();
        setUnitNameWidths(false);
    }

private:
    QTabWidget *m_tabs;

    // While one of the two report sets is in front, the set of the unit's type comes to the front:
    // an administrative unit's, or an institution's for any other type.
    void showSetOfUnitType(const ShownUnit &unit)
    {
        // Compared with the tab captions given in the constructor; the texts must stay the same in
        // both places.
        const QString administrative = u"行政单位报表"_s;
        const QString institution = u"事业单位报表"_s;
        const QString active = m_tabs->tabText(m_tabs->currentIndex());
        // With the cover or the summed reports in front, the clerk's tab is left as it is.
        if (active != administrative && active != institution)
            return;
        const QString wanted = unit.isAdministrative() ? administrative : institution;
        for (int i = 0; i < m_tabs->count(); ++i)
            if (m_tabs->tabText(i) == wanted)
                m_tabs->setCurrentIndex(i);
    }

    // A reporting unit's attached tables show the unit-name column; a summary unit's hide it where
    // each row is its own.
    void setUnitNameWidths(bool summary)
    {
        // For a reporting unit column 2 of these five sheets becomes 100 wide. For a summary unit
        // the last loop sets it to 0 on three of them, and adv_fb_1 and adv_fb_3 keep the width
        // they have. adv_fb_2 is treated apart because its column is number 3.
        for (const char *name : {"adv_fb_1", "adv_fb_3", "adv_fb_4", "adv_Bb_3", "adv_Bb_4"})
            if (ui::TemplateGrid *grid = m_grids->grid(QString::fromLatin1(name)); grid && !summary)
                grid->setColumnWidth(2, 100);
        if (ui::TemplateGrid *grid = m_grids->grid(u"adv_fb_2"_s))
            grid->setColumnWidth(3, summary ? 0 : 100);
        if (summary)
            for (const char *name : {"adv_fb_4", "adv_Bb_3", "adv_Bb_4"})
                if (ui::TemplateGrid *grid = m_grids->grid(QString::fromLatin1(name)))
                    grid->setColumnWidth(2, 0);
    }
};

// 其他收益报表 (hidden): the three income sheets and the income summary sheets.
class IncomePage : public StatisticsPage {
public:
    IncomePage(WorkbenchHost &host, std::shared_ptr<SheetGrids> grids, QWidget *parent)
        : StatisticsPage(host, std::move(grids), "tab_sy", u"其他收益报表"_s, parent)
    {
        QTabWidget *tabs = sheetTabs("pc_sybb",
                                     {{u"adv_sy_4"_s, u"事业单位财务情况表"_s},
                                      {u"adv_sy_5"_s, u"所属企业财务情况表"_s},
                                      {u"adv_sy_6"_s, u"部分经营性资产情况表"_s}},
                                     this);
        tabs->addTab(sheetTabs("tab_syhz",
                               {{u"adv_sy_hz1"_s, u"资产收益情况总表"_s},
                                {u"adv_sy_hz2"_s, u"资产出租出借总表"_s},
                                {u"adv_sy_hz3"_s, u"单位对外投资总表"_s},
                                {u"adv_sy_hz4"_s, u"资产处置情况总表"_s}},
                               tabs),
                     u"资产收益统计表"_s);
        layout()->addWidget(tabs);
    }

    // Asks by unit.code(), while the decoupling summary and the attached tables ask by unit.a7();
    // the two aren't interchangeable in these calls.
    void loadUnit(WorkbenchHost &host) override
    {
        const ShownUnit unit = host.shownUnit();
        RunInWorkbench(host, [&] { m_grids->show(LoadIncomeTables(Db(host), Scope(host), unit.code(), host.year())); });
    }
};

}  // namespace

// The order of the list is the order of the tabs and of the loads in Tfrm_cqnb::reload. One set of
// grids is shared by the four pages, and it lives until the last of them is gone.
QList<WorkbenchPage *> MakeStatisticsPages(WorkbenchHost &host, QWidget *parent)
{
    auto grids = std::make_shared<SheetGrids>();
    return {new DecouplingPage(host, grids, parent), new MarketTransactionPage(host, grids, parent),
            new FinanceStatisticsPage(host, grids, parent), new IncomePage(host, grids, parent)};
}

}  // namespace quorin::annualworkbench
