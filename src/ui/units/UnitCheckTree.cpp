/*
 * Builds tree items from unit nodes, keeps their ticks in step and reads the choice back as codes
 * or texts. Ticks work in one of two ways, fixed when the items are built: Qt's auto-tristate ties
 * a unit to those below it, or each unit owns its tick and the itemChanged handler copies a click
 * downwards. Code that sets ticks itself raises m_ticking first, which holds that handler off.
 * Reloads go through HighlightedUnit, once it exists, so that they are not taken for a choice.
 */
#include "ui/units/UnitCheckTree.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include "core/data/UnitTreeFile.h"
#include "ui/units/HighlightedUnit.h"

namespace quorin::ui {

namespace {

QTreeWidgetItem *makeItem(const UnitTreeNode &node, bool checkable, bool ownTicks)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    // A node without a code of its own gets the one read from its text, so later lookups need
    // CodeRole alone.
    item->setData(0, UnitCheckTree::CodeRole, node.code.isEmpty() ? UnitCodeOfNodeText(node.text) : node.code);
    if (checkable) {
        Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
        // With auto-tristate Qt passes a parent's tick down and works out the parent's state from
        // its children: one of two checked gives a partial check. Own ticks must not have the
        // flag, or a parent could not differ from its units.
        if (!node.children.isEmpty() && !ownTicks)
            flags |= Qt::ItemIsAutoTristate;
        item->setFlags(flags);
        item->setCheckState(0, Qt::Unchecked);
    }
    for (const UnitTreeNode &child : node.children)
        item->addChild(makeItem(child, checkable, ownTicks));
    return item;
}

void tickBelow(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, state);
        tickBelow(item->child(i), state);
    }
}

Qt::CheckState turnedOver(const QTreeWidgetItem *item)
{
    // Anything other than a full check turns into a full check.
    return item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
}

// Every unit turns over (own ticks), or the units without units below them.
void turnOver(QTreeWidgetItem *item, bool every)
{
    // With tied ticks parents are skipped, since setting one would overwrite the units below
    // before their turn. With units A checked and B unchecked, the result is A unchecked and B
    // checked, and the parent stays partly checked.
    if (every || item->childCount() == 0)
        item->setCheckState(0, turnedOver(item));
    for (int i = 0; i < item->childCount(); ++i)
        turnOver(item->child(i), every);
}

void uncheckBranch(QTreeWidgetItem *item)
{
    item->setCheckState(0, Qt::Unchecked);
    // The units below are cleared explicitly, because in a tree of own ticks clearing the parent
    // does not reach them while m_ticking is set.
    for (int i = 0; i < item->childCount(); ++i)
        uncheckBranch(item->child(i));
}

void collectChecked(const QTreeWidgetItem *item, QStringList &codes)
{
    // A partly checked unit is left out but still searched: a parent with one of its two units
    // checked yields that one unit's code.
    if (item->checkState(0) == Qt::Checked)
        codes << item->data(0, UnitCheckTree::CodeRole).toString();
    for (int i = 0; i < item->childCount(); ++i)
        collectChecked(item->child(i), codes);
}

// The code (or with `texts` the node text) of every marked item at or below the level.
void collectMarked(const QTreeWidgetItem *item, int level, int fromLevel, bool texts, QStringList &out)
{
    // The level limits what is listed, not what is visited: with fromLevel 1 a top unit at level 0
    // is passed over and its units at level 1 are still collected.
    if (level >= fromLevel && item->checkState(0) != Qt::Unchecked)
        out << (texts ? item->text(0) : item->data(0, UnitCheckTree::CodeRole).toString());
    for (int i = 0; i < item->childCount(); ++i)
        collectMarked(item->child(i), level + 1, fromLevel, texts, out);
}

}  // namespace

UnitCheckTree::UnitCheckTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // a tick of own ticks given by the clerk goes down to the units below
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        // tickBelow changes items and so raises itemChanged again; m_ticking ends that at once.
        // Trees with tied ticks return here because Qt spreads the tick itself.
        if (!m_ownTicks || m_ticking)
            return;
        m_ticking = true;
        tickBelow(item, item->checkState(0));
        m_ticking = false;
    });
}

void UnitCheckTree::invertTicks()
{
    // Without the guard, a checked parent with a checked unit would go wrong: unchecking the
    // parent would uncheck the unit through the handler, and its own turn would then check it
    // again.
    m_ticking = true;
    for (int i = 0; i < topLevelItemCount(); ++i)
        turnOver(topLevelItem(i), m_ownTicks);
    m_ticking = false;
}

