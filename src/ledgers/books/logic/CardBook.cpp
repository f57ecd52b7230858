#include "ledgers/books/logic/CardBook.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Dialect.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCardBookPageRows = 20;

// Which columns give a row's unit price, quantity and amount (SQL over the card alias c or the
// disposal alias d).
struct RowFigures {
    QString price;
    QString quantity;
    QString amount;
};

// The rows that add to a card (accessories, expansions): their table, the card's number in it and
// the figure summed, and the suffix of an entry they raise.
struct Companion {
    QString table;
    QString number;
    QString figure;
    QString suffix;
};

// What the book reads of the cards, from their kind's description and the book's choices.
struct Listed {
    QString table;
    QString number;           // the card number column
    QString voucher;          // the voucher expression ('' where the kind has none)
    QString status;           // the status column
    QString lost;             // whether a card (c) is lost at a stocktaking: null where it has no state,
                              // never for a table without states
    QString department;       // the department column the department filter reads
    QString threshold;        // the column the least unit price or value is compared with
    std::optional<Companion> companion;
    RowFigures entry;         // a card's entry and a lost card's credit: its figures as registered
    QString disposals;        // the disposal table
    QString disposalNumber;   // its card number column
    QString disposalKey;      // the column that keeps the disposals in the order they were made
    QString disposalKind;     // the kind's value in a shared disposal table, empty for its own
    RowFigures disposal;
    QString selection;
    QVariantList selectionParams;
};

QString figureOf(const QString &alias, const QString &column)
{
    return column.isEmpty() ? u"0"_s : alias + u"."_s + column;
}

Listed listed(const BookCards &cards)
{
    const AssetKind &k = KindOf(cards.kind);
    const QString price = k.unitPrice.isEmpty() ? k.value : k.unitPrice;
    Listed l;
    l.table = k.table;
    l.number = k.codeColumn;
    l.voucher = k.voucherColumn.isEmpty() ? u"''"_s : u"c."_s + k.voucherColumn;
    l.status = k.stateColumn;
    l.lost = k.stateColumn.isEmpty() ? u"1=0"_s : k.stateTest(CardSet::Lost, u"c"_s);
    l.department = k.departmentColumn;
    l.threshold = !cards.threshold.isEmpty() ? cards.threshold : !k.thresholdColumn.isEmpty() ? k.thresholdColumn : price;
    if (!k.additions.isEmpty()) {
        const AssetKind &added = KindOf(k.additions.first().kind);
        l.companion = Companion{added.table, added.codeColumn, added.value, k.additions.first().caption};
    }
    l.entry = {figureOf(u"c"_s, price), figureOf(u"c"_s, k.registeredCount), figureOf(u"c"_s, k.registeredValue)};
    const AssetDisposals &d = k.disposals;
    l.disposals = d.table;
    l.disposalNumber = d.codeColumn;
    l.disposalKey = d.rowKey;
    l.disposalKind = d.kindValue;
    l.disposal = {figureOf(u"d"_s, d.unitPrice.isEmpty() ? d.value : d.unitPrice), figureOf(u"d"_s, d.count),
                  figureOf(u"d"_s, d.value)};
    l.selection = cards.selection;
    l.selectionParams = cards.selectionParams;
    return l;
}

// The columns a table's cards are ordered by before their row id: the order asked.
QStringList sortKeys(const Listed &rule, LedgerSort sort)
{
    switch (sort) {
    case LedgerSort::Classification:
        return {u"coalesce(c.classifyno,'')"_s};
    case LedgerSort::Number:
        return {u"coalesce(c.%1,'')"_s.arg(rule.number)};
    case LedgerSort::DateAndNumber:
        break;
    }
    return {u"coalesce(c.optiondate,'')"_s, u"coalesce(c.%1,'')"_s.arg(rule.number)};
}

// The rule's cards (alias c) within the scope: its selection, then the scope's units.
SqlCondition ruleCards(const Listed &rule, const UnitScope &scope)
{
    SqlCondition where;
    if (!rule.selection.isEmpty())
        where += SqlCondition{u" and ("_s + rule.selection + u")"_s, rule.selectionParams};
    return where + scope.conditionWithUnstamped(u"c.dwbm"_s);
}

