// The building register's own code lists: its module seeds them and its choosers read them in each
// list's order, an entry without a name as an empty choice.
#include <gtest/gtest.h>

#include "BuildingsDb.h"
#include "assets/buildings/logic/HouseCodeLists.h"
#include "core/db/Schema.h"

namespace quorin::buildings::test {

class HouseCodeLists : public BuildingsDb {};

TEST_F(HouseCodeLists, TheModuleSeedsEveryListItsChoosersRead)
{
    // The database is shared by the whole program's tests, some of which add list entries: seed the
    // lists again from empty, as a new database is.
    db::SchemaRegistry seeds;
    DeclareHouseCodeLists(seeds);
    for (HouseCodeList list : {HouseCodeList::Structure, HouseCodeList::Use, HouseCodeList::RoomUse, HouseCodeList::RoomKind,
                               HouseCodeList::RoomLayout, HouseCodeList::UseNature, HouseCodeList::Condition})
        db().execute(QStringLiteral("delete from classify where classify = ?"), {HouseCodeListKind(list)});
    seeds.createDatabase(db());
    for (HouseCodeList list : {HouseCodeList::Structure, HouseCodeList::Use, HouseCodeList::RoomUse, HouseCodeList::RoomKind,
                               HouseCodeList::RoomLayout, HouseCodeList::UseNature, HouseCodeList::Condition}) {
        SCOPED_TRACE(HouseCodeListKind(list).toStdString());
        EXPECT_FALSE(HouseChooserNames(db(), list).isEmpty());
        EXPECT_EQ(count(QStringLiteral("classify"), QStringLiteral("classify = ? and code = '01'"), {HouseCodeListKind(list)}), 1);
    }
    QStringList conditions = HouseChooserNames(db(), HouseCodeList::Condition);
    conditions.sort();
    QStringList expected{QStringLiteral("好"), QStringLiteral("危房"), QStringLiteral("修复")};
    expected.sort();
    EXPECT_EQ(conditions, expected);
}

TEST_F(HouseCodeLists, EachListIsOfferedInItsOwnOrder)
{
    // codes and names in opposite orders, and an entry without a name
    const struct {
        HouseCodeList list;
        QStringList expected;
    } cases[] = {
        {HouseCodeList::Structure, {QString(), QStringLiteral("Aa"), QStringLiteral("Bb")}},   // by name
        {HouseCodeList::RoomKind, {QStringLiteral("Bb"), QStringLiteral("Aa"), QString()}},    // by code
    };
    for (const auto &c : cases) {
        const QString kind = HouseCodeListKind(c.list);
        SCOPED_TRACE(kind.toStdString());
        db().execute(QStringLiteral("delete from classify where classify = ?"), {kind});
        db().execute(QStringLiteral("insert into classify (classify, code, name) values (?, '01', 'Bb'), (?, '02', 'Aa'), (?, '03', '')"),
                     {kind, kind, kind});
        EXPECT_EQ(HouseChooserNames(db(), c.list), c.expected);
        db().execute(QStringLiteral("delete from classify where classify = ?"), {kind});
    }
}

}  // namespace quorin::buildings::test
