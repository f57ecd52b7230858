#pragma once
// Account-set switching "套帐切换": the operator picks another account set in the account-set
// list and confirms it with "确定选择"; that database becomes the program's main database.
//
// The switch opens the chosen database, refuses it unless it holds the unit covers (fmb and
// hzfmb), brings its schema up to date, installs a new data module on it and points the session
// at it (the operator stays, the default unit is reset). The unit tree Bm_TreeBulid.txt is then
// rebuilt on a thread of its own with its own connection, and the main window is told when the
// file is written so it can refresh its status bar.

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include "core/data/Session.h"
#include "core/db/Database.h"

namespace quorin::ui {

class CommandRegistry;

// The name (and caption) of the command.
inline constexpr const char16_t *kAccountSwitchCommand = u"套帐切换";

struct AccountSwitchResult {
    bool ok = false;
    QString message;               // the failure text for the operator; empty on success
    QStringList schemaProblems;    // upgrade steps that failed on the new database (not fatal)
    db::ConnectionConfig config;   // the new main connection
};

// Makes the account set (an alldatabase row: dwname, alldatabase, username, sqlname1) the main
// database, relative to the installed data module's main connection. On failure nothing changes
// and the message is "该套帐信息有误！无法继续操作！".
AccountSwitchResult SwitchAccountSet(const QVariantMap &accountSet, Session &session);

// Rebuilds the unit tree file for the operator of the session (own unit with the hzfmb tree below
// it, barred units left out) over a connection the thread opens and closes itself.
class UnitTreeRebuildThread : public QThread {
    Q_OBJECT
public:
    // An empty path: Bm_TreeBulid.txt of the program folder.
    UnitTreeRebuildThread(const db::ConnectionConfig &config, const Session &session, const QString &path = {},
                          QObject *parent = nullptr);

    // Valid once the thread has finished.
    bool succeeded() const { return m_ok; }
    QString error() const { return m_error; }

signals:
    // Sent from the thread when the file is written (or could not be); connect it queued.
    void treeRebuilt(bool ok, const QString &error);

protected:
    void run() override;

private:
    db::ConnectionConfig m_config;
    Session m_session;
    QString m_path;
    bool m_ok = false;
    QString m_error;
};

// Starts the rebuild; the thread deletes itself when done. The receiver's slot (usually the main
// window's status refresh) runs on the receiver's thread after the file is written.
template <typename Receiver, typename Slot>
UnitTreeRebuildThread *StartUnitTreeRebuild(const db::ConnectionConfig &config, const Session &session,
                                            Receiver *receiver, Slot slot)
{
    auto *thread = new UnitTreeRebuildThread(config, session);
    if (receiver)
        QObject::connect(thread, &UnitTreeRebuildThread::treeRebuilt, receiver, slot, Qt::QueuedConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

// Registers the command: it opens the account-set list and switches to the confirmed set.
void registerAccountSwitchCommand(CommandRegistry &registry);

}  // namespace quorin::ui
