// The pages of the operating-asset window: 一、经营性清查统计表 with the subtree's units, the shown
// unit's balance sheet and fixed-asset table, the operating-asset lists of the subtree (a subtotal
// row per unit, each with the grid tools) and the summary sheet; 二、脱钩方案审核表 with the three
// decoupling review lists. One load fills both pages.
#include "annualworkbench/forms/Tfrm_jyxbbhz.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "annualworkbench/forms/AnnualSheets.h"
#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/OperatingAssets.h"
#include "annualworkbench/logic/StatisticsViews.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Failures.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// Ties a list's definition to the grid and model showing it. The definition is borrowed and never
// null, since addList() registers only keys it has found; its key is what a load matches queries
// against.
struct ListView {
    const OperatingAssetList *def;
    ui::DataGrid *grid;
    ui::SqlGridModel *model;
};

// The grids of both pages, filled by one load.
struct OperatingAssetGrids {
    // The sheet and unit pointers are null until InventoryPage's constructor sets them; ReviewPage
    // contributes only to the lists.
    ui::TemplateGrid *balance = nullptr;
    ui::TemplateGrid *assets = nullptr;
    SheetStatusBar *balanceStatus = nullptr;
    SheetStatusBar *assetsStatus = nullptr;
    ui::TemplateGrid *summary = nullptr;
    ui::DataGrid *units = nullptr;
    ui::SqlGridModel *unitModel = nullptr;
    // Holds the lists of both pages, which is how a load started on the first page reaches the
    // review lists on the second.
    QList<ListView> lists;
};

QTabWidget *InnerTabs(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *inner = new QTabWidget(tabs);
    inner->setObjectName(name);
    tabs->addTab(inner, caption);
    return inner;
}

// What the two pages have in common: a tab widget to fill, access to the host's database and unit
// scope, and addList(), which both builds a list's tab and registers it for loading.
class OperatingAssetPage : public WorkbenchPage {
public:
    OperatingAssetPage(WorkbenchHost &host, std::shared_ptr<OperatingAssetGrids> grids, const char *name,
                       const QString &caption, const char *tabsName, QWidget *parent)
        : WorkbenchPage(parent), m_host(host), m_grids(std::move(grids))
    {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(caption);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QString::fromLatin1(tabsName));
        layout->addWidget(m_tabs);
    }

    // the first page loads both
    void loadUnit(WorkbenchHost &host) override { Q_UNUSED(host); }

protected:
    // Held by reference, so the host must outlive the page.
    WorkbenchHost &m_host;
    std::shared_ptr<OperatingAssetGrids> m_grids;
    QTabWidget *m_tabs;

    // Asked of the host on each call, not stored, so the page uses the database its context holds
    // at that moment.
    const db::Database &db() const { return m_host.context().data->main(); }
    UnitScope scope() const { return m_host.context().session->unitScopeOfVisibleUnits(); }

    // A list on a tab of its own, with its headings, its scan pictures and the grid tools; the
    // review lists, drawn from several tables, have none to sum.
    void addList(QTabWidget *tabs, const QString &key)
    {
        // An unknown key adds neither a tab nor an entry, so the later loops need no null check.
        const OperatingAssetList *def = FindOperatingAssetList(key);
        if (!def)
            return;
        ui::SqlGridModel *model = nullptr;
        ui::DataGrid *grid = AddListTab(tabs, def->caption, def->grid, &model);
        // These columns come ahead of the list's own, in this order; the superior unit joins them
        // only where the definition asks for it, though its heading is always supplied below.
        QStringList leading{u"psmj"_s, u"levels"_s, u"xx_1"_s};
        if (def->parentShown)
            leading << u"upname"_s;
        ShowSubtreeListColumns(grid, model,
                               {{u"psmj"_s, u"扫描件"_s},
                                {u"upname"_s, u"主管单位"_s},
                                {u"levels"_s, u"级次"_s},
                                {u"xx_1"_s, def->levelCaption}},
                               leading, def->design.columns);
        // A list with its own SQL has no single table behind it, so the tools receive an empty
        // table name.
        const bool ownTable = def->design.source.sql.isEmpty();
        AttachSubtreeListTools(m_host, grid, ownTable ? def->design.table : QString(), def->design.yearColumn,
                               def->design.rowCondition, def->design.unitCondition);
        // Hiding affects the tab alone: the list is still registered below and filled with the
        // others. The tab is found through the grid's parent, the page that holds it.
        if (def->tabHidden)
            tabs->setTabVisible(tabs->indexOf(grid->parentWidget()), false);
        m_grids->lists << ListView{def, grid, model};
    }
};

