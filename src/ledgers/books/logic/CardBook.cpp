#include "ledgers/books/logic/CardBook.h"

#include <QHash>
#include <QSqlQuery>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Dialect.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCardBookPageRows = 20;

const RowFigures kQtloseFigures{u"d.total"_s, u"d.num"_s, u"d.total"_s};

CardRule otherAsset(const QString &table, const QString &kind, const RowFigures &entry, const RowFigures &loss,
                    const QString &threshold)
{
    return {table,           u"code"_s, u"c.voucher"_s, u"state"_s, u"office"_s,   threshold, CardCompanion::None,
            entry,           loss,      u"qtlose"_s,    u"code"_s,  u"id"_s,       kind,      kQtloseFigures};
}

QString orderOf(const CardRule &rule, LedgerSort sort)
{
    const QString number = u"coalesce(c.%1,'')"_s.arg(rule.number);
    switch (sort) {
    case LedgerSort::Classification:
        return u" order by coalesce(c.classifyno,''), c.id"_s;
    case LedgerSort::Number:
        return u" order by "_s + number + u", c.id"_s;
    case LedgerSort::DateAndNumber:
        break;
    }
    return u" order by coalesce(c.optiondate,''), "_s + number + u", c.id"_s;
}

QString cardKey(const QString &unit, const QString &number)
{
    return unit + QChar(0x1f) + number;
}

// The disposals of the table's cards within the scope, by card (unit and number), in the order
// they were made: each the values of l_code, l_unit, l_date, l_voucher, l_name, l_price,
// l_quantity and l_amount. Rows are read by position: a ledger of many thousand cards reads them
// without a map a row.
QHash<QString, QList<QVariantList>> disposalsOf(const db::Database &db, const UnitScope &scope, const CardRule &rule)
{
    SqlCondition where;
    if (!rule.disposalKind.isEmpty())
        where += SqlCondition{u" and d.classify=?"_s, {rule.disposalKind}};
    where += scope.conditionWithUnstamped(u"d.dwbm"_s);
    const QString sql = u"select d.%1 as l_code, coalesce(d.dwbm,'') as l_unit, d.optiondate as l_date, d.voucher as l_voucher,"
                        u" d.name as l_name, %2 as l_price, %3 as l_quantity, %4 as l_amount from %5 d where 1=1"_s
                            .arg(rule.disposalNumber, rule.disposal.price, rule.disposal.quantity, rule.disposal.amount,
                                 rule.disposals)
                        + where.text + u" order by d.%1"_s.arg(rule.disposalKey);
    QHash<QString, QList<QVariantList>> byCard;
    QSqlQuery query = db.exec(sql, where.params);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < 8; ++i)
            row << query.value(i);
        byCard[cardKey(SqlText(row.at(1)), SqlText(row.at(0)))] << row;
    }
    return byCard;
}

}  // namespace

CardRule LandRule()
{
    return {u"earth"_s, u"code"_s, u"''"_s, {}, u"zd2"_s, u"total"_s, CardCompanion::None,
            {u"c.total"_s, u"c.area"_s, u"c.total"_s}, {}, u"qtlose"_s, u"code"_s, u"id"_s, u"02"_s,
            {u"d.total"_s, u"d.area"_s, u"d.total"_s}};
}

CardRule BuildingRule()
{
    const RowFigures own{u"c.total"_s, u"c.buildarea"_s, u"c.total"_s};
    return {u"house"_s, u"code"_s, u"c.voucher"_s, u"state"_s, u"office"_s, u"total"_s, CardCompanion::Expansions, own, own,
            u"houselose"_s, u"code"_s, u"id"_s, {}, {u"d.total"_s, u"d.buildarea"_s, u"d.total"_s}};
}

CardRule EquipmentRule(const QString &selection)
{
    const RowFigures own{u"c.price"_s, u"c.num"_s, u"c.price"_s};
    return {u"apparatus"_s, u"fixtureno"_s, u"c.voucher"_s, u"sign"_s, u"office"_s, u"price"_s, CardCompanion::Accessories,
            own, own, u"fixlose"_s, u"fixtureno"_s, u"id"_s, {}, {u"d.price"_s, u"d.num"_s, u"d.price"_s}, selection};
}

CardRule BookRule()
{
    const RowFigures registered{u"c.price"_s, u"c.kc_num"_s, u"c.kc_total"_s};
    return {u"books"_s, u"code"_s, u"c.voucher"_s, u"state"_s, u"office"_s, u"price"_s, CardCompanion::None, registered,
            registered, u"bookslose"_s, u"code"_s, u"id"_s, {}, {u"d.price"_s, u"d.num"_s, u"d.total"_s}};
}

