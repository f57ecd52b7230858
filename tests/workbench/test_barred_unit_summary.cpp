// The workbench in the barred-unit table: U1 and BU (below U1, barred) each send in a quick
// report of 2024 第一季度 and have a vehicle card of 2024; BU's figures are 7777, so a sum that
// holds them names BU. The summary of U1 leaves BU's rows out and refuses to write BU's; the
// statistics by prefecture list nothing of BU's; the unreported units leave BU out.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "WorkbenchDb.h"
#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "workbench/logic/PrefectureStatistics.h"
#include "workbench/logic/QuickReportSummary.h"
#include "workbench/logic/UnreportedUnits.h"

namespace quorin::workbench::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;
using db::Database;

namespace {

using namespace Qt::StringLiterals;

// Runs the quick report summary, the prefecture statistics and the unreported-unit list against a
// database in which one unit is closed to the session, and looks for traces of that unit in what
// comes back. SetUp seeds matching rows for U1 and BU, with 禁区 in BU's names and 7777 as its
// figures. Each entry of cases() supplies a call to run, and the one parameterised test hands it
// to CheckBarredUnitCase with the session that SetUp left behind.
constexpr double kBarredValue = 7777;

// Texts of rows, and "禁区" for a figure that holds BU's value.
ListedTexts WithFigures(const QList<QVariantMap> &rows)
{
    // A wrong sum carries no name of BU, so the texts alone would not show it. U1's 100 stays
    // below the mark, while 100 + 7777 = 7877 passes it and adds 禁区. Text that is no number reads
    // as 0, and the year 2024 stays below too. The id is skipped because a row number can be large
    // without holding a figure.
    ListedTexts texts = TextsOf(rows);
    for (const QVariantMap &row : rows)
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != u"id"_s && it.value().toString().toDouble() >= kBarredValue)
                texts << u"禁区"_s;
    return texts;
}

const PrefectureRequest kPeriod{u"U1"_s, u"2024-01-01"_s, u"2024-03-31"_s};

const std::vector<BarredUnitCase> &cases()
{
    // A static inside the function is built at the first call, so the list is ready when the suite
    // is instantiated during static initialisation.
    static const std::vector<BarredUnitCase> list{
        {"快报汇总", [](const Database &db, const Session &session, const UnitScope &s) {
             SummariseQuickReport(db, session, s, {u"U1&第一中学"_s, u"2024年"_s, u"第一季度"_s, {}});
             ListedTexts texts;
             // The outcome is read back from the tables. The query is limited to U1 because BU's
             // own seeded rows lie in the same tables and would bring 禁区 into the list even when
             // the sum is right.
             for (const char *table : {"kb_gz11zj", "kb_gdzcqkb", "kb_apparatus"})
                 texts << WithFigures(db.rows(u"select * from "_s + QString::fromLatin1(table) + u" where dwbm='U1'"_s));
             return texts;
         }},
        {"快报汇总禁区单位", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             SummariseQuickReport(db, session, s, {kBarredUnit + u"&禁区"_s, u"2024年"_s, u"第一季度"_s, {}});
         }},
        {"地市快报统计快报增减", [](const Database &db, const Session &, const UnitScope &s) {
             // Points the request straight at BU, so the scope has to drop the rows even when the
             // caller asks for them. kPeriod is const and shared, hence the copy.
             PrefectureRequest request = kPeriod;
             request.unit = kBarredUnit;
             return TextsOf(ReportedClassRows(u"kb_gz11zj"_s, s, request).rows(db))
                    + TextsOf(NewAssetRows(s, request).rows(db)) + TextsOf(VehicleRows(s, request).rows(db));
         }, {}, false},
        {"地市快报统计明细", [](const Database &db, const Session &, const UnitScope &s) {
             QVariantMap page;
             // The page comes as pairs of caption and text; folding them into one map lets TextsOf
             // read them like a query row.
             for (const auto &[caption, text] : UnitPageFields(db, s, kBarredUnit))
                 page.insert(caption, text);
             return TextsOf(VehicleRows(s, kPeriod).rows(db)) + TextsOf(NewAssetRows(s, kPeriod).rows(db))
                    + TextsOf(QList<QVariantMap>{page});
         }},
        {"清查对比未报单位", [](const Database &db, const Session &session, const UnitScope &) {
             SharedQuery list(u"temp_dw"_s, u"zcgl"_s, db);
             OpenUnreportedUnits(list, session);
             // The search below works on the same list, so the rows from opening it are kept first
             // and both results are checked.
             QList<QVariantMap> rows = list.rows();
             FindUnreportedUnits(list, session, QString());
             return TextsOf(rows + list.rows());
         }},
    };
    return list;
}

