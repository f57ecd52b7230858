// The program's commands as a clerk finds them: every command of every subsystem is offered by the
// main window (its side panel or its top buttons), under its caption by another name of it, or by
// the form of a command the window offers.

#include <QScreen>
#include <QSet>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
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
