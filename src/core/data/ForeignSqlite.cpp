#include "core/data/ForeignSqlite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

#include "core/data/Refusal.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin {

struct ForeignSqlite::Clock {
    QElapsedTimer timer;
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

int foreignProgress(void *data)
{
    auto *clock = static_cast<ForeignSqlite::Clock *>(data);
    if (clock->timer.elapsed() > clock->millis) {
        clock->spent = true;
        return 1;
    }
    return 0;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The name of the function the SQL expression calls first, empty when it calls none; the functions
// in `passed` are passed over (their arguments are still looked at). A word followed by "(" is a
// call unless it is one of the words of the expression syntax itself; texts, quoted names and
// comments are passed over.
QString firstCall(QStringView sql, const QSet<QString> &passed = {})
{
    static const QSet<QString> syntax = {
        QStringLiteral("in"),   QStringLiteral("not"),  QStringLiteral("and"),     QStringLiteral("or"),
        QStringLiteral("is"),   QStringLiteral("like"), QStringLiteral("glob"),    QStringLiteral("between"),
        QStringLiteral("case"), QStringLiteral("when"), QStringLiteral("then"),    QStringLiteral("else"),
        QStringLiteral("cast"), QStringLiteral("escape"), QStringLiteral("collate"), QStringLiteral("check"),
        QStringLiteral("default"),
    };
    QString word;       // the last word, while only blanks follow it
    QString previous;   // the word before it ("as" makes it a type name: cast(x as varchar(20)))
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            QString quoted;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {   // a doubled quote
                        quoted += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                quoted += sql[j++];
            }
            i = j + 1;
            previous = word;
            word = c == u'\'' ? QString() : quoted.toLower();   // a text is no name, a quoted name is one
            continue;
        }
        if (c.isLetter() || c == u'_' || c.unicode() > 0x7f) {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$' || sql[j].unicode() > 0x7f))
                ++j;
            previous = word;
            word = sql.mid(i, j - i).toString().toLower();
            i = j;
            continue;
        }
        if (c == u'(' && !word.isEmpty() && !syntax.contains(word) && previous != QLatin1String("as")
            && !passed.contains(word))
            return word;
        word.clear();
        previous.clear();
        ++i;
    }
    return {};
}

