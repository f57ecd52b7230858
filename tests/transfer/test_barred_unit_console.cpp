// The split by unit in the barred-unit table: no file and no receive database gets BU's rows.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "TransferDb.h"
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
    static quorin::test::TestDatabase receive(true);
    return receive.db();
}

assets::test::ListedTexts SplitRows(const db::Database &db, const UnitScope &scope, const QList<SplitUnit> &units)
{
    CopyUnitsToReceiveDatabase(db, Receive(), scope, units);
    return TextsOf(Receive().rows(QStringLiteral("select * from fitment")));
}

// The furniture an annual-report file of the unit (empty: the own unit) carries.
assets::test::ListedTexts AnnualSnapshot(const db::Database &db, const UnitScope &scope, const QString &unit)
{
    static QTemporaryDir dir;
    DbBackup engine(db);
    ReportFileRequest request;
    request.year = QStringLiteral("2013");
    request.unitCode = unit;
    request.file.fileName = dir.filePath(QStringLiteral("nb.dat"));
    request.file.includeScript = false;
    WriteAnnualReportFile(engine, db, scope, request);
    return TextsOf(db.rows(QStringLiteral("select * from fitment_ls")));
}

const std::vector<BarredUnitCase> &splitCases()
{
    static const std::vector<BarredUnitCase> cases{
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
             AnnualSnapshot(db, s, kBarredUnit);
         }},
    };
    return cases;
}

class BarredUnitConsole : public transfer::test::TransferDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("F1")}, {QStringLiteral("name"), QStringLiteral("书桌")},
                                                 {QStringLiteral("dwbm"), QStringLiteral("U1")}});
        insert(db(), QStringLiteral("fitment"), {{QStringLiteral("fitmentno"), QStringLiteral("BAR1")}, {QStringLiteral("name"), QStringLiteral("禁区书桌")},
                                                 {QStringLiteral("dwbm"), kBarredUnit}});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
    Session barred;
};

TEST_P(BarredUnitConsole, NeverSplitsTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {QStringLiteral("fitment"), QStringLiteral("fitment_ls")});
    for (const QString &text : TextsOf(Receive().rows(QStringLiteral("select * from fitment"))))
        EXPECT_FALSE(text.contains(QStringLiteral("BAR")));
}

INSTANTIATE_TEST_SUITE_P(Split, BarredUnitConsole, ::testing::ValuesIn(splitCases()));

}  // namespace
