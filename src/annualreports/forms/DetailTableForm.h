#pragma once
// The one frame of the ten viewers of the 2007 annual detail tables: the unit list on the left
// (上级 BitBtn6, 下级 BitBtn7, the name search Edit2 and 查询 Button7), the rows grid DBGridEh1
// with its stacked headings, hidden columns and footer sums on the right, and the buttons the
// viewer's definition gives it: 统计 (ToolButton1), the 年度 box (list_nd), 导Excel (ToolButton2),
// 预览 (ToolButton3), 刷新 (ToolButton4) and 退出 (ToolButton5). The investments carry a second
// tab 分析 (DBGridEh2) with the sums by unit.
//
// The rows shown are those of the unit the list highlights, from the opening on: a click, the keys,
// 上级/下级 or a search that highlights another unit lists its rows (the subtree viewers: its rows
// and those of every unit below it), and one that highlights none takes the rows off the screen; a
// click on the unit highlighted lists its rows again. 统计 lists the rows of the highlighted unit and
// every unit below it, and asks "请先选择单位" while none is. The preview prints the rows shown.
// The two receivable and payable viewers read their row kind from the argument
// DetailRowKindArgument() of the opening command.

#include "annualreports/logic/DetailTables.h"
#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class SqlGridModel;
class UnitPane;
}  // namespace quorin::ui

namespace quorin::annualreports {

class DetailTableForm : public ui::Form {
    Q_OBJECT
public:
    DetailTableForm(const ui::FormContext &context, DetailTable kind, QWidget *parent = nullptr);

    const DetailDefinition &definition() const { return m_definition; }
    QString rowKind() const { return m_rowKind; }
    // The title the preview prints.
    QString printTitle() const { return m_printTitle; }

    ui::UnitPane *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose rows show
    ui::DataGrid *DBGridEh1 = nullptr;
    ui::DataGrid *DBGridEh2 = nullptr;       // 分析 (the investments only)
    QTabWidget *PageControl1 = nullptr;      // the investments only
    QComboBox *list_nd = nullptr;            // 年度 (where the viewer has one)
    QPushButton *ToolButton1 = nullptr;      // 统计
    QPushButton *ToolButton2 = nullptr;      // 导Excel
    QPushButton *ToolButton3 = nullptr;      // 预览
    QPushButton *ToolButton4 = nullptr;      // 刷新
    QPushButton *ToolButton5 = nullptr;      // 退出

    // The rows of the unit the list highlights; with none highlighted the rows leave the screen
    // (false).
    bool showChosenUnit();
    // 统计: the highlighted unit with every unit below it; "请先选择单位" while none is.
    bool computeStatistics();
    // 查询: the units named by the search text; a text starting with "," is refused.
    bool searchUnits();
    // 预览: the print layout over the rows shown.
    bool previewRows();
    // 刷新: the window's and the print's title by the row kind.
    void refreshTitle();
    // 导Excel (path empty: asked).
    bool exportToExcel(const QString &path = {});

private:
    const DetailDefinition &m_definition;
    QString m_rowKind;
    QString m_printTitle;
    ListQuery m_shown;
    ui::SqlGridModel *m_model = nullptr;
    ui::SqlGridModel *m_analysis = nullptr;

    DetailFilter filter() const;
    QString listUnit(const QString &field) const;
    bool showRows(const ListQuery &rows, const ListQuery &sums);
    void clearRows();
};

// The command's form: the viewer of the kind, with the row kind preset where one is given.
ui::FormFactory DetailTableFormOf(DetailTable kind, const QString &rowKind = {});

}  // namespace quorin::annualreports
