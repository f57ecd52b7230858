#pragma once
// The unit a list of units highlights, which is the unit chosen. It is told once for each click,
// key or reopening of the list, not for the rows a reopening passes on the way; a click is told
// once the list has taken the press whole, so that the row clicked is the row highlighted before a
// form asks about the figures it shows. What a window's figures do when another unit is chosen is
// the window's UnitFigures.

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractItemView;

namespace quorin::ui {

class HighlightedUnit : public QObject {
    Q_OBJECT
public:
    struct Rows {
        // The code of the highlighted row, trimmed; empty when none is.
        std::function<QString()> current;
        // Highlights the listed unit of the code; with none listed, no row: false then.
        std::function<bool(const QString &code)> highlight;
    };

    // Follows the list in `view`; its owner calls follow() each time the highlighted row moves.
    HighlightedUnit(QAbstractItemView *view, Rows rows, QObject *parent);

    // The unit chosen: the code of the highlighted row; empty when none is highlighted.
    const QString &chosenCode() const { return m_chosen; }

    // The highlighted row moved: tells unitChosen when it is another unit than the one chosen
    // (once the press or the reopening under way is over).
    void follow();
    // Runs a step that reopens the list, then tells the unit it highlights (also when it throws).
    bool reopening(const std::function<bool()> &step);
    // Runs a step that moves the highlight on the form's behalf (the form loads what it shows
    // itself): the unit highlighted then is the one chosen, untold.
    void quietly(const std::function<void()> &step);
    // Highlights the listed unit of the code again, untold; no row when it is not listed (false).
    bool highlight(const QString &code);

signals:
    // Another unit is highlighted, and so chosen (its code, trimmed; empty when none is).
    void unitChosen(const QString &unitCode);
    // A click on the unit chosen already (a form that loads a unit on a click loads it again).
    void unitClickedAgain(const QString &unitCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAbstractItemView> m_view;
    Rows m_rows;
    QString m_chosen;
    int m_held = 0;          // a press or a reopening under way: the rows it passes are not chosen
    bool m_passing = false;  // the press handed on to the list

    void tell();
};

}  // namespace quorin::ui
