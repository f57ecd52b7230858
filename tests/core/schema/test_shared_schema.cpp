#include <gtest/gtest.h>

#include <QMap>

#include "TestDb.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"

using namespace quorin;
using namespace quorin::db;


namespace {

SchemaRegistry &registry()
{
    return SchemaRegistry::instance();
}

// The live type of a column, in lower case.
QString columnType(const Database &db, const QString &table, const QString &column)
{
    if (db.engine() == Engine::SQLite)
        return db.scalar(QStringLiteral("select type from pragma_table_info(?) where name = ?"), {table, column}).toString().toLower();
    return db.scalar(QStringLiteral("select data_type from information_schema.columns where table_schema = current_schema() "
                                    "and table_name = ? and column_name = ?"),
                     {table, column})
        .toString()
        .toLower();
}

bool isTextType(const QString &type) { return type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")); }

// Every table's columns and row count: what a harmless rerun must leave alone.
QMap<QString, QString> snapshot(const Database &db)
{
    QMap<QString, QString> result;
    for (const QString &t : db.tables())
        result[t] = db.columns(t).join(QLatin1Char(',')) + QLatin1Char('#')
                    + db.scalar(QStringLiteral("select count(*) from ") + t).toString();
    return result;
}

}  // namespace

// Every test sees the whole shared schema, and only while it runs.
class SharedSchema : public ::testing::Test {
protected:
    test::SchemaScope scope{schema::registerSharedSchema};
};

TEST_F(SharedSchema, NewDatabaseHasEveryDeclaredTableAndColumn)
{
    SchemaRegistry &r = registry();
    test::TestDatabase t(true);
    const QStringList live = t.db().tables();
    for (const TableDef &def : r.tables()) {
        ASSERT_TRUE(live.contains(def.name)) << def.name;
        const QStringList cols = t.db().columns(def.name);
        for (const ColumnDef &c : def.columns)
            EXPECT_TRUE(cols.contains(c.name)) << def.name << "." << c.name;
    }
    // the shared tables the subsystems rely on, named here so that none drops out unnoticed
    for (const char *name :
         {"fmb", "hzfmb", "users", "classify", "classname", "classname_dk", "yyclassname", "country", "classify6",
          "classify11", "class11", "sbdate", "base", "jc_assetcatalog", "jc_financesattach", "jc_industrysort",
          "dict_tb_hxjq", "apparatus", "tempapparatus", "accessory", "fixlose", "dfixlose", "bdk", "house", "housestates",
          "room", "houseexpand", "houselose", "fitment", "fitlose", "books", "bookslose", "earth", "things", "clothing",
          "relic", "qtlose", "wxzc", "wxfj", "wxbs", "wxzctemp", "tempwx", "zjgc", "zjbase", "fqzj", "vrk_tpgl", "bmmore",
          "yq_cx", "jg_cx", "n_czb_jss", "n_gznb_sybb", "n_soft_sy", "zccz_new", "n_thousemxb_zy", "n_jcjyqk", "n_wxzc",
          "my_files", "n_czb_gzbb", "n_czb_hzbb", "class_ss", "jc_bmls", "n_gdzcb", "n_zcfzb", "n_tgroundmxb",
          "n_thousemxb", "n_tvehiclemxb", "n_yearbbmxb", "n_apparatus", "zccz", "dwtz", "all_gttype"})
        EXPECT_TRUE(live.contains(QString::fromLatin1(name))) << name;
    // The working copy mirrors the cards, so rows can be copied across whole.
    EXPECT_EQ(t.db().columns(QStringLiteral("tempapparatus")), t.db().columns(QStringLiteral("apparatus")));
    // Columns with Chinese names of the annual packages are there and usable.
    t.db().exec(QStringLiteral("insert into n_yearbbmxb (comid, 编制单位, 上报年度, 资产编号, 账面价值) values (?, ?, ?, ?, ?)"),
                {QStringLiteral("U1"), QStringLiteral("第一中学"), QStringLiteral("2024"), QStringLiteral("A0001"), 1200.5});
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("select sum(账面价值) from n_yearbbmxb where 上报年度 = '2024'")).toDouble(), 1200.5);
}

