#pragma once
// TFrm_hzjj "家具管理": the furniture cards across units on the integrated frame. The tab chosen by
// the command (the argument "tab": 0 the detail, 2 the chart) is shown first; a click on a unit
// lists its cards and compares the units directly below it; the class picker fills the class
// number; the panel hides after a query.

#include "summary/forms/IntegratedForm.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::summary {

class TFrm_hzjj : public IntegratedForm {
    Q_OBJECT
public:
    static constexpr const char *kTabArgument = "tab";

    explicit TFrm_hzjj(const ui::FormContext &context, QWidget *parent = nullptr);

    QTreeWidget *TreeView2 = nullptr;   // the furniture class picker

    // A double-click on a node of the class picker.
    void pickClass(QTreeWidgetItem *item);

protected:
    QWidget *makeConditionInput(const ConditionField &field, QWidget *parent) override;
    QWidget *conditionExtras(const ConditionField &field, QWidget *parent) override;
    bool openUnit(const QString &unitCode) override;
};

// The main-window commands of the furniture form.
QList<ui::FormCommand> FurnitureIntegratedCommands();

}  // namespace quorin::summary
