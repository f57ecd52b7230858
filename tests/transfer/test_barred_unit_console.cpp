// The upload files and the split by unit in the barred-unit table: no file and no receive database
// gets BU's rows, nor those of BU2 below it.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "TransferDb.h"
#include "TransferFiles.h"
#include "transfer/logic/ReportFiles.h"
#include "transfer/logic/UploadConsole.h"

namespace {

using namespace quorin;
using namespace quorin::transfer;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

// The receive database the cases split into, one for the program.
const db::Database &Receive()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and every split case writes into the same database.
    static quorin::test::TestDatabase receive(true);
    return receive.db();
}

// The whole fitment table comes back, with no filter on unit, so a barred row shows up in the
// result even if the split was asked for other units.
assets::test::ListedTexts SplitRows(const db::Database &db, const UnitScope &scope, const QList<SplitUnit> &units)
{
    CopyUnitsToReceiveDatabase(db, Receive(), scope, units);
    return TextsOf(Receive().rows(QStringLiteral("select * from fitment")));
}

// The furniture an annual-report file of the unit (empty: the own unit) carries.
assets::test::ListedTexts AnnualSnapshot(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    // One directory serves every call, and each call writes the same nb.dat. Being static, it is
    // still there whenever a file is written into it.
    static QTemporaryDir dir;
    DbBackup engine(db);
    ReportFileRequest request;
    request.year = QStringLiteral("2013");
    request.unitCode = unit;
    request.file.fileName = dir.filePath(QStringLiteral("nb.dat"));
    request.file.includeScript = false;
    WriteAnnualReportFile(engine, db, scope, request);
    // The texts come from fitment_ls in the source database after the file is written, not from
    // nb.dat itself. The read therefore has to follow the write.
    return TextsOf(db.rows(QStringLiteral("select * from fitment_ls")));
}

// Every value of every table of a written file, read back from the file.
assets::test::ListedTexts FileTexts(const QString &path)
{
    // Null values are left out. A value with bytes is decoded from GBK; one without takes the form
    // integer/real, so integer 3 with real 0 reads "3/0". An empty text has no bytes and takes
    // that number form too.
    assets::test::ListedTexts texts;
    for (const FileTable &t : transfer::test::ReadBackupFile(path).tables)
        for (const QList<FileValue> &row : t.rows)
            for (const FileValue &v : row)
                if (!v.null)
                    texts << (v.bytes.isEmpty() ? QString::number(v.integer) + QLatin1Char('/') + QString::number(v.real)
                                                : DecodeGbk(v.bytes));
    return texts;
}

UploadFileRequest UploadFile(const QString &name)
{
    // Static because the request carries only a path: a local directory would be removed with its
    // files on return, before the engine could write there. Callers share it, so each uses its own
    // file name.
    static QTemporaryDir dir;
    UploadFileRequest request;
    request.fileName = dir.filePath(name);
    request.includeScript = false;
    return request;
}