TEST_F(SharedSchema, DecidedNamesAreTheDeclaredOnes)
{
    const SchemaRegistry &r = registry();
    const QList<QPair<const char *, const char *>> present{
        {"house", "uses"},        {"house", "jz_huiysmj"}, {"house", "jz_peidsmj"}, {"earth", "gyft"},
        {"earth", "gymj"},        {"earth", "tdly"},       {"earth", "qdfs"},       {"zjbase", "dwbm"},
        {"fqzj", "dwbm"},         {"bdk", "classifyno_qt"}, {"fitment", "tjclassifyno"}, {"qtlose", "usekind"},
        {"houselose", "price_jz"}, {"wxzc", "vrk_guid"},    {"n_czb_jss", "xx_1"},    {"dfixlose", "sjgshpw"},
    };
    for (const auto &p : present)
        EXPECT_TRUE(r.knowsColumn(QString::fromLatin1(p.first), QString::fromLatin1(p.second))) << p.first << "." << p.second;
    EXPECT_FALSE(r.knowsColumn(QStringLiteral("house"), QStringLiteral("use")));
    EXPECT_FALSE(r.knowsColumn(QStringLiteral("house"), QStringLiteral("jz_huiysm")));
    // zjbase and fqzj are found by kind, card number and unit
    for (const char *t : {"zjbase", "fqzj"}) {
        const TableDef *def = r.find(QString::fromLatin1(t));
        ASSERT_TRUE(def);
        ASSERT_FALSE(def->indexes.isEmpty());
        EXPECT_EQ(def->indexes.first().columns, (QStringList{"classify", "drinum", "dwbm"}));
    }
}

TEST_F(SharedSchema, RunningEverythingAgainChangesNothing)
{
    SchemaRegistry &r = registry();
    test::TestDatabase t(true);
    const int tables = r.tables().size();
    const auto before = snapshot(t.db());
    schema::registerSharedSchema();
    EXPECT_EQ(r.tables().size(), tables);
    EXPECT_TRUE(r.ensureSchema(t.db()).isEmpty());
    // a second creation only finds its tables filled and adds no seed row
    EXPECT_NO_THROW(r.createDatabase(t.db()));
    EXPECT_EQ(snapshot(t.db()), before);
}

TEST_F(SharedSchema, OlderDatabaseGetsMissingColumnsAndNumericUseAreas)
{
    SchemaRegistry &r = registry();
    test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table house (id int identity(1,1), code varchar(20), usezy varchar(50), "
                                   "usecz varchar(50), usehq varchar(50))"));
    const QString insert = QStringLiteral("insert into house (code, usezy, usecz, usehq) values (?, ?, ?, ?)");
    db.exec(insert, {QStringLiteral("F1"), QStringLiteral("12.5"), QStringLiteral("1,234.5"), QStringLiteral("东侧")});
    db.exec(insert, {QStringLiteral("F2"), QStringLiteral(""), QStringLiteral("12abc"), QStringLiteral("")});
    db.exec(insert, {QStringLiteral("F3"), QVariant(), QStringLiteral(" 7 "), QVariant()});
    ExecSQLText(db, QStringLiteral("create table apparatus (id int identity(1,1), fixtureno varchar(20), price float)"));
    db.exec(QStringLiteral("insert into apparatus (fixtureno, price) values ('A0001', 800)"));
    ExecSQLText(db, QStringLiteral("create table n_soft_sy (comid varchar(50), total varchar(50))"));
    db.exec(QStringLiteral("insert into n_soft_sy (comid, total) values ('U1', '300.25')"));

    const QStringList failures = r.ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n'));

    for (const char *c : {"syqr", "usexz", "jz_huiysmj", "usekind", "classifyno11", "src", "price_jz"})
        EXPECT_TRUE(db.fieldExists(QStringLiteral("house"), QString::fromLatin1(c))) << c;
    for (const char *c : {"usekind", "classifyno11", "src", "price_jz", "tjclassifyno", "dwbm", "vrk_guid"})
        EXPECT_TRUE(db.fieldExists(QStringLiteral("apparatus"), QString::fromLatin1(c))) << c;

    for (const char *c : {"usezy", "usecz"})
        EXPECT_FALSE(isTextType(columnType(db, QStringLiteral("house"), QString::fromLatin1(c)))) << c;
    EXPECT_TRUE(isTextType(columnType(db, QStringLiteral("house"), QStringLiteral("usehq"))));
    EXPECT_FALSE(isTextType(columnType(db, QStringLiteral("n_soft_sy"), QStringLiteral("total"))));

    struct Case { const char *code; QVariant usezy; QVariant usecz; };
    const Case cases[] = {
        {"F1", 12.5, 1234.5},    // thousands separator dropped, not read as 1
        {"F2", QVariant(), 0.0}, // blank is no figure; a text that is no number counts 0
        {"F3", QVariant(), 7.0},
    };
    for (const Case &c : cases) {
        const QVariantMap row = db.row(QStringLiteral("select usezy, usecz from house where code = ?"), {QString::fromLatin1(c.code)});
        EXPECT_EQ(row.value(QStringLiteral("usezy")).isNull(), c.usezy.isNull()) << c.code;
        if (!c.usezy.isNull()) {
            EXPECT_DOUBLE_EQ(row.value(QStringLiteral("usezy")).toDouble(), c.usezy.toDouble()) << c.code;
        }
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("usecz")).toDouble(), c.usecz.toDouble()) << c.code;
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select usehq from house where code = 'F1'")).toString(), QStringLiteral("东侧"));
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select sum(total) from n_soft_sy")).toDouble(), 300.25);

    // the old card is kept, and numbering goes on after it
    db.exec(QStringLiteral("insert into apparatus (fixtureno, price) values ('A0002', 100)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select id from apparatus where fixtureno = 'A0002'")).toInt(), 2);
    EXPECT_TRUE(r.ensureSchema(db).isEmpty());
}

