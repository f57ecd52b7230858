/*
 * Works out seven asset ledgers as they stood at the end of a chosen day and stores each as a run
 * of rows in one scratch table, from which they are listed again. BuildAssetLedgers drives the
 * work: the holding rule selects the cards, equipment and furniture are also traced back through
 * the change records in bdk, and the rows are sorted and summed in memory before all runs are
 * written in one transaction. The small Build struct carries the request through the helpers. The
 * ledger kind's number is the index into runs, totals and panels, so the order of the kinds
 * matters throughout.
 */
#include "ledgers/assetledger/logic/AssetLedger.h"

#include <QHash>
#include <algorithm>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

// The one list of columns written: writeLedger takes both the names and the values from it, so
// they stay aligned. A key put on a row but absent here is silently not stored, and a name added
// here must be declared in DeclareAssetLedgerTable as well.
const QStringList &columns()
{
    static const QStringList c = u"classifyno,fixtureno,name,specify,specs,price,num,office,buydate,dutyman,state,"
                                 u"field2,optiondate,accountdate,buildarea,usearea,zd3,sign,dwbm,abstract,cp,pql,housecard,account,optioner,"
                                 u"dj"_s.split(u',');
    return c;
}

using Row = QVariantMap;

QString text(const Row &row, const QString &column) { return row.value(column).toString(); }

// The equipment ledgers' classes (on alias a); furniture joins the general equipment.
const QString kVehicleClasses = u"(a.classifyno like '52%' or a.classifyno like '53%' or a.classifyno like '54%' or "
                                u"a.classifyno like '55%' or a.classifyno like '56%')"_s;
// Splits class6 03 in two: a card whose classifyno starts with 53 goes to the vehicles, one
// starting with 61 stays here. The parentheses inside kVehicleClasses make the `not` cover all
// five prefixes; without them a card could be counted in both ledgers.
const QString kGeneralClasses = u" and a.class6='03' and not "_s + kVehicleClasses;
const QString kVehicles = u" and a.class6='03' and "_s + kVehicleClasses;
const QString kSpecialClasses = u" and a.class6='02'"_s;

const AssetKind &equipmentCards() { return KindOf(u"equipment"_s); }

// Holds the database and the scope by reference, so it is good only for the duration of one
// BuildAssetLedgers call.
struct Build {
    const db::Database &db;
    const UnitScope &scope;
    QString cutoff;     // YYYY-MM-DD
    QString key;        // empty: the whole unit
    QString pattern;    // like pattern of the department's offices
    AssetLedgerOrder order;
    bool yearsInUse;
};

// Cards of the kind (and the ledger's classes) held at the end of the cut-off day, as the holding
// rule lists them.
QList<Row> presentCards(const Build &b, const AssetKind &kind, const QString &classes, const QString &extra,
                        const QVariantList &extraParams)
{
    const SqlCondition onHand = statistics::OnHandCondition(kind, u"a"_s, b.cutoff);
    const SqlCondition inScope = b.scope.condition(u"a."_s + kind.unitColumn);
    // The parameters are bound by position and must follow the text: holding rule, extra
    // condition, scope. `classes` is pasted in and carries no placeholders.
    return b.db.rows(u"select a.* from %1 a where 1=1"_s.arg(kind.table) + onHand.text + classes + extra + inScope.text,
                     onHand.params + extraParams + inScope.params);
}

// One card row of a ledger from an equipment or furniture card.
Row cardRow(const Row &card, const QString &key)
{
    Row row;
    for (const QString &c : {u"classifyno"_s, u"name"_s, u"specify"_s, u"specs"_s, u"price"_s, u"num"_s, u"office"_s,
                             u"buydate"_s, u"dutyman"_s, u"state"_s, u"field2"_s, u"optiondate"_s, u"accountdate"_s,
                             u"sign"_s, u"dwbm"_s, u"abstract"_s, u"cp"_s, u"pql"_s})
        row.insert(c, card.value(c));
    // The card's number is stored as fixtureno whatever the kind calls its number column; the
    // later matching of modifications and accessories relies on that.
    row.insert(u"fixtureno"_s, card.value(key));
    return row;
}

