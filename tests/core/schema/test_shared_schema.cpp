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
    for (const char *name : {"fmb", "hzfmb", "users", "classify", "classname", "classname_dk", "country",
                             "classify6", "classify11", "class11", "sbdate", "base", "jc_assetcatalog", "jc_financesattach",
                             "jc_industrysort", "dict_tb_hxjq", "jc_bmls"})
        EXPECT_TRUE(live.contains(QString::fromLatin1(name))) << name;
    // the tables of a subsystem are its module's, whose tests check them
    for (const char *name : {"apparatus", "house", "fitment", "bdk", "zjbase", "n_zcfzb", "yyclassname"})
        EXPECT_FALSE(r.knowsTable(QString::fromLatin1(name))) << name;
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

    // a list one subsystem alone reads is seeded by that subsystem's module
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from classify where classify = ?"), {QStringLiteral("房屋结构")}).toInt(), 0);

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
