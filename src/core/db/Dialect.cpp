/*
 * Rewrites SQL written in a SQL Server style so that SQLite and PostgreSQL accept it, and gives
 * both engines the functions that the rewritten text calls. A statement is cut into tokens, edited
 * in place by a fixed series of passes and joined again, with recent results remembered per
 * engine. Functions an engine lacks come from two sides: PostgreSQL gets them as create function
 * statements, SQLite as C callbacks registered on a connection. The two sets are meant to give the
 * same text and numbers, so a change to one function needs the same change in its twin. Helpers
 * for column types, literals, like patterns and fixed decimals write the remaining engine-specific
 * SQL.
 */
#include "core/db/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUuid>
#include <QVector>
#include <sqlite3.h>

#include "core/db/LruCache.h"
#include "core/util/Text.h"
#include <cmath>
#include <cstdio>

namespace quorin::db {

namespace {

// Param is a named :name placeholder; a bare ? comes out as Punct. Quoted covers both "name" and
// [name], and since the keyword tests accept Word only, a name in quotes or brackets is not
// mistaken for a keyword.
enum class Tok { Space, Word, String, Quoted, Number, Param, Punct, Comment };

// The rewriting passes replace text but mostly leave kind as it was, so one Word token may end up
// holding several words, such as "temp table", or none at all.
struct Token {
    Tok kind;
    QString text;
};

// A leading # has to belong to the word, because the passes recognise a temporary table by a Word
// token that starts with it.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('@'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$'); }

// Splits the statement without losing a character: joining the texts of all tokens gives the input
// back, so whatever no pass touches reaches the engine exactly as written. Each branch moves i
// forward by at least one, which is what ends the loop. An unterminated string or quoted name
// simply runs to the end of the text.
QVector<Token> tokenize(const QString &sql)
{
    QVector<Token> out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            out.append({Tok::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The line end is left out of the comment and becomes part of the next Space token, so
            // the text after it stays on its own line when the tokens are joined.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            out.append({Tok::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    // A doubled quote is an escaped quote inside the string, not its end: 'it''s'
                    // stays one token, and keywords or colons within it are not rewritten.
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.append({Tok::String, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            ++i;
            while (i < n && sql.at(i) != close)
                ++i;
            if (i < n)
                ++i;
            out.append({Tok::Quoted, sql.mid(start, i - start)});
        } else if (c == QLatin1Char(':') && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
                   && !(i > 0 && sql.at(i - 1) == QLatin1Char(':'))) {
            // The colon must be followed by a letter or underscore and not preceded by another
            // colon. In x::text the first colon fails the first test and the second colon fails
            // the second, so a PostgreSQL cast comes out as two Punct tokens and a word instead of
            // a parameter.
            ++i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')))
                ++i;
            out.append({Tok::Param, sql.mid(start, i - start)});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            // Signs and exponents are not taken in: 1e5 gives the Number 1 and the Word e5, which
            // join back to the same text.
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.')))
                ++i;
            out.append({Tok::Number, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            ++i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            out.append({Tok::Word, sql.mid(start, i - start)});
        } else {
            ++i;
            out.append({Tok::Punct, QString(c)});
        }
    }
    return out;
}

// Compares the whole text of a Word token, ignoring case. A token already rewritten to "temp
// table" therefore no longer counts as "table".
bool is(const Token &t, const char *word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool isPunct(const Token &t, char c) { return t.kind == Tok::Punct && !t.text.isEmpty() && t.text.at(0) == QLatin1Char(c); }

// Index of the next token that is not blank or a comment, or -1.
int nextSolid(const QVector<Token> &t, int from)
{
    // A start index past the end gives -1, so callers can pass i + 1 without checking it first.
    // They must test for -1 before using the result as an index.
    for (int i = from; i < t.size(); ++i)
        if (t[i].kind != Tok::Space && t[i].kind != Tok::Comment)
            return i;
    return -1;
}

// Removes a token and the blank that follows it.
void erase(QVector<Token> &t, int i)
{
    // The token stays in the vector as an empty blank, so indexes found earlier remain valid and a
    // caller can erase several tokens one after another. The changed kind also makes nextSolid()
    // and the later passes step over it.
    t[i].text.clear();
    t[i].kind = Tok::Space;
    if (i + 1 < t.size() && t[i + 1].kind == Tok::Space)
        t[i + 1].text.clear();
}

QString join(const QVector<Token> &t)
{
    QString s;
    for (const Token &tok : t)
        s += tok.text;
    return s;
}

// Maps the short forms of a date part to one name, so mm and m both give month while mi and n give
// minute. An unknown part comes back in lower case. It runs during translation, which matters for
// PostgreSQL because its functions compare against the full names only, and again inside the
// SQLite callbacks.
QString normalisePart(const QString &part)
{
    static const QHash<QString, QString> parts = {
        {QStringLiteral("day"), QStringLiteral("day")},       {QStringLiteral("dd"), QStringLiteral("day")},
        {QStringLiteral("d"), QStringLiteral("day")},         {QStringLiteral("dy"), QStringLiteral("day")},
        {QStringLiteral("dayofyear"), QStringLiteral("day")}, {QStringLiteral("month"), QStringLiteral("month")},
        {QStringLiteral("mm"), QStringLiteral("month")},      {QStringLiteral("m"), QStringLiteral("month")},
        {QStringLiteral("year"), QStringLiteral("year")},     {QStringLiteral("yy"), QStringLiteral("year")},
        {QStringLiteral("yyyy"), QStringLiteral("year")},     {QStringLiteral("quarter"), QStringLiteral("quarter")},
        {QStringLiteral("qq"), QStringLiteral("quarter")},    {QStringLiteral("q"), QStringLiteral("quarter")},
        {QStringLiteral("week"), QStringLiteral("week")},     {QStringLiteral("wk"), QStringLiteral("week")},
        {QStringLiteral("ww"), QStringLiteral("week")},       {QStringLiteral("hour"), QStringLiteral("hour")},
        {QStringLiteral("hh"), QStringLiteral("hour")},       {QStringLiteral("minute"), QStringLiteral("minute")},
        {QStringLiteral("mi"), QStringLiteral("minute")},     {QStringLiteral("n"), QStringLiteral("minute")},
        {QStringLiteral("second"), QStringLiteral("second")}, {QStringLiteral("ss"), QStringLiteral("second")},
        {QStringLiteral("s"), QStringLiteral("second")},
    };
    return parts.value(part.toLower(), part.toLower());
}

// Gives the engine's type for a column type word, or the word unchanged, in its original case,
// when there is nothing to map. Only the word itself is replaced, so nvarchar(50) becomes
// varchar(50) with its length kept.
QString typeWord(const QString &word, Engine engine)
{
    const QString w = word.toLower();
    if (w == QLatin1String("nvarchar"))
        return QStringLiteral("varchar");
    if (w == QLatin1String("nchar"))
        return QStringLiteral("char");
    if (w == QLatin1String("ntext"))
        return QStringLiteral("text");
    if (w == QLatin1String("image") || w == QLatin1String("varbinary"))
        return engine == Engine::SQLite ? QStringLiteral("blob") : QStringLiteral("bytea");
    if (w == QLatin1String("bit") || w == QLatin1String("tinyint"))
        return QStringLiteral("smallint");
    // Dates are stored as text. The form yyyy-MM-dd HH:mm:ss, which getdate and dateadd produce,
    // is exactly 19 characters long and also sorts in time order.
    if (w == QLatin1String("datetime") || w == QLatin1String("smalldatetime"))
        return QStringLiteral("varchar(19)");
    if (w == QLatin1String("money"))
        return QStringLiteral("numeric(19,4)");
    if (w == QLatin1String("float") && engine == Engine::PostgreSQL)
        return QStringLiteral("double precision");
    return word;
}

QString sysobjectsView(Engine engine)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("(select name, lower(name) as id, case type when 'view' then 'V' else 'U' end as xtype "
                              "from sqlite_master where type in ('table','view'))");
    return QStringLiteral("(select table_name::text as name, table_name::text as id, "
                          "case table_type when 'VIEW' then 'V' else 'U' end as xtype "
                          "from information_schema.tables where table_schema = current_schema())");
}

// The id uses the same lower-case table name as in sysobjectsView(), so the two can be joined on
// id. Both need to change together if the id ever takes another form.
QString syscolumnsView(Engine engine)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("(select p.name as name, lower(m.name) as id from sqlite_master m, pragma_table_info(m.name) p "
                              "where m.type in ('table','view'))");
    return QStringLiteral("(select column_name::text as name, table_name::text as id from information_schema.columns "
                          "where table_schema = current_schema())");
}

}  // namespace

// True when a name can stand in SQL without quotes. The limit counts UTF-8 bytes, not characters:
// a common Chinese character takes 3 bytes, so 21 of them (63 bytes) pass and 22 (66 bytes) do
// not. Reserved words are not considered here.
bool Dialect::isPlainIdentifier(const QString &name)
{
    // PostgreSQL keeps 63 bytes of a name; the bureau's tables carry Chinese names, which both
    // engines take unquoted and neither folds.
    if (name.isEmpty() || name.toUtf8().size() > 63 || name.at(0).isDigit())
        return false;
    for (QChar c : name) {
        // The code point test comes first because isLetterOrNumber() is also true for letters of
        // other scripts, which are accepted only when they are Han.
        const bool ascii = c.unicode() <= 127 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
        const bool han = c.script() == QChar::Script_Han && c.isLetter();
        if (!ascii && !han)
            return false;
    }
    return true;
}

// Builds the value to bind to a like parameter, with a backslash as the escape character that
// translateText() declares. With Contains, 50% becomes %50\%%, so the typed percent sign matches
// only itself.
QString Dialect::likePattern(const QString &typed, LikeMatch match)
{
    QString escaped;
    escaped.reserve(typed.size() + 2);
    const bool wildcards = match == LikeMatch::Pattern;
    for (const QChar c : typed) {
        // The backslash is escaped in every mode, even when the user's own wildcards are kept;
        // otherwise a typed backslash would escape the character after it.
        if (c == QLatin1Char('\\') || (!wildcards && (c == QLatin1Char('%') || c == QLatin1Char('_'))))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    switch (match) {
    case LikeMatch::Exact:
    case LikeMatch::Pattern:
        return escaped;
    case LikeMatch::Prefix:
        return escaped + QLatin1Char('%');
    case LikeMatch::Contains:
        break;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Wraps the text in single quotes and doubles those inside, so O'Neil gives 'O''Neil'. The result
// is a complete literal and must not be quoted again.
QString Dialect::literal(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Gives the type text for a column definition. The size counts only for Text, where zero or less
// means unlimited text.
QString Dialect::columnType(ColumnType type, int size) const
{
    switch (type) {
    case ColumnType::Identity:
        // The text already contains primary key, so a definition that uses it must not add
        // another. SQLite accepts autoincrement only on a column declared as integer primary key,
        // hence the exact wording.
        return m_engine == Engine::SQLite ? QStringLiteral("integer primary key autoincrement")
                                          : QStringLiteral("integer generated by default as identity primary key");
    case ColumnType::Integer:
        return QStringLiteral("integer");
    case ColumnType::Float:
        return QStringLiteral("double precision");
    case ColumnType::Text:
        return size > 0 ? QStringLiteral("varchar(%1)").arg(size) : QStringLiteral("text");
    case ColumnType::Blob:
        return m_engine == Engine::SQLite ? QStringLiteral("blob") : QStringLiteral("bytea");
    }
    return QStringLiteral("text");
}

// Builds an expression that yields a number as text with a fixed count of decimals. For x and 2,
// SQLite gets printf('%.2f',round_away(x,2)) and PostgreSQL gets to_char(round(cast(x as
// numeric),2),'FM999999999999990.00'). Rounding happens before formatting in both, so that the
// formatter only has to write out digits already decided. The expression is inserted as it stands
// and must be valid SQL for the engine.
QString Dialect::fixedText(const QString &expr, int decimals) const
{
    if (m_engine == Engine::SQLite)
        return QStringLiteral("printf('%.%1f',round_away(%2,%1))").arg(decimals).arg(expr);
    // FM removes the padding blanks, and the 0 before the point keeps a leading zero, so a half
    // shows as 0.50 and not .50. Without decimals the point is left out too, since to_char would
    // otherwise leave it hanging at the end.
    const QString format = decimals > 0 ? QStringLiteral("FM999999999999990.") + QString(decimals, QLatin1Char('0'))
                                        : QStringLiteral("FM999999999999990");
    return QStringLiteral("to_char(round(cast(%1 as numeric),%2),'%3')").arg(expr).arg(decimals).arg(format);
}

QString Dialect::addColumn(const QString &table, const QString &column, ColumnType type, int size) const
{
    if (type == ColumnType::Identity)  // neither engine adds an auto-numbered key to a filled table
        type = ColumnType::Integer;
    return QStringLiteral("alter table %1 add %2 %3").arg(table, column, columnType(type, size));
}

namespace {
// What number_or_zero reads as a number, on both engines alike: digits with an optional sign,
// point and exponent, blanks (spaces, tabs, line ends) around them allowed.
const char *const kNumberPattern = "^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]{1,4})?$";
// Remembered translations of one engine. Statements are few and repeat (the same ones per form,
// import or report), and the token walk costs far more than a lookup. Very long texts are
// mostly one-off generated lists and are not kept.
struct TranslationMemory {
    // Counted per engine, since each engine has a memory of its own.
    static constexpr qsizetype kEntries = 512;
    // Measured in QString characters of the source statement, not of its translation.
    static constexpr qsizetype kLongestKept = 8192;
    // Guards entries for lookups as well as inserts. The pointer returned by find() is only read
    // while the mutex is held, because an insert from another thread could drop the entry it
    // points to.
    QMutex mutex;
    LruCache<QString, QString> entries{kEntries};
};

// The memories are function statics, so every Dialect of the same engine shares one across the
// whole process. They are kept apart by engine because the same source text translates differently
// for each.
TranslationMemory &translationMemory(Engine engine)
{
    static TranslationMemory memories[2];
    return memories[engine == Engine::SQLite ? 0 : 1];
}
}  // namespace

// Looks the statement up by its exact text and translates it only when it is not remembered. This
// is sound because translateText() depends on nothing but the text and the engine; if it ever
// comes to depend on anything else, that has to become part of the key.
QString Dialect::translate(const QString &sql) const
{
    if (sql.size() > TranslationMemory::kLongestKept)
        return translateText(sql);
    TranslationMemory &memory = translationMemory(m_engine);
    {
        // The lock ends with this block, so a long translation does not hold up other threads. Two
        // threads may then translate the same new statement at once, which costs some time but
        // gives both the same text.
        QMutexLocker lock(&memory.mutex);
        if (const QString *known = memory.entries.find(sql))
            return *known;
    }
    QString text = translateText(sql);
    QMutexLocker lock(&memory.mutex);
    memory.entries.insert(sql, text);
    return text;
}

// Runs the passes over one token list, and their order matters: names in brackets are settled
// first, then the shape of a select, then temporary tables, and last the word by word rewrites.
// The text is treated as one statement, whose kind is taken from its first word.
QString Dialect::translateText(const QString &sql) const
{
    QVector<Token> t = tokenize(sql);

    // Statement shape: what kind of statement, for the rewrites that only apply to some.
    const int first = nextSolid(t, 0);
    const bool isCreate = first >= 0 && is(t[first], "create");
    const bool isAlter = first >= 0 && is(t[first], "alter");
    const bool isSelect = first >= 0 && is(t[first], "select");
    const bool isDrop = first >= 0 && is(t[first], "drop");

    // Example with both: select top 5 a into #x from b sets the suffix to " limit 5" and the
    // prefix to "create temp table x as ", and the result is create temp table x as select a from
    // b limit 5.
    QString prefix;   // text put before the statement
    QString suffix;   // text put after it

    // N'...' unicode literals: the prefix means nothing to either engine.
    for (int i = 0; i + 1 < t.size(); ++i)
        if (t[i].kind == Tok::Word && (t[i].text == QLatin1String("N") || t[i].text == QLatin1String("n")) && t[i + 1].kind == Tok::String)
            t[i].text.clear();

    // Bracketed identifiers.
    for (Token &tok : t) {
        // Bracketed names are lowered because PostgreSQL folds unquoted names to lower case:
        // [Name] becomes name and [My Col] becomes "my col". The token keeps its Quoted kind, so a
        // column written as [image] is not taken for a type further down. Names in double quotes
        // are left as they are.
        if (tok.kind == Tok::Quoted && tok.text.startsWith(QLatin1Char('['))) {
            const QString inner = tok.text.mid(1, tok.text.size() - 2);
            tok.text = isPlainIdentifier(inner) ? inner.toLower() : QLatin1Char('"') + inner.toLower() + QLatin1Char('"');
        }
    }

    // select [distinct] top N ... -> select ... limit N
    if (isSelect) {
        int i = nextSolid(t, first + 1);
        if (i >= 0 && is(t[i], "distinct"))
            i = nextSolid(t, i + 1);
        if (i >= 0 && is(t[i], "top")) {
            const int num = nextSolid(t, i + 1);
            // Only a plain number after top is moved. Anything else, such as a parenthesised
            // expression, leaves the statement as it was.
            if (num >= 0 && t[num].kind == Tok::Number) {
                suffix = QStringLiteral(" limit ") + t[num].text;
                erase(t, i);
                erase(t, num);
            }
        }
    }

    // select ... for update: PostgreSQL locks the rows read until the transaction ends. SQLite has
    // no row locks and no such clause: its first write locks the whole database, and a transaction
    // that read before another connection's commit cannot write after it.
    bool droppedLock = false;
    if (isSelect && m_engine == Engine::SQLite) {
        int last = -1, beforeLast = -1;
        // Walks all solid tokens to find the last two, so the clause is recognised only at the
        // very end of the statement, with at most blanks or comments after it.
        for (int i = nextSolid(t, 0); i >= 0; i = nextSolid(t, i + 1)) {
            beforeLast = last;
            last = i;
        }
        if (beforeLast >= 0 && is(t[beforeLast], "for") && is(t[last], "update")) {
            erase(t, beforeLast);
            erase(t, last);
            droppedLock = true;
        }
    }

    // select <list> into T from ... -> create table T as select <list> from ...
    if (isSelect) {
        // Parentheses are counted so that only the outer select list is searched: a from or into
        // inside a subquery is passed over, and the first from at the outer level ends the search.
        int depth = 0;
        for (int i = first + 1; i < t.size(); ++i) {
            if (isPunct(t[i], '('))
                ++depth;
            else if (isPunct(t[i], ')'))
                --depth;
            else if (depth == 0 && is(t[i], "from"))
                break;
            else if (depth == 0 && is(t[i], "into")) {
                const int name = nextSolid(t, i + 1);
                if (name < 0 || t[name].kind != Tok::Word)
                    break;
                QString table = t[name].text;
                const bool temp = table.startsWith(QLatin1Char('#'));
                if (temp)
                    table = table.mid(1);
                prefix = (temp ? QStringLiteral("create temp table ") : QStringLiteral("create table ")) + table + QStringLiteral(" as ");
                // Erasing the table name here, and not just blanking its text, turns it into a
                // Space token. The pass for # names below then does not meet it a second time; the
                // # was already removed when the prefix was built.
                erase(t, i);
                erase(t, name);
                break;
            }
        }
    }

    // #temporary tables
    for (int i = 0; i < t.size(); ++i) {
        // The # is dropped wherever such a name appears, in any kind of statement. Only create and
        // drop also look back to the word before the name: create table #x becomes create temp
        // table x, and drop table #x becomes drop table if exists x, which does not fail when the
        // table was never made.
        if (t[i].kind != Tok::Word || !t[i].text.startsWith(QLatin1Char('#')))
            continue;
        const QString name = t[i].text.mid(1);
        t[i].text = name;
        if (isCreate) {
            // create table #x -> create temp table x
            for (int j = i - 1; j >= 0; --j) {
                if (t[j].kind == Tok::Space)
                    continue;
                if (is(t[j], "table"))
                    t[j].text = QStringLiteral("temp table");
                break;
            }
        } else if (isDrop) {
            for (int j = i - 1; j >= 0; --j) {
                if (t[j].kind == Tok::Space)
                    continue;
                if (is(t[j], "table"))
                    t[j].text = QStringLiteral("table if exists");
                break;
            }
        }
    }

    for (int i = 0; i < t.size(); ++i) {
        Token &tok = t[i];
        if (tok.kind != Tok::Word)
            continue;
        // Looking at the next solid token tells a function from a keyword or column of the same
        // name: left(a, 2) is a call, while left in a left join is not.
        const int next = nextSolid(t, i + 1);
        const bool call = next >= 0 && isPunct(t[next], '(');
        if (call) {
            if (is(tok, "isnull"))
                tok.text = QStringLiteral("coalesce");
            else if (is(tok, "len"))
                tok.text = QStringLiteral("length");
            else if (is(tok, "object_id"))
                tok.text = QStringLiteral("lower");
            else if (m_engine == Engine::SQLite && (is(tok, "left") || is(tok, "right")))
                tok.text = QStringLiteral("str_") + tok.text.toLower();   // keywords in SQLite
            else if (is(tok, "dateadd") || is(tok, "datediff") || is(tok, "datepart")) {
                // The date part is a bare word in the source, which both engines would read as a
                // column name. It is turned into a string literal, so dateadd(mm, 1, d) becomes
                // dateadd('month', 1, d). A part that is already a string is not touched.
                const int part = nextSolid(t, next + 1);
                if (part >= 0 && t[part].kind == Tok::Word)
                    t[part].text = literal(normalisePart(t[part].text));
            } else if ((isCreate || isAlter) && (is(tok, "int") || is(tok, "integer") || is(tok, "bigint"))) {
                // handled below with identity
            } else if ((isCreate || isAlter) && (is(tok, "nvarchar") || is(tok, "nchar")))
                tok.text = typeWord(tok.text, m_engine);
        }
        // like ? -> like ? escape '\': a bound pattern escapes with a backslash on both engines
        // (PostgreSQL's default; SQLite has none of its own), as likePattern() writes it
        if (is(tok, "like") && next >= 0 && (t[next].kind == Tok::Param || isPunct(t[next], '?'))) {
            // An escape clause written in the statement wins, and a second one would be a syntax
            // error. Patterns given as literals instead of parameters are not changed.
            const int after = nextSolid(t, next + 1);
            if (after < 0 || !is(t[after], "escape"))
                t[next].text += QStringLiteral(" escape '\\'");
        }
        const bool qualified = next >= 0 && isPunct(t[next], '.');
        // The catalogue name is replaced by a subquery carrying the old name as its alias. A
        // qualified use such as sysobjects.name is left alone because it then refers to that
        // alias.
        if (!call && !qualified && (is(tok, "sysobjects") || is(tok, "syscolumns"))) {
            const bool objects = is(tok, "sysobjects");
            tok.text = (objects ? sysobjectsView(m_engine) : syscolumnsView(m_engine)) + QLatin1Char(' ') + tok.text.toLower();
        }
        // Type words are only mapped in create and alter statements, so that a column called image
        // or money in a query keeps its name.
        if ((isCreate || isAlter) && !call) {
            if (is(tok, "ntext") || is(tok, "image") || is(tok, "bit") || is(tok, "tinyint") || is(tok, "datetime")
                || is(tok, "smalldatetime") || is(tok, "money") || is(tok, "float") || is(tok, "varbinary"))
                tok.text = typeWord(tok.text, m_engine);
        }
        // <int> identity(1,1) [not null] [primary key] -> the engine's auto-numbered key
        if ((isCreate || isAlter) && (is(tok, "int") || is(tok, "integer") || is(tok, "bigint"))) {
            // Example: id int identity(1,1) not null primary key. The end index first moves to the
            // closing parenthesis, then over not null, then over primary key; everything after int
            // up to there is cleared, and int itself becomes the engine's whole identity
            // definition. The start and step given in the parentheses are not carried over.
            const int id = nextSolid(t, i + 1);
            if (id >= 0 && is(t[id], "identity")) {
                int end = id;
                const int open = nextSolid(t, id + 1);
                if (open >= 0 && isPunct(t[open], '(')) {
                    int j = open;
                    while (j < t.size() && !isPunct(t[j], ')'))
                        ++j;
                    end = j;
                }
                // swallow "not null" / "primary key" that follow
                for (;;) {
                    const int a = nextSolid(t, end + 1);
                    const int b = a >= 0 ? nextSolid(t, a + 1) : -1;
                    if (a >= 0 && b >= 0 && ((is(t[a], "not") && is(t[b], "null")) || (is(t[a], "primary") && is(t[b], "key"))))
                        end = b;
                    else
                        break;
                }
                for (int j = i + 1; j <= end; ++j)
                    t[j].text.clear();
                tok.text = columnType(ColumnType::Identity);
            }
        }
    }

    QString out = join(t);
    // Erasing for update leaves the blank that stood before it, which is trimmed here.
    if (droppedLock)
        out = out.trimmed();
    if (!suffix.isEmpty()) {
        // keep a trailing semicolon last
        QString trimmed = out;
        // Trailing blanks and semicolons are cut off and not put back, so that the limit joins the
        // statement instead of following its end: select top 5 * from t; becomes select * from t
        // limit 5.
        while (!trimmed.isEmpty() && (trimmed.back().isSpace() || trimmed.back() == QLatin1Char(';')))
            trimmed.chop(1);
        out = trimmed + suffix;
    }
    return prefix + out;
}

// Gives the create statements for the functions PostgreSQL lacks, each with its name and body
// taken out separately. The list is empty for SQLite, where registerSqliteFunctions() supplies the
// same functions.
QList<Dialect::SupportFunction> Dialect::supportFunctions() const
{
    QList<SupportFunction> functions;
    if (m_engine == Engine::SQLite)
        return functions;
    // The name is read from the statement text, so each entry below must begin with exactly this
    // wording, in lower case and with single blanks, or its name comes out empty.
    static const QRegularExpression named(QStringLiteral("^create or replace function (\\w+)\\("));
    // The order is that of creation: number_text_e stands before number_text because PostgreSQL
    // checks the body of an SQL function when it is created, and the call must already resolve. As
    // an example of the two, 2.5e16 is past the plain range, so number_text_e finds the exponent
    // 16 and the mantissa 2.50000000000000, trims the zeros and returns 2.5e+16.
    const QStringList statements{
        QStringLiteral("create or replace function getdate() returns text language sql volatile as "
                       "$$ select to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS') $$"),
        QStringLiteral("create or replace function newid() returns text language sql volatile as "
                       "$$ select upper(replace(gen_random_uuid()::text, '-', '')) $$"),
        QStringLiteral("create or replace function charindex(sub text, s text) returns integer language sql immutable as "
                       "$$ select strpos(s, sub) $$"),
        QStringLiteral(
            "create or replace function dateadd(part text, n numeric, d text) returns text language plpgsql immutable as $$\n"
            "declare t timestamp; r timestamp; p text := lower(part);\n"
            "begin\n"
            "  if d is null or btrim(d) = '' or n is null then return null; end if;\n"
            "  t := d::timestamp;\n"
            "  if p = 'quarter' then r := t + make_interval(months => (3 * n)::int);\n"
            "  elsif p = 'week' then r := t + make_interval(days => (7 * n)::int);\n"
            "  elsif p = 'year' then r := t + make_interval(years => n::int);\n"
            "  elsif p = 'month' then r := t + make_interval(months => n::int);\n"
            "  elsif p = 'day' then r := t + make_interval(days => n::int);\n"
            "  elsif p = 'hour' then r := t + make_interval(hours => n::int);\n"
            "  elsif p = 'minute' then r := t + make_interval(mins => n::int);\n"
            "  else r := t + make_interval(secs => n);\n"
            "  end if;\n"
            "  if length(btrim(d)) <= 10 and p in ('year','quarter','month','week','day') then return to_char(r, 'YYYY-MM-DD'); end if;\n"
            "  return to_char(r, 'YYYY-MM-DD HH24:MI:SS');\n"
            "end $$"),
        QStringLiteral(
            "create or replace function datediff(part text, a text, b text) returns integer language plpgsql immutable as $$\n"
            "declare ta timestamp; tb timestamp; p text := lower(part);\n"
            "begin\n"
            "  if a is null or b is null or btrim(a) = '' or btrim(b) = '' then return null; end if;\n"
            "  ta := a::timestamp; tb := b::timestamp;\n"
            "  if p = 'year' then return extract(year from tb)::int - extract(year from ta)::int; end if;\n"
            "  if p = 'quarter' then return (extract(year from tb)::int - extract(year from ta)::int) * 4\n"
            "     + (extract(quarter from tb)::int - extract(quarter from ta)::int); end if;\n"
            "  if p = 'month' then return (extract(year from tb)::int - extract(year from ta)::int) * 12\n"
            "     + (extract(month from tb)::int - extract(month from ta)::int); end if;\n"
            "  if p = 'week' then return ((tb::date - ta::date) / 7); end if;\n"
            "  if p = 'day' then return tb::date - ta::date; end if;\n"
            "  if p = 'hour' then return floor(extract(epoch from date_trunc('hour', tb) - date_trunc('hour', ta)) / 3600)::int; end if;\n"
            "  if p = 'minute' then return floor(extract(epoch from date_trunc('minute', tb) - date_trunc('minute', ta)) / 60)::int; end if;\n"
            "  return floor(extract(epoch from date_trunc('second', tb) - date_trunc('second', ta)))::int;\n"
            "end $$"),
        QStringLiteral(
            "create or replace function get_zjbase(p_classify text, p_drinum text, p_dwbm text, p_level integer) "
            "returns varchar(50) language plpgsql stable as $$\n"
            "declare r record;\n"
            "begin\n"
            "  select monthzje, ljzj, zjns, monthzj into r from zjbase\n"
            "   where classify = p_classify and drinum = p_drinum and coalesce(dwbm, '') = coalesce(p_dwbm, '') limit 1;\n"
            "  if not found then return '0'; end if;\n"
            "  return coalesce(case p_level when 1 then r.monthzje::text when 2 then r.ljzj::text\n"
            "                  when 3 then r.zjns::text when 4 then r.monthzj::text end, '0');\n"
            "end $$"),
        QStringLiteral(
            "create or replace function number_text_e(x float8) returns text language plpgsql immutable as $$\n"
            "declare n numeric := x::numeric; e integer; m numeric; t text;\n"
            "begin\n"
            "  if x = 'NaN'::float8 then return 'nan'; end if;\n"
            "  if x = 'Infinity'::float8 then return 'inf'; end if;\n"
            "  if x = '-Infinity'::float8 then return '-inf'; end if;\n"
            "  e := floor(log(abs(n)));\n"
            "  m := round(n / power(10::numeric, e), 14);\n"
            "  if abs(m) >= 10 then e := e + 1; m := round(n / power(10::numeric, e), 14); end if;\n"
            "  t := m::text;\n"
            "  if position('.' in t) > 0 then t := rtrim(rtrim(t, '0'), '.'); end if;\n"
            "  return t || 'e' || case when e < 0 then '-' else '+' end || lpad(abs(e)::text, 2, '0');\n"
            "end $$"),
        // A figure as the program writes it: at most 15 significant digits, the exponent form of
        // C's %.15g below 1e-4 and from 1e15 on. A float becomes numeric through those 15 digits,
        // so the plain form is the numeric's own text; a whole number (a ledger's running quantity)
        // skips the numeric.
        QStringLiteral("create or replace function number_text(x float8) returns text language sql immutable as "
                       "$$ select case when x is null then null when x = 0 then '0'"
                       " when x = trunc(x) and abs(x) < 1e15 then x::bigint::text"
                       " when abs(x::numeric) >= 1e15 or abs(x::numeric) < 0.0001 then number_text_e(x)"
                       " else x::numeric::text end $$"),
        // A stored text read as a number; 0 for a text that is none ("", "12abc", or beyond a
        // double's range), where a cast would fail the whole statement. NULL stays NULL.
        QStringLiteral("create or replace function number_or_zero(x text) returns float8 language sql immutable as "
                       "$$ select case when x is null then null"
                       " when btrim(x, E' \\t\\r\\n') !~ '%1' then 0"
                       " when abs(btrim(x, E' \\t\\r\\n')::numeric) >= 1e308"
                       " or abs(btrim(x, E' \\t\\r\\n')::numeric) < 1e-307 then 0"
                       " else btrim(x, E' \\t\\r\\n')::float8 end $$")
            .arg(QLatin1String(kNumberPattern)),
        // The bytes a text takes in the Chinese code page: an ASCII character 1, any other 2.
        QStringLiteral("create or replace function gbk_length(x text) returns integer language sql immutable as "
                       "$$ select length(x) + length(regexp_replace(x, '[\\x01-\\x7f]', '', 'g')) $$"),
        // Rounding to n places, halves away from zero, on the decimal the float stands for: its
        // 15 significant digits (the float8 to numeric cast), as the program's RoundHalfAway.
        QStringLiteral("create or replace function round_away(x float8, n integer) returns float8 language sql immutable as "
                       "$$ select round(x::numeric, n)::float8 $$"),
    };
    for (const QString &ddl : statements) {
        // The body is whatever lies between the first and the last $$, blanks and line ends
        // included; the 2 skips the opening mark itself.
        const qsizetype open = ddl.indexOf(QStringLiteral("$$"));
        const qsizetype close = ddl.lastIndexOf(QStringLiteral("$$"));
        functions << SupportFunction{named.match(ddl).captured(1), ddl.mid(open + 2, close - open - 2), ddl};
    }
    return functions;
}

// ---------------------------------------------------------------- SQLite functions

namespace {

// NULL becomes a null QString, which later reads like an empty text, so callbacks that must tell
// the two apart check the value type first. The text is fetched before its byte count, because
// that call may convert the value to UTF-8 and the count must describe the converted form.
QString argText(sqlite3_value *v)
{
    const unsigned char *p = sqlite3_value_text(v);
    return p ? QString::fromUtf8(reinterpret_cast<const char *>(p), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because the buffer is
    // gone when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Tries ever looser readings of the text and returns an invalid value when none fits. The flag
// dateOnly depends on the trimmed length alone and is set even then, so the caller has to check
// validity separately.
QDateTime parseDateTime(const QString &text, bool *dateOnly)
{
    const QString s = text.trimmed();
    *dateOnly = s.size() <= 10;
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Anything after the seconds is cut off, such as a fraction.
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        // The last resort keeps only the date and takes midnight as the time.
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

// The twin of PostgreSQL's left for texts, reached through the name str_left. A negative count is
// raised to 0 and gives an empty text, since QString::left() would return the whole string for it.
void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

// Clamps the count for the same reason as fnLeft(): QString::right() returns everything when asked
// for a negative number.
void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnCharindex(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text looked for comes first and the text searched second. Positions count from 1, so 'b'
    // in 'abc' gives 2, and the -1 for not found becomes 0.
    sqlite3_result_int(ctx, argText(argv[1]).indexOf(argText(argv[0])) + 1);
}

void fnGetdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Local time in the same 19-character form that PostgreSQL's getdate returns, so dates written
    // through either engine compare as text.
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnNewid(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Id128 is the form without braces and hyphens: 32 hexadecimal digits, in upper case like
    // those of the PostgreSQL newid.
    resultText(ctx, QUuid::createUuid().toString(QUuid::Id128).toUpper());
}

// Adds n units to a date held as text and returns text again. A NULL amount or date, or a date
// that cannot be read, gives NULL. A part that matches none of the names is counted as seconds.
void fnDateadd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString part = normalisePart(argText(argv[0]));
    const double n = sqlite3_value_double(argv[1]);
    bool dateOnly = false;
    QDateTime dt = parseDateTime(argText(argv[2]), &dateOnly);
    if (!dt.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const int k = static_cast<int>(n);
    // Adding months or years keeps the day where it can and otherwise takes the last day of the
    // month: one month after 2024-01-31 is 2024-02-29.
    if (part == QLatin1String("year"))
        dt = dt.addYears(k);
    else if (part == QLatin1String("quarter"))
        dt = dt.addMonths(3 * k);
    else if (part == QLatin1String("month"))
        dt = dt.addMonths(k);
    else if (part == QLatin1String("week"))
        dt = dt.addDays(7 * k);
    else if (part == QLatin1String("day"))
        dt = dt.addDays(k);
    else if (part == QLatin1String("hour"))
        dt = dt.addSecs(3600LL * k);
    else if (part == QLatin1String("minute"))
        dt = dt.addSecs(60LL * k);
    else
        dt = dt.addSecs(static_cast<qint64>(n));
    // The result stays a bare date only if the input was one and the part is a day or longer. So a
    // day added to 2024-01-31 gives 2024-02-01, but an hour added gives 2024-01-31 01:00:00.
    const bool datePart = part == QLatin1String("year") || part == QLatin1String("quarter") || part == QLatin1String("month")
                          || part == QLatin1String("week") || part == QLatin1String("day");
    resultText(ctx, dt.toString(dateOnly && datePart ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Counts the calendar boundaries crossed from the first date to the second, not the time elapsed,
// except for weeks. It is negative when the second date is earlier, and NULL when either one is
// missing or unreadable.
void fnDatediff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString part = normalisePart(argText(argv[0]));
    bool d1 = false, d2 = false;
    const QDateTime a = parseDateTime(argText(argv[1]), &d1);
    const QDateTime b = parseDateTime(argText(argv[2]), &d2);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 r = 0;
    if (part == QLatin1String("year"))
        r = b.date().year() - a.date().year();
    else if (part == QLatin1String("quarter"))
        r = (b.date().year() - a.date().year()) * 4 + ((b.date().month() - 1) / 3 - (a.date().month() - 1) / 3);
    else if (part == QLatin1String("month"))
        r = (b.date().year() - a.date().year()) * 12 + (b.date().month() - a.date().month());
    else if (part == QLatin1String("week"))
        r = a.date().daysTo(b.date()) / 7;
    else if (part == QLatin1String("day"))
        r = a.date().daysTo(b.date());
    else {
        auto trunc = [](const QDateTime &x, int unit) {
            const qint64 s = x.toSecsSinceEpoch();
            // Rounds down to a multiple of unit, for times before 1970 as well. With s = -1 and
            // unit = 60 the remainder is first -1, then 59, and the result -60; a plain % would
            // round towards zero and give 0.
            return s - ((s % unit) + unit) % unit;
        };
        const int unit = part == QLatin1String("hour") ? 3600 : part == QLatin1String("minute") ? 60 : 1;
        // Both values are multiples of unit, so the division leaves no remainder. From 10:00:59 to
        // 10:01:00 is one minute.
        r = (trunc(b, unit) - trunc(a, unit)) / unit;
    }
    sqlite3_result_int64(ctx, r);
}

// The number text of a whole number below 1e15 in size: its digits, as NumberText gives them.
bool resultWholeNumber(sqlite3_context *ctx, sqlite3_int64 whole)
{
    // False means that no result was set and the caller has to produce one. Larger numbers belong
    // to the exponent form, which number_text uses from 1e15 on.
    if (whole <= -1000000000000000LL || whole >= 1000000000000000LL)
        return false;
    // Room to spare: at most 15 digits, a sign and the closing zero byte.
    char buffer[24];
    const int length = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(whole));
    sqlite3_result_text(ctx, buffer, length, SQLITE_TRANSIENT);
    return true;
}

// NumberText of a number; text stays as it is stored (a quantity typed into a number column).
void fnNumberText(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        // A whole number too large for the plain form falls through to NumberText() below, which
        // gets it as a double.
        if (resultWholeNumber(ctx, sqlite3_value_int64(argv[0])))
            return;
        break;
    case SQLITE_FLOAT: {
        // a ledger's running quantities are sums in floats, nearly always of whole numbers
        const double value = sqlite3_value_double(argv[0]);
        // The size is tested before the cast, because converting a double outside the integer's
        // range is undefined; it also keeps out infinity, which equals its own truncation.
        // Negative zero is left to NumberText(), as the cast would lose its sign. So 12.0 is
        // written directly as 12, and 12.5 takes the longer way.
        if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))
            && resultWholeNumber(ctx, static_cast<sqlite3_int64>(value)))
            return;
        break;
    }
    default:
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QByteArray text = NumberText(sqlite3_value_double(argv[0])).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// gbk_length: the bytes of the text in the Chinese code page, as PostgreSQL's function counts them
// (every character past ASCII 2), counted on the UTF-8 form.
void fnGbkLength(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *p = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    int length = 0;
    for (int i = 0; i < size; ++i) {
        // Continuation bytes, 0x80 to 0xBF, add nothing, so each character counts once through its
        // first byte. A letter A followed by one Chinese character is four bytes in UTF-8 and
        // gives 1 + 2 = 3.
        if (p[i] < 0x80)
            length += 1;
        else if (p[i] >= 0xC0)   // the lead byte of a character past ASCII
            length += 2;
    }
    sqlite3_result_int(ctx, length);
}

// number_or_zero: a number as it is, a text's number as PostgreSQL's function reads it, else 0.
void fnNumberOrZero(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        break;
    }
    // The same pattern is placed in the PostgreSQL function, so both engines agree on what a
    // number is. It allows no blanks, which is why these are stripped first, and only the four
    // kinds that the other function strips.
    static const QRegularExpression number{QLatin1String(kNumberPattern)};
    QString text = argText(argv[0]);
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    qsizetype start = 0;
    while (start < text.size() && blank(text.at(start)))
        ++start;
    text.remove(0, start);
    bool ok = false;
    const double value = number.match(text).hasMatch() ? text.toDouble(&ok) : 0.0;
    // The bounds repeat those of the PostgreSQL function, so a text like 1e400 or 1e-320 gives 0
    // on both engines. They apply to texts only; numeric values were returned above unchanged.
    sqlite3_result_double(ctx, ok && std::isfinite(value) && std::fabs(value) < 1e308 && std::fabs(value) >= 1e-307
                                   ? value
                                   : 0.0);
}

// Called by the text that fixedText() writes for SQLite as well as by name in statements. NULL
// stays NULL, so a missing figure is not turned into a zero.
void fnRoundAway(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, RoundHalfAway(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

// Reads one figure from zjbase through a query on the connection that is running the outer
// statement. The level chooses the column: 1 is monthzje, 2 ljzj, 3 zjns and 4 monthzj. No
// matching row, a NULL figure or any other level gives the text 0.
void fnGetZjbase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const char *sql = "select monthzje, ljzj, zjns, monthzj from zjbase where classify = ?1 and drinum = ?2 "
                      "and coalesce(dwbm, '') = coalesce(?3, '') limit 1";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        // If the query cannot be prepared, for instance because zjbase does not exist, the outer
        // statement fails with SQLite's own message.
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    // Parameters count from 1 and arguments from 0. The fourth argument is the level, which picks
    // a column and is not bound. The query compares dwbm through coalesce, so NULL and an empty
    // text match each other.
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_value(stmt, i + 1, argv[i]);
    const int level = sqlite3_value_int(argv[3]);
    QByteArray value("0");
    if (sqlite3_step(stmt) == SQLITE_ROW && level >= 1 && level <= 4) {
        const int col = level - 1;
        // The text is copied into value here because the column pointer is no longer valid once
        // the statement is finalized.
        if (sqlite3_column_type(stmt, col) != SQLITE_NULL)
            value = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)));
    }
    sqlite3_finalize(stmt);
    sqlite3_result_text(ctx, value.constData(), value.size(), SQLITE_TRANSIENT);
}

}  // namespace

// Takes an open sqlite3 connection as a plain pointer. SQLite keeps functions per connection, so
// this has to run on each new one before any translated statement does.
void registerSqliteFunctions(void *handle)
{
    auto *db = static_cast<sqlite3 *>(handle);
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
    // compute a call with constant arguments just once. It is left off getdate, newid and
    // get_zjbase, whose results depend on the clock, on chance or on table contents.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The names must match what translateText() writes: left and right are keywords in SQLite and
    // arrive here as str_left and str_right. The number after the name is the exact argument
    // count, so a call with another count is refused.
    sqlite3_create_function(db, "str_left", 2, det, nullptr, fnLeft, nullptr, nullptr);
    sqlite3_create_function(db, "str_right", 2, det, nullptr, fnRight, nullptr, nullptr);
    sqlite3_create_function(db, "charindex", 2, det, nullptr, fnCharindex, nullptr, nullptr);
    sqlite3_create_function(db, "getdate", 0, SQLITE_UTF8, nullptr, fnGetdate, nullptr, nullptr);
    sqlite3_create_function(db, "newid", 0, SQLITE_UTF8, nullptr, fnNewid, nullptr, nullptr);
    sqlite3_create_function(db, "dateadd", 3, det, nullptr, fnDateadd, nullptr, nullptr);
    sqlite3_create_function(db, "datediff", 3, det, nullptr, fnDatediff, nullptr, nullptr);
    sqlite3_create_function(db, "get_zjbase", 4, SQLITE_UTF8, nullptr, fnGetZjbase, nullptr, nullptr);
    sqlite3_create_function(db, "number_text", 1, det, nullptr, fnNumberText, nullptr, nullptr);
    sqlite3_create_function(db, "round_away", 2, det, nullptr, fnRoundAway, nullptr, nullptr);
    sqlite3_create_function(db, "number_or_zero", 1, det, nullptr, fnNumberOrZero, nullptr, nullptr);
    sqlite3_create_function(db, "gbk_length", 1, det, nullptr, fnGbkLength, nullptr, nullptr);
}

}  // namespace quorin::db
