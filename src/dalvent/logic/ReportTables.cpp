/*
 * Report rows of the package are turned into rows of several target tables, driven by a list of
 * steps that name the report set, the sheets, the target table and where each column's value comes
 * from. ConvertReportTables streams the rows of each step through ReportTableRow, collects the
 * results per table, checks scope and values, and only then opens a transaction that deletes and
 * reinserts the rows of the units found. Two steps fill the same table, so rows are grouped by
 * table and not by step.
 */
#include "dalvent/logic/ReportTables.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

using RtColumn = ReportTableColumn;
using RtFrom = ReportTableColumn::From;

// "column:cell column:cell ..." as plain cell columns.
QList<RtColumn> reportCellColumns(const QString &pairs)
{
    // "zms:num6" gives column zms, read from cell num6. Each pair needs its colon, or parts[1]
    // would be out of range. The code table set here is a filler that Cell columns do not read.
    QList<RtColumn> columns;
    for (const QString &pair : pairs.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(u':');
        columns << RtColumn{parts[0], RtFrom::Cell, parts[1], ReportCode::DebtChange, {}};
    }
    return columns;
}

// The text in `otherwise` is used when the cell's code is not in the table, which includes an
// empty cell; {} leaves the column empty in that case.
RtColumn reportCodeColumn(const QString &column, const QString &cell, ReportCode table, const QString &otherwise)
{
    return {column, RtFrom::Code, cell, table, otherwise};
}

// Codes are matched as text, leading zero included: Relation knows "01" but not "1", while Control
// has one-digit codes. SheetTitle is keyed by the sheet number as QString::number writes it. The
// map is static, so the reference returned stays valid.
const QHash<QString, QString> &reportCodesOf(ReportCode table)
{
    static const QMap<ReportCode, QHash<QString, QString>> tables = {
        {ReportCode::DebtChange,
         {{u"01"_s, u"盘盈(账外债权入帐)"_s},
          {u"02"_s, u"债务人破产，倒闭，死亡造成损失"_s},
          {u"03"_s, u"债务人被吊销，注销造成损失"_s},
          {u"04"_s, u"国际政治因素造成损失"_s},
          {u"05"_s, u"逾期3年以上损失"_s},
          {u"06"_s, u"其他原因填报损失"_s}}},
        {ReportCode::Relation,
         {{u"01"_s, u"上级单位"_s}, {u"02"_s, u"下级所属单位"_s}, {u"03"_s, u"合同单位"_s}, {u"04"_s, u"其他"_s}}},
        {ReportCode::InvestmentForm,
         {{u"01"_s, u"独资"_s},
          {u"02"_s, u"控股"_s},
          {u"03"_s, u"参股"_s},
          {u"04"_s, u"事业单位"_s},
          {u"05"_s, u"有价证券"_s},
          {u"06"_s, u"其他"_s}}},
        {ReportCode::Control, {{u"1"_s, u"直属"_s}, {u"2"_s, u"控制"_s}, {u"3"_s, u"其他"_s}}},
        {ReportCode::InvestmentChange,
         {{u"01"_s, u"盘盈"_s},
          {u"02"_s, u"盘亏"_s},
          {u"03"_s, u"毁损"_s},
          {u"04"_s, u"贪污，盗窃，诈骗损失"_s},
          {u"05"_s, u"司法败诉强制执行损失"_s},
          {u"06"_s, u"被投资人破产，倒闭，死亡造成损失"_s},
          {u"07"_s, u"被投资人被吊销，注销造成损失"_s},
          {u"08"_s, u"国际政治因素造成损失"_s},
          {u"09"_s, u"被投资人连续3年以上停止经营造成损失"_s},
          {u"10"_s, u"其他原因填报损失"_s}}},
        {ReportCode::GuaranteeForm,
         {{u"01"_s, u"土地"_s},
          {u"02"_s, u"房屋"_s},
          {u"03"_s, u"其他固定资产"_s},
          {u"04"_s, u"流动资产"_s},
          {u"05"_s, u"无形资产"_s},
          {u"06"_s, u"其他"_s}}},
        {ReportCode::SheetTitle,
         {{u"8"_s, u"事业单位应收账款清查明细表"_s},
          {u"9"_s, u"事业单位预付账款清查明细表"_s},
          {u"10"_s, u"事业单位其他应收账款清查明细表"_s},
          {u"12"_s, u"事业单位应付账款清查明细表"_s},
          {u"13"_s, u"事业单位预收账款清查明细表"_s},
          {u"14"_s, u"事业单位其他应付账款清查明细表"_s},
          {u"15"_s, u"事业单位其他负债清查明细表"_s}}},
        {ReportCode::AccountChange,
         {{u"01"_s, u"盘盈"_s}, {u"02"_s, u"找不到债权人，无法支付"_s}, {u"03"_s, u"其他原因填列"_s}}},
    };
    // The lookup has no fallback for a table without an entry, so a new ReportCode needs one
    // above.
    return tables.find(table).value();
}

