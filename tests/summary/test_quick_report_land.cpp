// The quick-report land import into the land table of the quick-report folder's store, on both engines.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "SummaryImportDb.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "summary/logic/QuickReportLand.h"

using namespace quorin;
using namespace quorin::summary;

namespace {

// Seeds land cards and disposals of units S2 and S3 in the main database, imports them with
// ImportQuarterLand into a store in a temporary folder, and reads that store's land table back as
// one text line per row. SetUp leaves the store holding S3's first quarter and S2's second, so a
// comparison of all rows shows whether an import of S2's first quarter touches anything but its
// own. The remaining tests cover an import that fails and the date prefixes a quarter stands for.
class QuickReportLand : public summary::test::SummaryImportDb {
protected:
    void SetUp() override
    {
        SummaryImportDb::SetUp();
        // gymj is '3x' in every card, a text that is no number; the proportion column is expected
        // as 0 for it.
        const QString card = QStringLiteral("insert into earth (dwbm, dwname, updwdm, code, name, address, earthcard, area, usermj, gymj, total, optiondate)"
                                            " values (?, '第二中学', 'TOP', ?, ?, '东路1号', ?, 120.5, ?, '3x', 5000, ?)");
        main().execute(card, {QStringLiteral("S2"), QStringLiteral("T1"), QStringLiteral("操场"), QStringLiteral("证1"), QStringLiteral("100"), QStringLiteral("2008-02-10")});
        // usermj 'abc' is no number either and must arrive as a use area of 0. The 2007 date
        // places this card in the first quarter of 2008.
        main().execute(card, {QStringLiteral("S2"), QStringLiteral("T2"), QStringLiteral("旧址"), QStringLiteral("证2"), QStringLiteral("abc"), QStringLiteral("2007-11-01")});
        // T3 is registered in May but disposed of in March, so it yields a registration in the
        // second quarter and a disposal in the first.
        main().execute(card, {QStringLiteral("S2"), QStringLiteral("T3"), QStringLiteral("新址"), QStringLiteral("证3"), QStringLiteral("1"), QStringLiteral("2008-05-01")});
        // The card code T1 occurs in S2 as well: a code identifies a card only together with its
        // unit.
        main().execute(card, {QStringLiteral("S3"), QStringLiteral("T1"), QStringLiteral("三中地"), QStringLiteral("证9"), QStringLiteral("1"), QStringLiteral("2008-01-05")});
        const QString loss = QStringLiteral("insert into qtlose (dwbm, classify, code, state, optiondate) values ('S2', ?, ?, ?, ?)");
        main().execute(loss, {QStringLiteral("02"), QStringLiteral("T3"), QStringLiteral("报废"), QStringLiteral("2008-03-09")});
        main().execute(loss, {QStringLiteral("02"), QStringLiteral("GONE"), QStringLiteral("调拨"), QStringLiteral("2008-01-09")});
        // Dated within the quarter, yet absent from the expected rows: among these disposals only
        // those of classify '02' count as land.
        main().execute(loss, {QStringLiteral("15"), QStringLiteral("T1"), QStringLiteral("报废"), QStringLiteral("2008-01-09")});
        // the land table already holds another unit's rows and the unit's other quarter
        ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(), request(QStringLiteral("S3")));
        // Takes T3's registration alone, the one S2 record dated in the second quarter.
        ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(),
                          {QStringLiteral("S2"), QStringLiteral("2008年"), QStringLiteral("第二季度"), dir.path()});
    }
    LandImportRequest request(const QString &unit = QStringLiteral("S2")) const
    {
        // The year is passed with its suffix, as 2008年, and is stored in nd as plain 2008.
        return {unit, QStringLiteral("2008年"), QStringLiteral("第一季度"), dir.path()};
    }
    QStringList rows() const
    {
        // The store reference below points into found, so it may not be used once found is reset.
        auto found = OpenQuickReportStore(dir.path());
        const db::Database &store = found->db();
        QStringList out;
        // Ordering by id gives the order of insertion, so the expected list also fixes the order
        // in which an import writes.
        for (const QVariantMap &r : store.rows(QStringLiteral("select * from tgroundmxb order by id"))) {
            // Doubles are formatted by one rule, so that 5000 reads the same whichever engine it
            // came through. A null gives an empty text.
            const auto v = [&](const char *name) {
                const QVariant value = r.value(QString::fromUtf8(name));
                return value.typeId() == QMetaType::Double ? QString::number(value.toDouble()) : value.toString();
            };
            out << QStringList{v("comid"), v("nd"), v("jd"), v("type"), v("bddata"), v("gdname"), v("groundcard"), v("usearea"),
                               v("proportion"), v("groundcost"), v("bzdw")}
                       .join(QLatin1Char('|'));
        }
        found.reset();
        return out;
    }
    // Each test gets a fixture of its own and with it an empty folder, which is removed with its
    // store at the end.
    QTemporaryDir dir;
};

