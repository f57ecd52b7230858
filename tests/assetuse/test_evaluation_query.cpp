// The asset evaluation query over two listed units and one unlisted: the detail and the three
// summaries with every filter (the agency and the approval number narrowing the summaries too),
// and the two prints, on both engines.

#include <gtest/gtest.h>

#include <QDate>

#include "AssetUseDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "assetuse/logic/Evaluations.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Runs the evaluation query and its prints over four fixed rows, three of them belonging to the
// two chosen units. The fixture seeds the rows and the choice; found() then turns a query's result
// into short texts, which the first test compares with a table of filters and expected lines. The
// second test hands query results to EvaluationDocument and compares the printed page text, then
// repeats the heading check for a unit that does not print its name.
class EvaluationQuery : public test::AssetUseDb {
protected:
    void SetUp() override
    {
        AssetUseDb::SetUp();
        choose({u"A1"_s, u"A2"_s});
        // B9 is chosen in another window only, so its rows must stay out of this session's
        // results. Its row repeats the texts of F1 apart from the unit and asset number, so most
        // filters that find F1 would also find it if the choice leaked.
        chooseInOtherWindow({u"B9"_s});
        const struct {
            const char *unit, *dwname, *pgjg, *zcpgs, *pgdate, *pgtype, *pgpho, *fixtureno, *name;
            double num, price, pg_price;
        } rows[] = {
            {"A1", "单位A", "甲评估所", "王", "2010-03-01", "02  对外投资", "文-1", "F1", "车床", 1, 1000, 900},
            {"A1", "单位A", "乙评估所", "李", "2010-05-01", "02 对外投资", "文-2", "F2", "铣床", 2, 500, 600},
            {"A2", "单位B", "甲评估所", "王", "2011-01-01", "01  单位改制", "文-1", "F3", "车床", 1, 300, 300},
            {"B9", "单位Z", "甲评估所", "王", "2010-03-01", "02  对外投资", "文-1", "F9", "车床", 5, 7000, 7000},
        };
        // Depreciation and net value are derived from the price, a tenth and nine tenths of it:
        // 1000 gives 100 and 900. The confirmed value equals the appraised one.
        for (const auto &r : rows)
            InsertRow(db(), u"vr_pgb"_s,
                      {{u"dwbm"_s, QString::fromUtf8(r.unit)}, {u"dwname"_s, QString::fromUtf8(r.dwname)},
                       {u"pgjg"_s, QString::fromUtf8(r.pgjg)}, {u"zcpgs"_s, QString::fromUtf8(r.zcpgs)},
                       {u"pgdate"_s, QString::fromUtf8(r.pgdate)}, {u"pgtype"_s, QString::fromUtf8(r.pgtype)},
                       {u"pgpho"_s, QString::fromUtf8(r.pgpho)}, {u"fixtureno"_s, QString::fromUtf8(r.fixtureno)},
                       {u"name"_s, QString::fromUtf8(r.name)}, {u"num"_s, r.num}, {u"price"_s, r.price},
                       {u"ljzj"_s, r.price / 10}, {u"price_jz"_s, r.price * 0.9}, {u"pg_price"_s, r.pg_price},
                       {u"pg_hprice"_s, r.pg_price}});
    }
    QStringList found(EvaluationKind kind, const EvaluationFilter &filter) const
    {
        QStringList lines;
        // A detail row is known by its asset number. A summary row becomes unit name, grouped
        // text, quantity and original value, for example 单位A 甲评估所 1 1000.
        for (const QVariantMap &row : Evaluations(db(), session, chosen, kind, filter))
            lines << (kind == EvaluationKind::Detail
                          ? row.value(u"fixtureno"_s).toString()
                          : row.value(u"dwname"_s).toString() + u' ' + row.value(u"统计项目"_s).toString() + u' ' +
                                QString::number(row.value(u"数量"_s).toDouble()) + u' ' +
                                QString::number(row.value(u"原值"_s).toDouble()));
        return lines;
    }
};

