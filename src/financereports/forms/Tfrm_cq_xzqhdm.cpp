/*
 * Lets the operator pick one leaf of a code tree and keeps the pick in the labels of the status
 * bar, which the getters read back. Each showing loads the tree for the kind held in the hidden
 * Edit1. A change of the current node clears the four result labels and, for a leaf, fills them
 * and tries to assemble the place name. choose() accepts once the needed labels and fields are
 * filled; quit() empties them before it rejects.
 */
#include "financereports/forms/Tfrm_cq_xzqhdm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "financereports/logic/NationalCodeLists.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// Positions of the value labels in the status bar. Labels 0 and 2 carry headings, 4 and 6 stay
// blank; kPanels must stay above the highest number here.
enum Panel { CodePanel = 1, NamePanel = 3, SuffixPanel = 5, ResultPanel = 7 };

// Adds the nodes and, by recursion, their children. A null parent puts the nodes at the top level
// of the tree. The icon shows whether a node can be picked: nodeClicked() takes nodes without
// children.
void addNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<UnitTreeNode> &nodes, const QIcon &branch,
              const QIcon &leaf)
{
    for (const UnitTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.text);
        item->setIcon(0, node.children.isEmpty() ? leaf : branch);
        addNodes(item, tree, node.children, branch, leaf);
    }
}

}  // namespace

Tfrm_cq_xzqhdm::Tfrm_cq_xzqhdm(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"frm_cq_xzqhdm"_s);
    setWindowTitle(u"全国行政区划代码"_s);
    build();
}

void Tfrm_cq_xzqhdm::build()
{
    auto *outer = new QVBoxLayout(this);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->hide();

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(TreeView1, 1);
    // Tied to the current item, not to a mouse click, so moving with the arrow keys picks as well.
    // The item is null when the tree loses its current node.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { nodeClicked(item); });

    GroupBox1 = new QGroupBox(u"地址"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto *address = new QHBoxLayout(GroupBox1);
    Plane = new QLineEdit(GroupBox1);
    Plane->setObjectName(u"Plane"_s);
    Plane->setReadOnly(true);   // assembled from the tree; typing is ignored
    Plane_list = new QLineEdit(GroupBox1);
    Plane_list->setObjectName(u"Plane_list"_s);
    address->addWidget(Plane, 1);
    address->addWidget(Plane_list, 2);
    GroupBox1->hide();
    outer->addWidget(GroupBox1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(u"选  择"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退  出"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_cq_xzqhdm::choose);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_cq_xzqhdm::quit);

    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    auto *panels = new QHBoxLayout(StatusBar1);
    panels->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kPanels; ++i) {
        auto *label = new QLabel(StatusBar1);
        label->setObjectName(u"StatusBar1_%1"_s.arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panels->addWidget(label, i == ResultPanel || i == NamePanel ? 2 : 1);
        m_panels << label;
    }
    m_panels[0]->setText(u"   代    码"_s);
    m_panels[2]->setText(u" 名   称 "_s);
    outer->addWidget(StatusBar1);
    resize(520, 560);
}

void Tfrm_cq_xzqhdm::setKind(const QString &kind)
{
    Edit1->setText(kind);
}

QString Tfrm_cq_xzqhdm::kind() const
{
    return Edit1->text();
}

QString Tfrm_cq_xzqhdm::pickedResult() const
{
    return m_panels[ResultPanel]->text();
}

QString Tfrm_cq_xzqhdm::pickedCode() const
{
    return m_panels[CodePanel]->text();
}

QString Tfrm_cq_xzqhdm::pickedName() const
{
    return m_panels[NamePanel]->text();
}

QString Tfrm_cq_xzqhdm::placeName() const
{
    return Plane->text();
}

QString Tfrm_cq_xzqhdm::detailedAddress() const
{
    return Plane_list->text();
}

void Tfrm_cq_xzqhdm::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    loadTree();
}

// Clearing the tree could report a null current item, and nodeClicked() would then wipe the last
// pick; the blocked signals keep it across showings. If the list cannot be read, the tree stays
// empty and the address box hidden.
void Tfrm_cq_xzqhdm::loadTree()
{
    {
        const QSignalBlocker quiet(TreeView1);   // emptying the tree picks nothing
        TreeView1->clear();
    }
    GroupBox1->hide();
    QList<UnitTreeNode> nodes;
    if (!run([&] { nodes = ReadCodeList(kind()); }))
        return;
    const QSignalBlocker quiet(TreeView1);
    addNodes(nullptr, TreeView1, nodes, style()->standardIcon(QStyle::SP_DirIcon),
             style()->standardIcon(QStyle::SP_FileIcon));
    GroupBox1->setVisible(kind() == kRegionAddressKind);
}

void Tfrm_cq_xzqhdm::clearResult()
{
    for (int i : {CodePanel, NamePanel, SuffixPanel, ResultPanel})
        m_panels[i]->clear();
}

// The former result goes first, so a branch or a null item leaves nothing picked and choose()
// refuses it.
void Tfrm_cq_xzqhdm::nodeClicked(QTreeWidgetItem *item)
{
    clearResult();
    if (!item || item->childCount() > 0)
        return;
    const CodeEntry entry = CodeEntryOfNode(item->text(0));
    m_panels[CodePanel]->setText(entry.code);
    m_panels[NamePanel]->setText(entry.name);
    m_panels[SuffixPanel]->setText(entry.suffix);
    m_panels[ResultPanel]->setText(entry.result());
    // Walking up from the leaf and prepending gives the texts from the top level down to the leaf.
    // When PlaceName() makes no name of them, Plane keeps the one it had.
    QStringList path;
    for (QTreeWidgetItem *node = item; node; node = node->parent())
        path.prepend(node->text(0));
    if (const std::optional<QString> place = PlaceName(path))
        Plane->setText(*place);
}

// An empty result label means that no leaf is current. The address kind also needs both the
// assembled place name and the typed detail. accept() leaves the labels filled for the caller to
// read.
void Tfrm_cq_xzqhdm::choose()
{
    if (pickedResult().isEmpty()) {
        inform(u"请选择末级目录！"_s);
        return;
    }
    if (kind() == kRegionAddressKind && (Plane->text().isEmpty() || Plane_list->text().isEmpty())) {
        inform(u"请正确输入地址！"_s);
        return;
    }
    accept();
}

// Everything is emptied before reject(), so a caller that reads pickedResult() afterwards finds
// nothing picked.
void Tfrm_cq_xzqhdm::quit()
{
    clearResult();
    Plane->clear();
    Plane_list->clear();
    reject();
}

}  // namespace quorin::financereports

#include "moc_Tfrm_cq_xzqhdm.cpp"
