#pragma once
// The data module TDataM1: the program's connections by role and its named shared queries.
//
// One instance lives for the whole run (DataM1()). Its creation reads section "配置数据库" of
// qmr.ini and opens the main database; when that fails the creation fails with the error text
// and the program ends with "数据连接失败，请退出软件重新登陆！". The other roles open on first
// use. Roles: "zcgl" (the main database; "zchz", "vrk11gz" and "qmr" are the same connection),
// "vrk11gztemp" (also "vrk11gztemp1", the temporary/receive database), "olddata", "vrk_cggl".

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/data/DbSettings.h"
#include "core/data/SharedQuery.h"
#include "core/db/Database.h"

namespace quorin {

struct Session;

class TDataM1 {
public:
    // Reads qmr.ini of the folder (empty: the program folder), opens the main database and sets
    // the connection globals and ExcelProgID of the session (the start-up passes
    // &Session::current(); without one no session is touched). Throws DbError.
    explicit TDataM1(const QString &folder = {}, Session *session = nullptr);
    TDataM1(const DbSettings &settings, Session *session = nullptr);
    // A data module on an open main database (tests, tools); no other role is configured.
    explicit TDataM1(const db::Database &main);
    ~TDataM1();
    TDataM1(const TDataM1 &) = delete;
    TDataM1 &operator=(const TDataM1 &) = delete;

    // The connection of a role or alias. Throws DbError when the role is not configured or
    // cannot be opened.
    const db::Database &database(const QString &role = QString::fromLatin1(kRoleMain));
    const db::Database &main() const { return m_main; }
    // Gives a role other than the main one an open connection in place of the configured one (tests
    // and tools that hold the database already).
    void useDatabase(const QString &role, const db::Database &database);
    const DbSettings &settings() const { return m_settings; }

    // A shared query by its name (names compare without regard to case). Throws DbError for a
    // name the module does not hold.
    SharedQuery &query(const QString &name);
    bool hasQuery(const QString &name) const;
    QStringList queryNames() const;
    // The values of a column of a shared query ("Q_s_user", "Q_s_jfly" ...), opened afresh, in its
    // order; empty when it cannot be read, so that a chooser filled from it then only takes typed
    // text instead of failing the form.
    QStringList queryColumn(const QString &name, const QString &column = QStringLiteral("name"));

    // The names of one classify code list, ordered by code (then name); empty names left out.
    QStringList codeListNames(const QString &listName) const;

    // The message the start-up shows when the module cannot be created.
    static QString startupFailureText(const QString &error);

private:
    DbSettings m_settings;
    db::Database m_main;
    QHash<QString, db::Database> m_roles;   // opened non-main roles, by canonical name
    std::vector<std::unique_ptr<SharedQuery>> m_queries;
    QHash<QString, SharedQuery *> m_byName;  // lower-case name -> query

    void openMain(Session *session);
    void createQueries();
};

// The program-wide data module. DataM1() throws DbError when none is installed. The main block
// installs it after creating it and releases it before the application object ends.
TDataM1 &DataM1();
bool HasDataM1();
void InstallDataM1(std::unique_ptr<TDataM1> module);
void ReleaseDataM1();

}  // namespace quorin
