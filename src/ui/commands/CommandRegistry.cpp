/*
 * Keeps the commands in a list in the order they were registered, with a hash from name to list
 * position, and runs them by name. The add overloads all end in the one that takes a Command, so
 * replacement by name works the same for single forms and tables. runCommand decides whether a
 * command may run, from the host, the denied names and the session's unit filter, and execute then
 * writes the log row and runs the action or shows the form. Exceptions derived from std::exception
 * end in execute as message boxes, so callers see only true or false.
 */
#include "ui/commands/CommandRegistry.h"

#include <utility>

#include <memory>
#include <stdexcept>

#include "core/data/OperationLog.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Failures.h"
#include "ui/account/AccountSwitch.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/BusyCursor.h"

namespace quorin::ui {

namespace {
QString notBuiltText() { return QStringLiteral("该功能尚未提供。"); }
}  // namespace

// Falls back twice: caption to name, and menu to group. A command named "N37" with no caption,
// menu or group gives just "N37".
QString RightsCaption(const Command &command)
{
    const QString caption = command.caption.isEmpty() ? command.name : command.caption;
    const QString place = command.menu.isEmpty() ? command.group : command.menu;
    return place.isEmpty() ? caption : place + QStringLiteral(" / ") + caption;
}

CommandRegistry &CommandRegistry::instance()
{
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(Command command)
{
    const auto it = m_index.constFind(command.name);
    if (it != m_index.constEnd()) {
        // The new command takes the old one's place, so its position in names() and every index in
        // m_index stay right.
        m_commands[*it] = std::move(command);
        return;
    }
    // The size before the append is the new command's index (0 for the first). The name must also
    // be read here, before the command is moved from.
    m_index.insert(command.name, int(m_commands.size()));
    m_commands << std::move(command);
}

void CommandRegistry::add(const QString &name, const QString &caption, FormFactory factory, const QString &logText,
                          bool needsDefaultUnit)
{
    Command c;
    c.name = name;
    c.caption = caption;
    c.factory = std::move(factory);
    c.logText = logText;
    c.needsDefaultUnit = needsDefaultUnit;
    add(std::move(c));
}

void CommandRegistry::add(const QList<FormCommand> &table)
{
    for (const FormCommand &row : table) {
        Command command;
        command.name = row.name.isEmpty() ? row.caption : row.name;
        command.caption = row.caption;
        command.group = row.group;
        command.menu = row.menu;
        command.logText = row.logText;
        command.openedFrom = row.openedFrom;
        command.needsDefaultUnit = row.needsDefaultUnit;
        command.factory = row.factory;
        add(std::move(command));
    }
}

void CommandRegistry::setGroup(const QString &group, const QStringList &names)
{
    for (const QString &name : names) {
        const auto it = m_index.constFind(name);
        if (it != m_index.constEnd())
            m_commands[*it].group = group;
    }
}

// The pointer leads into m_commands, so a later add or clear can leave it dangling; use it at once
// or copy the command.
const Command *CommandRegistry::find(const QString &name) const
{
    const auto it = m_index.constFind(name);
    return it == m_index.constEnd() ? nullptr : &m_commands.at(*it);
}

QStringList CommandRegistry::names() const
{
    QStringList list;
    for (const Command &c : m_commands)
        list << c.name;
    return list;
}

// The denied names go too, but the host and session stay set.
void CommandRegistry::clear()
{
    m_commands.clear();
    m_index.clear();
    m_denied.clear();
}

// Only the pointers are kept: database and session must outlive their use here or be replaced by
// another call. The window pointer turns null by itself when the window is destroyed.
void CommandRegistry::setHost(QWidget *window, const db::Database *database, Session *session)
{
    m_window = window;
    m_database = database;
    m_session = session;
}

void CommandRegistry::setDenied(const QStringList &names)
{
    m_denied = QSet<QString>(names.cbegin(), names.cend());
    // leaving the program is never denied
    m_denied.remove(QString::fromUtf16(kExitCommand));
}

bool CommandRegistry::isDeniable(const Command &command)
{
    return command.name != QString::fromUtf16(kExitCommand) && (command.factory || command.action);
}

bool CommandRegistry::runCommand(const QString &name, const QVariantMap &args)
{
    // Without a host the call returns false with no message box.
    if (!m_session || !m_database)
        return false;
    const Command *command = find(name);
    if (!command) {
        Inform(m_window, notBuiltText());
        return false;
    }
    if (isDenied(name)) {
        Inform(m_window, QStringLiteral("您没有使用该功能的权限！"));
        return false;
    }
    const QString defaultUnit = QString::fromUtf16(kDefaultUnitCommand);
    if (command->needsDefaultUnit && m_session->CurUnitFilter().isEmpty()) {
        Inform(m_window, QStringLiteral("请先选择默认单位！"));
        // m_depth stays raised for as long as the default-unit command runs, so anything opened
        // from it that also needs a unit stops here instead of starting it again. The name test
        // covers that command being run directly.
        if (m_depth > 0 || name == defaultUnit)
            return false;
        ++m_depth;
        // The result is ignored because execute returns true for any form that was shown, even one
        // closed without a choice; the unit filter is what tells.
        runCommand(defaultUnit);
        --m_depth;
        // the unit chosen, the command asked for opens
        if (m_session->CurUnitFilter().isEmpty())
            return false;
        // Looked up again, as the command just run may have changed the list and left the old
        // pointer dangling.
        command = find(name);
        if (!command)
            return false;
    }
    // The command's form reads its arguments as it is made; a command it opens in turn has its own.
    const QVariantMap outer = std::exchange(m_args, args);
    // The command may replace the registry's entries while it runs: work on a copy.
    const bool ran = execute(Command(*command));
    // Puts back the opener's arguments: if A runs B, A's are current again once B returns, also
    // when B failed with an error that execute caught.
    m_args = outer;
    return ran;
}

bool CommandRegistry::execute(const Command &command)
{
    if (!command.factory && !command.action) {
        Inform(m_window, notBuiltText());
        return false;
    }
    try {
        if (!command.logText.isEmpty()) {
            BusyCursor busy;
            // A failure to write the row goes to the handlers below, so the command does not run
            // unlogged.
            LogOperation(*m_database, *m_session, command.logText);
        }
        if (command.action) {
            command.action(m_window);
            return true;
        }
        // A form reads what it shows as it is made; it waits for the operator with the usual cursor.
        std::unique_ptr<QDialog> form;
        {
            BusyCursor busy;
            form.reset(command.factory(m_window));
        }
        // A factory may return null to open nothing; no message is shown then.
        if (!form)
            return false;
        // unique_ptr owns the form, so a form that deletes itself on close would be freed twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->exec();
        return true;
    } catch (const Refusal &e) {
        Inform(m_window, e.message());
    } catch (const db::DbError &e) {
        ShowError(m_window, e.message());
    } catch (const std::exception &e) {
        ShowError(m_window, db::unexpectedFailureText(e.what()));
    }
    // Reached only after one of the handlers has shown its message.
    return false;
}

bool runCommand(const QString &name, const QVariantMap &args)
{
    return CommandRegistry::instance().runCommand(name, args);
}

void registerCoreCommands(CommandRegistry &registry)
{
    Command exit;
    exit.name = QString::fromUtf16(kExitCommand);
    exit.caption = exit.name;
    exit.action = [](QWidget *window) {
        // The window is the host window handed on by execute, null once that window is gone.
        if (window)
            window->close();
    };
    registry.add(std::move(exit));
    registerAccountSwitchCommand(registry);
}

}  // namespace quorin::ui
