#include "core/data/ForeignExpressions.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "core/db/Dialect.h"

namespace quorin {

using namespace Qt::StringLiterals;

namespace {

// A nesting deeper than any expression of a key or a constraint has is refused before the parse
// could exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr int kMaxNumber = 40;
// How much of an unexpected word the refusal shows.
constexpr int kShownWord = 30;

enum class Tok { End, Word, Name, Text, Blob, Number, Symbol, Bad };

struct Token {
    Tok type = Tok::End;
    qsizetype begin = 0;
    qsizetype end = 0;
    QString word;           // a word lower-cased, a quoted name's own text lower-cased, a sign
    qsizetype length = 0;   // a text's characters, a blob's bytes, a number's characters
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() > 0x7f;
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f;
}

// The tokens of an SQL text, one at a time: blanks and comments passed over, texts, blobs and
// quoted names taken whole (their doubled quotes undone), each character looked at once.
class Lexer {
public:
    Lexer(QStringView sql, qsizetype from = 0) : m_sql(sql), m_at(from) {}

    Token next()
    {
        const qsizetype n = m_sql.size();
        for (;;) {
            while (m_at < n && m_sql[m_at].isSpace())
                ++m_at;
            if (m_at + 1 < n && m_sql[m_at] == u'-' && m_sql[m_at + 1] == u'-') {
                while (m_at < n && m_sql[m_at] != u'\n')
                    ++m_at;
            } else if (m_at + 1 < n && m_sql[m_at] == u'/' && m_sql[m_at + 1] == u'*') {
                const qsizetype end = m_sql.indexOf(u"*/", m_at + 2);
                m_at = end < 0 ? n : end + 2;
            } else {
                break;
            }
        }
        Token t;
        t.begin = m_at;
        if (m_at >= n) {
            t.end = n;
            return t;
        }
        const QChar c = m_sql[m_at];
        if ((c == u'x' || c == u'X') && m_at + 1 < n && m_sql[m_at + 1] == u'\'') {
            ++m_at;
            quoted(t, u'\'', Tok::Blob);
            t.length /= 2;
        } else if (c == u'\'') {
            quoted(t, u'\'', Tok::Text);
        } else if (c == u'"' || c == u'`') {
            quoted(t, c, Tok::Name);
        } else if (c == u'[') {
            quoted(t, u']', Tok::Name);
        } else if (c.isDigit() || (c == u'.' && m_at + 1 < n && m_sql[m_at + 1].isDigit())) {
            t.type = Tok::Number;
            while (m_at < n) {
                const QChar d = m_sql[m_at];
                if (d.isLetterOrNumber() || d == u'.' || d == u'_')
                    ++m_at;
                else if ((d == u'+' || d == u'-') && (m_sql[m_at - 1] == u'e' || m_sql[m_at - 1] == u'E'))
                    ++m_at;
                else
                    break;
            }
            t.length = m_at - t.begin;
        } else if (isWordStart(c)) {
            t.type = Tok::Word;
            while (m_at < n && isWordPart(m_sql[m_at]))
                ++m_at;
            t.word = m_sql.mid(t.begin, m_at - t.begin).toString().toLower();
        } else {
            t.type = Tok::Symbol;
            static const char *const pairs[] = {"<=", ">=", "<>", "!=", "==", "||", "::", "<<", ">>", "->", "~~", "!~"};
            qsizetype size = 1;
            if (m_at + 1 < n)
                for (const char *pair : pairs)
                    if (m_sql[m_at] == QLatin1Char(pair[0]) && m_sql[m_at + 1] == QLatin1Char(pair[1]))
                        size = 2;
            t.word = m_sql.mid(m_at, size).toString();
            m_at += size;
        }
        t.end = m_at;
        return t;
    }

    qsizetype position() const { return m_at; }

private:
    // From the opening quote at m_at to its closing one; a doubled closing quote stands for itself
    // ("]" is never doubled). Unclosed: a bad token.
    void quoted(Token &t, QChar close, Tok type)
    {
        const qsizetype n = m_sql.size();
        const bool doubles = close != u']';
        qsizetype j = m_at + 1;
        QString name;
        for (;;) {
            if (j >= n) {
                t.type = Tok::Bad;
                m_at = n;
                return;
            }
            if (m_sql[j] == close) {
                if (doubles && j + 1 < n && m_sql[j + 1] == close) {
                    if (type == Tok::Name)
                        name += close;
                    ++t.length;
                    j += 2;
                    continue;
                }
                break;
            }
            if (type == Tok::Name)
                name += m_sql[j];
            ++t.length;
            ++j;
        }
        m_at = j + 1;
        t.type = type;
        if (type == Tok::Name)
            t.word = name.toLower();
    }

