/*
 * Prepares the database that the furniture tests run on and gives them shortcuts for storing and
 * reading cards. SetUp hands the core and furniture modules and the names of the furniture tables
 * to shared test lists before the base SetUp runs, since that is what works from them. A test then
 * stores cards through storeFurniture, which builds a full default row and passes it to insertRow,
 * and checks the outcome with storedFurniture.
 */
#include "FurnitureDb.h"

#include "assets/furniture/FurnitureModule.h"
#include "ui/CoreModule.h"

namespace quorin::furniture::test {

void FurnitureDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without cards
    assets::test::ProgramModules().add(ui::coreModule());
    assets::test::ProgramModules().add(furnitureModule());
    QStringList &tables = assets::test::ProgramTables();
    for (const char *table : {"fitment", "fitlose", "tempfitment", "zlk", "dfixlose", "cardtrail"}) {
        // The list is shared and SetUp runs before every test, so without this check the six names
        // would be added again each time.
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

void FurnitureDb::insertRow(const QString &table, QVariantMap row, const QVariantMap &extra)
{
    // QVariantMap::insert replaces the value of an existing key, so extra wins over the row's
    // defaults.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    assets::test::InsertRow(db(), table, row);
}

int FurnitureDb::storeFurniture(const QString &number, const QString &unit, const QVariantMap &extra)
{
    // Nothing is recalculated from an override: passing num 5 alone still stores price 600, so a
    // test that needs matching figures passes them together.
    const QVariantMap row{{"fitmentno", number},
                          {"dwbm", unit},
                          {"dwname", unit == QLatin1String("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学")},
                          {"classifyno", QStringLiteral("902000")},
                          {"classifyno_qt", QStringLiteral("12025103")},
                          {"name", QStringLiteral("办公桌")},
                          {"office", QStringLiteral("00001.办公室")},
                          {"officecode", QStringLiteral("00001")},
                          {"startnum", 2},
                          {"num", 2},
                          {"units", QStringLiteral("件")},
                          {"dj", 300.0},
                          {"startprice", 600.0},
                          {"price", 600.0},
                          {"caizxjfly", 600.0},
                          {"state", QStringLiteral("在用")},
                          {"sign", QStringLiteral("0")},
                          {"usedirection", QStringLiteral("自用")},
                          {"usekind", QStringLiteral("1")},
                          {"src", QStringLiteral("购置")},
                          {"dutyman", QStringLiteral("王五")},
                          {"username", QStringLiteral("王五")},
                          {"class6", QStringLiteral("03")},
                          {"buydate", QStringLiteral("2023-03-01")},
                          {"accountdate", QStringLiteral("2023-03-01")},
                          {"optiondate", QStringLiteral("2023-03-01")}};
    insertRow(QStringLiteral("fitment"), row, extra);
    // If the number was stored twice in one unit, the highest id is taken.
    return db().scalar(QStringLiteral("select max(id) from fitment where fitmentno=? and dwbm=?"), {number, unit}).toInt();
}

QVariantMap FurnitureDb::storedFurniture(const QString &number, const QString &unit)
{
    return db().row(QStringLiteral("select * from fitment where fitmentno=? and dwbm=?"), {number, unit});
}

}  // namespace quorin::furniture::test
