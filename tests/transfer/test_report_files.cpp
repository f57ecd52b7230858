// The annual-report and property-rights upload files written from their snapshots, the seal check
// before them, and the summarised upload's cover rows, on both engines.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "TransferDb.h"
#include "TransferFiles.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/module/Module.h"
#include "transfer/TransferModule.h"
#include "transfer/logic/ReportFiles.h"
#include "transfer/logic/ReportTables.h"
#include "transfer/logic/UploadConsole.h"
#include "transfer/logic/UploadStamp.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

using transfer::test::FileRowValue;
using transfer::test::FileTableOf;
using transfer::test::ReadBackupFile;

class ReportFiles : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        seedUnitLibrary();
        db().execute(QStringLiteral("update fmb set nd='2013'"));
        // an equipment card of each unit, the own one without its date
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("A1")}, {QStringLiteral("dwbm"), QStringLiteral("U1")},
                                                   {QStringLiteral("optiondate"), QString()}});
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("A2")}, {QStringLiteral("dwbm"), QStringLiteral("U2")},
                                                   {QStringLiteral("optiondate"), QStringLiteral("2012-05-01")}});
        sealed(QStringLiteral("U1"), QStringLiteral("资产总计"), 1, 1000.5);
        insert(db(), QStringLiteral("n_tassetreg"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")},
                                                     {QStringLiteral("zctotal0"), 10.0}});
        insert(db(), QStringLiteral("n_tassetreg"), {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2012")},
                                                     {QStringLiteral("zctotal0"), 9.0}});
    }
    // A balance-sheet row of the year 2013 with its seal.
    void sealed(const QString &unit, const QString &name, int row, double begins)
    {
        QVariantMap values{{QStringLiteral("comid"), unit}, {QStringLiteral("sb_year"), QStringLiteral("2013")},
                           {QStringLiteral("name_1"), name}, {QStringLiteral("arow_1"), row},
                           {QStringLiteral("begins_1"), begins}, {QStringLiteral("ends_1"), 12.25}};
        values.insert(QStringLiteral("xa_sh"), RowSeal(SealedTable::BalanceSheet, values, QString(), SealMarkers::fromSettings()));
        insert(db(), QStringLiteral("n_zcfzb"), values);
    }
    ReportFileRequest request(const QString &file, const QString &unit = {}) const
    {
        ReportFileRequest r;
        r.year = QStringLiteral("2013");
        r.unitCode = unit;
        r.file.fileName = dir.filePath(file);
        r.file.includeScript = false;
        return r;
    }
    QTemporaryDir dir;
};

// A module listed after the transfers declares a column of a table the report files stage: the
// staging copy carries it all the same, so an intake keeps that column's values.
TEST(ReportStagingCopies, CarryTheColumnsOfModulesListedAfterTheTransfers)
{
    class Later : public Module {
    public:
        QString name() const override { return QStringLiteral("later"); }
        void declareSchema(db::SchemaRegistry &schema) const override
        {
            schema.table(QStringLiteral("mxlose"), QStringLiteral("id:id, dwbm:v50, late_column:v50"), name());
        }
    };
    static const Later later;
    quorin::test::SchemaScope scope([] {
        ModuleList modules;
        modules.add(transferModule());
        modules.add(later);
        modules.declareSchemas(db::SchemaRegistry::instance());
    });
    EXPECT_TRUE(db::SchemaRegistry::instance().knowsColumn(QStringLiteral("mxlose_ls"), QStringLiteral("late_column")));
}