// The expressions of the CHECK constraints of a CREATE TABLE statement, each without its
// parentheses.
QStringList checkExpressions(const QString &sql)
{
    QStringList out;
    static const QRegularExpression check(QStringLiteral("\\bcheck\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    for (auto it = check.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // the balanced parentheses from the match's "(" (texts and quoted names may hold either)
        int depth = 0;
        QChar quote;
        const qsizetype start = m.capturedEnd() - 1;
        qsizetype i = start;
        for (; i < sql.size(); ++i) {
            const QChar c = sql[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"' || c == u'`')
                quote = c;
            else if (c == u'[')
                quote = QChar(u']');
            else if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                break;
        }
        out << sql.mid(start + 1, i - start - 1);
    }
    return out;
}

// What of a CREATE INDEX statement is computed: all after the table's name ("(<columns or
// expressions>) [WHERE <expression>]"), found past the first ON outside texts, quoted names and
// comments. The whole statement when it is not of that form.
QString indexedPart(const QString &sql)
{
    const qsizetype n = sql.size();
    const auto skipBlank = [&](qsizetype i) {
        for (;;) {
            while (i < n && sql[i].isSpace())
                ++i;
            if (i + 1 < n && sql[i] == u'-' && sql[i + 1] == u'-') {
                while (i < n && sql[i] != u'\n')
                    ++i;
            } else if (i + 1 < n && sql[i] == u'/' && sql[i + 1] == u'*') {
                const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
            } else {
                return i;
            }
        }
    };
    // one name, quoted or not; returns where it ends
    const auto skipName = [&](qsizetype i) {
        if (i < n && (sql[i] == u'"' || sql[i] == u'`' || sql[i] == u'[' || sql[i] == u'\'')) {
            const QChar close = sql[i] == u'[' ? QChar(u']') : sql[i];
            for (++i; i < n; ++i) {
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        ++i;
                        continue;
                    }
                    return i + 1;
                }
            }
            return n;
        }
        while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$' || sql[i].unicode() > 0x7f))
            ++i;
        return i;
    };
    const auto word = [&](qsizetype i, qsizetype end, const char *w) {
        return sql.mid(i, end - i).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    // CREATE [UNIQUE] INDEX [IF NOT EXISTS] [<schema>.]<name> ON [<schema>.]<table> <the rest>
    qsizetype i = skipBlank(0);
    for (qsizetype end = skipName(i); end > i && !word(i, end, "index"); end = skipName(i))
        i = skipBlank(end);
    i = skipBlank(skipName(i));   // past INDEX
    for (const char *w : {"if", "not", "exists"}) {
        const qsizetype end = skipName(i);
        if (word(i, end, w))
            i = skipBlank(end);
    }
    const auto skipQualified = [&](qsizetype at) {
        at = skipBlank(skipName(at));
        return at < n && sql[at] == u'.' ? skipBlank(skipName(skipBlank(at + 1))) : at;
    };
    i = skipQualified(i);
    const qsizetype on = skipName(i);
    if (on == i || !word(i, on, "on"))
        return sql;   // not as expected: all of it is looked at
    return sql.mid(skipQualified(skipBlank(on)));
}

}  // namespace

QString SqliteTableExpressions(const db::Database &db, const QString &table, const QString &schema)
{
    if (db.engine() != db::Engine::SQLite || !db::Dialect::isPlainIdentifier(schema))
        return {};
    // hidden: 2 and 3 are the generated columns (1 the hidden columns of a virtual table)
    QSqlQuery columns = db.exec(QStringLiteral("select name, hidden, dflt_value from pragma_table_xinfo(?, ?)"), {table, schema});
    while (columns.next()) {
        const QString column = columns.value(0).toString();
        if (columns.value(1).toInt() >= 2)
            return QStringLiteral("字段%1是计算字段").arg(column);
        const QString call = firstCall(columns.value(2).toString());
        if (!call.isEmpty())
            return QStringLiteral("字段%1的默认值调用函数%2").arg(column, call);
    }
    const QString sql = db.scalar(QStringLiteral("select sql from %1.sqlite_master where type = 'table' and lower(name) = lower(?)").arg(schema),
                                  {table})
                            .toString();
    for (const QString &expression : checkExpressions(sql)) {
        const QString call = firstCall(expression);
        if (!call.isEmpty())
            return QStringLiteral("约束调用函数%1").arg(call);
    }
    // An index on an expression, or one kept for the rows of a WHERE, computes it as a row is
    // written. The functions of this system's own keys (a text key taken without its NULLs, case or
    // blanks) cost no more than the value they are given and give no more than it: only they pass.
    static const QSet<QString> keyFunctions = {
        QStringLiteral("coalesce"), QStringLiteral("ifnull"), QStringLiteral("nullif"), QStringLiteral("lower"),
        QStringLiteral("upper"),    QStringLiteral("trim"),   QStringLiteral("ltrim"),  QStringLiteral("rtrim"),
    };
    QSqlQuery indexes = db.exec(QStringLiteral("select name, sql from %1.sqlite_master where type = 'index' "
                                               "and lower(tbl_name) = lower(?) and sql is not null")
                                    .arg(schema),
                                {table});
    while (indexes.next()) {
        const QString call = firstCall(indexedPart(indexes.value(1).toString()), keyFunctions);
        if (!call.isEmpty())
            return QStringLiteral("索引%1调用函数%2").arg(indexes.value(0).toString(), call);
    }
    return {};
}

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
    m_clock->millis = limits.millis;
    m_clock->timer.start();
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
        while (info.next())
            columnsOf[info.value(0).toString()] << Column{info.value(1).toString()};
        QStringList ordered;
        for (const QString &table : order) {
            if (!held.contains(table))
                continue;
            const QString runs = SqliteTableExpressions(m_db, table);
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
    if (!handle || db.inTransaction() || !db::Dialect::isPlainIdentifier(name)) {
        m_why = QStringLiteral("连接不能附加数据库文件");
        return;
    }
    // a file the connection holds already would take two lockings of one file in one connection
    const QString absolute = QFileInfo(path).canonicalFilePath();
    QSqlQuery held = db.exec(QStringLiteral("select file from pragma_database_list"));
    while (held.next()) {
        if (!absolute.isEmpty() && QFileInfo(held.value(0).toString()).canonicalFilePath() == absolute) {
            m_why = QStringLiteral("数据库文件已附加在该连接上");
            return;
        }
    }
    try {
        const ForeignSqlite file(path, limits);
        file.checkTables(expected, expected.keys());
    } catch (const Refusal &refusal) {
        m_why = refusal.message();
        return;
    }
    // the file's schema runs nothing on this connection while it is attached
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &m_triggers);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, -1, &m_views);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &m_trusted);
    int on = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &on);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on);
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
    if (sqlite3 *handle = m_db.sqliteHandle()) {
        int was = 0;
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, m_triggers, &was);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, m_views, &was);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, m_trusted, &was);
    }
}

}  // namespace quorin
