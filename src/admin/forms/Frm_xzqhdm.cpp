#include "admin/forms/Frm_xzqhdm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace quorin::admin {

namespace {

QTreeWidgetItem *pickerItem(const PickerNode &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    for (const PickerNode &child : node.children)
        item->addChild(pickerItem(child));
    return item;
}

}  // namespace

Tfrm_xzqhdm::Tfrm_xzqhdm(const db::Database &db, const Session &session, const QString &kind, QWidget *parent)
    : QDialog(parent), m_kind(kind)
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

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &Tfrm_xzqhdm::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);

    QList<PickerNode> nodes;
    if (kind == kRoomPickerKind)
        prompts.run(this, [&] { nodes = RoomPickerNodes(db, session); });
    for (const PickerNode &node : nodes)
        m_tree->addTopLevelItem(pickerItem(node));
    m_tree->expandAll();
    resize(360, 480);
}

bool Tfrm_xzqhdm::okClick()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || item->childCount() > 0 || !item->parent()) {
        prompts.inform(this, kind() == kRoomPickerKind ? QStringLiteral("请选择房间！") : QStringLiteral("请选择一项！"));
        return false;
    }
    m_chosen = item->text(0);
    accept();
    return true;
}

}  // namespace quorin::admin
