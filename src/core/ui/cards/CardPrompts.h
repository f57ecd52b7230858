#pragma once
// The questions and notices a form puts to the operator, as functions the form calls, so that a
// test can answer them without a message box.

#include <QString>
#include <functional>

class QWidget;

namespace quorin::ui {

struct CardPrompts {
    // A question with the answers "是" and "否"; true for "是" (title "提示：").
    std::function<bool(const QString &question)> confirm;
    // A notice with one button.
    std::function<void(const QString &text)> inform;

    // The program's message boxes, parented to the form.
    static CardPrompts standard(QWidget *parent);
};

}  // namespace quorin::ui
