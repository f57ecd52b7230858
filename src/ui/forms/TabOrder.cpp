/*
 * Works out the order in which a window's inputs appear on screen and links them into Qt's focus
 * chain in that order. The walk is recursive: a container's layout is placed, its shown children
 * are sorted into rows, and each child is added as a stop or entered in turn. This needs settled
 * geometry, so a filter can put the work off until the window's first show event. Moving on by
 * Enter follows the resulting chain, with its own rules for what to skip.
 */
#include "ui/forms/TabOrder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QRadioButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace quorin::ui {

namespace {

bool takesTab(const QWidget *w)
{
    // StrongFocus and WheelFocus contain the TabFocus bit and pass; ClickFocus alone does not. A
    // label is refused even when selectable text has given it a focus policy.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<const QLabel *>(w);
}

// Widgets whose own inputs are chained, not the widget as one stop.
bool isContainer(const QWidget *w)
{
    return !takesTab(w) || qobject_cast<const QGroupBox *>(w) || qobject_cast<const QScrollArea *>(w)
           || qobject_cast<const QTabWidget *>(w) || qobject_cast<const QStackedWidget *>(w);
}

bool holdsInput(const QWidget *w)
{
    if (!isContainer(w))
        return true;
    if (takesTab(w))
        return true;   // a checkable group box
    const QList<QWidget *> below = w->findChildren<QWidget *>();
    return std::any_of(below.cbegin(), below.cend(),
                       [](const QWidget *c) { return !c->isWindow() && takesTab(c) && !isContainer(c); });
}

// Places the widget's children; pages that are not on top have not been placed yet.
void placeChildren(QWidget *container)
{
    if (QLayout *layout = container->layout()) {
        // activate() does nothing on a layout that counts as up to date, so one not on screen is
        // invalidated first to be computed for its present size.
        if (!container->isVisible())
            layout->invalidate();
        layout->activate();
    }
}

// Orders widgets into rows by their vertical centres, each row left to right.
QList<QWidget *> inRows(QList<QWidget *> widgets)
{
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().center().y() < b->geometry().center().y();
    });
    QList<QWidget *> ordered;
    for (qsizetype first = 0; first < widgets.size();) {
        // The first widget alone sets the band, so a row can't creep downwards. With y 10 and
        // height 24 the band ends at 33: a centre at 30 joins the row, one at 34 starts the next.
        const QRect band = widgets.at(first)->geometry();
        qsizetype end = first + 1;
        while (end < widgets.size() && widgets.at(end)->geometry().center().y() <= band.bottom())
            ++end;
        QList<QWidget *> row = widgets.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(),
                         [](const QWidget *a, const QWidget *b) { return a->geometry().x() < b->geometry().x(); });
        ordered << row;
        first = end;
    }
    return ordered;
}

void collectInputs(QWidget *widget, QList<QWidget *> &out);

void collectPages(QStackedWidget *stack, QList<QWidget *> &out)
{
    QWidget *current = stack->currentWidget();
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        // The stack sizes only its current page; giving the others the same rectangle lets their
        // layouts place the children as they will appear.
        if (page != current)
            page->setGeometry(current ? current->geometry() : stack->contentsRect());
        collectInputs(page, out);
    }
}

void collectChildren(QWidget *container, QList<QWidget *> &out)
{
    placeChildren(container);
    // the shown children in visual order; each hidden one rides after the sibling made before it
    QList<QWidget *> shown;
    // Riders are keyed by the last shown sibling created before them. Children A, hidden B and C,
    // with C left of A in one row, come out as C, A, B.
    QHash<QWidget *, QList<QWidget *>> riders;
    QList<QWidget *> leading;
    QWidget *previous = nullptr;
    for (QObject *object : container->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !holdsInput(child))
            continue;
        if (child->isHidden()) {
            (previous ? riders[previous] : leading) << child;
            continue;
        }
        shown << child;
        previous = child;
    }
    QList<QWidget *> sequence = leading;
    for (QWidget *child : inRows(shown))
        sequence << child << riders.value(child);
    for (QWidget *child : std::as_const(sequence))
        collectInputs(child, out);
}

void collectInputs(QWidget *widget, QList<QWidget *> &out)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        if (tabs->tabBar() && takesTab(tabs->tabBar()))
            out << tabs->tabBar();
        // The pages' parent is the tab widget's inner stack, reached through the first page since
        // QTabWidget has no accessor for it.
        if (tabs->count() > 0)
            if (auto *stack = qobject_cast<QStackedWidget *>(tabs->widget(0)->parentWidget()))
                collectPages(stack, out);
        return;
    }
    if (auto *stack = qobject_cast<QStackedWidget *>(widget)) {
        collectPages(stack, out);
        return;
    }
    if (!isContainer(widget)) {
        out << widget;
        return;
    }
    if (takesTab(widget))
        out << widget;   // a checkable group box is a stop before its inputs
    collectChildren(widget, out);
}

class FirstShowTabOrder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            SetTabOrderFromLayout(static_cast<QWidget *>(watched));
            // The filter is still running, so its deletion waits for the event loop; removing it
            // at once keeps another show before then from chaining again.
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace

QList<QWidget *> VisualTabOrder(QWidget *window)
{
    QList<QWidget *> inputs;
    if (window)
        collectChildren(window, inputs);
    return inputs;
}

void SetTabOrderFromLayout(QWidget *window)
{
    const QList<QWidget *> inputs = VisualTabOrder(window);
    for (qsizetype i = 1; i < inputs.size(); ++i)
        QWidget::setTabOrder(inputs.at(i - 1), inputs.at(i));
}

void SetTabOrderOnFirstShow(QWidget *window)
{
    window->installEventFilter(new FirstShowTabOrder(window));
}

void FocusNextInput(QWidget *from)
{
    if (!from)
        return;
    // a combo box's line edit stands for its box in the chain
    QWidget *start = from->focusProxy() ? from->focusProxy() : from;
    // The reverse case: a field that its parent names as focus proxy stands for the parent, so the
    // search starts from the composite.
    if (QWidget *parent = start->parentWidget(); parent && parent->focusProxy() == start)
        start = parent;
    const QWidget *window = start->window();
    // The chain is a ring, so reaching the start again means no input qualified and the focus
    // stays.
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() != window || start->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !takesTab(w))
            continue;
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        // Check boxes and radio buttons are abstract buttons too, but they hold a value, so they
        // remain stops.
        if (button && !qobject_cast<const QCheckBox *>(w) && !qobject_cast<const QRadioButton *>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

}  // namespace quorin::ui