struct Move {
    QString sj, oldOffice, newOffice, dwbm;
};

// The office a moved card held on the cut-off: the last move up to it, else the office the first
// later move left. Empty when no move tells.
QString officeOnCutoff(const QList<Move> &moves, const QString &cutoff)
{
    // Needs the moves in ascending date order. With A to B on 2024-03-01 and B to C on 2024-09-01,
    // a cut-off of 2024-06-30 keeps B from the first move. Dates are compared as text, which works
    // for YYYY-MM-DD.
    QString held;
    for (const Move &m : moves) {
        if (m.sj <= cutoff)
            held = m.newOffice;
    }
    if (!held.isEmpty())
        return held;
    // No move up to the cut-off: the card had not yet left its first known office. In the same
    // example a cut-off of 2024-01-31 gives A, the old office of the earliest later move.
    for (const Move &m : moves) {
        if (m.sj > cutoff)
            return m.oldOffice;
    }
    return {};
}

// The kind's cards of the classes in the department on the cut-off, with the custodian, state and
// location of that date.
QList<Row> cardsOnCutoff(const Build &b, const AssetKind &kind, const QString &classes)
{
    QList<Row> rows;
    QHash<QString, QList<Move>> moves;   // by unit and card number, in date order
    // Without a key the whole unit is asked for, where no department can be entered or left, so
    // the moves are not read.
    if (!b.key.isEmpty()) {
        const SqlCondition inScope = b.scope.condition(u"dwbm"_s);
        // Moves that touch the department on either side are enough: a card can enter or leave it
        // only through one of these. The id settles the order of moves with the same date.
        const QList<Row> found = b.db.rows(
            u"select code, sj, oldoffice, newoffice, dwbm from bdk where type=? and oldoffice<>newoffice "
            u"and (oldoffice like ? or newoffice like ?)"_s + inScope.text + u" order by sj, id"_s,
            QVariantList{kind.changeKind, b.pattern, b.pattern} + inScope.params);
        // Cards are matched by unit and number together, since a scope may span units. The line
        // break between them keeps unit 1 with card 23 apart from unit 12 with card 3.
        for (const Row &m : found)
            moves[text(m, u"dwbm"_s) + u'\n' + text(m, u"code"_s)]
                << Move{text(m, u"sj"_s), text(m, u"oldoffice"_s), text(m, u"newoffice"_s), text(m, u"dwbm"_s)};
    }
    const QString department = u" and a.%1 like ?"_s.arg(kind.departmentColumn);
    for (const Row &card : presentCards(b, kind, classes, department, {b.pattern})) {
        // First pass: cards now in the department that have no move on record touching it. Moved
        // cards are left to the second pass, otherwise those still here would be listed twice.
        if (!moves.contains(text(card, u"dwbm"_s) + u'\n' + text(card, kind.codeColumn)))
            rows << cardRow(card, kind.codeColumn);
    }
    if (!moves.isEmpty()) {
        // a moved card counts where it was on the cut-off, whatever its present office; the
        // department's pattern decides, so a top-level department keeps its sub-departments' cards
        for (const Row &card : presentCards(b, kind, classes, {}, {})) {
            const auto found = moves.constFind(text(card, u"dwbm"_s) + u'\n' + text(card, kind.codeColumn));
            if (found == moves.constEnd())
                continue;
            const QString office = officeOnCutoff(*found, b.cutoff);
            // An office text starts with its code, so a key such as 012 also accepts 01203. This
            // mirrors the like pattern used in the queries.
            if (office.isEmpty() || !office.startsWith(b.key))
                continue;
            Row row = cardRow(card, kind.codeColumn);
            // Replaces the present office copied by cardRow, so the ledger shows where the card
            // was on that day.
            row.insert(u"office"_s, office);
            rows << row;
        }
    }
    // undo every modification after the cut-off, newest first: what is left is the card on that date
    const SqlCondition inScope = b.scope.condition(u"dwbm"_s);
    // The order is essential. Suppose the state went from 在用 to 闲置 in August and from 闲置 to 报废 in
    // September, with a cut-off in June: undoing September gives 闲置, then August gives 在用. Taken
    // oldest first, the row would end as 闲置.
    const QList<Row> changes = b.db.rows(
        u"select code, dwbm, oldman, newman, oldstate, newstate, field1, field2 from bdk where type=? and classify='修改' "
        u"and sj>?"_s + inScope.text + u" order by sj desc, id desc"_s,
        QVariantList{kind.changeKind, b.cutoff} + inScope.params);
    if (!changes.isEmpty()) {
        // Row positions are stored instead of pointers or copies; they stay valid because the loop
        // below changes rows but neither adds nor removes any.
        QHash<QString, QList<int>> byCard;
        for (int i = 0; i < rows.size(); ++i)
            byCard[text(rows.at(i), u"dwbm"_s) + u'\n' + text(rows.at(i), u"fixtureno"_s)] << i;
        for (const Row &c : changes) {
            for (int i : byCard.value(text(c, u"dwbm"_s) + u'\n' + text(c, u"code"_s))) {
                Row &row = rows[i];
                // Each value is put back only if this change altered it. A record that touched the
                // state alone must not overwrite the custodian with whatever it happens to hold.
                if (text(c, u"newman"_s) != text(c, u"oldman"_s))
                    row.insert(u"dutyman"_s, text(c, u"oldman"_s));
                if (text(c, u"newstate"_s) != text(c, u"oldstate"_s))
                    row.insert(u"state"_s, text(c, u"oldstate"_s));
                if (text(c, u"field2"_s) != text(c, u"field1"_s))
                    row.insert(u"field2"_s, text(c, u"field1"_s));
            }
        }
    }
    return rows;
}

