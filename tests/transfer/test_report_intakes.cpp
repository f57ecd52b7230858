// The intakes of received report files: the quick-report, property-rights and public-resource files
// through the main database's staging tables, the annual report through the receive database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Refusals.h"
#include "TransferDb.h"
#include "TransferFiles.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "transfer/logic/ReportFiles.h"
#include "transfer/logic/ReportIntakes.h"
#include "transfer/logic/ReportTables.h"

using namespace quorin;
using namespace quorin::transfer;
using quorin::test::RefusalOf;

namespace {

// These tests play both sides of a transfer. Rows are put into tables, written to a file by the
// backup engine or one of the report writers, and the file is then taken in over rows the receiver
// already held. The quick-report, property-rights and public-resource tests use one database for
// sender and receiver, so the order matters: the file must be written before the receiver's rows
// are changed. Annual and upload files go into a second database. A refused file is checked
// through row counts that must stand as they were before the intake.
class ReportIntakes : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        // The tests rely on two units from here: U1, the own unit whose cover is the row in fmb,
        // and U2, which stands below it in the unit library.
        seedUnitLibrary();
    }
    // Writes the staging tables as a file, then empties them as another database would be.
    QString stagedFile(const QString &name, const QStringList &tables)
    {
        // The request lists bare table names without a condition, so whatever a staging table
        // holds at this moment goes into the file, including rows a test left there earlier.
        DbBackup engine(db());
        BackupRequest request;
        request.fileName = dir.filePath(name);
        for (const QString &t : tables)
            request.tables << BackupTable{t, {}, {}, {}};
        engine.backup(request);
        // Without this emptying, the staged rows would still be in the database when the file is
        // taken in, and an intake that read nothing from the file could seem to succeed.
        for (const QString &t : tables)
            db().execute(QStringLiteral("delete from ") + t.toLower());
        return request.fileName;
    }
    // A quarter's quick report of unit U2: its cover row, an 11-class row and an equipment row.
    QString quickReport(const QString &type = QStringLiteral("购置"), const QString &a5 = QStringLiteral("2013-03-31"))
    {
        // The two arguments steer the checks of the intake. An a5 of nine characters such as
        // 2013-3-31 gives notice 1 and the file still goes in, while a type of 计提折旧 on the
        // equipment row refuses the file with message 3.
        insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}, {QStringLiteral("a1"), QStringLiteral("第二中学")},
                                                  {QStringLiteral("a5"), a5}, {QStringLiteral("yl2"), QStringLiteral("填报数据")}});
        insert(db(), QStringLiteral("gz11zj_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("nd"), QStringLiteral("2013")},
                                                   {QStringLiteral("jd"), QStringLiteral("第一季度")}});
        insert(db(), QStringLiteral("apparatus_ls"),
               {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("nd"), QStringLiteral("2013")}, {QStringLiteral("jd"), QStringLiteral("第一季度")},
                {QStringLiteral("fixtureno"), QStringLiteral("N1")}, {QStringLiteral("state"), QStringLiteral("在用")},
                {QStringLiteral("classifyno"), QStringLiteral("1010101")}, {QStringLiteral("type"), type},
                {QStringLiteral("bddata"), QStringLiteral("2013-02-01")}, {QStringLiteral("buydate"), QStringLiteral("2013-01-01")}});
        // Because the three staging tables are empty again after this call, a test can build
        // several quick reports in a loop without one file carrying the rows of another.
        return stagedFile(QStringLiteral("kb.dat"), {QStringLiteral("hzfmb_ls"), QStringLiteral("gz11zj_ls"), QStringLiteral("apparatus_ls")});
    }
    // What the units held before: U2's first quarter and second quarter, and U1's first quarter.
    void keptQuickReport()
    {
        // All three rows share the number OLD, so one count tells what an intake did: 3 are left
        // when it was refused, 2 when only U2's first quarter was replaced.
        for (const auto &[unit, quarter] : {std::pair{"U2", "第一季度"}, std::pair{"U2", "第二季度"}, std::pair{"U1", "第一季度"}})
            insert(db(), QStringLiteral("kb_apparatus"), {{QStringLiteral("dwbm"), QString::fromUtf8(unit)}, {QStringLiteral("nd"), QStringLiteral("2013")},
                                                          {QStringLiteral("jd"), QString::fromUtf8(quarter)}, {QStringLiteral("fixtureno"), QStringLiteral("OLD")}});
    }
    // The year is given with its 年, as 2013年, although the rows hold a plain 2013; the intake has
    // to match the two.
    IntakeRequest intake(const QString &file, Intake kind, const QString &quarter = QStringLiteral("第一季度")) const
    {
        IntakeRequest r;
        r.fileName = file;
        r.intake = kind;
        r.year = QStringLiteral("2013年");
        r.quarter = quarter;
        return r;
    }
    // GoogleTest builds a new fixture for each test, so each one gets its own folder, which goes
    // with its files when the fixture is destroyed. That is why several tests can use the name
    // kb.dat or nb.dat.
    QTemporaryDir dir;
};

