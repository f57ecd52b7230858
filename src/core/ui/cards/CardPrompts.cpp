/*
 * Builds the default prompts: two lambdas, in the struct's member order, passing the parent to
 * Confirm and Inform.
 */
#include "core/ui/cards/CardPrompts.h"

#include "core/ui/commands/Prompt.h"

namespace quorin::ui {

CardPrompts CardPrompts::standard(QWidget *parent)
{
    return {
        [parent](const QString &question) { return Confirm(parent, question); },
        [parent](const QString &text) { Inform(parent, text); },
    };
}

}  // namespace quorin::ui
