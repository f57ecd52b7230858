#pragma once
// TFrm_hzfw "房屋管理--(房屋及构筑物)": the buildings and outdoor structures across units on the
// integrated frame. Its class picker offers houses and structures (the national trees, or the
// education classes 0101 and 0102), "包含室外构筑物" unticked keeps the buildings' classes alone, a
// clicked unit lists its buildings in use, and Ctrl+D deletes the card of the row shown in the
// detail grid after asking. Opened with the argument "tab" it starts on that view (the chart: 2).

#include "summary/forms/IntegratedForm.h"
#include "summary/logic/BuildingsIntegrated.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::summary {

class TFrm_hzfw : public IntegratedForm {
    Q_OBJECT
public:
    static constexpr const char *kTabArgument = "tab";

    explicit TFrm_hzfw(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *gb = nullptr;          // "国标分类"
    QRadioButton *jy = nullptr;          // "教育分类"
    QCheckBox *swgww = nullptr;          // "包含室外构筑物"
    QWidget *Panel_choice = nullptr;     // the choice "房屋" / "构筑物"
    QPushButton *BitBtn5 = nullptr;      // "房屋"
    QPushButton *BitBtn6 = nullptr;      // "构筑物"
    QTreeWidget *TreeView2 = nullptr;    // the houses
    QTreeWidget *TreeView3 = nullptr;    // the structures

    // "..." beside the class number; the choice's two buttons; a double-click in a tree.
    void showClassChoice();
    void chooseHouses();
    void chooseStructures();
    void pickClass(QTreeWidgetItem *item);
    // Ctrl+D on the row shown in the detail grid.
    bool deleteCard();

protected:
    QWidget *conditionExtras(const ConditionField &field, QWidget *parent) override;
    SqlCondition classFilter() const override;
    bool openUnit(const QString &unitCode) override;
    QString statusText(const IntegratedTotals &totals, bool hover) const override;

private:
    QTreeWidget *picker(const char *name, const QList<assets::ClassNode> &nodes);
    void hidePickers();
    void putClass(const QString &code);
};

// The main-window commands "房屋综合管理" and "房屋无形分析".
QList<ui::FormCommand> BuildingsIntegratedCommands();

}  // namespace quorin::summary
