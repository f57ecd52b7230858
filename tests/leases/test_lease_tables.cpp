// The lease tables come from the schema registry: an older database gains what it lacks at start.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "core/db/Schema.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

using LeaseTables = test::LeasesDb;

TEST_F(LeaseTables, OlderDatabaseGainsTheLeaseColumnsAtStart)
{
    const QList<std::pair<QString, QString>> dropped = {
        {u"ry_zdd"_s, u"zzdate"_s}, {u"zdzjmx"_s, u"inv_code"_s}, {u"zdzjmx"_s, u"inv_khh"_s}, {u"fzjhzb"_s, u"skfs"_s}};
    for (const auto &d : dropped)
        db().execute(u"alter table "_s + d.first + u" drop column "_s + d.second);
    if (db().engine() == db::Engine::PostgreSQL)
        db().execute(u"alter table ry_zdd alter column zrbm type varchar(50)"_s);

    EXPECT_EQ(db::SchemaRegistry::instance().ensureSchema(db()), QStringList());
    for (const auto &d : dropped)
        EXPECT_TRUE(db::FieldExists(db(), d.first, d.second)) << d.first << "." << d.second;
    if (db().engine() == db::Engine::PostgreSQL)
        EXPECT_EQ(db().scalar(u"select character_maximum_length from information_schema.columns where "
                              "table_schema=current_schema() and table_name='ry_zdd' and column_name='zrbm'"_s)
                      .toInt(),
                  150);
    // a long owning unit's name is kept whole
    const QString unit = QString(150, u'单');
    db().execute(u"insert into ry_zdd (djh, zrbm) values (?, ?)"_s, {u"ZL-201000001"_s, unit});
    EXPECT_EQ(db().scalar(u"select zrbm from ry_zdd"_s).toString(), unit);
    // and a second start changes nothing
    EXPECT_EQ(db::SchemaRegistry::instance().ensureSchema(db()), QStringList());
}

}  // namespace
}  // namespace quorin::leases