// The accessories of the listed cards held on the books (in use or idle), each of its card's number
// in the card's own unit.
QList<Row> accessoryRows(const Build &b, const QList<Row> &cards)
{
    // An accessory has no selection of its own: it follows its card, so the set is built from the
    // rows already chosen for the ledger.
    QSet<QString> listed;
    for (const Row &card : cards)
        listed.insert(text(card, u"dwbm"_s) + u'\n' + text(card, u"fixtureno"_s));
    QList<Row> rows;
    if (listed.isEmpty())
        return rows;
    const SqlCondition inScope = b.scope.condition(u"dwbm"_s);
    const QList<Row> found = b.db.rows(u"select * from accessory where 1=1"_s + KindOf(u"accessories"_s).heldCondition({})
                                           + inScope.text + u" order by fixtureno, id"_s,
                                       inScope.params);
    for (const Row &a : found) {
        if (!listed.contains(text(a, u"dwbm"_s) + u'\n' + text(a, u"fixtureno"_s)))
            continue;
        Row row;
        for (const QString &c : {u"name"_s, u"state"_s, u"sign"_s, u"specify"_s, u"specs"_s, u"office"_s, u"buydate"_s,
                                 u"dutyman"_s, u"optiondate"_s, u"dwbm"_s})
            row.insert(c, a.value(c));
        // This marker takes the place of a class number, and equipmentLedger tests it to leave the
        // years in use empty for accessories.
        row.insert(u"classifyno"_s, u"附件"_s);
        row.insert(u"fixtureno"_s, a.value(u"fixtureno"_s));
        row.insert(u"price"_s, a.value(u"total"_s));
        // Counts as zero pieces while its total goes into price: a machine of 5000 with an
        // accessory of 300 adds 1 to the quantity and 5300 to the amount.
        row.insert(u"num"_s, 0);
        rows << row;
    }
    return rows;
}

