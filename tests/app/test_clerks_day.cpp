// A clerk's day on the demo database, through the windows as the clerk and the administrator use
// them: the school's clerk registers an equipment card, a furniture card and a car; runs the
// seven-, eighteen- and eleven-class tables without a click and with one and prints them; the
// administrator runs the eleven-class table for the school and then for the bureau (the bureau's
// figures are its own and its schools') and prints each; the school's clerk makes a lease and
// collects a month of its rent, then writes the school's upload file, which the bureau reads in
// and takes into its summary: the bureau's figures for the school are the school's.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "ReportCards.h"
#include "TestDb.h"
#include "analyses/forms/AllAssetsForms.h"
#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/AssetKinds.h"
#include "core/data/RowSeals.h"
#include "core/util/Text.h"
#include "industry/forms/Tdk_zchz_frm.h"
#include "ui/units/UnitTotalsGrid.h"
#include "app/Program.h"
#include "assetuse/forms/UnitSelectionPanel.h"
#include "assets/buildings/forms/Frm_fwkj.h"
#include "assets/equipment/forms/Frm_jtsb.h"
#include "assets/equipment/forms/Frm_sbgl.h"
#include "assets/furniture/forms/Frm_jggl.h"
#include "core/data/DataModule.h"
#include "core/data/DatabaseSetup.h"
#include "core/data/Session.h"
#include "core/module/Module.h"
#include "core/settings/Settings.h"
#include "industry/forms/Tfrm_dk_zj18.h"
#include "ledgers/depreciation/forms/Frm_zjmx.h"
#include "ledgers/exports/forms/Frm_flexcel.h"
#include "industry/forms/Tfrm_tj6zjb.h"
#include "leases/forms/Tfrm_czdj.h"
#include "leases/forms/Tfrm_szj.h"
#include "statistics/forms/ElevenClassForms.h"
#include "statistics/logic/ElevenClassTables.h"
#include "summary/forms/Frm_shrk.h"
#include "transfer/forms/Frm_upload.h"
#include "transfer/logic/UploadStamp.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/TickGrid.h"
#include "ui/startup/DemoDatabase.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::app::test {

namespace {

using namespace Qt::StringLiterals;

const QString kBureau = u"100000001"_s;
const QString kSchool = u"100000002"_s;
const QString kPrimary = u"100000003"_s;

class ClerksDay : public ::testing::Test, public assets::test::FormDriver {
protected:
    // The program's subsystems, declared once before the first database is made.
    static void SetUpTestSuite()
    {
        static ui::CommandRegistry commands;
        static const bool declared = (RegisterSubsystems(commands), true);
        Q_UNUSED(declared);
    }
    void SetUp() override
    {
        // the demo database as the program makes it: the bureau's database, then the demo's rows,
        // and the report year of its rows in the settings
        t = std::make_unique<quorin::test::TestDatabase>();
        InitializeDatabase(db(), {u"示范市教育局"_s, kBureau, ui::RandomPassword()});
        ui::FillDemoData(db(), ModuleList::program());
        WriteIniStr({}, u"单位信息"_s, u"nd"_s, today().left(4));
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
    const db::Database &db() const { return t->db(); }

    // The school's clerk: every unit barred but the school, the school his default unit.
    void logInAsSchoolClerk()
    {
        session = Session();
        session.CurUserID = u"00001"_s;
        session.CurUserName = u"学校会计"_s;
        db().execute(u"delete from userright where code=?"_s, {session.CurUserID});
        db().execute(u"insert into userright (code, userright, office) values (?, ?, 'F')"_s, {session.CurUserID, kBureau});
        db().execute(u"insert into userright (code, userright, office) values (?, ?, 'A')"_s, {session.CurUserID, kSchool});
        session.loadBarredUnits(db());
        session.chooseDefaultUnit(kSchool, u"示范市第一中学"_s);
    }
    void logInAsAdministrator()
    {
        session = Session();
        session.CurUserID = u"00000"_s;
        session.CurUserName = u"系统管理员"_s;
        session.loadBarredUnits(db());
        session.chooseDefaultUnit(kBureau, u"示范市教育局"_s);
    }
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
    double elevenClassTotal(const QString &unit)
    {
        return statistics::ElevenClassTotalsByUnit(db(), session, session.unitScopeOfVisibleUnits(), {unit}, today()).value(unit);
    }
    static int rowOf(ui::DataGrid *grid, const QString &field, const QString &value)
    {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->value(row, field).toString() == value)
                return row;
        return -1;
    }
    // The figure of the grid's last (total) row.
    static double totalOf(ui::DataGrid *grid, const QString &field)
    {
        const int rows = grid->model()->rowCount();
        return rows == 0 ? -1 : grid->value(rows - 1, field).toDouble();
    }
    QString lastPage() const { return documents.previewed.isEmpty() ? QString() : documents.previewed.last().toPlainText(); }

