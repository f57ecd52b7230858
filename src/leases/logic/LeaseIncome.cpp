/*
 * Adds up settled rent items in SQL, divides the net sums between the unit and the government pool
 * in whole fen, and stores the finished lines as a report run. Both Run functions follow one path:
 * check the period, resolve the unit, open a writing transaction, read grouped sums, round them,
 * split them, append the lines and commit. The List and Document functions read that stored run
 * back and recompute no figures, so a run has to come first. The helpers that build and read the
 * grouped statements depend on one fixed order of five sums: income, service invoices, exchange
 * receipts, tax, upkeep.
 */
#include "leases/logic/LeaseIncome.h"

#include <QHash>
#include <cmath>
#include <cstdlib>

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// Shares are worked out in whole fen because a fraction such as 0.1 has no exact double.
// SplitIncome passes in figures already rounded to two decimals.
long long IncomeFen(double amount)
{
    return Decimal::of(amount).fen();
}

// percent % of an amount in fen, rounded half away from zero
long long IncomePercentOf(long long fen, int percent)
{
    // The absolute value is rounded and the sign put back afterwards, since integer division cuts
    // toward zero and adding 50 to a negative number would pull it the wrong way. 6 % of 1225 fen
    // is 7350, plus 50 is 7400, which gives 74 for an exact 73.5; -1225 gives -74.
    const long long scaled = std::llabs(fen) * percent;
    const long long rounded = (scaled + 50) / 100;
    return fen < 0 ? -rounded : rounded;
}

double IncomeYuan(long long fen)
{
    return double(fen) / 100;
}

// The sums of the settled items, in the order the grouped statements select them.
QString IncomeSumColumns(const QString &when)
{
    // A non-empty condition is repeated in each of the five sums. If it holds a placeholder, the
    // caller has to bind the value five times, as RunIncomeReport does.
    const QString month = when.isEmpty() ? QString() : when + u" and "_s;
    const auto sumOf = [&](const QString &condition, const QString &column) {
        if (condition.isEmpty())
            return u"sum(%1)"_s.arg(column);
        // Rows that miss the condition add 0 instead of being filtered out, so one statement can
        // carry the month's sums beside those of a longer period.
        return u"sum(case when %1 then %2 else 0 end)"_s.arg(condition, column);
    };
    const QString service = month + u"invoicelx='服务性发票'"_s;
    const QString exchange = month + u"invoicelx='企事业往来'"_s;
    // IncomeSumNames and IncomeOfRow match these sums by position, so a change of order here has
    // to be made there too. The separator matters as well: IncomeAliased splits on it, so a
    // condition must not contain a comma followed by a space.
    return QStringList{sumOf(when, u"hsprice"_s), sumOf(service, u"hsprice"_s), sumOf(exchange, u"hsprice"_s),
                       sumOf(when, u"ssprice"_s), sumOf(when, u"wxprice"_s)}
        .join(u", "_s);
}

SettledIncome IncomeOfRow(const QVariantMap &row, const QStringList &columns)
{
    SettledIncome sums;
    // The targets stand in the order of IncomeSumColumns, and columns must hold the five names of
    // IncomeSumNames. A null sum reads as 0.
    double *figures[] = {&sums.income, &sums.serviceInvoices, &sums.exchangeReceipts, &sums.tax, &sums.upkeep};
    for (int i = 0; i < 5; ++i)
        *figures[i] = row.value(columns.at(i)).toDouble();
    return sums;
}

QStringList IncomeSumNames(const QString &prefix)
{
    // The prefix keeps two sets of sums apart in one row, such as m_hs for the month and y_hs for
    // the year.
    return {prefix + u"hs"_s, prefix + u"fw"_s, prefix + u"wl"_s, prefix + u"ss"_s, prefix + u"wx"_s};
}

QString IncomeAliased(const QString &sums, const QStringList &names)
{
    // Turns "sum(hsprice), ..." into "sum(hsprice) as m_hs, ...". There must be at least as many
    // names as sums, because at() requires an index that exists.
    QStringList parts = sums.split(u", "_s);
    for (int i = 0; i < parts.size(); ++i)
        parts[i] += u" as "_s + names.at(i);
    return parts.join(u", "_s);
}

