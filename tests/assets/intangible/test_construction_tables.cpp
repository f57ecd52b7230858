// The construction project table as the other subsystems find it: a card table by its roles,
// stamped with the unit but without an exchange identifier.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "core/db/Schema.h"

namespace quorin::intangible::test {

namespace {

class ConstructionTablesTest : public IntangibleDb {};

TEST_F(ConstructionTablesTest, ProjectsAreACardTableStampedWithTheUnitWithoutExchangeIdentifier)
{
    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    for (unsigned role : {unsigned(db::CardTable), unsigned(db::StampedWithUnit), unsigned(db::ClearedByInit)}) {
        QStringList names;
        for (const db::TableDef *t : schema.tablesWithRole(role))
            names << t->name;
        EXPECT_TRUE(names.contains(QStringLiteral("zjgc"))) << role;
    }
    const db::TableDef *zjgc = schema.find(QStringLiteral("zjgc"));
    ASSERT_NE(zjgc, nullptr);
    EXPECT_EQ(zjgc->caption, QStringLiteral("在建工程"));
    EXPECT_EQ(zjgc->departmentColumn, QStringLiteral("office_2"));
    for (const char *column : {"dwbm", "updwdm", "dwname", "nd", "state", "optiondate", "fundbuildarea", "budgetsum",
                               "itemcode", "classifyno", "financeapp", "financelending", "fro_app", "fro_lending",
                               "to_financeapp", "to_financelending", "assetdate", "floor", "office_2"})
        EXPECT_TRUE(schema.knowsColumn(QStringLiteral("zjgc"), QString::fromLatin1(column))) << column;
    EXPECT_FALSE(schema.knowsColumn(QStringLiteral("zjgc"), QStringLiteral("vrk_guid")));

    // the state that takes a project out of the unaccepted assets fits its column
    db().execute(QStringLiteral("insert into zjgc (itemcode, itemname, state, dwbm, budgetsum, fundbuildarea) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("1"), QStringLiteral("教学楼"), QStringLiteral("已转为财产"), QStringLiteral("U1"), 1000.5, 200.0});
    EXPECT_EQ(db().scalar(QStringLiteral("select state from zjgc where itemcode='1'")).toString(), QStringLiteral("已转为财产"));
}

}  // namespace

}  // namespace quorin::intangible::test