CardRule FurnitureRule()
{
    const RowFigures registered{u"c.dj"_s, u"c.startnum"_s, u"c.startprice"_s};
    return {u"fitment"_s, u"fitmentno"_s, u"c.voucher"_s, u"sign"_s, u"office"_s, u"dj"_s, CardCompanion::None, registered,
            registered, u"fitlose"_s, u"fitmentno"_s, u"loseid"_s, {}, {u"d.price"_s, u"d.num"_s, u"d.price"_s}};
}

CardRule RelicRule()
{
    return otherAsset(u"relic"_s, u"04"_s, {u"c.price"_s, u"c.kc_num"_s, u"c.kc_total"_s}, {u"c.total"_s, u"c.num"_s, u"c.total"_s},
                      u"price"_s);
}

CardRule AnimalPlantRule()
{
    const RowFigures own{u"c.total"_s, u"c.num"_s, u"c.total"_s};
    return otherAsset(u"things"_s, u"16"_s, own, own, u"total"_s);
}

CardRule ClothingRule()
{
    return otherAsset(u"clothing"_s, u"15"_s, {u"c.price"_s, u"c.kc_num"_s, u"c.kc_total"_s},
                      {u"c.total"_s, u"c.num"_s, u"c.total"_s}, u"total"_s);
}

CheckedLedgerRequest CheckLedgerRequest(const DetailLedgerRequest &request, const QList<int> &classes,
                                        const QString &pickerField)
{
    CheckedLedgerRequest checked;
    const QString item = request.classItem.trimmed();
    bool ok = false;
    checked.classNumber = item.left(2).toInt(&ok);
    if (item.isEmpty() || !ok || !classes.contains(checked.classNumber))
        throw Refusal(u"请选择资产类别！"_s, pickerField);
    checked.classCode = item.left(2);
    if (request.byDate) {
        checked.start = CheckedDate(request.startDate, {u"startdate"_s, u"开始日期"_s}, EmptyDate::Refused);
        checked.end = CheckedDate(request.endDate, {u"enddate"_s, u"结束日期"_s}, EmptyDate::Refused);
    }
    if (request.byThreshold)
        checked.threshold = CheckedAmount(request.threshold, {u"price"_s, u"单价"_s}, kAnyDecimals);
    return checked;
}

QString CompanionSuffix(const CardRule &rule)
{
    switch (rule.companion) {
    case CardCompanion::Accessories:
        return u"+附件"_s;
    case CardCompanion::Expansions:
        return u"+扩建"_s;
    case CardCompanion::None:
        break;
    }
    return {};
}

ListQuery CardRowsQuery(const CardRule &rule, const UnitScope &scope, const SqlCondition &extra, LedgerSort sort)
{
    QString companion = u"0"_s;
    QString join;
    if (rule.companion == CardCompanion::Accessories) {
        companion = u"coalesce(x.x_sum, 0)"_s;
        join = u" left join (select fixtureno as x_code, coalesce(dwbm,'') as x_unit, sum(price) as x_sum from accessory"
               u" group by fixtureno, coalesce(dwbm,'')) x on x.x_code=c.fixtureno and x.x_unit=coalesce(c.dwbm,'')"_s;
    } else if (rule.companion == CardCompanion::Expansions) {
        companion = u"coalesce(x.x_sum, 0)"_s;
        join = u" left join (select code as x_code, coalesce(dwbm,'') as x_unit, sum(total) as x_sum from houseexpand"
               u" group by code, coalesce(dwbm,'')) x on x.x_code=c.code and x.x_unit=coalesce(c.dwbm,'')"_s;
    }
    const QString status = rule.status.isEmpty() ? u"''"_s : u"c."_s + rule.status;
    const RowFigures loss = rule.loss.price.isEmpty() ? rule.entry : rule.loss;
    QString sql = u"select c.optiondate as l_date, %1 as l_voucher, c.%2 as l_code, c.name as l_name,"
                  u" coalesce(c.dwbm,'') as l_unit, %3 as l_status, %4 as e_price, %5 as e_quantity, %6 as e_amount,"
                  u" %7 as s_price, %8 as s_quantity, %9 as s_amount, "_s
                      .arg(rule.voucher, rule.number, status, rule.entry.price, rule.entry.quantity, rule.entry.amount,
                           loss.price, loss.quantity, loss.amount)
                  + companion + u" as l_extra from "_s + rule.table + u" c"_s + join + u" where 1=1"_s;
    SqlCondition where;
    if (!rule.selection.isEmpty())
        where += SqlCondition{u" and ("_s + rule.selection + u")"_s, rule.selectionParams};
    where += scope.conditionWithUnstamped(u"c.dwbm"_s);
    where += extra;
    return {sql + where.text + orderOf(rule, sort), where.params};
}

