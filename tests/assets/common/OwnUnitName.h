#pragma once
// The own unit's naming row (department) as a test sets it, for the length of the test: the name
// printed on pages and whether it is printed (state1 "1").

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/db/Database.h"

namespace quorin::assets::test {

// The unit-name record for the length of a test.
class OwnUnitNameAs {
public:
    OwnUnitNameAs(const db::Database &db, const QString &name, const QString &state1) : m_db(db)
    {
        m_kept = db.rows(QStringLiteral("select name, state1 from department"));
        db.execute(QStringLiteral("delete from department"));
        db.execute(QStringLiteral("insert into department (name, state1) values (?, ?)"), {name, state1});
    }
    ~OwnUnitNameAs()
    {
        m_db.execute(QStringLiteral("delete from department"));
        for (const QVariantMap &row : m_kept)
            m_db.execute(QStringLiteral("insert into department (name, state1) values (?, ?)"), {row.value("name"), row.value("state1")});
    }

private:
    const db::Database &m_db;
    QList<QVariantMap> m_kept;
};

}  // namespace quorin::assets::test