// The sum of a card's accessories or expansions in its own unit (over the card alias c) and the
// join that gives it; "0" and no join for a kind without them. `perCard` gives the same sum as a
// look-up of the one card's companions, for a statement that reads a part of the cards only.
struct CompanionSum {
    QString sum;
    QString join;
    QString perCard;
};

CompanionSum companionOf(const Listed &rule)
{
    if (!rule.companion)
        return {u"0"_s, {}, u"0"_s};
    const Companion &c = *rule.companion;
    return CompanionSum{u"coalesce(x.x_sum,0)"_s,
                        u" left join (select %2 as x_code, coalesce(dwbm,'') as x_unit, sum(%3) as x_sum from %1"
                        u" group by %2, coalesce(dwbm,'')) x on x.x_code=c.%4 and x.x_unit=coalesce(c.dwbm,'')"_s.arg(
                            c.table, c.number, c.figure, rule.number),
                        u"coalesce((select sum(a.%3) from %1 a where a.%2=c.%4 and coalesce(a.dwbm,'')=coalesce(c.dwbm,'')),0)"_s.arg(
                            c.table, c.number, c.figure, rule.number)};
}

QString orderOf(const Listed &rule, LedgerSort sort)
{
    return u" order by "_s + sortKeys(rule, sort).join(u", "_s) + u", c.id"_s;
}

// A card not lost at a stocktaking, a card without a state among them.
QString keptCard(const Listed &rule)
{
    return u"(%1) is not true"_s.arg(rule.lost);
}

}  // namespace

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

QString CompanionSuffix(const BookCards &cards)
{
    const Listed rule = listed(cards);
    return rule.companion ? rule.companion->suffix : QString();
}

ListQuery CardRowsQuery(const BookCards &cards, const UnitScope &scope, const SqlCondition &extra, LedgerSort sort)
{
    const Listed rule = listed(cards);
    const CompanionSum companion = companionOf(rule);
    const QString status = rule.status.isEmpty() ? u"''"_s : u"c."_s + rule.status;
    const RowFigures &loss = rule.entry;
    QString sql = u"select c.optiondate as l_date, %1 as l_voucher, c.%2 as l_code, c.name as l_name,"
                  u" coalesce(c.dwbm,'') as l_unit, %3 as l_status, %4 as e_price, %5 as e_quantity, %6 as e_amount,"
                  u" %7 as s_price, %8 as s_quantity, %9 as s_amount, "_s
                      .arg(rule.voucher, rule.number, status, rule.entry.price, rule.entry.quantity, rule.entry.amount,
                           loss.price, loss.quantity, loss.amount)
                  + companion.sum + u" as l_extra from "_s + rule.table + u" c"_s + companion.join + u" where 1=1"_s;
    const SqlCondition where = ruleCards(rule, scope) + extra;
    return {sql + where.text + orderOf(rule, sort), where.params};
}

ListQuery PeriodDisposalsQuery(const BookCards &cards, const UnitScope &scope, const QString &start, const QString &end)
{
    const Listed rule = listed(cards);
    SqlCondition where;
    if (!rule.disposalKind.isEmpty())
        where += SqlCondition{u" and d.classify=?"_s, {rule.disposalKind}};
    where += SqlCondition{u" and d.optiondate>=? and d.optiondate<=?"_s, {start, end}};
    where += ruleCards(rule, scope);
    const QString sql = u"select d.%1 as l_code, coalesce(d.dwbm,'') as l_unit, d.optiondate as l_date, d.voucher as l_voucher,"
                        u" d.name as l_name, %2 as l_price, %3 as l_quantity, %4 as l_amount from %5 d join %6 c"
                        u" on c.%7=d.%1 and coalesce(c.dwbm,'')=coalesce(d.dwbm,'') where 1=1"_s
                            .arg(rule.disposalNumber, rule.disposal.price, rule.disposal.quantity, rule.disposal.amount,
                                 rule.disposals, rule.table, rule.number)
                        + where.text + u" order by d.%1"_s.arg(rule.disposalKey);
    return {sql, where.params};
}

