/*
 * Seeds the test database with a single unit whose figures sit on both sides of the report date.
 * SeedFinanceUnit first empties the tables it names, then writes the unit row, the text sheets and
 * the cards with their disposals and changes, all tied together by the unit code A1. StoreTextRow
 * writes the sheet lines and also serves BalanceCheckWorld.h, which passes its own date. The
 * expected sheets are worked from these figures, so changing one here changes the results they
 * must match.
 */
#pragma once
// One administrative unit A1 (司法行政, so kind index 11) with everything the generation of its
// report set for D = 2013-12-31 reads, each figure worked by hand into the expected sheets:
//
//   balance sheet (行政资产负债表, D)  lines 5, 6, 14, 17, 18: beginning 900000, 150000, 2500000,
//                   40000, 8000; end "1,000,000.00", 200000, 3000000, 50000, 10000; line 7 not
//                   stored (a gap), line 8's end "—"
//   staffing table (机构人员情况表, D)  row 8: a3 12, a4 10, a11 3, a12 2; row 9 a3 4; row 19 a3 1;
//                   row 23 a4 5; rows 26, 27 a4 2 and 1
//   equipment       V1 car 2030401 300000 (2010, 公务用车) disposed 2014-03-01, after D;
//                   V2 car 20305 150000 (2013, 领导用车); V3 car 2030600 80000 (2009);
//                   M1 2010104 250000 (2011); M2 3200000 2500000 (2012); P1 2010105 5000 (2012)
//   buildings       H1 1120000 1000 m² 2000000 (2005, 办公用房, 100 m² 200000 leased), its value
//                   lowered by 100000 on 2013-09-01; H2 500 m² 800000 (2008, 业务用房) disposed
//                   2014-05-05, after D; H3 200 m² 300000 (registered 2013-03-01, 职工食堂) raised by
//                   50000 on 2013-08-01; H4 100 m² 100000 (2001, 仓库)
//   land            L1 1010000 5000 m² 1000000 (2000), use texts "1,000" / "100,000" leased and
//                   "500" / "50000" other use

#include <QVariantMap>

#include "AssetsDb.h"
#include "ReportCards.h"
#include "core/db/Database.h"

