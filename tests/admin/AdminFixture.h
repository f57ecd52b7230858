#pragma once
// A database with the schema of the core's and the administration's modules and its seed rows
// (the own unit "000000000" 本单位 in fmb and hzfmb, the administrator "00000"), an
// administrator session and an ordinary operator's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestDb.h"
#include "admin/AdminModule.h"
#include "admin/logic/AdminCommon.h"
#include "core/data/Session.h"
#include "core/module/Module.h"
#include "ui/CoreModule.h"

namespace quorin::test {

inline const QString kOwnCode = QStringLiteral("000000000");

// The modules the administration runs with: the core's first, then its own.
inline ModuleList adminModules()
{
    ModuleList modules;
    modules.add(ui::coreModule());
    modules.add(admin::adminModule());
    return modules;
}
inline const bool g_adminSchemaDeclared = (adminModules().declareSchemas(db::SchemaRegistry::instance()), true);

// The message of the Refusal the call raises, or "<not refused>"; field, when given, receives
// the field the refusal names.
inline QString refusalOf(const std::function<void()> &call, QString *field = nullptr)
{
    try {
        call();
    } catch (const Refusal &e) {
        if (field)
            *field = e.field();
        return e.message();
    }
    return QStringLiteral("<not refused>");
}

class AdminFixture : public ::testing::Test {
protected:
    AdminFixture() : AdminFixture(nullptr) {}
    // The database also gets the tables of a further subsystem's module, declared after the
    // administration's.
    explicit AdminFixture(const Module *further)
        : m_scope(further ? std::make_unique<SchemaScope>([further] {
              ModuleList modules = adminModules();
              modules.add(*further);
              modules.declareSchemas(db::SchemaRegistry::instance());
          })
                          : nullptr)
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

    std::unique_ptr<SchemaScope> m_scope;   // declared before the database, which is made from it
    TestDatabase t{true};
    const db::Database &db = t.db();
    Session admin;
    Session clerk;
};

}  // namespace quorin::test
