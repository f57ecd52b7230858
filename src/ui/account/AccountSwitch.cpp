/*
 * Moves the running program to another account set's database and rebuilds the unit tree file on a
 * separate thread. The switch opens the database and brings its schema up to date before it
 * replaces the data module and then the session fields, so a failure in either step leaves both as
 * they were. The command drives this from the picker, then rebinds its window and starts the
 * rebuild with the configuration the switch returned.
 */
#include "ui/account/AccountSwitch.h"

#include "ui/forms/FormContext.h"

#include <memory>

#include "core/data/DataModule.h"
#include "core/data/UnitTreeFile.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/main/Frm_main.h"

namespace quorin::ui {

namespace {

QString field(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString().trimmed();
}

AccountSwitchResult failure()
{
    AccountSwitchResult result;
    result.message = AccountSetFailureText();
    return result;
}

// Opens the set's database; an invalid handle when it cannot be opened or is no database of
// this program (it must hold the unit covers).
db::Database openAccountSet(const QVariantMap &accountSet, const db::ConnectionConfig &main)
{
    try {
        db::Database database = db::Database::open(AccountSetConnection(accountSet, main));
        if (database.tableExists(QStringLiteral("fmb")) && database.tableExists(QStringLiteral("hzfmb")))
            return database;
    } catch (const db::DbError &) {
    }
    // Reached after a database error and also when either cover table is absent; callers tell both
    // by isValid().
    return {};
}

// The DB fields come from the configuration actually opened, the Acct fields from the chosen row,
// so the two groups can differ.
void pointSessionAt(Session &session, const QVariantMap &accountSet, const db::ConnectionConfig &config)
{
    session.DBName = config.database;
    session.DBServer = config.host;
    session.DBUser = config.user;
    session.DBConnected = true;
    session.AcctName = field(accountSet, "dwname");
    session.AcctDBName = field(accountSet, "alldatabase");
    session.AcctUser = field(accountSet, "username");
    session.AcctServer = field(accountSet, "sqlname1");
    // the units of the old database mean nothing in the new one
    session.clearDefaultUnit();
    session.CurUnitCode.clear();
    session.CurUnitName.clear();
}

}  // namespace

AccountSwitchResult SwitchAccountSet(const QVariantMap &accountSet, Session &session)
{
    // The current main connection's configuration is needed to build the new one, so a data module
    // must already be installed.
    if (!HasDataM1())
        return failure();
    db::Database database = openAccountSet(accountSet, DataM1().main().config());
    if (!database.isValid())
        return failure();
    AccountSwitchResult result;
    try {
        // Problems returned here do not stop the switch: the result still ends with ok true and
        // carries them. A thrown DbError does stop it.
        result.schemaProblems = db::SchemaRegistry::instance().ensureSchema(database);
    } catch (const db::DbError &) {
        return failure();
    }
    result.config = database.config();
    InstallDataM1(std::make_unique<TDataM1>(database));
    pointSessionAt(session, accountSet, result.config);
    result.ok = true;
    return result;
}

UnitTreeRebuildThread::UnitTreeRebuildThread(const db::ConnectionConfig &config, const Session &session,
                                             const QString &path, QObject *parent)
    : QThread(parent), m_config(config), m_session(session), m_path(path.isEmpty() ? UnitTreeFilePath() : path)
{
}

void UnitTreeRebuildThread::run()
{
    m_ok = false;
    m_error.clear();
    try {
        // opened, used and closed on this thread: a connection must not cross threads
        db::Database database = db::Database::open(m_config);
        const UnitTreeNode root = OperatorWorkingTree(database, m_session);
        m_ok = WriteUnitTreeFile(root, m_path, &m_error);
    } catch (const db::DbError &e) {
        m_error = e.message();
    }
    // Emitted after success and failure alike, from the worker thread, so a receiver living in the
    // window's thread needs a queued or automatic connection.
    emit treeRebuilt(m_ok, m_error);
}

void registerAccountSwitchCommand(CommandRegistry &registry)
{
    Command command;
    command.name = QString::fromUtf16(kAccountSwitchCommand);
    command.caption = command.name;
    // The registry is captured by reference and must outlive the action it stores.
    command.action = [&registry](QWidget *window) {
        Session &session = Session::current();
        {
            // The inner block destroys the picker before the switch replaces the data module.
            Tfrm_qttzxx picker(FormContext::program(), window);
            if (picker.exec() != QDialog::Accepted || !picker.accountDatabase().isValid())
                return;   // nothing confirmed, or the chosen set did not open (already said)
        }
        const AccountSwitchResult result = SwitchAccountSet(ChosenAccountSet(session), session);
        if (!result.ok) {
            ShowError(window, result.message);
            return;
        }
        // the window and the commands work on the new database from now on
        auto *mainWindow = qobject_cast<TFrm_main *>(window);
        // Any other window, or none, gives a null cast, and the registry's host is then set
        // directly.
        if (mainWindow)
            mainWindow->setDatabase(DataM1().main());
        else
            registry.setHost(window, &DataM1().main(), &session);
        StartUnitTreeRebuild(result.config, session, mainWindow, &TFrm_main::refreshStatus);
    };
    registry.add(std::move(command));
}

}  // namespace quorin::ui

#include "moc_AccountSwitch.cpp"
