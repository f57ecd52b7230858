// The asset-use tables come from the schema registry: an older database whose document and project
// tables were made by the upload intake with its key alone gains their columns at start.

#include <gtest/gtest.h>

#include "AssetUseDb.h"
#include "core/db/Schema.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;

using AssetUseTables = test::AssetUseDb;

TEST_F(AssetUseTables, OlderDatabaseGainsTheDocumentAndProjectColumnsAtStart)
{
    const QList<std::pair<QString, QString>> dropped = {
        {u"vrk_wdgl"_s, u"wenjian"_s}, {u"vrk_wdgl"_s, u"houz"_s}, {u"vrk_wdgl_ls"_s, u"wenjian"_s},
        {u"vrk_ggzygl"_s, u"xm_name"_s}, {u"vrk_ggzygl_ls"_s, u"total_pg"_s}};
    for (const auto &d : dropped)
        db().execute(u"alter table "_s + d.first + u" drop column "_s + d.second);

    EXPECT_EQ(db::SchemaRegistry::instance().ensureSchema(db()), QStringList());
    for (const auto &d : dropped)
        EXPECT_TRUE(db::FieldExists(db(), d.first, d.second)) << d.first << "." << d.second;
    // a document's bytes, every byte value among them, come back unchanged
    QByteArray bytes;
    for (int i = 0; i < 512; ++i)
        bytes.append(char(i % 256));
    db().execute(u"insert into vrk_wdgl (dwbm, name, houz, wenjian) values (?, ?, ?, ?)"_s,
                 {u"U1"_s, u"年报"_s, u".pdf"_s, bytes});
    EXPECT_EQ(db().scalar(u"select wenjian from vrk_wdgl where dwbm=?"_s, {u"U1"_s}).toByteArray(), bytes);
}

TEST_F(AssetUseTables, DeclarationTablesKeepTheirAmountsAsText)
{
    // the verification system's text amounts, "0.00" for nothing, read back as written
    db().execute(u"insert into tzc_hshz (f_dwid, f_rpitype, f_col, f_row, f_kmm, f_bookvalue, f_verdpl) "
                 "values (?, ?, ?, ?, ?, ?, ?)"_s,
                 {u"U1"_s, 1, 1, 1, u"  流动资产"_s, u"1200.50"_s, u"0.00"_s});
    EXPECT_EQ(db().scalar(u"select f_verdpl from tzc_hshz where f_dwid=? and f_rpitype=1"_s, {u"U1"_s}).toString(),
              u"0.00"_s);
    for (const char *table : {"tzc_hsmx", "tzc_zcfl", "tzc_hsdw", "zc_dwsy_dj", "zc_dwsy", "zc_dwsy_mx",
                              "czsysj_lose", "vr_pgb", "temp_ggzy"})
        EXPECT_TRUE(db::TableExists(db(), QString::fromLatin1(table))) << table;
}

}  // namespace
}  // namespace quorin::assetuse
