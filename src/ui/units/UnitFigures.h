#pragma once
// The figures a window shows for the units of its unit list: whose they are, what becomes of them
// when the list chooses another unit, and the unit a page names. Every window with a unit list and
// figures keeps them here, so that the unit counted is the unit highlighted and named:
//   - figures a run puts on the screen (统计, 查询) are the units' the run was for (setUnits);
//     another unit chosen takes them off (the window's `clear`), and a page or an export asked for
//     then says "请先统计！" (shownOrAsk);
//   - figures a window reads as a unit is chosen (a unit's sheet, its totals, its rows) are read for
//     the unit chosen at once (the window's `show`); figures typed for the unit shown are asked about
//     first ("输入的数据尚未保存，要放弃吗？"), and "否" keeps that unit highlighted; a click on the unit
//     shown reads it again.
// A run asks for the unit chosen with chosenUnitOrAsk ("请先选择单位" while none is highlighted). A
// heading that names the figures' unit (keepHeading) gets its plain text back when they go.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QLabel;

namespace quorin::ui {

class Form;
class HighlightedUnit;
class UnitListPanel;

class UnitFigures : public QObject {
    Q_OBJECT
public:
    // What the window does when the list chooses a unit (one of the two; see above).
    struct Follow {
        // Empties what shows the figures (the grid, totals, a sheet): for figures a run put on the
        // screen when another unit is chosen, for figures read as a unit is chosen when the list
        // highlights none (a search that found none; empty: they stay). The piece itself forgets
        // their units and makes a kept heading plain.
        std::function<void()> clear;
        // Figures read for the unit chosen: reads the chosen unit's (the list's highlighted unit)
        // and says whether they are on the screen now; the piece then holds them as that unit's
        // (the window may name more units with setUnits), or highlights the unit shown again (the
        // window names none with setUnits({}) when it took that unit's off the screen too).
        std::function<bool(const QString &unitCode)> show;
        // Until this holds (when given), a choice in the list changes nothing.
        std::function<bool()> ready;
        // What else of the window follows each choice and each click on the unit chosen (the units
        // a run would take, listed; the unit a report remembers), before the figures do.
        std::function<void(const QString &unitCode)> chosen;
    };

    // The figures of `form`, which owns the piece.
    explicit UnitFigures(Form &form);

    // Follows the list whose highlighted unit is the unit chosen: a panel, or the chosen unit of a
    // list the window draws itself.
    void follow(UnitListPanel *list, Follow follow);
    void follow(HighlightedUnit *choice, Follow follow);

    // The unit chosen in a chooser that is no list (a unit clicked in a tree): followed as a list's
    // choice is, once follow() said what the window does (with no list).
    void choose(const QString &unitCode);

    // The unit the list highlights (or the chooser chose), trimmed; empty when none is.
    QString chosenUnit() const;
    // The unit chosen; "请先选择单位" (or the window's own words) and empty while none is highlighted.
    QString chosenUnitOrAsk(const QString &message = QStringLiteral("请先选择单位"));

    // The figures on the screen now are these units' (the unit counted, with those below it where
    // the figures take them in, or the units ticked); empty: none are shown.
    void setUnits(const QStringList &unitCodes);
    const QStringList &units() const { return m_units; }
    // True while figures are on the screen.
    bool shown() const { return !m_units.isEmpty(); }
    // The same, else "请先统计！" (or the window's own words): a page asked for before a run.
    bool shownOrAsk(const QString &message = QStringLiteral("请先统计！"));
    // The unit a page of the figures names: the one unit they are of, else the session's current unit.
    QString printedUnit() const;
    // The unit the figures shown were read for (the first named); empty when none are shown.
    QString shownUnit() const { return m_units.value(0); }

    // The label's plain text (its text now when none is given); while figures are shown the window
    // may name their unit in it, and it reads plain again when they go.
    void keepHeading(QLabel *label, const QString &plain = {});
    // The figures leave the screen: the window's clear, the units forgotten, the heading plain.
    void clear();
    // Highlights the unit shown again in the list, untold (a read of another unit failed).
    void highlightShownUnit();

signals:
    // The figures left the screen.
    void cleared();

private:
    Form &m_form;
    QPointer<HighlightedUnit> m_choice;
    Follow m_follow;
    QStringList m_units;
    QString m_chosen;          // of a chooser that is no list
    bool m_unitsSaid = false;  // the window named the units while it read a unit's figures
    QPointer<QLabel> m_heading;
    QString m_plainHeading;

    void unitChosen(const QString &unitCode);
    void unitClickedAgain(const QString &unitCode);
    void showUnit(const QString &unitCode);
};

}  // namespace quorin::ui
