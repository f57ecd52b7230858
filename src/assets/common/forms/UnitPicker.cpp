/*
 * Sets up the inherited pane with a searchable unit list and a unit tree, and passes the tree
 * page's button on as checkedUnitsAsked. The units checked are neither read nor stored here.
 */
#include "assets/common/forms/UnitPicker.h"

#include <QPushButton>

namespace quorin::assets {

UnitPicker::UnitPicker(const db::Database &db, const Session &session, const QStringList &treeHints, QWidget *parent)
    : ui::UnitPane(db, session, parent)
{
    addListPage({.caption = QStringLiteral("树形结构"),
                 .pageName = QStringLiteral("TabSheet1"),
                 .search = true,
                 .searchEdit = QStringLiteral("edSearch"),
                 .searchButton = QStringLiteral("btnSearch")});
    edSearch = searchEdit;
    TreeView1 = addTreePage({.caption = QStringLiteral("单位列表"),
                             .pageName = QStringLiteral("TabSheet2"),
                             .hints = treeHints,
                             .buttons = {{QStringLiteral("btnChecked"), QStringLiteral("查询")}}});
    // The button is looked up by the name given to addTreePage, so that page must be added first
    // and the two names must match.
    connect(button(QStringLiteral("btnChecked")), &QPushButton::clicked, this, &UnitPicker::checkedUnitsAsked);
}

}  // namespace quorin::assets

#include "moc_UnitPicker.cpp"
