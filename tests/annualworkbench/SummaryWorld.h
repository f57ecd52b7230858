/*
 * Fills the tables named by SummaryTables with a small fixed set of rows, and turns their content
 * into sorted texts that a test can compare before and after a run. Both SeedSummaryWorld and
 * SummaryTableRows walk that one list, so a table added to it is emptied by the seed and also
 * compared. The seed comes first: it deletes what is there, then writes the unit list, then the
 * figures table by table. No state is held here between calls; the database passed in carries
 * everything.
 */
#pragma once
// The units of the summary's tests: the summary unit S (教育局, 汇总单位) of 2015 with four
// reporting children C1..C4, the unit X beside it, and M, a child of S in 2014 that moved below X
// in 2015. The children's annual rows, finance sheets, finance-format sets and income tables of
// 2015, with rows of 2014 and of other units beside them, and S's own rows of both years that a
// summary of 2015 replaces (2015) or keeps (2014).

#include <QVariantMap>

#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench::test {

// The tables a summary reads or writes.
inline QStringList SummaryTables()
{
    // The order here is the order of the tables in SummaryTableRows. The seed puts no row into
    // n_yearbbmxb and lsh, so what a test finds there after a run was written by that run.
    return {QStringLiteral("n_zcfzb"),     QStringLiteral("n_gdzcb"),    QStringLiteral("n_apparatus"),
            QStringLiteral("n_czb_hzbb"),  QStringLiteral("n_czb_gzbb"), QStringLiteral("n_gznb_sybb"),
            QStringLiteral("n_yearbbmxb"), QStringLiteral("hzfmb_nb"),   QStringLiteral("lsh")};
}

