/*
 * Gives workbench pages their access to session, database, prompts and commands through the form
 * context, with run() turning a failed logic call into a prompt and a false result.
 */
#include "workbench/forms/WorkbenchPage.h"

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "ui/forms/BusyCursor.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin::workbench {

QColor UnitFontColour(UnitColour colour)
{
    switch (colour) {
    case UnitColour::Blue: return Qt::blue;
    case UnitColour::Red: return Qt::red;
    case UnitColour::Black: break;
    }
    return Qt::black;
}

WorkbenchPage::WorkbenchPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent)
    : QWidget(parent), m_context(context), m_state(state)
{
}

Session &WorkbenchPage::session() const
{
    return *m_context.session;
}

const db::Database &WorkbenchPage::db() const
{
    return m_context.data->main();
}

// True means the call ran to its end. Exceptions other than Refusal and DbError pass on to the
// caller.
bool WorkbenchPage::run(const std::function<void()> &call)
{
    try {
        // Unwinding destroys this guard before a handler runs, so it is gone when the prompt
        // appears.
        ui::BusyCursor busy;
        call();
        return true;
    } catch (const Refusal &e) {
        inform(e.message());
    } catch (const db::DbError &e) {
        if (m_context.prompts.error)
            m_context.prompts.error(this, e.message());
    }
    return false;
}

bool WorkbenchPage::confirm(ui::Question kind, const QString &question)
{
    // Without a confirm callback the answer is no, so the action asked about does not go ahead.
    return m_context.prompts.confirm && m_context.prompts.confirm(this, kind, question);
}

void WorkbenchPage::inform(const QString &text)
{
    if (m_context.prompts.inform)
        m_context.prompts.inform(this, text);
}

bool WorkbenchPage::openCommand(const QString &name, const QVariantMap &args)
{
    // A registry in the context takes precedence over the shared one.
    ui::CommandRegistry &registry = m_context.commands ? *m_context.commands : ui::CommandRegistry::instance();
    return registry.runCommand(name, args);
}

}  // namespace quorin::workbench

#include "moc_WorkbenchPage.cpp"
