#pragma once
// A SQLite file the program did not make itself (the quick-report folder's store, a database
// another installation sent) is data, never a program. Its schema can hold triggers whose work
// has no end, views that stand where a table is expected, functions in index expressions and
// values of any size; opened as a database of our own, a delete or a select would run them.
//
// So such a file is opened read-only, with its triggers and views switched off for the connection
// (they never fire and cannot be read through), SQLite's defensive mode on and the functions of its
// schema untrusted; every statement on it is interrupted once the read budget's time is spent, one
// value may not exceed the budget's text size, and the file is not mapped into memory (a file cut
// short under the reader would end the program). Before a reader reads a table it checks the
// schema against the tables it expects: every object of the file is one of them, a plain table
// with exactly its columns, or an index of one. Anything else refuses the file, naming it; the file
// itself is never changed. A writer that must change such a file writes a copy of its own and
// moves it over the file (see the quick-report store).

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/db/Database.h"
#include "core/util/ReadBudget.h"

namespace quorin {

class ForeignSqlite {
public:
    // Opens the file. Refuses (Refusal naming the file) one that is missing, larger than the
    // budget's bytes, or no SQLite database, with the engine's text as a detail.
    explicit ForeignSqlite(const QString &path, const ReadLimits &limits = {});
    ~ForeignSqlite();
    ForeignSqlite(const ForeignSqlite &) = delete;
    ForeignSqlite &operator=(const ForeignSqlite &) = delete;

    const db::Database &db() const { return m_db; }
    QString path() const { return m_path; }

    // Checks the file's schema against the tables expected (lower-case name -> columns) and returns
    // those it holds, in the order of `order` (the expected names; the file may lack some). Refuses
    // the file, naming it and what is wrong, when it holds a trigger, a view, a virtual table, a
    // table not expected, an expected table whose columns differ, or one with an expression of its
    // own that a read or a write would run (ForeignTableExpressions: generated columns, a CHECK, a
    // DEFAULT or an index beyond what this system's tables need).
    QStringList checkTables(const QHash<QString, QStringList> &expected, const QStringList &order) const;

    // A failure of a statement on the file, told as a refusal naming the file: the time or the
    // size of a value spent (the budget's message), a damaged file, or the engine's text as a
    // detail of "读取数据库文件失败".
    [[noreturn]] void refuse(const db::DbError &error) const;

    // Runs reading work on the file, its engine failures refused as above.
    template <typename Work>
    auto read(Work &&work) const -> decltype(work())
    {
        try {
            return work();
        } catch (const db::DbError &e) {
            refuse(e);
        }
    }

    // "数据库文件的结构与本程序不符：<file>（<what>）"
    QString schemaText(const QString &what) const;

    // The time budget's clock, which the engine's progress handler reads.
    struct Clock;

private:
    QString m_path;
    ReadLimits m_limits;
    std::unique_ptr<Clock> m_clock;
    db::Database m_db;
};

// A SQLite file attached under a name to a connection of the program's own, read-only, so that the
// engine copies its rows itself ("insert ... select from <name>.<table>"). The file is data as any
// file from elsewhere: it is attached only after it passed checkTables against the tables expected,
// and while it is attached the connection runs no trigger or view and trusts no function of a
// schema (the program's own schema has none of them), so nothing the file holds runs through it.
// Nothing is attached (attached() false) when the connection is no SQLite one, is inside a
// transaction (SQLite attaches outside one only), the file fails the checks, or the engine will not
// open it read-only; the caller then reads the file another way. The guard detaches the file and
// gives the connection back its settings; it must outlive every transaction that reads the file.
class AttachedSqlite {
public:
    AttachedSqlite(const db::Database &db, const QString &path, const QString &name,
                   const QHash<QString, QStringList> &expected, const ReadLimits &limits = {});
    ~AttachedSqlite();
    AttachedSqlite(const AttachedSqlite &) = delete;
    AttachedSqlite &operator=(const AttachedSqlite &) = delete;

    bool attached() const { return m_attached; }
    // Why nothing was attached (the checks' refusal, or the engine's text); empty once attached.
    QString why() const { return m_why; }

private:
    void detach() noexcept;
    void restoreSettings() noexcept;

    db::Database m_db;
    QString m_name;
    bool m_attached = false;
    bool m_disarmed = false;
    int m_triggers = 1, m_views = 1, m_trusted = 1;
    QString m_why;
};

// A SQLite database of the program's own whose file lies where another file can be put in its place
// (the receive database in the program folder), which the program writes: its triggers and views
// are switched off for the connection, its schema untrusted and SQLite's defensive mode on, so a
// file put there runs nothing of its own. Nothing for a PostgreSQL connection.
void DisarmSqliteSchema(const db::Database &db);

}  // namespace quorin
