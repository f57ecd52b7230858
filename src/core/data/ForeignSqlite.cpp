/*
 * Reads SQLite files from elsewhere under a budget of size and time, and lends such a file to one
 * of the program's own connections. Opening checks the size, starts the clock, disarms the schema
 * and sets the engine's limits before the first read of the schema. Engine errors inside read go
 * through refuse, which tells an interruption as spent time by the Clock it shares with the
 * progress handler. An attachment first checks the file on a connection of its own, then attaches
 * it with the borrowed connection's settings saved.
 */
#include "core/data/ForeignSqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

#include "core/data/ForeignExpressions.h"
#include "core/data/Refusal.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin {

// Held on the heap because the engine keeps its raw address between statements. Once spent is set
// it stays set, so refuse tells every later failure of this file as the time limit too.
struct ForeignSqlite::Clock {
    ReaderClock clock;
    qint64 millis = 0;
    bool spent = false;
};

namespace {

// Statements are interrupted at the first look at the clock after the time is spent; a look every
// few thousand steps of the engine costs nothing measurable.
constexpr int kForeignProgressSteps = 4000;
// More objects than any schema of this system's files holds: a file listing more is refused before
// its list is read whole.
constexpr int kForeignMaxObjects = 1000;

// A nonzero return makes SQLite abandon the running statement with an interrupt error; spent
// records that the clock was the cause, since the error's own text does not say so.
int foreignProgress(void *data)
{
    auto *clock = static_cast<ForeignSqlite::Clock *>(data);
    if (clock->clock.passed(clock->millis)) {
        clock->spent = true;
        return 1;
    }
    return 0;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

// A value of 0 or 1 sets each option, and the engine writes the resulting state to the last
// argument, which is not needed here. Without a SQLite handle there is nothing to set.
void DisarmSqliteSchema(const db::Database &db)
{
    sqlite3 *handle = db.sqliteHandle();
    if (!handle)
        return;
    int on = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &on);
}

ForeignSqlite::ForeignSqlite(const QString &path, const ReadLimits &limits)
    : m_path(path), m_limits(limits), m_clock(std::make_unique<Clock>())
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw Refusal(QStringLiteral("找不到数据库文件：%1").arg(shownPath(path)));
    if (info.size() > limits.bytesRead)
        throw Refusal(ReadBudget(path, limits).message(ReadBudget::Limit::BytesRead));
    // The allowance follows from the file's size, and the clock starts before the open, so the
    // time that opening takes counts as well.
    m_clock->millis = limits.millisFor(info.size());
    m_clock->clock.restart();
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = path;
    config.options = QStringLiteral("QSQLITE_OPEN_READONLY");
    config.lockWaitMs = 2000;
    try {
        m_db = db::Database::open(config);
    } catch (const db::DbError &e) {
        refuse(e);
    }
    sqlite3 *handle = m_db.sqliteHandle();
    if (!handle) {
        m_db.close();
        throw Refusal(QStringLiteral("无法打开数据库文件：%1").arg(shownPath(path)));
    }
    DisarmSqliteSchema(m_db);
    // Bounds the size of one value or row. The clamp keeps the cast to int from overflowing: a
    // textBytes of 500 becomes 1024, 16,000,000 stays as it is, and 3,000,000,000 becomes
    // 1,000,000,000. A longer value fails as "too big", which refuse tells as the text limit.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, int(qBound<qint64>(qint64(1024), limits.textBytes, qint64(1'000'000'000))));
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_progress_handler(handle, kForeignProgressSteps, foreignProgress, m_clock.get());
    read([&] {
        m_db.execRaw(QStringLiteral("PRAGMA mmap_size = 0"));
        m_db.execRaw(QStringLiteral("PRAGMA cell_size_check = ON"));
        m_db.execRaw(QStringLiteral("PRAGMA query_only = ON"));
        // the schema is read here, so a file that is no database is refused at once
        m_db.scalar(QStringLiteral("select count(*) from sqlite_master"));
    });
}

ForeignSqlite::~ForeignSqlite()
{
    // The handler is taken off before the close because it points into m_clock, which is freed
    // after this body.
    if (sqlite3 *handle = m_db.sqliteHandle())
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    m_db.close();
}

QString ForeignSqlite::schemaText(const QString &what) const
{
    return QStringLiteral("数据库文件的结构与本程序不符：%1（%2）").arg(shownPath(m_path), what);
}