ListQuery PeriodDisposalsQuery(const CardRule &rule, const UnitScope &scope, const QString &start, const QString &end)
{
    SqlCondition where;
    if (!rule.disposalKind.isEmpty())
        where += SqlCondition{u" and d.classify=?"_s, {rule.disposalKind}};
    where += SqlCondition{u" and d.optiondate>=? and d.optiondate<=?"_s, {start, end}};
    if (!rule.selection.isEmpty())
        where += SqlCondition{u" and ("_s + rule.selection + u")"_s, rule.selectionParams};
    where += scope.conditionWithUnstamped(u"c.dwbm"_s);
    const QString sql = u"select d.%1 as l_code, coalesce(d.dwbm,'') as l_unit, d.optiondate as l_date, d.voucher as l_voucher,"
                        u" d.name as l_name, %2 as l_price, %3 as l_quantity, %4 as l_amount from %5 d join %6 c"
                        u" on c.%7=d.%1 and coalesce(c.dwbm,'')=coalesce(d.dwbm,'') where 1=1"_s
                            .arg(rule.disposalNumber, rule.disposal.price, rule.disposal.quantity, rule.disposal.amount,
                                 rule.disposals, rule.table, rule.number)
                        + where.text + u" order by d.%1"_s.arg(rule.disposalKey);
    return {sql, where.params};
}

void AppendCardRows(const db::Database &db, const UnitScope &scope, const DetailLedgerRequest &request,
                    const CheckedLedgerRequest &checked, const CardRule &rule, RunningBook &book, QList<LedgerRow> &rows)
{
    const QString suffix = CompanionSuffix(rule);
    SqlCondition where;
    if (request.byDate)
        where += SqlCondition{u" and c.optiondate>=? and c.optiondate<=?"_s, {checked.start, checked.end}};
    if (request.byDepartment)
        where += SqlCondition{u" and c.%1 like ?"_s.arg(rule.department), {db::likePrefix(request.department)}};
    if (request.byThreshold)
        where += SqlCondition{u" and c.%1>=?"_s.arg(rule.threshold), {checked.threshold}};
    const ListQuery cards = CardRowsQuery(rule, scope, where, request.sort);

    const QHash<QString, QList<QVariantList>> disposals = disposalsOf(db, scope, rule);
    // the columns of CardRowsQuery by position
    enum { Date, Voucher, Code, Name, Unit, Status, EntryPrice, EntryQuantity, EntryAmount, LossPrice, LossQuantity, LossAmount, Extra };
    QSqlQuery card = db.exec(cards.sql, cards.params);
    while (card.next()) {
        const QString unit = SqlText(card.value(Unit));
        if (SqlText(card.value(Status)).trimmed() == u"2"_s) {
            // a loss moves the book by the figures it shows
            rows << book.credit(card.value(Date), card.value(Voucher), card.value(Code), card.value(Name),
                                Figure(card.value(LossPrice)), card.value(LossQuantity), Figure(card.value(LossAmount)), unit);
            continue;
        }
        const double extra = Figure(card.value(Extra));
        QString name = SqlText(card.value(Name));
        if (extra > 0)
            name += suffix;
        rows << book.entry(card.value(Date), card.value(Voucher), card.value(Code), name, Figure(card.value(EntryPrice)),
                           card.value(EntryQuantity), Figure(card.value(EntryAmount)) + extra, unit);
        const auto found = disposals.constFind(cardKey(unit, SqlText(card.value(Code))));
        if (found == disposals.cend())
            continue;
        // l_code, l_unit, l_date, l_voucher, l_name, l_price, l_quantity, l_amount
        for (const QVariantList &d : *found)
            rows << book.credit(d.at(2), d.at(3), d.at(0), d.at(4), Figure(d.at(5)), d.at(6), Figure(d.at(7)), unit);
    }
}

void CloseCardBook(const RunningBook &book, QList<LedgerRow> &rows)
{
    const int written = int(rows.size());
    rows << book.totalRow();
    for (int i = FillerCount(written, kCardBookPageRows); i > 0; --i)
        rows << FillerRow();
}

}  // namespace quorin::ledgers
