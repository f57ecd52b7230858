#pragma once
// The keyboard order of a window's inputs follows what the operator sees: top to bottom, and
// left to right within a row, page by page. A row is the widgets whose vertical centres lie within
// the height of the row's first widget. The inputs inside a container (a group box, a panel, a
// splitter's side) keep together in their own visual order; the pages of a tab widget or stack come
// in page order, after the tab bar. Only widgets that take the focus by Tab count; labels and
// widgets without focus are passed over. A hidden input keeps its place after the widget created
// before it, so it falls into line when it is shown.
//
// ui::Form sets the order when a form is first shown; other windows with inputs call
// SetTabOrderOnFirstShow once.

#include <QList>

class QWidget;

namespace quorin::ui {

// The inputs of the window in visual order.
QList<QWidget *> VisualTabOrder(QWidget *window);
// Chains the inputs of the window in visual order.
void SetTabOrderFromLayout(QWidget *window);
// Chains them the first time the window is shown, when its layout has placed them.
void SetTabOrderOnFirstShow(QWidget *window);

// What Enter does in an entry field: the focus moves on in the keyboard order to the next input,
// passing over buttons (a button beside a field, such as "...", would otherwise take the Enter
// and the typing after it). Stays where it is when no input follows in the window.
void FocusNextInput(QWidget *from);

}  // namespace quorin::ui