// The pooling kind (a8) of the unit library's first unit of the name; none for a name it lacks.
QString IncomePoolingKind(const db::Database &db, const QString &unitName)
{
    return db.scalar(u"select top 1 a8 from hzfmb where a1=? order by dwdm"_s, {unitName}).toString().trimmed();
}

// The settled items of the leases registered under a unit of the scope.
SqlCondition IncomeItemsOf(const UnitScope &scope)
{
    // The scope applies to dwbm, the unit a lease is registered under, while the callers pick
    // items by zrbm, the owning unit. The text begins with " and", so it has to follow an existing
    // where clause, and its parameters are bound after those that stand earlier in the statement.
    const SqlCondition leases = scope.condition(u"dwbm"_s);
    return {u" and start='已结清' and djh in (select djh from ry_zdd where 1=1"_s + leases.text + u")"_s,
            leases.params};
}

QStringList UnitSummaryFields()
{
    // RunUnitSummary lists its values in exactly this order; a field added or moved here needs the
    // same change there.
    return {u"code"_s, u"sbys"_s, u"sqzfw"_s, u"sysy"_s, u"slj"_s, u"ssbys"_s, u"sslj"_s,
            u"wxbys"_s, u"wxlj"_s, u"fhbys"_s, u"fhlj"_s, u"zfbys"_s, u"zflj"_s};
}

QStringList IncomeReportFields()
{
    // The same order as the values in RunIncomeReport, month figure before year figure from the
    // tax on. The two invoice fields are stored for the month alone.
    return {u"code"_s,  u"address"_s, u"sbys"_s,  u"sqzfw"_s, u"sysy"_s,    u"slj"_s,    u"ssbys"_s,
            u"sslj"_s,  u"wxbys"_s,   u"wxlj"_s,  u"hjbqs"_s, u"hjlj"_s,    u"fhbys"_s,  u"fhlj"_s,
            u"zfbys"_s, u"zflj"_s,    u"zfgsbqs"_s, u"zfgslj"_s};
}

// An amount column of the prints: right-aligned, two decimals.
report::TableColumn IncomeMoneyColumn(const QString &caption, const QString &field, double width)
{
    return report::tableColumn(caption, field, width, Qt::AlignRight, 2);
}

}  // namespace

SettledIncome &SettledIncome::operator+=(const SettledIncome &other)
{
    // Adds the figures as they are. RunUnitSummary accumulates unrounded sums and rounds a copy
    // for each line, so rounding differences do not build up over the months.
    income += other.income;
    serviceInvoices += other.serviceInvoices;
    exchangeReceipts += other.exchangeReceipts;
    tax += other.tax;
    upkeep += other.upkeep;
    return *this;
}

SettledIncome SettledIncome::rounded() const
{
    // The values fill the struct by position and therefore follow the order in which its fields
    // are declared.
    return {RoundHalfAway(income, 2), RoundHalfAway(serviceInvoices, 2), RoundHalfAway(exchangeReceipts, 2),
            RoundHalfAway(tax, 2), RoundHalfAway(upkeep, 2)};
}

IncomeSplit SplitIncome(const SettledIncome &sums, const QString &poolingKind)
{
    const long long income = IncomeFen(RoundHalfAway(sums.income, 2));
    const long long tax = IncomeFen(RoundHalfAway(sums.tax, 2));
    const long long upkeep = IncomeFen(RoundHalfAway(sums.upkeep, 2));
    // Upkeep lowers the net amount but not the base of the 6 %. With income 1000.00, tax 50.00 and
    // upkeep 100.00 the net is 85000 fen and the business funds are 6 % of 95000, which is 5700
    // fen.
    const long long net = income - tax - upkeep;
    const long long businessFunds = IncomePercentOf(income - tax, 6);
    IncomeSplit split;
    split.toAccount = IncomeYuan(net);
    if (poolingKind.trimmed() == PooledByGovernmentKind()) {
        // Here the 65 % is rounded and the pool takes the remainder, so no fen is lost. A net of
        // 85000 fen returns 552.50 and pools 297.50; the 57.00 of business funds is a part of that
        // pooled sum, not a further deduction.
        const long long returned = IncomePercentOf(net, 65);
        split.returned = IncomeYuan(returned);
        split.pooled = IncomeYuan(net - returned);
        split.companyFunds = IncomeYuan(businessFunds);
    } else {
        // The pool receives just the 6 % and companyFunds stays 0. The example above gives 57.00
        // pooled and 793.00 returned. The returned part turns negative when the net is smaller
        // than the 6 %.
        split.pooled = IncomeYuan(businessFunds);
        split.returned = IncomeYuan(net - businessFunds);
    }
    return split;
}

