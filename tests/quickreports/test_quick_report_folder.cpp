// The hand-over to the quick-report folder: the increase and disposal accounts' runs and the saved
// basic-situation row copied into a temporary folder's store under the unit chosen, the year of
// "2009年" and the quarter; the same unit and quarter twice leaves one copy, two quarters stay
// apart, an empty source deletes nothing, and the stamp's missing parts are refused.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QuickReportsDb.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "quickreports/logic/DisposalAccount.h"
#include "quickreports/logic/IncreaseAccount.h"
#include "quickreports/logic/QuickReportFolder.h"
#include "summary/logic/QuickReportStore.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

// Computes an account into a ScratchRun held by the fixture, hands it over with a QuickReportStamp
// and then reads the store in the temporary folder back as plain text lines to compare. An account
// has to be run before its import, because the import takes its lines from the ScratchRun and
// refuses an empty one. The basic-situation import needs no run: it takes the saved gdzcqkb row of
// the working database. A fresh fixture per test gives each one a new folder, so counts start from
// nothing.
class QuickReportFolder : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedIncreaseWorld(db());
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // Both runs are dropped whether or not the test filled them, so a default ScratchRun
        // reaches this call too; the increase account's test, for one, leaves disposals unused.
        DropScratchRun(db(), increase);
        DropScratchRun(db(), disposals);
    }

    // The store's rows of a table as "dwbm dwname updwdm nd jd | the columns given".
    QStringList stored(const QString &table, const QStringList &columns, const QString &order = u"id"_s)
    {
        // Opening the store anew on each call makes the lines come from what the imports left in
        // the folder, not from an object shared with them.
        auto found = summary::OpenQuickReportStore(folder.path());
        const db::Database &store = found->db();
        QStringList out;
        for (const QVariantMap &r : store.rows(u"select * from "_s + table + u" order by "_s + order)) {
            QStringList line;
            for (const QString &c : {u"dwbm"_s, u"dwname"_s, u"updwdm"_s, u"nd"_s, u"jd"_s})
                line << r.value(c).toString();
            line << u"|"_s;
            for (const QString &c : columns)
                line << r.value(c).toString();
            // An empty value still takes its place between two blanks: a subtotal line has no code
            // and reads "小计:  1 1000" with a double blank, and so does a unit without a parent
            // code before its year.
            out << line.join(u' ');
        }
        // The store reference points into found, so it is released only after the last row has
        // been read; the lines returned are copies.
        found.reset();
        return out;
    }

    QuickReportStamp stamp(const QString &unit, const QString &quarter = u"第一季度"_s)
    {
        // The year goes in as the text of the choice, "2009年", and the import has to take 2009 out
        // of it.
        return {unit, u"2009年"_s, quarter, folder.path()};
    }

    QTemporaryDir folder;
    ScratchRun increase;
    ScratchRun disposals;
};

TEST_F(QuickReportFolder, TheIncreaseAccountReplacesTheUnitsQuarter)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    IncreaseAccountRequest request;
    request.units = {u"U2"_s};
    // With byDate off the request needs no period, so its dates stay unset.
    request.byDate = false;
    RunIncreaseAccount(db(), session, scope, request, increase);
    EXPECT_EQ(ImportIncreaseAccountToQuickReport(db(), scope, increase, stamp(u"U2"_s)), 5);
    // The repeated import reports five lines again because it replaces the first five; appending
    // would leave fifteen rows after the third import instead of ten.
    EXPECT_EQ(ImportIncreaseAccountToQuickReport(db(), scope, increase, stamp(u"U2"_s)), 5);
    EXPECT_EQ(ImportIncreaseAccountToQuickReport(db(), scope, increase, stamp(u"U2"_s, u"第二季度"_s)), 5);
    // 一 sorts before 二 by code point, so ordering by jd puts the first quarter's five rows at 0 to
    // 4 and the second quarter's at 5 to 9.
    const QStringList rows = stored(u"bmc"_s, {u"lb"_s, u"code"_s, u"num"_s, u"total"_s}, u"jd, id"_s);
    ASSERT_EQ(rows.size(), 10);
    // the subtotals and the total are copied like the card lines; nd is the year of "2009年"
    EXPECT_EQ(rows.mid(0, 5), (QStringList{u"U2 第二中学 U1 2009 第一季度 | 设备 A2 1 1000"_s,
                                           u"U2 第二中学 U1 2009 第一季度 | 小计:  1 1000"_s,
                                           u"U2 第二中学 U1 2009 第一季度 | 家具 F1 3 600"_s,
                                           u"U2 第二中学 U1 2009 第一季度 | 小计:  3 600"_s,
                                           u"U2 第二中学 U1 2009 第一季度 | 合计:  4 1600"_s}));
    EXPECT_TRUE(rows.at(5).startsWith(u"U2 第二中学 U1 2009 第二季度"_s));

    // another unit's quarter stays beside it
    request.units = {u"U1"_s};
    // The same ScratchRun is used again for the other unit, and the next import takes the nine
    // lines of this new run.
    RunIncreaseAccount(db(), session, scope, request, increase);
    EXPECT_EQ(ImportIncreaseAccountToQuickReport(db(), scope, increase, stamp(u"U1"_s)), 9);
    // Ten rows of U2 in two quarters plus nine of U1 make 19; a replacement that matched the
    // quarter without the unit would have removed U2's first five and left 14.
    EXPECT_EQ(stored(u"bmc"_s, {}).size(), 19);
}