QStringList orderColumns(AssetLedgerKind kind, AssetLedgerOrder order)
{
    const bool general = kind == AssetLedgerKind::General;
    const bool equipment = general || kind == AssetLedgerKind::Vehicles || kind == AssetLedgerKind::Special;
    // Equipment is sorted as finished ledger rows, the other kinds as raw cards before otherRow
    // renames their columns. That is why amount and number go by price and fixtureno for the one
    // and by total and code for the other. The general ledger adds the number to break ties.
    switch (order) {
    case AssetLedgerOrder::ByClass:
        return general ? QStringList{u"classifyno"_s, u"fixtureno"_s} : QStringList{u"classifyno"_s};
    case AssetLedgerOrder::ByDate:
        return general ? QStringList{u"optiondate"_s, u"fixtureno"_s} : QStringList{u"optiondate"_s};
    case AssetLedgerOrder::ByAmount:
        return {equipment ? u"price"_s : u"total"_s};
    case AssetLedgerOrder::ByDepartment:
        // Relics have no department to sort by; the empty list leaves them in the order the query
        // returned.
        if (kind == AssetLedgerKind::Relics)
            return {};
        if (kind == AssetLedgerKind::Land)
            return {u"address"_s};
        return general ? QStringList{u"office"_s, u"fixtureno"_s} : QStringList{u"office"_s};
    case AssetLedgerOrder::ByNumber:
        return {equipment ? u"fixtureno"_s : u"code"_s};
    }
    return {};
}

void sortRows(QList<Row> &rows, const QStringList &by, const QString &amount)
{
    // The sort is stable, so rows equal in every column of `by`, or all rows when `by` is empty,
    // keep their earlier order.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &l, const Row &r) {
        for (const QString &c : by) {
            // The amount is compared as a number, since as text 1000 would come before 200. Equal
            // amounts pass on to the next column.
            if (c == amount) {
                const double a = l.value(c).toDouble(), z = r.value(c).toDouble();
                if (a != z)
                    return a < z;
                continue;
            }
            const int cmp = QString::compare(text(l, c), text(r, c));
            if (cmp != 0)
                return cmp < 0;
        }
        return false;
    });
}

// Years in use up to the cut-off year, from the date column; empty for a date that names no year.
QString yearsText(const QString &date, int cutoffYear)
{
    bool ok = false;
    const int year = date.left(4).toInt(&ok);
    // The length check rejects a short text such as 201, which would convert to a number but names
    // no year.
    if (!ok || date.left(4).size() != 4)
        return {};
    // Only the years count: a purchase in 2019-05 with a cut-off in 2024 gives 5, and one in
    // 2023-12 with a cut-off in 2024-01 gives 1. The text starts with a space.
    return u" "_s + QString::number(cutoffYear - year);
}

QString sumText(double value) { return NumberText(value); }

ScratchRun writeLedger(const Build &b, const Session &session, const ScratchRun &replaced, const QList<Row> &rows)
{
    // The rows go in as sorted, and the totals row, where there is one, goes last.
    const ScratchRun run = StartScratchRun(b.db, kAssetLedgerTable, session, replaced);
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const Row &row : rows) {
        QVariantList v;
        for (const QString &c : columns())
            v << row.value(c);
        values << v;
    }
    AppendRows(b.db, run, columns(), values);
    return run;
}

Row totalRow(double num, double amount)
{
    // The row has no classifyno and leaves the remaining columns unset. Quantity and amount use
    // the same columns as the cards, so anything that sums over the stored rows has to leave this
    // one out.
    return {{u"fixtureno"_s, u"    "_s}, {u"name"_s, u"合计："_s}, {u"price"_s, amount}, {u"num"_s, num}, {u"sign"_s, u"0"_s}};
}

