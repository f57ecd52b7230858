// The disposal detail account on the small world of QuickReportsDb.h: the lines of the units
// chosen as a run of mxlosels (the lines of the disposal details), another workstation's run
// untouched, and the barred unit's disposals never listed.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "QuickReportsDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "office/XlsxWriter.h"
#include "quickreports/logic/DisposalAccount.h"

#include <QFile>
#include <QTemporaryDir>

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class DisposalAccount : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
    }
    // Both runs are dropped even in tests that never built them, so DropScratchRun is also handed
    // runs still in their default state.
    void TearDown() override
    {
        DropScratchRun(db(), run);
        DropScratchRun(db(), other);
    }
    // Sorted here, so the comparisons check which lines are listed and not their order.
    QStringList codes(const ListQuery &list)
    {
        QStringList out;
        for (const QVariantMap &row : list.rows(db()))
            out << row.value(u"code"_s).toString();
        out.sort();
        return out;
    }
    ScratchRun run;
    ScratchRun other;
};

TEST_F(DisposalAccount, TheLinesOfTheUnitsChosenAsARun)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const DisposalDetailsRequest u1{{u"U1"_s}, u"2020-01-01"_s, u"2020-12-31"_s};
    // The other workstation's run is built first, so that the run built next has something it
    // could wrongly overwrite.
    RunDisposalAccount(db(), otherSession(), scope, {{u"U2"_s}, u1.start, u1.end}, other);
    const DisposalDetailsRun built = RunDisposalAccount(db(), session, scope, u1, run);
    // Six lines are written for U1, and the one disposal that could not be listed is reported in
    // left.
    EXPECT_EQ(built.written, 6);
    EXPECT_EQ(built.left.size(), 1);
    EXPECT_EQ(codes(DisposalAccountList(run, DisposalOrder::ByClass)),
              (QStringList{u"B1"_s, u"E1"_s, u"E2"_s, u"H1"_s, u"L2"_s, u"R1"_s}));
    EXPECT_EQ(codes(DisposalAccountList(run, DisposalOrder::ByKind, u"出售"_s)), (QStringList{u"L2"_s, u"R1"_s}));
    // the other workstation's run is its own
    EXPECT_EQ(codes(DisposalAccountList(other, DisposalOrder::ByClass)), QStringList{u"F1"_s});
    // a second run replaces the first: the units ticked together
    RunDisposalAccount(db(), session, scope, {{u"U1"_s, u"U2"_s}, u1.start, u1.end}, run);
    // Seven and not thirteen: U1's six and U2's one, with the six of the earlier run gone.
    EXPECT_EQ(codes(DisposalAccountList(run, DisposalOrder::ByClass)).size(), 7);
    // The whole table holds this run's seven lines and the single F1 of the other workstation.
    EXPECT_EQ(count(u"mxlosels"_s), 7 + 1);
    try {
        RunDisposalAccount(db(), session, scope, {{}, u1.start, u1.end}, run);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请先选择要查询的单位！"_s);
    }
}

TEST_F(DisposalAccount, TheBarredUnitIsNeverListed)
{
    session = assets::test::SeedBarredUnitWorld(db(), session);
    // BU's disposal gets a card of its own, since a disposal without one is left out anyway and
    // its absence would then prove nothing about the barring.
    assets::test::InsertRow(db(), u"apparatus"_s, {{"fixtureno", "EBAR"}, {"dwbm", "BU"}, {"name", "禁区设备"},
                                                   {"buydate", "2018-01-01"}, {"price", 9000}, {"sign", "1"}});
    assets::test::InsertRow(db(), u"fixlose"_s, {{"fixtureno", "EBAR"}, {"dwbm", "BU"}, {"name", "禁区设备"}, {"num", 1},
                                                 {"price", 9000}, {"optiondate", "2020-02-02"}, {"class6", "03"}});
    assets::test::InsertRow(db(), u"mxlose"_s, {{"code", "BAR1"}, {"dwbm", "BU"}, {"nd", "2020-12-31"}, {"aname", "禁区设备"}});
    // BU is asked for outright beside U1, so only the scope can keep it out.
    const DisposalDetailsRequest request{{u"U1"_s, u"BU"_s}, u"2020-01-01"_s, u"2020-12-31"_s};
    const assets::test::BarredUnitCase listed{
        u"国有资产减少明细帐"_s,
        [&](const db::Database &d, const Session &s, const UnitScope &sc) {
            // The run is built again at each call with the scope handed in, and then the account's
            // list and its report rows are searched together.
            RunDisposalAccount(d, s, sc, request, run);
            return assets::test::TextsOf(d, DisposalAccountList(run, DisposalOrder::ByClass))
                   + assets::test::TextsOf(d, DisposalAccountReportRows(sc, request.units));
        },
        {},
    };
    // Writes the request's lines to mxlose before the check starts.
    BuildDisposalDetails(db(), session, session.unitScope(), request);
    assets::test::CheckBarredUnitCase(db(), session, listed, {u"mxlose"_s, u"fixlose"_s});
    assets::test::ClearBarredUnitWorld(db());
}

