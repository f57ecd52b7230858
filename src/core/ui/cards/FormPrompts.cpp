/*
 * Builds a form's prompts from Confirm and Inform; both lambdas keep the bare parent pointer they
 * are given.
 */
#include "core/ui/cards/FormPrompts.h"

#include "core/ui/commands/Prompt.h"

namespace quorin::ui {

FormPrompts FormPrompts::standard(QWidget *parent)
{
    return {
        [parent](const QString &question) { return Confirm(parent, question); },
        [parent](const QString &text) { Inform(parent, text); },
    };
}

}  // namespace quorin::ui
