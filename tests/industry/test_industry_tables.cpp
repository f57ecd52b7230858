// The industry tables on a new and on an older database: the seven internal classes are seeded
// once, and an older result table whose class column is too narrow for a summary class's name is
// widened at start-up, however often the start-up runs.

#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/db/Schema.h"
#include "industry/logic/IndustryTables.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::industry {
namespace {

using namespace Qt::StringLiterals;

void declareTables()
{
    statistics::DeclareStatisticsResultTables(db::SchemaRegistry::instance());
    DeclareIndustryTables(db::SchemaRegistry::instance(), u"industry"_s);
}

TEST(IndustryTables, ANewDatabaseHoldsTheSevenClassesOnceAndAnOlderOneGetsAWideClassColumn)
{
    quorin::test::SchemaScope scope(declareTables);
    quorin::test::TestDatabase database(true);
    const db::Database &db = database.db();
    const auto classes = [&db] {
        QStringList rows;
        for (const QVariantMap &row : db.rows(u"select code, name from tj_classify6 order by code"_s))
            rows << row.value(u"code"_s).toString() + row.value(u"name"_s).toString();
        return rows;
    };
    const QStringList seeded{u"01房屋及构筑物"_s, u"02专用设备-仪器"_s, u"03专用设备-其它"_s, u"04一般设备"_s,
                             u"05图书"_s,         u"06文物及陈列品"_s,  u"07交通运输设备"_s, u"08其他"_s};
    EXPECT_EQ(classes(), seeded);
    for (const char *table : {"classify18", "classhz", "tj_gz6zj"})
        EXPECT_EQ(db.scalar(u"select count(*) from "_s + QString::fromLatin1(table)).toInt(), 0) << table;

    // an older database: the result table made with the class column of ten characters
    db.execute(u"drop table gz16zj"_s);
    db.execute(u"create table gz16zj (runid varchar(32), djh varchar(10), made varchar(19), xh integer, "
               "classify varchar(10), name varchar(100))"_s);
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(db::SchemaRegistry::instance().ensureSchema(db), QStringList()) << start;
    const QString name = u"通用设备及其他仪器仪表类资产合计"_s.repeated(3);
    db.execute(u"insert into gz16zj (runid, xh, classify, y11) values ('r', 1, ?, ?)"_s, {name, name});
    EXPECT_EQ(db.scalar(u"select classify from gz16zj where runid='r'"_s).toString(), name);
    EXPECT_EQ(classes(), seeded);
}

}  // namespace
}  // namespace quorin::industry