TEST_F(QuickReportFolder, TheDisposalAccountAndTheBasicSituationRow)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // The period lies in 2020 while the stamp says 2009: the stored year comes from the stamp, not
    // from the dates of the disposals.
    RunDisposalAccount(db(), session, scope, {{u"U2"_s}, u"2020-01-01"_s, u"2020-12-31"_s}, disposals);
    EXPECT_EQ(ImportDisposalAccountToQuickReport(db(), scope, disposals, stamp(u"U2"_s)), 1);
    EXPECT_EQ(stored(u"mxlose"_s, {u"aclassifyno"_s, u"aname"_s, u"nuseyear"_s, u"nnum"_s, u"nprice"_s, u"astyle"_s}),
              QStringList{u"U2 第二中学 U1 2009 第一季度 | 一般设备 桌木 5 2 200 调拨"_s});

    // The source row's nd is a full date, the last day of the stamp's first quarter, whereas the
    // stored row carries the plain year 2009 and the quarter's name.
    db().execute(u"insert into gdzcqkb (dwbm, tb_date, gtzcbd, twcl, b1, tw45, nd) "
                 "values ('U1', '2009-04-01', '12', '3', 4.5, 6, '2009-03-31')"_s);
    // another unit's saved table is not the chosen unit's
    db().execute(u"insert into gdzcqkb (dwbm, tb_date, gtzcbd, twcl, b1, tw45, nd) "
                 "values ('U2', '2009-04-02', '99', '9', 9, 9, '2009-03-31')"_s);
    EXPECT_EQ(ImportBasicSituationToQuickReport(db(), scope, stamp(u"U1"_s)), 1);
    EXPECT_EQ(stored(u"gdzcqkb"_s, {u"tb_date"_s, u"gtzcbd"_s, u"twcl"_s, u"b1"_s, u"tw45"_s}),
              QStringList{u"U1 第一中学  2009 第一季度 | 2009-04-01 12 3 4.5 6"_s});
}

TEST_F(QuickReportFolder, AnEmptySourceOrAMissingStampChangesNothing)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    IncreaseAccountRequest request;
    request.units = {u"U2"_s};
    request.byDate = false;
    RunIncreaseAccount(db(), session, scope, request, increase);
    ASSERT_EQ(ImportIncreaseAccountToQuickReport(db(), scope, increase, stamp(u"U2"_s)), 5);

    // Returns the refusal's message, or an empty string when the call went through, so a missing
    // refusal shows up as a mismatch with the text expected. Exceptions of other types are not
    // caught and fail the test.
    const auto refusal = [&](const std::function<void()> &call) {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return QString();
    };
    // no run yet (nothing computed): nothing imported, the quarter's rows stay
    EXPECT_EQ(refusal([&] { ImportIncreaseAccountToQuickReport(db(), scope, ScratchRun{}, stamp(u"U2"_s)); }),
              NothingToImportText());
    // No gdzcqkb row was inserted for U2 in this test, so the source is empty although unit, year
    // and quarter are all given.
    EXPECT_EQ(refusal([&] { ImportBasicSituationToQuickReport(db(), scope, stamp(u"U2"_s)); }), NothingToImportText());
    // The stamp of the refused import names exactly the five rows stored before, so this count
    // fails if old rows are deleted before the source is found empty.
    EXPECT_EQ(stored(u"bmc"_s, {}).size(), 5);

    EXPECT_EQ(refusal([&] { ImportIncreaseAccountToQuickReport(db(), scope, increase, stamp(QString())); }),
              u"请先选择要导入的单位！"_s);
    QuickReportStamp noYear = stamp(u"U2"_s);
    noYear.yearText.clear();
    EXPECT_EQ(refusal([&] { ImportIncreaseAccountToQuickReport(db(), scope, increase, noYear); }), u"请选择年度！"_s);
    QuickReportStamp noQuarter = stamp(u"U2"_s, QString());
    EXPECT_EQ(refusal([&] { ImportIncreaseAccountToQuickReport(db(), scope, increase, noQuarter); }), u"请选择季度！"_s);
    QuickReportStamp noFolder = stamp(u"U2"_s);
    // filePath only builds the name and creates nothing, so the stamp points to a directory that
    // does not exist.
    noFolder.folder = folder.filePath(u"无此目录"_s);
    // Just the start of the message is compared, since the rest may carry the cause of the
    // failure.
    EXPECT_TRUE(refusal([&] { ImportIncreaseAccountToQuickReport(db(), scope, increase, noFolder); })
                    .startsWith(u"导入失败！"_s));
    EXPECT_EQ(stored(u"bmc"_s, {}).size(), 5);
}

}  // namespace

}  // namespace quorin::quickreports::test
