#pragma once
// A database with the shared schema and its seed rows (the own unit "000000000" 本单位 in fmb
// and hzfmb, the administrator "00000"), an administrator session and an ordinary operator's.

#include <gtest/gtest.h>

#include <functional>

#include "TestDb.h"
#include "admin/logic/AdminCommon.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"

namespace quorin::test {

inline const QString kOwnCode = QStringLiteral("000000000");
inline const bool g_adminSchemaRegistered = (schema::registerSharedSchema(), true);

// The message of the AdminRefusal the call raises, or "<not refused>".
inline QString refusalOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const admin::AdminRefusal &e) {
        return e.message();
    }
    return QStringLiteral("<not refused>");
}

class AdminFixture : public ::testing::Test {
protected:
    AdminFixture()
    {
        admin.CurUserID = QStringLiteral("00000");
        clerk.CurUserID = QStringLiteral("00001");
        db.execute(QStringLiteral("insert into users (userid,displayname,dwbm,password) values ('00001','录入员',?,'')"),
                   {kOwnCode});
    }

    // A unit of the library below parent.
    void addUnit(const QString &code, const QString &parent, const QString &name, const QString &level) const
    {
        db.execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh) values (?,?,?,?,?,'1')"),
                   {code, code, parent, name, level});
    }
    // Inserts one row; column names are the test's own.
    void insert(const QString &table, const QVariantMap &values) const
    {
        QStringList marks(values.size(), QStringLiteral("?"));
        db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   values.values());
    }
    // Replaces a table by a view that cannot be written, so that a statement on it fails.
    void makeUnwritable(const QString &table) const
    {
        db.execute(QStringLiteral("drop table ") + table);
        db.execute(QStringLiteral("create view ") + table
                   + QStringLiteral(" as select distinct dwbm, field1 as office_2 from apparatus"));
    }
    int count(const QString &sql, const QVariantList &params = {}) const { return db.scalar(sql, params).toInt(); }

    TestDatabase t{true};
    const db::Database &db = t.db();
    Session admin;
    Session clerk;
};

}  // namespace quorin::test
