#pragma once
// TFrm_cxkj "房屋扩建查询": the expansions of the buildings of a unit chosen in the unit tree and
// of the units below it, of one main building picked from the list or, with "查询全部", of all
// of them (logic/ExpansionQuery.h). It only reads.

#include <QStringList>

#include "assets/common/forms/QueryFormBase.h"

class QCheckBox;
class QListWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::buildings {

class TFrm_cxkj : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_cxkj(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *TreeView2 = nullptr;
    QListWidget *DBLookupListBox1 = nullptr;   // "选择主房屋": code and name, the code as the item's data
    QCheckBox *CheckBox1 = nullptr;             // "查询全部"

    // A click on a unit: the unit and the units below it are chosen, in place of the units chosen
    // before, and the building list is read again for them.
    void chooseUnit(QTreeWidgetItem *item);
    // "查询"
    bool query();

    QStringList chosenUnits() const { return m_units; }

private:
    QStringList m_units;

    void build();
    void loadTree();
};

}  // namespace quorin::buildings