namespace quorin::financereports::test {

// The dates below are set around this day. Moved past 2014-03-01 it would take in V1's disposal,
// and moved before 2013-09-01 it would leave out H1's reduction.
inline const QString kReportDate = QStringLiteral("2013-12-31");

// Works on a copy of the cells and inserts the four key columns last, so these win over cells of
// the same name. Cells not passed are not set, which is how a line with only one of its figures is
// made.
inline void StoreTextRow(const db::Database &db, const QString &unit, const QString &kind, int pxl,
                         const QVariantMap &cells, const QString &times = kReportDate)
{
    QVariantMap row = cells;
    row.insert(QStringLiteral("dwbm"), unit);
    row.insert(QStringLiteral("biaoshi"), kind);
    row.insert(QStringLiteral("times"), times);
    row.insert(QStringLiteral("pxl"), pxl);
    assets::test::InsertRow(db, QStringLiteral("n_czb_gzbb"), row);
}

inline void SeedFinanceUnit(const db::Database &db, const QString &hy = QStringLiteral("110.司法行政"))
{
    using assets::test::InsertReportCard;
    using assets::test::InsertRow;
    // Emptied before anything is inserted, so that rows of an earlier seeding cannot add to the
    // totals. wxzc and n_czb_hzbb get no rows here.
    for (const char *table : {"hzfmb", "apparatus", "accessory", "fixlose", "bdk", "house", "houseexpand", "houselose",
                              "earth", "qtlose", "wxzc", "n_czb_gzbb", "n_czb_hzbb"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", "A1"}, {"a7", "A1"}, {"a1", "司法局"}, {"a10", "0105"},
                                            {"a12", "0101"}, {"xx_3", ""}, {"hy", hy}, {"xx_1", "001"}});

    const QString unit = QStringLiteral("A1");
    const QString admin = QStringLiteral("行政资产负债表");
    // The amounts are texts, with and without thousands separators: "900000" stands beside
    // "1,000,000.00", so a reader has to cope with both forms.
    StoreTextRow(db, unit, admin, 5, {{"a1", "流动资产"}, {"a3", "900000"}, {"a4", "1,000,000.00"}});
    StoreTextRow(db, unit, admin, 6, {{"a3", "150000"}, {"a4", "200000"}});
    StoreTextRow(db, unit, admin, 8, {{"a3", "7"}, {"a4", "—"}});
    StoreTextRow(db, unit, admin, 14, {{"a3", "2500000"}, {"a4", "3000000"}});
    StoreTextRow(db, unit, admin, 17, {{"a3", "40000"}, {"a4", "50000"}});
    StoreTextRow(db, unit, admin, 18, {{"a3", "8000"}, {"a4", "10000"}});
    const QString staff = QStringLiteral("机构人员情况表");
    StoreTextRow(db, unit, staff, 8, {{"a3", "12"}, {"a4", "10"}, {"a11", "3"}, {"a12", "2"}});
    StoreTextRow(db, unit, staff, 9, {{"a3", "4"}});
    StoreTextRow(db, unit, staff, 19, {{"a3", "1"}});
    StoreTextRow(db, unit, staff, 23, {{"a4", "5"}});
    StoreTextRow(db, unit, staff, 26, {{"a4", "2"}});
    StoreTextRow(db, unit, staff, 27, {{"a4", "1"}});

    // Each card counts 1, so its price is also its whole value. The number doubles as the name,
    // and the use text goes into assetno.
    const auto equipment = [&db](const char *no, const char *cls, double price, const char *date, const char *use,
                                 const char *sign = "0") {
        InsertReportCard(db, {.kind = QStringLiteral("equipment"), .code = QString::fromLatin1(no), .unit = QStringLiteral("A1"),
                              .count = 1, .value = price, .date = QString::fromLatin1(date),
                              .state = QString::fromLatin1(sign),
                              .extra = {{"classifyno", cls}, {"assetno", QString::fromUtf8(use)}, {"name", no}}});
    };
    // The state is already "1", but the disposal row is dated 2014-03-01. On 2013-12-31 the car
    // was therefore still held, which the state alone does not tell.
    equipment("V1", "2030401", 300000, "2010-05-01", "公务用车", "1");
    InsertRow(db, QStringLiteral("fixlose"), {{"fixtureno", "V1"}, {"dwbm", "A1"}, {"num", 1}, {"price", 300000},
                                              {"optiondate", "2014-03-01"}});
    // The class code has five digits where the other cards have seven. This is the only equipment
    // registered in 2013.
    equipment("V2", "20305", 150000, "2013-06-01", "领导用车");
    equipment("V3", "2030600", 80000, "2009-01-01", "");
    equipment("M1", "2010104", 250000, "2011-01-01", "");
    equipment("M2", "3200000", 2500000, "2012-02-02", "");
    equipment("P1", "2010105", 5000, "2012-01-01", "");

    // The area is stored as the card's count and the total as its value. extra is taken by value
    // because the class and use are added to it.
    const auto house = [&db](const char *code, double area, double total, const char *date, const char *uses,
                             const char *state = "0", QVariantMap extra = {}) {
        extra.insert(QStringLiteral("classifyno"), QStringLiteral("1120000"));
        extra.insert(QStringLiteral("uses"), QString::fromUtf8(uses));
        InsertReportCard(db, {.kind = QStringLiteral("buildings"), .code = QString::fromLatin1(code),
                              .unit = QStringLiteral("A1"), .count = area, .value = total,
                              .date = QString::fromLatin1(date), .state = QString::fromLatin1(state), .extra = extra});
    };
    house("H1", 1000, 2000000, "2005-01-01", "办公用房", "0", {{"usecz", 100}, {"usecz_p", 200000}});
    house("H2", 500, 800000, "2008-01-01", "业务用房", "1");
    // Repeats the full 500 m² and 800000 of the card, so the whole building goes, but only after
    // the report date.
    InsertRow(db, QStringLiteral("houselose"), {{"code", "H2"}, {"dwbm", "A1"}, {"buildarea", 500}, {"total", 800000},
                                                {"optiondate", "2014-05-05"}});
    house("H3", 200, 300000, "2013-03-01", "职工食堂");
    house("H4", 100, 100000, "2001-01-01", "仓库");
    // total is a signed difference, not a new value, and the area is 0, so only the value moves.
    // olddate repeats the card's registration date.
    const auto change = [&db](const char *code, const char *date, const char *olddate, double total) {
        InsertRow(db, QStringLiteral("bdk"), {{"type", "房屋"}, {"classify", "调整"}, {"code", code}, {"dwbm", "A1"},
                                              {"sj", date}, {"olddate", olddate}, {"total", total}, {"buildarea", 0},
                                              {"intotal", 0}, {"sign", "0"}});
    };
    change("H1", "2013-09-01", "2005-01-01", -100000);
    change("H3", "2013-08-01", "2013-03-01", 50000);

    InsertReportCard(db, {.kind = QStringLiteral("land"), .code = QStringLiteral("L1"), .unit = QStringLiteral("A1"),
                          .count = 5000, .value = 1000000, .date = QStringLiteral("2000-01-01"),
                          .extra = {{"classifyno", "1010000"}, {"usecz", "1,000"}, {"usecz_p", "100,000"},
                                    {"useqt", "500"}, {"useqt_p", "50000"}}});
}

}  // namespace quorin::financereports::test
