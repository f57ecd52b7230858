#include "assets/common/forms/UnitPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assets {

UnitPicker::UnitPicker(const db::Database &db, const Session &session, const QStringList &treeHints, QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));

    auto *treePage = new QWidget;
    treePage->setObjectName(QStringLiteral("TabSheet1"));
    auto *treeLayout = new QVBoxLayout(treePage);
    auto *search = new QHBoxLayout;
    edSearch = ui::NamedLineEdit("edSearch", treePage);
    search->addWidget(edSearch, 1);
    QPushButton *searchButton = ui::CommandButton(QStringLiteral("btnSearch"), QStringLiteral("回车"), treePage);
    search->addWidget(searchButton);
    treeLayout->addLayout(search);
    connect(searchButton, &QPushButton::clicked, this, &UnitPicker::searchAsked);
    connect(edSearch, &QLineEdit::returnPressed, this, &UnitPicker::searchAsked);
    units = new ui::UnitListPanel(db, session, treePage);
    treeLayout->addWidget(units, 1);
    connect(units->grid(), &QAbstractItemView::clicked, this, &UnitPicker::unitClicked);

    auto *listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("TabSheet2"));
    auto *listLayout = new QVBoxLayout(listPage);
    TreeView1 = new ui::UnitCheckTree(listPage);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    listLayout->addWidget(TreeView1, 1);
    for (const QString &hint : treeHints)
        listLayout->addWidget(new QLabel(hint, listPage));
    QPushButton *checked = ui::CommandButton(QStringLiteral("btnChecked"), QStringLiteral("查询"), listPage);
    listLayout->addWidget(checked);
    connect(checked, &QPushButton::clicked, this, &UnitPicker::checkedUnitsAsked);

    addTab(treePage, QStringLiteral("树形结构"));
    addTab(listPage, QStringLiteral("单位列表"));
}

}  // namespace quorin::assets

#include "moc_UnitPicker.cpp"