    std::unique_ptr<quorin::test::TestDatabase> t;
    Session session;
};

TEST_F(ClerksDay, TheSchoolRegistersReportsAndLeasesAndTheBureauSumsItsSchools)
{
    logInAsSchoolClerk();
    const QString year = today().left(4);

    // ---- three cards, typed into their registers and saved
    {
        auto form = open<equipment::TFrm_sbgl>();
        type(form->classifyno, u"0601"_s);
        type(form->edname, u"锅炉"_s);
        type(form->price, u"1200"_s);
        type(form->edlydw, u"10000"_s);
        click(form.get(), "SpeedButton3");
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    }
    {
        auto form = open<furniture::TFrm_jggl>();
        QApplication::setActiveWindow(form.get());
        const QList<QTreeWidgetItem *> desks = form->TreeView1->findItems(u"台、桌类"_s, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(desks.isEmpty());
        form->TreeView1->scrollToItem(desks.first());
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(desks.first()).center());
        type(form->dj, u"120"_s);
        form->num->setValue(5);
        form->office->setCurrentIndex(form->office->findText(u"10000"_s, Qt::MatchStartsWith));
        QTest::mouseClick(form->price, Qt::LeftButton);
        QApplication::processEvents();
        click(form.get(), "SpeedButton3");
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    }
    {
        auto form = open<equipment::TFrm_jtsb>();
        type(form->classifyno, u"531101"_s);
        type(form->edname, u"小轿车"_s);
        type(form->price, u"150000"_s);
        type(form->edlydw, u"10000"_s);
        click(form.get(), "SpeedButton3");
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    }
    EXPECT_EQ(db().scalar(u"select count(*) from apparatus where dwbm=? and name in ('锅炉', '小轿车')"_s, {kSchool}).toInt(), 2);
    EXPECT_EQ(db().scalar(u"select count(*) from fitment where dwbm=? and num=5"_s, {kSchool}).toInt(), 1);
    const double school = elevenClassTotal(kSchool);
    EXPECT_GE(school, 1200 + 600 + 150000);

    // ---- the seven- and eighteen-class tables: the highlighted school is the unit counted, before
    // a click and after one, and the page names it
    const auto runTable = [&](auto *form, const QString &field, const char *title) {
        SCOPED_TRACE(title);
        op.clear();
        type(form->startdate, year + u"-01-01"_s);
        type(form->enddate, year + u"-12-31"_s);
        click(form, "BitBtn5");
        const double unclicked = totalOf(form->DBGrid1, field);
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
        clickGridRow(form->unitPanel()->list()->grid(), 0, u"a1"_s);
        click(form, "BitBtn5");
        const double clicked = totalOf(form->DBGrid1, field);
        EXPECT_GT(clicked, 0);
        EXPECT_EQ(unclicked, clicked);
        click(form, "BitBtn4");
        EXPECT_TRUE(lastPage().contains(u"单位：示范市第一中学"_s)) << lastPage().toStdString();
        EXPECT_TRUE(lastPage().contains(QString::fromUtf8(title))) << lastPage().toStdString();
    };
    {
        auto seven = open<industry::Tfrm_tj6zjb>();
        runTable(seven.get(), u"endtotal"_s, "七类");
    }
    {
        auto eighteen = open<industry::Tfrm_dk_zj18>();
        runTable(eighteen.get(), u"endtotal"_s, "十八类");
    }

    // ---- the eleven-class table of the school: before a click and after one, and its page
    {
        auto form = open<statistics::TFrm_gztj>();
        op.clear();
        click(form.get(), "BitBtn5");
        EXPECT_DOUBLE_EQ(form->grandTotal(), school);
        clickGridRow(form->units->grid(), 0, u"a1"_s);
        click(form.get(), "BitBtn5");
        EXPECT_DOUBLE_EQ(form->grandTotal(), school);
        click(form.get(), "BitBtn4");
        EXPECT_TRUE(lastPage().contains(u"单位：示范市第一中学"_s)) << lastPage().toStdString();
    }

    // ---- the administrator: the school's table, then the bureau's, each printed under its name
    logInAsAdministrator();
    const double bureauAlone = elevenClassTotal(kBureau);
    const double primary = elevenClassTotal(kPrimary);
    EXPECT_DOUBLE_EQ(elevenClassTotal(kSchool), school);
    {
        auto form = open<statistics::TFrm_gztj>();
        ui::UnitListPanel *units = form->units;
        clickGridRow(units->grid(), 0, u"a1"_s);
        QTest::mouseClick(units->downButton(), Qt::LeftButton);
        const int schoolRow = rowOf(units->grid(), u"dwdm"_s, kSchool);
        ASSERT_GE(schoolRow, 0);
        clickGridRow(units->grid(), schoolRow, u"a1"_s);
        click(form.get(), "BitBtn5");
        EXPECT_DOUBLE_EQ(form->grandTotal(), school);
        click(form.get(), "BitBtn4");
        EXPECT_TRUE(lastPage().contains(u"单位：示范市第一中学"_s)) << lastPage().toStdString();

        QTest::mouseClick(units->upButton(), Qt::LeftButton);
        const int bureauRow = rowOf(units->grid(), u"dwdm"_s, kBureau);
        ASSERT_GE(bureauRow, 0);
        clickGridRow(units->grid(), bureauRow, u"a1"_s);
        click(form.get(), "BitBtn5");
        EXPECT_DOUBLE_EQ(form->grandTotal(), bureauAlone + school + primary);
        click(form.get(), "BitBtn4");
        EXPECT_TRUE(lastPage().contains(u"单位：示范市教育局"_s)) << lastPage().toStdString();
    }

    // ---- the school's clerk leases the school's car and collects its first month
    logInAsSchoolClerk();
    {
        op.clear();
        auto form = open<leases::Tfrm_czdj>();
        auto *tree = form->findChild<QTreeWidget *>(u"TreeView2"_s);
        ASSERT_NE(tree, nullptr);
        ASSERT_GT(tree->topLevelItemCount(), 0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
        // the school's car, found among its equipment
        auto *kind = form->findChild<QComboBox *>(u"ComboBox1"_s);
        kind->setCurrentIndex(kind->findText(u"设备"_s));
        click(form.get(), "Button4");
        auto *assetsOfUnit = form->findChild<ui::DataGrid *>(u"DBGrid1"_s);
        const int car = rowOf(assetsOfUnit, u"name"_s, u"小轿车"_s);
        ASSERT_GE(car, 0) << "the school's car is not offered";
        clickGridRow(assetsOfUnit, car, u"name"_s);
        auto *department = form->findChild<QComboBox *>(u"q_dw"_s);
        department->setCurrentIndex(department->findText(u"10000"_s, Qt::MatchStartsWith));
        form->findChild<QComboBox *>(u"czuser"_s)->setCurrentText(u"王五"_s);
        type(form->findChild<QComboBox *>(u"hth"_s), u"HT-1"_s);
        QComboBox *mode = form->findChild<QComboBox *>(u"Edit16"_s);
        mode->setCurrentIndex(mode->findText(u"对月"_s));
        emit mode->activated(mode->currentIndex());
        for (const auto &[name, date] : {std::pair{"cz_qoptiondate", year + u"-01-01"_s}, std::pair{"cz_zoptiondate", year + u"-12-31"_s}}) {
            auto *input = form->findChild<ui::DateInput *>(QString::fromLatin1(name));
            type(input, date);
            QTest::keyClick(input, Qt::Key_Return);
        }
        type(form->findChild<QLineEdit *>(u"address"_s), u"学府路1号"_s);
        QComboBox *person = form->findChild<QComboBox *>(u"zrr"_s);
        EXPECT_GT(person->count(), 0) << "the school's people are not offered";
        if (person->count() > 0)
            person->setCurrentIndex(0);
        type(form->findChild<QLineEdit *>(u"Edit11"_s), u"1000"_s);
        click(form.get(), "Button1");
        op.answers = {true};
        click(form.get(), "Button8");
        EXPECT_EQ(op.messages.value(op.messages.size() - 1), u"完成！"_s) << op.messages.join(u'|').toStdString();
        EXPECT_EQ(db().scalar(u"select count(*) from ry_zdd where hth='HT-1'"_s).toInt(), 1);
    }
    {
        op.clear();
        auto form = open<leases::Tfrm_szj>();
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QTreeWidgetItem *root = form->TreeView1->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        const QPoint node = form->TreeView1->visualItemRect(root).center();
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, node);
        QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, node);
        ASSERT_GE(form->jkuser->findText(u"王五"_s), 0) << "the school's lessees are not listed";
        type(form->jkuser, u"王五"_s);
        QTest::keyClick(form->jkuser->lineEdit(), Qt::Key_Return);
        ASSERT_GT(form->djh->count(), 0);
        form->djh->setCurrentIndex(form->djh->count() - 1);
        QTest::keyClick(form->djh->lineEdit(), Qt::Key_Return);
        ASSERT_GT(form->SGrid1->rowCount(), 0);
        clickTableCell(form->SGrid1, 0, leases::Tfrm_szj::Tick);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_EQ(op.messages, QStringList{u"租金收取完成！"_s});
        EXPECT_EQ(db().scalar(u"select count(*) from zdzjmx where start='已结清'"_s).toInt(), 1);
    }

