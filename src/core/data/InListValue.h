#pragma once
// A list of values in a where clause bound as one value, for lists of hundreds or thousands (the
// units an operator chose, say): a JSON array read by json_each on SQLite, a text array on
// PostgreSQL. A statement over such a list then binds one value rather than thousands, each bound
// (and on PostgreSQL each described) again on every run, and no statement nears the engines'
// limits on the number of values.

#include <QString>
#include <QStringList>

#include "core/data/SqlCondition.h"

namespace quorin::db {
enum class Engine;
}

namespace quorin {

// " and <column> in (...)" for the list of texts bound as one value; " and 1=0" for an empty list,
// which matches nothing, as InListCondition does. The column is program text, never data.
SqlCondition InListAsOneValue(const QString &column, const QStringList &values, db::Engine engine);

// The same list made into its one value once, for the many statements of a run that bind it.
class InListValue {
public:
    InListValue(const QStringList &values, db::Engine engine);
    // InListAsOneValue(column, values, engine)
    SqlCondition condition(const QString &column) const;

private:
    bool m_empty = true;
    bool m_pg = false;
    QString m_value;
};

}  // namespace quorin