// An older houselose holds id as a plain integer, set by an import or not at all: the upgrade
// makes it the row key, keeping every id it can and numbering the rest after the highest.
TEST_F(SharedSchema, OlderDisposalTableGetsRowKeys)
{
    SchemaRegistry &r = registry();
    test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table houselose (id integer, code varchar(20), total float)"));
    const QString insert = QStringLiteral("insert into houselose (id, code, total) values (?, ?, 1)");
    const QVariant noId(QMetaType(QMetaType::Int));
    db.exec(insert, {5, QStringLiteral("A")});
    db.exec(insert, {5, QStringLiteral("B")});      // the same id again
    db.exec(insert, {noId, QStringLiteral("C")});   // none
    db.exec(insert, {2, QStringLiteral("D")});

    const QStringList failures = r.ensureSchema(db);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n'));

    QMap<QString, int> ids;
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, id from houselose")))
        ids[row.value(QStringLiteral("code")).toString()] = row.value(QStringLiteral("id")).toInt();
    EXPECT_EQ(ids, (QMap<QString, int>{{"A", 5}, {"B", 6}, {"C", 7}, {"D", 2}}));
    db.exec(QStringLiteral("insert into houselose (code) values ('E')"));
    EXPECT_EQ(db.scalar(QStringLiteral("select id from houselose where code = 'E'")).toInt(), 8);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select sum(total) from houselose")).toDouble(), 4.0);
    EXPECT_TRUE(r.ensureSchema(db).isEmpty());
}