void ForeignSqlite::refuse(const db::DbError &error) const
{
    // The clock is asked first, as an interrupted statement's text would otherwise fall through to
    // the general message. The tests after it look for words in the engine's lower-cased text; the
    // refusal shows the text in its own case.
    if (m_clock->spent)
        throw Refusal(ReadBudget(m_path, m_limits).message(ReadBudget::Limit::Time));
    const QString text = error.message();
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("too big")))
        throw Refusal(ReadBudget(m_path, m_limits).message(ReadBudget::Limit::Text));
    if (lower.contains(QLatin1String("not a database")) || lower.contains(QLatin1String("file is encrypted")))
        throw Refusal(QStringLiteral("文件不是有效的数据库：%1\n（%2）").arg(shownPath(m_path), text));
    if (lower.contains(QLatin1String("malformed")) || lower.contains(QLatin1String("corrupt")))
        throw Refusal(QStringLiteral("数据库文件已损坏，无法读取：%1\n（%2）").arg(shownPath(m_path), text));
    throw Refusal(QStringLiteral("读取数据库文件失败：%1\n（%2）").arg(shownPath(m_path), text));
}

QStringList ForeignSqlite::checkTables(const QHash<QString, QStringList> &expected, const QStringList &order) const
{
    return read([&] {
        QStringList held;
        QStringList indexedTables;
        int objects = 0;
        QSqlQuery schema = m_db.exec(QStringLiteral("select type, name, tbl_name, sql from sqlite_master"));
        while (schema.next()) {
            // Counted before the row is looked at, so indexes and the engine's own tables count
            // too: the 1000th object passes, the 1001st refuses the file.
            if (++objects > kForeignMaxObjects)
                throw Refusal(schemaText(QStringLiteral("对象超过%1个").arg(kForeignMaxObjects)));
            const QString type = schema.value(0).toString();
            const QString name = schema.value(1).toString();
            const QString table = schema.value(2).toString().toLower();
            const QString sql = schema.value(3).toString().simplified();
            if (type == QLatin1String("trigger"))
                throw Refusal(schemaText(QStringLiteral("%1带有触发器%2").arg(table, name)));
            if (type == QLatin1String("view"))
                throw Refusal(schemaText(QStringLiteral("%1是视图").arg(name)));
            // An index's table may be listed after the index, so its name is kept and compared
            // once the whole list is read.
            if (type == QLatin1String("index")) {
                indexedTables << table;
                continue;
            }
            if (type != QLatin1String("table"))
                throw Refusal(schemaText(QStringLiteral("未知的对象%1").arg(name)));
            if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;   // the engine's own (the auto-numbering, statistics)
            const QString lower = name.toLower();
            if (!expected.contains(lower))
                throw Refusal(schemaText(QStringLiteral("未知的表%1").arg(name)));
            // A virtual table also has the type "table"; its statement begins with "create virtual
            // table" and so fails this test. The text was simplified above, so runs of white space
            // do not matter.
            if (!sql.startsWith(QLatin1String("create table"), Qt::CaseInsensitive))
                throw Refusal(schemaText(QStringLiteral("%1不是普通的数据表").arg(name)));
            held << lower;
        }
        for (const QString &table : indexedTables)
            if (!held.contains(table))
                throw Refusal(schemaText(QStringLiteral("未知的表%1").arg(table)));
        // every held table's columns by one statement (a statement a table costs a file of a few
        // hundred tables more than the check itself)
        struct Column {
            QString name;
        };
        QHash<QString, QList<Column>> columnsOf;
        QSqlQuery info = m_db.exec(QStringLiteral("select lower(m.name), p.name from sqlite_master m "
                                                  "join pragma_table_xinfo(m.name) p where m.type = 'table' order by m.name, p.cid"));
        // table_xinfo also lists hidden and generated columns, which table_info leaves out, so
        // these too are compared with the expected ones.
        while (info.next())
            columnsOf[info.value(0).toString()] << Column{info.value(1).toString()};
        QStringList ordered;
        // Expressions and columns are checked just for the tables named here, so order must hold
        // every key of expected, in lower case. With order a, b, c and a file holding c and a, the
        // result is a, c.
        for (const QString &table : order) {
            if (!held.contains(table))
                continue;
            const QString runs = ForeignTableExpressions(m_db, table);
            if (!runs.isEmpty())
                throw Refusal(schemaText(table + QStringLiteral("的") + runs));
            QStringList columns;
            for (const Column &c : columnsOf.value(table))
                columns << c.name.toLower();
            QStringList missing, unknown;
            for (const QString &c : expected.value(table))
                if (!columns.contains(c))
                    missing << c;
            for (const QString &c : columns)
                if (!expected.value(table).contains(c))
                    unknown << c;
            // Missing columns are told before unknown ones: with a, b expected and a, c in the
            // file, the refusal names b and not c. The expected names must be in lower case, as
            // the file's are lowered before the comparison.
            if (!missing.isEmpty())
                throw Refusal(schemaText(QStringLiteral("%1缺少字段%2").arg(table, ShortList(missing))));
            if (!unknown.isEmpty())
                throw Refusal(schemaText(QStringLiteral("%1含有未知的字段%2").arg(table, ShortList(unknown))));
            ordered << table;
        }
        return ordered;
    });
}

