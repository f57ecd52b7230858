#include "annualreports/logic/BureauAudit.h"

#include <QMap>
#include <algorithm>

#include "annualreports/logic/BureauUnits.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "report/BalanceSheets.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

const QString kNotANumber = u"特殊行行号必须为数值!"_s;
const QString kEmptyRow = u"不能为空!请重新特殊行行号!"_s;

// The two tables the audit reads and flags.
struct AuditTable {
    QString name;
    QString year;   // its report year column
};
const AuditTable kAssets{u"g_gdzcb"_s, u"gbyear"_s};
const AuditTable kBalance{u"g_zcfzb"_s, u"zbyear"_s};

QString YearOf(const AuditTable &t, const QString &alias = {})
{
    return u"coalesce("_s + (alias.isEmpty() ? QString() : alias + u"."_s) + t.year + u",'')"_s;
}

// A statement's text with its values, in the order of their marks.
struct Sql {
    QString text;
    QVariantList params;
};

// The amount of a row of a unit's year within a grouped statement, to the cent; 0 when the row
// is missing or empty. Of two rows with one number the larger is taken, so that the result
// never depends on the order the engine reads them in.
Sql RowAmount(const QString &column, int row)
{
    return {u"coalesce(max(case when rowss=? then round(cast("_s + column + u" as numeric),2) end),0)"_s, {row}};
}

// "rowss in (?, ...)" over the rows.
Sql RowsIn(const QList<int> &rows)
{
    Sql s{u"rowss in ("_s, {}};
    for (int i = 0; i < rows.size(); ++i) {
        s.text += i ? u",?"_s : u"?"_s;
        s.params << rows.at(i);
    }
    s.text += u")"_s;
    return s;
}

// The units and years of the fixed-asset table, of the units not barred, whose amount of the total
// row differs from the sum of the plus rows minus the minus rows.
Sql AssetYearsFailing(const FixedAssetSum &sum, const SqlCondition &notBarred)
{
    QList<int> rows{sum.total};
    rows << sum.plus << sum.minus;
    const Sql in = RowsIn(rows);
    Sql s{u"select comid, "_s + YearOf(kAssets) + u" from g_gdzcb where "_s + in.text + notBarred.text
              + u" group by comid, "_s + YearOf(kAssets) + u" having round("_s,
          in.params + notBarred.params};
    bool first = true;
    for (int row : sum.plus) {
        const Sql v = RowAmount(u"moneys"_s, row);
        s.text += (first ? QString() : u" + "_s) + v.text;
        s.params << v.params;
        first = false;
    }
    for (int row : sum.minus) {
        const Sql v = RowAmount(u"moneys"_s, row);
        s.text += u" - "_s + v.text;
        s.params << v.params;
    }
    const Sql t = RowAmount(u"moneys"_s, sum.total);
    s.text += u",2) <> "_s + t.text;
    s.params << t.params;
    return s;
}

// The units and years of the balance sheet where neither the fixed-asset table's opening total
// (row 2) is one of the opening amounts of the three formats' fixed-asset rows (9, 36, 64), nor
// its closing total (row 5) one of their closing amounts. A year of the balance sheet without a
// fixed-asset table compares 0. Only the units not barred.
Sql SheetYearsFailing(const SqlCondition &notBarred)
{
    const QList<int> formats{9, 36, 64};
    Sql s{u"select z.comid, z.yr from (select comid, "_s + YearOf(kBalance) + u" as yr"_s, {}};
    for (const char *column : {"begins", "ends"})
        for (int row : formats) {
            const Sql v = RowAmount(QString::fromLatin1(column), row);
            s.text += u", "_s + v.text + u" as "_s + QString::fromLatin1(column).left(1) + QString::number(row);
            s.params << v.params;
        }
    s.text += u" from g_zcfzb where 1=1"_s + notBarred.text + u" group by comid, "_s + YearOf(kBalance)
              + u") z left join (select comid, "_s + YearOf(kAssets) + u" as yr"_s;
    s.params << notBarred.params;
    for (const auto &[alias, row] : {std::pair{"s", 2}, std::pair{"e", 5}}) {
        const Sql v = RowAmount(u"moneys"_s, row);
        s.text += u", "_s + v.text + u" as "_s + QString::fromLatin1(alias);
        s.params << v.params;
    }
    const Sql in = RowsIn({2, 5});
    s.text += u" from g_gdzcb where "_s + in.text + notBarred.text + u" group by comid, "_s + YearOf(kAssets)
              + u") g on g.comid = z.comid and g.yr = z.yr where "_s;
    s.params << in.params << notBarred.params;
    QStringList checks;
    for (const auto &[side, prefix] : {std::pair{"s", "b"}, std::pair{"e", "e"}}) {
        QStringList differs;
        for (int row : formats)
            differs << u"coalesce(g.%1,0) <> z.%2%3"_s.arg(QString::fromLatin1(side), QString::fromLatin1(prefix)).arg(row);
        checks << u"("_s + differs.join(u" and "_s) + u")"_s;
    }
    s.text += checks.join(u" or "_s);
    return s;
}