namespace {

// The select list of a book row: its place (k_rule, k1, k2, k3, k_sub, k_sub2), what it shows and
// the figures that move the book (dq and da debit, cq and ca credit).
QString bookRow(int rule, const QStringList &keys, const QString &k3, const QString &kSub, const QString &kSub2,
                const QStringList &shown, const QStringList &moves)
{
    static const QStringList placed{u"k_rule"_s, u"k1"_s, u"k2"_s, u"k3"_s, u"k_sub"_s, u"k_sub2"_s};
    static const QStringList shownNames{u"optiondate"_s, u"voucher"_s, u"code"_s, u"name"_s,
                                        u"price"_s,      u"jf_num"_s,  u"df_num"_s, u"dwbm"_s};
    static const QStringList moveNames{u"dq"_s, u"da"_s, u"cq"_s, u"ca"_s};
    const QStringList place{QString::number(rule), keys.at(0), keys.at(1), k3, kSub, kSub2};
    QStringList list;
    for (int i = 0; i < placed.size(); ++i)
        list << place.at(i) + u" as "_s + placed.at(i);
    for (int i = 0; i < shownNames.size(); ++i)
        list << shown.at(i) + u" as "_s + shownNames.at(i);
    for (int i = 0; i < moveNames.size(); ++i)
        list << u"cast("_s + moves.at(i) + u" as float) as "_s + moveNames.at(i);
    return list.join(u", "_s);
}

QString zeroIfNull(const QString &expression)
{
    return u"coalesce(%1,0)"_s.arg(expression);
}

QString quantityText(const QString &expression)
{
    return u"coalesce(number_text(%1),'')"_s.arg(expression);
}

// A card's figures as columns of the per-card subquery k (each expression once), the
// companions' sum and its join, and what keeps SQLite from folding k into the rows that read it:
// it would then test and look up each card once for every column that names the result.
struct CardFigures {
    RowFigures entry;   // over k
    RowFigures loss;
    QStringList columns;
    QString companion;
    QString join;
    QString fence;
};

CardFigures cardFigures(const db::Database &db, const Listed &rule, const RowFigures &loss)
{
    CardFigures figures;
    QHash<QString, QString> named;
    const auto column = [&](const QString &expression) {
        QString &name = named[expression];
        if (name.isEmpty()) {
            name = u"k_f%1"_s.arg(named.size());
            figures.columns << expression + u" as "_s + name;
        }
        return u"k."_s + name;
    };
    figures.entry = {column(rule.entry.price), column(rule.entry.quantity), column(rule.entry.amount)};
    figures.loss = {column(loss.price), column(loss.quantity), column(loss.amount)};
    const CompanionSum companion = companionOf(rule);
    if (!companion.join.isEmpty()) {
        if (db.engine() == db::Engine::SQLite) {
            figures.companion = companion.perCard;
            figures.fence = u" limit -1 offset 0"_s;
        } else {
            figures.companion = companion.sum;
            figures.join = companion.join;
        }
    }
    return figures;
}

}  // namespace

