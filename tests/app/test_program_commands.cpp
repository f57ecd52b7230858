// The program's commands as a clerk finds them: every command of every subsystem is offered by the
// main window (its side panel or its top buttons), under its caption by another name of it, or by
// the form of a command the window offers.

#include <QScreen>
#include <QSet>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "core/data/RowSeals.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/main/Frm_main.h"

namespace quorin::app::test {

using namespace Qt::StringLiterals;

TEST(ProgramCommands, EveryCommandIsOfferedByAWindow)
{
    ui::CommandRegistry &registry = ui::CommandRegistry::instance();
    registry.clear();
    RegisterSubsystems(registry);
    ASSERT_GT(registry.commands().size(), 100);
    const db::Database none;
    Session session;
    ui::TFrm_main window(none, session, registry);
    QSet<QString> reachable;
    QSet<QString> offeredCaptions;
    for (const QString &name : window.offeredCommands()) {
        reachable.insert(name);
        if (const ui::Command *c = registry.find(name))
            offeredCaptions.insert(c->caption);
    }
    // a second name of a command offered under the same caption (a home-page button's, an unused
    // menu's) is the command the clerk clicks
    for (const ui::Command &c : registry.commands())
        if (offeredCaptions.contains(c.caption))
            reachable.insert(c.name);
    // a command whose opener is reachable is reachable in its turn
    for (bool grew = true; grew;) {
        grew = false;
        for (const ui::Command &c : registry.commands())
            if (!reachable.contains(c.name) && !c.openedFrom.isEmpty() && reachable.contains(c.openedFrom)) {
                reachable.insert(c.name);
                grew = true;
            }
    }
    QStringList unreachable;
    for (const ui::Command &c : registry.commands())
        if ((c.factory || c.action) && !reachable.contains(c.name))
            unreachable << u"%1 (%2)"_s.arg(c.name, c.caption);
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.size() << " commands no window offers: "
                                       << unreachable.join(u"，"_s).toStdString();
    // every side-panel item opens a registered command
    for (const QString &name : window.offeredCommands())
        EXPECT_NE(registry.find(name), nullptr) << name.toStdString();
    // the industry tables on their menu alone are listed under it
    for (const char16_t *name : {u"质监七类增减表", u"闲置资产统计表"})
        EXPECT_TRUE(window.offeredCommands().contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
}

// The program's tables as its subsystems declare them together: the tables that two subsystems
// used to declare with other column types each have one owner, which declares every column they
// have (a second declaration of another type would have been refused while the schema was built),
// and the sealed tables are the ones their owners describe.
TEST(ProgramSchema, EachSharedTableHasOneOwner)
{
    ui::CommandRegistry commands;
    RegisterSubsystems(commands);
    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    const struct {
        const char *table;
        const char *owner;
    } owners[] = {
        {"n_zcfzb", "annualworkbench"},  {"n_gdzcb", "annualworkbench"},    {"n_thousemxb", "annualworkbench"},
        {"zccz_new", "annualworkbench"}, {"n_czb_gzbb", "annualworkbench"}, {"n_czb_hzbb", "annualworkbench"},
        {"n_apparatus", "annualworkbench"}, {"n_tassetreg", "rights"},      {"ndjc", "rights"},
        {"gyzcgl", "quickreports"},      {"fmb", "core"},
    };
    for (const auto &o : owners) {
        const db::TableDef *t = schema.find(QString::fromLatin1(o.table));
        ASSERT_NE(t, nullptr) << o.table;
        EXPECT_EQ(t->owner, QString::fromLatin1(o.owner)) << o.table;
    }
    // the column the issue was seen on: as its owner declares it, whichever module reads it
    EXPECT_EQ(schema.find(u"n_gdzcb"_s)->column(u"name_1"_s)->size, 100);
    EXPECT_EQ(schema.find(u"n_gdzcb"_s)->column(u"arow_1"_s)->type, db::ColumnType::Integer);
    for (const auto &[composition, table] : {std::pair{SealedTable::BalanceSheet, "n_zcfzb"},
                                              std::pair{SealedTable::Equipment, "n_apparatus"},
                                              std::pair{SealedTable::Registration, "n_tassetreg"}}) {
        EXPECT_EQ(SealedTableName(composition), QString::fromLatin1(table));
        EXPECT_EQ(SealedTableOf(QString::fromLatin1(table).toUpper()), composition);
    }
}

// The window takes the screen's room as it opens, even where no window manager maximises it.
TEST(ProgramCommands, TheMainWindowOpensOverTheScreen)
{
    ui::CommandRegistry registry;
    const db::Database none;
    Session session;
    ui::TFrm_main window(none, session, registry);
    ASSERT_NE(window.screen(), nullptr);
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
}

}  // namespace quorin::app::test
