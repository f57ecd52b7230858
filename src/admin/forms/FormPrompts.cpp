/*
 * Fills the three prompts with the program's own boxes and turns the exceptions of a logic call
 * into a box and a false result.
 */
#include "admin/forms/FormPrompts.h"

#include "admin/logic/AdminCommon.h"
#include "core/ui/commands/Prompt.h"

namespace quorin::admin {

FormPrompts::FormPrompts()
    : confirm([](QWidget *parent, const QString &text) { return ui::Confirm(parent, text); }),
      inform(&ui::Inform),
      error(&ui::ShowError)
{
}

bool FormPrompts::run(QWidget *parent, const std::function<void()> &call) const
{
    // Exceptions of other types are not caught here and reach the caller.
    try {
        call();
        return true;
    } catch (const Refusal &e) {
        inform(parent, e.message());
    } catch (const db::DbError &e) {
        error(parent, e.message());
    }
    return false;
}

}  // namespace quorin::admin