// Clears the flags of the units not barred and flags the rows of every unit and year the statement
// names, writing only the rows whose flag changes; in one writing transaction, one run at a time
// on the table.
AuditOutcome FlagYears(const db::Database &db, const AuditTable &table, const Sql &failing, const SqlCondition &notBarred,
                       const AuditProgress &progress)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    LockRun(db, RunKey{u"管理局年报审核标志 "_s + table.name, {}, {}});
    AuditOutcome outcome;
    // (a count over the grouped units: the engines hash it, where a count of distinct values sorts)
    outcome.units = db.scalar(u"select count(*) from (select comid from "_s + table.name + u" where 1=1"_s
                                  + notBarred.text + u" group by comid) u"_s,
                              notBarred.params)
                        .toInt();
    if (progress)
        progress(0, outcome.units);
    // the failing years are found once and read twice: for the flag and for the rows it changes
    const QString flag = u"case when (comid, "_s + YearOf(table) + u") in (select comid, yr from failing) then '1' else '0' end"_s;
    db.execute(u"with failing(comid, yr) as materialized ("_s + failing.text + u") update "_s + table.name + u" set cw = "_s
                   + flag + u" where coalesce(cw,'') <> "_s + flag + notBarred.text,
               failing.params + notBarred.params);
    transaction.commit();
    if (progress)
        progress(outcome.units, outcome.units);
    outcome.list = {u"select distinct comid as 单位代码, comname as 单位名称, "_s + YearOf(table) + u" as 年度 from "_s
                        + table.name + u" where cw='1'"_s + notBarred.text + u" order by 单位代码, 年度"_s,
                    notBarred.params};
    return outcome;
}

// A listing rule's statement: the rows of the table at the row number, with the value column, of
// the units not barred.
ListQuery ListedRows(const AuditTable &table, const QString &valueColumn, const QString &valueCaption, int row,
                     const SqlCondition &notBarred, const QString &condition, const QVariantList &params = {})
{
    return {u"select comid as 单位代码, comname as 单位名称, "_s + YearOf(table) + u" as 年度, rowss as 行, "_s + valueColumn
                + u" as "_s + valueCaption + u" from "_s + table.name + u" where rowss=? and "_s + condition
                + notBarred.text + u" order by comid, "_s + table.year + u", rowss"_s,
            QVariantList{row} + params + notBarred.params};
}

// A stored amount as the clerk reads it: its own digits, not rounded.
QString StoredAmountText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? NumberText(number) : value.toString();
}

}  // namespace

std::optional<FixedAssetSum> FixedAssetSumOf(AuditRule rule)
{
    switch (rule) {
    case AuditRule::OpeningPlusChanges:
        return FixedAssetSum{5, {2, 3}, {4}};
    case AuditRule::TotalOfKinds:
        return FixedAssetSum{14, {15, 20, 21, 28, 29, 30}, {}};
    default:
        return std::nullopt;
    }
}

bool FlagsUnits(AuditRule rule)
{
    return rule == AuditRule::OpeningPlusChanges || rule == AuditRule::TotalOfKinds || rule == AuditRule::SheetTotalsMatch;
}

bool AsksRowNumber(AuditRule rule)
{
    return !FlagsUnits(rule) && rule != AuditRule::FirstRowFilled;
}

bool AsksName(AuditRule rule)
{
    return rule == AuditRule::NameContains || rule == AuditRule::NameLacks;
}

int TypedRowNumber(const QString &typed, const QString &field)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        throw Refusal(kEmptyRow, field);
    bool ok = false;
    const int row = text.toInt(&ok);
    if (!ok)
        throw Refusal(kNotANumber, field);
    return row;
}

AuditOutcome RunFlagRule(const db::Database &db, const Session &session, AuditRule rule, const AuditProgress &progress)
{
    if (!FlagsUnits(rule))
        return {};
    const SqlCondition notBarred = BureauNotBarred(db, session, u"comid"_s);
    if (rule == AuditRule::SheetTotalsMatch)
        return FlagYears(db, kBalance, SheetYearsFailing(notBarred), notBarred, progress);
    return FlagYears(db, kAssets, AssetYearsFailing(*FixedAssetSumOf(rule), notBarred), notBarred, progress);
}

