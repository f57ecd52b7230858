#pragma once
// A command that runs without a form of its own (a main-window command, or a step a form hands to
// a shared command) calls its logic through AttemptCommand: the busy cursor while it runs, a
// refusal told as a notice, a failure of the database or of a file shown as an error.

#include <QString>
#include <functional>

#include "ui/forms/FormContext.h"

class QWidget;

namespace quorin::ui {

// Runs the call. A Refusal is told (inform) with its message; a db::DbError or an
// office::OfficeError is shown (error) with its message, after `failurePrefix` when one is given.
// True when the call ended without either.
bool AttemptCommand(const FormContext &context, QWidget *parent, const std::function<void()> &call,
                    const QString &failurePrefix = {});

}  // namespace quorin::ui