    QStringView m_sql;
    qsizetype m_at;
};

// Why an expression is refused: "调用函数printf", "含有like", "含有过长的文字"; `whole`: the
// table's expressions together passed their size.
struct Fault {
    QString what;
    bool whole = false;
};

// The words that end a type name (a cast's "as varchar(20)", PostgreSQL's "::character varying").
const QSet<QString> &grammarWords()
{
    static const QSet<QString> words = {
        u"and"_s,  u"or"_s,   u"not"_s,     u"is"_s,    u"in"_s,   u"between"_s, u"like"_s, u"glob"_s,  u"regexp"_s,
        u"match"_s, u"collate"_s, u"from"_s, u"as"_s,   u"escape"_s, u"isnull"_s, u"notnull"_s, u"asc"_s, u"desc"_s,
        u"nulls"_s, u"then"_s, u"when"_s,   u"else"_s,  u"end"_s,  u"where"_s,   u"on"_s,   u"any"_s,   u"all"_s,
        u"some"_s,
    };
    return words;
}

// The functions of a key: each costs no more than the value it is given and gives no more than it
// (a text without its NULLs, case or blanks), and PostgreSQL's defaults of a serial and of the
// time (a sequence's next number, the time of the transaction).
const QSet<QString> &keyFunctions()
{
    static const QSet<QString> names = {
        u"coalesce"_s, u"ifnull"_s, u"nullif"_s, u"lower"_s, u"upper"_s, u"trim"_s,
        u"ltrim"_s,    u"rtrim"_s,  u"btrim"_s,  u"nextval"_s, u"now"_s,
    };
    return names;
}

// Literal values written as words.
const QSet<QString> &constantWords()
{
    static const QSet<QString> words = {
        u"null"_s,         u"true"_s,         u"false"_s,     u"current_timestamp"_s,
        u"current_date"_s, u"current_time"_s, u"localtime"_s, u"localtimestamp"_s,
    };
    return words;
}

// One expression (or an index's list of keys) read by recursive descent, each token once. The
// tokens of all the expressions of one table count together against kMaxForeignTokens.
class Parser {
public:
    // columns: the lower-case names the expression may read; none for a default, whose lone word
    // SQLite takes as a text.
    Parser(QStringView sql, qsizetype from, const QSet<QString> &columns, int &tokens, bool isDefault = false)
        : m_sql(sql), m_lexer(sql, from), m_columns(columns), m_tokens(tokens), m_default(isDefault)
    {
        advance();
    }

    void expression() { expr(); }

    void keys()
    {
        for (;;) {
            expr();
            if (isWord("asc") || isWord("desc"))
                advance();
            if (isWord("nulls")) {
                advance();
                if (!isWord("first") && !isWord("last"))
                    fail();
                advance();
            }
            if (!isSymbol(","))
                return;
            advance();
        }
    }

    void expectEnd()
    {
        if (m_cur.type != Tok::End)
            fail();
    }
    void expect(const char *symbol)
    {
        if (!isSymbol(symbol))
            fail();
        advance();
    }
    bool isWord(const char *w) const { return m_cur.type == Tok::Word && m_cur.word == QLatin1String(w); }
    bool isSymbol(const char *s) const { return m_cur.type == Tok::Symbol && m_cur.word == QLatin1String(s); }
    const Token &current() const { return m_cur; }
    void advance()
    {
        m_cur = m_lexer.next();
        if (m_cur.type != Tok::End && ++m_tokens > kMaxForeignTokens)
            throw Fault{u"表达式过长"_s, true};
    }

private:
    struct Deeper {
        explicit Deeper(int &depth) : m_depth(depth)
        {
            if (++m_depth > kMaxDepth)
                throw Fault{u"表达式嵌套过深"_s};
        }
        ~Deeper() { --m_depth; }
        int &m_depth;
    };

    [[noreturn]] void fail() const { fail(m_cur); }
    [[noreturn]] void fail(const Token &t) const
    {
        if (t.type == Tok::End)
            throw Fault{u"表达式不完整"_s};
        if (t.type == Tok::Bad)
            throw Fault{u"含有未结束的文字"_s};
        // PostgreSQL writes LIKE as ~~, NOT LIKE as !~~, a regular expression as ~
        if (t.type == Tok::Symbol && (t.word.startsWith(u'~') || t.word == u"!~"))
            throw Fault{u"含有like"_s};
        throw Fault{u"含有"_s + m_sql.mid(t.begin, qMin<qsizetype>(t.end - t.begin, kShownWord)).toString()};
    }