class BarredUnitOfWorkbench : public WorkbenchDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        const Database &d = db();
        // Needs the database and session of the base SetUp, and replaces that session with the one
        // the cases must run under.
        session = assets::test::SeedBarredUnitWorld(d, session);
        for (const char *t : {"kb_gz11zj", "kb_gdzcqkb", "kb_apparatus", "hzfmbqc"})
            d.execute(u"delete from "_s + QString::fromLatin1(t));
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool barred = unit == kBarredUnit;
            const QString name = barred ? u"禁区"_s : u"第一中学"_s;
            const double value = barred ? kBarredValue : 100;
            const QVariantMap period{{"nd", "2024"}, {"jd", "第一季度"}, {"updwdm", barred ? "U1" : "P0"}, {"dwbm", unit},
                                     {"dwname", name}};
            // Takes the values by copy and lays the period and unit columns over them, so each
            // quick report row of a unit carries the same keys.
            auto row = [&](const QString &table, QVariantMap values) {
                for (auto it = period.begin(); it != period.end(); ++it)
                    values.insert(it.key(), it.value());
                assets::test::InsertRow(d, table, values);
            };
            row(u"kb_gz11zj"_s, {{"classify", "01"}, {"name", barred ? "禁区土地" : "土地"}, {"endtotal", value}});
            // This figure is stored as text, which is why WithFigures converts through a string
            // before comparing.
            row(u"kb_gdzcqkb"_s, {{"gtzcbd", QString::number(value)}});
            row(u"kb_apparatus"_s, {{"type", "新增"}, {"name", name}, {"price", value}, {"fixtureno", barred ? "BAR01" : "A01"}});
            // The date lies inside kPeriod, 2024-01-01 to 2024-03-31, so the card is a candidate
            // for the new-asset and vehicle rows.
            assets::test::InsertRow(d, u"apparatus"_s,
                                    {{"fixtureno", barred ? "BAR02" : "A02"}, {"dwbm", unit}, {"name", name},
                                     {"price", value}, {"num", 1}, {"optiondate", "2024-02-01"}, {"sign", "0"},
                                     {"class11", "05"}});
            assets::test::InsertRow(d, u"hzfmbqc"_s,
                                    {{"dwdm", unit}, {"a1", name}, {"wbbz", "0"}, {"updwdm", ""}});
        }
    }
    void TearDown() override
    {
        // The seeded world is cleared while the base class still holds the database open.
        assets::test::ClearBarredUnitWorld(db());
        WorkbenchDb::TearDown();
    }
};

TEST_P(BarredUnitOfWorkbench, NothingOfTheBarredUnitIsSummedListedOrWritten)
{
    // The tables named are the ones in which SetUp gave BU a row.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {u"kb_gz11zj"_s, u"kb_gdzcqkb"_s, u"kb_apparatus"_s, u"apparatus"_s, u"hzfmbqc"_s});
}

INSTANTIATE_TEST_SUITE_P(Workbench, BarredUnitOfWorkbench, ::testing::ValuesIn(cases()));

}  // namespace

}  // namespace quorin::workbench::test
