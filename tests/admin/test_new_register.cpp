// A register added as a module of its own, here furniture: its table, roles, code list, demo rows
// and commands reach data initialisation, the unit-code stamp, the code-list lookup, the demo
// database and the rights list without a line of the core naming it.

#include <QDialog>

#include "AdminFixture.h"
#include "admin/logic/DataInit.h"
#include "admin/logic/OwnUnit.h"
#include "core/data/CodeLists.h"
#include "core/data/DemoData.h"
#include "ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// The seed, the lookup and the delete in the first test all use this one key, so they address the
// same list.
const QString kFurnitureKinds = QStringLiteral("家具类别");

// A stand-alone register made only of module hooks. Each hook feeds one of the paths tested below,
// so a hook that is no longer called shows up as a missing table, row or command.
class FurnitureModule : public Module {
public:
    // Also passed to table() as the owner, which the first test reads back from the table
    // definition.
    QString name() const override { return QStringLiteral("furniture"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        schema.table(QStringLiteral("fitment"), QStringLiteral("id:id, code:v50, name:v200, kind:v50, field1:v100, dwbm:v50"),
                     name());
        // StampedWithUnit puts the table among those UnitCodeStampTables lists, under this
        // caption, and ClearedByInit exposes it to InitialiseData. The last argument names field1,
        // the column in which the cards of the second test differ.
        schema.describe(QStringLiteral("fitment"), db::CardTable | db::StampedWithUnit | db::ClearedByInit,
                        QStringLiteral("家具"), QStringLiteral("field1"));
        // An entry's position gives its code: the second one, 教学家具, is stored as 02, and the first
        // test deletes it by that code.
        schema.seed(QStringLiteral("furniture code lists"), [](const db::Database &db) {
            SeedCodeList(db, kFurnitureKinds, {QStringLiteral("办公家具"), QStringLiteral("教学家具")});
        }, name());
    }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
    {
        // The card number repeats from unit to unit, so only dwbm tells the rows apart; two demo
        // units give two rows.
        for (const DemoUnits::Unit &u : demo.units)
            db.execute(QStringLiteral("insert into fitment (code, name, kind, dwbm) values ('J0001', '办公桌', '办公家具', ?)"),
                       {u.code});
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // The trailing true comes back as needsDefaultUnit, and 家具管理 becomes the first half of the
        // caption in the rights list.
        commands.add(QList<ui::FormCommand>{{QStringLiteral("家具登记"), QStringLiteral("家具登记"),
                                             [](QWidget *parent) { return new QDialog(parent); },
                                             QStringLiteral("家具管理"), true}});
    }
};
const FurnitureModule kFurnitureModule;

class NewRegister : public test::AdminFixture {
protected:
    // The fixture keeps a pointer's worth of trust in the module, which is why the module is a
    // namespace constant that outlives each test.
    NewRegister() : AdminFixture(&kFurnitureModule) {}
    int rows(const QString &where = QStringLiteral("1=1")) const
    {
        return count(QStringLiteral("select count(*) from fitment where ") + where);
    }
};

}  // namespace

TEST_F(NewRegister, ItsTableAndCodeListComeWithItsModule)
{
    const db::TableDef *table = db::SchemaRegistry::instance().find(QStringLiteral("fitment"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->owner, QStringLiteral("furniture"));
    EXPECT_EQ(CodeListNames(db, kFurnitureKinds), (QStringList{QStringLiteral("办公家具"), QStringLiteral("教学家具")}));
    // the shared lists are there as well, and the installation's own entries of its list stay
    EXPECT_FALSE(CodeListNames(db, QStringLiteral("仪器现状")).isEmpty());
    // Creating the database again must not refill a list that already has entries: with 02 gone,
    // only 办公家具 may remain.
    db.execute(QStringLiteral("delete from classify where classify = ? and code = '02'"), {kFurnitureKinds});
    db::SchemaRegistry::instance().createDatabase(db);
    EXPECT_EQ(CodeListNames(db, kFurnitureKinds), QStringList{QStringLiteral("办公家具")});
}

TEST_F(NewRegister, DataInitialisationAndTheUnitStampReachItsCards)
{
    insert(QStringLiteral("fitment"), {{QStringLiteral("code"), QStringLiteral("J1")}, {QStringLiteral("field1"), QStringLiteral("本部")}});
    insert(QStringLiteral("fitment"), {{QStringLiteral("code"), QStringLiteral("J2")}, {QStringLiteral("field1"), QStringLiteral("分部")}});

    bool named = false;
    for (const AssetTable &t : UnitCodeStampTables(db))
        named = named || (t.table == QStringLiteral("fitment") && t.caption == QStringLiteral("家具"));
    EXPECT_TRUE(named);
    // Stamping comes before initialisation, which removes the cards the count relies on.
    StampUnitCodeOnCards(db, admin, QStringLiteral("123456789"));
    EXPECT_EQ(rows(QStringLiteral("dwbm = '123456789'")), 2);

    EXPECT_TRUE(DataInitConfirmation(db).contains(QStringLiteral("家具")));
    // Given a name, initialisation spares one of the two cards; without one it empties the table.
    InitialiseData(db, admin, QStringLiteral("本部"));
    EXPECT_EQ(rows(), 1);
    InitialiseData(db, admin);
    EXPECT_EQ(rows(), 0);
}

TEST_F(NewRegister, ItsDemoRowsAndCommandsJoinTheProgramsOwn)
{
    ModuleList modules = test::adminModules();
    modules.add(kFurnitureModule);
    DemoUnits demo;
    // The second unit names the first one's code as its own third field, and each of them should
    // receive one furniture row.
    demo.units << DemoUnits::Unit{test::kOwnCode, QStringLiteral("本单位"), {}, {}}
               << DemoUnits::Unit{QStringLiteral("100000002"), QStringLiteral("下属学校"), test::kOwnCode, QStringLiteral("000001")};
    FillDemoRows(db, modules, demo, {});
    EXPECT_EQ(rows(QStringLiteral("dwbm in ('000000000', '100000002')")), 2);

    ui::CommandRegistry commands;
    modules.registerCommands(commands);
    const ui::Command *command = commands.find(QStringLiteral("家具登记"));
    // Stops the test here if the command is missing, since the next lines dereference the pointer.
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->needsDefaultUnit);
    EXPECT_EQ(ui::RightsCaption(*command), QStringLiteral("家具管理 / 家具登记"));
}
