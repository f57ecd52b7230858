/*
 * Builds the detail account in memory and stores it as one scratch run. ComputeDetailAccount reads
 * the chosen kind's cards and their disposal records, walks the cards in the requested order and
 * emits a debit line per card followed by its disposal credits, or a single credit line for a lost
 * card. A Balances value carried through the walk supplies the running columns and the closing
 * total, so the order of the cards shapes every running balance. The column names differ between
 * kinds of card, so the SQL is assembled from the AssetKind description, with depreciation joined
 * in from zjbase.
 */
#include "ledgers/depreciation/logic/DetailAccount.h"

#include <QHash>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "ledgers/depreciation/logic/DepreciationLines.h"

namespace quorin::ledgers {

namespace {

using namespace Qt::StringLiterals;

// The kind of card an account is kept of.
const AssetKind &kindOf(AccountKind kind)
{
    // Equipment leaves the switch and takes the return below it, so every path returns a kind.
    switch (kind) {
    case AccountKind::Furniture:
        return KindOf(u"furniture"_s);
    case AccountKind::Buildings:
        return KindOf(u"buildings"_s);
    case AccountKind::Equipment:
        break;
    }
    return KindOf(u"equipment"_s);
}

// " (select sum(...) ...)" of the rows that add to a card (accessories, expansions), in its unit;
// "0" for a kind without them.
QString additionsOf(const AssetKind &k)
{
    // The literal keeps the additions column in the query for every kind, so the reader needs no
    // special case.
    if (k.additions.isEmpty())
        return u"0"_s;
    // Only the first kind of addition is summed. The text refers to the card table as c, so the
    // query it is put into must use that alias. A card without additions gives a null sum, which
    // is read as 0.
    const AssetKind &added = KindOf(k.additions.first().kind);
    return u"(select sum(x.%1) from %2 x where x.%3=c.%4 and x.dwbm=c.dwbm)"_s.arg(added.value, added.table, added.codeColumn,
                                                                                  k.codeColumn);
}

// The depreciation data of a kind of card, as the account names them, over its base rows.
QString depreciationData()
{
    // The one placeholder takes the kind's changeKind. The renamed columns are the names
    // ComputeDetailAccount reads from the joined row.
    return u"(select dwbm, drinum as bh, mould as zjff, zjns as yjsynf, monthzje as yzje, source as rzyz, cz as yjjcz, ljzj"
           " from zjbase where classify=?)"_s;
}

// b, z and q run from line to line: value, accumulated depreciation and quantity. The other four
// only grow and feed the total line. Each change of b goes with an equal one in debits or credits,
// and each change of z with one in depreciation or depreciationCredits, so b stays debits less
// credits and z stays depreciation less its credits.
struct Balances {
    double b = 0, z = 0, debits = 0, credits = 0, depreciation = 0, depreciationCredits = 0;
    int q = 0;
};

// Gives the values in the order of DetailAccountColumns(), which AppendRows pairs them with;
// change both together. The balances are printed as passed, so the caller updates b and z first.
// Net value is derived here as b less z.
QVariantList accountLine(const QString &optiondate, const QString &voucher, const QString &zy, const QString &code,
                         const QString &name, double price, double yzj, double yzd, double zjj, double zjd,
                         const Balances &bal)
{
    return {optiondate,          voucher,          zy,           code, name, LineAmount(price), LineAmount(yzj),
            LineAmount(yzd),     LineAmount(bal.b), LineAmount(zjj), LineAmount(zjd), LineAmount(bal.z),
            LineAmount(bal.b - bal.z), QString::number(bal.q)};
}

}  // namespace

void DeclareDetailAccountTable(db::SchemaRegistry &schema, const QString &owner)
{
    DeclareScratchTable(schema, kDetailAccountScratchTable,
                        u"optiondate:v20, voucher:v50, zy:v20, code:v50, name:v200, price:f, yz_jje:f, yz_dje:f, yz_ye:f,"
                        u"zj_jje:f, zj_dje:f, zj_ye:f, jz_total:f, sl:v20, dwbm:v50"_s,
                        owner);
}

QStringList DetailAccountColumns()
{
    return {u"optiondate"_s, u"voucher"_s, u"zy"_s,    u"code"_s,  u"name"_s,     u"price"_s, u"yz_jje"_s,
            u"yz_dje"_s,     u"yz_ye"_s,   u"zj_jje"_s, u"zj_dje"_s, u"zj_ye"_s, u"jz_total"_s, u"sl"_s};
}

// Days are ignored: 2023-11-30 to 2024-02-01 gives 12 + (2 - 11) = 3 months. A second date in an
// earlier month gives a negative count.
int MonthsFromText(const QString &first, const QString &second)
{
    bool ok[4] = {};
    const int y1 = first.mid(0, 4).toInt(&ok[0]), m1 = first.mid(5, 2).toInt(&ok[1]);
    const int y2 = second.mid(0, 4).toInt(&ok[2]), m2 = second.mid(5, 2).toInt(&ok[3]);
    for (bool b : ok)
        if (!b)
            throw Refusal(detailmsg::badDate());
    return (y2 - y1) * 12 + (m2 - m1);
}

// Checks the request, reads cards and disposals, builds all lines, then writes them. A refusal for
// a bad date is thrown before the new run is started, so the replaced run has not been touched by
// then.
ScratchRun ComputeDetailAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                                const DetailAccountRequest &request, const ScratchRun &replaced)
{
    const QString date = CheckedDate(request.date, {u"zzsj"_s, u"时间"_s}, EmptyDate::Refused);
    const AssetKind &k = kindOf(request.kind);
    // the card's own amount, and what the price floor is compared with: its unit price, or its value
    const QString linePrice = k.unitPrice.isEmpty() ? k.value : k.unitPrice;
    // Each filter adds its text and its parameter together, which keeps placeholders and values in
    // step. A filter that is not set adds nothing.
    SqlCondition where{u" and c.accountdate<=?"_s, {date}};
    if (request.office)
        where += SqlCondition{u" and c.%1 like ?"_s.arg(k.departmentColumn), {db::likePrefix(*request.office)}};
    if (request.classifyno)
        where += SqlCondition{u" and c.%1 like ?"_s.arg(k.nationalClass), {db::likePrefix(*request.classifyno)}};
    if (request.priceFloor)
        where += SqlCondition{u" and c.%1>=?"_s.arg(linePrice), {CheckedAmount(*request.priceFloor, {u"price"_s, u"单价大于等于"_s})}};
    if (request.name)
        where += SqlCondition{u" and c.%1 like ?"_s.arg(k.nameColumn), {db::likeContaining(*request.name)}};
    if (request.voucher)
        where += SqlCondition{u" and c.%1=?"_s.arg(k.voucherColumn), {*request.voucher}};
    const SqlCondition units = scope.condition(u"c.dwbm"_s);
    const QString order = request.order == AccountOrder::ClassNumber ? u"c.classifyno, c.%1"_s.arg(k.codeColumn)
                          : request.order == AccountOrder::Number    ? u"c.%1"_s.arg(k.codeColumn)
                                                                     : u"c.optiondate, c.%1"_s.arg(k.codeColumn);

    // Opened before the first read, so the cards, the disposals and the writing of the run belong
    // to one transaction.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The left join keeps cards that have no depreciation data; their bh comes back null.
    // changeKind is bound first because its placeholder sits in the joined subquery, ahead of the
    // where clause. The unit closes the sort so that equal numbers in different units keep a fixed
    // order.
    const QList<QVariantMap> cards = db.rows(
        u"select c.dwbm, c.%1 as number, c.name, c.optiondate, c.voucher, c.accountdate, c.%2 as amount,"
        " c.%3 as lineprice, c.%4 as status, %5 as additions, d.zjff, d.yjsynf, d.yzje, d.rzyz, d.yjjcz,"
        " d.ljzj as workload, d.bh from %6 c left join %7 d on d.bh=c.%1 and d.dwbm=c.dwbm where 1=1"_s.arg(
            k.codeColumn, k.value, linePrice, k.stateColumn, additionsOf(k), k.table, depreciationData()) +
            where.text + units.text + u" order by "_s + order + u", c.dwbm"_s,
        QVariantList{k.changeKind} + where.params + units.params);

    // every disposal record of the kind's cards in the scope, by card
    QHash<QString, QList<QVariantMap>> disposals;
    const SqlCondition loseUnits = scope.condition();
    // Grouped by unit and number, since a number alone may occur in several units. The order by
    // date and row key matters: the last record in each list is the one that takes the card off
    // the books below.
    for (const QVariantMap &r :
         db.rows(u"select dwbm, %1 as number, optiondate, voucher, name, %2 as amount from %3 where 1=1"_s.arg(
                     k.disposals.codeColumn, k.disposals.value, k.disposals.table) +
                     loseUnits.text + u" order by optiondate, %1"_s.arg(k.disposals.rowKey),
                 loseUnits.params))
        disposals[SqlText(r.value(u"dwbm"_s)) + u"\n"_s + SqlText(r.value(u"number"_s))] << r;

    QList<QVariantList> lines;
    Balances bal;
    for (const QVariantMap &card : cards) {
        const QString number = SqlText(card.value(u"number"_s));
        const QString name = SqlText(card.value(u"name"_s));
        const double amount = card.value(u"amount"_s).toDouble();
        const QString status = SqlText(card.value(u"status"_s));
        if (k.stateIn(CardSet::Lost, status)) {
            // lost at a stocktaking: it only leaves the books
            bal.b -= amount;
            bal.credits += amount;
            lines << accountLine(SqlText(card.value(u"optiondate"_s)), SqlText(card.value(u"voucher"_s)), u"盘亏"_s, number,
                                 name, amount, 0, amount, 0, 0, bal);
            --bal.q;
            continue;
        }
        const double additions = card.value(u"additions"_s).toDouble();
        const double value = amount + additions;
        bal.b += value;
        bal.debits += value;
        ++bal.q;

        double accrued = 0;
        const QString method = SqlText(card.value(u"zjff"_s));
        // A null bh means the join found no depreciation data; such a card keeps its value line
        // with zero depreciation.
        const bool depreciated = !card.value(u"bh"_s).isNull() && method != u"不提取折旧"_s;
        if (depreciated) {
            if (method == u"工作量法"_s) {
                accrued = card.value(u"workload"_s).toDouble();
            } else {
                int months = 0;
                // Rethrown with the card's number, so the user can tell which card holds the
                // unreadable date.
                try {
                    months = MonthsFromText(SqlText(card.value(u"accountdate"_s)), date);
                } catch (const Refusal &) {
                    throw Refusal(detailmsg::badDate() + u"（财产编号："_s + number + u"）"_s);
                }
                // With a life of 5 years and 100 a month, 24 months give 2400. From month 60 on it
                // is rzyz less yjjcz, say 6200 - 200 = 6000, so the sum stops growing at the end
                // of the life.
                accrued = months < card.value(u"yjsynf"_s).toInt() * 12
                              ? months * card.value(u"yzje"_s).toDouble()
                              : card.value(u"rzyz"_s).toDouble() - card.value(u"yjjcz"_s).toDouble();
            }
            bal.z += accrued;
            bal.depreciation += accrued;
        }
        // The debit includes additions while the price column does not. Kinds without additions
        // always read 0 here, which is what keeps k.additions.first() from being called on an
        // empty list.
        lines << accountLine(SqlText(card.value(u"optiondate"_s)), SqlText(card.value(u"voucher"_s)),
                             k.stateIn(CardSet::Found, status) ? u"盘盈"_s : u"购入"_s, number, additions > 0 ? name + k.additions.first().caption : name,
                             card.value(u"lineprice"_s).toDouble(), value, 0, accrued, 0, bal);

        const QList<QVariantMap> records = disposals.value(SqlText(card.value(u"dwbm"_s)) + u"\n"_s + number);
        // A value of 1000 with 300 accrued and records of 400 and 600 gives credits of 400 with no
        // depreciation, then 600 with 300. Without records the card simply stays in the balances.
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QVariantMap &r = records.at(i);
            const double lost = r.value(u"amount"_s).toDouble();
            bal.b -= lost;
            bal.credits += lost;
            // the last record takes the card off the books, its depreciation with it
            const bool last = i == records.size() - 1;
            const double credited = last ? accrued : 0;
            bal.z -= credited;
            bal.depreciationCredits += credited;
            lines << accountLine(SqlText(r.value(u"optiondate"_s)), SqlText(r.value(u"voucher"_s)), u"报损"_s,
                                 SqlText(r.value(u"number"_s)), SqlText(r.value(u"name"_s)), lost, 0, lost, 0, credited, bal);
            if (last)
                --bal.q;
        }
    }
    // The debit and credit columns show the accumulated sums, the balance columns the state after
    // the last card.
    lines << accountLine({}, {}, {}, {}, u"合 计："_s, 0, bal.debits, bal.credits, bal.depreciation, bal.depreciationCredits,
                         bal);

    const ScratchRun run = StartScratchRun(db, kDetailAccountScratchTable, session, replaced);
    AppendRows(db, run, DetailAccountColumns(), lines);
    transaction.commit();
    return run;
}

}  // namespace quorin::ledgers