// A register added later describes its card table in its own module, listed before the
// transfers as every register is: the stamping, the split, the annual report's snapshots and the
// receive database take it without a list of theirs naming it.
TEST(TransferTables, ARegisterDescribedInItsModuleTravelsWithoutAListNamingIt)
{
    class Leases : public Module {
    public:
        QString name() const override { return QStringLiteral("leases"); }
        void declareSchema(db::SchemaRegistry &schema) const override
        {
            schema.table(QStringLiteral("lease"), QStringLiteral("id:id, code:v50, dwbm:v50"), name());
            schema.describe(QStringLiteral("lease"), db::CardTable | db::StampedWithUnit, QStringLiteral("出租"));
        }
    };
    static const Leases leases;
    quorin::test::SchemaScope scope([] {
        ModuleList modules;
        modules.add(leases);
        modules.add(transferModule());
        modules.declareSchemas(db::SchemaRegistry::instance());
    });
    const struct {
        const char *what;
        QStringList tables;
    } lists[] = {
        {"stamped for the upload", StampedCardTables()},
        {"copied by the split", SplitCopiedTables()},
        {"snapshot for the annual report", AnnualCardTables()},
        {"staged in the receive database", ReceiveTablesWithCopies()},
    };
    for (const auto &list : lists)
        EXPECT_TRUE(list.tables.contains(QStringLiteral("lease"))) << list.what;
    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    EXPECT_TRUE(schema.knowsColumn(QStringLiteral("lease"), QStringLiteral("updwdm")));   // the stamp's identity
    EXPECT_TRUE(schema.knowsTable(QStringLiteral("lease_ls")));
}

TEST_F(ReportFiles, TheOwnAnnualReportCarriesItsSnapshotsAndDatesTheDatelessInTheFileOnly)
{
    DbBackup engine(db());
    const ReportFileRequest r = request(QStringLiteral("nb.dat"));
    WriteAnnualReportFile(engine, db(), session.unitScopeOfVisibleUnits(), r);

    const BackupContent file = ReadBackupFile(r.file.fileName);
    QStringList names;
    for (const FileTable &t : file.tables)
        names << t.name;
    EXPECT_EQ(names, AnnualReportFileTables());
    EXPECT_EQ(FileTableOf(file, QStringLiteral("apparatus_ls"))->rowCount, 2);   // the whole database
    EXPECT_EQ(FileTableOf(file, QStringLiteral("N_ZCFZB_ls"))->rowCount, 1);
    EXPECT_EQ(FileTableOf(file, QStringLiteral("N_TGZGLUSER_ls"))->rowCount, 0);
    EXPECT_EQ(FileTableOf(file, QStringLiteral("N_TASSETREG_ls"))->rowCount, 1);   // the year's only
    EXPECT_EQ(FileTableOf(file, QStringLiteral("bdk_ls"))->condition, QStringLiteral(" classify='调整'"));
    // the snapshot has the date, the card itself stays without
    EXPECT_EQ(count(QStringLiteral("apparatus_ls"), QStringLiteral("optiondate='2000-12-31'")), 1);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("optiondate='2000-12-31'")), 0);
    // the own cover row enters the year's unit list and the cover snapshot
    EXPECT_EQ(count(QStringLiteral("hzfmb_nb"), QStringLiteral("a7='U1' and nd='2013'")), 1);
    EXPECT_EQ(count(QStringLiteral("fmb1")), 1);
    EXPECT_EQ(ProposedReportFileName(db(), {}, QStringLiteral("2013"), true).left(15), QStringLiteral("第一中学 2013年报上报数据"));
}

TEST_F(ReportFiles, AnotherUnitsAnnualReportCarriesThatUnitsRowsOnly)
{
    db().execute(QStringLiteral("insert into hzfmb_nb (dwdm,a7,a1,nd) values ('U2','U2','第二中学','2013')"));
    DbBackup engine(db());
    const ReportFileRequest r = request(QStringLiteral("u2.dat"), QStringLiteral("U2"));
    WriteAnnualReportFile(engine, db(), session.unitScopeOfVisibleUnits(), r);
    const BackupContent file = ReadBackupFile(r.file.fileName);
    EXPECT_EQ(FileTableOf(file, QStringLiteral("apparatus_ls"))->rowCount, 1);
    EXPECT_EQ(FileTableOf(file, QStringLiteral("fmb1"))->rowCount, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select a7 from fmb1")).toString(), QStringLiteral("U2"));
}

// A building row's seal composes the unit's name the row carries (bzdw) and the markers of the
// settings, as the annual-report workbench seals it: the digest of GBK bytes written out by hand
// holds, one made with other markers does not.
TEST_F(ReportFiles, ABuildingRowHoldsTheWorkbenchsSealOverItsOwnUnitName)
{
    auto md5 = [](const QByteArray &bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    };
    const QByteArray school = QByteArray::fromHex("b5dad2bbd6d0d1a7");   // 第一中学
    const QByteArray office = QByteArray::fromHex("b0ecb9abc2a5");       // 办公楼
    const QByteArray card = QByteArray::fromHex("b7bfd6a437");           // 房证7
    insert(db(), QStringLiteral("n_thousemxb"),
           {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")},
            {QStringLiteral("bzdw"), QStringLiteral("第一中学")}, {QStringLiteral("hscode"), QStringLiteral("H1")},
            {QStringLiteral("hsname"), QStringLiteral("办公楼")}, {QStringLiteral("housecard"), QStringLiteral("房证7")},
            {QStringLiteral("xa_sh"), md5("U1" + school + "H1" + "U1" + office + "&|&" + card)}});
    EXPECT_NO_THROW(CheckAnnualSeals(db(), QStringLiteral("2013")));

    db().execute(QStringLiteral("update n_thousemxb set xa_sh=?"), {md5("U1" + school + "H1" + "U1" + office + "&|" + card)});
    try {
        CheckAnnualSeals(db(), QStringLiteral("2013"));
        ADD_FAILURE() << "passed";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), QStringLiteral("3、数据验证失败，请重新审核！"));
    }
}

