#pragma once
// The main window's store of commands. There is no menu bar: every command has a name (the
// menu item's component name where there is one, such as "N37", else its caption) and is
// clicked by that name from the side panel, the top buttons, the home-page buttons and other
// forms. Each subsystem registers its commands at start-up; the core never includes one.
//
// Running a command: a command the operator is denied is refused; a command that needs the
// default unit, while none is chosen, shows "请先选择默认单位！" and runs the default-unit command
// first, then goes on once a unit was chosen there; the operation-log row is written; then the
// form is created with the main window as parent, shown modally and deleted. A command whose form is not built yet says so.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::ui {

// Creates the command's form; the registry shows it modally and deletes it afterwards.
using FormFactory = std::function<QDialog *(QWidget *parent)>;
// A command that does something other than open a form (the exit command, a panel switch).
using CommandAction = std::function<void(QWidget *parent)>;

struct Command {
    QString name;                  // the name it is clicked by, e.g. "N37"
    QString caption;               // e.g. "房屋登记"
    // The side-panel group that shows the command as an item of its own (captioned as above).
    // Empty: no item of its own; the command is reached by name (or by a standard side-panel item).
    QString group;
    // The main-window menu the command is on when that is not its side-panel group (the same form
    // may be on two menus, under two names).
    QString menu;
    QString logText;               // operation-log text written before the form opens; empty: none
    // For a command on no menu and in no group: the command whose form offers it (a button or a
    // row of that form opens it, often on a row of its own).
    QString openedFrom;
    bool needsDefaultUnit = false; // refused while no default unit is chosen
    FormFactory factory;           // the form, or
    CommandAction action;          // what the command does instead; neither: not built yet
};

// A row of a subsystem's table of commands that open forms; an empty name makes the caption its name.
struct FormCommand {
    QString name;
    QString caption;
    FormFactory factory;
    QString group;                 // the side-panel group; empty: reached by name only
    bool needsDefaultUnit = false;
    QString menu = {};             // the menu it is on, when that is not its group
    QString logText = {};          // the operation-log row written before the form opens
    QString openedFrom = {};       // the command whose form offers it (see Command)
};

// The command as the rights list names it: its menu (else its side-panel group) and its caption,
// "设备管理 / 调拨单打印"; the caption alone for a command on no menu.
QString RightsCaption(const Command &command);

// The names of the commands the core itself knows.
inline constexpr const char16_t *kDefaultUnitCommand = u"默认单位设置";
inline constexpr const char16_t *kExitCommand = u"退出";

class CommandRegistry {
public:
    // The program's registry (the one the subsystems register into at start-up).
    static CommandRegistry &instance();

    // Adds a command, replacing one of the same name (names compare as given).
    void add(Command command);
    // A shorthand for the usual case: a form with an optional log text.
    void add(const QString &name, const QString &caption, FormFactory factory, const QString &logText = {},
             bool needsDefaultUnit = false);
    // Adds a subsystem's table of form commands, in order.
    void add(const QList<FormCommand> &table);
    // Puts registered commands under a side-panel group (unknown names are passed over).
    void setGroup(const QString &group, const QStringList &names);
    const Command *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    QStringList names() const;
    // Every command in the order of registration.
    const QList<Command> &commands() const { return m_commands; }
    void clear();

    // Where the commands run: the window that parents their forms, the database of the log and
    // the session that holds the operator and the default unit. Until a host is set (before
    // login) every command is refused.
    void setHost(QWidget *window, const db::Database *database, Session *session);
    QWidget *hostWindow() const { return m_window; }

    // The commands the logged-in operator may not run (userright rows with office 'M'); the exit
    // command is never among them.
    void setDenied(const QStringList &names);
    // Whether a command can be denied at all: not the exit command, nor one whose form is not built.
    static bool isDeniable(const Command &command);
    bool isDenied(const QString &name) const { return m_denied.contains(name); }

    // Runs the command: true when its form was shown (or its action ran). Every refusal and
    // every error is shown to the operator in a message box; nothing propagates. The arguments
    // reach the form's context (FormContext::args): an opener names the row the form opens on.
    bool runCommand(const QString &name, const QVariantMap &args = {});
    // The arguments of the command now running (empty outside a command).
    const QVariantMap &arguments() const { return m_args; }

private:
    QList<Command> m_commands;
    QHash<QString, int> m_index;
    QPointer<QWidget> m_window;
    const db::Database *m_database = nullptr;
    Session *m_session = nullptr;
    QSet<QString> m_denied;
    int m_depth = 0;   // guards against a default-unit command that itself needs a default unit
    QVariantMap m_args;

    bool execute(const Command &command);
};

// Runs a command of the program's registry by name (what other forms call).
bool runCommand(const QString &name, const QVariantMap &args = {});

// Registers the commands the core itself provides (the exit command) into a registry. The
// exit command closes the host window, which asks for confirmation itself.
void registerCoreCommands(CommandRegistry &registry);

}  // namespace quorin::ui
