/*
 * Runs a callback and turns three kinds of exception into messages through the context's prompts,
 * returning whether the call finished. Other exceptions pass on to the caller.
 */
#include "ui/forms/CommandAttempt.h"

#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "office/OfficeError.h"
#include "ui/forms/BusyCursor.h"

namespace quorin::ui {

bool AttemptCommand(const FormContext &context, QWidget *parent, const std::function<void()> &call,
                    const QString &failurePrefix)
{
    try {
        // Scoped to the try block, so the cursor is restored before a handler opens its message.
        const BusyCursor busy;
        call();
        return true;
    } catch (const Refusal &r) {
        context.prompts.inform(parent, r.message());
    } catch (const db::DbError &e) {
        context.prompts.error(parent, failurePrefix + e.message());
    } catch (const office::OfficeError &e) {
        context.prompts.error(parent, failurePrefix + e.message());
    }
    return false;
}

}  // namespace quorin::ui