// An equipment ledger: its cards (and, for the general one, the furniture), the accessories, the
// chosen order, the totals row last and the years in use of the cards in use.
QList<Row> equipmentLedger(const Build &b, AssetLedgerKind kind, const QString &classes, QString &panel,
                           AssetLedgerTotals &totals)
{
    QList<Row> rows = cardsOnCutoff(b, equipmentCards(), classes);
    // Runs before the furniture is added, so accessories are looked up for equipment cards only.
    // Sorting waits until all three groups are together.
    rows += accessoryRows(b, rows);
    if (kind == AssetLedgerKind::General)
        rows += cardsOnCutoff(b, KindOf(u"furniture"_s), {});
    sortRows(rows, orderColumns(kind, b.order), u"price"_s);
    double num = 0, amount = 0;
    for (Row &row : rows) {
        num += row.value(u"num"_s).toDouble();
        amount += row.value(u"price"_s).toDouble();
        // Years appear only when asked for, on cards in use on the cut-off day: the state tested
        // is the one cardsOnCutoff has already rolled back. Other rows get an empty text.
        const bool counted = b.yearsInUse && text(row, u"state"_s) == u"在用"_s && text(row, u"classifyno"_s) != u"附件"_s;
        row.insert(u"zd3"_s, counted ? yearsText(text(row, u"buydate"_s), b.cutoff.left(4).toInt()) : QString());
    }
    // Appended after the sort and the summing, so it stays at the bottom and does not count
    // itself.
    rows << totalRow(num, amount);
    totals.num = num;
    totals.amount = amount;
    panel = u" 合计数量:"_s + sumText(num) + u" 合计金额:"_s + sumText(amount);
    return rows;
}

// The kind's cards held at the cut-off (of the department, where it keeps one), in the order asked.
QList<Row> otherCards(const Build &b, const AssetKind &kind, bool ofDepartment, AssetLedgerKind ledger)
{
    SqlCondition where;
    if (ofDepartment)
        where += SqlCondition{u" and c.%1 like ?"_s.arg(kind.departmentColumn), {b.pattern}};
    where += statistics::OnHandCondition(kind, u"c"_s, b.cutoff) + b.scope.condition(u"c."_s + kind.unitColumn);
    QList<Row> cards = b.db.rows(u"select c.* from %1 c where 1=1"_s.arg(kind.table) + where.text, where.params);
    // Sorted under the card's own column names; the callers turn the cards into ledger rows
    // afterwards.
    sortRows(cards, orderColumns(ledger, b.order), kind.value);
    return cards;
}

Row otherRow(const Row &card)
{
    Row row;
    for (const QString &c : {u"classifyno"_s, u"name"_s, u"specify"_s, u"office"_s, u"buydate"_s, u"dutyman"_s,
                             u"state"_s, u"optiondate"_s, u"accountdate"_s, u"buildarea"_s, u"usearea"_s, u"dwbm"_s,
                             u"abstract"_s, u"housecard"_s, u"account"_s, u"optioner"_s})
        row.insert(c, card.value(c));
    row.insert(u"fixtureno"_s, card.value(u"code"_s));
    // Mind the change of meaning: the ledger's price holds the card's total, while the card's own
    // price moves to dj.
    row.insert(u"price"_s, card.value(u"total"_s));
    row.insert(u"num"_s, card.value(u"num"_s));
    row.insert(u"dj"_s, card.value(u"price"_s));
    return row;
}

}  // namespace

void DeclareAssetLedgerTable(db::SchemaRegistry &schema, const QString &owner)
{
    // Has to declare every name that columns() lists, as AppendRows writes all of them.
    DeclareScratchTable(schema, kAssetLedgerTable,
                        u"classifyno:v50, fixtureno:v50, name:v200, specify:v200, specs:v200, price:f, num:f, office:v100,"
                        u"buydate:v20, dutyman:v50, state:v50, field2:v200, optiondate:v20, accountdate:v20, buildarea:f,"
                        u"usearea:f, zd3:v20, sign:v10, dwbm:v50, abstract:t, cp:v50, pql:v50, housecard:v100, account:v50,"
                        u"optioner:v50, dj:f"_s,
                        owner);
}

