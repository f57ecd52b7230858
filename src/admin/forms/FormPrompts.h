#pragma once
// The message boxes of the administration forms, as replaceable functions. The defaults are the
// program's boxes; a caller that runs a form unattended (a test, a batch step) puts its own
// answers and notice readers in their place.

#include <QString>
#include <functional>

class QWidget;

namespace quorin::admin {

struct FormPrompts {
    // A yes/no question; true for "是".
    std::function<bool(QWidget *parent, const QString &text)> confirm;
    // A notice (results, refusals of the rules).
    std::function<void(QWidget *parent, const QString &text)> inform;
    // A failure of the database or of a file.
    std::function<void(QWidget *parent, const QString &text)> error;

    FormPrompts();

    // Runs a call of the logic: a refusal of a rule is shown as a notice, a database failure as an
    // error; both give false. True when the call returned.
    bool run(QWidget *parent, const std::function<void()> &call) const;
};

}  // namespace quorin::admin
