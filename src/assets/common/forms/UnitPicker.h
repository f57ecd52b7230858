#pragma once
// The unit picker on the left of the queries over several units ("PageControl1"): the page
// "树形结构" with the unit name search ("edSearch" and "回车") over the unit list (the own or
// current unit, "上级", "下级"), and the page "单位列表" with the operator's unit tree
// ("TreeView1") and its button "查询" ("btnChecked"), with hints under it when a form gives them.
//
// The picker only shows; the query form (QueryFormBase::buildUnitPicker) runs what its buttons ask
// for: a name search, the choice of the list's unit with every unit below it, or of the checked
// units, kept as the operator's selection (assets::SelectUnits).

#include <QStringList>
#include <QTabWidget>

class QLineEdit;

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::ui {
class UnitCheckTree;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::assets {

class UnitPicker : public QTabWidget {
    Q_OBJECT
public:
    UnitPicker(const db::Database &db, const Session &session, const QStringList &treeHints, QWidget *parent);

    QLineEdit *edSearch = nullptr;
    ui::UnitListPanel *units = nullptr;
    ui::UnitCheckTree *TreeView1 = nullptr;

signals:
    // "回车" or Enter in the search field.
    void searchAsked();
    // A click on a row of the unit list.
    void unitClicked();
    // "查询" under the unit tree.
    void checkedUnitsAsked();
};

}  // namespace quorin::assets