QString AssetLedgerDepartmentKey(const QString &nodeText, const QString &unitName)
{
    // The node text reads code, dot, name; the part before the dot is the code. The unit's own
    // name or 00000 yields an empty key, meaning the whole unit.
    QString key = nodeText.section(u'.', 0, 0);
    if (key == unitName || key == u"00000"_s)
        return {};
    // A code ending in 00 stands for a top-level department: 01200 is cut to 012 and so also
    // matches 01203, whereas 01203 itself stays whole.
    if (key.mid(3, 2) == u"00"_s)
        key = key.left(3);
    return key;
}

void BuildAssetLedgers(const db::Database &db, const Session &session, const UnitScope &scope,
                       const AssetLedgerRequest &request, AssetLedgers &ledgers)
{
    // Both refusals come before the transaction starts, so a bad request changes nothing.
    if (request.nodeText.trimmed().isEmpty())
        throw Refusal(u"请先选择部门！"_s);
    if (!request.cutoff.isValid())
        throw Refusal(u"请输入有效的截止日期！"_s);
    Build b{db, scope, request.cutoff.toString(u"yyyy-MM-dd"_s), AssetLedgerDepartmentKey(request.nodeText, request.unitName),
            {}, request.order, request.yearsInUse};
    b.pattern = db::likePrefix(b.key);

    // Opened before the first read, so the seven ledgers are collected and their runs replaced
    // within one transaction.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    AssetLedgers built;
    built.cutoff = request.cutoff;
    built.unitBuild = b.key.isEmpty();
    // Skips the five characters of the code and the dot: 01203.财务处 is shown as 财务处. The unit's
    // node has no code and is taken whole.
    built.departmentLabel = u"使用部门:"_s + (built.unitBuild ? request.nodeText : request.nodeText.mid(6));
    std::array<QList<Row>, kAssetLedgerCount> rows;
    rows[0] = equipmentLedger(b, AssetLedgerKind::General, kGeneralClasses, built.panels[0], built.totals[0]);
    rows[1] = equipmentLedger(b, AssetLedgerKind::Vehicles, kVehicles, built.panels[1], built.totals[1]);
    rows[2] = equipmentLedger(b, AssetLedgerKind::Special, kSpecialClasses, built.panels[2], built.totals[2]);

    const int year = b.cutoff.left(4).toInt();
    {
        const QList<Row> houses = otherCards(b, KindOf(u"buildings"_s), true, AssetLedgerKind::Buildings);
        double area = 0, useArea = 0, total = 0;
        for (const Row &h : houses) {
            Row row = otherRow(h);
            // Buildings keep their state in usestate, so the value copied by otherRow is replaced.
            // The years in use run from accountdate here, not from the purchase date, and
            // extensions (扩建) get none.
            row.insert(u"state"_s, h.value(u"usestate"_s));
            const bool counted = b.yearsInUse && text(h, u"usestate"_s) == u"在用"_s && text(h, u"classifyno"_s) != u"扩建"_s;
            row.insert(u"zd3"_s, counted ? yearsText(text(h, u"accountdate"_s), year) : QString());
            area += h.value(u"buildarea"_s).toDouble();
            useArea += h.value(u"usearea"_s).toDouble();
            total += h.value(u"total"_s).toDouble();
            rows[3] << row;
        }
        // Buildings have no piece count, so the quantity stays 0 and the areas and the number of
        // records are filled instead. The panel below accordingly shows the built area as the
        // quantity.
        built.totals[3] = {0, total, area, useArea, int(houses.size())};
        rows[3] << Row{{u"fixtureno"_s, u"    "_s}, {u"name"_s, u"合计："_s}, {u"price"_s, total}, {u"usearea"_s, useArea},
                       {u"buildarea"_s, area}, {u"state"_s, u"0"_s}};
        built.panels[3] = u"  合计记录数: "_s + QString::number(houses.size()) + u"  合计数量: "_s
                          + DecimalText(area, 2) + u"  合计金额: "_s + DecimalText(total, 2);
    }
    // relics carry no department: a department's ledger of them is empty
    if (built.unitBuild) {
        // Passes false for the department because the kind has none to filter on; the unit scope
        // still applies.
        const QList<Row> relics = otherCards(b, KindOf(u"relics"_s), false, AssetLedgerKind::Relics);
        double num = 0, total = 0;
        for (const Row &r : relics) {
            rows[4] << otherRow(r);
            num += r.value(u"num"_s).toDouble();
            total += r.value(u"total"_s).toDouble();
        }
        built.totals[4] = {num, total, 0, 0, int(relics.size())};
        built.panels[4] = u" 总数量： "_s + sumText(num) + u"  总金额："_s + DecimalText(total, 2) + u"元"_s;
    } else {
        built.panels[4] = u" 总数量：0   总金额：0.00 "_s;
    }
    {
        const QList<Row> books = otherCards(b, KindOf(u"books"_s), true, AssetLedgerKind::Books);
        double num = 0, total = 0;
        for (const Row &r : books) {
            Row row = otherRow(r);
            row.insert(u"specify"_s, r.value(u"classify"_s));   // the book's kind is its type
            rows[5] << row;
            num += r.value(u"num"_s).toDouble();
            total += r.value(u"total"_s).toDouble();
        }
        built.totals[5] = {num, total, 0, 0, int(books.size())};
        built.panels[5] = u"  合计数量: "_s + sumText(num) + u"  合计金额: "_s + DecimalText(total, 2);
    }
    {
        // land has no quantity: any disposal dated by the cut-off takes it
        const QList<Row> land = otherCards(b, KindOf(u"land"_s), true, AssetLedgerKind::Land);
        double total = 0;
        for (const Row &r : land) {
            Row row = otherRow(r);
            // Land takes its office from zd2, overriding what otherRow copied.
            row.insert(u"office"_s, r.value(u"zd2"_s));
            rows[6] << row;
            total += r.value(u"total"_s).toDouble();
        }
        // Each piece of land counts as one, so the number of records serves as the quantity too.
        built.totals[6] = {double(land.size()), total, 0, 0, int(land.size())};
        built.panels[6] = u" 总数量： "_s + QString::number(land.size()) + u"  总金额："_s + DecimalText(total, 2)
                          + u"元"_s;
    }
    // Writing waits until all seven ledgers are ready. An empty ledger is written as well, so a
    // department's relics replace the run of an earlier whole-unit build instead of leaving its
    // rows on show.
    for (int i = 0; i < kAssetLedgerCount; ++i)
        built.runs[i] = writeLedger(b, session, ledgers.runs[i], rows[i]);
    transaction.commit();
    // Assigned only after the commit: if anything above throws, the caller's ledgers still
    // describe the previous build.
    ledgers = built;
}

