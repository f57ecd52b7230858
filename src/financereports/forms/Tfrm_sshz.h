#pragma once
// Tfrm_sshz "资产报表综合查询": the units' reported rows of class_ss of one kind — bank accounts
// and funds, leases and loans of assets, or economic contracts — chosen by the command that opens
// it (argument "kind": 1, 2 or 3). A click on a unit lists its rows; "统  计" lists the rows of the
// unit and every unit below it; the list prints into its sheet of the workbook "清查报表" and exports
// to a workbook of its own. Each kind has its own grid with the sums of its figures in the footer.

#include <functional>

#include "core/data/ListQuery.h"
#include "financereports/logic/ClassSummaryQuery.h"
#include "ui/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::financereports {

class Tfrm_sshz : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sshz(const ui::FormContext &context, QWidget *parent = nullptr);

    // The commands that open it, by kind.
    static QString commandName(ClassSummaryKind kind);

    // The kind's design; nullptr for a kind other than 1, 2 or 3 (no grid is shown).
    const ClassSummaryDesign *design() const { return m_design; }

    QToolButton *ToolButton1 = nullptr;   // 统  计
    QToolButton *ToolButton2 = nullptr;   // 打  印
    QToolButton *ToolButton3 = nullptr;   // 导Excel
    QToolButton *ToolButton4 = nullptr;   // 退 出
    QLabel *Label1 = nullptr;             // the kind's title
    QLineEdit *Edit1 = nullptr;           // 单位查询
    QPushButton *BitBtn1 = nullptr;       // 查  询
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose rows the grid lists
    // The three kinds' lists; only the kind's one is shown.
    ui::DataGrid *DBGrid1 = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;
    ui::DataGrid *DBGrid3 = nullptr;

    // The kind's grid.
    ui::DataGrid *kindGrid() const;
    // The unit whose rows the list holds (a7); empty before the first listing.
    QString listedUnit() const { return m_listedUnit; }

    // What opens the printed workbook; the desktop's spreadsheet program when not set (tests).
    std::function<bool(const QString &path)> openWorkbook;
    // The file "导Excel" writes; asked when empty (tests set it).
    QString exportPath;

    void listChosenUnit();
    void sumChosenUnit();
    void searchUnits();
    void printList();
    void exportList();

private:
    const ClassSummaryDesign *m_design = nullptr;
    ui::SqlGridModel *m_model = nullptr;
    ListQuery m_list;
    QString m_listedUnit;

    void build();
    ui::DataGrid *addGrid(const char *name, QWidget *parent);
    void showList(const ListQuery &list, const QString &unit);
};

}  // namespace quorin::financereports