TEST_F(SharedSchema, NewDatabaseSeedRows)
{
    registry();
    test::TestDatabase t(true);
    const Database &db = t.db();

    const QVariantMap admin = db.row(QStringLiteral("select displayname, password from users where userid = '00000'"));
    EXPECT_EQ(admin.value(QStringLiteral("displayname")).toString(), QStringLiteral("系统管理员"));
    EXPECT_TRUE(admin.value(QStringLiteral("password")).toString().isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from users")).toInt(), 1);

    // Editors stay open after a save: the list's one entry is not "关闭".
    const auto closing = db.rows(QStringLiteral("select name from classify where classify = ? and name <> ''"),
                                 {QStringLiteral("录入完成窗体状态")});
    ASSERT_EQ(closing.size(), 1);
    EXPECT_EQ(closing.first().value(QStringLiteral("name")).toString(), QStringLiteral("不关闭"));

    EXPECT_EQ(db.scalar(QStringLiteral("select name from classify where classify = ? and code = '00000'"), {QStringLiteral("单位")})
                  .toString(),
              QStringLiteral("本单位"));
    for (const char *state : {"在用", "闲置", "待报废", "有帐无物(盘亏)", "有物无帐(盘盈)", "未验收入库"})
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from classify where classify = ? and name = ?"),
                            {QStringLiteral("仪器现状"), QString::fromUtf8(state)})
                      .toInt(),
                  1)
            << state;

    const auto eleven = db.rows(QStringLiteral("select code, name from classify11 order by code"));
    ASSERT_EQ(eleven.size(), 11);
    EXPECT_EQ(eleven.first().value(QStringLiteral("code")).toString(), QStringLiteral("01"));
    EXPECT_EQ(eleven.last().value(QStringLiteral("code")).toString(), QStringLiteral("11"));
    EXPECT_EQ(eleven.at(4).value(QStringLiteral("name")).toString(), QStringLiteral("交通运输设备"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from class11")).toInt(), 11);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from classify6")).toInt(), 6);
    // every group code the class derivation reads has a catalogue entry
    for (const char *group : {"01", "02", "06", "21", "25", "47", "53", "60", "71", "77", "82", "85", "86", "87", "90", "92", "99"})
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from classname where classifyno = ?"), {QString::fromLatin1(group)})
                      .toInt(),
                  1)
            << group;

    // The own unit: its cover, its library row and its name record agree.
    const QVariantMap fmb = db.row(QStringLiteral("select dwdm, a7, a1, xx_1, hzbz, tblx from fmb"));
    EXPECT_EQ(fmb.value(QStringLiteral("a7")), fmb.value(QStringLiteral("dwdm")));
    EXPECT_EQ(fmb.value(QStringLiteral("xx_1")).toString(), QStringLiteral("000"));
    EXPECT_EQ(fmb.value(QStringLiteral("tblx")).toString(), QStringLiteral("填报单位"));
    EXPECT_EQ(db.scalar(QStringLiteral("select name from department")).toString(), fmb.value(QStringLiteral("a1")).toString());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from hzfmb where dwdm = ? and a1 = ?"),
                        {fmb.value(QStringLiteral("dwdm")), fmb.value(QStringLiteral("a1"))})
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from base where base = 0 and base1 = 0")).toInt(), 1);
}

