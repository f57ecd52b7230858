/*
 * Builds a tree of codes once, in the constructor, and lets the user take one entry from it. The
 * button and a double-click on an entry without children both end in okClick, which stores the
 * text before it closes the dialog. For a kind other than kRoomPickerKind no query runs and the
 * tree stays empty.
 */
#include "admin/forms/Frm_xzqhdm.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"

namespace quorin::admin {

namespace {

// Copies a node with everything below it. The item returned has no owner until the caller adds it
// to a parent or to the tree.
QTreeWidgetItem *pickerItem(const PickerNode &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    for (const PickerNode &child : node.children)
        item->addChild(pickerItem(child));
    return item;
}

}  // namespace

Tfrm_xzqhdm::Tfrm_xzqhdm(const ui::FormContext &context, const QString &kind, QWidget *parent)
    : ui::Form(context, parent), m_kind(kind)
{
    setObjectName(QStringLiteral("frm_xzqhdm"));
    setWindowTitle(kind);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvCodes"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item->childCount() == 0)
            okClick();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    setMainList(m_tree);
    const ui::DialogButtons buttons = ui::AddDialogButtons(this, layout, QStringLiteral("确定"), QStringLiteral("btnOk"));
    connect(buttons.accept, &QPushButton::clicked, this, &Tfrm_xzqhdm::okClick);

    QList<PickerNode> nodes;
    if (kind == kRoomPickerKind)
        // the default unit's rooms once one is chosen, else those of every unit the operator may see
        run([&] { nodes = RoomPickerNodes(db(), session().DefaultUnitChosen ? unitScope() : unitScopeOfVisibleUnits()); });
    for (const PickerNode &node : nodes)
        m_tree->addTopLevelItem(pickerItem(node));
    m_tree->expandAll();
    resize(360, 480);
}

bool Tfrm_xzqhdm::okClick()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // A building without rooms would also have no children, so the parent test is what refuses it:
    // only an entry below the top level counts.
    if (!item || item->childCount() > 0 || !item->parent()) {
        inform(kind() == kRoomPickerKind ? QStringLiteral("请选择房间！") : QStringLiteral("请选择一项！"));
        return false;
    }
    m_chosen = item->text(0);
    accept();
    return true;
}

}  // namespace quorin::admin

#include "moc_Frm_xzqhdm.cpp"
