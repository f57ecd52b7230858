// The page "一、国资年度报表" of the annual-report workbench: the shown unit's balance sheet and
// fixed-asset table with their seals checked, the units of its subtree and the detail lists of the
// subtree with a subtotal row per unit, each list with the grid tools.
#include "annualworkbench/forms/WorkbenchHost.h"

#include "annualworkbench/forms/ScanPictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/GroupedSums.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridTools.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// The status bar under a sheet: "单位名称：", the unit, "行", the row, "列", the column and two
// spare panels, all in red; the first right-aligned, the second and the last left-aligned, the
// others centred.
class SheetStatusBar : public QWidget {
public:
    SheetStatusBar(const QString &name, QWidget *parent) : QWidget(parent)
    {
        setObjectName(name);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(2, 0, 2, 0);
        const QList<int> widths = {80, 260, 30, 50, 30, 50, 80, 80};
        for (int i = 0; i < 8; ++i) {
            auto *panel = new QLabel(this);
            panel->setObjectName(name + u"_%1"_s.arg(i));
            panel->setFrameShape(QFrame::Panel);
            panel->setFrameShadow(QFrame::Sunken);
            panel->setStyleSheet(u"color: red"_s);
            panel->setMinimumWidth(widths[i]);
            const Qt::Alignment side = i == 0 ? Qt::AlignRight : (i == 1 || i == 7 ? Qt::AlignLeft : Qt::AlignHCenter);
            panel->setAlignment(side | Qt::AlignVCenter);
            row->addWidget(panel, i == 1 ? 1 : 0);
            m_panels << panel;
        }
        m_panels[0]->setText(u"单位名称："_s);
        m_panels[2]->setText(u"行"_s);
        m_panels[4]->setText(u"列"_s);
    }
    void setUnit(const QString &name) { m_panels[1]->setText(name); }
    void setCell(int row, int column)
    {
        m_panels[3]->setText(row < 0 ? QString() : QString::number(row));
        m_panels[5]->setText(column < 0 ? QString() : QString::number(column));
    }

private:
    QList<QLabel *> m_panels;
};