TEST_F(QuickReportLand, TheQuartersRegistrationsAndDisposalsReplaceTheUnitsRowsOfIt)
{
    // Four rows: the registrations of T1 and T2 and the disposals of T3 and GONE. The second run
    // must again write four and leave six in the store with the two from SetUp; appending would
    // make ten.
    EXPECT_EQ(ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(), request()), 4);
    EXPECT_EQ(ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(), request()), 4);
    const QStringList expected{
        QStringLiteral("S3|2008|第一季度|新增|2008-01-05|三中地|证9|1|0|5000|第二中学"),
        QStringLiteral("S2|2008|第二季度|新增|2008-05-01|新址|证3|1|0|5000|第二中学"),
        // the first quarter of 2008 also takes 2007
        QStringLiteral("S2|2008|第一季度|新增|2007-11-01|旧址|证2|0|0|5000|第二中学"),
        QStringLiteral("S2|2008|第一季度|新增|2008-02-10|操场|证1|100|0|5000|第二中学"),
        // a disposal whose card is gone: empty card columns, zero amounts
        QStringLiteral("S2|2008|第一季度|调拨|2008-01-09|||0|0|0|第二中学"),
        QStringLiteral("S2|2008|第一季度|报废|2008-03-09|新址|证3|1|0|5000|第二中学"),
    };
    EXPECT_EQ(rows(), expected);
}

TEST_F(QuickReportLand, NothingIsTakenOutWhenTheImportCannotRun)
{
    // Holds the two rows SetUp imported. S2's first quarter is still empty here, so equality at
    // the end also means that no registrations got in before the disposals failed.
    const QStringList before = rows();
    LandImportRequest noYear = request();
    noYear.yearText.clear();
    EXPECT_THROW(ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(), noYear), Refusal);
    // the source query fails: the quarter's rows stay
    main().execute(QStringLiteral("drop table qtlose"));
    EXPECT_THROW(ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(), request()), db::DbError);
    EXPECT_EQ(rows(), before);
    EXPECT_THROW(ImportQuarterLand(main(), session.unitScopeOfVisibleUnits(), request(QString())), Refusal);
    db::SchemaRegistry::instance().ensureSchema(main());   // the suite's next test finds the table again
}

TEST(QuickReportQuarters, TheQuarterGivesItsMonths)
{
    // The prefixes are compared as year and month texts, with the month in two digits.
    EXPECT_EQ(QuarterDatePrefixes(QStringLiteral("2009"), QStringLiteral("第四季度")),
              (QStringList{QStringLiteral("2009-10"), QStringLiteral("2009-11"), QStringLiteral("2009-12")}));
    // The first quarter starts with the whole previous year: the bare prefix 2007 matches every
    // date of it, which is how the card of 2007-11-01 gets into the first quarter of 2008.
    EXPECT_EQ(QuarterDatePrefixes(QStringLiteral("2008"), QStringLiteral("第一季度")).first(), QStringLiteral("2007"));
    EXPECT_THROW(QuarterDatePrefixes(QStringLiteral("2008"), QString()), Refusal);
}

}  // namespace
