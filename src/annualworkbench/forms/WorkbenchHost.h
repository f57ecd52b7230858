#pragma once
// What the annual-report workbench window gives the pages and commands that live in it: the
// report year, the shown unit, the filter boxes, the loading dispatcher, the checked units of the
// tree and the query list's panels. The pages and commands are built in their own files and know
// the window only through this interface.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/data/ScratchRuns.h"

class QAbstractItemView;
class QModelIndex;

namespace quorin::ui {
struct FormContext;
}

namespace quorin::annualworkbench {

// The shown unit: the current row of the window's unit list, a row of hzfmb_nb of the report year,
// or the own unit's fmb row (`own`). Columns by lower-case name.
struct ShownUnit {
    QVariantMap record;
    bool own = false;

    QString value(const char *column) const { return record.value(QString::fromLatin1(column)).toString(); }
    QString code() const { return value("dwdm"); }
    QString a7() const { return value("a7"); }
    QString name() const { return value("a1"); }
    QString levelCode() const { return value("xx_1"); }
    QString parentCode() const { return value("updwdm"); }
    bool isSummary() const { return value("tblx") == QStringLiteral("汇总单位"); }
    // The workbench knows an administrative unit by its type "01      行政单位" (code, six blanks, name).
    bool isAdministrative() const { return value("a12").trimmed() == QStringLiteral("01      行政单位"); }
    bool isEmpty() const { return record.isEmpty(); }
};

// The filter boxes of the tool bar.
struct ViewFilters {
    QString viewMode = QStringLiteral("全部");      // date_types: 全部, 汇总, 明细
    QString unitStatus = QStringLiteral("全部");    // date_dwzair: 全部 or an item starting 1..4
    QString assetStatus = QStringLiteral("全部");   // date_sjzair: 全部, empty or an item starting 1, 2
    bool otherEquipment = false;                     // chk_allzc 其他设备
};

class QueryList;

class WorkbenchHost {
public:
    virtual ~WorkbenchHost() = default;
    virtual ui::FormContext &context() = 0;
    virtual QWidget *window() = 0;
    // The report year in effect (four digits).
    virtual QString year() const = 0;
    virtual ShownUnit shownUnit() const = 0;
    virtual ViewFilters filters() const = 0;
    // The loading dispatcher: every page reloads for the shown unit.
    virtual void reload() = 0;
    // Runs the unit list's query again, staying on the shown unit where it is still listed, then
    // the dispatcher (after a command changed units' codes).
    virtual void requeryUnits() = 0;
    // The checked units of the tree become the window's choice of units; their number.
    virtual int saveCheckedTopUnits() = 0;
    // The window's choice of units (a run of lsh), which its lists and summaries read.
    virtual ScratchRun &chosenUnits() = 0;
    // The query list and its result panel; null when the window has none.
    virtual QueryList *queryList() = 0;
    // The step of a load under way, on the dispatcher's progress form and the hint panel, painted at once.
    virtual void showStep(const QString &text) { Q_UNUSED(text); }
};

// A page of the window's main page control (its objectName the tab's name, its windowTitle the
// tab's caption). The dispatcher calls loadUnit on every page in tab order.
class WorkbenchPage : public QWidget {
public:
    using QWidget::QWidget;
    virtual void loadUnit(WorkbenchHost &host) = 0;
    // No unit listed: empty every figure (the grids keep their layouts).
    virtual void clearFigures() {}
    // The opening steps ran for a year: show or hide what depends on it.
    virtual void yearChosen(const QString &year) { Q_UNUSED(year); }
};

// A command of the window's menus: `place` is "工具" (the tool drop-down), "工具/负债表导出", "单位列表"
// (the unit list's context menu) or "工具栏" (a tool bar button before 打印预览).
struct WorkbenchAction {
    QString objectName;
    QString caption;
    QString place;
    std::function<void(WorkbenchHost &)> run;
    std::function<bool(const WorkbenchHost &)> enabled;   // empty: always enabled
};

// The query list (picked cells listed for many units) and the result panel it shares with the
// grid tools' subtotals.
class QueryList {
public:
    virtual ~QueryList() = default;
    virtual QWidget *queryPanel() = 0;    // Panel17
    virtual QWidget *resultPanel() = 0;   // Panel18
    // A double-click in a report grid: the cell becomes a picked cell where that grid's rules take one.
    virtual void cellDoubleClicked(QAbstractItemView *grid, const QModelIndex &index) = 0;
    // Shows rows in the result panel: titles ("|" stacks headings), rows, footers summing the
    // columns from `footerFrom` on (-1: none).
    virtual void showResult(const QStringList &titles, const QList<QVariantList> &rows, int footerFrom) = 0;
};

// Runs a command's logic call for the window: inside ui::Form::run when the window is a form (the
// busy cursor, a Refusal as a notice focusing its field, a db::DbError as an error), else under the
// busy cursor with the context's prompts. True when the call returned.
bool RunInWorkbench(WorkbenchHost &host, const std::function<void()> &call);

// Built in their own files; the window places them.
WorkbenchPage *MakeAnnualTablesPage(WorkbenchHost &host, QWidget *parent);          // 一、国资年度报表
QList<WorkbenchPage *> MakeStatisticsPages(WorkbenchHost &host, QWidget *parent);   // 二, 三, 四, 其他收益报表
// Without `queryPanel` the query list is its result panel alone (a window that only shows subtotals).
std::unique_ptr<QueryList> MakeQueryList(WorkbenchHost &host, QWidget *parent, bool queryPanel = true);
// 汇总; with `operatingAssets` the summary sums the operating-asset summary sheet too.
QList<WorkbenchAction> SummaryActions(bool operatingAssets = false);
QList<WorkbenchAction> RepairActions();
QList<WorkbenchAction> FinanceFormatActions();
QList<WorkbenchAction> QueryListActions();

}  // namespace quorin::annualworkbench