// The rows to replace are chosen by unit and quarter together. Matching by unit alone would also
// take U2's second quarter, and matching by quarter alone would take U1's first.
TEST_F(ReportIntakes, AQuickReportReplacesItsUnitsRowsOfItsQuarter)
{
    const QString file = quickReport(QStringLiteral("购置"), QStringLiteral("2013-3-31"));
    keptQuickReport();
    DbBackup engine(db());
    const IntakeResult result = ReceiveIntakeFile(engine, db(), intake(file, Intake::QuickReport));
    // the nine-character date is only a warning
    EXPECT_EQ(result.notices, QStringList{QStringLiteral("1数据验证出错！请确定该单位是否正常上报！")});
    // One row here means the old row of this unit and quarter was deleted before the new one went
    // in; a plain append would leave two.
    EXPECT_EQ(count(QStringLiteral("kb_apparatus"), QStringLiteral("dwbm='U2' and jd='第一季度'")), 1);
    EXPECT_EQ(count(QStringLiteral("kb_apparatus"), QStringLiteral("fixtureno='N1'")), 1);
    EXPECT_EQ(count(QStringLiteral("kb_apparatus"), QStringLiteral("fixtureno='OLD'")), 2);   // U2's second quarter, U1's
    EXPECT_EQ(count(QStringLiteral("kb_hzfmb"), QStringLiteral("a7='U2'")), 1);
    EXPECT_EQ(count(QStringLiteral("kb_gz11zj")), 1);
}

// The first case asks for the second quarter while the file holds the first; the second case has
// the right quarter but a row type that stops the intake. Both must leave the kept rows and the
// staging tables untouched.
TEST_F(ReportIntakes, AWrongQuarterOrAStopCheckChangesNothing)
{
    struct Case {
        const char *name, *type, *quarter, *message;
    };
    const Case cases[] = {
        {"wrong quarter", "购置", "第二季度", "请确定上报年度及季度是否正确"},
        {"depreciation row", "计提折旧", "第一季度", "3数据验证出错！请确定该单位是否正常上报！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows kept for the previous case are still there, so without this delete the second
        // case would count 6 instead of 3.
        db().execute(QStringLiteral("delete from kb_apparatus"));
        const QString file = quickReport(QString::fromUtf8(c.type));
        keptQuickReport();
        // This row is added after the file was written, so it is not in the file. It shows that a
        // refusal also brings back what the staging table held before the file was loaded into it.
        insert(db(), QStringLiteral("gz11zj_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U9")}});   // staged before
        DbBackup engine(db());
        try {
            ReceiveIntakeFile(engine, db(), intake(file, Intake::QuickReport, QString::fromUtf8(c.quarter)));
            ADD_FAILURE() << "taken in";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(count(QStringLiteral("kb_apparatus"), QStringLiteral("fixtureno='OLD'")), 3);
        EXPECT_EQ(count(QStringLiteral("kb_apparatus")), 3);
        EXPECT_EQ(count(QStringLiteral("gz11zj_ls"), QStringLiteral("dwbm='U9'")), 1);
        // The U9 row must go before the next case, since quickReport writes the whole of gz11zj_ls
        // and would otherwise put it into the next file.
        db().execute(QStringLiteral("delete from gz11zj_ls"));
    }
}