// ---------------------------------------------------------------- the unit summary card

QString RunUnitSummary(const db::Database &db, const Session &session, const UnitScope &scope,
                       const UnitSummaryRequest &request, ScratchRun &run)
{
    bool yearOk = false;
    const int year = request.year.trimmed().toInt(&yearOk);
    // Four digits are required because the year becomes part of date texts that the statement
    // compares with the stored dates.
    if (!yearOk || year < 1000 || year > 9999)
        throw Refusal(u"年份有误！"_s);
    const QString unitName = ReportedUnitName(db, scope, request.unitCode).trimmed();
    const QString day = DateColumn(request.basis);
    // The reporting year starts in the previous December: 2007 begins at 2006-12-01.
    const QString from = u"%1-12-01"_s.arg(year - 1);
    // before the first of December, as the other lease reports bound their months
    const QString to = NextMonthText(year, 11);

    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString kind = IncomePoolingKind(db, unitName);
    // the months' sums in one statement; a month's sums since December are the running total
    const QStringList names = IncomeSumNames(u"m_"_s);
    QHash<QString, SettledIncome> byMonth;
    const QString month = u"left(%1,7)"_s.arg(day);
    const SqlCondition items = IncomeItemsOf(scope);
    // The database returns rows just for months that have items. Each row is keyed by the first
    // seven characters of the date, such as "2006-12", which is the form reportMonth.month is
    // looked up in.
    for (const QVariantMap &row :
         db.rows(u"select %1 as month, %2 from zdzjmx where zrbm=? and %3>=? and %3<?"_s.arg(
                     month, IncomeAliased(IncomeSumColumns({}), names), day)
                     + items.text + u" group by %1"_s.arg(month),
                 QVariantList{unitName, from, to} + items.params))
        byMonth.insert(row.value(u"month"_s).toString(), IncomeOfRow(row, names));

    QList<QVariantList> lines;
    SettledIncome sinceDecember;
    for (const ReportMonth &reportMonth : ReportYearMonths(year)) {
        // A month without settled items yields a SettledIncome of zeros, so it still gets its
        // line.
        const SettledIncome own = byMonth.value(reportMonth.month);
        // The running total relies on ReportYearMonths delivering the months in time order,
        // December first.
        sinceDecember += own;
        const SettledIncome monthSums = own.rounded(), total = sinceDecember.rounded();
        // The running split is computed from the running sums, not by adding up the monthly
        // splits. As each split rounds on its own, the months can differ from the total by some
        // fen.
        const IncomeSplit monthSplit = SplitIncome(monthSums, kind), totalSplit = SplitIncome(total, kind);
        lines << QVariantList{reportMonth.label, monthSums.income, monthSums.serviceInvoices,
                              monthSums.exchangeReceipts, total.income, monthSums.tax, total.tax, monthSums.upkeep,
                              total.upkeep, monthSplit.returned, totalSplit.returned, monthSplit.pooled,
                              totalSplit.pooled};
    }
    // The new run is kept in a local and handed to the caller after the commit. If anything throws
    // before that, the caller's run still names the earlier one.
    ScratchRun next = StartLeaseReportRun(db, session, run);
    AppendRows(db, next, UnitSummaryFields(), lines);
    tx.commit();
    run = next;
    return unitName;
}

QList<QPair<QString, QString>> UnitSummaryColumns()
{
    return {{u"code"_s, u"收款时间"_s},
            {u"sbys"_s, u"收入|本月数"_s},
            {u"sqzfw"_s, u"收入|其中：服务性发票"_s},
            {u"sysy"_s, u"收入|其中：企事业往来票据"_s},
            {u"slj"_s, u"收入|累计数"_s},
            {u"ssbys"_s, u"税收|本月数"_s},
            {u"sslj"_s, u"税收|累计数"_s},
            {u"wxbys"_s, u"维修及其他费用|本期数"_s},
            {u"wxlj"_s, u"维修及其他费用|累计数"_s},
            {u"fhbys"_s, u"转财政专户|返还单位|本期数"_s},
            {u"fhlj"_s, u"转财政专户|返还单位|累计数"_s},
            {u"zfbys"_s, u"转财政专户|政府统筹|本期数"_s},
            {u"zflj"_s, u"转财政专户|政府统筹|累计数"_s}};
}