    void expr()
    {
        const Deeper deeper(m_depth);
        conjunction();
        while (isWord("or")) {
            advance();
            conjunction();
        }
    }
    void conjunction()
    {
        negation();
        while (isWord("and")) {
            advance();
            negation();
        }
    }
    void negation()
    {
        if (isWord("not")) {
            const Deeper deeper(m_depth);
            advance();
            negation();
            return;
        }
        predicate();
    }
    void predicate()
    {
        static const QSet<QString> comparisons = {u"="_s, u"=="_s, u"<>"_s, u"!="_s, u"<"_s, u"<="_s, u">"_s, u">="_s};
        sum();
        for (;;) {
            if (m_cur.type == Tok::Symbol && comparisons.contains(m_cur.word)) {
                advance();
                if (isWord("any") || isWord("all") || isWord("some")) {   // PostgreSQL's IN list
                    advance();
                    expect("(");
                    expr();
                    expect(")");
                } else {
                    sum();
                }
            } else if (isWord("is")) {
                advance();
                if (isWord("not"))
                    advance();
                if (isWord("distinct")) {
                    advance();
                    if (!isWord("from"))
                        fail();
                    advance();
                }
                sum();
            } else if (isWord("isnull") || isWord("notnull")) {
                advance();
            } else if (isWord("not")) {
                Lexer ahead = m_lexer;
                const Token after = ahead.next();
                if (after.type != Tok::Word || (after.word != u"null" && after.word != u"in" && after.word != u"between"))
                    fail(after);
                advance();
                if (isWord("null"))
                    advance();
            } else if (isWord("in")) {
                advance();
                list();
            } else if (isWord("between")) {
                advance();
                sum();
                if (!isWord("and"))
                    fail();
                advance();
                sum();
            } else {
                return;
            }
        }
    }
    // An IN list: literals only.
    void list()
    {
        expect("(");
        if (isSymbol(")")) {
            advance();
            return;
        }
        for (;;) {
            while (isSymbol("-") || isSymbol("+"))
                advance();
            if (m_cur.type == Tok::Word && constantWords().contains(m_cur.word))
                advance();
            else
                literal();
            while (isSymbol("::")) {
                advance();
                typeName();
            }
            if (!isSymbol(","))
                break;
            advance();
        }
        expect(")");
    }
    void sum()
    {
        product();
        while (isSymbol("+") || isSymbol("-")) {
            advance();
            product();
        }
    }
    void product()
    {
        unary();
        while (isSymbol("*") || isSymbol("/") || isSymbol("%")) {
            advance();
            unary();
        }
    }
    void unary()
    {
        if (isSymbol("-") || isSymbol("+")) {
            const Deeper deeper(m_depth);
            advance();
            unary();
            return;
        }
        primary();
        for (;;) {
            if (isWord("collate")) {
                advance();
                if (m_cur.type != Tok::Word && m_cur.type != Tok::Name)
                    fail();
                advance();
            } else if (isSymbol("::")) {
                advance();
                typeName();
            } else {
                return;
            }
        }
    }
    // A text, a blob or a number, no longer than a short one.
    void literal()
    {
        switch (m_cur.type) {
        case Tok::Text:
        case Tok::Blob:
            if (m_cur.length > kMaxForeignLiteral)
                throw Fault{u"含有过长的文字"_s};
            break;
        case Tok::Number:
            if (m_cur.length > kMaxNumber)
                throw Fault{u"含有过长的数字"_s};
            break;
        default:
            fail();
        }
        advance();
    }
    void primary()
    {
        if (m_cur.type == Tok::Text || m_cur.type == Tok::Blob || m_cur.type == Tok::Number) {
            literal();
            return;
        }
        if (isSymbol("(")) {
            advance();
            expr();
            expect(")");
            return;
        }
        if (m_cur.type == Tok::Word) {
            if (constantWords().contains(m_cur.word)) {
                advance();
                return;
            }
            if (m_cur.word == u"cast") {
                advance();
                expect("(");
                expr();
                if (!isWord("as"))
                    fail();
                advance();
                typeName();
                expect(")");
                return;
            }
            if (m_cur.word == u"array") {   // PostgreSQL's list of an IN
                advance();
                if (!takeBracket())
                    fail();
                if (!isSymbol("]")) {
                    expr();
                    while (isSymbol(",")) {
                        advance();
                        expr();
                    }
                }
                expect("]");
                return;
            }
        }
        if (m_cur.type != Tok::Word && m_cur.type != Tok::Name)
            fail();
        const Token name = m_cur;
        advance();
        if (isSymbol("(")) {
            call(name);
            return;
        }
        QString column = name.word;
        while (isSymbol(".")) {
            advance();
            if (m_cur.type != Tok::Word && m_cur.type != Tok::Name)
                fail();
            column = m_cur.word;
            advance();
        }
        if (m_default && column == name.word) {   // SQLite's DEFAULT of a lone word: a text
            if (name.end - name.begin > kMaxForeignLiteral)
                throw Fault{u"含有过长的文字"_s};
            return;
        }
        if (!m_columns.contains(column))
            fail(name);
    }
    void call(const Token &name)
    {
        if (!keyFunctions().contains(name.word))
            throw Fault{u"调用函数"_s + name.word};
        const Deeper deeper(m_depth);
        advance();   // past "("
        if (isSymbol(")")) {
            advance();
            return;
        }
        // PostgreSQL writes trim(x) as TRIM(BOTH FROM x)
        if (isWord("both") || isWord("leading") || isWord("trailing"))
            advance();
        if (!isWord("from")) {
            expr();
            while (isSymbol(",")) {
                advance();
                expr();
            }
        }
        if (isWord("from")) {
            advance();
            expr();
        }
        expect(")");
    }
    // varchar(20), "character varying", numeric(18, 2), text[]
    void typeName()
    {
        if (m_cur.type != Tok::Word && m_cur.type != Tok::Name)
            fail();
        advance();
        while (m_cur.type == Tok::Word && !grammarWords().contains(m_cur.word))
            advance();
        if (isSymbol("(")) {
            advance();
            for (;;) {
                if (isSymbol("-") || isSymbol("+"))
                    advance();
                if (m_cur.type != Tok::Number)
                    fail();
                literal();
                if (!isSymbol(","))
                    break;
                advance();
            }
            expect(")");
        }
        while (takeBracket()) {
            if (m_cur.type == Tok::Number)
                literal();
            expect("]");
        }
    }
    // A "[" where PostgreSQL writes an array ("ARRAY[1, 2]", "text[]"), which SQLite would take
    // for a quoted name: read again as the sign, and passed.
    bool takeBracket()
    {
        if (m_cur.type != Tok::Name || m_sql[m_cur.begin] != u'[')
            return false;
        m_lexer = Lexer(m_sql, m_cur.begin + 1);
        advance();
        return true;
    }

