// The main database's column upgrade: the declared columns an older database lacks, and the
// columns of a downloaded upgrade file, only ever added, only to card tables under plain names.

#include <QDir>
#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "dalvent/logic/ColumnUpgrade.h"
#include "office/ParadoxTable.h"



namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

class ColumnUpgrade : public CardWorld {
protected:
    // An older database: the three card tables as declared, the building table without its last two
    // declared columns.
    void SetUp() override
    {
        CardWorld::SetUp();
        older = std::make_unique<quorin::test::TestDatabase>(false);
        const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
        for (const QString &kind : {u"buildings"_s, u"land"_s, u"relics"_s})
            older->db().execRaw(registry.createStatement(*registry.find(KindOf(kind).table), older->db().dialect()));
        house = KindOf(u"buildings"_s).table;
        const QList<db::ColumnDef> &columns = registry.find(house)->columns;
        dropped = {columns.at(columns.size() - 1).name, columns.at(columns.size() - 2).name};
        for (const QString &c : dropped)
            older->db().execRaw(u"alter table %1 drop column %2"_s.arg(house, c));
    }

    const db::Database &olderDb() const { return older->db(); }

    // The upgrade file of the folder: one row per table and column.
    QString upgradeFile(const QList<QPair<QString, QString>> &rows)
    {
        const QString folder = QDir(older->dir()).filePath(u"sjsj"_s);
        QDir().mkpath(folder);
        office::ParadoxTable t;
        t.fields = {{u"tablename"_s, office::ParadoxType::Alpha, 50}, {u"ziduan"_s, office::ParadoxType::Alpha, 50}};
        for (const auto &row : rows)
            t.rows << QVariantList{row.first, row.second};
        t.write(QDir(folder).filePath(u"sjsj.DB"_s));
        return folder;
    }

    std::unique_ptr<quorin::test::TestDatabase> older;
    QString house;
    QStringList dropped;
};

TEST_F(ColumnUpgrade, BasicColumnsAddsOnlyWhatIsMissing)
{
    QStringList expected;
    for (const QString &c : dropped)
        expected << house + u"."_s + c;
    QStringList added = AddBasicColumns(olderDb());
    added.sort();
    expected.sort();
    EXPECT_EQ(added, expected);
    for (const QString &c : dropped)
        EXPECT_TRUE(olderDb().fieldExists(house, c)) << c.toStdString();
    EXPECT_TRUE(AddBasicColumns(olderDb()).isEmpty()) << "a second run only probes";
}

TEST_F(ColumnUpgrade, UpgradeFileAddsMissingColumnsAndRefusesOthers)
{
    const QString present = db::SchemaRegistry::instance().find(house)->columns.at(1).name;
    const QString land = KindOf(u"land"_s).table;
    QString folder = upgradeFile({{house, present}, {house, u"newmark"_s}, {land.toUpper(), u"OTHERMARK"_s}});
    EXPECT_EQ(AddColumnsOfFile(olderDb(), folder), (QStringList{house + u".newmark"_s, land + u".othermark"_s}));
    EXPECT_TRUE(olderDb().fieldExists(house, u"newmark"_s));
    EXPECT_TRUE(AddColumnsOfFile(olderDb(), folder).isEmpty()) << "a second run skips what now exists";

    // a table that holds no cards and a name that is no plain name: the whole file refused, nothing added
    folder = upgradeFile({{house, u"laterMark"_s}, {u"classify"_s, u"extra"_s}, {house, u"x;drop"_s}});
    try {
        AddColumnsOfFile(olderDb(), folder);
        FAIL() << "refused";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"classify.extra"_s)) << r.message().toStdString();
        EXPECT_TRUE(r.message().contains(house + u".x;drop"_s)) << r.message().toStdString();
    }
    EXPECT_FALSE(olderDb().fieldExists(house, u"latermark"_s));
}

TEST_F(ColumnUpgrade, FolderWithoutUpgradeFileIsRefused)
{
    for (const QString &folder : {older->dir(), QDir(older->dir()).filePath(u"无此目录"_s), QString()}) {
        try {
            AddColumnsOfFile(olderDb(), folder);
            FAIL() << folder.toStdString();
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"数据库连接失败！请确定升级文件路径！"_s);
        }
    }
}

}  // namespace quorin::dalvent::test
