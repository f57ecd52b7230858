#pragma once
// The operator's unit tree with check boxes ("单位列表"), read from Bm_TreeBulid.txt. Checking a
// unit checks everything below it; a unit some of whose units are checked shows a partial check.
// The selection is the fully checked units; saving it replaces the operator's rows in lsh. A tree of
// own ticks (a form that counts the units ticked) keeps each unit's tick its own instead: a click
// still ticks or unticks the units below alike, and one of them may then be set apart, the unit
// above keeping its tick (a bureau counted alone).

#include <QTreeWidget>
#include <limits>

#include "core/data/Units.h"

class QBoxLayout;
class QSpinBox;

namespace quorin {
struct Session;
}

namespace quorin::ui {

class HighlightedUnit;

class UnitCheckTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int CodeRole = Qt::UserRole + 1;   // the unit code of an item

    explicit UnitCheckTree(QWidget *parent = nullptr);

    // The unit the tree highlights, which is the unit chosen, for a form that takes one unit from
    // the tree: told for each click or key that moves the highlight (the unit the tree shows
    // highlighted, also when the keyboard came into it), not for the tree's reloads (setUnits,
    // loadFile), after which the form highlights its unit again (HighlightedUnit::highlight).
    // Made on the first call.
    HighlightedUnit *highlightedUnit();

    // Reads the tree file (empty: Bm_TreeBulid.txt in the program folder); false when it
    // cannot be read (the tree is then empty).
    bool loadFile(const QString &path = {});
    // Shows these nodes, every check cleared; the top level is expanded.
    void setUnits(const QList<UnitTreeNode> &nodes);
    // Without check boxes, for a form where a click on a unit chooses it with the units below it
    // (unitCodesFrom). Takes effect at the next setUnits or loadFile.
    void setCheckable(bool checkable) { m_checkable = checkable; }
    // Each unit's tick its own (see above). Takes effect at the next setUnits or loadFile.
    void setOwnTicks(bool own) { m_ownTicks = own; }
    // "反  选": every unit of a tree of own ticks turns over; in the other tree the units without
    // units below them do, and a unit above them follows its units.
    void invertTicks();
    // Keeps the tree wide enough for a unit's code, name and level code two levels down (a form
    // whose tree is its main list).
    void keepUnitTextsWhole();

    // The code of the item and those of every unit below it, in tree order; empty for no item.
    static QStringList unitCodesFrom(const QTreeWidgetItem *item);

    // A click that chooses the unit with the units below it, in place of the units chosen before.
    // A tree with check boxes shows the choice: every check is cleared, the item's set, and the
    // choice is then the checked units (checkedUnitCodes; a parent whose only units are chosen
    // shows checked too, and counts). Without check boxes it is unitCodesFrom(item). No item
    // leaves everything as it is and gives nothing.
    QStringList chooseUnit(QTreeWidgetItem *item);

    // Codes of the fully checked units, in tree order (a unit and the units below it when the
    // unit is checked).
    QStringList checkedUnitCodes() const;
    // Codes of the units checked or partly checked, in tree order, leaving out those above the
    // level given (the top level is 0).
    QStringList markedUnitCodes(int fromLevel = 0) const;
    // The node texts of the same units ("code.name[level code]"), in the same order.
    QStringList markedUnitTexts(int fromLevel = 0) const;

    // The tree's search: when no node is selected the first one is; then the first node after the
    // selected one, in tree order, whose text contains `text` (case-sensitive) is selected and the
    // tree gets the focus. No later match changes nothing: the search does not wrap around.
    // True when a node was found.
    bool selectNextContaining(const QString &text);

    // The checked units become the window's choice `chosen` (a new run of lsh), in one
    // transaction. True when at least one unit was saved. Throws DbError.
    bool saveChecked(const db::Database &db, const Session &session, ScratchRun &chosen) const;

private:
    bool m_checkable = true;
    bool m_ownTicks = false;
    bool m_ticking = false;   // the tree itself is setting ticks: no unit follows a click then
    HighlightedUnit *m_highlighted = nullptr;
};

// The row "节点数：" under a unit tree, added to `into`: the spin box ("Spin_tree") gives the level
// from which the marked units count (markedUnitCodes). A label name is given where a form names it.
QSpinBox *AddTreeLevelRow(QWidget *owner, QBoxLayout *into, int value = 1,
                          int maximum = std::numeric_limits<int>::max(), const QString &labelName = {});

}  // namespace quorin::ui
