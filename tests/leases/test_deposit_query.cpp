// The deposit query: the owning unit's lease documents by the ticked filters, and their printed
// list, on both engines.

#include <gtest/gtest.h>

#include <QDate>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "leases/logic/DepositQuery.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Seeds four lease documents and checks which of them a deposit filter selects, and how the
// selected rows are laid out for printing. The tests build a DepositFilter, pass it through the
// fixture's query helper under the visible units' scope, and compare document numbers or page
// text. The printing test hands the same filter to the query and to the caption line, so the
// heading describes the rows below it.
class DepositQuery : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        // The second document has null amounts and the next two a refund of 0, so a missing
        // deposit and a zero one both occur. The third owner's name begins with the first's, which
        // would expose matching by part of the name.
        const struct {
            const char *djh, *owner, *djdate, *jsrq, *hth, *name, *czkh, *bz;
            QVariant received, refunded;
        } documents[] = {
            {"ZL-201000001", "第一中学", "2010-01-10", "2010-02-01", "HT-1", "临街门面", "甲公司", "押金", 5000.5, 2000},
            {"ZL-201000002", "第一中学", "2010-03-15", "", "HT-2", "仓库", "乙公司", "", QVariant(), QVariant()},
            {"ZL-201000003", "第一中学分校", "2010-03-15", "", "HT-3", "仓库", "丙公司", "", 100, 0},
            {"ZL-201000004", "", "2010-04-01", "", "HT-4", "车库", "丁公司", "", 300, 0},
        };
        for (const auto &d : documents)
            assets::test::InsertRow(db(), u"ry_zdd"_s,
                                    {{u"djh"_s, QString::fromUtf8(d.djh)}, {u"dwbm"_s, u"U1"_s},
                                     {u"zrbm"_s, QString::fromUtf8(d.owner)}, {u"djdate"_s, QString::fromUtf8(d.djdate)},
                                     {u"jsrq"_s, QString::fromUtf8(d.jsrq)}, {u"hth"_s, QString::fromUtf8(d.hth)},
                                     {u"name"_s, QString::fromUtf8(d.name)}, {u"czkh"_s, QString::fromUtf8(d.czkh)},
                                     {u"bz"_s, QString::fromUtf8(d.bz)}, {u"bzjprice"_s, d.received},
                                     {u"tbzjprice"_s, d.refunded}});
    }
    QList<QVariantMap> listed(const DepositFilter &filter) const
    {
        return DepositDocuments(db(), session.unitScopeOfVisibleUnits(), filter);
    }
    // Reduces a number to its last digit, ZL-201000002 to "2", and keeps the order the query
    // returned.
    QStringList numbers(const DepositFilter &filter) const
    {
        QStringList texts;
        for (const QVariantMap &row : listed(filter))
            texts << row.value(u"djh"_s).toString().right(1);
        return texts;
    }
};

TEST_F(DepositQuery, ListsTheOwningUnitsDocumentsByTheTickedFilters)
{
    DepositFilter unit;
    unit.unitName = u"第一中学"_s;
    // Each lambda copies the unit filter and adds its own criterion, so no case affects another.
    // The date range ends on 2010-03-15, the very date of document 2, which shows that the upper
    // bound is included. Document 3 has that date too but belongs to another owner.
    const struct {
        const char *name;
        DepositFilter filter;
        QStringList numbers;
    } cases[] = {
        // with or without a deposit; the owning unit is matched whole
        {"no filter", unit, {u"1"_s, u"2"_s}},
        {"before a unit is clicked", {}, {u"4"_s}},
        {"单据号", [&] { auto f = unit; f.djh = u"0002"_s; return f; }(), {u"2"_s}},
        {"资产名称", [&] { auto f = unit; f.name = u"门面"_s; return f; }(), {u"1"_s}},
        {"资产名称 with a wildcard typed", [&] { auto f = unit; f.name = u"_"_s; return f; }(), {}},
        {"单据日期", [&] { auto f = unit; f.fromDate = u"2010-03-01"_s; f.toDate = u"2010-03-15"_s; return f; }(), {u"2"_s}},
        {"交款日期", [&] { auto f = unit; f.settledOn = u"2010-02-01"_s; return f; }(), {u"1"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbers(c.filter), c.numbers) << c.name;

    // The balance is not among the seeded columns: it is received less refunded, 5000.5 - 2000 =
    // 3000.5. With an empty list value(0) gives an empty map, so the comparison fails without
    // reading out of range.
    const QVariantMap first = listed(unit).value(0);
    EXPECT_DOUBLE_EQ(first.value(u"bzjye"_s).toDouble(), 3000.5);

    // Only the lower date is impossible, so the refusal has to name the start field.
    DepositFilter badDate = unit;
    badDate.fromDate = u"2010-02-30"_s;
    badDate.toDate = u"2010-03-31"_s;
    const Refusal refusal = quorin::test::RefusalOf([&] { listed(badDate); });
    EXPECT_EQ(refusal.message(), u"单据日期不是有效的日期：2010-02-30（2010年2月没有30日）"_s);
    EXPECT_EQ(refusal.field(), u"startdate"_s);
}

TEST_F(DepositQuery, PrintsTheListWithItsFiltersBalancesAndTotals)
{
    DepositFilter filter;
    filter.unitName = u"第一中学"_s;
    filter.fromDate = u"2010-01-01"_s;
    filter.toDate = u"2010-12-31"_s;
    filter.name = u"仓"_s;
    // The owning unit is set in the filter but does not appear in the line.
    EXPECT_EQ(DepositFilterLine(filter), u"查询日期:2010-01-01至2010-12-31    资产名称:仓"_s);
    // Clearing the optional removes the asset name from both the query and the caption. The number
    // "ZL" that replaces it matches both of the unit's documents, giving the printout two rows.
    filter.name.reset();
    filter.djh = u"ZL"_s;

    const report::LaidOutDocument document = DepositListDocument(listed(filter), DepositFilterLine(filter));
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    // The print date changes daily, so it is swapped for a fixed mark before the page is compared.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // the document's own date under 单据日期 (2010-01-10, not the settlement's 2010-02-01)
    EXPECT_EQ(document.pageText(0).replace(today, u"<today>"_s),
              u"保证金明细表\n"
              "查询日期:2010-01-01至2010-12-31    单据号:ZL\n"
              "合同号  单据日期  资  产  名  称  承租客户  收保证金  退保证金  保证金余额  备             注\n"
              "HT-1  2010-01-10  临街门面  甲公司  5,000.50  2,000.00  3,000.50  押金\n"
              "HT-2  2010-03-15  仓库  乙公司  0.00  0.00  0.00\n"
              "合  计:  5,000.50  2,000.00  3,000.50\n"
              "打印日期:<today>\n"
              "第 1 页"_s);
}

}  // namespace
}  // namespace quorin::leases