ListQuery UnitSummaryList(const ScratchRun &run)
{
    return RunRowsList(run, UnitSummaryFields());
}

report::LaidOutDocument UnitSummaryDocument(const db::Database &db, const ScratchRun &run, const QString &unitName)
{
    // The figures come from the stored run through UnitSummaryList, so the print agrees with the
    // grid. The remarks column is bound to no field.
    report::TableDesign design;
    design.title = u"“非转经”资产单位汇总卡"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.unitLeft = u"产权单位：%1      负责人：            电话：            经办人：            电话："_s.arg(unitName);
    design.unitRight = u"出租      户    承包      户    自营      户"_s;
    design.fontSize = 8;
    design.columns = {report::tableColumn(u"收款时间"_s, u"code"_s, 16, Qt::AlignCenter),
                      IncomeMoneyColumn(u"收入（实收数）|本月数"_s, u"sbys"_s, 20),
                      IncomeMoneyColumn(u"收入（实收数）|其中：服务性发票"_s, u"sqzfw"_s, 20),
                      IncomeMoneyColumn(u"收入（实收数）|其中：企事业往来票据"_s, u"sysy"_s, 22),
                      IncomeMoneyColumn(u"收入（实收数）|累计数"_s, u"slj"_s, 20),
                      IncomeMoneyColumn(u"税  收|本月数"_s, u"ssbys"_s, 18),
                      IncomeMoneyColumn(u"税  收|累计数"_s, u"sslj"_s, 18),
                      IncomeMoneyColumn(u"维护及其它费用|本月数"_s, u"wxbys"_s, 18),
                      IncomeMoneyColumn(u"维护及其它费用|累计数"_s, u"wxlj"_s, 18),
                      IncomeMoneyColumn(u"转财政专户|返还单位|本月数"_s, u"fhbys"_s, 18),
                      IncomeMoneyColumn(u"转财政专户|返还单位|累计数"_s, u"fhlj"_s, 18),
                      IncomeMoneyColumn(u"转财政专户|政府统筹|本月数"_s, u"zfbys"_s, 18),
                      IncomeMoneyColumn(u"转财政专户|政府统筹|累计数"_s, u"zflj"_s, 18),
                      report::tableColumn(u"备  注"_s, QString(), 25)};
    return report::layoutReport(report::tableReport(design),
                                report::ReportTable::fromMaps(UnitSummaryList(run).rows(db)));
}

// ---------------------------------------------------------------- the income report

QString IncomeYearStart(const QString &year, const QString &month)
{
    // "2007" with "09" gives 2006-12-01, and with "12" gives 2007-12-01. Text that is no number
    // would count as year 0, so RunIncomeReport checks both values before calling this.
    const int y = year.trimmed().toInt();
    return u"%1-12-01"_s.arg(month.trimmed() == u"12"_s ? y : y - 1);
}