AuditOutcome RunListingRule(const db::Database &db, const Session &session, AuditRule rule, const QString &typedRow,
                            const QString &name)
{
    AuditOutcome outcome;
    if (rule != AuditRule::FirstRowFilled && !AsksRowNumber(rule))
        return outcome;
    // the row is read before anything is
    const int row = rule == AuditRule::FirstRowFilled ? 1 : TypedRowNumber(typedRow);
    db::Transaction transaction(db);
    const SqlCondition notBarred = BureauNotBarred(db, session, u"comid"_s);
    const auto listed = [&](const AuditTable &table, const QString &column, const QString &caption, const QString &condition,
                            const QVariantList &params = {}) {
        outcome.list = ListedRows(table, column, caption, row, notBarred, condition, params);
    };
    const auto summed = [&](const AuditTable &table, const QString &column) {
        outcome.hasSum = true;
        outcome.sum = StoredAmountText(db.scalar(u"select sum("_s + column + u") from "_s + table.name + u" where rowss=? and "_s
                                                     + column + u" is not null"_s + notBarred.text,
                                                 QVariantList{row} + notBarred.params));
        listed(table, column, u"数值"_s, column + u" is not null"_s);
    };
    switch (rule) {
    case AuditRule::FirstRowFilled:
        listed(kAssets, u"moneys"_s, u"值"_s, u"moneys is not null"_s);
        break;
    case AuditRule::AssetRowEmpty:
        summed(kAssets, u"moneys"_s);
        break;
    case AuditRule::OpeningEmpty:
        summed(kBalance, u"begins"_s);
        break;
    case AuditRule::ClosingEmpty:
        summed(kBalance, u"ends"_s);
        break;
    case AuditRule::NameEmpty:
        listed(kBalance, u"ends"_s, u"数值"_s, u"coalesce(zbname,'')=''"_s);
        break;
    case AuditRule::NameContains:
        listed(kBalance, u"ends"_s, u"数值"_s, u"zbname like ?"_s, {db::likeContaining(name)});
        break;
    case AuditRule::NameLacks:
        listed(kBalance, u"ends"_s, u"数值"_s, u"zbname not like ?"_s, {db::likeContaining(name)});
        break;
    default:
        break;
    }
    transaction.commit();
    return outcome;
}

AuditOutcome RunBalanceFormula(const db::Database &db, const Session &session, const BalanceFormula &formula,
                               const AuditProgress &progress)
{
    // Every row typed is read first: a line that is no whole number stops the run before anything
    // is cleared.
    const int total = TypedRowNumber(formula.totalRow, u"hj1"_s);
    QMap<int, int> weights;   // row -> how often it is added (negative: subtracted)
    for (int k = 0; k < int(formula.lines.size()); ++k) {
        const FormulaLine &line = formula.lines.at(k);
        if (!line.checked)
            continue;
        const int row = TypedRowNumber(line.row, u"h%1"_s.arg(k + 1));
        // the operator written to the right of the line before stands in front of this one
        const bool adds = k == 0 || formula.lines.at(k - 1).op.trimmed() == u"+"_s;
        weights[row] += adds ? 1 : -1;
    }
    const QString column = formula.opening ? u"begins"_s : u"ends"_s;
    QList<int> rows{total};
    for (auto it = weights.cbegin(); it != weights.cend(); ++it)
        if (!rows.contains(it.key()))
            rows << it.key();
    Sql values{u"select comid, yr from (select comid, "_s + YearOf(kBalance) + u" as yr"_s, {}};
    for (int i = 0; i < rows.size(); ++i) {
        const Sql v = RowAmount(column, rows.at(i));
        values.text += u", "_s + v.text + u" as v%1"_s.arg(i);
        values.params << v.params;
    }
    const Sql in = RowsIn(rows);
    const SqlCondition notBarred = BureauNotBarred(db, session, u"comid"_s);
    values.text += u" from g_zcfzb where "_s + in.text + notBarred.text + u" group by comid, "_s + YearOf(kBalance)
                   + u") t where round("_s;
    values.params << in.params << notBarred.params;
    QStringList terms;
    for (auto it = weights.cbegin(); it != weights.cend(); ++it) {
        if (it.value() == 0)
            continue;
        terms << u"? * v%1"_s.arg(rows.indexOf(it.key()));
        values.params << it.value();
    }
    values.text += (terms.isEmpty() ? u"0"_s : terms.join(u" + "_s)) + u",2) <> v0"_s;
    return FlagYears(db, kBalance, values, notBarred, progress);
}