int WriteCardBook(const db::Database &db, const ScratchRun &run, const UnitScope &scope, const DetailLedgerRequest &request,
                  const CheckedLedgerRequest &checked, const QList<BookCards> &kinds)
{
    QList<Listed> rules;
    for (const BookCards &cards : kinds)
        rules << listed(cards);
    SqlCondition filters;
    if (request.byDate)
        filters += SqlCondition{u" and c.optiondate>=? and c.optiondate<=?"_s, {checked.start, checked.end}};
    // PostgreSQL reads a rule's cards once, for their rows and for their disposals (it would scan the
    // card table a second time to join the disposals); SQLite looks each disposal's card up by its
    // number instead.
    const bool sharedCards = db.engine() == db::Engine::PostgreSQL;
    QStringList shared;
    QVariantList sharedParams;
    QStringList branches;
    QVariantList params;
    for (int i = 0; i < rules.size(); ++i) {
        const Listed &rule = rules.at(i);
        SqlCondition where = ruleCards(rule, scope) + filters;
        if (request.byDepartment)
            where += SqlCondition{u" and c.%1 like ?"_s.arg(rule.department), {db::likePrefix(request.department)}};
        if (request.byThreshold)
            where += SqlCondition{u" and c.%1>=?"_s.arg(rule.threshold), {checked.threshold}};
        QStringList keys = sortKeys(rule, request.sort);
        if (keys.size() < 2)
            keys << u"''"_s;
        const RowFigures &loss = rule.entry;
        const QString unit = u"coalesce(c.dwbm,'')"_s;

        // the cards: an entry raised by the card's accessories or expansions in its own unit, or a
        // lost card's one credit. What a card row tests and adds up more than once (whether the card
        // is lost, its companions' sum) is read once per card in the subquery k.
        const CardFigures figures = cardFigures(db, rule, loss);
        const QString ifLost = u"case when k.k_lost then %1 else %2 end"_s;
        const auto eitherWay = [&ifLost](const QString &lost, const QString &kept) {
            return lost == kept ? kept : ifLost.arg(lost, kept);
        };
        const QString entryName = figures.companion.isEmpty() ? u"k.k_name"_s
                                                              : u"case when k.k_extra>0 then k.k_name || '%1' else k.k_name end"_s.arg(
                                                                    rule.companion->suffix);
        const QStringList cardShown{u"k.k_date"_s,
                                    u"k.k_voucher"_s,
                                    u"k.k_code"_s,
                                    eitherWay(u"k.k_name"_s, entryName),
                                    eitherWay(zeroIfNull(figures.loss.price), zeroIfNull(figures.entry.price)),
                                    ifLost.arg(u"''"_s, quantityText(figures.entry.quantity)),
                                    ifLost.arg(quantityText(figures.loss.quantity), u"''"_s),
                                    u"k.k_unit"_s};
        const QStringList cardMoves{ifLost.arg(u"0"_s, zeroIfNull(figures.entry.quantity)),
                                    ifLost.arg(u"0"_s, zeroIfNull(figures.entry.amount) + (figures.companion.isEmpty() ? QString() : u"+k.k_extra"_s)),
                                    ifLost.arg(zeroIfNull(figures.loss.quantity), u"0"_s),
                                    ifLost.arg(zeroIfNull(figures.loss.amount), u"0"_s)};
        QStringList perCard{keys.at(0) + u" as k1"_s,
                            keys.at(1) + u" as k2"_s,
                            u"c.id as k3"_s,
                            u"coalesce(c.optiondate,'') as k_date"_s,
                            u"coalesce(%1,'') as k_voucher"_s.arg(rule.voucher),
                            u"coalesce(c.%1,'') as k_code"_s.arg(rule.number),
                            u"c.%1 as k_number"_s.arg(rule.number),
                            u"coalesce(c.name,'') as k_name"_s,
                            unit + u" as k_unit"_s,
                            rule.lost + u" as k_lost"_s,
                            (figures.companion.isEmpty() ? u"0"_s : figures.companion) + u" as k_extra"_s};
        perCard += figures.columns;
        const QString cards = u"(select "_s + perCard.join(u", "_s) + u" from "_s + rule.table + u" c"_s + figures.join
                              + u" where 1=1"_s + where.text + figures.fence + u")"_s;
        const QString cardsName = u"k%1"_s.arg(i);
        if (sharedCards) {
            shared << cardsName + u" as "_s + cards;
            sharedParams += where.params;
        } else {
            params += where.params;
        }
        branches << u"select "_s + bookRow(i, {u"k.k1"_s, u"k.k2"_s}, u"k.k3"_s, u"0"_s, u"0"_s, cardShown, cardMoves)
                        + u" from "_s + (sharedCards ? cardsName : cards) + u" k"_s;

        // each card that is not lost followed by its disposals in its own unit, in the order made
        const QStringList disposalShown{u"coalesce(d.optiondate,'')"_s,
                                        u"coalesce(d.voucher,'')"_s,
                                        u"coalesce(d.%1,'')"_s.arg(rule.disposalNumber),
                                        u"coalesce(d.name,'')"_s,
                                        zeroIfNull(rule.disposal.price),
                                        u"''"_s,
                                        quantityText(rule.disposal.quantity),
                                        u"coalesce(d.dwbm,'')"_s};
        const QStringList disposalMoves{u"0"_s, u"0"_s, zeroIfNull(rule.disposal.quantity), zeroIfNull(rule.disposal.amount)};
        SqlCondition kind;
        if (!rule.disposalKind.isEmpty())
            kind = SqlCondition{u" and d.classify=?"_s, {rule.disposalKind}};
        if (sharedCards) {
            branches << u"select "_s
                            + bookRow(i, {u"k.k1"_s, u"k.k2"_s}, u"k.k3"_s, u"1"_s, u"d."_s + rule.disposalKey, disposalShown,
                                      disposalMoves)
                            + u" from %1 d join %2 k on k.k_number=d.%3 and k.k_unit=coalesce(d.dwbm,'') where k.k_lost is not true"_s
                                  .arg(rule.disposals, cardsName, rule.disposalNumber)
                            + kind.text;
            params += kind.params;
        } else {
            branches << u"select "_s
                            + bookRow(i, keys, u"c.id"_s, u"1"_s, u"d."_s + rule.disposalKey, disposalShown, disposalMoves)
                            + u" from %1 d join %2 c on c.%3=d.%4 and coalesce(c.dwbm,'')=coalesce(d.dwbm,'') where "_s.arg(
                                rule.disposals, rule.table, rule.number, rule.disposalNumber)
                            + keptCard(rule) + kind.text + where.text;
            params += kind.params;
            params += where.params;
        }
    }
    // the total row closes the book: its sums are the running sums at the last row
    const int total = int(rules.size());
    branches << u"select "_s
                    + bookRow(total, {u"''"_s, u"''"_s}, u"0"_s, u"0"_s, u"0"_s,
                              {u"''"_s, u"''"_s, u"''"_s, u"'合计：'"_s, u"0"_s, u"''"_s, u"''"_s, u"cast(null as varchar(50))"_s},
                              {u"0"_s, u"0"_s, u"0"_s, u"0"_s});

    const QString over = u" over (order by k_rule, k1, k2, k3, k_sub, k_sub2 rows between unbounded preceding and current row)"_s;
    const QString isTotal = u"k_rule=%1"_s.arg(total);
    const QString sql =
        u"insert into %1 (runid, djh, made, xh, optiondate, voucher, code, name, price, jf_num, jf_total, df_num, df_total,"
        u" ye_num, ye_total, dwbm) "_s.arg(run.table)
        + (shared.isEmpty() ? QString() : u"with "_s + shared.join(u", "_s) + u" "_s) + u"select ?, ?, ?, row_number()"_s
        + over + u", optiondate, voucher, code, name, round_away(price,4), case when "_s + isTotal
        + u" then number_text(sum(dq)"_s + over + u") else jf_num end, round_away(case when "_s + isTotal + u" then sum(da)"_s
        + over + u" else da end,4), case when "_s + isTotal + u" then number_text(sum(cq)"_s + over
        + u") else df_num end, round_away(case when "_s + isTotal + u" then sum(ca)"_s + over
        + u" else ca end,4), number_text(sum(dq-cq)"_s + over + u"), round_away(sum(da-ca)"_s + over
        + u",4), dwbm from ("_s + branches.join(u" union all "_s) + u") book"_s;
    if (db.engine() == db::Engine::PostgreSQL) {
        // The book is sorted whole for its running sums: in memory rather than through temporary
        // files, and without compiling its expressions, which costs more than it saves in one pass.
        db.execRaw(u"set local work_mem = '64MB'"_s);
        db.execRaw(u"set local jit = off"_s);
    }
    const int written = db.execute(sql, sharedParams + QVariantList{run.id, run.djh, run.made} + params) - 1;

    QList<QVariantList> fillers;
    for (int i = FillerCount(written, kCardBookPageRows); i > 0; --i)
        fillers << FillerRow().values();
    AppendRows(db, run, DetailLedgerFields() << u"dwbm"_s, fillers, written + 1);
    return written + 1 + int(fillers.size());
}

}  // namespace quorin::ledgers