    // ---- the school's clerk hands in the school's upload file: "上报数据卸出" stamps the school's
    // tables, then the console writes the file under the school's name
    // what the school's file does not carry: its departments, its depreciation, its annual report
    const auto notCarried = [&] {
        return QList<int>{db().scalar(u"select count(*) from classify where classify='单位' and dwbm=?"_s, {kSchool}).toInt(),
                          db().scalar(u"select count(*) from zjbase where dwbm=?"_s, {kSchool}).toInt(),
                          db().scalar(u"select count(*) from n_gdzcb where comid=?"_s, {kSchool}).toInt()};
    };
    const QList<int> schoolsOwn = notCarried();
    // the school as the annual unit list numbers it
    const auto annualNumbers = [&] {
        return db().row(u"select xx_1, yl2 from hzfmb_nb where dwdm=? and nd=?"_s, {kSchool, year});
    };
    const QVariantMap annualSchool = annualNumbers();
    ASSERT_FALSE(annualSchool.isEmpty());
    QString upload;
    {
        op.clear();
        transfer::StampRequest stamp;
        stamp.year = year;
        transfer::StampUnitTables(db(), session, stamp);
        arguments = {{u"mode"_s, u"上报数据卸出"_s}};
        auto console = open<transfer::TfmMain>();
        arguments.clear();
        console->askSaveFile = [&](const QString &proposed) { return upload = QDir(t->dir()).filePath(proposed); };
        console->askUserText = [] { return QString(); };
        EXPECT_EQ(console->lbUploadUnit->text(), u"上报单位：示范市第一中学（100000002）"_s);
        QTest::mouseClick(console->btConnectToDB, Qt::LeftButton);
        QTest::mouseClick(console->btDataExport, Qt::LeftButton);
        ASSERT_TRUE(op.errors.isEmpty()) << op.errors.join(u'|').toStdString();
        EXPECT_TRUE(upload.endsWith(u"/示范市第一中学.dat"_s)) << upload.toStdString();
    }