namespace {

// A ledger grid's columns in their fixed order: field and caption.
QList<std::pair<QString, QString>> ledgerColumns(AssetLedgerKind kind)
{
    // Fields and captions sit side by side here so that the two lists made from them cannot get
    // out of step. The order is the column order of the grid.
    switch (kind) {
    case AssetLedgerKind::General:
    case AssetLedgerKind::Special: {
        // The two equipment ledgers share their columns; only the spacing in one caption differs.
        const bool special = kind == AssetLedgerKind::Special;
        return {{u"classifyno"_s, u"分类号"_s}, {u"fixtureno"_s, u"设备编号"_s}, {u"name"_s, u"设备名称"_s},
                {u"specify"_s, u"型号"_s},      {u"specs"_s, u"规格"_s},        {u"num"_s, u"数量"_s},
                {u"price"_s, u"原值"_s},        {u"buydate"_s, u"购置日期"_s},   {u"zd3"_s, u"已使用年限"_s},
                {u"state"_s, u"使用状况"_s},    {u"dutyman"_s, u"保管人"_s},
                {u"abstract"_s, special ? u"备   注"_s : u"备注"_s},
                {u"office"_s, u"使用单位"_s},   {u"optiondate"_s, u"登记日期"_s}, {u"field2"_s, u"存放地点"_s},
                {u"cp"_s, u"汽车-车牌号"_s},    {u"pql"_s, u"汽车-排气量"_s}};
    }
    case AssetLedgerKind::Vehicles:
        return {{u"classifyno"_s, u"分类号"_s}, {u"fixtureno"_s, u"设备编号"_s}, {u"specify"_s, u"型号"_s},
                {u"specs"_s, u"规格"_s},        {u"name"_s, u"设备名称"_s},      {u"cp"_s, u"汽车牌照号"_s},
                {u"pql"_s, u"排气量(升)"_s},    {u"buydate"_s, u"购置日期"_s},   {u"zd3"_s, u"已使用年限"_s},
                {u"num"_s, u"数量"_s},          {u"price"_s, u"原值"_s},         {u"state"_s, u"使用状况"_s},
                {u"dutyman"_s, u"保管人"_s},    {u"office"_s, u"使用部门"_s},    {u"abstract"_s, u"备 注"_s},
                {u"optiondate"_s, u"登记日期"_s}, {u"field2"_s, u"存放地点"_s}};
    case AssetLedgerKind::Buildings:
        return {{u"classifyno"_s, u"分类号"_s},   {u"fixtureno"_s, u"房屋编号"_s}, {u"name"_s, u"房屋名称"_s},
                {u"buildarea"_s, u"建筑面积"_s},  {u"usearea"_s, u"使用面积"_s},   {u"accountdate"_s, u"峻工时间"_s},
                {u"zd3"_s, u"已使用年限"_s},      {u"price"_s, u"原值"_s},         {u"state"_s, u"使用状况"_s},
                {u"housecard"_s, u"房产证号"_s},  {u"dutyman"_s, u"保管人"_s},     {u"office"_s, u"使用单位"_s},
                {u"abstract"_s, u"备  注"_s},     {u"optiondate"_s, u"登记日期"_s}};
    case AssetLedgerKind::Relics:
    case AssetLedgerKind::Books:
    case AssetLedgerKind::Land:
        break;
    }
    // Relics, books and land share this short layout. Columns such as dj are stored for them but
    // not listed.
    return {{u"classifyno"_s, u"分类号"_s}, {u"fixtureno"_s, u"编号"_s},   {u"name"_s, u"名称"_s},
            {u"num"_s, u"数量"_s},          {u"price"_s, u"金额"_s},       {u"office"_s, u"使用部门"_s},
            {u"state"_s, u"使用状况"_s},    {u"optiondate"_s, u"登记日期"_s}};
}

}  // namespace

