#pragma once
// 预警及审批流程参数设置: the approval-flow parameter sets of each administrative level and the
// approval-amount warnings of each business type. The left tree chooses a level (page
// "审批参数设置") or a business type (page "流程预警"); the set dialog "添加流程参数" and the
// warning dialog "新增审批金额预警配置" open inside the form. 审批参数设置 and the maintenance
// menu's 预警及流程参数设置 both open it.

#include <QStringList>
#include <optional>

#include "ui/forms/Form.h"
#include "workflow/logic/ApprovalParameters.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}

namespace quorin::workflow {

class Tfrm_splc_set : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_splc_set(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("审批参数设置"); }

    QTreeWidget *TreeView1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    // search of the sets
    QLineEdit *Edit_name = nullptr;
    QComboBox *ComboBox_ywlx = nullptr;
    QComboBox *ComboBox_dwxz = nullptr;
    QLineEdit *Edit_zclb = nullptr;
    QLineEdit *Edit_xy = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    // the set dialog
    QGroupBox *Panel_set = nullptr;
    QLineEdit *Edit_setname = nullptr;
    QComboBox *ComboBox_setywlx = nullptr;
    QComboBox *ComboBox_setdwxz = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QLineEdit *Edit_classes = nullptr;
    QLineEdit *Edit_classcodes = nullptr;   // hidden
    QLineEdit *Edit_zgtotal = nullptr;
    QLineEdit *Edit_dwtotal = nullptr;
    QPushButton *Button_save = nullptr;
    // the classification tree over the set dialog or under the search's class box, in a panel
    // whose "确定" and "退出" serve the search
    QWidget *Panel_class = nullptr;
    QTreeWidget *TreeView_class = nullptr;
    // warnings
    ui::DataGrid *DBGrid2 = nullptr;
    QGroupBox *Panel_warning = nullptr;
    QLineEdit *Edit_yjname = nullptr;
    QComboBox *ComboBox_yjdwxz = nullptr;
    QListWidget *CheckListBox_xy = nullptr;
    QListWidget *CheckListBox_zclb = nullptr;
    QLineEdit *Edit_ylje = nullptr;
    QLineEdit *Edit_jczq = nullptr;
    QCheckBox *CheckBox_qd = nullptr;

    int chosenLevel() const { return m_level; }
    int chosenWarningType() const { return m_warningType; }
    // The tree node of this text chosen as the operator clicks it.
    void chooseNode(const QString &text);
    // A click on a cell of the set list or the warning list (its field: xg, sc, qidomh).
    void clickSetCell(int row, const QString &field);
    void clickWarningCell(int row, const QString &field);

private:
    enum class ClassTarget { None, Dialog, Search };
    int m_level = 0;
    int m_warningType = 0;
    ParameterSetFilter m_filter;   // of the last search; none after a tree click
    // the set or warning under edit; none while a new one is typed
    std::optional<qint64> m_setId;
    QVariantMap m_loadedSet;
    std::optional<qint64> m_warningId;
    QVariantMap m_loadedWarning;
    ClassTarget m_classTarget = ClassTarget::None;
    QWidget *m_classButtons = nullptr;
    ui::RowsGridModel *m_sets = nullptr;
    ui::RowsGridModel *m_warnings = nullptr;

    QWidget *buildSetPage();
    QWidget *buildWarningPage();
    void buildSetDialog();
    void buildWarningDialog();
    void reloadSets();
    void reloadWarnings();
    void searchSets();
    void newSet();
    void saveSetOrTakeClasses();
    void leaveSetDialog();
    void buildClassPanel();
    void showClassTree(ClassTarget target);
    void hideClassTree();
    void takeCheckedClasses();
    void fillIndustries(const QString &nature);
    void saveWarning();
    void newWarning();
};

// The maintenance form with no working function.
class Tfrm_clsjsh : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_clsjsh(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("添加审核公式"); }
};

}  // namespace quorin::workflow
