/*
 * Puts building rows straight into the test database and turns stored cards into the texts a
 * building editor works on. SetUp registers the modules and tables before the common set-up runs.
 * The store helpers hold a complete default row and pass it with the caller's changes to
 * insertFixtureRow. Going the other way, editedHouse reads a card back and prepareGrids reworks
 * its grid columns, so that a test can compare or save the result.
 */
#include "BuildingsDb.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

#include "assets/buildings/BuildingsModule.h"
#include "core/data/DataModule.h"
#include "ui/CoreModule.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::buildings::test {

void BuildingsDb::SetUp()
{
    // the schema is the modules' (made with the first test); each test starts without cards
    assets::test::ProgramModules().add(ui::coreModule());
    // Both registrations come before AssetsDb::SetUp, because the schema is made there during the
    // first test.
    assets::test::ProgramModules().add(buildingsModule());
    QStringList &tables = assets::test::ProgramTables();
    // SetUp runs for each test on the same list, so a name is added only if it is not there yet.
    for (const char *table : {"house", "housestates", "room", "houseexpand", "houselose", "vrk_tpgl"}) {
        if (!tables.contains(QString::fromLatin1(table)))
            tables << QString::fromLatin1(table);
    }
    AssetsDb::SetUp();
}

void BuildingsDb::insertFixtureRow(const QString &table, QVariantMap row, const QVariantMap &extra)
{
    // QVariantMap::insert replaces the value of an existing key, so extra wins over the defaults.
    // The row is a copy, and the caller's map stays as it was.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    assets::test::InsertRow(db(), table, row);
}

int BuildingsDb::storeHouse(const QString &code, const QString &unit, const QVariantMap &extra)
{
    // The unit name depends on one comparison: "U1" gives 第一中学 and any other unit, "U11" included,
    // gives 第二中学, unless extra brings its own dwname.
    QVariantMap row{{"code", code},
                    {"dwbm", unit},
                    {"dwname", unit == QLatin1String("U1") ? QStringLiteral("第一中学") : QStringLiteral("第二中学")},
                    {"zd1", QStringLiteral("房屋")},
                    {"classifyno", QStringLiteral("023100")},
                    {"name", QStringLiteral("教学楼")},
                    {"structure", QStringLiteral("砖混")},
                    {"uses", QStringLiteral("办公")},
                    {"office", QStringLiteral("00001.办公室")},
                    {"officecode", QStringLiteral("00001")},
                    {"floor", 3},
                    {"engrossarea", 100.0},
                    {"buildarea", 800.0},
                    {"usearea", 700.0},
                    {"lendarea", 0.0},
                    {"total", 10000.0},
                    {"usestate", QStringLiteral("在用")},
                    {"state", QStringLiteral("0")},
                    {"optiondate", QStringLiteral("2022-05-01")},
                    {"buildyear", QStringLiteral("2022-05-01")},
                    {"accountdate", QStringLiteral("2022-05-01")},
                    {"usekind", QStringLiteral("1")}};
    insertFixtureRow(QStringLiteral("house"), row, extra);
    // The id is looked up by the arguments, not by the merged row, so extra must not change code
    // or dwbm. With several cards of one code in a unit, max(id) picks the highest id.
    return db().scalar(QStringLiteral("select max(id) from house where code=? and dwbm=?"), {code, unit}).toInt();
}

void BuildingsDb::storeExpansionForQuery(const QString &code, const QString &unit, const QVariantMap &extra)
{
    QVariantMap row{{"code", code},          {"dwbm", unit},        {"name", QStringLiteral("教学楼")},
                    {"structure", QStringLiteral("砖混")},           {"floor", 2},          {"engrossarea", 50.0},
                    {"buildarea", 200.0},    {"usearea", 180.0},    {"uses", QStringLiteral("办公")},
                    {"total", 3000.0},       {"state", QStringLiteral("0")},
                    {"optiondate", QStringLiteral("2023-06-01")}};
    insertFixtureRow(QStringLiteral("houseexpand"), row, extra);
}

// Writes the room row alone. The building is named by houseCode and a fixed name, and no house row
// is looked up or created.
void BuildingsDb::storeRoomForQuery(const QString &houseCode, const QString &roomCode, const QString &unit,
                                    const QVariantMap &extra)
{
    QVariantMap row{{"housecode", houseCode},        {"housename", QStringLiteral("教学楼")},
                    {"roomcode", roomCode},          {"dwbm", unit},
                    {"uses", QStringLiteral("教室")}, {"hx", QStringLiteral("一室")},
                    {"office", QStringLiteral("办公室")}, {"buildarea", 50.0},
                    {"usearea", 40.0},               {"zw", 30},
                    {"state", QStringLiteral("0")},  {"optiondate", QStringLiteral("2022-05-01")}};
    insertFixtureRow(QStringLiteral("room"), row, extra);
}

QVariantMap BuildingsDb::storedHouse(const QString &code, const QString &unit)
{
    return db().row(QStringLiteral("select * from house where code=? and dwbm=?"), {code, unit});
}

void BuildingsDb::expectCommands(const QList<ExpectedCommand> &commands)
{
    assets::test::ExpectCommands(db(), buildingsModule(), QStringLiteral("房屋管理"), commands);
}

HouseTexts BuildingsDb::editedHouse(const QString &code, const QString &unit)
{
    // Takes the row through CardValues, so the texts have the same form as those of a card that a
    // test built itself.
    return editedHouse(assets::CardValues::fromRow(HouseCardTable(), storedHouse(code, unit)));
}

HouseTexts BuildingsDb::editedHouse(const assets::CardValues &card)
{
    HouseTexts texts;
    // Goes by the definition's columns, not by the stored row, so each defined column has an entry
    // in the texts even if its value is empty.
    for (const QString &column : HouseCardTable().columnNames())
        texts.insert(column, card.text(column));
    prepareGrids(texts);
    return texts;
}

void BuildingsDb::prepareGrids(HouseTexts &texts)
{
    // Both grids are cut out of the texts before either is written back, so neither preparation
    // sees the other's changes.
    GridCells funding = GridCellsOf(HouseGridKind::Funding, texts);
    GridCells other = GridCellsOf(HouseGridKind::Other, texts);
    // The funding grid is prepared from two fields outside it as well, total and outlaysource, so
    // these must be in the texts before the call.
    PrepareFundingCells(funding, texts.value(QStringLiteral("total")), texts.value(QStringLiteral("outlaysource")));
    PrepareOtherCells(other);
    const HouseTexts fundingTexts = GridColumnTexts(HouseGridKind::Funding, funding);
    const HouseTexts otherTexts = GridColumnTexts(HouseGridKind::Other, other);
    // Writes the prepared cells over the columns they came from; texts that belong to no grid keep
    // their value.
    for (auto it = fundingTexts.cbegin(); it != fundingTexts.cend(); ++it)
        texts.insert(it.key(), it.value());
    for (auto it = otherTexts.cbegin(); it != otherTexts.cend(); ++it)
        texts.insert(it.key(), it.value());
}

}  // namespace quorin::buildings::test
