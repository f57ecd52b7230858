#pragma once
// "用户权限管理": the operators, their passwords and their rights.
//
// The operator list on the left; the record of the operator chosen there on the right (id,
// display name, unit, review group, approval level, remark column) with 新增 / 修改 / 删除 /
// 设置密码 acting on the operator whose id is typed; below it the chosen operator's rights: page
// "单位权限" (the unit tree, barred units unchecked, each unit's right its own; a click sets
// the units below it alike, and one of them may then be set apart) and page "功能权限" (every main-window
// command named with its menu, "设备管理 / 调拨单打印", and stored by its command name; denied
// ones checked), saved together by "保存权限"; "重建单位" rebuilds the chosen
// operator's stored unit tree. Only the administrator changes anything: for anyone else the form
// shows the same data read-only and says so.

#include <QStringList>

#include "admin/logic/Operators.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::admin {

using ui::RowsGridModel;

class TFrm_user : public ui::Form {
    Q_OBJECT
public:
    // Page "功能权限" lists the commands of the context's registry (the program's when it names none).
    explicit TFrm_user(const ui::FormContext &context, QWidget *parent = nullptr);

    // True unless the session's operator is the administrator.
    bool isReadOnly() const { return m_readOnly; }
    // The operator whose record and rights are shown (empty when none).
    QString currentOperator() const { return m_current; }
    // Shows an operator: selects the row, fills the record and the rights pages.
    void showOperator(const QString &userid);

    // The buttons. Each returns true when it changed something; refusals are shown.
    bool addOperator();
    bool modifyOperator();
    bool deleteOperator();
    bool setPassword();
    bool saveRights();
    bool rebuildUnits();

private:
    bool m_readOnly = true;
    bool m_cascading = false;
    bool m_entering = false;   // the form was cleared for a new operator
    void startNewOperator();
    QString m_current;
    // Denials of the shown operator that the pages do not list (units outside the tree,
    // commands no longer registered); a save keeps them.
    QStringList m_unlistedBarred;
    QStringList m_unlistedDenied;

    RowsGridModel *m_model = nullptr;
    ui::DataGrid *m_grid = nullptr;
    QLineEdit *m_userId = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_unit = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_level = nullptr;
    QComboBox *m_remark = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_password2 = nullptr;
    QTabWidget *m_pages = nullptr;
    ui::UnitCheckTree *m_units = nullptr;
    QTreeWidget *m_commands = nullptr;
    QLabel *m_readOnlyNote = nullptr;
    QList<QPushButton *> m_changeButtons;

    QWidget *buildRecordPanel();
    QWidget *buildRightsPages();
    QPushButton *addButton(const QString &name, const QString &caption, bool changes);
    void fillUnitChoices();
    void fillCommandList();
    void applyReadOnly();
    void reloadOperators(const QString &select);
    void onRowChanged(int row);
    void onUnitChecked(QTreeWidgetItem *item);
    void showRecord(const QString &userid);
    void showRights(const QString &userid);
    void setChoice(QComboBox *box, const QString &value);
    OperatorRecord record() const;
    // The typed password when both edits agree; a notice and nothing when they differ.
    bool typedPassword(QString &password);
    bool refusedAsReadOnly();
    QStringList barredUnits() const;
    QStringList deniedCommands() const;
};

}  // namespace quorin::admin