// One lambda per table fills the columns that stay the same, and its calls give only what varies.
// Rows meant to stay out carry amounts such as 999, 5000 or 9999, far from the real sums, so
// counting one by mistake shows at once in the result.
inline void SeedSummaryWorld(const db::Database &db)
{
    using assets::test::InsertRow;
    using namespace Qt::StringLiterals;
    // The delete has no condition: rows that a fixture stored earlier for any unit would otherwise
    // mix into the sums, and a second seeding would double them.
    for (const QString &table : SummaryTables())
        db.execute(u"delete from "_s + table);

    // The list below fills these fields by position and they share one type, so two swapped values
    // still compile.
    struct Unit {
        QString code, name, parent, level, year, type;
    };
    // M keeps its code in both years while its parent and level change, so a lookup by code alone
    // finds it below S as well as below X. The year has to be part of the condition.
    const QList<Unit> units = {
        {u"S"_s, u"教育局"_s, u"TOP"_s, u"001"_s, u"2015"_s, u"汇总单位"_s},
        {u"S"_s, u"教育局"_s, u"TOP"_s, u"001"_s, u"2014"_s, u"汇总单位"_s},
        {u"C1"_s, u"第一中学"_s, u"S"_s, u"001001"_s, u"2015"_s, u"填报单位"_s},
        {u"C1"_s, u"第一中学"_s, u"S"_s, u"001001"_s, u"2014"_s, u"填报单位"_s},
        {u"C2"_s, u"第二中学"_s, u"S"_s, u"001002"_s, u"2015"_s, u"填报单位"_s},
        {u"C3"_s, u"第三中学"_s, u"S"_s, u"001003"_s, u"2015"_s, u"填报单位"_s},
        {u"C4"_s, u"第四中学"_s, u"S"_s, u"001004"_s, u"2015"_s, u"填报单位"_s},
        {u"X"_s, u"卫生局"_s, u"TOP"_s, u"002"_s, u"2015"_s, u"汇总单位"_s},
        {u"M"_s, u"迁出中学"_s, u"S"_s, u"001009"_s, u"2014"_s, u"填报单位"_s},
        {u"M"_s, u"迁出中学"_s, u"X"_s, u"002001"_s, u"2015"_s, u"填报单位"_s},
    };
    // The unit code goes into dwdm and a7 alike, so these rows do not show which of the two
    // columns a query reads.
    for (const Unit &u : units)
        InsertRow(db, u"hzfmb_nb"_s,
                  {{u"dwdm"_s, u.code}, {u"a7"_s, u.code}, {u"a1"_s, u.name}, {u"updwdm"_s, u.parent}, {u"xx_1"_s, u.level},
                   {u"nd"_s, u.year}, {u"tblx"_s, u.type}});

    // balance sheet: line 1 in two spellings, line 2 of C1 alone; C1's 2014 and M's rows stay out
    const auto sheet = [&](const QString &unit, const QString &year, int line, const QString &name, double begins, double ends) {
        InsertRow(db, u"n_zcfzb"_s,
                  {{u"comid"_s, unit}, {u"sb_year"_s, year}, {u"dwname"_s, unit}, {u"name_1"_s, name}, {u"arow_1"_s, line},
                   {u"begins_1"_s, begins}, {u"ends_1"_s, ends}, {u"name_2"_s, u"负债"_s}, {u"arow_2"_s, line + 30},
                   {u"begins_2"_s, 1.0}, {u"ends_2"_s, 2.0}, {u"name_3"_s, u"净资产"_s}, {u"arow_3"_s, line + 50},
                   {u"begins_3"_s, 3.0}, {u"ends_3"_s, 4.5}, {u"name_4"_s, u"合计"_s}, {u"arow_4"_s, 46},
                   {u"begins_4"_s, 10.0}, {u"ends_4"_s, 20.0}, {u"xa_sh"_s, u"x"_s}});
    };
    // Added by line number, this row and the next give 100.75 and 201; grouped by name they would
    // stay two rows.
    sheet(u"C1"_s, u"2015"_s, 1, u"流动资产"_s, 100.5, 200.25);
    sheet(u"C2"_s, u"2015"_s, 1, u"流动资产合计"_s, 0.25, 0.75);
    sheet(u"C1"_s, u"2015"_s, 2, u"货币资金"_s, 7.0, 8.0);
    sheet(u"C1"_s, u"2014"_s, 1, u"流动资产"_s, 999.0, 999.0);
    sheet(u"M"_s, u"2015"_s, 1, u"流动资产"_s, 5000.0, 5000.0);
    sheet(u"S"_s, u"2015"_s, 9, u"旧行"_s, 1.0, 1.0);
    sheet(u"S"_s, u"2014"_s, 1, u"流动资产"_s, 77.0, 77.0);

    const auto assets = [&](const QString &unit, const QString &year, int line, double amount) {
        InsertRow(db, u"n_gdzcb"_s,
                  {{u"comid"_s, unit}, {u"sb_year"_s, year}, {u"name_1"_s, u"固定资产"_s}, {u"arow_1"_s, line},
                   {u"total_1"_s, amount}, {u"name_2"_s, u"面积"_s}, {u"arow_2"_s, line}, {u"total_2"_s, amount * 2},
                   {u"name_3"_s, u"数量"_s}, {u"arow_3"_s, line}, {u"total_3"_s, 1.0}});
    };
    // For C1 and C2 together the three totals are 1234.56, 2469.12 (twice the amount) and 2.
    assets(u"C1"_s, u"2015"_s, 1, 1000.0);
    assets(u"C2"_s, u"2015"_s, 1, 234.56);
    assets(u"M"_s, u"2015"_s, 1, 9.0);
    assets(u"S"_s, u"2014"_s, 1, 5.0);

    const auto equipment = [&](const QString &unit, const QString &name, const QString &year, const QString &kind, double num,
                               double price) {
        InsertRow(db, u"n_apparatus"_s,
                  {{u"comid"_s, unit}, {u"bzdw"_s, name}, {u"sbnd"_s, year}, {u"classifyno"_s, kind},
                   {u"fixtureno"_s, u"F1"_s}, {u"name"_s, u"电脑"_s}, {u"num"_s, num}, {u"price"_s, price}});
    };
    // The two rows of this kind add up to num 3 and price 150.504; the third decimal shows whether
    // the sum is rounded to 150.50.
    equipment(u"C1"_s, u"第一中学"_s, u"2015"_s, u"通用设备"_s, 1, 100.004);
    equipment(u"C1"_s, u"第一中学"_s, u"2015"_s, u"通用设备"_s, 2, 50.5);
    equipment(u"C1"_s, u"第一中学"_s, u"2015"_s, u"家具用具"_s, 3, 30);
    equipment(u"C2"_s, u"第二中学"_s, u"2015"_s, u"通用设备"_s, 1, 10);
    equipment(u"C2"_s, u"第二中学"_s, u"2014"_s, u"通用设备"_s, 9, 900);
    equipment(u"M"_s, u"迁出中学"_s, u"2015"_s, u"通用设备"_s, 9, 900);

    const auto hzbb = [&](const QString &unit, const QString &times, const QString &sheetCode, int pxl,
                          const QVariantMap &figures) {
        QVariantMap row{{u"dwbm"_s, unit}, {u"times"_s, times}, {u"biaoshi"_s, sheetCode}, {u"pxl"_s, pxl},
                        {u"captions"_s, unit + u"行"_s}};
        // QMap::insert replaces a value already there, so a figure named like one of the key
        // columns above would overwrite it.
        for (auto it = figures.cbegin(); it != figures.cend(); ++it)
            row.insert(it.key(), it.value());
        InsertRow(db, u"n_czb_hzbb"_s, row);
    };
    hzbb(u"C1"_s, u"2015-12-31"_s, u"Z1-1"_s, 8, {{u"f3"_s, 100.0}});
    hzbb(u"C2"_s, u"2015-12-31"_s, u"Z1-1"_s, 8, {{u"f3"_s, 50.0}});
    hzbb(u"C1"_s, u"2015-12-31"_s, u"Z1-3"_s, 8, {{u"f2"_s, 10.0}, {u"f4"_s, 20.0}});
    hzbb(u"C2"_s, u"2015-12-31"_s, u"Z1-3"_s, 8, {{u"f2"_s, 5.0}});
    // Position 7 here, while the children's other sheets use 8: code that takes one position for
    // them all passes this 40 by.
    hzbb(u"C2"_s, u"2015-12-31"_s, u"Z2-1"_s, 7, {{u"f3"_s, 40.0}});
    hzbb(u"C2"_s, u"2015-12-31"_s, u"Z2-3"_s, 8, {{u"f2"_s, 10.0}});
    hzbb(u"C1"_s, u"2015-12-31"_s, u"Z1-2"_s, 8, {{u"f7"_s, 12.0}});
    hzbb(u"C2"_s, u"2015-12-31"_s, u"Z1-2"_s, 8, {{u"f7"_s, 8.0}});
    hzbb(u"C2"_s, u"2015-12-31"_s, u"Z2-2"_s, 8, {{u"f7"_s, 5.0}});
    // Differs from C1's first row in times, the bare year instead of the closing date. A match on
    // the year's prefix would take it in and make f3 of Z1-1 10149 instead of 150.
    hzbb(u"C1"_s, u"2015"_s, u"Z1-1"_s, 8, {{u"f3"_s, 9999.0}});
    hzbb(u"M"_s, u"2015-12-31"_s, u"Z1-1"_s, 8, {{u"f3"_s, 9999.0}});
    hzbb(u"S"_s, u"2015-12-31"_s, u"Z1-1"_s, 20, {{u"f3"_s, 1.0}});

    // the finance-format sets, by the parent the rows carry
    const auto gzbb = [&](const QString &unit, const QString &parent, const QString &times, const QString &set, int pxl,
                          const QVariantMap &cells) {
        QVariantMap row{{u"dwbm"_s, unit}, {u"updwdm"_s, parent}, {u"times"_s, times}, {u"biaoshi"_s, set}, {u"pxl"_s, pxl}};
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            row.insert(it.key(), it.value());
        InsertRow(db, u"n_czb_gzbb"_s, row);
    };
    const QString y = u"2015"_s;
    // The four children give a1 as a number with a thousands comma, a word, no cell and a plain
    // number. With the comma dropped and the word counted as nothing, the sum is 1002.50. In a6
    // the second answer has blanks around it, so an exact comparison does not match it.
    gzbb(u"C1"_s, u"S"_s, y, u"进场交易自查总表"_s, 5, {{u"a1"_s, u"1,000.50"_s}, {u"a5"_s, u"是"_s}, {u"a6"_s, u"x"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"进场交易自查总表"_s, 5, {{u"a1"_s, u"abc"_s}, {u"a5"_s, u"是"_s}, {u"a6"_s, u" 是 "_s}});
    gzbb(u"C3"_s, u"S"_s, y, u"进场交易自查总表"_s, 5, {{u"a5"_s, u"是"_s}});
    gzbb(u"C4"_s, u"S"_s, y, u"进场交易自查总表"_s, 5, {{u"a1"_s, u"2"_s}, {u"a5"_s, u"2"_s}});
    gzbb(u"C1"_s, u"S"_s, y, u"脱钩汇总分析表"_s, 5, {{u"a1"_s, u"划转移交"_s}, {u"a2"_s, u"1.5"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"脱钩汇总分析表"_s, 5, {{u"a1"_s, u"划转移交"_s}, {u"a2"_s, u"2"_s}});
    gzbb(u"C1"_s, u"S"_s, y, u"资产汇总分析报告"_s, 6,
         {{u"a1"_s, u"200"_s}, {u"a3"_s, u"50"_s}, {u"a11"_s, u"3"_s}, {u"a17"_s, u"房屋"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"资产汇总分析报告"_s, 6, {{u"a1"_s, u"100"_s}, {u"a3"_s, u"25"_s}, {u"a17"_s, u"房屋"_s}});
    // C1 and C2 use different positions in this set, so a sum per position keeps a3 as 10 and 2
    // and never reaches 12.
    gzbb(u"C1"_s, u"S"_s, y, u"分析报告"_s, 5, {{u"a3"_s, u"10"_s}, {u"a11"_s, u"4"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"分析报告"_s, 6, {{u"a3"_s, u"2"_s}, {u"a4"_s, u"3"_s}});
    gzbb(u"C1"_s, u"S"_s, y, u"决算对比报告"_s, 5, {{u"a1"_s, u"1"_s}, {u"a5"_s, u"资产"_s}, {u"a6"_s, u"万元"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"决算对比报告"_s, 5, {{u"a1"_s, u"2"_s}, {u"a5"_s, u"资产"_s}, {u"a6"_s, u"万元"_s}});
    gzbb(u"C1"_s, u"S"_s, y, u"国有资产收益情况表"_s, 1, {{u"dwname"_s, u"第一中学"_s}, {u"a2"_s, u"10"_s}, {u"a3"_s, u"1,000"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"国有资产收益情况表"_s, 1, {{u"a2"_s, u"5"_s}});
    gzbb(u"C1"_s, u"S"_s, y, u"财政对外投资情况表"_s, 1, {{u"dwname"_s, u"第一中学"_s}, {u"a5"_s, u"7.5"_s}, {u"a8"_s, u""_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"企业财务情况表"_s, 1, {{u"a14"_s, u"1.25"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"所属企业财务情况表"_s, 1, {{u"a3"_s, u"6"_s}, {u"a15"_s, u"0.5"_s}});
    // Two rows of C1 with the same set, year and position: these columns are no unique key, and a
    // reading that keeps one row per key loses 2 or 3 of the 5.
    gzbb(u"C1"_s, u"S"_s, y, u"事业特殊财务情况表"_s, 1, {{u"a18"_s, u"2"_s}});
    gzbb(u"C1"_s, u"S"_s, y, u"事业特殊财务情况表"_s, 1, {{u"a18"_s, u"3"_s}});
    gzbb(u"C2"_s, u"S"_s, y, u"企业特殊财务情况表"_s, 1, {{u"a3"_s, u"-1"_s}});
    // another year, another parent, a kind the summary does not write
    gzbb(u"C1"_s, u"S"_s, u"2014"_s, u"进场交易自查总表"_s, 5, {{u"a1"_s, u"777"_s}});
    gzbb(u"M"_s, u"X"_s, y, u"进场交易自查总表"_s, 5, {{u"a1"_s, u"777"_s}});
    gzbb(u"S"_s, u"TOP"_s, y, u"进场交易自查总表"_s, 9, {{u"a1"_s, u"旧"_s}});
    // This row has S's code and the summary's year, so a delete by unit and year without the set
    // would take it too.
    gzbb(u"S"_s, u"TOP"_s, y, u"经营资产汇总表"_s, 1, {{u"a1"_s, u"留下"_s}});

    // These rows carry neither a parent nor a position; that M is not below S in 2015 has to come
    // from another table.
    const auto income = [&](const QString &unit, const QString &name, const QString &year, const QString &set,
                            const QVariantMap &cells) {
        QVariantMap row{{u"comid"_s, unit}, {u"bzdw"_s, name}, {u"sbnd"_s, year}, {u"biaoshi"_s, set}};
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            row.insert(it.key(), it.value());
        InsertRow(db, u"n_gznb_sybb"_s, row);
    };
    // Same unit, set and a2 as the next row, with a3 adding up to 3.5; a1 is filled here only.
    income(u"C1"_s, u"第一中学"_s, y, u"adv_sy_hz1"_s, {{u"a1"_s, u"第一中学"_s}, {u"a2"_s, u"房屋"_s}, {u"a3"_s, u"1.5"_s}});
    income(u"C1"_s, u"第一中学"_s, y, u"adv_sy_hz1"_s, {{u"a2"_s, u"房屋"_s}, {u"a3"_s, u"2"_s}, {u"a7"_s, u"1"_s}});
    income(u"C2"_s, u"第二中学"_s, y, u"adv_sy_hz1"_s, {{u"a2"_s, u"土地"_s}, {u"a3"_s, u"4"_s}});
    income(u"C1"_s, u"第一中学"_s, y, u"省直行政事业单位部分经营性资产情况表"_s, {{u"a2"_s, u"甲"_s}, {u"a5"_s, u"10"_s}});
    income(u"C2"_s, u"第二中学"_s, y, u"执行企业会计制度的事业单位财务情况表"_s, {{u"a1"_s, u"3"_s}});
    income(u"C1"_s, u"第一中学"_s, u"2014"_s, u"adv_sy_hz1"_s, {{u"a3"_s, u"88"_s}});
    income(u"M"_s, u"迁出中学"_s, y, u"adv_sy_hz1"_s, {{u"a3"_s, u"88"_s}});
    income(u"S"_s, u"教育局"_s, y, u"adv_sy_hz1"_s, {{u"a3"_s, u"旧"_s}});
}

// Every row of the summary's tables (less their row ids), as texts, table by table in a fixed order;
// given a unit and a year, without that unit's rows of the year.
inline QStringList SummaryTableRows(const db::Database &db, const QString &leftUnit = {}, const QString &leftYear = {})
{
    QStringList out;
    for (const QString &table : SummaryTables()) {
        QStringList rows;
        // The row is taken by value because its id is removed below. A row deleted and written
        // again may get a new id, which would make equal content look changed.
        for (QVariantMap row : db.rows(QStringLiteral("select * from ") + table)) {
            row.remove(QStringLiteral("id"));
            // The fallback applies when the column is absent, not when it is null. The seeded unit
            // list fills dwdm instead, so its rows get an empty unit here and are never left out.
            const QString unit = row.value(QStringLiteral("comid"), row.value(QStringLiteral("dwbm"))).toString();
            const QString year = row.value(QStringLiteral("sb_year"),
                                           row.value(QStringLiteral("sbnd"), row.value(QStringLiteral("times"))))
                                     .toString();
            // A prefix test, because times holds "2015" in one table and "2015-12-31" in another.
            // With a unit but no year given, the unit's rows of any year are skipped.
            if (!leftUnit.isEmpty() && unit == leftUnit && year.startsWith(leftYear))
                continue;
            QStringList cells;
            // The map runs in key order, so the cells come out alike whatever the column order of
            // the table. A null cell is dropped and reads the same as a column that is not there.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (!db::isNullValue(it.value()))
                    cells << it.key() + QLatin1Char('=') + it.value().toString();
            rows << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
        // The select names no order, so the rows are sorted here; duplicates stay, and a row
        // written twice still shows as a difference.
        rows.sort();
        out += rows;
    }
    return out;
}

}  // namespace quorin::annualworkbench::test