    // ---- the bureau reads the file in ("数据载入"), which hands over to "上报数据导入汇总库", and
    // takes the school into its summary
    logInAsAdministrator();
    const QString programDir = ProgramDir();
    quorin::test::TestDatabase receive(true);
    SetProgramDir(programDir);   // the bureau's folder, with its settings
    const auto receiveDatabase = [&receive]() -> const db::Database & { return receive.db(); };
    std::unique_ptr<summary::Tfrm_shrk> summaryImport;
    ui::Command handOver;
    handOver.name = u"接收数据导入汇总数据库"_s;
    handOver.caption = handOver.name;
    handOver.action = [&](QWidget *) {
        summaryImport = std::make_unique<summary::Tfrm_shrk>(context());
        summaryImport->receiveDatabase = receiveDatabase;
        summaryImport->show();
    };
    commands.add(std::move(handOver));
    commands.setHost(nullptr, &db(), &session);
    {
        op.clear();
        arguments = {{u"mode"_s, u"数据载入"_s}};
        auto console = open<transfer::TfmMain>();
        arguments.clear();
        console->receiveDatabase = receiveDatabase;
        console->askOpenFile = [&upload] { return upload; };
        console->askViewInfo = [](const QString &) { return true; };
        op.answers = {true};   // the receive database's old data goes
        QTest::mouseClick(console->btConnectToDB, Qt::LeftButton);
        QTest::mouseClick(console->btDataImport, Qt::LeftButton);
        ASSERT_TRUE(op.errors.isEmpty()) << op.errors.join(u'|').toStdString();
        EXPECT_EQ(op.messages, QStringList{u"数据导入完成!"_s});
    }
    ASSERT_NE(summaryImport, nullptr) << "the receive does not hand over to the summary import";
    QCoreApplication::processEvents();
    QTableWidget *received = summaryImport->Editgrid;
    ASSERT_EQ(received->rowCount(), 1) << "the school's upload carries no unit";
    EXPECT_EQ(received->item(0, summary::Tfrm_shrk::UnitCode)->text(), kSchool);
    EXPECT_EQ(received->item(0, summary::Tfrm_shrk::UnitName)->text(), u"示范市第一中学"_s);
    received->item(0, summary::Tfrm_shrk::Ticked)->setCheckState(Qt::Checked);
    op.clear();
    op.answers = {true, true};   // import; the school is known to the bureau: its rows are replaced
    QTest::mouseClick(summaryImport->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"数据导入完成！"_s}) << op.errors.join(u'|').toStdString();
    summaryImport.reset();

    // the bureau's figures for the school are the school's, and the bureau's its own and its
    // schools'; what the file did not carry is still the school's
    EXPECT_DOUBLE_EQ(elevenClassTotal(kSchool), school);
    EXPECT_EQ(notCarried(), schoolsOwn);
    // the annual unit list, made again from the unit library for the school, numbers it as before
    EXPECT_EQ(annualNumbers(), annualSchool);
    EXPECT_GT(schoolsOwn.value(0) * schoolsOwn.value(1) * schoolsOwn.value(2), 0);
    EXPECT_DOUBLE_EQ(elevenClassTotal(kSchool) + elevenClassTotal(kBureau) + elevenClassTotal(kPrimary),
                     bureauAlone + school + primary);
}

