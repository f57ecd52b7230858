/*
 * Builds the one database that the asset tests of a program share and puts its basic rows back
 * before each test. The first call of database() declares the schemas of the registered modules
 * and creates the database; db() and otherWorkstation() both go through it, so modules have to be
 * registered before any of them is called. SetUp then empties the card tables, writes the
 * departments and fills in the session.
 */
#include "AssetsDb.h"

#include "assets/common/logic/CardTables.h"

#include <memory>

#include "core/db/Schema.h"
#include "ui/CoreModule.h"

namespace quorin::assets::test {

namespace {

std::unique_ptr<quorin::test::TestDatabase> g_database;
std::unique_ptr<db::Database> g_otherWorkstation;

// Drops the shared database when the program ends (a PostgreSQL run leaves no schema behind).
class DatabaseEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        // The second connection goes first, while the database it is connected to still exists.
        if (g_otherWorkstation)
            g_otherWorkstation->close();
        g_otherWorkstation.reset();
        g_database.reset();
    }
};

// The initializer registers the environment before the tests run. GoogleTest takes ownership of
// the object, so it must not be deleted here.
const auto *g_environment = ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);

}  // namespace

ModuleList &ProgramModules()
{
    // A static inside the function exists from the first call on, so other source files can add to
    // it during their own static initialization, whatever the order.
    static ModuleList modules;
    return modules;
}

QStringList &ProgramTables()
{
    static QStringList tables;
    return tables;
}

quorin::test::TestDatabase &AssetsDb::database()
{
    if (!g_database) {
        ModuleList &modules = ProgramModules();
        if (modules.modules().isEmpty())
            modules.add(ui::coreModule());
        // The registry has to be complete before the TestDatabase is made; a module added after
        // that no longer reaches the schema.
        modules.declareSchemas(db::SchemaRegistry::instance());
        // the kit's own tables, whichever registers the program has
        assets::DeclareCardKitTables(db::SchemaRegistry::instance());
        g_database = std::make_unique<quorin::test::TestDatabase>(true);
        // The tests work in the own unit U1 (its name is the department's), beside U2 and others.
        for (const char *cover : {"fmb", "hzfmb"})
            g_database->db().execute(QStringLiteral("update %1 set dwdm='U1', a7='U1'").arg(QLatin1String(cover)));
    }
    return *g_database;
}

const db::Database &AssetsDb::db()
{
    return database().db();
}

const db::Database &AssetsDb::otherWorkstation()
{
    if (!g_otherWorkstation)
        g_otherWorkstation = std::make_unique<db::Database>(database().openAnother());
    return *g_otherWorkstation;
}

Session AssetsDb::otherSession() const
{
    // The copy keeps the unit and all else of the session, so the two differ in the operator
    // alone.
    Session other = session;
    other.CurUserID = QStringLiteral("00002");
    other.CurUserName = QStringLiteral("李四");
    return other;
}

void InsertRow(const db::Database &db, const QString &table, const QVariantMap &row)
{
    QStringList marks;
    QVariantList values;
    // A QVariantMap is walked in key order, the order of keys() too, so each value meets its own
    // column. The row needs at least one column to give a valid insert.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        marks << QStringLiteral("?");
        values << it.value();
    }
    db.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
}

void AssetsDb::seedUnitLibrary()
{
    // SetUp does not itself refill these three tables, so what is seeded here can still be there
    // for the next test.
    for (const char *table : {"fmb", "hzfmb", "department"})
        db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    db().execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"));
    db().execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values ('U2','U2','U1','第二中学','1U2','1','1')"));
}

int AssetsDb::count(const QString &table, const QString &where, const QVariantList &params)
{
    return db().scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params).toInt();
}

void AssetsDb::SetUp()
{
    const db::Database &d = db();
    // ProgramTables is read anew for each test, and every table it names must exist in the schema.
    for (const QString &table : QStringList{QStringLiteral("bdk"), QStringLiteral("zjbase"), QStringLiteral("fqzj"),
                                            QStringLiteral("bmmore")}
                                    + ProgramTables())
        d.execute(QStringLiteral("delete from ") + table);
    // Only the departments are replaced; classify also holds other kinds of entries, which stay.
    d.execute(QStringLiteral("delete from classify where classify='单位'"));
    const QString department = QStringLiteral("insert into classify (classify, code, name, dwbm) values ('单位', ?, ?, ?)");
    d.execute(department, {QStringLiteral("00001"), QStringLiteral("办公室"), QStringLiteral("U1")});
    d.execute(department, {QStringLiteral("00002"), QStringLiteral("财务处"), QStringLiteral("")});
    d.execute(department, {QStringLiteral("00003"), QStringLiteral("教务处"), QStringLiteral("U2")});

    // no unit is barred for the tests' operators
    d.execute(QStringLiteral("delete from userright where office in ('F','A')"));

    session.CurUserID = QStringLiteral("00001");
    session.CurUserName = QStringLiteral("张三");
    session.chooseDefaultUnit(QStringLiteral("U1"), QStringLiteral("第一中学"));
}

}  // namespace quorin::assets::test
