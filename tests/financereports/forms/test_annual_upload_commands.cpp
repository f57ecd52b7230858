// The two upload commands from the main window's registry: a summary that fails its checks is
// told and the upload console stays closed; one that passes opens the console preset for the
// annual-report unload.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "FinanceReportsDb.h"
#include "core/data/DataModule.h"
#include "core/data/Units.h"
#include "financereports/FinanceReportsModule.h"
#include "transfer/TransferModule.h"
#include "ui/commands/CommandRegistry.h"

using namespace quorin;
using namespace Qt::StringLiterals;

namespace {

class AnnualUploadCommands : public financereports::test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *t : {"fmb", "hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_tassetreg"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        insert(db(), u"fmb"_s, {{u"dwdm"_s, u"S"_s}, {u"a7"_s, u"S"_s}, {u"a1"_s, u"主管局"_s}});
        InstallDataM1(std::make_unique<TDataM1>(db()));
        saved = Session::current();
        Session::current() = session;
        ui::CommandRegistry &registry = ui::CommandRegistry::instance();
        transfer::transferModule().registerCommands(registry);
        financereports::financereportsModule().registerCommands(registry);
        annualworkbench::annualworkbenchModule().registerCommands(registry);
        registry.setHost(&window, &db(), &Session::current());
    }
    void TearDown() override
    {
        ui::CommandRegistry::instance().setHost(nullptr, nullptr, nullptr);
        ui::CommandRegistry::instance().clear();
        Session::current() = saved;
        ReleaseDataM1();
    }
    // Runs the command; what each window it opened showed, closing it: a message box's text, or
    // the console's object name, caption and export button.
    QStringList runAndClose(const QString &command)
    {
        QStringList shown;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&shown] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                shown << box->text();
            } else {
                auto *exportButton = modal->findChild<QPushButton *>(u"btDataExport"_s);
                shown << modal->objectName() + u"|"_s + modal->windowTitle() + u"|"_s +
                             (exportButton && !exportButton->isHidden() ? exportButton->text() : QString());
            }
            modal->close();
        });
        watcher.start();
        EXPECT_TRUE(ui::CommandRegistry::instance().runCommand(command) || !shown.isEmpty());
        return shown;
    }

    QWidget window;
    Session saved;
};

TEST_F(AnnualUploadCommands, ChecksStandBeforeTheAnnualUnloadConsole)
{
    const ui::Command *annual = ui::CommandRegistry::instance().find(u"国资年报数据上报"_s);
    ASSERT_NE(annual, nullptr);
    EXPECT_EQ(ui::RightsCaption(*annual), u"国资年报表 / 年报数据上报"_s);
    // the operating-asset upload stands in the side-panel group of the operating-asset inventory,
    // beside its 数据汇总
    const ui::Command *operating = ui::CommandRegistry::instance().find(u"经营资产数据上报"_s);
    ASSERT_NE(operating, nullptr);
    EXPECT_EQ(ui::RightsCaption(*operating), u"资产经营性清查统计表 / 数据上报"_s);
    QStringList group;
    for (const ui::Command &command : ui::CommandRegistry::instance().commands())
        if (command.group == u"资产经营性清查统计表"_s)
            group << command.caption;
    EXPECT_TRUE(group.contains(u"数据上报"_s) && group.contains(u"数据汇总"_s)) << group.join(u","_s).toStdString();

    // nothing summed yet: told, no console
    const QString console = u"fmMain|数据卸出|年报卸出"_s;
    for (const QString &command : {u"国资年报数据上报"_s, u"经营资产数据上报"_s}) {
        SCOPED_TRACE(command.toStdString());
        EXPECT_EQ(runAndClose(command), QStringList{u"请先对年报数据进行汇总后在上报！"_s});
    }

    // the own unit's fixed-asset table complete: the operating-asset upload goes on; the full one
    // wants the registration of the year too
    const QString year = AnnualReportYear();
    for (int line = 1; line <= 16; ++line)
        insert(db(), u"n_gdzcb"_s, {{u"comid"_s, u"S"_s}, {u"sb_year"_s, year}, {u"arow_1"_s, line}, {u"total_1"_s, 1}});
    EXPECT_EQ(runAndClose(u"经营资产数据上报"_s), QStringList{console});
    if (year != u"2015"_s)
        EXPECT_EQ(runAndClose(u"国资年报数据上报"_s), QStringList{u"请先对产权核实数据进行汇总后在上报！"_s});
    insert(db(), u"n_tassetreg"_s, {{u"comid"_s, u"S"_s}, {u"sbnd"_s, year}, {u"zctotal0"_s, 1}});
    EXPECT_EQ(runAndClose(u"国资年报数据上报"_s), QStringList{console});
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"a7='S' and nd=?"_s, {year}), 1);
}

}  // namespace
