#include <gtest/gtest.h>

#include <QMap>

#include "TestDb.h"
#include "assets/common/logic/CardTables.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "core/settings/Settings.h"

using namespace quorin;
using namespace quorin::db;

namespace {

SchemaRegistry &kitRegistry()
{
    return SchemaRegistry::instance();
}


// The core's tables with the module's, and only while the test runs.
class CardKitTables : public ::testing::Test {
protected:
    // a database of its own makes its folder the program folder: the shared one's is given back
    const QString programDir = ProgramDir();
    ~CardKitTables() override { SetProgramDir(programDir); }
    quorin::test::SchemaScope scope{[] {
        schema::registerSharedSchema();
        assets::DeclareCardKitTables(kitRegistry());
    }};
};

}  // namespace

// The depreciation rows are found by kind, card number and unit; change records carry the class code.
TEST_F(CardKitTables, DecidedNamesAreTheDeclaredOnes)
{
    for (const char *t : {"zjbase", "fqzj"}) {
        const TableDef *def = kitRegistry().find(QString::fromLatin1(t));
        ASSERT_TRUE(def);
        EXPECT_TRUE(kitRegistry().knowsColumn(QString::fromLatin1(t), QStringLiteral("dwbm")));
        ASSERT_FALSE(def->indexes.isEmpty());
        EXPECT_EQ(def->indexes.first().columns, (QStringList{"classify", "drinum", "dwbm"}));
    }
    EXPECT_TRUE(kitRegistry().knowsColumn(QStringLiteral("bdk"), QStringLiteral("classifyno_qt")));
}

TEST_F(CardKitTables, GetZjbaseReadsTheRowOfKindCardAndUnit)
{
    kitRegistry();
    quorin::test::TestDatabase t(true);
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

