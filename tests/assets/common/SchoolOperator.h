#pragma once
// The operator of a school in a bureau's database, as the administrator makes one: barred from the
// own unit U1 of the unit library (AssetsDb::seedUnitLibrary) and allowed his school U2 below it
// again, U2 being his current unit. While it lives the session is that operator's; its end gives
// the session its unit back and removes the rights rows.

#include "AssetsDb.h"
#include "core/data/Session.h"
#include "core/db/Database.h"

namespace quorin::assets::test {

class SchoolOperator {
public:
    SchoolOperator(const db::Database &db, Session &session)
        : m_db(db), m_session(session), m_was(session)
    {
        clear();
        m_db.execute(QStringLiteral("insert into userright (code, userright, office) values (?, 'U1', 'F')"),
                     {m_session.CurUserID});
        m_db.execute(QStringLiteral("insert into userright (code, userright, office) values (?, 'U2', 'A')"),
                     {m_session.CurUserID});
        m_session.loadBarredUnits(m_db);
        m_session.chooseDefaultUnit(QStringLiteral("U2"), QStringLiteral("第二中学"));
    }
    ~SchoolOperator()
    {
        clear();
        m_session = m_was;
    }
    SchoolOperator(const SchoolOperator &) = delete;
    SchoolOperator &operator=(const SchoolOperator &) = delete;

private:
    void clear() const
    {
        m_db.execute(QStringLiteral("delete from userright where code=? and office in ('F','A')"), {m_session.CurUserID});
    }

    const db::Database &m_db;
    Session &m_session;
    const Session m_was;
};

}  // namespace quorin::assets::test
