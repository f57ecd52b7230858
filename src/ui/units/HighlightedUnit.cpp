#include "ui/units/HighlightedUnit.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>


namespace quorin::ui {

HighlightedUnit::HighlightedUnit(QAbstractItemView *view, Rows rows, QObject *parent)
    : QObject(parent), m_view(view), m_rows(std::move(rows))
{
    if (m_view)
        m_view->viewport()->installEventFilter(this);
}

bool HighlightedUnit::eventFilter(QObject *watched, QEvent *event)
{
    // A press moves the current row before it selects the row pressed: a question asked in between
    // would leave the row pressed selected under the row the form highlights again. The list takes
    // the press whole first, and the unit it then highlights is told.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press || m_passing || !m_view || watched != m_view->viewport())
        return QObject::eventFilter(watched, event);
    QPointer<HighlightedUnit> alive(this);
    const QString before = m_chosen;
    const int pressedRow = m_view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).row();
    m_passing = true;
    ++m_held;
    QCoreApplication::sendEvent(watched, event);
    if (!alive)
        return true;
    m_passing = false;
    --m_held;
    tell();
    // the row pressed was the unit chosen before and still is (not a unit given up after a question)
    if (alive && event->type() == QEvent::MouseButtonPress && pressedRow >= 0 && m_held == 0 && !m_chosen.isEmpty()
        && m_chosen == before && m_view && m_view->currentIndex().row() == pressedRow)
        emit unitClickedAgain(m_chosen);
    return true;
}

void HighlightedUnit::follow()
{
    if (m_held == 0)
        tell();
}

void HighlightedUnit::tell()
{
    if (m_held != 0)
        return;
    const QString code = m_rows.current ? m_rows.current().trimmed() : QString();
    if (code == m_chosen)
        return;
    m_chosen = code;
    emit unitChosen(code);
}

bool HighlightedUnit::reopening(const std::function<bool()> &step)
{
    // a reopening closes the list before it fills it again: the unit chosen is the one it ends on,
    // told once, and told too when the step fails half way
    ++m_held;
    bool done = false;
    try {
        done = step();
    } catch (...) {
        --m_held;
        tell();
        throw;
    }
    --m_held;
    tell();
    return done;
}

void HighlightedUnit::quietly(const std::function<void()> &step)
{
    ++m_held;
    try {
        step();
    } catch (...) {
        --m_held;
        m_chosen = m_rows.current ? m_rows.current().trimmed() : QString();
        throw;
    }
    --m_held;
    m_chosen = m_rows.current ? m_rows.current().trimmed() : QString();
}

bool HighlightedUnit::highlight(const QString &code)
{
    bool found = false;
    quietly([&] { found = m_rows.highlight && m_rows.highlight(code.trimmed()); });
    return found;
}

}  // namespace quorin::ui

#include "moc_HighlightedUnit.cpp"