TEST_F(EvaluationQuery, ListsAndSumsTheListedUnitsRowsByEveryTickedFilter)
{
    // Builds a filter from one small function, so a case names only the fields it sets and leaves
    // the others at their defaults.
    const auto with = [](auto set) {
        EvaluationFilter filter;
        set(filter);
        return filter;
    };
    // Agency and asset number match a part of the text, so 3 finds F3, while the matter must match
    // whole. A typed % is an ordinary character and finds nothing here. In the summary by matter,
    // two spellings that differ by one blank stay separate groups.
    const struct {
        const char *name;
        EvaluationKind kind;
        EvaluationFilter filter;
        QStringList rows;
    } cases[] = {
        {"detail", EvaluationKind::Detail, {}, {u"F1"_s, u"F2"_s, u"F3"_s}},
        {"agency", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.agency = u"甲"_s; }), {u"F1"_s, u"F3"_s}},
        {"dates", EvaluationKind::Detail,
         with([](EvaluationFilter &f) { f.fromDate = u"2010-01-01"_s; f.toDate = u"2010-12-31"_s; }), {u"F1"_s, u"F2"_s}},
        // the whole item text, its two spaces included
        {"matter", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.matter = u"02  对外投资"_s; }), {u"F1"_s}},
        {"asset number", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.assetNo = u"3"_s; }), {u"F3"_s}},
        {"asset name", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.assetName = u"铣"_s; }), {u"F2"_s}},
        {"appraiser", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.appraiser = u"李"_s; }), {u"F2"_s}},
        {"approval number", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.approvalNo = u"文-2"_s; }), {u"F2"_s}},
        {"typed wildcard", EvaluationKind::Detail, with([](EvaluationFilter &f) { f.assetName = u"%"_s; }), {}},
        {"by matter", EvaluationKind::ByMatter, {},
         {u"单位A 02  对外投资 1 1000"_s, u"单位A 02 对外投资 2 500"_s, u"单位B 01  单位改制 1 300"_s}},
        {"by agency, agency ticked", EvaluationKind::ByAgency, with([](EvaluationFilter &f) { f.agency = u"甲"_s; }),
         {u"单位A 甲评估所 1 1000"_s, u"单位B 甲评估所 1 300"_s}},
        {"by approval number, number ticked", EvaluationKind::ByApproval,
         with([](EvaluationFilter &f) { f.approvalNo = u"文-1"_s; }), {u"单位A 文-1 1 1000"_s, u"单位B 文-1 1 300"_s}},
    };
    for (const auto &c : cases) {
        // the engines order texts with blanks differently
        QStringList rows = found(c.kind, c.filter);
        // Only the summaries are sorted before comparing. The detail keeps the order the query
        // gave, so that order is part of the check.
        if (c.kind != EvaluationKind::Detail)
            rows.sort();
        EXPECT_EQ(rows, c.rows) << c.name;
    }

    // the combo boxes: every unit's agencies and appraisers, once each
    QStringList agencies = EvaluationAgencies(db(), session);
    agencies.sort();
    EXPECT_EQ(agencies, (QStringList{u"乙评估所"_s, u"甲评估所"_s}));
    // Four rows name only 王 and 李, so repeats must have been removed.
    EXPECT_EQ(EvaluationAppraisers(db(), session).size(), 2);
    // February 30 has the shape of a date but is none. The end date is valid, so the refusal has
    // to come from the start date and name its field.
    const Refusal refusal = quorin::test::RefusalOf([&] {
        found(EvaluationKind::ByMatter, with([](EvaluationFilter &f) { f.fromDate = u"2010-02-30"_s; f.toDate = u"2010-12-31"_s; }));
    });
    EXPECT_EQ(refusal.field(), u"startdate"_s);
}

TEST_F(EvaluationQuery, PrintsTheDetailLedgerAndTheSummaryTable)
{
    seedUnitLibrary();   // the own unit 第一中学, printing its name
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    EvaluationFilter filter;
    filter.agency = u"甲"_s;
    // The document is built from rows already queried; the agency filter has done its work and
    // leaves F1 and F3.
    const report::LaidOutDocument detail =
        EvaluationDocument(db(), EvaluationKind::Detail, Evaluations(db(), session, chosen, EvaluationKind::Detail, filter));
    EXPECT_EQ(detail.orientation, QPageLayout::Landscape);
    // The current date is replaced by a fixed mark so that the expected text holds on any day. The
    // last line adds both rows: 1,000 + 300 = 1,300 and 900 + 270 = 1,170.
    EXPECT_EQ(detail.pageText(0).replace(today, u"<today>"_s),
              u"资产评估明细帐\n"
              "编制单位：第一中学  打印日期：<today>\n"
              "评估中介机构  评估师  评估\n基准日期  评估\n经济事项  批准文号  资产名称  型号  数量  原  值  累计折旧  净值  "
              "评估价值  确认价值\n"
              "甲评估所  王  2010-03-01  02  对外投资  文-1  车床  1  1,000.00  100.00  900.00  900.00  900.00\n"
              "甲评估所  王  2011-01-01  01  单位改制  文-1  车床  1  300.00  30.00  270.00  300.00  300.00\n"
              "合                   计：  2  1,300.00  130.00  1,170.00  1,200.00  1,200.00\n"
              "第 1 页"_s);

    const report::LaidOutDocument summary =
        EvaluationDocument(db(), EvaluationKind::ByAgency, Evaluations(db(), session, chosen, EvaluationKind::ByAgency, filter));
    // The same agency fills two lines because the rows are grouped by unit as well, and the page
    // does not print the unit that tells them apart.
    EXPECT_EQ(summary.orientation, QPageLayout::Portrait);
    // the heading of the grouping column is the kind without its leading 按; no unit name is printed
    EXPECT_EQ(summary.pageText(0).replace(today, u"<today>"_s),
              u"资产评估汇总统计表\n"
              "编制单位：第一中学  打印日期：<today>\n"
              "评估中介机构  数  量  原  值  累计折旧  净  值  评估金额  确认金额\n"
              "甲评估所  1  1,000.00  100.00  900.00  900.00  900.00\n"
              "甲评估所  1  300.00  30.00  270.00  300.00  300.00\n"
              "合               计：  2  1,300.00  130.00  1,170.00  1,200.00  1,200.00\n"
              "第 1 页"_s);

    // an own unit that does not print its name: the summary names no unit, the ledger still does
    db().execute(u"update department set state1='0'"_s);
    // No rows are passed, since only the second line of the page, taken by section(), is compared;
    // the heading has to print for an empty result too.
    for (const auto &[kind, caption] : {std::pair{EvaluationKind::ByAgency, u"统计单位："_s},
                                        std::pair{EvaluationKind::Detail, u"编制单位：第一中学"_s}})
        EXPECT_EQ(EvaluationDocument(db(), kind, {}).pageText(0).section(u'\n', 1, 1),
                  caption + u"  打印日期："_s + today);
}

}  // namespace
}  // namespace quorin::assetuse