// Once the unit is in the year's unit list, its name there is the one the seal composes (as the
// workbench stamps and re-stamps it): a unit renamed there keeps its rows refused until they are
// sealed again, whatever name the row carries.
TEST_F(ReportFiles, ABuildingRowsSealComposesTheUnitsNameOfTheYearsUnitList)
{
    auto md5 = [](const QByteArray &bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    };
    const QByteArray school = QByteArray::fromHex("b5dad2bbd6d0d1a7");   // 第一中学
    const QByteArray office = QByteArray::fromHex("b0ecb9abc2a5");       // 办公楼
    insert(db(), QStringLiteral("hzfmb_nb"),
           {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("a7"), QStringLiteral("U1")},
            {QStringLiteral("nd"), QStringLiteral("2013")}, {QStringLiteral("a1"), QStringLiteral("第一中学")}});
    insert(db(), QStringLiteral("n_thousemxb"),
           {{QStringLiteral("comid"), QStringLiteral("U1")}, {QStringLiteral("sbnd"), QStringLiteral("2013")},
            {QStringLiteral("bzdw"), QStringLiteral("一中")}, {QStringLiteral("hscode"), QStringLiteral("H1")},
            {QStringLiteral("hsname"), QStringLiteral("办公楼")},
            {QStringLiteral("xa_sh"), md5("U1" + school + "H1" + "U1" + office + "&|&")}});
    EXPECT_NO_THROW(CheckAnnualSeals(db(), QStringLiteral("2013")));
    db().execute(QStringLiteral("update hzfmb_nb set a1='第一中学（新）' where dwdm='U1'"));
    EXPECT_THROW(CheckAnnualSeals(db(), QStringLiteral("2013")), Refusal);
}

TEST_F(ReportFiles, ASealThatDiffersOrTwoCoverRowsStopTheExportBeforeAnySnapshot)
{
    struct Case {
        const char *name, *change, *message;
    };
    const Case cases[] = {
        {"upper-case seal", "update n_zcfzb set xa_sh=upper(xa_sh)", "1、数据验证失败，请重新审核！"},
        {"edited after sealing", "update n_zcfzb set begins_1=1000.25", "1、数据验证失败，请重新审核！"},
        {"a building row of the year", "insert into n_thousemxb (comid,sbnd,hscode,xa_sh) values ('U1','2013','H1','x')",
         "3、数据验证失败，请重新审核！"},
        {"two cover rows", "insert into fmb (dwdm,a7,a1) values ('U1','U1','第一中学')", "封面信息有误！请与开发商联系！"},
    };
    DbBackup engine(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());   // each case on the seeded rows
        db().execute(QString::fromUtf8(c.change));
        db().execute(QStringLiteral("insert into apparatus_ls (fixtureno) values ('OLD')"));
        const ReportFileRequest r = request(QStringLiteral("refused.dat"));
        try {
            WriteAnnualReportFile(engine, db(), session.unitScopeOfVisibleUnits(), r);
            ADD_FAILURE() << "written";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(QFile::exists(r.file.fileName));
        EXPECT_EQ(count(QStringLiteral("apparatus_ls")), 1);   // the last snapshot as it was
        EXPECT_EQ(count(QStringLiteral("hzfmb_nb")), 0);
    }
}

