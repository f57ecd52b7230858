#pragma once
// Another account set (a database of this program made elsewhere, or of another year) opened as
// data: a SQLite file through ForeignSqlite (read-only, its triggers and views switched off), a
// PostgreSQL database read-only with the read budget's time as its statement time-out. Only plain
// tables are read, each checked for the columns read before it is read; every row read counts
// against the budget's elements, every text against its text size, and no statement outlasts its
// time. Nothing is ever written there, so none of its triggers, views or functions runs.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "core/db/Database.h"
#include "core/util/ReadBudget.h"

namespace quorin {
class ForeignSqlite;
}

namespace quorin::annualworkbench {

// One table read from the account set and the columns read of it.
struct ForeignTable {
    QString table;
    QStringList columns;
};

class ForeignAccountSet {
public:
    // Opens the set named `name` (as the picker shows it) in the refusals; `role` is how the
    // messages call it ("对比套帐", "套帐"). Refuses a set that cannot be opened, and one on
    // another engine than `main`.
    ForeignAccountSet(const db::ConnectionConfig &connection, const QString &name, const ReadLimits &limits,
                      const QString &role, db::Engine main);
    ~ForeignAccountSet();
    ForeignAccountSet(const ForeignAccountSet &) = delete;
    ForeignAccountSet &operator=(const ForeignAccountSet &) = delete;

    db::Engine engine() const { return m_db.engine(); }

    // Refuses a set whose table is missing, is no plain table (a view would run its own query) or
    // lacks a column read here. On a server the set could also make the reading run code of its own:
    // row security runs its policies' expressions, and a column of a type of its own (a domain, an
    // enum) brings its own operators and aggregates to `=`, `like` and `sum`; both are refused too.
    void require(const ForeignTable &table) const;
    // Whether the set holds the table as require() accepts it.
    bool holds(const ForeignTable &table) const;

    // Runs a statement there (values bound) and hands each row to `take`, every row and text within
    // the budget.
    void each(const QString &sql, const QVariantList &params, const std::function<void(const QSqlQuery &)> &take);

private:
    QString m_name;
    QString m_role;
    ReadBudget m_budget;   // the set's reading: rows, one text, time
    std::unique_ptr<ForeignSqlite> m_file;
    db::Database m_db;

    QString structureText(const QString &what) const;
    QString missingWhat(const ForeignTable &table) const;
    void guarded(const std::function<void()> &work) const;
};

}  // namespace quorin::annualworkbench