// A received value that does not fit its column refuses the file whole, naming table, row and
// column: the quick-report intake leaves the units' rows as they were, the receive database is
// left as it was.
TEST_F(ReportIntakes, AReceivedValueThatDoesNotFitItsColumnRefusesTheFile)
{
    keptQuickReport();
    insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}});
    insert(db(), QStringLiteral("gz11zj_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("nd"), QStringLiteral("2013")},
                                               {QStringLiteral("jd"), QStringLiteral("第一季度")}});
    // The first name is acceptable and the second ends in a control character, so the message has
    // to name row 2: rows are counted from 1 within their table.
    for (const QString &name : {QStringLiteral("车床"), QStringLiteral("铣床\x07")})
        insert(db(), QStringLiteral("apparatus_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("nd"), QStringLiteral("2013")},
                                                      {QStringLiteral("jd"), QStringLiteral("第一季度")}, {QStringLiteral("name"), name}});
    const QString quick = stagedFile(QStringLiteral("kb.dat"), {QStringLiteral("hzfmb_ls"), QStringLiteral("gz11zj_ls"), QStringLiteral("apparatus_ls")});
    DbBackup engine(db());
    EXPECT_EQ(RefusalOf([&] { ReceiveIntakeFile(engine, db(), intake(quick, Intake::QuickReport)); }).message(),
              QStringLiteral("表apparatus_ls第2行：name中含有不能保存的控制字符，请删去后重新输入。"));
    EXPECT_EQ(count(QStringLiteral("kb_apparatus"), QStringLiteral("fixtureno='OLD'")), 3);
    EXPECT_EQ(count(QStringLiteral("kb_apparatus")), 3);

    // an upload file whose second card's name is one character longer than the column
    BackupContent content;
    // The file is put together in memory here, so the test decides the exact bytes of each value.
    // The name of N2 has 201 characters against a limit of 200, and the message gives both
    // numbers.
    FileTable cards;
    cards.name = QStringLiteral("apparatus");
    cards.fields = {{QStringLiteral("fixtureno"), ftString}, {QStringLiteral("dwbm"), ftString}, {QStringLiteral("name"), ftString}};
    cards.rows = {{FileValue::Text("N1"), FileValue::Text("U2"), FileValue::Text("lathe")},
                  {FileValue::Text("N2"), FileValue::Text("U2"), FileValue::Text(QByteArray(201, 'x'))}};
    cards.rowCount = 2;
    content.tables = {cards};
    const QString upload = transfer::test::WriteFile(dir.filePath(QStringLiteral("up.dat")), WriteBackupBytes(content, {}));
    quorin::test::TestDatabase receive(true);
    // This card is in neither row of the file. Finding it afterwards shows that the refusal came
    // without emptying or partly filling the receive database.
    receive.db().execute(QStringLiteral("insert into apparatus (fixtureno, dwbm) values ('KEPT', 'U3')"));
    ReceiveRequest r;
    r.fileName = upload;
    EXPECT_EQ(RefusalOf([&] { ReceiveUploadFile(engine, receive.db(), r); }).message(),
              QStringLiteral("表apparatus第2行：name不能超过200个字符（现有201个字符）"));
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select fixtureno from apparatus")).toString(), QStringLiteral("KEPT"));
}

