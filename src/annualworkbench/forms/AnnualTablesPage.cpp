// The page "一、国资年度报表" of the annual-report workbench: the shown unit's balance sheet and
// fixed-asset table with their seals checked, the units of its subtree and the detail lists of the
// subtree with a subtotal row per unit, each list with the grid tools.
#include "annualworkbench/forms/WorkbenchHost.h"

#include "annualworkbench/forms/AnnualSheets.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/StatisticsViews.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// The constructor builds every tab once; later calls only change their contents. loadUnit loads
// the year's layouts, then the unit's data, and fills the tabs only after both loads have
// succeeded. clearFigures empties the tabs without removing them and also serves as the way out
// when a load fails or no unit is shown.
class AnnualTablesPage : public WorkbenchPage {
public:
    AnnualTablesPage(WorkbenchHost &host, QWidget *parent) : WorkbenchPage(parent), m_host(host)
    {
        setObjectName(u"T_page1"_s);
        setWindowTitle(u"    一、国资年度报表     "_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(u"page_nb"_s);
        layout->addWidget(m_tabs);

        m_balance = AddSheetTab(m_tabs, u"T_2"_s, u"资产负债表"_s, u" 资 产 负 债 表"_s, "adv_fzb", u"S_adv_fzb"_s,
                                &m_balanceStatus, m_host);
        m_assets = AddSheetTab(m_tabs, u"T_3"_s, u"固定资产情况表"_s, u"固 定 资 产 基 本 情 况 表"_s, "adv_ZCQK", u"S_adv_ZCQK"_s,
                            &m_assetsStatus, m_host);
        m_analysis = AddSheetTab(m_tabs, u"T_zcfxbb"_s, u"资产分析表"_s, u"资 产 分 析 表"_s, "adv_zcfxbb", u"S_adv_zcfxbb"_s,
                                 &m_analysisStatus, m_host);

        // AddListTab sets m_unitModel through its last argument, so this call has to come before
        // the columns are set up.
        m_units = AddListTab(m_tabs, u"单位列表"_s, u"DBG_hzfmb"_s, &m_unitModel);
        ShowUnitListColumns(m_units, m_unitModel);

        // addList keeps the address of each definition, so the list behind DetailLists() must live
        // at least as long as the page.
        for (const DetailList &def : DetailLists())
            addList(def);
    }

    void loadUnit(WorkbenchHost &host) override
    {
        const ShownUnit unit = host.shownUnit();
        const ViewFilters filters = host.filters();
        AnnualViewRequest request;
        request.year = host.year();
        // The annual tables are requested by a7 where the unit has one and by its code otherwise;
        // the asset analysis sheet below is loaded by code() in both cases.
        request.unitCode = unit.a7().isEmpty() ? unit.code() : unit.a7();
        request.levelCode = unit.levelCode();
        request.viewMode = filters.viewMode;
        request.unitStatus = filters.unitStatus;
        request.assetStatus = filters.assetStatus;
        request.otherEquipment = filters.otherEquipment;

        // Name and tab visibility are set ahead of the early returns, so they match the shown unit
        // even when no figures can be loaded.
        m_balanceStatus->setUnit(unit.name());
        m_assetsStatus->setUnit(unit.name());
        m_analysisStatus->setUnit(unit.name());
        showEquipmentTabs(filters.otherEquipment);
        // Reloading the layouts also takes the last unit's figures off the sheets, which the fill
        // functions depend on. A failure has already been reported by loadLayouts, so there is
        // nothing more to say here.
        if (!loadLayouts(request.year))
            return;
        if (unit.isEmpty()) {
            // no unit listed: an empty level code would stand for every unit
            clearFigures();
            return;
        }
        AnnualTablesView view;
        report::GridTemplate analysis;
        // Both results go into local variables first, so an exception from the second load leaves
        // no tab filled from the first. The busy cursor is local to the try block and is destroyed
        // before a handler opens its message.
        try {
            ui::BusyCursor busy;
            view = LoadAnnualTables(db(), scope(), request, [this](const QString &step) { m_host.showStep(step); });
            analysis = LoadAssetAnalysisSheet(db(), scope(), unit.code(), request.year);
        } catch (const Refusal &refusal) {
            // a seal that differs: no figure and no row of this unit or the last one stays
            clearFigures();
            m_host.context().prompts.inform(m_host.window(), refusal.message());
            return;
        } catch (const db::DbError &e) {
            clearFigures();
            m_host.context().prompts.error(m_host.window(), e.message());
            return;
        }
        FillBalanceSheet(m_balance, view.sheets.balance);
        FillFixedAssets(m_assets, view.sheets.assets);
        // The analysis comes as a complete template with its figures in it, so it replaces the
        // layout loaded above instead of being written over it cell by cell.
        m_analysis->loadTemplate(analysis);
        m_host.showStep(u"正在统计单位基本情况表，请稍后...."_s);
        OpenList(m_host, m_unitModel, view.units);
        for (ListView &l : m_lists) {
            // A list the view has no query for is closed, otherwise it would go on showing the
            // rows of the unit before.
            if (view.lists.contains(l.def->key)) {
                m_host.showStep(l.def->step);
                OpenList(m_host, l.model, view.lists.value(l.def->key));
            } else {
                l.model->close();
            }
            if (!l.def->equipmentClass.isEmpty()) {
                // the equipment grids count their rows under 购置日期
                l.grid->setFooterCaption(u"buydate"_s, l.model->isOpen() ? QString::number(l.model->totalRowCount()) : QString());
            }
        }
    }

    // The sheets keep their layouts and lose their figures; the unit list and every list close.
    void clearFigures() override
    {
        m_balance->clearValues();
        m_assets->clearValues();
        m_analysis->clearValues();
        m_unitModel->close();
        for (ListView &l : m_lists) {
            l.model->close();
            // The row count was set as a caption by loadUnit, so it is blanked here by hand along
            // with the closed model.
            if (!l.def->equipmentClass.isEmpty())
                l.grid->setFooterCaption(u"buydate"_s, QString());
        }
    }

    // Only the sheets change here; the lists keep their rows until loadUnit or clearFigures runs.
    // The result can be ignored because loadLayouts reports its own failures.
    void yearChosen(const QString &year) override { loadLayouts(year); }

private:
    // Holds borrowed pointers: the widgets and the model belong to the tab's widget tree, the
    // definition to DetailLists().
    struct ListView {
        const DetailList *def;
        ui::DataGrid *grid;
        ui::SqlGridModel *model;
        QWidget *tab;
    };

    WorkbenchHost &m_host;
    QTabWidget *m_tabs;
    ui::TemplateGrid *m_balance;
    ui::TemplateGrid *m_assets;
    ui::TemplateGrid *m_analysis;
    SheetStatusBar *m_balanceStatus = nullptr;
    SheetStatusBar *m_assetsStatus = nullptr;
    SheetStatusBar *m_analysisStatus = nullptr;
    ui::DataGrid *m_units;
    ui::SqlGridModel *m_unitModel = nullptr;
    QList<ListView> m_lists;

    const db::Database &db() const { return m_host.context().data->main(); }
    UnitScope scope() const { return m_host.context().session->unitScopeOfVisibleUnits(); }

    void addList(const DetailList &def)
    {
        ui::SqlGridModel *model = nullptr;
        ui::DataGrid *grid = AddListTab(m_tabs, def.caption, def.grid, &model);
        ShowSubtreeListColumns(grid, model, def.leadingCaptions, def.leading, def.columns);
        // the leading columns stay while the list scrolls sideways
        grid->setFrozenColumns(def.frozen);
        if (!def.equipmentClass.isEmpty())
            grid->setSumFields({u"buydate"_s});
        // The grid's parent is the tab AddListTab made for it; showEquipmentTabs needs that widget
        // to find the tab's index.
        m_lists << ListView{&def, grid, model, grid->parentWidget()};
        // A list without tools ends here and gets no subtotal colouring, sort prefix or grouped
        // sums.
        if (!def.tools)
            return;
        AttachSubtreeListTools(m_host, grid, def.table, def.yearColumn, def.condition);
    }

    void showEquipmentTabs(bool others)
    {
        // The equipment list with the key "special" always keeps its tab, and lists without an
        // equipment class are not touched. With `others` false, the remaining equipment tabs
        // disappear from the tab bar but stay in the widget, so they can be shown again.
        for (const ListView &l : std::as_const(m_lists))
            if (!l.def->equipmentClass.isEmpty() && l.def->key != u"special"_s)
                m_tabs->setTabVisible(m_tabs->indexOf(l.tab), others);
    }

    // The sheets' layouts of the year, without figures.
    bool loadLayouts(const QString &year)
    {
        // The three loads share one pair of handlers. If the second one throws, the first sheet
        // already has its new layout and the third still has its old one; the false result tells
        // loadUnit not to fill any of them.
        try {
            m_balance->loadTemplate(BalanceSheetLayout(db(), year));
            m_assets->loadTemplate(FixedAssetLayout(db(), year));
            m_analysis->loadTemplate(AssetAnalysisLayout(year));
        } catch (const Refusal &refusal) {
            m_host.context().prompts.inform(m_host.window(), refusal.message());
            return false;
        } catch (const db::DbError &e) {
            m_host.context().prompts.error(m_host.window(), e.message());
            return false;
        }
        // Alignment is set on the items that exist now, so it comes after the templates are loaded
        // and is repeated with each reload. The analysis sheet is left as its template sets it.
        AlignSheet(m_balance);
        AlignSheet(m_assets);
        return true;
    }
};

}  // namespace

WorkbenchPage *MakeAnnualTablesPage(WorkbenchHost &host, QWidget *parent)
{
    // The page is created as a child of `parent`, which deletes it under Qt's ownership rules; the
    // host is only referenced and must outlive it.
    return new AnnualTablesPage(host, parent);
}

}  // namespace quorin::annualworkbench
