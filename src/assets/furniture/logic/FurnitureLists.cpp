/*
 * Turns two sets of user choices into SQL conditions on fitment and hands them to one shared
 * filler. The filler copies the matching cards into tempfitment, adds a total row and returns the
 * raw sums. Those sums then go to the status text functions, while the ScratchRun goes to
 * ScratchList, which reads the rows back. Condition fragments start with " and ", so they can be
 * chained in any number after a where clause, and their bound values must stay in the order of the
 * question marks.
 */
#include "assets/furniture/logic/FurnitureLists.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/db/Dialect.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"
#include "report/ReportLayout.h"

namespace quorin::furniture {

namespace {

const QString kTempFitment = QStringLiteral("tempfitment");

// A SQL sum over no rows is null, not 0. The total row and the amount in the single query's status
// text need a figure, so null becomes 0.0 here.
double sumOrZero(const QVariant &sum)
{
    return db::isNullValue(sum) ? 0.0 : sum.toDouble();
}

// Copies the live cards that meet the condition into a new run, in the order given, then the total
// row with the sums of the same cards (fitmentno as given). The caller's run is replaced on success.
FurnitureTotals fillTempFitment(const db::Database &db, const Session &session, const SqlCondition &where,
                                const QString &order, const QVariant &totalRowNumber, const QString &totalRowUnit,
                                ScratchRun &run)
{
    // The transaction opens before the scratch run is started, so the copy, the sums and the total
    // row are committed together. The caller's run is assigned after the commit, so an exception
    // in any earlier step leaves it as it was.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun filled = StartScratchRun(db, kTempFitment, session, run);
    const QStringList columns = CommonColumns(kTempFitment, QStringLiteral("fitment"));
    const int copied = CopyRows(db, filled, columns, {CopySource{QStringLiteral("fitment"), columns, where}}, order);
    // The sums are read from fitment with the same condition and parameters as the copy, not from
    // the copied rows. The clause "where 1=1" gives where.text, which begins with " and ",
    // something to attach to.
    const QVariantMap sums = db.row(
        QStringLiteral("select sum(num) as num1, sum(price) as total from fitment where 1=1") + where.text, where.params);
    FurnitureTotals totals{sums.value(QStringLiteral("num1")), sums.value(QStringLiteral("total"))};
    QVariantMap total{{QStringLiteral("name"), FurnitureTotalRowName()},
                      {QStringLiteral("price"), sumOrZero(totals.price)},
                      {QStringLiteral("num"), qRound64(sumOrZero(totals.num))},
                      {QStringLiteral("sign"), QStringLiteral("0")},
                      {QStringLiteral("dwbm"), totalRowUnit}};
    // The ledger passes an invalid QVariant, so its total row is written without a fitmentno. The
    // single-item query passes four spaces, which are stored.
    if (totalRowNumber.isValid())
        total.insert(QStringLiteral("fitmentno"), totalRowNumber);
    // The total row takes the position after the copied cards: 12 cards put it at 13, and no match
    // puts it at 1.
    AppendRow(db, filled, copied + 1, total);
    transaction.commit();
    run = filled;
    return totals;
}

// The first five GBK bytes of a department entry, as the cards' department texts start.
QString departmentStart(const QString &entry)
{
    return GbkLeft(entry, 5);
}

// Builds the condition text and its bound values side by side, one pair for each criterion that is
// set. A name of "桌" adds " and name like ?" with a prefix pattern as its value. With no criterion
// set, the live-card test on sign alone remains.
SqlCondition singleQueryWhere(const SingleQueryCriteria &c)
{
    SqlCondition where{QStringLiteral(" and sign='0'"), {}};
    // Arguments are evaluated before add looks at the optional, so the callers below use value_or
    // to have something to convert even when the criterion is not set.
    const auto add = [&where](const std::optional<QString> &value, const QString &condition, const QVariant &bound) {
        if (value)
            where += SqlCondition{QStringLiteral(" and ") + condition, {bound}};
    };
    // in the order the query always composed them
    add(c.classifyNo, QStringLiteral("classifyno like ?"), db::likePrefix(c.classifyNo.value_or(QString())));
    add(c.voucher, QStringLiteral("voucher=?"), SqlText(c.voucher.value_or(QString())));
    add(c.department, QStringLiteral("office like ?"), db::likePrefix(departmentStart(c.department.value_or(QString()))));
    add(c.name, QStringLiteral("name like ?"), db::likePrefix(c.name.value_or(QString())));
    add(c.purchaser, QStringLiteral("username like ?"), db::likePrefix(c.purchaser.value_or(QString())));
    add(c.optionDate, QStringLiteral("optiondate like ?"), db::likePrefix(c.optionDate.value_or(QString())));
    // The outer test is needed because CheckedAmount and the dereference would otherwise run for a
    // missing price before add could skip it.
    if (c.unitPrice)
        add(c.unitPrice, QStringLiteral("dj=?"), CheckedAmount(*c.unitPrice, {QStringLiteral("dj"), QStringLiteral("单价")}));
    add(c.keeper, QStringLiteral("dutyman like ?"), db::likePrefix(c.keeper.value_or(QString())));
    add(c.condition, QStringLiteral("state=?"), SqlText(c.condition.value_or(QString())));
    add(c.number, QStringLiteral("fitmentno=?"), SqlText(c.number.value_or(QString())));
    return where;
}

// The id as second key gives cards with equal first keys a fixed order. Number leaves the switch
// and shares the final return, which also serves as the fallback.
QString singleQueryOrder(SingleQuerySort sort)
{
    switch (sort) {
    case SingleQuerySort::ClassifyNo:
        return QStringLiteral("classifyno, id");
    case SingleQuerySort::Keeper:
        return QStringLiteral("dutyman, id");
    case SingleQuerySort::OptionDate:
        return QStringLiteral("optiondate, id");
    case SingleQuerySort::Number:
        break;
    }
    return QStringLiteral("fitmentno, id");
}

// Without a chosen order the cards follow their id, the same key that settles ties in the other
// orders.
QString ledgerOrder(LedgerOrder order)
{
    switch (order) {
    case LedgerOrder::ClassifyNo:
        return QStringLiteral("classifyno, id");
    case LedgerOrder::Number:
        return QStringLiteral("fitmentno, id");
    case LedgerOrder::Department:
        return QStringLiteral("office, id");
    case LedgerOrder::StartDate:
        return QStringLiteral("accountdate, id");
    case LedgerOrder::None:
        break;
    }
    return QStringLiteral("id");
}

// With no matching card the quantity stays blank in the status texts, although the total row
// stores 0 for it.
QString quantityText(const QVariant &num)
{
    return db::isNullValue(num) ? QString() : report::formatValue(num);
}

}  // namespace

QHash<QString, int> FigureDecimals()
{
    return {{QStringLiteral("num"), 0}, {QStringLiteral("dj"), 2}, {QStringLiteral("price"), 2}};
}

QString FurnitureTotalRowName()
{
    return QStringLiteral("合计：");
}

FurnitureTotals RunSingleQuery(const db::Database &db, const Session &session, const UnitScope &scope,
                               const SingleQueryCriteria &criteria, ScratchRun &run)
{
    // The unit condition is appended after the criteria, so its parameters also come last. The
    // total row gets the scope's current unit, even where the scope lets cards of other units in.
    const SqlCondition where = singleQueryWhere(criteria) + scope.conditionWithUnstamped(QStringLiteral("dwbm"));
    return fillTempFitment(db, session, where, singleQueryOrder(criteria.sort), QStringLiteral("    "), scope.current(), run);
}

QString SingleQueryStatusText(const FurnitureTotals &totals)
{
    // When nothing matches, the quantity is blank but the amount still shows as zero with two
    // decimals.
    return QStringLiteral("合计数量：") + quantityText(totals.num) + QStringLiteral("   合计金额：")
           + DecimalText(sumOrZero(totals.price), 2);
}

QStringList SingleQueryFields()
{
    // The split cuts at commas alone, so a space after a comma would become part of the field
    // name.
    return QStringLiteral("classifyno,fitmentno,name,specify,office,num,dj,price,optiondate,voucher,invoice,state,"
                          "usedirection,factory,buydate,username,dutyman,account,optioner,abstract")
        .split(QLatin1Char(','));
}

FurnitureTotals RunLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                          const LedgerRequest &request, ScratchRun &run)
{
    // Trimming serves the test for a blank keeper only. The condition below binds the keeper as
    // given and compares it for equality.
    if (request.byKeeper && request.keeper.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择保管人！"), QStringLiteral("ComboBox1"));
    // The unit comes from the request, so it is checked against the scope before it is bound into
    // the condition.
    scope.require(request.unitCode);
    const double threshold = ReadThresholds(db).furniture;
    // The comparison includes the threshold itself: a card whose unit price equals it is listed.
    SqlCondition where{QStringLiteral(" and sign='0' and dj>=? and dwbm=?"), {threshold, request.unitCode}};
    if (request.byKeeper)
        where += SqlCondition{QStringLiteral(" and dutyman=?"), {request.keeper}};
    // Both dates are checked before either is bound, and an empty one is refused. A start later
    // than the end is not refused here; no card can then meet both comparisons, so the list holds
    // just the total row.
    if (request.byPeriod) {
        const QString from = CheckedDate(request.startDate, {QStringLiteral("DateTimePicker1"), QStringLiteral("开始日期")},
                                         EmptyDate::Refused);
        const QString to = CheckedDate(request.endDate, {QStringLiteral("DateTimePicker2"), QStringLiteral("结束日期")},
                                       EmptyDate::Refused);
        where += SqlCondition{QStringLiteral(" and optiondate>=? and optiondate<=?"), {from, to}};
    }
    return fillTempFitment(db, session, where, ledgerOrder(request.order), QVariant(), request.unitCode, run);
}

QString LedgerStatusText(const FurnitureTotals &totals)
{
    // Unlike the single-item query, a null amount is shown as nothing before "元." and not as zero.
    const QString value = db::isNullValue(totals.price) ? QString() : NumberText(totals.price.toDouble());
    return QStringLiteral("总计数量：  ") + quantityText(totals.num) + QStringLiteral(" ;  ") + QStringLiteral("总计金额： ")
           + value + QStringLiteral("元.");
}

QStringList LedgerFields()
{
    return QStringLiteral("classifyno,fitmentno,name,num,dj,price,specify,specs,usedirection,office,factory,buydate,"
                          "dutyman,voucher,accountdate,optiondate,class6,abstract")
        .split(QLatin1Char(','));
}

ListQuery ScratchList(const ScratchRun &run, const QStringList &fields)
{
    return RunRowsList(run, fields);
}

}  // namespace quorin::furniture
