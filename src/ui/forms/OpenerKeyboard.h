#pragma once
// A window opened over another takes the keyboard. Where nothing hands it over (a desktop without a
// window manager), the keys still reach the window it was opened over: an Escape that reaches that
// opener belongs to the window on top, and closes it, not the opener. The preview and every form
// opened over another window take the keyboard this way.

#include <functional>

class QWidget;

namespace quorin::ui {

// Raises and activates `window`, and, while it is shown, an Escape (no modifier) that reaches the
// window of its parent calls `close` and goes no further (watched once, however often the window is
// shown again; nothing is watched for a window without a parent). The watch ends with `window`.
void TakeKeyboardFromOpener(QWidget *window, std::function<void()> close);

}  // namespace quorin::ui