// 一、经营性清查统计表: the unit list, the two sheets, the lists by category and the summary sheet.
class InventoryPage : public OperatingAssetPage {
public:
    InventoryPage(WorkbenchHost &host, std::shared_ptr<OperatingAssetGrids> grids, QWidget *parent)
        : OperatingAssetPage(host, std::move(grids), "T_page1", u"    一、经营性清查统计表     "_s, "page_1", parent)
    {
        // Uses the member because the constructor's parameter has already been moved into the base
        // class and is empty by now.
        OperatingAssetGrids &g = *m_grids;
        g.units = AddListTab(m_tabs, u"单位列表"_s, u"DBG_hzfmb"_s, &g.unitModel);
        ShowUnitListColumns(g.units, g.unitModel);
        g.balance = AddSheetTab(m_tabs, u"T_2"_s, u"资产负债表"_s, u" 资 产 负 债 表"_s, "adv_fzb", u"S_adv_fzb"_s,
                                &g.balanceStatus, m_host);
        QTabWidget *fixed = InnerTabs(m_tabs, u"RzPage_gdzc"_s, u"固定资产情况"_s);
        g.assets = AddSheetTab(fixed, u"T_3"_s, u"固定资产情况表"_s, u"固 定 资 产 基 本 情 况 表"_s, "adv_ZCQK",
                               u"S_adv_ZCQK"_s, &g.assetsStatus, m_host);
        // The order of the keys, here and in the loops below, is the order of the tabs.
        for (const char *key : {"land", "buildings", "commercial"})
            addList(fixed, QString::fromLatin1(key));
        for (const char *key : {"intangibles", "software", "investments", "leases2013"})
            addList(m_tabs, QString::fromLatin1(key));
        QTabWidget *leases = InnerTabs(m_tabs, u"Rzpage_zccznew"_s, u"出租出借表(2014)"_s);
        for (const char *key : {"leases2014", "leasesLand", "leasesOffice", "leasesService", "leasesCommercial",
                                "leasesHousing", "leasesOther", "ancillary"})
            addList(leases, QString::fromLatin1(key));
        for (const char *key : {"idle", "turned", "ownUse"})
            addList(m_tabs, QString::fromLatin1(key));
        g.summary = new ui::TemplateGrid("adv_jybb_hzb", m_tabs);
        m_tabs->addTab(g.summary, u"经营性资产汇总表"_s);
    }