// The file mixes one permitted staging table, named in capitals, with the users table. A single
// table outside the list refuses the whole file, whichever of the three intakes is asked for.
TEST_F(ReportIntakes, AFileNamingATableOutsideTheStagingListDeletesNothing)
{
    insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}});
    DbBackup engine(db());
    BackupRequest request;
    request.fileName = dir.filePath(QStringLiteral("users.dat"));
    request.tables = {{QStringLiteral("HZFMB_LS"), {}, {}}, {QStringLiteral("users"), {}, {}}};
    // The tables are backed up directly and not through stagedFile, so their rows stay in place
    // and the counts below can show that nothing was deleted.
    engine.backup(request);
    const int users = count(QStringLiteral("users"));
    for (Intake kind : {Intake::QuickReport, Intake::PropertyRights, Intake::PublicResources})
        EXPECT_THROW(ReceiveIntakeFile(engine, db(), intake(request.fileName, kind)), Refusal);
    EXPECT_EQ(count(QStringLiteral("users")), users);
    EXPECT_EQ(count(QStringLiteral("hzfmb_ls")), 1);
}

// The years to replace come from the rows in the file, not from the request. A table whose staging
// copy is not in the file is left alone, even when an older staging copy of it has rows.
TEST_F(ReportIntakes, TheProgramsOwnPropertyRightsFileReplacesTheYearsItBringsAndLeavesZcczNew)
{
    db().execute(QStringLiteral("update fmb set nd='2013', tblx='填报单位'"));
    insert(db(), QStringLiteral("n_tassetreg"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")}});
    // A filling unit must have its figures complete, so the thirteen columns are set to 1 here.
    // Later a single null among them, in others0, is enough to have the file refused.
    for (const char *field : {"zctotal0", "fztotal0", "gytotal0", "gdtotal0", "groundarea0", "housearea0", "qzarea0", "autonum0",
                              "yqnum0", "worktotal0", "outlay0", "outsale0", "others0"})
        db().execute(QStringLiteral("update n_tassetreg set %1=1").arg(QString::fromLatin1(field)));
    insert(db(), QStringLiteral("zccz_new"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")}});
    // This leftover staging row is the trap: an intake that moved every staging table, and not
    // just those the file brought, would replace zccz_new from it.
    insert(db(), QStringLiteral("zccz_new_ls"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")}});
    DbBackup engine(db());
    ReportFileRequest written;
    written.year = QStringLiteral("2013");
    written.file.fileName = dir.filePath(QStringLiteral("cq.dat"));
    written.file.includeScript = false;
    WritePropertyRightsFile(engine, db(), session.unitScopeOfVisibleUnits(), written);

    // the receiving department held the unit's declarations of two years
    db().execute(QStringLiteral("update n_tassetreg set zctotal0=99"));
    insert(db(), QStringLiteral("n_tassetreg"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2012")}});
    IntakeRequest r = intake(written.file.fileName, Intake::PropertyRights);
    r.year = QStringLiteral("2014年");   // the year box does not choose what goes
    const IntakeResult result = ReceiveIntakeFile(engine, db(), r);
    EXPECT_TRUE(result.notices.isEmpty()) << result.notices.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("n_tassetreg"), QStringLiteral("sbnd='2013'")), 1);
    EXPECT_EQ(count(QStringLiteral("n_tassetreg"), QStringLiteral("sbnd='2013' and zctotal0=1")), 1);
    EXPECT_EQ(count(QStringLiteral("n_tassetreg"), QStringLiteral("sbnd='2012'")), 1);
    EXPECT_EQ(count(QStringLiteral("zccz_new")), 1);   // the file has no zccz_new_ls
    EXPECT_EQ(count(QStringLiteral("fmb1")), 1);

    // a filling unit whose declaration lacks a figure stops it before any change
    db().execute(QStringLiteral("update n_tassetreg set others0=null"));
    // The file is written again under the same name, so the request r made above now reads the
    // incomplete declaration.
    WritePropertyRightsFile(engine, db(), session.unitScopeOfVisibleUnits(), written);
    db().execute(QStringLiteral("update n_tassetreg set zctotal0=99"));
    try {
        ReceiveIntakeFile(engine, db(), r);
        ADD_FAILURE() << "taken in";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), QStringLiteral("第一中学导入单位的产权登记的单位申报的数据未填写完，导入失败！"));
    }
    // Both years were set to 99 after the file was written. Had the intake gone on, the 2013 row
    // would hold the file's 1 and only one row would match.
    EXPECT_EQ(count(QStringLiteral("n_tassetreg"), QStringLiteral("zctotal0=99")), 2);
}

TEST_F(ReportIntakes, PublicResourcesReplaceTheReceivedUnitsRows)
{
    for (const char *unit : {"U1", "U2"})
        insert(db(), QStringLiteral("vrk_ggzygl"), {{QStringLiteral("dwbm"), QString::fromLatin1(unit)}});
    insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}, {QStringLiteral("a1"), QStringLiteral("第二中学")}});
    insert(db(), QStringLiteral("vrk_ggzygl_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}});
    insert(db(), QStringLiteral("vrk_ggzygl_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}});
    const QString file = stagedFile(QStringLiteral("gg.dat"), {QStringLiteral("hzfmb_ls"), QStringLiteral("vrk_ggzygl_ls")});
    DbBackup engine(db());
    ReceiveIntakeFile(engine, db(), intake(file, Intake::PublicResources));
    // Two identical rows were staged for U2 and both arrive, while the old one is gone: 2 rows,
    // where an append would give 3 and dropping duplicates would give 1.
    EXPECT_EQ(count(QStringLiteral("vrk_ggzygl"), QStringLiteral("dwbm='U2'")), 2);
    EXPECT_EQ(count(QStringLiteral("vrk_ggzygl"), QStringLiteral("dwbm='U1'")), 1);
    EXPECT_EQ(count(QStringLiteral("hzfmb_gg"), QStringLiteral("a7='U2'")), 1);
}

// The tables are moved one by one. When one fails, its deletion is undone with it and a notice
// names the table, while the remaining tables and the cover row still go in.
TEST_F(ReportIntakes, ATableThatCannotTakeItsRowsKeepsThemAndTheOthersGoOn)
{
    insert(db(), QStringLiteral("vrk_wdgl"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}});
    insert(db(), QStringLiteral("hzfmb_ls"), {{QStringLiteral("a7"), QStringLiteral("U2")}});
    for (int i = 0; i < 2; ++i) {
        insert(db(), QStringLiteral("vrk_wdgl_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}});
        insert(db(), QStringLiteral("vrk_ggzygl_ls"), {{QStringLiteral("dwbm"), QStringLiteral("U2")}});
    }
    const QString file = stagedFile(QStringLiteral("gg.dat"), {QStringLiteral("hzfmb_ls"), QStringLiteral("vrk_ggzygl_ls"),
                                                               QStringLiteral("vrk_wdgl_ls")});
    db::Transaction undo(db());   // the index below goes again
    // The index allows one row for each unit, but the file brings two for U2, so the insert into
    // vrk_wdgl must fail after the old row was due for replacement.
    db().execute(QStringLiteral("create unique index ux_test_wdgl on vrk_wdgl (dwbm)"));
    DbBackup engine(db());
    const IntakeResult result = ReceiveIntakeFile(engine, db(), intake(file, Intake::PublicResources));
    EXPECT_EQ(result.notices, QStringList{QStringLiteral("表vrk_wdgl字段出错！")});
    EXPECT_EQ(count(QStringLiteral("vrk_wdgl")), 1);   // its old row stays
    EXPECT_EQ(count(QStringLiteral("vrk_ggzygl")), 2);
    EXPECT_EQ(count(QStringLiteral("hzfmb_gg")), 1);
}

TEST_F(ReportIntakes, AnAnnualReportIsTakenIntoTheReceiveDatabasesTables)
{
    db().execute(QStringLiteral("update fmb set nd='2013'"));
    for (int i = 0; i < 11; ++i)
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("A%1").arg(i)}, {QStringLiteral("dwbm"), QStringLiteral("U1")},
                                                   {QStringLiteral("classifyno"), QStringLiteral("01010101")}});
    insert(db(), QStringLiteral("n_tassetreg"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")}});
    DbBackup engine(db());
    ReportFileRequest written;
    written.year = QStringLiteral("2013");
    written.file.fileName = dir.filePath(QStringLiteral("nb.dat"));
    written.file.includeScript = false;
    WriteAnnualReportFile(engine, db(), session.unitScopeOfVisibleUnits(), written);

    // The report goes into a separate database, so the sender's own cards cannot be mistaken for
    // received ones in the counts.
    quorin::test::TestDatabase receive(true);
    ReceiveRequest r;
    r.fileName = written.file.fileName;
    r.annualReport = true;
    ReceiveUploadFile(engine, receive.db(), r);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 11);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from n_tassetreg")).toInt(), 1);
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select a7 from fmb")).toString(), QStringLiteral("U1"));
    EXPECT_EQ(ElevenClassRows(receive.db()), 11);
    // what the file filled is kept under the tables its intake moved it to
    const auto carried = ReceivedTables(receive.db());
    ASSERT_TRUE(carried.has_value());
    for (const char *table : {"apparatus", "n_tassetreg", "fmb", "classify"})
        EXPECT_TRUE(carried->contains(QString::fromLatin1(table))) << table;
    for (const char *table : {"apparatus_ls", "fmb1", "hzfmb_ls"})
        EXPECT_FALSE(carried->contains(QString::fromLatin1(table))) << table;
    // The condition is kept in a form with a placeholder for its value, joined on with and, so a
    // later reader has to supply the classify value along with the text.
    EXPECT_EQ(carried->value(QStringLiteral("bdk")).text, QStringLiteral(" and classify=?"));

    // two differing cover rows of one unit and year: refused, the receive database as it was
    db().execute(QStringLiteral("insert into hzfmb_nb (dwdm,a7,a1,nd) values ('U2','U2','第二中学','2013')"));
    // The two rows agree in unit and year and differ only in the name a1, so there is no telling
    // which is the right cover.
    db().execute(QStringLiteral("insert into hzfmb_nb (dwdm,a7,a1,nd) values ('U2','U2','第二中学（旧）','2013')"));
    WriteAnnualReportFile(engine, db(), session.unitScopeOfVisibleUnits(), written);
    try {
        ReceiveUploadFile(engine, receive.db(), r);
        ADD_FAILURE() << "taken in";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), QStringLiteral("年报封面信息表有重复记录！系统无法识别请基层单位重新上报！"));
    }
    // The eleven cards are those of the first, successful intake; the refused second file has
    // neither removed nor added to them.
    EXPECT_EQ(receive.db().scalar(QStringLiteral("select count(*) from apparatus")).toInt(), 11);
}

TEST_F(ReportIntakes, AReceivedAnnualFileIsKeptInTheFolderOfItsYear)
{
    QTemporaryDir program;
    // The program folder outlives this test, so its value is remembered here and put back at the
    // end.
    const QString saved = ProgramDir();
    SetProgramDir(program.path());
    const QString path = dir.filePath(QStringLiteral("nb.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("new");
    f.close();
    // The year 2013 goes to the plain upimage folder, while 2015 gets a folder with the year in
    // its name. An empty result means that no copy was made because one of that name was already
    // there.
    EXPECT_EQ(KeepReceivedAnnualFile(path, QStringLiteral("2013年")), program.filePath(QStringLiteral("upimage/nb.dat")));
    EXPECT_EQ(KeepReceivedAnnualFile(path, QStringLiteral("2015年")), program.filePath(QStringLiteral("upimage2015/nb.dat")));
    EXPECT_TRUE(KeepReceivedAnnualFile(path, QStringLiteral("2015年")).isEmpty());   // the kept copy stays
    SetProgramDir(saved);
}

}  // namespace
