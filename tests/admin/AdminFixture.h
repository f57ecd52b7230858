#pragma once
// A database with the schema of the core's and the administration's modules (and of registers as
// the asset subsystems give them) and its seed rows
// (the own unit "000000000" 本单位 in fmb and hzfmb, the administrator "00000"), an
// administrator session and an ordinary operator's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestDb.h"
#include "admin/AdminModule.h"
#include "admin/logic/AdminCommon.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/module/Module.h"
#include "ui/CoreModule.h"

namespace quorin::test {

inline const QString kOwnCode = QStringLiteral("000000000");

// Registers as the asset subsystems give them: card tables and rows keyed to cards, found by the
// administration by their roles (stamped with the unit code, emptied by data initialisation) and
// named by their captions; a register's configuration table (tempwx, seeded) has no role.
class RegistersFixture : public Module {
public:
    QString name() const override { return QStringLiteral("registers"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        const unsigned card = db::CardTable | db::StampedWithUnit | db::ClearedByInit;
        const unsigned companion = db::CardCompanion | db::StampedWithUnit | db::ClearedByInit;
        const struct {
            const char *table;
            unsigned roles;
            const char16_t *caption;
            const char *department;
        } tables[] = {
            {"apparatus", card, u"设备", "field1"},          {"accessory", card, u"设备附件", "office_2"},
            {"books", card, u"图书资料", "field4"},          {"wxzc", card, u"无形资产", "office2"},
            {"housestates", card, u"房屋状况记录", ""},      {"room", card, u"房间", "office_2"},
            {"zjgc", card, u"在建工程", "office_2"},         {"bdk", companion, u"资产变动记录", "office_2"},
            {"zjbase", companion, u"折旧基础数据", ""},      {"fqzj", companion, u"分期折旧记录", ""},
            {"wxzctemp", db::ClearedByInit, u"无形资产财产账结果", "office2"},
        };
        for (const auto &t : tables) {
            const QString table = QString::fromLatin1(t.table);
            QString columns = QStringLiteral("code:v50, drinum:v50, housecode:v50, dwbm:v50");
            if (*t.department)
                columns += QStringLiteral(", %1:v100").arg(QString::fromLatin1(t.department));
            schema.table(table, columns, name());
            schema.describe(table, t.roles, QString::fromUtf16(t.caption), QString::fromLatin1(t.department));
        }
        // what the room picker reads of buildings and their rooms
        schema.table(QStringLiteral("house"), QStringLiteral("code:v50, name:v200, zd1:v50, state:v10, dwbm:v50"), name());
        schema.table(QStringLiteral("room"), QStringLiteral("roomcode:v50, fj_name:v100, state:v10"), name());
        schema.table(QStringLiteral("tempwx"), QStringLiteral("field1:v50, field2:v50, field3:i"), name());
        schema.seed(QStringLiteral("printed columns"), [](const db::Database &db) {
            db.execute(QStringLiteral("insert into tempwx (field1, field2, field3) values ('编号', 'code', 1)"));
        }, name());
    }
};
inline const RegistersFixture kRegistersFixture;

// The modules the administration runs with here: the core's first, then its own, then registers.
inline ModuleList adminModules()
{
    ModuleList modules;
    modules.add(ui::coreModule());
    modules.add(admin::adminModule());
    modules.add(kRegistersFixture);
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