    QStringView m_sql;
    Lexer m_lexer;
    const QSet<QString> &m_columns;
    int &m_tokens;
    bool m_default;
    Token m_cur;
    int m_depth = 0;
};

// The checks of one table's expressions, its words counted together.
class TableCheck {
public:
    explicit TableCheck(QSet<QString> columns) : m_columns(std::move(columns)), m_tokens(m_ownTokens) {}
    // Its words counted with others' (a table's types and partitions).
    TableCheck(QSet<QString> columns, int &tokens) : m_columns(std::move(columns)), m_tokens(tokens) {}
    TableCheck(const TableCheck &) = delete;
    TableCheck &operator=(const TableCheck &) = delete;

    void expression(QStringView sql)
    {
        Parser parser(sql, 0, m_columns, m_tokens);
        parser.expression();
        parser.expectEnd();
    }
    void defaultValue(QStringView sql)
    {
        static const QSet<QString> none;
        Parser parser(sql, 0, none, m_tokens, true);
        parser.expression();
        parser.expectEnd();
    }
    // PostgreSQL's keys of an index, as pg_get_expr gives them ("COALESCE(name, ''), lower(x)").
    void keys(QStringView sql)
    {
        Parser parser(sql, 0, m_columns, m_tokens);
        parser.keys();
        parser.expectEnd();
    }
    // Every CHECK of a CREATE TABLE statement (after "check", comments aside, its "(").
    void createTable(QStringView sql)
    {
        Lexer lexer(sql);
        for (Token t = lexer.next(); t.type != Tok::End; t = lexer.next()) {
            if (t.type == Tok::Bad)
                throw Fault{u"含有未结束的文字"_s};
            if (t.type != Tok::Word || t.word != u"check")
                continue;
            Parser parser(sql, lexer.position(), m_columns, m_tokens);
            parser.expect("(");
            parser.expression();
            parser.expect(")");
            lexer = Lexer(sql, parser.current().begin);
        }
    }
    // A SQLite CREATE INDEX: what follows "ON <table>" is "(<keys>) [WHERE <expression>]".
    void createIndex(QStringView sql)
    {
        Lexer lexer(sql);
        Token t = lexer.next();
        while (t.type != Tok::End && !(t.type == Tok::Word && t.word == u"on"))
            t = lexer.next();
        t = lexer.next();   // the table, perhaps after its schema
        Lexer after = lexer;
        if (after.next().word == u".") {
            after.next();
            lexer = after;
        }
        Parser parser(sql, lexer.position(), m_columns, m_tokens);
        parser.expect("(");
        parser.keys();
        parser.expect(")");
        if (parser.isWord("where")) {
            parser.advance();
            parser.expression();
        }
        parser.expectEnd();
    }

private:
    QSet<QString> m_columns;
    int m_ownTokens = 0;
    int &m_tokens;
};

// Runs one check; the fault as the table's text: "<where><what>", or the whole table's.
template <typename Check>
QString faultOf(const QString &where, Check &&check)
{
    try {
        check();
    } catch (const Fault &f) {
        return f.whole ? f.what : where + f.what;
    }
    return {};
}

// A collation named in a statement of a SQLite file that the engine does not have (only its own:
// an unknown one fails every write of the table with the engine's English words): its name, empty
// when none.
QString unknownCollation(QStringView sql)
{
    static const QSet<QString> known{u"binary"_s, u"nocase"_s, u"rtrim"_s};
    Lexer lexer(sql);
    for (Token t = lexer.next(); t.type != Tok::End && t.type != Tok::Bad; t = lexer.next()) {
        if (t.type != Tok::Word || t.word != u"collate")
            continue;
        const Token name = lexer.next();
        if ((name.type == Tok::Word || name.type == Tok::Name) && known.contains(name.word))
            continue;
        return sql.mid(name.begin, qMin<qsizetype>(name.end - name.begin, kShownWord)).toString();
    }
    return {};
}

QString sqliteExpressions(const db::Database &db, const QString &table, const QString &schema)
{
    if (!db::Dialect::isPlainIdentifier(schema))
        return {};
    QSet<QString> names = {u"rowid"_s, u"oid"_s, u"_rowid_"_s};
    struct Column {
        QString name;
        QString defaultValue;
    };
    QList<Column> columns;
    // hidden: 2 and 3 are the generated columns (1 the hidden columns of a virtual table)
    QSqlQuery info = db.exec(u"select name, hidden, dflt_value from pragma_table_xinfo(?, ?)"_s, {table, schema});
    while (info.next()) {
        const QString column = info.value(0).toString();
        if (info.value(1).toInt() >= 2)
            return u"字段%1是计算字段"_s.arg(column);
        names.insert(column.toLower());
        if (!info.value(2).isNull())
            columns << Column{column, info.value(2).toString()};
    }
    TableCheck check(names);
    for (const Column &c : columns) {
        const QString fault = faultOf(u"字段%1的默认值"_s.arg(c.name), [&] { check.defaultValue(c.defaultValue); });
        if (!fault.isEmpty())
            return fault;
    }
    // the statement's length first: a longer one is not fetched
    const QString longer = u"length(sql) > %1"_s.arg(kMaxForeignSchemaText);
    const QVariantMap created = db.row(u"select %1 as long, case when %1 then null else sql end as sql from %2.sqlite_master "
                                       "where type = 'table' and lower(name) = lower(?)"_s.arg(longer, schema),
                                       {table});
    if (created.value(u"long"_s).toInt() != 0)
        return u"表的定义过长"_s;
    if (const QString collation = unknownCollation(created.value(u"sql"_s).toString()); !collation.isEmpty())
        return u"排序规则%1无法识别"_s.arg(collation);
    QString fault = faultOf(u"约束"_s, [&] { check.createTable(created.value(u"sql"_s).toString()); });
    if (!fault.isEmpty())
        return fault;
    // An index on an expression, or one kept for the rows of a WHERE, computes it as a row is
    // written.
    QSqlQuery indexes = db.exec(u"select name, %1, case when %1 then null else sql end from %2.sqlite_master "
                                "where type = 'index' and lower(tbl_name) = lower(?) and sql is not null"_s.arg(longer, schema),
                                {table});
    while (indexes.next()) {
        const QString where = u"索引"_s + indexes.value(0).toString();
        if (indexes.value(1).toInt() != 0)
            return where + u"的定义过长"_s;
        if (const QString collation = unknownCollation(indexes.value(2).toString()); !collation.isEmpty())
            return where + u"的排序规则%1无法识别"_s.arg(collation);
        fault = faultOf(where, [&] { check.createIndex(indexes.value(2).toString()); });
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

// The PostgreSQL side: what a table from elsewhere, its partitions and the tables inheriting
// from it make the server run. The catalogue is read by oid, so that no name of theirs is looked
// up through a search path.
class PgRisks {
public:
    PgRisks(const db::Database &db, ForeignUse use) : m_db(db), m_use(use) {}

    QString table(qint64 root)
    {
        struct Relation {
            qint64 oid = 0;
            QString name, kind, partitionKeys;
            bool partition = false, rowSecurity = false, triggers = false, rules = false;
        };
        QList<Relation> tree;
        QSet<qint64> seen;
        QSqlQuery rows = m_db.exec(
            u"with recursive tree(oid, depth) as (select cast(? as oid), 0 union all "
            "select i.inhrelid, t.depth + 1 from pg_inherits i join tree t on i.inhparent = t.oid where t.depth < %1) "
            "select c.oid, c.relname, c.relkind::text, c.relispartition, c.relrowsecurity or c.relforcerowsecurity, "
            "exists (select 1 from pg_trigger g where g.tgrelid = c.oid and not g.tgisinternal), "
            "exists (select 1 from pg_rewrite r where r.ev_class = c.oid), pg_get_expr(p.partexprs, p.partrelid) "
            "from tree t join pg_class c on c.oid = t.oid left join pg_partitioned_table p on p.partrelid = c.oid "
            "order by t.depth, c.relname limit %2"_s.arg(kMaxDepth).arg(kMaxRelations + 1),
            {root});
        while (rows.next()) {
            Relation r{rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString(), rows.value(7).toString(),
                       rows.value(3).toBool(), rows.value(4).toBool(), rows.value(5).toBool(), rows.value(6).toBool()};
            if (!seen.contains(r.oid)) {
                seen.insert(r.oid);
                tree << r;
            }
        }
        rows.finish();
        if (tree.size() > kMaxRelations)
            return u"分区或继承表过多"_s;
        for (const Relation &r : tree) {
            // the table itself, or which of its partitions or inheriting tables
            const QString of = r.oid == root ? QString() : (r.partition ? u"分区"_s : u"继承表"_s) + r.name;
            if (r.kind != u"r"_s && r.kind != u"p"_s)
                return of + u"不是数据表"_s;
            if (r.rowSecurity)
                return (of.isEmpty() ? of : of + u"的"_s) + u"行级安全策略已启用"_s;
            QString fault = columnTypes(r.oid);
            if (fault.isEmpty() && m_use == ForeignUse::Write) {
                if (r.triggers)
                    return of + u"带有触发器"_s;
                if (r.rules)
                    return of + u"带有改写规则"_s;
                fault = written(r.oid, r.partitionKeys);
            }
            if (!fault.isEmpty())
                return m_whole || of.isEmpty() ? fault : of + u"的"_s + fault;
        }
        return {};
    }

private:
    static constexpr int kMaxRelations = 1000;

    // The types of its columns (what a read of them runs too).
    QString columnTypes(qint64 relation)
    {
        // (read whole first: a type is looked up on the same connection)
        const QList<QVariantMap> columns = m_db.rows(u"select a.attname, a.atttypid from pg_attribute a "
                                                     "where a.attrelid = cast(? as oid) and a.attnum > 0 "
                                                     "and not a.attisdropped order by a.attnum"_s,
                                                     {relation});
        for (const QVariantMap &column : columns) {
            const QString fault = type(column.value(u"atttypid"_s).toLongLong(), 0);
            if (!fault.isEmpty())
                return m_whole ? fault : u"字段%1的"_s.arg(column.value(u"attname"_s).toString()) + fault;
        }
        return {};
    }

    // What a write of a row of the relation computes: its defaults, checks, index keys and
    // partition keys as written, what they call, casts to or from its columns' types through a
    // function of theirs, and other tables' foreign keys that change their rows with its own.
    QString written(qint64 relation, const QString &partitionKeys)
    {
        QString fault = dependencies(
            u"select 'pg_class'::regclass::oid, c.oid, '', '' from pg_class c where c.oid = cast(? as oid) "
            "union all select 'pg_attrdef'::regclass::oid, d.oid, 'd', a.attname from pg_attrdef d "
            "join pg_attribute a on a.attrelid = d.adrelid and a.attnum = d.adnum where d.adrelid = cast(? as oid) "
            "union all select 'pg_constraint'::regclass::oid, k.oid, 'k', k.conname from pg_constraint k "
            "where k.conrelid = cast(? as oid) "
            "union all select 'pg_class'::regclass::oid, i.indexrelid, 'i', x.relname from pg_index i "
            "join pg_class x on x.oid = i.indexrelid where i.indrelid = cast(? as oid)"_s,
            {relation, relation, relation, relation});
        if (!fault.isEmpty())
            return fault;
        fault = expressions(relation);
        if (fault.isEmpty() && !partitionKeys.isEmpty())
            fault = faultOf(u"分区键"_s, [&] { m_check->keys(partitionKeys); });
        if (!fault.isEmpty())
            return fault;
        QSqlQuery casts = m_db.exec(u"select a.attname, n.nspname || '.' || f.proname from pg_attribute a "
                                    "join pg_cast c on a.atttypid in (c.castsource, c.casttarget) "
                                    "join pg_proc f on f.oid = c.castfunc join pg_namespace n on n.oid = f.pronamespace "
                                    "where a.attrelid = cast(? as oid) and a.attnum > 0 and not a.attisdropped "
                                    "and n.nspname <> 'pg_catalog' order by a.attnum limit 1"_s,
                                    {relation});
        if (casts.next())
            return u"字段%1的类型转换调用函数%2"_s.arg(casts.value(0).toString(), casts.value(1).toString());
        QSqlQuery cascades = m_db.exec(u"select r.relname from pg_constraint k join pg_class r on r.oid = k.conrelid "
                                       "where k.contype = 'f' and k.confrelid = cast(? as oid) "
                                       "and (k.confdeltype not in ('a', 'r') or k.confupdtype not in ('a', 'r')) "
                                       "order by r.relname limit 1"_s,
                                       {relation});
        if (cascades.next())
            return u"行被数据表%1的外键连带修改"_s.arg(cascades.value(0).toString());
        return {};
    }

    // The relation's defaults, checks and index keys read as this system's own tables write them.
    QString expressions(qint64 relation)
    {
        const QVariantList of{relation};
        QSet<QString> names;
        struct Column {
            QString name;
            QString defaultValue;
        };
        QList<Column> columns;
        QSqlQuery info = m_db.exec(u"select a.attname, a.attgenerated <> '', pg_get_expr(d.adbin, d.adrelid) from pg_attribute a "
                                   "left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
                                   "where a.attrelid = cast(? as oid) and a.attnum > 0 and not a.attisdropped order by a.attnum"_s,
                                   of);
        while (info.next()) {
            const QString column = info.value(0).toString();
            if (info.value(1).toBool())
                return u"字段%1是计算字段"_s.arg(column);
            names.insert(column.toLower());
            if (!info.value(2).isNull())
                columns << Column{column, info.value(2).toString()};
        }
        const auto tooLong = [](const QVariant &text) { return text.toString().size() > kMaxForeignSchemaText; };
        m_check.emplace(names, m_tokens);
        for (const Column &c : columns) {
            const QString where = u"字段%1的默认值"_s.arg(c.name);
            if (c.defaultValue.size() > kMaxForeignSchemaText)
                return where + u"过长"_s;
            const QString fault = faultOf(where, [&] { m_check->defaultValue(c.defaultValue); });
            if (!fault.isEmpty())
                return fault;
        }
        QSqlQuery checks = m_db.exec(u"select pg_get_expr(conbin, conrelid) from pg_constraint "
                                     "where conrelid = cast(? as oid) and contype = 'c' order by conname"_s,
                                     of);
        while (checks.next()) {
            if (tooLong(checks.value(0)))
                return u"约束过长"_s;
            const QString fault = faultOf(u"约束"_s, [&] { m_check->expression(checks.value(0).toString()); });
            if (!fault.isEmpty())
                return fault;
        }
        QSqlQuery indexes = m_db.exec(u"select c.relname, pg_get_expr(i.indexprs, i.indrelid), pg_get_expr(i.indpred, i.indrelid) "
                                      "from pg_index i join pg_class c on c.oid = i.indexrelid where i.indrelid = cast(? as oid) "
                                      "order by c.relname"_s,
                                      of);
        while (indexes.next()) {
            const QString where = u"索引"_s + indexes.value(0).toString();
            if (tooLong(indexes.value(1)) || tooLong(indexes.value(2)))
                return where + u"过长"_s;
            QString fault;
            if (!indexes.value(1).isNull())
                fault = faultOf(where, [&] { m_check->keys(indexes.value(1).toString()); });
            if (fault.isEmpty() && !indexes.value(2).isNull())
                fault = faultOf(where, [&] { m_check->expression(indexes.value(2).toString()); });
            if (!fault.isEmpty())
                return fault;
        }
        return {};
    }

    // A type a value of theirs is read or checked as: the system's own, an enumeration, an array
    // of such, or a domain over such whose default and checks pass as a table's own would and
    // call nothing of theirs. "类型d1的约束调用函数f", "类型point3不是系统类型".
    QString type(qint64 oid, int depth)
    {
        if (const auto known = m_types.constFind(oid); known != m_types.cend())
            return *known;
        if (depth > kMaxDepth)
            return u"类型嵌套过深"_s;
        m_types.insert(oid, {});   // (a type met again on its own way down passes there)
        const QVariantMap t = m_db.row(u"select t.typname, n.nspname, t.typtype::text as kind, t.typbasetype, t.typelem, "
                                       "t.typcategory::text as category, t.typdefault from pg_type t "
                                       "join pg_namespace n on n.oid = t.typnamespace where t.oid = cast(? as oid)"_s,
                                       {oid});
        QString fault;
        const QString name = t.value(u"typname"_s).toString();
        const QString kind = t.value(u"kind"_s).toString();
        if (t.isEmpty()) {
            fault = u"类型无法识别"_s;
        } else if (t.value(u"nspname"_s).toString() == u"pg_catalog"_s || kind == u"e"_s) {
            // the system's own, or an enumeration (read and written by the system's functions)
        } else if (kind == u"d"_s) {
            fault = domain(oid, name, t.value(u"typdefault"_s), depth);
            if (fault.isEmpty())
                fault = type(t.value(u"typbasetype"_s).toLongLong(), depth + 1);
        } else if (t.value(u"category"_s).toString() == u"A"_s && t.value(u"typelem"_s).toLongLong() != 0) {
            fault = type(t.value(u"typelem"_s).toLongLong(), depth + 1);
        } else {
            fault = u"类型%1不是系统类型"_s.arg(name);
        }
        m_types.insert(oid, fault);
        return fault;
    }

    QString domain(qint64 oid, const QString &name, const QVariant &defaultValue, int depth)
    {
        const QString where = u"类型%1的"_s.arg(name);
        QString fault = dependencies(u"select 'pg_type'::regclass::oid, cast(? as oid), 't', '' union all "
                                     "select 'pg_constraint'::regclass::oid, k.oid, 'k', k.conname from pg_constraint k "
                                     "where k.contypid = cast(? as oid)"_s,
                                     {oid, oid}, depth);
        if (!fault.isEmpty())
            return fault.startsWith(u"类型"_s) ? fault : where + fault;
        static const QSet<QString> none;
        static const QSet<QString> value{u"value"_s};
        if (!defaultValue.isNull()) {
            if (defaultValue.toString().size() > kMaxForeignSchemaText)
                return where + u"默认值过长"_s;
            fault = faultOf(where + u"默认值"_s, [&] {
                Parser parser(defaultValue.toString(), 0, none, m_tokens, true);
                parser.expression();
                parser.expectEnd();
            });
            if (!fault.isEmpty())
                return fault;
        }
        QSqlQuery checks = m_db.exec(u"select pg_get_expr(conbin, 0) from pg_constraint where contypid = cast(? as oid) "
                                     "and contype = 'c' order by conname"_s,
                                     {oid});
        while (checks.next()) {
            if (checks.value(0).toString().size() > kMaxForeignSchemaText)
                return where + u"约束过长"_s;
            fault = faultOf(where + u"约束"_s, [&] {
                Parser parser(checks.value(0).toString(), 0, value, m_tokens);
                parser.expression();
                parser.expectEnd();
            });
            if (!fault.isEmpty())
                return fault;
        }
        return {};
    }

    // What the objects listed (class, oid, what they are: d a column's default, k a constraint,
    // i an index, t a type, empty the relation; and their name) depend on beyond the system
    // catalogue: a function, an operator or an operator class of theirs refuses; a type is
    // looked at in turn. The system's own are pinned and never listed.
    QString dependencies(const QString &objects, const QVariantList &params, int depth = 0)
    {
        QSqlQuery found = m_db.exec(
            u"select o.what, o.name, case p.refclassid when 'pg_proc'::regclass then 'f' when 'pg_operator'::regclass then 'o' "
            "when 'pg_type'::regclass then 't' else 'c' end, p.refobjid, "
            "coalesce((select n.nspname || '.' || f.proname from pg_proc f join pg_namespace n on n.oid = f.pronamespace "
            "where p.refclassid = 'pg_proc'::regclass and f.oid = p.refobjid and n.nspname <> 'pg_catalog'), "
            "(select n.nspname || '.' || x.oprname from pg_operator x join pg_namespace n on n.oid = x.oprnamespace "
            "where p.refclassid = 'pg_operator'::regclass and x.oid = p.refobjid and n.nspname <> 'pg_catalog'), "
            "(select n.nspname || '.' || x.opcname from pg_opclass x join pg_namespace n on n.oid = x.opcnamespace "
            "where p.refclassid = 'pg_opclass'::regclass and x.oid = p.refobjid and n.nspname <> 'pg_catalog'), "
            "(select n.nspname || '.' || x.opfname from pg_opfamily x join pg_namespace n on n.oid = x.opfnamespace "
            "where p.refclassid = 'pg_opfamily'::regclass and x.oid = p.refobjid and n.nspname <> 'pg_catalog')) "
            "from (%1) o(classid, objid, what, name) join pg_depend p on p.classid = o.classid and p.objid = o.objid "
            "where p.refclassid in ('pg_proc'::regclass, 'pg_operator'::regclass, 'pg_opclass'::regclass, "
            "'pg_opfamily'::regclass, 'pg_type'::regclass) order by o.what, o.name, p.refobjid"_s.arg(objects),
            params);
        // (read whole first: a type is looked up on the same connection)
        QList<QVariantList> refs;
        while (found.next())
            refs << QVariantList{found.value(0), found.value(1), found.value(2), found.value(3), found.value(4)};
        found.finish();
        for (const QVariantList &ref : refs) {
            const QString what = ref.value(0).toString();
            const QString name = ref.value(1).toString();
            const QString where = what == u"d"_s ? u"字段%1的默认值"_s.arg(name)
                                  : what == u"k"_s ? u"约束%1"_s.arg(name)
                                  : what == u"i"_s ? u"索引%1"_s.arg(name)
                                                   : QString();
            const QString kind = ref.value(2).toString();
            if (kind == u"t"_s) {
                const QString fault = type(ref.value(3).toLongLong(), depth + 1);
                if (!fault.isEmpty())
                    return where.isEmpty() ? fault : where + u"的"_s + fault;
                continue;
            }
            if (ref.value(4).isNull())
                continue;
            const QString outside = ref.value(4).toString();
            return where + (kind == u"f"_s ? u"调用函数"_s : kind == u"o"_s ? u"使用运算符"_s : u"使用运算符类"_s) + outside;
        }
        return {};
    }

    template <typename Check>
    QString faultOf(const QString &where, Check &&check)
    {
        try {
            check();
        } catch (const Fault &f) {
            m_whole = f.whole;
            return f.whole ? f.what : where + f.what;
        }
        return {};
    }

    const db::Database &m_db;
    ForeignUse m_use;
    int m_tokens = 0;   // every expression of the table and its types, together
    bool m_whole = false;
    std::optional<TableCheck> m_check;
    QHash<qint64, QString> m_types;
};

qint64 postgresTableOid(const db::Database &db, const QString &table, const QString &schema)
{
    QString space = schema;
    if (space.isEmpty())
        space = db.foreignSchema();
    if (space.isEmpty())
        space = db.scalar(u"select current_schema()"_s).toString();
    const QVariant oid = db.scalar(u"select c.oid from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                   "where n.nspname = ? and lower(c.relname) = lower(?) and c.relkind in ('r', 'p')"_s,
                                   {space, table});
    return oid.isNull() ? 0 : oid.toLongLong();
}

}  // namespace

QString ForeignTableExpressions(const db::Database &db, const QString &table, const QString &schema)
{
    if (db.engine() == db::Engine::PostgreSQL)
        return ForeignTableRisks(db, table, schema, ForeignUse::Write);
    return sqliteExpressions(db, table, schema.isEmpty() ? u"main"_s : schema);
}

QString ForeignTableRisks(const db::Database &db, const QString &table, const QString &schema, ForeignUse use)
{
    if (db.engine() != db::Engine::PostgreSQL)
        return use == ForeignUse::Write ? ForeignTableExpressions(db, table, schema) : QString();
    const qint64 oid = postgresTableOid(db, table, schema);
    return oid == 0 ? QString() : PgRisks(db, use).table(oid);
}

}  // namespace quorin
