#pragma once
// The expressions a table from elsewhere makes the engine compute as a row of it is written: a
// CHECK constraint, a column's DEFAULT, an index's keys and the WHERE of a partial index (and on
// PostgreSQL the CHECK of a column's domain). Each is the other side's choice, and a few bytes of
// it can cost gigabytes and minutes a row: a printf of 300 million characters, a LIKE of a 60,000
// character text against a 30,000 character pattern (which the engine cannot interrupt).
//
// So only what this system's own tables and the formats it writes into need is let through:
// columns of the table compared with each other and with short literals (=, <>, <, >, IS NULL,
// BETWEEN, IN a list of literals, AND, OR, NOT, arithmetic), a literal as a default
// (CURRENT_TIMESTAMP and its kind included), casts, and the functions of a key that cost no more
// than the value they are given (coalesce, lower, trim and their kind; PostgreSQL's nextval and now
// of its serial and time defaults). Everything else is refused: any other function, LIKE, GLOB,
// REGEXP, CASE, a subquery, a literal over kMaxForeignLiteral characters, the expressions of a
// table holding more than kMaxForeignTokens words, literals and signs together. Each expression
// is read once, from start to end; the table's CREATE statement likewise.

#include <QString>

#include "core/db/Database.h"

namespace quorin {

inline constexpr int kMaxForeignLiteral = 256;
inline constexpr int kMaxForeignTokens = 4096;
// The longest CREATE statement of a table or an index that is read at all.
inline constexpr int kMaxForeignSchemaText = 1024 * 1024;

// What of the table would run an expression the other side chose, empty when nothing:
// "字段comname是计算字段", "约束调用函数printf", "约束含有like", "字段name的默认值含有过长的文字",
// "索引big调用函数printf", "表达式过长". `schema`: the name a SQLite file is attached under
// (empty: "main"), the PostgreSQL schema (empty: the connection's current one). Both engines.
// On PostgreSQL this is ForeignTableRisks(..., ForeignUse::Write).
QString ForeignTableExpressions(const db::Database &db, const QString &table, const QString &schema = {});

// How this program uses a table from elsewhere: only reads it, or also writes it.
enum class ForeignUse { Read, Write };
// PostgreSQL: what of a table from elsewhere, of its partitions and of the tables inheriting from
// it, would run the other side's code as this program reads it, empty when nothing: one that is
// no plain table (a foreign table of another server), a row security policy enabled, a column
// whose type is neither the system's own, nor an enumeration, nor an array or a domain over such
// whose default and checks at every depth pass as a table's own would and call nothing of theirs.
// Written, also: a trigger or a rewrite rule, the expressions a write computes (as on SQLite, and
// a partition key's), a function, an operator or an operator class outside the system catalogue
// that they use, a cast to or from a column's type through a function of theirs, and another
// table's foreign key that changes its rows with the table's own. "分区tdevice_1带有触发器",
// "字段name的类型d1的约束调用函数slow", "行级安全策略已启用". SQLite: ForeignTableExpressions for
// a write, nothing for a read (a file is opened disarmed).
QString ForeignTableRisks(const db::Database &db, const QString &table, const QString &schema, ForeignUse use);

}  // namespace quorin
