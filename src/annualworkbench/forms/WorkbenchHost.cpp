/*
 * Runs a command's work so that a Refusal or a database error ends as a message and a false
 * result.
 */
#include "annualworkbench/forms/WorkbenchHost.h"

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/Form.h"
#include "ui/forms/FormContext.h"

namespace quorin::annualworkbench {

bool RunInWorkbench(WorkbenchHost &host, const std::function<void()> &call)
{
    if (auto *form = qobject_cast<ui::Form *>(host.window()))
        return form->run(call);
    const ui::FormPrompts &prompts = host.context().prompts;
    try {
        // (the cursor is back before a message shows)
        const ui::BusyCursor busy;
        // Exceptions other than the two caught below pass on to the caller.
        call();
        return true;
    } catch (const Refusal &e) {
        // A prompt that is not set drops the message; the result is still false.
        if (prompts.inform)
            prompts.inform(host.window(), e.message());
    } catch (const db::DbError &e) {
        if (prompts.error)
            prompts.error(host.window(), e.message());
    }
    return false;
}

}  // namespace quorin::annualworkbench
