// The configuration of the package databases: each write button writes its own data source from
// the row chosen in the system database's list, and the sources written reach the packages.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "DalventWorld.h"
#include "FormTestContext.h"
#include "core/data/OdbcSources.h"
#include "core/settings/Settings.h"
#include "dalvent/DalventModule.h"
#include "dalvent/forms/DalventCommands.h"
#include "dalvent/forms/Tfrm_help.h"
#include "dalvent/forms/Tfrm_pzsj.h"
#include "dalvent/logic/PackageDb.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

class DalventConfig : public DalventWorld {};

}  // namespace

TEST_F(DalventConfig, EachButtonWritesItsOwnSource)
{
    RequirePackage();
    const PackageServer server = packageServer();
    const QString port = QString::number(server.port ? server.port : 5432);
    // the two rows name the one package server by two names, which tells the sources apart
    addSystemRow({{u"unitname"_s, u"某单位"_s}, {u"conntype"_s, u"报表"_s}, {u"servername"_s, u"localhost:"_s + port},
                  {u"serversource"_s, server.database}, {u"active"_s, 1}, {u"sysmodule"_s, 0}});
    addSystemRow({{u"unitname"_s, u"某单位"_s}, {u"conntype"_s, u"卡片"_s}, {u"servername"_s, u"127.0.0.1:"_s + port},
                  {u"serversource"_s, server.database}, {u"active"_s, 1}, {u"sysmodule"_s, 1}});
    writeSources({u"sysqc"_s});
    // the packages' login is a setting of Dalvent's
    WriteIniStr(dir(), u"资产清查接口"_s, u"清查软件用户"_s, server.user);

    quorin::test::PromptRecorder prompts;
    ui::CommandRegistry commands;
    ui::FormContext context = DalventContext(dalventData(), commands);
    context.prompts = prompts.prompts();
    // the help names the report package's database, read through the data module's system source
    {
        Tfrm_help help(context, dalventData());
        EXPECT_TRUE(help.findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText().endsWith(u'\n' + server.database));
    }
    Tfrm_pzsj form(context, dalventData());
    form.show();
    auto *grid = form.findChild<QTableWidget *>(u"DBGrid1"_s);
    ASSERT_EQ(grid->rowCount(), 2);
    const auto button = [&form](const QString &name) { return form.findChild<QPushButton *>(name); };
    const auto click = [&button](const QString &name) { QTest::mouseClick(button(name), Qt::LeftButton); };
    const auto chooseRow = [&](int row) {
        click(u"previousPage"_s);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        click(u"nextPage"_s);
    };
    const auto sources = [this] {
        IniFile ini(odbcIni());
        ini.load();
        return ini;
    };

    // before a row was chosen the boxes name nothing: refused, nothing written
    click(u"nextPage"_s);
    click(u"configureReport"_s);
    EXPECT_EQ(prompts.messages.value(0), u"请先在列表中选择数据库！"_s);
    EXPECT_FALSE(sources().sections().contains(u"zcqc"_s));

    chooseRow(0);
    click(u"configureReport"_s);
    EXPECT_EQ(prompts.messages.last(), u"数据库创建完成！"_s);
    IniFile written = sources();
    EXPECT_EQ(written.value(u"zcqc"_s, u"Servername"_s), u"localhost"_s);
    EXPECT_EQ(written.value(u"zcqc"_s, u"Port"_s), port);
    EXPECT_EQ(written.value(u"zcqc"_s, u"Database"_s), server.database);
    EXPECT_EQ(written.value(u"zcqc"_s, u"Trusted_connection"_s), u"YES"_s);
    EXPECT_EQ(written.value(u"zcqc"_s, u"LastUser"_s), u"administrator"_s);
    EXPECT_EQ(written.value(u"zcqc"_s, u"Driver"_s), u"PostgreSQL Unicode"_s);
    EXPECT_EQ(written.value(u"ODBC Data Sources"_s, u"zcqc"_s), u"SQL Server"_s);
    EXPECT_FALSE(written.sections().contains(u"kpgl"_s));

    chooseRow(1);
    click(u"configureCards"_s);
    EXPECT_EQ(prompts.messages.last(), u"数据库创建完成！"_s);
    written = sources();
    EXPECT_EQ(written.value(u"kpgl"_s, u"Servername"_s), u"127.0.0.1"_s);
    EXPECT_EQ(written.value(u"zcqc"_s, u"Servername"_s), u"localhost"_s);
    EXPECT_EQ(written.value(u"ODBC Data Sources"_s, u"kpgl"_s), u"SQL Server"_s);
    // the system source keeps what it had
    EXPECT_FALSE(written.value(u"sysqc"_s, u"Database"_s).isEmpty());

    // both sources reach their package, each on its own schema
    addReportRow(ReportRowOf({{u"unitid"_s, u"U1"_s}, {u"rsid"_s, u"1"_s}}));
    addPackageDept(u"000000101"_s, u"财务科"_s);
    const db::Database report = OpenPackage(ReportSource(), {{u"y2007floatreportdata"_s, {u"unitid"_s, u"str2"_s}}});
    EXPECT_EQ(report.scalar(u"select count(*) from y2007floatreportdata"_s).toInt(), 1);
    const db::Database cards = OpenPackage(CardSource(), {{u"assetscfg"_s, PackageCardColumnNames()},
                                                          {u"dept"_s, {u"deptid"_s, u"deptname"_s}}});
    EXPECT_EQ(cards.scalar(u"select deptname from dept"_s).toString(), u"财务科"_s);
}

}  // namespace quorin::dalvent::test