// The demo's figures in the windows that show what no command computes are its cards': the
// fixed-asset totals of the unit library (固定资产总额汇总表), the school's annual report and the
// fixed-asset summary by the industry classes (固定资产情况表).
TEST_F(ClerksDay, TheDemosFiguresAreItsCards)
{
    logInAsAdministrator();
    const QString year = today().left(4);
    const double school = elevenClassTotal(kSchool);
    const double bureauAlone = elevenClassTotal(kBureau);
    const double primary = elevenClassTotal(kPrimary);
    EXPECT_DOUBLE_EQ(school, 3900 + 5200);

    // ---- each unit's total fixed assets, the unit and its schools shown together
    {
        auto form = open<analyses::Tfrm_gdzchzb>();
        clickGridRow(form->units->grid(), rowOf(form->units->grid(), u"dwdm"_s, kBureau), u"a1"_s);
        const QStringList units = column(form->DBGridEh1, u"dwdm"_s);
        EXPECT_EQ(units, (QStringList{kBureau, kSchool, kPrimary}));
        for (int row = 0; row < units.size(); ++row)
            EXPECT_DOUBLE_EQ(form->DBGridEh1->value(row, u"alltotal"_s).toDouble(), elevenClassTotal(units.at(row)))
                << units.at(row).toStdString();
        EXPECT_EQ(form->DBGridEh1->footerText(u"alltotal"_s).remove(u','), DecimalText(bureauAlone + school + primary, 2));
    }

    // ---- the school's annual report: the fixed-asset table, the balance sheet and the lists are
    // what its cards hold (a computer and a projector, no building, no car)
    QHash<int, QVariantMap> line;
    for (const QVariantMap &row : db().rows(u"select * from n_gdzcb where comid=? and sb_year=?"_s, {kSchool, year})) {
        line.insert(row.value(u"arow_1"_s).toInt(), row);
        EXPECT_TRUE(RowSealHolds(SealedTable::FixedAssets, row, u"示范市第一中学"_s, SealMarkers::fromSettings()));
    }
    const auto amount = [&line](int at) { return line.value(at).value(u"total_1"_s).toDouble(); };
    const auto measure = [&line](int at) { return line.value(at).value(u"total_2"_s).toDouble(); };
    EXPECT_DOUBLE_EQ(amount(5), school);
    EXPECT_DOUBLE_EQ(amount(2) + amount(3) - amount(4), amount(5));
    EXPECT_DOUBLE_EQ(amount(14) + amount(21) + amount(27) + amount(32) + amount(33) + amount(34), amount(5));
    EXPECT_DOUBLE_EQ(amount(21), 5200);   // the computer
    EXPECT_DOUBLE_EQ(amount(27), 3900);   // the projector, of the instruments' class
    for (int at : {14, 15, 16, 22})
        EXPECT_DOUBLE_EQ(amount(at), 0) << at;
    for (int at : {1, 4, 5, 20})
        EXPECT_DOUBLE_EQ(measure(at), 0) << at;
    EXPECT_DOUBLE_EQ(db().scalar(u"select ends_1 from n_zcfzb where comid=? and sb_year=? and name_1='固定资产'"_s,
                                 {kSchool, year}).toDouble(),
                     school);
    EXPECT_EQ(db().scalar(u"select count(*) from n_thousemxb where comid=?"_s, {kSchool}).toInt(), 0);
    EXPECT_EQ(db().scalar(u"select count(*) from n_tvehiclemxb where comid=?"_s, {kSchool}).toInt(), 0);

    // ---- the fixed-asset summary by the industry classes, of the school and of the bureau with
    // its schools, in ten thousand yuan
    {
        auto form = open<industry::Tdk_zchz_frm>();
        type(form->startdate, year + u"-01-01"_s);
        type(form->enddate, year + u"-12-31"_s);
        ui::DataGrid *units = form->unitPanel()->list()->grid();
        clickGridRow(units, rowOf(units, u"dwdm"_s, kBureau), u"a1"_s);
        click(form.get(), "BitBtn1");
        EXPECT_DOUBLE_EQ(totalOf(form->DBGrid1, u"starttotal"_s), RoundTo((bureauAlone + school + primary) / 10000, 2));
        QTest::mouseClick(form->unitPanel()->list()->downButton(), Qt::LeftButton);
        clickGridRow(units, rowOf(units, u"dwdm"_s, kSchool), u"a1"_s);
        click(form.get(), "BitBtn1");
        EXPECT_EQ(column(form->DBGrid1, u"classify"_s), (QStringList{u"电子设备"_s, u"合计"_s}));
        EXPECT_DOUBLE_EQ(totalOf(form->DBGrid1, u"startnum"_s), 2);
        EXPECT_DOUBLE_EQ(totalOf(form->DBGrid1, u"starttotal"_s), RoundTo(school / 10000, 2));
        EXPECT_DOUBLE_EQ(totalOf(form->DBGrid1, u"addnum"_s), RoundTo(school / 10000, 2));   // new cards: net is cost
    }
}

