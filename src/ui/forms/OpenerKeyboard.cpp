/*
 * Raises and activates a window and sets an event filter on the top-level window of its parent, so
 * that a plain Escape arriving there runs the given close function. The filter is a child of the
 * raised window, and a property on that window keeps a repeated call from adding a second one.
 */
#include "ui/forms/OpenerKeyboard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace quorin::ui {

namespace {

// Watches the opener for the window on top; a child of that window, so that the watch ends with it.
class OpenerEscape : public QObject {
public:
    OpenerEscape(QWidget *window, QWidget *opener, std::function<void()> close)
        : QObject(window), m_window(window), m_opener(opener), m_close(std::move(close))
    {
        opener->installEventFilter(this);
    }
    ~OpenerEscape() override
    {
        // The opener may be gone before the window; the guarded pointer is then null and there is
        // nothing to remove.
        if (m_opener)
            m_opener->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_opener || event->type() != QEvent::KeyPress || !m_window || !m_window->isVisible())
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        m_close();
        // Consuming the key keeps the opener from acting on the same Escape.
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_opener;
    std::function<void()> m_close;
};

}  // namespace

void TakeKeyboardFromOpener(QWidget *window, std::function<void()> close)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    QWidget *opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!opener || opener == window)
        return;
    // once per window, however often it is shown
    if (window->property("quorin_openerEscape").toBool())
        return;
    window->setProperty("quorin_openerEscape", true);
    new OpenerEscape(window, opener, std::move(close));
}

}  // namespace quorin::ui
