#pragma once
// The older approval of disposal declarations: the supervising department's approval of a unit's
// equipment (Tfrm_bshs) or furniture (Tfrm_bsjjhs) declarations, the receipt of a unit's
// declaration tables (Tfrm_czsbjs) and the approval query (Tfrm_czsbb).

#include <QVariantMap>

#include "ui/forms/DateInput.h"
#include "ui/forms/Form.h"
#include "workflow/logic/DeclarationApproval.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
class UnitListPanel;
}

namespace quorin::workflow {

// 汇总单位报损审核管理: a click on a unit of the list loads its declarations into the work list;
// a click on a row's approval cell marks it "通过审核" (or takes the mark back); the marked rows,
// or all of them, are approved with the number and opinion asked and the date picked.
class DeclarationApprovalForm : public ui::Form {
    Q_OBJECT
public:
    DeclarationApprovalForm(const ui::FormContext &context, DeclarationKind kind, QWidget *parent);
    ~DeclarationApprovalForm() override;

    ui::UnitListPanel *units = nullptr;   // DBGrid3 with BitBtn6 "上级", BitBtn7 "下级"
    ui::DataGrid *DBGrid1 = nullptr;
    ui::DateInput *DateTimePicker1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button4 = nullptr;

    // The unit whose declarations were loaded last; empty until one is.
    QString unitUnderApproval() const { return m_unit; }
    void loadUnit(const QString &unit);
    void toggleMark(int row);
    void approve(bool all);

private:
    DeclarationKind m_kind;
    QString m_unit;
    ScratchRun m_work;   // the unit's declarations as this window loaded them
    ui::RowsGridModel *m_rows = nullptr;
    void showWorkRows(const QList<QVariantMap> &rows);
};

class Tfrm_bshs : public DeclarationApprovalForm {
    Q_OBJECT
public:
    explicit Tfrm_bshs(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("设备处置审批"); }
};

class Tfrm_bsjjhs : public DeclarationApprovalForm {
    Q_OBJECT
public:
    explicit Tfrm_bsjjhs(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("家具处置审批"); }
    static QString houseCommandName() { return QStringLiteral("房屋处置审批"); }
    static QString landCommandName() { return QStringLiteral("土地处置审批"); }
};

// 资产处置申报接收: the folder of the unit's tables, the receiving unit (the unit list's current
// row, found by name with "查  询") and "删除原有数据"; "设 备" and "家具" receive the two tables
// under the notice of the receipt's steps.
class Tfrm_czsbjs : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_czsbjs(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("处置申报数据接收"); }

    QLineEdit *DirectoryListBox1 = nullptr;   // the chosen folder
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;                 // the receiving unit
    QLabel *Label_result = nullptr;           // the rows the last receipt brought
    ui::UnitListPanel *units = nullptr;
    QCheckBox *CheckBox1 = nullptr;

    void receive(DeclarationKind kind);

private:
    void chooseFolder();
};

// 处置审批查询: the approved declarations by approval date, declaration date and number; the
// current unit is shown (found by name with "回车") and the query covers every unit the operator
// sees. "处置审批表" prints the active page's list.
class Tfrm_czsbb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_czsbb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产处置申报审批查询"); }

    QTabWidget *PageControl1 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    ui::DateInput *sp_sdata = nullptr;
    ui::DateInput *sp_enddata = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    ui::DateInput *sb_sdata = nullptr;
    ui::DateInput *sb_enddata = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLineEdit *pwh = nullptr;
    ui::UnitListPanel *units = nullptr;   // the current unit, without steps or colouring

    void query();
    void printPage();

private:
    QList<ui::DataGrid *> m_grids;   // the pages' lists, in page order
    ui::RowsGridModel *m_equipment = nullptr;
    ui::RowsGridModel *m_furniture = nullptr;
};

}  // namespace quorin::workflow