void UnitCheckTree::keepUnitTextsWhole()
{
    const int check = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    // The sample is measured in the font in force at this call, so a font set later needs another
    // call.
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("100000000.一二三四五六七八九十一二三四[001002003]"));
    setMinimumWidth(2 * indentation() + check + text + 2 * frameWidth()
                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

HighlightedUnit *UnitCheckTree::highlightedUnit()
{
    if (m_highlighted)
        return m_highlighted;
    const auto codeOf = [](const QTreeWidgetItem *item) {
        return item ? item->data(0, CodeRole).toString().trimmed() : QString();
    };
    m_highlighted = new HighlightedUnit(this,
                                        {[this, codeOf] { return codeOf(currentItem()); },
                                         [this, codeOf](const QString &code) {
                                             // Codes are compared trimmed, as HighlightedUnit
                                             // hands them over; if a code occurs twice, the first
                                             // item in tree order wins.
                                             for (QTreeWidgetItemIterator it(this); *it; ++it)
                                                 if (codeOf(*it) == code) {
                                                     setCurrentItem(*it);
                                                     scrollToItem(*it);
                                                     return true;
                                                 }
                                             // Dropping the current item keeps an earlier unit
                                             // from passing for the one asked for.
                                             setCurrentItem(nullptr);
                                             return false;
                                         }},
                                        this);
    connect(this, &QTreeWidget::currentItemChanged, m_highlighted, [this](QTreeWidgetItem *current) {
        // the keyboard coming into the tree makes its first unit the current one without
        // highlighting it: the unit chosen is shown as the others are
        if (current && !current->isSelected())
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        m_highlighted->follow();
    });
    return m_highlighted;
}

bool UnitCheckTree::loadFile(const QString &path)
{
    bool ok = false;
    const QList<UnitTreeNode> nodes = ReadUnitTreeFile(path, &ok);
    // A failed read empties the tree, so units of an earlier file do not stay on show.
    setUnits(ok ? nodes : QList<UnitTreeNode>());
    return ok;
}

void UnitCheckTree::setUnits(const QList<UnitTreeNode> &nodes)
{
    const auto fill = [&] {
        // Deletes the items, so no QTreeWidgetItem pointer may be kept across a reload. It also
        // moves the current item, which is why the fill runs inside quietly() when a
        // HighlightedUnit listens.
        clear();
        for (const UnitTreeNode &node : nodes) {
            QTreeWidgetItem *item = makeItem(node, m_checkable, m_ownTicks);
            addTopLevelItem(item);
            // Expanding works through the tree, so the item has to be added first.
            item->setExpanded(true);
        }
    };
    if (m_highlighted)
        m_highlighted->quietly(fill);
    else
        fill();
}

QStringList UnitCheckTree::checkedUnitCodes() const
{
    QStringList codes;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collectChecked(topLevelItem(i), codes);
    return codes;
}

QStringList UnitCheckTree::markedUnitCodes(int fromLevel) const
{
    QStringList codes;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collectMarked(topLevelItem(i), 0, fromLevel, false, codes);
    return codes;
}

QStringList UnitCheckTree::markedUnitTexts(int fromLevel) const
{
    QStringList texts;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collectMarked(topLevelItem(i), 0, fromLevel, true, texts);
    return texts;
}

QStringList UnitCheckTree::unitCodesFrom(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    // The item comes before its units, and ticks play no part.
    QStringList codes{item->data(0, CodeRole).toString()};
    for (int i = 0; i < item->childCount(); ++i)
        codes += unitCodesFrom(item->child(i));
    return codes;
}

QStringList UnitCheckTree::chooseUnit(QTreeWidgetItem *item)
{
    if (!item)
        return {};
    if (!m_checkable)
        return unitCodesFrom(item);
    m_ticking = true;
    for (int i = 0; i < topLevelItemCount(); ++i)
        uncheckBranch(topLevelItem(i));
    item->setCheckState(0, Qt::Checked);
    // With own ticks the handler is held off, so the units below are ticked here; with tied ticks
    // Qt has already passed the check down and the item's state is read back.
    tickBelow(item, m_ownTicks ? Qt::Checked : item->checkState(0));
    m_ticking = false;
    return checkedUnitCodes();
}

bool UnitCheckTree::selectNextContaining(const QString &text)
{
    if (topLevelItemCount() == 0)
        return false;
    QTreeWidgetItem *from = currentItem();
    // The current item can be one that is not selected; the search then starts over at the first
    // node, which stays selected even if nothing is found.
    if (!from || !from->isSelected()) {
        from = topLevelItem(0);
        setCurrentItem(from);
    }
    QTreeWidgetItemIterator it(from);
    // Steps on before the first comparison, so the starting node is not tested and repeated calls
    // move from match to match.
    for (++it; *it; ++it) {
        if ((*it)->text(0).contains(text, Qt::CaseSensitive)) {
            setCurrentItem(*it);
            scrollToItem(*it);
            setFocus();
            return true;
        }
    }
    return false;
}

bool UnitCheckTree::saveChecked(const db::Database &db, const Session &session, ScratchRun &chosen) const
{
    // Partly checked units are not saved, as checkedUnitCodes leaves them out.
    return SaveCheckedUnits(db, session, checkedUnitCodes(), chosen);
}

QSpinBox *AddTreeLevelRow(QWidget *owner, QBoxLayout *into, int value, int maximum, const QString &labelName)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("节点数："), owner);
    if (!labelName.isEmpty())
        label->setObjectName(labelName);
    auto *spin = new QSpinBox(owner);
    spin->setObjectName(QStringLiteral("Spin_tree"));
    // The range comes before the value, because a spin box starts with a maximum of 99 and would
    // cut a larger value down.
    spin->setRange(0, maximum);
    spin->setValue(value);
    row->addWidget(label);
    row->addWidget(spin);
    row->addStretch(1);
    into->addLayout(row);
    return spin;
}

}  // namespace quorin::ui

#include "moc_UnitCheckTree.cpp"