AttachedSqlite::AttachedSqlite(const db::Database &db, const QString &path, const QString &name,
                               const QHash<QString, QStringList> &expected, const ReadLimits &limits)
    : m_db(db), m_name(name)
{
    sqlite3 *handle = db.sqliteHandle();
    // The name is joined into the attach and detach statements as text, where no value can be
    // bound, so it must be a plain identifier.
    if (!handle || db.inTransaction() || !db::Dialect::isPlainIdentifier(name)) {
        m_why = QStringLiteral("连接不能附加数据库文件");
        return;
    }
    // a file the connection holds already would take two lockings of one file in one connection
    const QString absolute = QFileInfo(path).canonicalFilePath();
    QSqlQuery held = db.exec(QStringLiteral("select file from pragma_database_list"));
    while (held.next()) {
        // Canonical paths resolve links, so one file reached by two paths is recognised. A
        // database without a file gives an empty path, as does a missing file; the emptiness test
        // keeps those two from matching, and the missing file is refused by the check below.
        if (!absolute.isEmpty() && QFileInfo(held.value(0).toString()).canonicalFilePath() == absolute) {
            m_why = QStringLiteral("数据库文件已附加在该连接上");
            return;
        }
    }
    try {
        // This connection ends with the try block, so the file is closed again before it is
        // attached. The order of the keys does not matter, as the returned list is not used.
        const ForeignSqlite file(path, limits);
        file.checkTables(expected, expected.keys());
    } catch (const Refusal &refusal) {
        m_why = refusal.message();
        return;
    }
    // the file's schema runs nothing on this connection while it is attached
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &m_triggers);
    // A value of -1 changes nothing and just reports the present setting, which restoreSettings
    // puts back.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, -1, &m_views);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &m_trusted);
    int on = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on);
    // Set before the attach, so each way out from here on gives the saved settings back.
    m_disarmed = true;
    // a URI opens the file read-only whatever its name holds ("?" and "#" are encoded)
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=ro");
    try {
        db.execute(QStringLiteral("attach database ? as ") + name, {uri});
    } catch (const db::DbError &e) {
        m_why = e.message();
        restoreSettings();
        return;
    }
    m_attached = true;
    // The engine answers 1 for read-only, 0 for writable and -1 for an unknown name, so anything
    // but 1 ends the attachment. m_attached is already true, which detach needs to do its work.
    if (sqlite3_db_readonly(handle, name.toUtf8().constData()) != 1) {
        m_why = QStringLiteral("数据库文件未能以只读方式附加");
        detach();
    }
}

AttachedSqlite::~AttachedSqlite()
{
    detach();
}

void AttachedSqlite::detach() noexcept
{
    // The flag is cleared first, so a second call, as by the destructor after a failed read-only
    // test, detaches nothing. Exceptions stop here because this runs in a destructor.
    if (m_attached) {
        m_attached = false;
        try {
            // statements kept by the connection may still hold the file
            m_db.dropCachedStatements();
            m_db.execRaw(QStringLiteral("detach database ") + m_name);
        } catch (...) {
        }
    }
    restoreSettings();
}

void AttachedSqlite::restoreSettings() noexcept
{
    if (!m_disarmed)
        return;
    m_disarmed = false;
    // Puts back what was found, so a setting that was off stays off. Two guards on one connection
    // must end in reverse order: the first saves 1 and the second 0, so ending the first one early
    // would switch triggers on while the second file is still attached.
    if (sqlite3 *handle = m_db.sqliteHandle()) {
        int was = 0;
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, m_triggers, &was);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, m_views, &was);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, m_trusted, &was);
    }
}

}  // namespace quorin