    void loadUnit(WorkbenchHost &host) override
    {
        OperatingAssetGrids &g = *m_grids;
        const ShownUnit unit = host.shownUnit();
        g.balanceStatus->setUnit(unit.name());
        g.assetsStatus->setUnit(unit.name());
        // the summary sheet comes from its template before every load, so it never keeps a
        // previous unit's figures
        if (!loadLayouts(host.year()))
            return;
        // Without a unit nothing is queried; the lists are closed as well, so the rows of the
        // former unit disappear.
        if (unit.isEmpty()) {
            clearFigures();
            return;
        }
        OperatingAssetLoadRequest request;
        request.year = host.year();
        // The tables go by a7 when the unit has one, the summary always by its own code. With a7
        // "0300" and code "0012" the two are "0300" and "0012"; with an empty a7 both are "0012".
        request.unitCode = unit.a7().isEmpty() ? unit.code() : unit.a7();
        request.summaryUnit = unit.code();
        request.levelCode = unit.levelCode();
        request.viewMode = host.filters().viewMode;
        OperatingAssetView view;
        try {
            // Ends with the try block, so the normal cursor is back before a handler below shows
            // its message.
            ui::BusyCursor busy;
            view = LoadOperatingAssetTables(db(), scope(), request, [this](const QString &step) { m_host.showStep(step); });
        } catch (const Refusal &refusal) {
            // a seal that differs: the sheets lose their figures, the lists keep the last unit's
            g.balance->clearValues();
            g.assets->clearValues();
            m_host.context().prompts.inform(m_host.window(), refusal.message());
            return;
        } catch (const db::DbError &e) {
            // The sheets already carry fresh layouts from loadLayouts(), so only the message is
            // left to do; the lists keep their earlier rows.
            m_host.context().prompts.error(m_host.window(), e.message());
            return;
        }
        // Figures go in only after the whole load has returned, so a failed load cannot leave one
        // sheet filled and the other not.
        FillBalanceSheet(g.balance, view.sheets.balance);
        FillFixedAssets(g.assets, view.sheets.assets);
        m_host.showStep(u"正在统计单位基本情况表，请稍后...."_s);
        OpenList(m_host, g.unitModel, view.units);
        // Replaces the bare template set by loadLayouts() with the one the load has filled in.
        g.summary->loadTemplate(view.summary);
        // Queries are matched to lists by key, across both pages. A query without a list is passed
        // over, and a list without a query keeps what it had.
        for (const auto &[key, query] : std::as_const(view.lists))
            for (const ListView &l : std::as_const(g.lists))
                if (l.def->key == key) {
                    m_host.showStep(l.def->step);
                    OpenList(m_host, l.model, query);
                }
    }

    void clearFigures() override
    {
        OperatingAssetGrids &g = *m_grids;
        g.balance->clearValues();
        g.assets->clearValues();
        g.unitModel->close();
        // Covers the review lists too, since they are registered in the same place.
        for (const ListView &l : std::as_const(g.lists))
            l.model->close();
        // The summary goes back to its bare template; if that cannot be loaded, the values are at
        // least removed from the sheet already there.
        if (!RunInWorkbench(m_host, [&g] { g.summary->loadTemplate(OperatingAssetSummaryLayout()); }))
            g.summary->clearValues();
    }

    // Choosing a year swaps the layouts and so empties the sheets until the next load; the lists
    // are left alone. The result is not needed, as there is no further step to stop.
    void yearChosen(const QString &year) override { loadLayouts(year); }

private:
    // The sheets' layouts of the year and the summary sheet's template, without figures.
    bool loadLayouts(const QString &year)
    {
        OperatingAssetGrids &g = *m_grids;
        // The three templates share one guard. A failure partway leaves those already loaded in
        // place, and the false result keeps loadUnit() from filling figures into them.
        if (!RunInWorkbench(m_host, [this, &g, &year] {
                g.balance->loadTemplate(BalanceSheetLayout(db(), year));
                g.assets->loadTemplate(FixedAssetLayout(db(), year));
                g.summary->loadTemplate(OperatingAssetSummaryLayout());
            }))
            return false;
        // Aligned only once the new templates are in, as the alignment is to apply to their cells.
        AlignSheet(g.balance);
        AlignSheet(g.assets);
        return true;
    }
};

// 二、脱钩方案审核表: the review list of each decoupling way.
class ReviewPage : public OperatingAssetPage {
public:
    // Registers its lists and nothing more: it inherits the empty loadUnit(), so its rows come
    // from InventoryPage's load.
    ReviewPage(WorkbenchHost &host, std::shared_ptr<OperatingAssetGrids> grids, QWidget *parent)
        : OperatingAssetPage(host, std::move(grids), "T_page2", u"   二、脱钩方案审核表      "_s, "page_tgfa", parent)
    {
        for (const char *key : {"review1", "review2", "review3"})
            addList(m_tabs, QString::fromLatin1(key));
    }
};

}  // namespace

QList<WorkbenchPage *> MakeOperatingAssetPages(WorkbenchHost &host, QWidget *parent)
{
    // Both pages share ownership, so the structure lasts as long as either of them. The braced
    // list is evaluated left to right, which puts the review lists after the others.
    auto grids = std::make_shared<OperatingAssetGrids>();
    return {new InventoryPage(host, grids, parent), new ReviewPage(host, grids, parent)};
}

}  // namespace quorin::annualworkbench
