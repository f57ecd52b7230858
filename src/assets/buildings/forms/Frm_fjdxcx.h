#pragma once
// TFrm_fjdxcx "房间单项查询": the not-disposed rooms of the unit chosen in the unit tree and of the
// units below it that match one criterion (房屋编号, 房间户型, 房间用途 or 部门), previewed or
// printed as the room list "房间清单".
//
// A click on a unit in the tree chooses it: its check and the checks below it show the units the
// list covers, and another click replaces them; the form opens with the current unit chosen. The
// building code searches at every key, quietly while no unit is chosen; Enter in it and a choice
// in the lists run the search, which then asks for a unit.

#include "assets/buildings/logic/BuildingQueries.h"
#include "assets/common/forms/QueryFormBase.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidgetItem;

namespace quorin::ui {
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::buildings {

class TFrm_fjdxcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_fjdxcx(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *TreeView2 = nullptr;
    QRadioButton *rbCode = nullptr;
    QRadioButton *rbHx = nullptr;
    QRadioButton *rbUse = nullptr;
    QRadioButton *rbOffice = nullptr;
    QLineEdit *code = nullptr;
    QComboBox *hx = nullptr;
    QComboBox *use = nullptr;
    QComboBox *office = nullptr;

    // A click on a unit of the tree.
    void chooseUnit(QTreeWidgetItem *item);
    QStringList chosenUnits() const { return m_units; }
    // The search of the chosen criterion with its input's text; a quiet one lists nothing while no
    // unit is chosen, where the other says "请先选择单位！".
    bool search(bool quiet = false);
    // "预览" and "打印": only with an open, non-empty list.
    bool previewList();
    bool printList();

private:
    assets::RadioCriteria *m_criteria = nullptr;
    QStringList m_units;

    void build();
    void fillLists();
    void chooseCurrentUnit();
    RoomCriterion criterion() const;
};

}  // namespace quorin::buildings