const QList<FormulaPreset> &FormulaPresets()
{
    static const QList<FormulaPreset> presets = [] {
        // each preset checks a total of the balance sheet: its line and parts are the sheet's
        const struct {
            const char *name;
            const char16_t *caption;
            int tab;
            int totalLine;
            bool hidden;
        } shown[] = {
            {"RadioButton14", u"行政单位资产合计", 0, 1, false},
            {"RadioButton15", u"行政单位资产部合计", 0, 13, false},
            {"RadioButton16", u"行政单位负债合计", 0, 15, false},
            {"RadioButton18", u"行政单位净资产合计", 0, 20, false},
            {"RadioButton17", u"行政单位负债部合计", 0, 30, false},
            {"RadioButton19", u"事业单位资产合计", 1, 31, false},
            {"RadioButton22", u"事业单位固定资产净值合计", 1, 38, false},
            {"RadioButton20", u"事业单位资产部合计", 1, 43, false},
            {"RadioButton21", u"事业单位负债合计", 1, 44, false},
            {"RadioButton24", u"事业单位净资产合计", 1, 49, false},
            {"RadioButton23", u"事业单位负债部合计", 1, 60, false},
            {"RadioButton25", u"一、资产合计", 2, 61, false},
            {"RadioButton26", u"二、负债合计", 2, 71, false},
            {"RadioButton27", u"四、所有者权益合计", 2, 79, false},
            {"RadioButton28", u"资产总计", 2, 86, false},
            {"RadioButton29", u"负债总计", 2, 87, false},
            {"RadioButton30", u"净资产总计", 2, 88, false},
            {"RadioButton31", u"国有资产总量", 2, 88, true},
        };
        const report::Sheet &sheet = report::BureauAnnualBalanceSheet().totals;
        QList<FormulaPreset> list;
        for (const auto &p : shown) {
            FormulaPreset preset{QString::fromLatin1(p.name), QString::fromUtf16(p.caption), p.tab, p.totalLine, {}, p.hidden};
            for (const report::CrossSum &sum : sheet.sums)
                if (sum.total == report::BureauLineName(p.totalLine)) {
                    for (const QString &part : sum.parts)
                        preset.operands << report::BureauLineOf(part);
                    break;
                }
            list << preset;
        }
        return list;
    }();
    return presets;
}

QStringList FormulaPresetTabs()
{
    return {u"行政单位"_s, u"事业单位"_s, u"企业化管理事业单位"_s};
}

void ApplyPreset(BalanceFormula &formula, const FormulaPreset &preset)
{
    formula.totalRow = QString::number(preset.totalRow);
    for (int k = 0; k < int(formula.lines.size()); ++k) {
        FormulaLine &line = formula.lines[k];
        if (k < preset.operands.size())
            line.row = QString::number(preset.operands.at(k));
        else if (k < 8)
            line.row.clear();
        line.checked = k < preset.operands.size();
    }
}

QStringList AuditDetailHeadings(AuditRule rule)
{
    switch (rule) {
    case AuditRule::OpeningPlusChanges:
        return {u"年初固定资产总额"_s, u"本年度增加总额"_s, u"本年度减少总额"_s, u"年末固定资产总额"_s, u"年末差额"_s};
    case AuditRule::TotalOfKinds:
        return {u"固定资产总额"_s, u"房屋构筑物总额"_s, u"专用设备总额"_s, u"一般设备总额"_s,
                u"文物及陈列品总额"_s, u"图书总额"_s, u"其他总额"_s};
    case AuditRule::AssetRowEmpty:
        return {u"合计数值"_s};
    default:
        return {};
    }
}

QStringList AuditDetailValues(const db::Database &db, const Session &session, AuditRule rule, const QString &unit,
                              const QString &year)
{
    const std::optional<FixedAssetSum> sum = FixedAssetSumOf(rule);
    if (!sum)
        return {};
    // the rows in their order on the sheet, as the headings name them
    QList<int> rows{sum->total};
    rows << sum->plus << sum->minus;
    std::sort(rows.begin(), rows.end());
    const Sql in = RowsIn(rows);
    const SqlCondition notBarred = BureauNotBarred(db, session, u"comid"_s);
    QMap<int, QString> stored;
    for (const QVariantMap &r : db.rows(u"select rowss, moneys from g_gdzcb where comid=? and "_s + YearOf(kAssets) + u"=? and "_s
                                            + in.text + notBarred.text + u" order by rowss"_s,
                                        QVariantList{unit, year} + in.params + notBarred.params)) {
        const int row = r.value(u"rowss"_s).toInt();
        if (!stored.contains(row))
            stored.insert(row, StoredAmountText(r.value(u"moneys"_s)));
    }
    QStringList values;
    for (int row : rows)
        values << stored.value(row);
    if (rule == AuditRule::OpeningPlusChanges) {
        // the closing amount as the opening, additions and reductions give it, beside the stored one
        double computed = 0;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == sum->total)
                continue;
            values[i] = NormalizeNumberStr(values.at(i));
            computed += sum->plus.contains(rows.at(i)) ? values.at(i).toDouble() : -values.at(i).toDouble();
        }
        values << DecimalText(computed, 2);
    } else {
        for (QString &v : values)
            v = NormalizeNumberStr(v);
    }
    return values;
}

}  // namespace quorin::annualreports