TEST_F(ReportFiles, ThePropertyRightsFileCarriesTheYearsDeclarationsInSixTables)
{
    DbBackup engine(db());
    const ReportFileRequest r = request(QStringLiteral("cq.dat"));
    WritePropertyRightsFile(engine, db(), session.unitScopeOfVisibleUnits(), r);
    const BackupContent file = ReadBackupFile(r.file.fileName);
    QStringList names;
    for (const FileTable &t : file.tables)
        names << t.name;
    EXPECT_EQ(names, PropertyRightsFileTables());
    EXPECT_EQ(FileTableOf(file, QStringLiteral("N_TASSETREG_ls"))->rowCount, 1);
    EXPECT_EQ(FileTableOf(file, QStringLiteral("fmb1"))->rowCount, 1);
    EXPECT_EQ(FileTableOf(file, QStringLiteral("hzfmb_ls"))->rowCount, 1);
}

TEST_F(ReportFiles, TheSummarisedUploadCarriesEveryCoverRowAndLeavesFmbAsItWas)
{
    DbBackup engine(db());
    UploadFileRequest r;
    r.fileName = dir.filePath(QStringLiteral("hz.dat"));
    r.includeScript = false;
    WriteSummaryUploadFile(engine, db(), session.unitScopeOfVisibleUnits(), r);
    EXPECT_EQ(FileTableOf(ReadBackupFile(r.fileName), QStringLiteral("fmb"))->rowCount, 2);
    EXPECT_EQ(count(QStringLiteral("fmb")), 1);

    // a write that fails leaves fmb as it was too
    r.fileName = dir.filePath(QStringLiteral("missing/folder/hz.dat"));
    EXPECT_THROW(WriteSummaryUploadFile(engine, db(), session.unitScopeOfVisibleUnits(), r), Refusal);
    EXPECT_EQ(count(QStringLiteral("fmb")), 1);
}

// A unit's upload carries its cover wherever the unit is kept: the own unit's is fmb's, and the
// school whose clerk works in the bureau's database has its row of the unit library written as the
// file's fmb, beside its own rows alone, whoever makes it; fmb is as it was afterwards.
TEST_F(ReportFiles, AUnitsUploadCarriesItsCoverWhereverItIsKept)
{
    struct Case {
        const char *unit;
        const char *name;
        const char *parent;
        int cards;
    };
    // the bureau's own upload: its database's cards; the school's: its own
    for (const Case &c : {Case{"U1", "第一中学", "", 2}, Case{"U2", "第二中学", "U1", 1}}) {
        SCOPED_TRACE(c.unit);
        const QString unit = QString::fromLatin1(c.unit);
        Session clerk = session;
        clerk.chooseDefaultUnit(unit, QString::fromUtf8(c.name));
        DbBackup engine(db());
        UploadFileRequest r;
        r.fileName = dir.filePath(unit + QStringLiteral(".dat"));
        r.includeScript = false;
        WriteUnitUploadFile(engine, db(), clerk, r);

        const BackupContent file = ReadBackupFile(r.fileName);
        const FileTable *cover = FileTableOf(file, QStringLiteral("fmb"));
        ASSERT_NE(cover, nullptr);
        ASSERT_EQ(cover->rowCount, 1);
        EXPECT_EQ(FileRowValue(*cover, 0, QStringLiteral("dwdm")), unit);
        EXPECT_EQ(FileRowValue(*cover, 0, QStringLiteral("a1")), QString::fromUtf8(c.name));
        EXPECT_EQ(FileRowValue(*cover, 0, QStringLiteral("updwdm")), QString::fromLatin1(c.parent));
        EXPECT_EQ(FileTableOf(file, QStringLiteral("apparatus"))->rowCount, c.cards);
        EXPECT_EQ(count(QStringLiteral("fmb")), 1);
        EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("dwdm='U1'")), 1);
    }
}

}  // namespace