// A workbook of two heading rows and the rows given, one text per cell.
QString writeSheet(const QTemporaryDir &dir, const QList<QStringList> &rows)
{
    // The file name is fixed, so each call in the same directory replaces the workbook before it;
    // a sheet must be imported before the next is written.
    const QString path = dir.filePath(u"处置.xlsx"_s);
    office::XlsxWriter book(path);
    const int sheet = book.addSheet(u"Sheet1"_s);
    book.writeString(sheet, 0, 0, u"国有资产处置情况明细表"_s);
    book.writeString(sheet, 1, 0, u"单位编码"_s);
    // The data starts at index 2, below the two headings. Counted from 1 that is row 3, the
    // numbering the refusals use.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            book.writeString(sheet, r + 2, c, rows[r][c]);
    book.save();
    return path;
}

// Eighteen cells in the column order the import expects. The years are column 7 and the amount
// column 12, the numbers that appear in the refusals.
QStringList sheetRow(const char *code, const char *years, const char *amount)
{
    return {u"U1"_s, u"第一中学"_s, u"一般设备"_s, QString::fromLatin1(code), u"电脑"_s, u"2015-01-01"_s,
            QString::fromLatin1(years), u"财务处"_s, u"张三"_s, u"1"_s, u"3000"_s, QString::fromLatin1(amount), u"0"_s,
            u"100"_s, u"报废"_s, u"财政局"_s, u"财[2020]1号"_s, u"备注"_s};
}

// The import stops at the row whose first two cells are empty, even though its third holds a text,
// so S3 below it is not read and the count is 2.
TEST_F(DisposalAccount, ImportsTheTypedLinesOrNone)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QTemporaryDir dir;
    // rows 3 and 4, then a row empty in its first two cells
    EXPECT_EQ(ImportDisposalSheet(db(), scope, writeSheet(dir, {sheetRow("S1", "5", "2999.5"), sheetRow("S2", "6", "10"),
                                                                QStringList{u""_s, u""_s, u"x"_s},
                                                                sheetRow("S3", "1", "1")})),
              2);
    // Every cell was written as text, so these checks show the conversion: years to a whole
    // number, the amount to 2999.5, and the last two columns kept as they were typed.
    const QVariantMap s1 = db().row(u"select * from mxlose where code='S1'"_s);
    EXPECT_EQ(s1.value(u"nuseyear"_s).toInt(), 5);
    EXPECT_DOUBLE_EQ(s1.value(u"nprice"_s).toDouble(), 2999.5);
    EXPECT_EQ(s1.value(u"acivil"_s).toString(), u"财[2020]1号"_s);
    EXPECT_EQ(s1.value(u"aremark"_s).toString(), u"备注"_s);

    // Gives the message of the refusal, or an empty string if the import went through, which then
    // fails the comparison.
    const auto refusal = [&](const QString &path, const UnitScope &within) {
        try {
            ImportDisposalSheet(db(), within, path);
        } catch (const Refusal &r) {
            return r.message();
        }
        return QString();
    };
    // S4 is a good line above the bad one and must not be stored either; the count at the end
    // shows that it was not.
    EXPECT_EQ(refusal(writeSheet(dir, {sheetRow("S4", "1", "1"), sheetRow("S5", "1", "abc")}), scope),
              u"第4行第12列“abc”不是数字，未导入任何数据。"_s);
    // A fraction is refused in the years column, while the amount column accepted 2999.5.
    EXPECT_EQ(refusal(writeSheet(dir, {sheetRow("S6", "1.5", "1")}), scope), u"第3行第7列“1.5”不是整数，未导入任何数据。"_s);
    QStringList stranger = sheetRow("S7", "1", "1");
    stranger[0] = u"U9"_s;
    // a unit the operator works outside of
    EXPECT_TRUE(refusal(writeSheet(dir, {stranger}), session.unitScope()).startsWith(u"第3行的单位“U9”"_s));
    QFile damaged(dir.filePath(u"坏.xlsx"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The bytes begin like a zip archive, which an xlsx file is, but no archive follows, so the
    // failure comes from reading the content.
    damaged.write("PK\x03\x04 not a workbook");
    // Closed first, so that the bytes are on disk when the import opens the file.
    damaged.close();
    EXPECT_TRUE(refusal(damaged.fileName(), scope).startsWith(u"对不起,无法打开文件"_s));
    // Still just S1 and S2: none of the four refused sheets left a row behind.
    EXPECT_EQ(count(u"mxlose"_s), 2);
}

}  // namespace

}  // namespace quorin::quickreports::test