// The second number of a step is the rsid, followed by its sheets. Both are needed to pick the
// source: sheet 6 under rsid 1 goes to xz6j05, under rsid 2 to dwtzqk6.
QList<ReportTableStep> makeTableSteps()
{
    const QString debts = u"zms:num6 zmsyn:num7 zmsys:num8 zj:num9 js:num10 qcs:num11"_s;
    // Steps 2 and 3 differ in table, sheet and the column that takes str2. An unknown code for
    // ybdwgx falls back to 上级单位, while one for bdyy leaves the column empty.
    const auto debtTable = [&](int number, const QString &table, const QString &first, int sheet) {
        return ReportTableStep{number, 1, {sheet}, table,
                               reportCellColumns(first + u":str2 kxxz:str4"_s)
                                   << reportCodeColumn(u"ybdwgx"_s, u"str5"_s, ReportCode::Relation, u"上级单位"_s)
                                   << reportCellColumns(debts)
                                   << reportCodeColumn(u"bdyy"_s, u"str12"_s, ReportCode::DebtChange, {})
                                   << reportCellColumns(u"bz:str13"_s)};
    };
    // Steps 9 and 10 write to one table, so their column names must stay the same: the insert
    // takes its column list from the first row collected. yl2 keeps the sheet number and yl3 the
    // constant "0" or "1", which tell the rows apart afterwards.
    const auto accounts = [&](int number, const QList<int> &sheets, const QString &kind) {
        return ReportTableStep{number, 2, sheets, u"sydwzkb0"_s,
                               QList<RtColumn>{{u"bm"_s, RtFrom::SheetTitle, {}, ReportCode::SheetTitle, {}}}
                                   << reportCellColumns(u"zwfmc:str2 kxxx:str4"_s)
                                   << reportCodeColumn(u"ybdwgx"_s, u"str5"_s, ReportCode::Relation, u"上级单位"_s)
                                   << reportCellColumns(debts)
                                   << reportCodeColumn(u"bdyy"_s, u"str12"_s, ReportCode::AccountChange, u"盘盈"_s)
                                   << reportCellColumns(u"bz:str13"_s)
                                   << RtColumn{u"yl2"_s, RtFrom::SheetNumber, {}, ReportCode::SheetTitle, {}}
                                   << RtColumn{u"yl3"_s, RtFrom::Constant, {}, ReportCode::SheetTitle, kind}};
    };
    return {
        {1, 1, {6}, u"xz6j05"_s,
         reportCellColumns(u"zqmc:str2 fxrq:num4 tzrq:num5 dqr:num6 pmll:num7 pmje:num8 ystzje:num9 zms:num10 zj:num11"
               " js:num12 qcs:num13"_s)
             << reportCodeColumn(u"bdyy"_s, u"str14"_s, ReportCode::DebtChange, {}) << reportCellColumns(u"bz:str15"_s)},
        debtTable(2, u"xz7j06"_s, u"zwfmc"_s, 7),
        debtTable(3, u"xz8j07"_s, u"zqfmc"_s, 8),
        {4, 1, {34}, u"class_10"_s,
         reportCellColumns(u"fclassid:str2 flistid:str4 fname:str5 fplace:str6 fpaytotal:num7 fkgdate:num8 fusedate:num9"
               " farea:num10 fusemo_total:num11 fusemo_memo:num12 fusebehind:num13 fbrow:num14 flease:num15"
               " funused:num16 fother:num17 fbrow_unit:str18 flease_unit:str19 fbecause:str20 fmemo:str21"_s)},
        {5, 1, {35}, u"xz35j11"_s,
         reportCellColumns(u"dwmc:str1 lsgx:str3 dwxz:str4 cstzxj:num5 cstzhz:num6 cstzsw:num7 ljsjtz:num8 hqfwzc:num9"
               " hqfwfz:num10 hqfwjzc:num11 hqfwsr:num12 hqfwjy:num13 zyjgzc:num14 dnyssy:num15 dnsssy:num16"
               " bz:str17"_s)},
        {6, 1, {36}, u"xz36j12"_s,
         reportCellColumns(u"jjstmc:str1 cstzxj:num3 cstzhb:num4 cstzsw:num5 ljtze:num6"_s)
             << reportCodeColumn(u"tzxs"_s, u"str7"_s, ReportCode::InvestmentForm, {})
             << reportCellColumns(u"cgbl:num8 jjstzc:num9 jjstfz:num10 jjstqy:num11 jjstsr:num12 jjstlr:num13 dnyssy:num14"
                      " dnsssy:num15"_s)},
        {7, 2, {6}, u"dwtzqk6"_s,
         reportCellColumns(u"btzdw:str1 zms:num3 zj:num4 js:num5 qcs:num6 cstzxj:num7 cstzhb:num8 cstzsw:num9 ljsjtz:num10"_s)
             << reportCodeColumn(u"sf"_s, u"str11"_s, ReportCode::Control, u"直属"_s)
             << reportCodeColumn(u"tzxs"_s, u"str12"_s, ReportCode::InvestmentForm, u"独资"_s)
             << reportCellColumns(u"cgbl:num13 btzzc:num14 btzfz:num15 btzqy:num16 btzsr:num17 btzlr:num18 dnyssy:num19"
                      " dnsssy:num20 zqgmrq:num21 zqtzje:num22 zqpmje:num23"_s)
             << reportCodeColumn(u"bdyy"_s, u"str24"_s, ReportCode::InvestmentChange, u"盘盈"_s)},
        {8, 2, {7}, u"sydwqkdb7"_s,
         reportCellColumns(u"dbsx:str2 bdbmc:str3 bdbxz:str4"_s)
             << reportCodeColumn(u"bdbgx"_s, u"str5"_s, ReportCode::Relation, u"上级单位"_s)
             << reportCodeColumn(u"dbfs"_s, u"str6"_s, ReportCode::GuaranteeForm, u"土地"_s)
             << reportCellColumns(u"dbzl:str7 dbzcjz:num8 dbjz:str9 dbje:num10 dkje:num11 ychje:num12 yqwhje:num13"_s)
             << RtColumn{u"sf"_s, RtFrom::YesNo, u"str14"_s, ReportCode::Control, {}} << reportCellColumns(u"bz:str15"_s)},
        accounts(9, {8, 9, 10}, u"0"_s),
        accounts(10, {12, 13, 14, 15}, u"1"_s),
    };
}

