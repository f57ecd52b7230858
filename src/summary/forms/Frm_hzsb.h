#pragma once
// TFrm_hzsb "设备管理--(通用及专用设备)": the equipment cards across units on the integrated frame,
// opened in the kind of the main-window command (the argument "kind", the command's name): the
// kind's filter on every card query, its text as the saved layout's name and, for the side-panel
// commands, as the caption; the vehicle kind shows the vehicle columns, the others the computer
// columns. Its class pickers fill the class and industry conditions; Ctrl+M opens the card editor
// on the row shown in the detail grid, Ctrl+D deletes that card after asking.

#include "summary/forms/IntegratedForm.h"
#include "summary/logic/EquipmentIntegrated.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::summary {

class TFrm_hzsb : public IntegratedForm {
    Q_OBJECT
public:
    static constexpr const char *kKindArgument = "kind";

    explicit TFrm_hzsb(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *gb = nullptr;          // "国标分类"
    QRadioButton *jy = nullptr;          // "教育分类"
    QTreeWidget *TreeView2 = nullptr;    // the national picker
    QTreeWidget *TreeView3 = nullptr;    // the education picker
    QTreeWidget *TreeView4 = nullptr;    // the industry picker

    const EquipmentKind &kind() const { return m_kind; }

    // "...." beside the industry class ("..." beside the class number is the class chooser's).
    void showIndustryPicker();
    // A double-click on the industry picker's node.
    void pickIndustry(QTreeWidgetItem *item);

    // "预览" (the vehicle list in the vehicle kind) and "打印".
    bool preview();
    // Ctrl+M and Ctrl+D on the row shown in the detail grid.
    bool editCard();
    bool deleteCard();

    // The kind the next command that keeps the kind opens in (the last equipment command's).
    static EquipmentKind &rememberedKind();

protected:
    QWidget *makeConditionInput(const ConditionField &field, QWidget *parent) override;
    QWidget *conditionExtras(const ConditionField &field, QWidget *parent) override;
    SqlCondition classFilter() const override { return m_kind.filter; }
    void detailOpened() override;

private:
    EquipmentKind m_kind;

    void switchKind();
    QTreeWidget *picker(const char *name, const QList<assets::ClassNode> &nodes);
    void loadCatalogue(QTreeWidgetItem *item);
    // A class chosen in the class chooser's pickers.
    void putClass(const QString &code);
    void hidePickers();
};

// The main-window commands of the equipment kinds.
QList<ui::FormCommand> EquipmentIntegratedCommands();

}  // namespace quorin::summary