QStringList AssetLedgerFields(AssetLedgerKind kind)
{
    QStringList out;
    for (const auto &c : ledgerColumns(kind))
        out << c.first;
    return out;
}

QStringList AssetLedgerCaptions(AssetLedgerKind kind)
{
    QStringList out;
    for (const auto &c : ledgerColumns(kind))
        out << c.second;
    return out;
}

ListQuery AssetLedgerRows(const ScratchRun &run, AssetLedgerKind kind)
{
    // Reads just the fields the grid shows, in the order of ledgerColumns; a new grid column must
    // therefore be added there.
    return RunRowsList(run, AssetLedgerFields(kind));
}

QString AssetLedgerTabCaption(AssetLedgerKind kind)
{
    // Indexed by the kind's number, so the captions must keep the order in which BuildAssetLedgers
    // fills its arrays.
    static const QStringList tabs{u"一般设备"_s, u"交通运输工具"_s, u"专用设备"_s, u"房屋"_s,
                                  u"文物及陈列品"_s, u"图书"_s,       u"其它"_s};
    return tabs.at(static_cast<int>(kind));
}

void EndAssetLedgers(const db::Database &db, AssetLedgers &ledgers) noexcept
{
    for (ScratchRun &run : ledgers.runs) {
        DropScratchRun(db, run);
        // Clearing the entry makes the caller forget the dropped run, so a second call has no old
        // run left to drop.
        run = {};
    }
}

}  // namespace quorin::ledgers