const std::vector<BarredUnitCase> &splitCases()
{
    // Each entry pairs a name with a function that runs one transfer and returns the texts that
    // came out. Kept inside a function, the list is built on first use, whatever the order in
    // which the program's globals are initialised.
    static const std::vector<BarredUnitCase> cases{
        {"上报数据卸出", [](const db::Database &db, const Session &, const UnitScope &s) {
             DbBackup engine(db);
             const UploadFileRequest request = UploadFile(QStringLiteral("up.dat"));
             WriteUploadFile(engine, s, request);
             return FileTexts(request.fileName);
         }},
        {"汇总数据上报", [](const db::Database &db, const Session &, const UnitScope &s) {
             DbBackup engine(db);
             const UploadFileRequest request = UploadFile(QStringLiteral("hz.dat"));
             WriteSummaryUploadFile(engine, db, s, request);
             return FileTexts(request.fileName);
         }},
        {"产权数据上报", [](const db::Database &db, const Session &, const UnitScope &s) {
             DbBackup engine(db);
             ReportFileRequest request;
             request.year = QStringLiteral("2013");
             // This replaces the whole file part of the request, so the path and the switched-off
             // script both come from UploadFile, while the year stays as set above.
             request.file = UploadFile(QStringLiteral("cq.dat"));
             WritePropertyRightsFile(engine, db, s, request);
             return FileTexts(request.file.fileName);
         }},
        {"单位数据分离(禁区下级单位)", [](const db::Database &db, const Session &, const UnitScope &s) {
             // The unit below the barred one is named outright beside U1, so the case covers a
             // direct request for it and not only a split that might sweep it in.
             return SplitRows(db, s, {{QStringLiteral("U1"), QString()}, {assets::test::kBarredSubunit, QString()}});
         }, {}, false},
        {"单位数据分离", [](const db::Database &db, const Session &, const UnitScope &s) {
             return SplitRows(db, s, {{QStringLiteral("U1"), QStringLiteral("第一中学")}});
         }, {}},
        {"单位数据分离(禁区单位)", [](const db::Database &db, const Session &, const UnitScope &s) {
             return SplitRows(db, s, {{QStringLiteral("U1"), QString()}, {kBarredUnit, QString()}});
         }, {}, false},
        {"年报数据上报", [](const db::Database &db, const Session &, const UnitScope &s) {
             return AnnualSnapshot(db, s, {});
         }, {}},
        {"年报数据上报(禁区单位)", {}, [](const db::Database &db, const Session &, const UnitScope &s) {
             // The texts are dropped here: this function returns nothing, unlike those of the
             // other cases, so only the course of the call itself counts.
             AnnualSnapshot(db, s, kBarredUnit);
         }},
    };
    return cases;
}

// WithParamInterface adds GetParam to a fixture that already is a gtest test through TransferDb,
// without bringing in a second test base.
class BarredUnitConsole : public transfer::test::TransferDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        // The base goes first, since the seeding below already uses its database and session.
        TransferDb::SetUp();
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F1")}, {QStringLiteral("name"), QStringLiteral("书桌")},
                                                 {QStringLiteral("dwbm"), QStringLiteral("U1")}});
        // The BAR prefix is the marker that the test's last loop searches for. A barred row added
        // to fitment without it would go unnoticed there.
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("BAR1")}, {QStringLiteral("name"), QStringLiteral("禁区书桌")},
                                                 {QStringLiteral("dwbm"), kBarredUnit}});
        // BU2's rows in tables of every kind of unit column: a card, a cover, a declaration
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("BAR2")}, {QStringLiteral("name"), QStringLiteral("禁区车床")},
                                                   {QStringLiteral("dwbm"), assets::test::kBarredSubunit}});
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("fixtureno"), QStringLiteral("A1")}, {QStringLiteral("name"), QStringLiteral("车床")},
                                                   {QStringLiteral("dwbm"), QStringLiteral("U1")}});
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("a1"), QStringLiteral("第一中学")},
                                             {QStringLiteral("nd"), QStringLiteral("2013")}});
        // U1 gets U0 as its upper unit, while the two barred units get BARUP, so their
        // declarations carry the marker in updwdm as well as their own code in comid.
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit, assets::test::kBarredSubunit})
            insert(db(), QStringLiteral("n_tassetreg"), {{QStringLiteral("comid"), unit}, {QStringLiteral("sbnd"), QStringLiteral("2013")},
                                                         {QStringLiteral("updwdm"), unit == QStringLiteral("U1") ? QStringLiteral("U0") : QStringLiteral("BARUP")}});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
    // The session that seeding returns; the cases run under this one and not under the base's
    // session.
    Session barred;
};

TEST_P(BarredUnitConsole, NeverSplitsTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(),
                                      {QStringLiteral("fitment"), QStringLiteral("fitment_ls"), QStringLiteral("apparatus"),
                                       QStringLiteral("n_tassetreg")});
    // The receive database is read once more, whatever texts the case returned. As it outlives
    // single cases, rows left by an earlier split in the same run are examined as well.
    for (const QString &text : TextsOf(Receive().rows(QStringLiteral("select * from fitment"))))
        EXPECT_FALSE(text.contains(QStringLiteral("BAR")));
}

// Makes one test for each entry of splitCases, numbered from 0 in list order, so inserting an
// entry in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Split, BarredUnitConsole, ::testing::ValuesIn(splitCases()));

}  // namespace