QString tableValueOf(const RtColumn &c, const ReportRow &row)
{
    switch (c.from) {
    case RtFrom::Cell:
        return row.cellText(c.cell);
    // With AccountChange, "02" gives 找不到债权人，无法支付, whereas "2" or an empty cell gives the step's
    // own text, 盘盈.
    case RtFrom::Code:
        return ReportCodeText(c.codes, row.cellText(c.cell)).value_or(c.text);
    case RtFrom::Constant:
        return c.text;
    case RtFrom::SheetTitle:
        return ReportCodeText(ReportCode::SheetTitle, QString::number(row.sheetId())).value_or(QString());
    case RtFrom::SheetNumber:
        return QString::number(row.sheetId());
    // Just an exact "0" means 否; anything else, an empty cell too, becomes 是.
    case RtFrom::YesNo:
        return row.cellText(c.cell) == u"0"_s ? u"否"_s : u"是"_s;
    }
    return {};
}

// A text cell for a column the table keeps as a number: nothing when empty (the figure is then
// missing), the text otherwise (the row check refuses one that is no number).
QVariant reportStoredValue(const db::TableDef *table, const QString &column, const QString &text)
{
    const db::ColumnDef *def = table ? table->column(column) : nullptr;
    // A column without a definition gets its text unchanged. For a number column, a null figure
    // arrives here as an empty text and leaves as null, so it is stored neither as zero nor as an
    // empty string.
    if (def && def->type != db::ColumnType::Text && text.isEmpty())
        return {};
    return text;
}

}  // namespace

std::optional<QString> ReportCodeText(ReportCode table, const QString &codeColumn)
{
    const QHash<QString, QString> &codes = reportCodesOf(table);
    const auto it = codes.constFind(codeColumn);
    if (it == codes.constEnd())
        return std::nullopt;
    return *it;
}

const QList<ReportTableStep> &ReportTableSteps()
{
    static const QList<ReportTableStep> steps = makeTableSteps();
    return steps;
}

// Ten steps give nine tables, as sydwzkb0 is listed once, at its first step. ConvertReportTables
// relies on that: a second delete for the same table would remove the rows just inserted.
QStringList ReportFilledTables()
{
    QStringList tables;
    for (const ReportTableStep &step : ReportTableSteps())
        if (!tables.contains(step.table))
            tables << step.table;
    return tables;
}

