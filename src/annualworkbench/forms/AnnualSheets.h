#pragma once
// What the windows of the annual report share on their pages: the balance sheet and fixed-asset
// table on a tab with their heading and status bar, filled from the checked rows; the subtree's
// unit list; the subtree lists on their tabs, with their columns; and the grid tools of a subtree
// list, whose subtotal sums the list's table into the window's result panel.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"

class QLabel;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class TemplateGrid;
}  // namespace quorin::ui

namespace quorin::annualworkbench {

class WorkbenchHost;

// The status bar under a sheet: "单位名称：", the unit, "行", the row, "列", the column and two
// spare panels, all in red; the first right-aligned, the second and the last left-aligned, the
// others centred.
class SheetStatusBar : public QWidget {
public:
    SheetStatusBar(const QString &name, QWidget *parent);
    void setUnit(const QString &name);
    void setCell(int row, int column);

private:
    QList<QLabel *> m_panels;
};

// A sheet on a tab of its own: its title in large letters over the grid, "单位：元" beside it, its
// status bar under it following the current cell. Its figures are the units' sealed reports: typing
// into a cell is refused with the reason, told by the window's notice.
ui::TemplateGrid *AddSheetTab(QTabWidget *tabs, const QString &tabName, const QString &tabCaption, const QString &title,
                              const char *grid, const QString &statusName, SheetStatusBar **status,
                              WorkbenchHost &host);

// The heading rows centred; value cells (of the window's colour or the light green) right-aligned.
void AlignSheet(ui::TemplateGrid *sheet);

// The checked rows of the balance sheet (arow_1 + 2 is the grid row; names, line numbers and the
// four groups' amounts) and of the fixed-asset table (three groups).
void FillBalanceSheet(ui::TemplateGrid *sheet, const QList<QVariantMap> &rows);
void FillFixedAssets(ui::TemplateGrid *sheet, const QList<QVariantMap> &rows);

// The subtree's unit list: its captions, the code hidden, summary units in the summary colour, no
// title menu.
void ShowUnitListColumns(ui::DataGrid *grid, ui::SqlGridModel *model);

// A list on a tab of its own (the tab "tab_" + `name`, the grid `name`), rows picked several at a
// time, its model in `model`.
ui::DataGrid *AddListTab(QTabWidget *tabs, const QString &caption, const QString &name, ui::SqlGridModel **model);

// The columns of a subtree list: of the leading columns psmj, upname, levels and xx_1 those in
// `leading` show, under `leadingCaptions`; the list's columns under their headings, the hidden ones
// hidden; my_guid hidden; the scan pictures where psmj shows.
void ShowSubtreeListColumns(ui::DataGrid *grid, ui::SqlGridModel *model, const QHash<QString, QString> &leadingCaptions,
                            const QStringList &leading, const QList<ListColumn> &columns);

// Runs a list's statement in its model; a database failure closes the list and shows as an error.
void OpenList(WorkbenchHost &host, ui::SqlGridModel *model, const ListQuery &query);

// The grid tools of a subtree list: subtotal rows (my_guid "XXXXXXX") in the summary colour, a sort
// keeping each unit's rows together under its subtotal, and 分类汇总 summing `table` (its report-year
// column `yearColumn`) per value of the column and per unit of the shown subtree into the result
// panel of the window's query list.
void AttachSubtreeListTools(WorkbenchHost &host, ui::DataGrid *grid, const QString &table, const QString &yearColumn,
                            const SqlCondition &rowCondition = {}, const SqlCondition &unitCondition = {});

}  // namespace quorin::annualworkbench
