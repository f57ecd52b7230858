/*
 * Holds the program's database connections and the named queries that run on the main one.
 * Construction opens the main connection first, then builds the shared queries on it, and touches
 * the session only once both have succeeded. Other roles are opened by database() on first request
 * and kept by canonical role name, unless useDatabase() has put a connection there beforehand. One
 * instance sits in a file-level pointer: InstallDataM1 must run before DataM1() is called, and
 * ReleaseDataM1 destroys the module together with its queries.
 */
#include "core/data/DataModule.h"

#include "core/data/CodeLists.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"

namespace quorin {

namespace {

struct QueryDef {
    const char *name;
    const char *role;
    QString sql;   // design-time text; empty for the scratch queries
};

// Both arguments are joined into the SQL unescaped, so pass only literals, and start the tail with
// a space: " order by name" lands directly behind the closing quote of the list name.
QString classifyList(const char *list, const char *tail = "")
{
    return QStringLiteral("select * from classify where classify='") + QString::fromUtf8(list) + QLatin1Char('\'')
        + QString::fromUtf8(tail);
}

// The shared queries with their design-time texts, in the form the forms expect to find them:
// the code lists several subsystems read. A list one subsystem alone reads is its module's, read
// through CodeListNames.
std::vector<QueryDef> queryDefinitions()
{
    const char *main = "zcgl";
    return {
        {"q_temp", main, {}},
        {"q_s_temp", main, {}},
        {"Q_s_public", main, {}},
        {"ado_temp", main, {}},
        {"q_s_fmb", main, QStringLiteral("select * from fmb")},
        {"Q_s_department", main, QStringLiteral("select * from department")},
        {"Q_s_dw", main, QStringLiteral("select * from classify\n  where classify='单位' and name<>''\norder by code")},
        {"Q_s_office", main, QStringLiteral("select  * from classify\n  where classify='二级部门'\n  order by code")},
        {"Q_s_user", main, classifyList("领/管员")},
        {"Q_s_jfly", main, classifyList("经费来源", " order by name")},
        {"Q_s_jb", main, classifyList("管理级别")},
        {"Q_s_bz", main, classifyList("报帐", " and name<>''")},
        {"Q_s_syfx", main, classifyList("使用方向", " order by name")},
        {"Q_s_yqxz", main, classifyList("仪器现状", " order by code")},
        {"Q_s_ck", main, classifyList("仓库", " order by name")},
        {"q_s_state", main, classifyList("录入完成窗体状态", " and name<>'' order by name")},
        // Every operator, without the password hash and the stored tree.
        {"Q_s_pass", main, QStringLiteral("select userid,displayname,dwbm,groups,levelid,kb_xgqx from users")},
    };
}

std::unique_ptr<TDataM1> g_module;

}  // namespace

TDataM1::TDataM1(const QString &folder, Session *session) : m_settings(readDbSettings(folder))
{
    openMain(session);
}

TDataM1::TDataM1(const DbSettings &settings, Session *session) : m_settings(settings)
{
    // The session's ExeDir is derived from this folder, so an empty one is filled in before
    // openMain runs.
    if (m_settings.folder.isEmpty())
        m_settings.folder = ProgramDir();
    openMain(session);
}

TDataM1::TDataM1(const db::Database &main) : m_main(main)
{
    createQueries();
}

TDataM1::~TDataM1() = default;

void TDataM1::openMain(Session *session)
{
    // The order matters: createQueries hands m_main to each query, so the connection has to be
    // open by then. If opening throws, the session keeps its former values.
    m_main = db::Database::open(m_settings.connection(QString::fromLatin1(kRoleMain)));
    createQueries();
    if (session) {
        session->setConnection(m_settings);
        session->DBConnected = true;
        session->loadExcelProgID(m_settings.folder);
        // ExeDir ends in a slash whichever way the folder was given: "/opt/q" and "/opt/q/" both
        // become "/opt/q/".
        session->ExeDir = m_settings.folder.endsWith(QLatin1Char('/')) ? m_settings.folder : m_settings.folder + QLatin1Char('/');
    }
}

void TDataM1::createQueries()
{
    for (const QueryDef &def : queryDefinitions()) {
        auto q = std::make_unique<SharedQuery>(QString::fromLatin1(def.name), QString::fromLatin1(def.role), m_main, def.sql);
        // The map borrows the pointer while m_queries owns the object. Moving the unique_ptr into
        // the vector, or growing the vector, doesn't move the query itself, so the pointer stays
        // valid as long as the module lives. Two definitions differing only in case would share
        // one key, and the later would win.
        m_byName.insert(q->name().toLower(), q.get());
        m_queries.push_back(std::move(q));
    }
}

const db::Database &TDataM1::database(const QString &role)
{
    // Aliases are reduced to one canonical name first, so all names of a role share a single
    // connection.
    const QString r = canonicalRole(role);
    if (r == QLatin1String(kRoleMain))
        return m_main;
    auto it = m_roles.find(r);
    if (it == m_roles.end()) {
        db::Database opened = db::Database::open(m_settings.connection(r));
        // the network and web editions and the verification database are other programs'
        // databases: a SQLite file of theirs runs none of its own triggers or views here
        if (r == QLatin1String(kRoleNetworkEdition) || r == QLatin1String(kRoleWebEdition)
            || r == QLatin1String(kRoleVerification))
            DisarmSqliteSchema(opened);
        // Stored only after opening and disarming are done, so a role whose opening throws leaves
        // no entry and the next call tries again.
        it = m_roles.insert(r, opened);
    }
    return it.value();
}

void TDataM1::useDatabase(const QString &role, const db::Database &database)
{
    const QString r = canonicalRole(role);
    // The main connection is refused because the shared queries were built on m_main and would go
    // on using the old one. For other roles the entry replaces a connection opened earlier, and
    // database() then returns it without consulting the settings.
    if (r == QLatin1String(kRoleMain))
        throw db::DbError(QStringLiteral("主数据库不能替换"));
    m_roles.insert(r, database);
}

SharedQuery &TDataM1::query(const QString &name)
{
    SharedQuery *q = m_byName.value(name.toLower());
    if (!q)
        throw db::DbError(QStringLiteral("数据模块中没有查询%1").arg(name));
    return *q;
}

bool TDataM1::hasQuery(const QString &name) const
{
    return m_byName.contains(name.toLower());
}

QStringList TDataM1::queryNames() const
{
    QStringList names;
    for (const auto &q : m_queries)
        names << q->name();
    return names;
}

QStringList TDataM1::queryColumn(const QString &name, const QString &column)
{
    QStringList values;
    try {
        SharedQuery &q = query(name);
        q.open();
        for (int i = 0; i < q.rowCount(); ++i)
            values << q.valueAt(i, column).toString();
    } catch (const db::DbError &) {
        // Values gathered before the error are dropped, so the caller gets either the whole column
        // or nothing, never part of a list. An unknown query name ends here too, since query()
        // reports it with the same DbError.
        values.clear();
    }
    return values;
}

QStringList TDataM1::codeListNames(const QString &listName) const
{
    return CodeListNames(m_main, listName);
}

QString TDataM1::startupFailureText(const QString &error)
{
    return QStringLiteral("数据连接失败，请退出软件重新登陆！\n") + error;
}

TDataM1 &DataM1()
{
    if (!g_module)
        throw db::DbError(QStringLiteral("数据模块尚未创建"));
    return *g_module;
}

bool HasDataM1()
{
    return g_module != nullptr;
}

void InstallDataM1(std::unique_ptr<TDataM1> module)
{
    // Installing over an existing module destroys the old one, which ends every reference obtained
    // from DataM1() or query() before.
    g_module = std::move(module);
}

void ReleaseDataM1()
{
    g_module.reset();
}

}  // namespace quorin