int RunIncomeReport(const db::Database &db, const Session &session, const UnitScope &scope,
                    const IncomeReportRequest &request, ScratchRun &run)
{
    bool yearOk = false, monthOk = false;
    const int year = request.year.trimmed().toInt(&yearOk);
    const int monthNumber = request.month.trimmed().toInt(&monthOk);
    if (!yearOk || year < 1000 || year > 9999 || !monthOk || monthNumber < 1 || monthNumber > 12)
        throw Refusal(u"统计期间有误！"_s);
    // The month is padded to two digits, 9 becoming "2007-09", because it is compared with the
    // first seven characters of the date.
    const QString month = u"%1-%2"_s.arg(year).arg(monthNumber, 2, 10, QLatin1Char('0'));
    const QString from = IncomeYearStart(request.year, request.month);
    const QString to = NextMonthText(year, monthNumber);
    const QString day = DateColumn(request.basis);

    // the units: name, code and pooling kind
    struct Unit {
        QString name, code, kind;
    };
    QList<Unit> units;
    SqlCondition unitFilter;
    // A single unit is filtered by its name, and its pooling kind is filled in later, inside the
    // transaction. For all units the filter repeats the scope condition that also selects the list
    // of units below.
    if (!request.allUnits) {
        const QString name = ReportedUnitName(db, scope, request.unitCode).trimmed();
        units << Unit{name, request.unitCode.trimmed(), {}};
        unitFilter = {u" and zrbm=?"_s, {name}};
    } else {
        const SqlCondition visible = scope.condition(u"dwdm"_s);
        unitFilter = {u" and zrbm in (select a1 from hzfmb where 1=1"_s + visible.text + u")"_s, visible.params};
    }

    db::Transaction tx(db, db::TransactionStart::Writing);
    if (request.allUnits) {
        const SqlCondition visible = scope.condition(u"dwdm"_s);
        // This order becomes the order of the report lines, since the lines are built by walking
        // through units.
        for (const QVariantMap &row : db.rows(u"select a1, a7, a8 from hzfmb where 1=1"_s + visible.text + u" order by a7, dwdm"_s,
                                              visible.params))
            units << Unit{row.value(u"a1"_s).toString().trimmed(), row.value(u"a7"_s).toString(),
                          row.value(u"a8"_s).toString()};
    } else {
        units.first().kind = IncomePoolingKind(db, units.first().name);
    }

    // every unit's sums of the month and of the year so far in one grouped statement
    const QStringList monthNames = IncomeSumNames(u"m_"_s), yearNames = IncomeSumNames(u"y_"_s);
    const QString inMonth = u"left(%1,7)=?"_s.arg(day);
    QVariantList params;
    // Parameters are bound by position. The month's five sums stand in the select list and come
    // first, then the date range, the unit filter and the lease condition; the year's sums carry
    // no placeholder.
    for (int i = 0; i < 5; ++i)
        params << month;
    params << from << to;
    params += unitFilter.params;
    const SqlCondition items = IncomeItemsOf(scope);
    params += items.params;
    QHash<QString, QPair<SettledIncome, SettledIncome>> byUnit;
    for (const QVariantMap &row :
         db.rows(u"select zrbm, %1, %2 from zdzjmx where %3>=? and %3<?"_s.arg(
                     IncomeAliased(IncomeSumColumns(inMonth), monthNames), IncomeAliased(IncomeSumColumns({}), yearNames), day)
                     + unitFilter.text + items.text + u" group by zrbm"_s,
                 params))
        byUnit.insert(row.value(u"zrbm"_s).toString().trimmed(),
                      {IncomeOfRow(row, monthNames), IncomeOfRow(row, yearNames)});

    QList<QVariantList> lines;
    for (const Unit &unit : units) {
        // A unit without settled items is not in the hash and gets a line of zeros.
        const auto sums = byUnit.value(unit.name);
        const SettledIncome m = sums.first.rounded(), y = sums.second.rounded();
        const IncomeSplit ms = SplitIncome(m, unit.kind), ys = SplitIncome(y, unit.kind);
        lines << QVariantList{unit.name,    unit.code,   m.income,      m.serviceInvoices, m.exchangeReceipts, y.income,
                              m.tax,        y.tax,       m.upkeep,      y.upkeep,          ms.toAccount,       ys.toAccount,
                              ms.returned,  ys.returned, ms.pooled,     ys.pooled,         ms.companyFunds,    ys.companyFunds};
    }
    ScratchRun next = StartLeaseReportRun(db, session, run);
    AppendRows(db, next, IncomeReportFields(), lines);
    tx.commit();
    run = next;
    return int(lines.size());
}