// A demo school that holds a building and a car reports them: its annual table's buildings by use
// and vehicles, and the lists of houses and vehicles, are those cards.
TEST_F(ClerksDay, TheDemosAnnualReportFollowsASchoolsBuildingAndCar)
{
    // the demo made again with a teaching building and a car of the school's among its cards
    struct SchoolHouseAndCar : Module {
        QString name() const override { return u"schoolhouseandcar"_s; }
        void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
        {
            using assets::test::InsertReportCard;
            const AssetKind &buildings = KindOf(u"buildings"_s);
            InsertReportCard(db, {.kind = u"buildings"_s, .code = u"F0009"_s, .unit = kSchool, .count = 800, .value = 1000000,
                                  .date = demo.year + u"-03-01"_s,
                                  .extra = {{buildings.nameColumn, u"教学楼"_s}, {buildings.exchange.buildingUse, u"业务用房"_s}}});
            const AssetKind &equipment = KindOf(u"equipment"_s);
            InsertReportCard(db, {.kind = u"equipment"_s, .code = u"0099"_s, .unit = kSchool, .count = 1, .value = 150000,
                                  .date = demo.year + u"-03-01"_s,
                                  .extra = {{equipment.nameColumn, u"校车"_s},
                                            {equipment.nationalClass, equipment.vehicles.classPrefix + u"6010"_s},
                                            {equipment.elevenClassColumn, u"05"_s}}});
        }
    } cards;
    ModuleList modules;
    for (const Module *m : ModuleList::program().modules()) {
        if (m->name() == u"analyses"_s)   // after the registers' cards, before what is made of them
            modules.add(cards);
        modules.add(*m);
    }
    const QString programDir = ProgramDir();
    quorin::test::TestDatabase other;
    SetProgramDir(programDir);
    InitializeDatabase(other.db(), {u"示范市教育局"_s, kBureau, ui::RandomPassword()});
    ui::FillDemoData(other.db(), modules);

    const QString year = today().left(4);
    QHash<int, QVariantMap> line;
    for (const QVariantMap &row : other.db().rows(u"select * from n_gdzcb where comid=? and sb_year=?"_s, {kSchool, year}))
        line.insert(row.value(u"arow_1"_s).toInt(), row);
    const auto amount = [&line](int at) { return line.value(at).value(u"total_1"_s).toDouble(); };
    const auto measure = [&line](int at) { return line.value(at).value(u"total_2"_s).toDouble(); };
    EXPECT_DOUBLE_EQ(amount(5), 3900 + 5200 + 1000000 + 150000);
    for (int at : {14, 15, 17})
        EXPECT_DOUBLE_EQ(amount(at), 1000000) << at;
    EXPECT_DOUBLE_EQ(amount(16), 0);
    EXPECT_DOUBLE_EQ(amount(21), 5200 + 150000);
    EXPECT_DOUBLE_EQ(amount(22), 150000);
    EXPECT_DOUBLE_EQ(measure(4), 800);   // the houses' area
    EXPECT_DOUBLE_EQ(measure(6), 800);   // for business
    EXPECT_DOUBLE_EQ(measure(20), 1);    // one vehicle
    const QVariantMap house = other.db().row(u"select * from n_thousemxb where comid=?"_s, {kSchool});
    EXPECT_EQ(house.value(u"hsname"_s).toString(), u"教学楼"_s);
    EXPECT_EQ(house.value(u"classifyno"_s).toString(), u"业务用房"_s);
    EXPECT_DOUBLE_EQ(house.value(u"buildarea"_s).toDouble(), 800);
    EXPECT_DOUBLE_EQ(house.value(u"housecost"_s).toDouble(), 1000000);
    EXPECT_TRUE(RowSealHolds(SealedTable::Buildings, house, u"示范市第一中学"_s, SealMarkers::fromSettings()));
    const QVariantMap car = other.db().row(u"select * from n_tvehiclemxb where comid=?"_s, {kSchool});
    EXPECT_EQ(car.value(u"dvname"_s).toString(), u"校车"_s);
    EXPECT_DOUBLE_EQ(car.value(u"moneys"_s).toDouble(), 150000);
    EXPECT_DOUBLE_EQ(other.db().scalar(u"select alltotal from hzfmb where dwdm=?"_s, {kSchool}).toDouble(),
                     3900 + 5200 + 1000000 + 150000);
}

