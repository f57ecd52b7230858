#pragma once
// The unit picker on the left of the queries over several units ("PageControl1"), the shared unit
// pane with two pages: "树形结构" with the unit name search ("edSearch" and "回车") over the unit
// list (the own or current unit, "上级", "下级"), and "单位列表" with the operator's unit tree
// ("TreeView1") and its button "查询" ("btnChecked"), with hints under it when a form gives them.
//
// The picker only shows; the query form (QueryFormBase::buildUnitPicker) runs what its buttons ask
// for: a name search, the choice of the list's unit with every unit below it, or of the checked
// units, kept as the operator's selection (assets::SelectUnits).

#include <QStringList>

#include "ui/units/UnitPane.h"

namespace quorin::assets {

class UnitPicker : public ui::UnitPane {
    Q_OBJECT
public:
    UnitPicker(const db::Database &db, const Session &session, const QStringList &treeHints, QWidget *parent);

    QLineEdit *edSearch = nullptr;
    ui::UnitCheckTree *TreeView1 = nullptr;

signals:
    // (The pane's searchAsked: "回车" or Enter in the search field; unitClicked: a click on a row
    // of the unit list.)
    // "查询" under the unit tree.
    void checkedUnitsAsked();
};

}  // namespace quorin::assets