QList<QPair<QString, QString>> IncomeReportColumns()
{
    // The two invoice fields that the run also stores have no column here.
    return {{u"code"_s, u"产权单位"_s},
            {u"sbys"_s, u"收入|本月数"_s},
            {u"slj"_s, u"收入|累计数"_s},
            {u"ssbys"_s, u"税收|本月数"_s},
            {u"sslj"_s, u"税收|累计数"_s},
            {u"wxbys"_s, u"维修及其他费用|本期数"_s},
            {u"wxlj"_s, u"维修及其他费用|累计数"_s},
            {u"hjbqs"_s, u"上缴财政预算外专户|合计|本月数"_s},
            {u"hjlj"_s, u"上缴财政预算外专户|合计|累计数"_s},
            {u"fhbys"_s, u"上缴财政预算外专户|返还单位|本期数"_s},
            {u"fhlj"_s, u"上缴财政预算外专户|返还单位|累计数"_s},
            {u"zfbys"_s, u"上缴财政预算外专户|政府统筹|统筹总额|本期数"_s},
            {u"zflj"_s, u"上缴财政预算外专户|政府统筹|统筹总额|累计数"_s},
            {u"zfgsbqs"_s, u"上缴财政预算外专户|政府统筹|其中:公司业务经费|本月数"_s},
            {u"zfgslj"_s, u"上缴财政预算外专户|政府统筹|其中:公司业务经费|累计数"_s}};
}

QStringList IncomeReportMonthFields()
{
    return {u"sbys"_s, u"ssbys"_s, u"wxbys"_s, u"hjbqs"_s, u"fhbys"_s, u"zfbys"_s, u"zfgsbqs"_s};
}

ListQuery IncomeReportList(const ScratchRun &run)
{
    QStringList fields;
    for (const auto &column : IncomeReportColumns())
        fields << column.first;
    // The field address holds the unit's code; it is fetched with the lines although no grid
    // column shows it.
    return RunRowsList(run, fields << u"address"_s);
}

report::LaidOutDocument IncomeReportDocument(const db::Database &db, const ScratchRun &run, const QString &year,
                                             const QString &month)
{
    report::TableDesign design;
    design.title = u"“非 转 经”  收  入  报  表"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = {8, 10, 8, 10};
    const QString ownUnit = KnownUnitName(db, GetOwnUnitCode(db)).value_or(QString());
    design.subtitle = u"经营单位："_s + ownUnit;
    // Converting the month to a number drops its leading zero, so "09" prints as 9.
    design.unitLeft = u"%1年%2月"_s.arg(year.trimmed()).arg(month.trimmed().toInt());
    design.unitRight = u"金额单位：元"_s;
    design.fontSize = 7.5;
    design.columns = {
        report::tableColumn(u"序号"_s, QString(), 9, Qt::AlignCenter),
        report::tableColumn(u"产权单位"_s, u"code"_s, 33),
        IncomeMoneyColumn(u"收入|本月数"_s, u"sbys"_s, 17),
        IncomeMoneyColumn(u"收入|累计数"_s, u"slj"_s, 17),
        IncomeMoneyColumn(u"税收|本月数"_s, u"ssbys"_s, 16),
        IncomeMoneyColumn(u"税收|累计数"_s, u"sslj"_s, 16),
        IncomeMoneyColumn(u"维护等费用|本月数"_s, u"wxbys"_s, 16),
        IncomeMoneyColumn(u"维护等费用|累计数"_s, u"wxlj"_s, 16),
        IncomeMoneyColumn(u"上缴财政预算外专户|合计|本月数"_s, u"hjbqs"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|合计|累计数"_s, u"hjlj"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|返还单位|本月数"_s, u"fhbys"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|返还单位|累计数"_s, u"fhlj"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|政府统筹|统筹总额|本月数"_s, u"zfbys"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|政府统筹|统筹总额|累计数"_s, u"zflj"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|政府统筹|其中：公司业务经费|本月数"_s, u"zfgsbqs"_s, 17),
        IncomeMoneyColumn(u"上缴财政预算外专户|政府统筹|其中：公司业务经费|累计数"_s, u"zfgslj"_s, 17)};
    // the running number counts the lines of this preview from 1
    design.columns[0].expression = [](const report::RowContext &row) { return QVariant(row.row() + 1); };
    report::ReportLayout layout = report::tableReport(design);
    // the section heading over the table
    const double lineHeight = 6;
    // The heading is placed at the present bottom of the title band, and the band grows by the
    // line height afterwards. Growing it first would leave a gap and push the label out of the
    // band.
    layout.title.add(report::Element::label(QRectF(0, layout.title.height, design.paper.contentWidth(), lineHeight),
                                            u"一、政府统筹35%的单位："_s)
                         .withFont(design.fontSize + 1, true));
    layout.title.height += lineHeight;
    return report::layoutReport(layout, report::ReportTable::fromMaps(IncomeReportList(run).rows(db)));
}

}  // namespace quorin::leases
