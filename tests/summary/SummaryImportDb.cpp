#include "SummaryImportDb.h"

#include "AssetsDb.h"
#include "SummaryDb.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"

namespace quorin::summary::test {

namespace {

using assets::test::InsertRow;

void Declare()
{
    schema::registerCoreTables();
    db::SchemaRegistry &r = db::SchemaRegistry::instance();
    const QString unit = QStringLiteral("dwbm:v50, updwdm:v50, dwname:v200, nd:v10, ");
    r.table(QStringLiteral("apparatus"), QStringLiteral("id:id, ") + unit + QStringLiteral("fixtureno:v50, name:v200, price:f, num:i, memo:t, photo:b, "
                                                                                    "classifyno:v50, class11:v10, class6:v10, sign:v10"));
    for (const QString &t : {QStringLiteral("fixlose"), QStringLiteral("accessory")})
        r.table(t, QStringLiteral("id:id, ") + unit + QStringLiteral("fixtureno:v50, name:v200, classifyno:v50, class11:v10, class6:v10, sign:v10, price:f"));
    r.table(QStringLiteral("house"), QStringLiteral("id:id, ") + unit + QStringLiteral("code:v50, usezy:v20, usecz_p:v20"));
    r.table(QStringLiteral("earth"), QStringLiteral("id:id, ") + unit +
                                         QStringLiteral("code:v50, name:v200, address:v200, earthcard:v100, area:f, usermj:v50, gymj:v50, "
                                                        "total:f, state:v10, optiondate:v20"));
    r.table(QStringLiteral("qtlose"), QStringLiteral("id:id, ") + unit + QStringLiteral("classify:v10, code:v50, state:v20, optiondate:v20"));
    r.table(QStringLiteral("base"), QStringLiteral("base:f, base1:f"));
    // intangible assets and their disposals, which the clearing leaves
    for (const QString &t : {QStringLiteral("wxzc"), QStringLiteral("wxbs")})
        r.table(t, QStringLiteral("id:id, ") + unit + QStringLiteral("code:v10, sign:v2"));
    // (the annual check records and the annual tables come with the import's own declaration,
    // as their owners declare them)
    DeclareImportTables(r);
}

QVariantMap Unit(const QString &code, const QString &name, const QString &parent, const QString &level)
{
    return {{QStringLiteral("dwdm"), code}, {QStringLiteral("a7"), code}, {QStringLiteral("a1"), name},
            {QStringLiteral("updwdm"), parent}, {QStringLiteral("xx_1"), level}};
}

QVariantMap With(QVariantMap row, const QString &column, const QVariant &value)
{
    row.insert(column, value);
    return row;
}

QVariantMap Card(const QString &unit, const QString &number, const QString &name)
{
    return {{QStringLiteral("dwbm"), unit}, {QStringLiteral("fixtureno"), number}, {QStringLiteral("name"), name},
            {QStringLiteral("updwdm"), QStringLiteral("OLDPARENT")}};
}

// The registry of these tests' tables, the one in force before a suite began, and the two
// databases, made at the first suite and kept for the program's others.
struct World {
    db::SchemaRegistry declared;
    db::SchemaRegistry saved;
    std::unique_ptr<quorin::test::TestDatabase> receive, main;
};

World &TheWorld()
{
    static World world;
    return world;
}

// The databases close when the tests end, while the engine's drivers are still there.
class CloseTheWorld : public ::testing::Environment {
public:
    void TearDown() override
    {
        TheWorld().main.reset();
        TheWorld().receive.reset();
    }
};
QUORIN_AT_START(::testing::AddGlobalTestEnvironment(new CloseTheWorld));

}  // namespace

namespace {

// The registers describe their cards, whose tables the clearing removes rows of, as the program's
// database is made: these suites may be the first of the program to run.
struct ProgramCards : SummaryDb {
    static void describe()
    {
        addSummaryModules();
        database();
    }
};

}  // namespace

void SummaryImportDb::SetUpTestSuite()
{
    ProgramCards::describe();
    World &w = TheWorld();
    w.saved = db::SchemaRegistry::instance();
    if (!w.main) {
        db::SchemaRegistry::instance().clear();
        Declare();
        w.declared = db::SchemaRegistry::instance();
        w.receive = std::make_unique<quorin::test::TestDatabase>(true);
        w.main = std::make_unique<quorin::test::TestDatabase>(true);
    } else {
        db::SchemaRegistry::instance() = w.declared;
    }
}

void SummaryImportDb::TearDownTestSuite()
{
    db::SchemaRegistry::instance() = TheWorld().saved;
}

const db::Database &SummaryImportDb::main() const
{
    return TheWorld().main->db();
}

const db::Database &SummaryImportDb::receive() const
{
    return TheWorld().receive->db();
}

void SummaryImportDb::SetUp()
{
    for (const db::Database *db : {&main(), &receive()}) {
        for (const QString &table : db::SchemaRegistry::instance().tableNames())
            db->execute(QStringLiteral("delete from ") + table);
    }
    session.CurUserID = QStringLiteral("00000");
    session.CurUnitCode = QStringLiteral("TOP");
    session.loadBarredUnits(main());

    const db::Database &s = main();
    InsertRow(s, QStringLiteral("fmb"), Unit(QStringLiteral("TOP"), QStringLiteral("教育局"), QString(), QStringLiteral("001")));
    InsertRow(s, QStringLiteral("department"), {{QStringLiteral("name"), QStringLiteral("教育局")}});
    InsertRow(s, QStringLiteral("hzfmb"), Unit(QStringLiteral("S2"), QStringLiteral("第二中学"), QStringLiteral("TOP"), QStringLiteral("001001")));
    InsertRow(s, QStringLiteral("hzfmb"), Unit(QStringLiteral("S3"), QStringLiteral("第三中学"), QStringLiteral("TOP"), QStringLiteral("001002")));
    InsertRow(s, QStringLiteral("hzfmb_nb"), With(Unit(QStringLiteral("S2"), QStringLiteral("第二中学"), QStringLiteral("TOP"), QStringLiteral("001001")),
                                             QStringLiteral("nd"), QStringLiteral("2013")));
    for (const QString &n : {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")})
        InsertRow(s, QStringLiteral("apparatus"), Card(QStringLiteral("S2"), n, QStringLiteral("旧设备")));
    InsertRow(s, QStringLiteral("apparatus"), Card(QStringLiteral("S3"), QStringLiteral("C1"), QStringLiteral("三中设备")));
    for (const QString &year : {QStringLiteral("2012"), QStringLiteral("2013")})
        InsertRow(s, QStringLiteral("n_zcfzb"), {{QStringLiteral("comid"), QStringLiteral("S2")}, {QStringLiteral("sb_year"), year},
                                             {QStringLiteral("name_1"), QStringLiteral("旧表")}});
    InsertRow(s, QStringLiteral("ndjc"), {{QStringLiteral("dwbm"), QStringLiteral("OLD1")}, {QStringLiteral("dwname"), QStringLiteral("第一小学")},
                                       {QStringLiteral("nd"), QStringLiteral("2013")}});
    InsertRow(s, QStringLiteral("ndjc"), {{QStringLiteral("dwbm"), QStringLiteral("OLD2")}, {QStringLiteral("dwname"), QStringLiteral("第二中学")},
                                       {QStringLiteral("nd"), QStringLiteral("2013")}});

    const db::Database &r = receive();
    InsertRow(r, QStringLiteral("fmb"), Unit(QStringLiteral("R1"), QStringLiteral("第一小学"), QStringLiteral("TOP"), QStringLiteral("001003")));
    InsertRow(r, QStringLiteral("fmb"), With(Unit(QStringLiteral("R2"), QStringLiteral("旧二中"), QStringLiteral("TOP"), QStringLiteral("001009")),
                                        QStringLiteral("xa_sh"), QStringLiteral("SEAL2")));
    InsertRow(r, QStringLiteral("apparatus"), Card(QStringLiteral("R1"), QStringLiteral("B1"), QStringLiteral("小学设备一")));
    InsertRow(r, QStringLiteral("apparatus"), Card(QStringLiteral("R1"), QStringLiteral("B2"), QStringLiteral("小学设备二")));
    QVariantMap detailed = Card(QStringLiteral("R2"), QStringLiteral("N1"), QStringLiteral("新设备"));
    detailed.insert(QStringLiteral("price"), 1234.5);
    detailed.insert(QStringLiteral("num"), 3);
    detailed.insert(QStringLiteral("memo"), QStringLiteral("第一行\r\n第二行"));
    detailed.insert(QStringLiteral("photo"), QByteArray("\x00\x01\xff", 3));
    InsertRow(r, QStringLiteral("apparatus"), detailed);
    InsertRow(r, QStringLiteral("house"), {{QStringLiteral("dwbm"), QStringLiteral("R2")}, {QStringLiteral("code"), QStringLiteral("H1")},
                                        {QStringLiteral("usezy"), QStringLiteral("12a")}, {QStringLiteral("usecz_p"), QStringLiteral("12.5")}});
    InsertRow(r, QStringLiteral("house"), {{QStringLiteral("dwbm"), QStringLiteral("R2")}, {QStringLiteral("code"), QStringLiteral("H2")}});
    InsertRow(r, QStringLiteral("n_zcfzb"), {{QStringLiteral("comid"), QStringLiteral("R2")}, {QStringLiteral("sb_year"), QStringLiteral("2013")},
                                          {QStringLiteral("name_1"), QStringLiteral("新表")}});
    InsertRow(r, QStringLiteral("shiydwgyzcqkb"), {{QStringLiteral("f_dwbm"), QStringLiteral("R2")}});
}

int SummaryImportDb::count(const db::Database &db, const QString &table, const QString &where, const QVariantList &params) const
{
    return db.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where, params).toInt();
}

QList<ReceivedUnit> SummaryImportDb::mappedUnits() const
{
    QList<ReceivedUnit> units = ReceivedUnits(receive());
    for (ReceivedUnit &u : units) {
        u.ticked = true;
        if (u.receivedCode == QStringLiteral("R2")) {
            u.levelCode = QStringLiteral("001001");
            u.code = QStringLiteral("S2");
            u.name = QStringLiteral("第二中学");
            u.parentCode = QStringLiteral("TOP");
        }
    }
    return units;
}

}  // namespace quorin::summary::test