// A value as the sheets show it: a number in its shortest form, nothing for NULL.
QString SheetValueText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok && (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float))
        return QString::number(number, 'g', 15);
    return value.toString();
}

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

        m_balance = sheetTab(u"T_2"_s, u"资产负债表"_s, u" 资 产 负 债 表"_s, "adv_fzb", u"S_adv_fzb"_s, &m_balanceStatus);
        m_assets = sheetTab(u"T_3"_s, u"固定资产情况表"_s, u"固 定 资 产 基 本 情 况 表"_s, "adv_ZCQK", u"S_adv_ZCQK"_s,
                            &m_assetsStatus);

        m_units = listTab(u"单位列表"_s, u"DBG_hzfmb"_s, &m_unitModel);
        m_unitModel->setCaptions({{u"tblx"_s, u"单位类型"_s}, {u"xx_1"_s, u"序号"_s}, {u"a1"_s, u"单位名称"_s},
                                  {u"cnum"_s, u"下属单位数"_s}, {u"a2"_s, u"单位负责人"_s}, {u"a8"_s, u"资产部门负责人"_s},
                                  {u"a3"_s, u"经办人"_s}, {u"a6"_s, u"联系电话"_s}, {u"zz_1"_s, u"手机"_s}, {u"a4"_s, u"地址"_s}});
        m_units->setColumnVisible(u"dwdm"_s, false);
        // summary units in the summary colour; the unit list has no title menu
        ui::GridTools::attach(m_units, false)->model()->setMarker(u"tblx"_s, u"汇总单位"_s);

        for (const DetailList &def : DetailLists())
            addList(def);
    }

    void loadUnit(WorkbenchHost &host) override
    {
        const ShownUnit unit = host.shownUnit();
        const ViewFilters filters = host.filters();
        AnnualViewRequest request;
        request.year = host.year();
        request.unitCode = unit.a7().isEmpty() ? unit.code() : unit.a7();
        request.levelCode = unit.levelCode();
        request.viewMode = filters.viewMode;
        request.unitStatus = filters.unitStatus;
        request.assetStatus = filters.assetStatus;
        request.otherEquipment = filters.otherEquipment;

        m_balanceStatus->setUnit(unit.name());
        m_assetsStatus->setUnit(unit.name());
        showEquipmentTabs(filters.otherEquipment);
        if (!loadLayouts(request.year))
            return;
        if (unit.isEmpty()) {
            // no unit listed: an empty level code would stand for every unit
            clearFigures();
            return;
        }
        AnnualTablesView view;
        try {
            ui::BusyCursor busy;
            view = LoadAnnualTables(db(), scope(), request, [this](const QString &step) { m_host.showStep(step); });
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
        fillBalanceSheet(view.sheets.balance);
        fillFixedAssets(view.sheets.assets);
        m_host.showStep(u"正在统计单位基本情况表，请稍后...."_s);
        open(m_unitModel, view.units);
        for (ListView &l : m_lists) {
            if (view.lists.contains(l.def->key)) {
                m_host.showStep(l.def->step);
                open(l.model, view.lists.value(l.def->key));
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
        m_unitModel->close();
        for (ListView &l : m_lists) {
            l.model->close();
            if (!l.def->equipmentClass.isEmpty())
                l.grid->setFooterCaption(u"buydate"_s, QString());
        }
    }

    void yearChosen(const QString &year) override { loadLayouts(year); }

private:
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
    SheetStatusBar *m_balanceStatus = nullptr;
    SheetStatusBar *m_assetsStatus = nullptr;
    ui::DataGrid *m_units;
    ui::SqlGridModel *m_unitModel = nullptr;
    QList<ListView> m_lists;

    const db::Database &db() const { return m_host.context().data->main(); }
    UnitScope scope() const { return m_host.context().session->unitScopeOfVisibleUnits(); }

    ui::TemplateGrid *sheetTab(const QString &tabName, const QString &tabCaption, const QString &title, const char *grid,
                               const QString &statusName, SheetStatusBar **status)
    {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(tabName);
        auto *layout = new QVBoxLayout(tab);
        auto *heading = new QHBoxLayout;
        auto *caption = new QLabel(title, tab);
        QFont font = caption->font();
        font.setPointSize(14);
        font.setBold(true);
        caption->setFont(font);
        heading->addStretch();
        heading->addWidget(caption);
        heading->addStretch();
        heading->addWidget(new QLabel(u"单位：元"_s, tab));
        layout->addLayout(heading);
        auto *sheet = new ui::TemplateGrid(grid, tab);
        sheet->setShowGrid(true);
        layout->addWidget(sheet, 1);
        *status = new SheetStatusBar(statusName, tab);
        layout->addWidget(*status);
        m_tabs->addTab(tab, tabCaption);
        SheetStatusBar *bar = *status;
        connect(sheet, &QTableWidget::currentCellChanged, this, [bar](int row, int column) { bar->setCell(row, column); });
        // (the window hands a double-click on a cell to the query list, as for every report grid)
        return sheet;
    }

    ui::DataGrid *listTab(const QString &caption, const QString &name, ui::SqlGridModel **model)
    {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(u"tab_"_s + name);
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new ui::DataGrid(tab);
        grid->setObjectName(name);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        *model = new ui::SqlGridModel(grid);
        grid->setModel(*model);
        layout->addWidget(grid);
        m_tabs->addTab(tab, caption);
        return grid;
    }

    void addList(const DetailList &def)
    {
        ui::SqlGridModel *model = nullptr;
        ui::DataGrid *grid = listTab(def.caption, def.grid, &model);
        QHash<QString, QString> captions = def.leadingCaptions;
        for (const ListColumn &c : def.columns)
            if (!c.caption.isEmpty())
                captions.insert(c.field, c.caption);
        model->setCaptions(captions);
        for (const QString &f : {u"psmj"_s, u"upname"_s, u"levels"_s, u"xx_1"_s})
            grid->setColumnVisible(f, def.leading.contains(f));
        for (const ListColumn &c : def.columns)
            if (c.hidden)
                grid->setColumnVisible(c.field, false);
        grid->setColumnVisible(u"my_guid"_s, false);
        // the leading columns stay while the list scrolls sideways
        grid->setFrozenColumns(def.frozen);
        if (def.leading.contains(u"psmj"_s))
            ShowScanPictures(grid);
        if (!def.equipmentClass.isEmpty())
            grid->setSumFields({u"buydate"_s});
        m_lists << ListView{&def, grid, model, grid->parentWidget()};
        if (!def.tools)
            return;
        ui::GridTools *tools = ui::GridTools::attach(grid);
        tools->model()->setMarker(u"my_guid"_s, u"XXXXXXX"_s);
        // a sort keeps each unit's rows together, its subtotal first
        tools->model()->setSortPrefix({u"xx_1"_s, u"psmj"_s});
        tools->enableSubtotal([this, &def](const QString &field, const QString &title,
                                           const QList<std::pair<QString, QString>> &columns) {
            subtotal(def, field, title, columns);
        });
    }

    // 分类汇总: the list's table summed per value of the column and per unit of the shown subtree,
    // in the report year, into the query list's result panel.
    void subtotal(const DetailList &def, const QString &field, const QString &title,
                  const QList<std::pair<QString, QString>> &columns)
    {
        GroupedSumsRequest request;
        request.table = def.table;
        request.groupField = field;
        request.groupTitle = title;
        for (const auto &[f, t] : columns)
            request.columns << SummedColumn{f, t};
        request.yearField = def.yearColumn;
        request.year = m_host.year();
        request.levelCode = m_host.shownUnit().levelCode();
        GroupedSums sums;
        try {
            ui::BusyCursor busy;
            sums = SumPerGroup(db(), scope(), request);
        } catch (const Refusal &refusal) {
            m_host.context().prompts.inform(m_host.window(), refusal.message());
            return;
        } catch (const db::DbError &e) {
            m_host.context().prompts.error(m_host.window(), e.message());
            return;
        }
        // the sums in the footers from the fourth column on
        if (QueryList *list = m_host.queryList())
            list->showResult(sums.titles, sums.rows, 3);
    }

    void showEquipmentTabs(bool others)
    {
        for (const ListView &l : std::as_const(m_lists))
            if (!l.def->equipmentClass.isEmpty() && l.def->key != u"special"_s)
                m_tabs->setTabVisible(m_tabs->indexOf(l.tab), others);
    }

    void open(ui::SqlGridModel *model, const ListQuery &query)
    {
        try {
            model->setQuery(db(), query.sql, query.params);
        } catch (const db::DbError &e) {
            model->close();
            m_host.context().prompts.error(m_host.window(), e.message());
        }
    }

    // The sheets' layouts of the year, without figures.
    bool loadLayouts(const QString &year)
    {
        try {
            m_balance->loadTemplate(BalanceSheetLayout(db(), year));
            m_assets->loadTemplate(FixedAssetLayout(db(), year));
        } catch (const Refusal &refusal) {
            m_host.context().prompts.inform(m_host.window(), refusal.message());
            return false;
        } catch (const db::DbError &e) {
            m_host.context().prompts.error(m_host.window(), e.message());
            return false;
        }
        align(m_balance);
        align(m_assets);
        return true;
    }

    // The heading rows centred; value cells (of the window's colour or the light green) right-aligned.
    static void align(ui::TemplateGrid *sheet)
    {
        const report::GridTemplate &layout = sheet->layout();
        for (int r = 0; r < sheet->rowCount(); ++r)
            for (int c = 1; c < sheet->columnCount(); ++c) {
                QTableWidgetItem *item = sheet->item(r, c);
                if (!item)
                    continue;
                const QColor background = layout.background(c, r);
                if (r <= 2)
                    item->setTextAlignment(Qt::AlignCenter);
                else if (!background.isValid() || background == report::kValueCellColour)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
    }

    // The amounts of a group: a silver value cell stays empty beside a blank line name and shows
    // "   - -   " beside a named line; another cell takes the amount.
    static void putAmounts(ui::TemplateGrid *sheet, int row, int nameColumn, const QList<std::pair<int, QVariant>> &cells)
    {
        const int first = cells.first().first;
        if (sheet->isLabelCell(first, row)) {
            const QString text = sheet->cell(nameColumn, row).trimmed().isEmpty() ? QString() : u"   - -   "_s;
            for (const auto &cell : cells)
                sheet->setCell(cell.first, row, text);
            return;
        }
        for (const auto &[column, value] : cells)
            sheet->setValue(column, row, SheetValueText(value));
    }

    void fillBalanceSheet(const QList<QVariantMap> &rows)
    {
        for (const QVariantMap &line : rows) {
            const int r = line.value(u"arow_1"_s).toInt() + 2;
            for (int g = 1; g <= 3; ++g) {
                m_balance->setCell(4 * g - 3, r, line.value(u"name_%1"_s.arg(g)).toString());
                m_balance->setCell(4 * g - 2, r, SheetValueText(line.value(u"arow_%1"_s.arg(g))));
            }
            for (int g = 1; g <= 4; ++g) {
                const int b = 4 * g - 1;
                putAmounts(m_balance, r, b - 2,
                           {{b, line.value(u"begins_%1"_s.arg(g))}, {b + 1, line.value(u"ends_%1"_s.arg(g))}});
            }
        }
    }

    void fillFixedAssets(const QList<QVariantMap> &rows)
    {
        for (const QVariantMap &line : rows) {
            const int r = line.value(u"arow_1"_s).toInt() + 2;
            for (int g = 1; g <= 3; ++g) {
                m_assets->setCell(3 * g - 2, r, line.value(u"name_%1"_s.arg(g)).toString());
                m_assets->setCell(3 * g - 1, r, SheetValueText(line.value(u"arow_%1"_s.arg(g))));
                putAmounts(m_assets, r, 3 * g - 2, {{3 * g, line.value(u"total_%1"_s.arg(g))}});
            }
        }
    }
};

}  // namespace

WorkbenchPage *MakeAnnualTablesPage(WorkbenchHost &host, QWidget *parent)
{
    return new AnnualTablesPage(host, parent);
}

}  // namespace quorin::annualworkbench