TEST_F(SharedSchema, CardNumberIsUniqueOverTheWholeTable)
{
    registry();
    test::TestDatabase t(true);
    const Database &db = t.db();
    const QString insert = QStringLiteral("insert into apparatus (fixtureno, dwbm, name) values (?, ?, ?)");
    db.exec(insert, {QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("台式计算机")});
    // another workstation, even of another unit, cannot take the same number
    EXPECT_THROW(db.exec(insert, {QStringLiteral("20240001"), QStringLiteral("U2"), QStringLiteral("打印机")}), DbError);
    EXPECT_NO_THROW(db.exec(insert, {QStringLiteral("20240002"), QStringLiteral("U2"), QStringLiteral("打印机")}));
    // rows brought in without a number are not refused
    EXPECT_NO_THROW(db.exec(insert, {QString(""), QStringLiteral("U2"), QStringLiteral("扫描仪")}));
    EXPECT_NO_THROW(db.exec(insert, {QString(""), QStringLiteral("U2"), QStringLiteral("投影仪")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 4);
}

TEST_F(SharedSchema, DuplicateCardNumbersOfAnOlderDatabaseAreReported)
{
    SchemaRegistry &r = registry();
    test::TestDatabase t;
    const Database &db = t.db();
    ExecSQLText(db, QStringLiteral("create table apparatus (id int identity(1,1), fixtureno varchar(20))"));
    db.exec(QStringLiteral("insert into apparatus (fixtureno) values ('A0001')"));
    db.exec(QStringLiteral("insert into apparatus (fixtureno) values ('A0001')"));
    const QStringList failures = r.ensureSchema(db);
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n'));
    EXPECT_TRUE(failures.first().contains(QStringLiteral("设备编号有重复")));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 2);
    // the other tables and steps were not held up
    EXPECT_TRUE(db.tableExists(QStringLiteral("zjbase")));
}

TEST_F(SharedSchema, GetZjbaseReadsTheRowOfKindCardAndUnit)
{
    registry();
    test::TestDatabase t(true);
    const Database &db = t.db();
    const QString insert = QStringLiteral("insert into zjbase (classify, drinum, dwbm, monthzje, ljzj, zjns, monthzj) "
                                          "values (?, ?, ?, ?, ?, ?, ?)");
    db.exec(insert, {QStringLiteral("设备"), QStringLiteral("20240001"), QStringLiteral("U1"), 125.5, 3012.25, 10, 24});
    db.exec(insert, {QStringLiteral("设备"), QStringLiteral("20240001"), QStringLiteral("U2"), 1.5, 2.5, 3, 4});

    struct Case { const char *classify; const char *drinum; const char *dwbm; int level; const char *expected; };
    const Case cases[] = {
        {"设备", "20240001", "U1", 1, "125.5"},  // monthly amount
        {"设备", "20240001", "U1", 2, "3012.25"}, // accrued
        {"设备", "20240001", "U1", 3, "10"},      // years
        {"设备", "20240001", "U1", 4, "24"},      // months accrued
        {"设备", "20240001", "U2", 1, "1.5"},     // the same number in another unit is another card
        {"设备", "20240001", "U3", 1, "0"},       // no row for that unit
        {"家具", "20240001", "U1", 1, "0"},       // another kind of card
        {"设备", "20249999", "U1", 2, "0"},
    };
    for (const Case &c : cases) {
        const QString value = db.scalar(QStringLiteral("select get_zjbase(?, ?, ?, ?)"),
                                        {QString::fromUtf8(c.classify), QString::fromLatin1(c.drinum),
                                         QString::fromLatin1(c.dwbm), c.level})
                                  .toString();
        EXPECT_EQ(value, QString::fromLatin1(c.expected)) << c.classify << " " << c.drinum << " " << c.dwbm << " " << c.level;
    }
}

TEST_F(SharedSchema, DecouplingViewUnitesTheCandidatesOfEveryKind)
{
    registry();
    test::TestDatabase t(true);
    const Database &db = t.db();
    const QString lease = QStringLiteral("insert into zccz_new (comid, 编制单位, bbtypes, classify, code, name, price, zprice, djh,"
                                         " startdate, tgtype) values ('U1', '第一中学', ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db.exec(lease, {QStringLiteral("出租出借"), QStringLiteral("商业用房"), QStringLiteral("Z1"), QStringLiteral("临街门面"), 36000.0,
                    120.0, QString(), QStringLiteral("2020-01-01"), QStringLiteral("转变用途")});
    db.exec(lease, {QStringLiteral("附属设备"), QString(), QStringLiteral("Z2"), QStringLiteral("配电柜"), 5.0, 9.0, QString(),
                    QString(), QString()});
    db.exec(lease, {QStringLiteral("闲置资产"), QStringLiteral("土地"), QStringLiteral("Z3"), QStringLiteral("空置院落"), 800.0,
                    300.0, QStringLiteral("是"), QStringLiteral("2018-05-01"), QStringLiteral("划转移交")});
    db.exec(QStringLiteral("insert into n_thousemxb_zy (comid, hscode, hsname, addr, area_zy, buliddate, remark)"
                           " values ('U1', 'F9', '综合楼', '中山路1号', 450, '2001-09-01', '底层自用')"));

    struct Case { const char *code; const char *classifys; double price; double zprice; const char *optiondate; };
    const Case cases[] = {
        {"Z1", "1、出租-商业用房", 36000, 120, ""},
        {"Z2", "2、附属设备", 5, 0, ""},
        {"Z3", "3、闲置-土地", 0, 300, "2018-05-01"},
        {"F9", "4、自用-商业用房", 0, 0, "2001-09-01"},
    };
    ASSERT_EQ(db.scalar(QStringLiteral("select count(*) from all_gttype where comid = 'U1'")).toInt(), 4);
    for (const Case &c : cases) {
        const QVariantMap row = db.row(QStringLiteral("select classifys, price, zprice, optiondate, 编制单位 as unit from all_gttype"
                                                      " where code = ?"),
                                       {QString::fromLatin1(c.code)});
        EXPECT_EQ(row.value(QStringLiteral("classifys")).toString(), QString::fromUtf8(c.classifys)) << c.code;
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("price")).toDouble(), c.price) << c.code;
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("zprice")).toDouble(), c.zprice) << c.code;
        EXPECT_EQ(row.value(QStringLiteral("optiondate")).toString(), QString::fromLatin1(c.optiondate)) << c.code;
    }
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select zhtprice from all_gttype where code = 'F9'")).toDouble(), 450);
}