QVariantMap ReportTableRow(const ReportTableStep &step, const ReportRow &row, const ReportStamp &stamp,
                           const QString &year)
{
    // The map sorts by column name, so the rows of a step yield their values in one and the same
    // order. The four stamp columns go in last and would replace a step column of the same name.
    QVariantMap values;
    for (const RtColumn &c : step.columns)
        values.insert(c.column, tableValueOf(c, row));
    values.insert(u"dwbm"_s, stamp.code);
    values.insert(u"dwname"_s, stamp.name);
    values.insert(u"updwdm"_s, stamp.parent);
    values.insert(u"nd"_s, year);
    return values;
}

ReportTablesResult ConvertReportTables(const db::Database &target, const db::Database &package, const UnitScope &scope,
                                       const ReportTablesRequest &request)
{
    const QList<ReportTableStep> &steps = ReportTableSteps();
    const ReportUnits units = ReadReportUnits(package);

    // every row of the package is read and mapped before the target is touched
    struct TableRows {
        QStringList columns;
        QList<QVariantList> rows;
        QList<ReceivedRow> sources;   // the unit, sheet and line each row came from
    };
    QHash<QString, TableRows> tables;
    QSet<QString> stamped;
    ReportTablesResult result;
    int done = 0;
    for (const ReportTableStep &step : steps) {
        // Taken anew for each step, since adding a key to a QHash can move its values; the
        // callback below adds none.
        TableRows &rows = tables[step.table];
        const db::TableDef *def = db::SchemaRegistry::instance().find(step.table);
        ForEachReportRow(package, ReportFilter{step.rsid, step.sheets, {}}, [&](const ReportRow &row) {
            const ReportStamp stamp = StampOf(units, row.unitId());
            const QVariantMap values = ReportTableRow(step, row, stamp, request.year.left(4));
            // One column list serves the whole table, taken from its first row. It fits the later
            // rows because keys() and the iteration below both follow the map's sorted order.
            if (rows.columns.isEmpty())
                rows.columns = values.keys();
            QVariantList list;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                list << reportStoredValue(def, it.key(), it.value().toString());
            rows.rows << list;
            rows.sources << ReceivedRow{u"%1（单位%2，表%3）"_s.arg(ReportTableName(), row.unitId()).arg(row.sheetId()),
                                        row.indexRowPos()};
            // The cut code is collected, since that is what dwbm stores and what the delete looks
            // for.
            stamped.insert(stamp.code);
        });
        if (request.progress)
            request.progress(++done, static_cast<int>(steps.size()));
    }
    if (stamped.isEmpty())
        throw Refusal(u"资产清查报表数据库中没有可导入的报表数据，报表数据未改变。"_s);

    result.units = QStringList(stamped.begin(), stamped.end());
    // A QSet has no fixed order; sorting gives the lock key and the delete chunks the same order
    // whenever the units are the same.
    result.units.sort();
    for (const QString &unit : result.units)
        scope.require(unit);
    // Rows are checked here and not while inserting, so a refused row can be named by its unit,
    // sheet and line before the transaction opens.
    for (const QString &table : ReportFilledTables()) {
        const TableRows &rows = tables[table];
        for (int i = 0; i < rows.rows.size(); ++i)
            CheckReceivedRow(table, rows.columns, rows.rows[i], rows.sources[i]);
    }

    db::Transaction transaction(target, db::TransactionStart::Writing);
    LockRun(target, RunKey{u"清查报表导报表"_s, result.units, {}});
    for (const QString &table : ReportFilledTables()) {
        // the package's units' rows are replaced; other units' rows stay
        for (qsizetype from = 0; from < result.units.size(); from += 500) {
            // Chunks keep the bound values of one statement at 500 or fewer: 1200 units take three
            // deletes, of 500, 500 and 200. The condition is dwbm alone, whatever the year in nd.
            const QStringList chunk = result.units.mid(from, 500);
            QStringList marks;
            QVariantList params;
            for (const QString &unit : chunk) {
                marks << u"?"_s;
                params << unit;
            }
            target.execute(u"delete from %1 where dwbm in (%2)"_s.arg(table, marks.join(u", "_s)), params);
        }
        const TableRows &rows = tables[table];
        // Skipped only after the delete, so a table with no new rows still loses the old rows of
        // these units. Its column list is empty as well, since that comes from the first row.
        if (rows.rows.isEmpty())
            continue;
        db::BatchInsert batch = target.batchInsert(table, rows.columns);
        for (const QVariantList &row : rows.rows)
            batch.add(row);
        batch.finish();
        result.rows += static_cast<int>(rows.rows.size());
    }
    // One commit covers all the tables, so a failure at a later table does not leave the earlier
    // ones replaced.
    transaction.commit();
    return result;
}

}  // namespace quorin::dalvent
