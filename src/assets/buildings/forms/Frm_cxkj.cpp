/*
 * Lists building expansions in three steps that depend on each other: a click in the unit tree
 * sets m_units, those units fill the building list, and the query button reads the expansions for
 * the units and the picked building. The constructor builds the widgets first and then loads the
 * tree into them. Database reads go through the base class's run() and openList(), and m_units is
 * the state that links the tree click to the later query.
 */
#include "assets/buildings/forms/Frm_cxkj.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include "assets/buildings/logic/ExpansionQuery.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::buildings {

namespace {

// Field and caption pairs in display order; the static is built once, so the returned reference
// outlives the form.
const assets::ListColumns &expansionColumns()
{
    static const assets::ListColumns columns{
        {QStringLiteral("code"), QStringLiteral("编号")},          {QStringLiteral("name"), QStringLiteral("名称")},
        {QStringLiteral("structure"), QStringLiteral("房屋结构")}, {QStringLiteral("floor"), QStringLiteral("屋数")},
        {QStringLiteral("engrossarea"), QStringLiteral("占地面积")}, {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},
        {QStringLiteral("usearea"), QStringLiteral("使用面积")},   {QStringLiteral("uses"), QStringLiteral("用途")},
        {QStringLiteral("total"), QStringLiteral("造价")},         {QStringLiteral("office_2"), QStringLiteral("二级单位")},
        {QStringLiteral("state"), QStringLiteral("现状")},
    };
    return columns;
}

}  // namespace

TFrm_cxkj::TFrm_cxkj(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_cxkj"), QStringLiteral("房屋扩建查询"))
{
    build();
    loadTree();
}

void TFrm_cxkj::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal, this);

    auto *tabs = new QTabWidget(split);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    TreeView2 = new ui::UnitCheckTree(tabs);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    // The tree shows no check boxes here; the choice is made by the click and kept in m_units.
    TreeView2->setCheckable(false);
    tabs->addTab(TreeView2, QStringLiteral("树型结构"));

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new QLabel(QStringLiteral("选择主房屋"), right));
    DBLookupListBox1 = new QListWidget(right);
    DBLookupListBox1->setObjectName(QStringLiteral("DBLookupListBox1"));
    rightLayout->addWidget(DBLookupListBox1, 1);

    auto *expansions = new QGroupBox(QStringLiteral("房屋扩建数据"), right);
    auto *expansionLayout = new QVBoxLayout(expansions);
    expansionLayout->addWidget(buildList(expansionColumns(), expansions));
    rightLayout->addWidget(expansions, 3);
    split->addWidget(tabs);
    split->addWidget(right);
    split->setStretchFactor(1, 3);
    outer->addWidget(split, 1);

    auto *buttons = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("查询全部"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    buttons->addWidget(commandButton(QStringLiteral("Button1"), QStringLiteral("查询"), [this] { query(); }));
    buttons->addWidget(commandButton(QStringLiteral("Button2"), QStringLiteral("退出"), [this] { close(); }));
    outer->addLayout(buttons);

    // itemClicked comes from the mouse alone, so filling the tree in loadTree() chooses no unit
    // and m_units starts empty.
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { chooseUnit(item); });
}

void TFrm_cxkj::loadTree()
{
    run([this] { TreeView2->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

void TFrm_cxkj::chooseUnit(QTreeWidgetItem *item)
{
    if (!item)
        return;   // no node: the choice stays
    // a click replaces the choice, never adds to it
    m_units = TreeView2->chooseUnit(item);
    // Cleared before the read, so that buildings of the former units do not remain when the new
    // units have none or the read fails. The expansion grid is not touched here; query() reads it.
    DBLookupListBox1->clear();
    run([this] {
        for (const ExpansionBuilding &building : ExpansionBuildings(db(), unitScopeWithSubunits(), m_units)) {
            auto *entry = new QListWidgetItem(building.code + QStringLiteral("  ") + building.name);
            // The shown text joins code and name, so the bare code is kept as item data: an entry
            // reading "A1  Library" still gives "A1" to query().
            entry->setData(Qt::UserRole, building.code);
            DBLookupListBox1->addItem(entry);
        }
    });
    // the first building of the new list is the one picked
    DBLookupListBox1->setCurrentRow(DBLookupListBox1->count() > 0 ? 0 : -1);
}

bool TFrm_cxkj::query()
{
    // With an empty building list nothing is current, and the building code passed on is an empty
    // string.
    const QListWidgetItem *picked = DBLookupListBox1->currentItem();
    const QString building = picked ? picked->data(Qt::UserRole).toString() : QString();
    // the expansions of the units chosen in the tree
    return openList([&](const UnitScope &scope) { return ExpansionRows(scope, m_units, building, CheckBox1->isChecked()); });
}

}  // namespace quorin::buildings

#include "moc_Frm_cxkj.cpp"
