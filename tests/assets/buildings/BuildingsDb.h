#pragma once
// The asset tests' database (assets::test::AssetsDb) with the schema of the core and buildings
// modules, emptied of building cards and the rows that hang on them before each test.

#include <QList>
#include <QVariantMap>
#include <optional>

#include "AssetsDb.h"
#include "FormDriver.h"
#include "assets/buildings/logic/HouseCards.h"

namespace quorin::buildings::test {

class BuildingsDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;

    // Stores a live building card directly, as another unit's or an earlier program's data would
    // be: code, unit, name "教学楼", class 023100, structure "砖混", use "办公", department
    // "00001.办公室", areas 100/800/700/0, value 10000, condition "在用", registered 2022-05-01.
    // extra overrides or adds columns (a NULL zd1, state "1" ...). Returns the row's id.
    static int storeHouse(const QString &code, const QString &unit, const QVariantMap &extra = {});
    // Stores an expansion row of the building of this code directly, as the expansion form would:
    // unit, name "教学楼", structure "砖混", 2 floors, areas 50/200/180, use "办公", cost 3000,
    // state "0", registered 2023-06-01; extra overrides or adds columns.
    static void storeExpansionForQuery(const QString &code, const QString &unit, const QVariantMap &extra = {});
    // Stores a room of a building for the queries: building code and name "教学楼", room code, unit,
    // use "教室", type "一室", department "办公室", areas 50/40, 30 seats, state "0", registered
    // 2022-05-01; extra overrides or adds columns.
    static void storeRoomForQuery(const QString &houseCode, const QString &roomCode, const QString &unit,
                                  const QVariantMap &extra = {});
    // Inserts the row with extra's columns over it.
    static void insertFixtureRow(const QString &table, QVariantMap row, const QVariantMap &extra);
    // The stored row of the card of this code and unit (empty when none).
    static QVariantMap storedHouse(const QString &code, const QString &unit = QStringLiteral("U1"));

public:
    // The stored card of this code and unit as the building editor shows it (every field and grid
    // cell), the grids prepared as a save prepares them.
    static HouseTexts editedHouse(const QString &code, const QString &unit = QStringLiteral("U1"));
    static HouseTexts editedHouse(const assets::CardValues &card);
    // The texts' grid cells prepared as a save prepares them.
    static void prepareGrids(HouseTexts &texts);

protected:

    using ExpectedCommand = assets::test::ExpectedCommand;
    // The buildings module's commands checked as ExpectCommands does, in the group "房屋管理".
    static void expectCommands(const QList<ExpectedCommand> &commands);
};

}  // namespace quorin::buildings::test