// The demo numbers each of its units one way: the unit library, the own unit's cover, the annual
// unit list and the annual report's rows, the quick reports' and the bureau's unit lists give it
// one level code and one serial (the windows list them as they stand: the annual list's 序号 is the
// level code, the others' 编号 and 序号 the serial).
TEST_F(ClerksDay, TheDemosUnitsAreNumberedOneWay)
{
    const QString year = today().left(4);
    struct Source {
        const char *where;
        QString sql;   // each row's code, level code and serial (empty where the table has none)
    };
    const QList<Source> sources = {
        {"单位库", u"select dwdm as unit_code, xx_1 as unit_level, shenh as unit_serial from hzfmb"_s},
        {"单位库序号", u"select dwdm as unit_code, '' as unit_level, yl2 as unit_serial from hzfmb"_s},
        {"本单位封面", u"select dwdm as unit_code, xx_1 as unit_level, shenh as unit_serial from fmb"_s},
        {"本单位封面序号", u"select dwdm as unit_code, '' as unit_level, yl2 as unit_serial from fmb"_s},
        {"年报单位列表", u"select dwdm as unit_code, xx_1 as unit_level, yl2 as unit_serial from hzfmb_nb where nd=?"_s},
        {"年报固定资产表", u"select comid as unit_code, xx_1 as unit_level, '' as unit_serial from n_gdzcb where sb_year=?"_s},
        {"年报资产负债表", u"select comid as unit_code, xx_1 as unit_level, '' as unit_serial from n_zcfzb where sb_year=?"_s},
        {"年报资产处置表", u"select comid as unit_code, xx_1 as unit_level, '' as unit_serial from zccz_new where sbnd=?"_s},
        {"快报单位列表", u"select dwdm as unit_code, '' as unit_level, shenh as unit_serial from kb_hzfmb"_s},
        {"管理局单位列表", u"select 单位组织代码 as unit_code, '' as unit_level, 编号 as unit_serial from 管理局数型"_s},
    };
    for (const QString &unit : {kBureau, kSchool, kPrimary}) {
        SCOPED_TRACE(unit.toStdString());
        QMap<QString, QStringList> levels, serials;   // each number and where it is written
        for (const Source &source : sources)
            for (const QVariantMap &row : db().rows(source.sql, source.sql.contains(u'?') ? QVariantList{year} : QVariantList{})) {
                if (row.value(u"unit_code"_s).toString().trimmed() != unit)
                    continue;
                if (const QString level = row.value(u"unit_level"_s).toString().trimmed(); !level.isEmpty())
                    levels[level] << QString::fromUtf8(source.where);
                if (const QString serial = row.value(u"unit_serial"_s).toString().trimmed(); !serial.isEmpty())
                    serials[serial] << QString::fromUtf8(source.where);
            }
        const auto told = [](const QMap<QString, QStringList> &numbers) {
            QStringList out;
            for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
                QStringList where = it.value();
                where.removeDuplicates();
                out << it.key() + u"："_s + where.join(u'、');
            }
            return out.join(u"；"_s).toStdString();
        };
        EXPECT_EQ(levels.size(), 1) << told(levels);
        EXPECT_EQ(serials.size(), 1) << told(serials);
    }
    // the level codes three characters a level: the bureau at the top, its schools the first level
    EXPECT_EQ(db().scalar(u"select xx_1 from hzfmb where dwdm=?"_s, {kBureau}).toString().trimmed(), u"000"_s);
    EXPECT_EQ(db().scalar(u"select xx_1 from hzfmb where dwdm=?"_s, {kSchool}).toString().trimmed().size(), 3);
}

