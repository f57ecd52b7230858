#pragma once
// The units of the balance-sheet check, for the check date 2014-12-31 (the beginning of the year
// is 2013-12-31). The own unit S0 (主管局) has G1 (教育局) and R3 (卫生院) below it, and G1 has R1
// (第一中学) and R2 (第二中学); X1 (外单位) is a tree of its own. The stored unit kinds are stale on
// purpose: G1 says 填报单位 though it has units below it, R3 汇总单位 though it has none.
//
//   R1  land 100.004 registered 2013-12-31; 行政资产负债表 line 9: 100.00 / 100.00, so the cards agree
//       at both dates; its report set of 2014 is complete (43 lines)
//   R2  land 100.01 registered 2014-01-01; 事业单位资产负债表 line 12: 0 / 100.00 (and a line of
//       another date); complete
//   R3  no cards; 行政资产负债表 line 9 "1,234.50" and 企业控股负债表 line 28 1000 at the beginning, a
//       line 10 that is no fixed asset; 42 lines of its report set: incomplete
//   X1  land 500 and no balance sheet: it differs, but lies outside every check of S0

#include <QVariantMap>

#include "AssetsDb.h"
#include "FinanceUnitWorld.h"
#include "ReportCards.h"
#include "core/db/Database.h"

namespace quorin::financereports::test {

inline const QString kCheckDate = QStringLiteral("2014-12-31");

// Lines of the year's report-set sheets that tell a complete set: 分析报告, 决算对比报告 and
// 机构人员情况表 in turn.
inline void StoreReportSetLines(const db::Database &db, const QString &unit, int lines)
{
    const QStringList sheets{QStringLiteral("分析报告"), QStringLiteral("决算对比报告"), QStringLiteral("机构人员情况表")};
    for (int k = 0; k < lines; ++k)
        StoreTextRow(db, unit, sheets.at(k % 3), 100 + k, {{"a1", "x"}}, kCheckDate);
}

inline void SeedBalanceCheckWorld(const db::Database &db)
{
    using assets::test::InsertReportCard;
    using assets::test::InsertRow;
    for (const char *table : {"fmb", "department", "hzfmb", "lsh", "userright", "n_czb_gzbb", "earth", "qtlose", "apparatus", "accessory",
                              "fixlose", "bdk", "house", "houseexpand", "houselose", "books", "relic", "clothing", "things",
                              "fitment", "fitlose"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    InsertRow(db, QStringLiteral("fmb"), {{"dwdm", "S0"}, {"a7", "S0"}, {"updwdm", "P0"}, {"a1", "主管局"}, {"xx_1", "001"}});
    InsertRow(db, QStringLiteral("department"), {{"name", "主管局"}});
    const auto unit = [&db](const char *code, const char *parent, const char *name, const char *level, const char *kind,
                            const char *serial) {
        InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", code}, {"a7", code}, {"updwdm", parent}, {"a1", name},
                                                {"xx_1", level}, {"tblx", kind}, {"yl2", serial}});
    };
    unit("S0", "", "主管局", "001", "汇总单位", "1");
    unit("G1", "S0", "教育局", "001001", "填报单位", "2");
    unit("R3", "S0", "卫生院", "001002", "汇总单位", "3");
    unit("R1", "G1", "第一中学", "001001001", "填报单位", "4");
    unit("R2", "G1", "第二中学", "001001002", "填报单位", "5");
    unit("X1", "", "外单位", "002", "填报单位", "6");

    InsertReportCard(db, {QStringLiteral("land"), QStringLiteral("L1"), QStringLiteral("R1"), 10, 100.004,
                          QStringLiteral("2013-12-31")});
    InsertReportCard(db, {QStringLiteral("land"), QStringLiteral("L2"), QStringLiteral("R2"), 10, 100.01,
                          QStringLiteral("2014-01-01")});
    InsertReportCard(db, {QStringLiteral("land"), QStringLiteral("L9"), QStringLiteral("X1"), 10, 500,
                          QStringLiteral("2010-01-01")});

    const QString admin = QStringLiteral("行政资产负债表"), institution = QStringLiteral("事业单位资产负债表");
    StoreTextRow(db, QStringLiteral("R1"), admin, 5, {{"a1", "资产"}, {"a2", "1"}, {"a3", "7"}, {"a4", "8"}}, kCheckDate);
    StoreTextRow(db, QStringLiteral("R1"), admin, 13, {{"a1", "固定资产"}, {"a2", "9"}, {"a3", "100.00"}, {"a4", "100.00"}}, kCheckDate);
    StoreTextRow(db, QStringLiteral("R2"), institution, 6, {{"a1", "流动资产"}, {"a2", "1"}, {"a3", "5"}, {"a4", "6"}}, kCheckDate);
    StoreTextRow(db, QStringLiteral("R2"), institution, 16, {{"a1", "固定资产"}, {"a2", "12"}, {"a3", "0"}, {"a4", "100.00"}}, kCheckDate);
    StoreTextRow(db, QStringLiteral("R2"), institution, 16, {{"a2", "12"}, {"a3", "50"}, {"a4", "50"}}, QStringLiteral("2013-12-31"));
    StoreTextRow(db, QStringLiteral("R3"), admin, 13, {{"a2", "9"}, {"a3", "1,234.50"}, {"a4", "0"}}, kCheckDate);
    StoreTextRow(db, QStringLiteral("R3"), admin, 14, {{"a2", "10"}, {"a3", "999"}, {"a4", "999"}}, kCheckDate);
    StoreTextRow(db, QStringLiteral("R3"), QStringLiteral("企业控股负债表"), 30, {{"a2", "28"}, {"a3", "1000"}, {"a4", ""}}, kCheckDate);
    StoreReportSetLines(db, QStringLiteral("R1"), 43);
    StoreReportSetLines(db, QStringLiteral("R2"), 43);
    StoreReportSetLines(db, QStringLiteral("R3"), 42);
}

}  // namespace quorin::financereports::test
