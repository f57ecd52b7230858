#pragma once
// The one place that knows the difference between the database engines.
//
// The system's SQL is written in the SQL Server idiom its users' data grew up with, limited to
// the forms below, and translate() turns it into SQLite's or PostgreSQL's:
//   - string concatenation with "||" (both engines; NULL makes the result NULL as in SQL Server);
//   - isnull(a,b) -> coalesce(a,b); len(x) -> length(x); object_id(x) -> lower(x);
//   - left(x,n), right(x,n), substring(x,s,n), getdate(), newid(), dateadd(part,n,d),
//     datediff(part,a,b), get_zjbase(...), number_text(x) (NumberText's figure text),
//     number_or_zero(x) (a stored text's number, 0 for a text that is none: empty, "12abc") and
//     round_away(x,n) (RoundHalfAway), gbk_length(x) (the bytes of the text in the Chinese code page:
//     an ASCII character 1, any other 2) are functions present on both engines (registered on
//     every SQLite connection, created in PostgreSQL by the schema step); date parts are written
//     as bare words (day, month, year, hour, minute, second) as in SQL Server;
//   - "select [distinct] top N ..." -> "select ... limit N" (outermost statement);
//   - "select <list> into T from ..." -> "create table T as select <list> from ...";
//   - "select ... for update" locks the rows read on PostgreSQL; SQLite drops the clause (its
//     first write locks the database, and a transaction that read cannot write over a commit made since);
//   - "#name" temporary tables -> per-connection temporary tables ("create temp table");
//   - "int identity(1,1)" in create table -> the engine's auto-numbered key;
//   - "sysobjects" (name, id, xtype 'U'/'V') and "syscolumns" (name, id) for probing the schema;
//   - "like ?" (a bound pattern) -> "like ? escape '\'" on both engines (see likePattern()).
// Dates are ISO text "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; getdate() and dateadd() give that text.

#include <QString>
#include <QStringList>

namespace quorin::db {

enum class Engine { SQLite, PostgreSQL };

enum class ColumnType {
    Identity,   // auto-numbered integer key
    Integer,
    Float,      // double precision (SQL Server float)
    Text,       // varchar(size), or unbounded text when size is 0
    Blob,
};

class Dialect {
public:
    explicit Dialect(Engine engine = Engine::SQLite) : m_engine(engine) {}
    Engine engine() const { return m_engine; }
    QString name() const { return m_engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql"); }

    // Translates one statement written in the system's idiom (see above). Translations are
    // remembered per engine (a bounded, thread-safe memory), so a statement run again and again
    // is worked out once.
    QString translate(const QString &sql) const;

    // The column type text used in create/alter statements.
    QString columnType(ColumnType type, int size = 0) const;
    // "alter table t add c <type>"
    QString addColumn(const QString &table, const QString &column, ColumnType type, int size = 0) const;
    // The SQL of a number's text with the decimals given, as DecimalText(x, decimals)
    // writes it ("87.50", "-5.00"), for a statement that writes many rows' texts at once.
    QString fixedText(const QString &expr, int decimals) const;

    // The functions the idiom relies on, for engines that keep them in the database
    // (PostgreSQL): each one's name, its source (the text between the "$$" of its statement, as
    // the engine keeps it) and the "create or replace function" statement. Empty for SQLite,
    // whose functions live in the connection.
    struct SupportFunction {
        QString name;
        QString source;
        QString ddl;
    };
    QList<SupportFunction> supportFunctions() const;

    // The pattern of a "like ?" comparison that finds typed text as it is: its "\", "%" and "_"
    // are escaped, and "%" stands where the match asks for it. Every "like" with a bound pattern
    // escapes with "\" (see above), so a typed "\" at the end or a "%" never reaches the engine
    // as pattern syntax. Every "like" with text from the operator or a file takes its pattern here.
    // Pattern is for an operator who chose "like" and writes the wildcards: "%" and "_" stay
    // wildcards, and only "\" is escaped.
    enum class LikeMatch { Exact, Prefix, Contains, Pattern };   // "text", "text%", "%text%", as typed
    static QString likePattern(const QString &typed, LikeMatch match);

    // Quotes a text as an SQL literal. Only for values the program itself produced (schema
    // steps, identifiers already checked against the schema); outside values are bound.
    static QString literal(const QString &text);
    // True when the name is a plain identifier (ASCII letters, digits, underscore, Chinese characters;
    // not starting with a digit; at most 63 bytes).
    static bool isPlainIdentifier(const QString &name);

private:
    QString translateText(const QString &sql) const;
    Engine m_engine;
};

// The patterns of typed text most "like ?" comparisons take: its start, or a part anywhere.
inline QString likePrefix(const QString &typed)
{
    return Dialect::likePattern(typed, Dialect::LikeMatch::Prefix);
}
inline QString likeContaining(const QString &typed)
{
    return Dialect::likePattern(typed, Dialect::LikeMatch::Contains);
}

// Registers the idiom's functions (left, right, getdate, newid, dateadd, datediff, get_zjbase...)
// on an open SQLite connection handle. Called for every SQLite connection the layer opens.
void registerSqliteFunctions(void *sqliteHandle);

}  // namespace quorin::db