// A department reads the same in every window a clerk picks it in: code, full stop, name.
TEST_F(ClerksDay, EveryWindowListsTheDepartmentsInOneForm)
{
    logInAsSchoolClerk();
    const auto entries = [](QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).isEmpty())
                texts << box->itemText(i);
        return texts;
    };
    const auto expectOneForm = [&](const char *window, QComboBox *box) {
        SCOPED_TRACE(window);
        ASSERT_NE(box, nullptr);
        const QStringList texts = entries(box);
        EXPECT_TRUE(texts.contains(u"10000.办公室"_s)) << texts.join(u'|').toStdString();
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(u'、')) << text.toStdString();
    };
    expectOneForm("通用设备登记", open<equipment::TFrm_sbgl>()->edlydw);
    expectOneForm("交通设备登记", open<equipment::TFrm_jtsb>()->edlydw);
    expectOneForm("家具登记", open<furniture::TFrm_jggl>()->office);
    expectOneForm("房屋扩建登记", open<buildings::TFrm_fwkj>()->useoffice);
    expectOneForm("按部门资产分类导出", open<ledgers::TFrm_flexcel>()->office);
    expectOneForm("资产折旧明细表", open<ledgers::TFrm_zjmx>()->office);
}

}  // namespace

}  // namespace quorin::app::test
