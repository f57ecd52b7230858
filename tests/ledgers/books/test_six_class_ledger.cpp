// The six-class detail ledger: the opening at 1 January, the cards of each month with their
// accessories, losses and the month's disposals, the month and cumulative rows with the running
// balance, the fillers to pages of 19 rows, and the opening taken at 1 January whatever the start
// date.

#include <gtest/gtest.h>

#include "LedgersDb.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ledgers/books/logic/SixClassLedger.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

class SixClassLedgerTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        const auto equipment = [](const char *number, const char *sign, double price, const char *date) {
            add(u"apparatus"_s, {{"fixtureno", number}, {"name", number}, {"class6", "02"}, {"sign", sign}, {"num", 1},
                                 {"price", price}, {"optiondate", date}, {"voucher", "V"}});
        };
        equipment("A0", "0", 300, "2023-05-01");
        equipment("A1", "1", 1000, "2024-02-10");
        equipment("A2", "2", 400, "2024-02-20");
        equipment("A3", "4", 100, "2024-03-01");
        add(u"accessory"_s, {{"fixtureno", "A1"}, {"price", 200}, {"class6", "02"}, {"sign", "0"}, {"optiondate", "2024-02-10"}});
        add(u"fixlose"_s, {{"fixtureno", "A1"}, {"name", "A1处置"}, {"class6", "02"}, {"num", 1}, {"price", 1000},
                           {"optiondate", "2024-03-05"}});
        add(u"earth"_s, {{"code", "L1"}, {"name", "操场"}, {"state", "0"}, {"area", 5000}, {"total", 8000},
                         {"optiondate", "2024-01-05"}});
    }
    // name|debit|credit|balance of the rows written, fillers left out
    QStringList book(const QString &item, const QString &start, const QDate &today)
    {
        SixClassLedgerRequest request{item, start, LedgerSort::DateAndNumber};
        RunSixClassLedger(db(), session, session.unitScopeOfVisibleUnits(), request, today, run);
        QStringList rows;
        const ListQuery list = DetailLedgerRows(run);
        for (const QVariantMap &r : db().rows(list.sql, list.params)) {
            if (r.value("name").isNull())
                continue;
            const QString balance = r.value("ye_total").isNull()
                                        ? QString()
                                        : SqlText(r.value("ye_num")) + u"/"_s + NumberText(r.value("ye_total").toDouble());
            rows << QStringList{SqlText(r.value("name")),
                                SqlText(r.value("jf_num")) + u"/"_s + NumberText(r.value("jf_total").toDouble()),
                                SqlText(r.value("df_num")) + u"/"_s + NumberText(r.value("df_total").toDouble()), balance}
                        .join(u'|');
        }
        return rows;
    }
};

TEST_F(SixClassLedgerTest, MonthByMonthFromTheOpeningWithTotalsAndTheBalance)
{
    // A2, lost at a stocktaking, and A3, not yet accepted, are on no book; A1's accessory stays
    // after its card's disposal
    const QStringList expected{
        u"   上年结转|0/0|0/0|1/300"_s,
        u"   本月合计：|0/0|0/0|"_s,
        u"    累  计：|0/0|0/0|1/300"_s,
        u"A1+附件|1/1200|/0|"_s,
        u"   本月合计：|1/1200|0/0|"_s,
        u"    累  计：|1/1200|0/0|2/1500"_s,
        u"A1处置|/0|1/1000|"_s,
        u"   本月合计：|0/0|1/1000|"_s,
        u"    累  计：|1/1200|1/1000|1/500"_s,
    };
    EXPECT_EQ(book(u"02、专用设备"_s, u"2024-01-01"_s, QDate(2024, 3, 15)), expected);
    EXPECT_EQ(RunRowCount(db(), run), 19);
    // a start inside the year still opens at 1 January, however often it is run
    EXPECT_EQ(book(u"02、专用设备"_s, u"2024-03-01"_s, QDate(2024, 3, 15)), expected);
    EXPECT_EQ(book(u"02、专用设备"_s, u"2024-03-01"_s, QDate(2024, 3, 15)), expected);
}

TEST_F(SixClassLedgerTest, APastYearHasTwelveMonthsAFutureOneItsOpeningAndOtherAssetsNoQuantity)
{
    EXPECT_EQ(book(u"02、专用设备"_s, u"2024-01-01"_s, QDate(2025, 6, 1)).size(), 1 + 12 * 2 + 2);
    EXPECT_EQ(RunRowCount(db(), run), 38);
    // the next year opens with what the last closed with
    EXPECT_EQ(book(u"02、专用设备"_s, u"2025-01-01"_s, QDate(2024, 6, 1)), QStringList{u"   上年结转|0/0|0/0|1/500"_s});
    EXPECT_EQ(RunRowCount(db(), run), 19);
    // land: its row shows its area, the totals and the balance none
    const QStringList other = book(u"06、其他"_s, u"2024-01-01"_s, QDate(2024, 1, 31));
    EXPECT_EQ(other, (QStringList{u"   上年结转|0/0|0/0|0/0"_s, u"操场|5000/8000|/0|"_s, u"   本月合计：|0/8000|0/0|"_s,
                                  u"    累  计：|0/8000|0/0|0/8000"_s}));
    for (const QString &item : {QString(), u"07、无"_s}) {
        try {
            book(item, u"2024-01-01"_s, QDate(2024, 1, 31));
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"请选择资产类别！"_s);
        }
    }
}

}  // namespace

}  // namespace quorin::ledgers::test
