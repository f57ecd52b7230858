/*
 * Builds the detail ledger of one of the six asset classes for a year: a carried balance, then for
 * each month begun by today its movements, a month total and a running total, and last blank rows
 * to fill the page. The opening comes from the six-class movement, the months from the cards and
 * disposals chosen by sixClassCards; both must cover the same cards, or one year's closing balance
 * can differ from the next year's opening. RunSixClassLedger computes the rows and stores them as
 * a scratch run within one transaction.
 */
#include "ledgers/books/logic/SixClassLedger.h"

#include <algorithm>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/util/Text.h"
#include "ledgers/books/logic/CardBook.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/SixClassMovement.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSixClassPageRows = 19;

// Rows that add to the cards of another kind (accessories, expansions): listed with their card.
bool addsToACard(const AssetKind &kind)
{
    for (const AssetKind &other : AssetKinds::instance().all())
        for (const AssetAddition &addition : other.additions)
            if (addition.kind == kind.key)
                return true;
    return false;
}

// The cards of a class in the order their rows are written: those the movement sums, the rows
// that add to a card (accessories, expansions) with their card, held or disposed of (a disposed
// card is entered and credited with its disposals, as the movement counts it), from the kind's
// threshold on.
QList<BookCards> sixClassCards(int classNumber, const Thresholds &thresholds)
{
    QList<BookCards> cards;
    for (const statistics::SourceOf &source : statistics::SixClassSources(classNumber)) {
        const AssetKind &kind = KindOf(source.source);
        // They are listed with the card they add to; taken as cards of their own they would count
        // twice.
        if (addsToACard(kind))
            continue;
        BookCards c{kind.key, kind.stateTest(CardSet::HeldOrDisposed, u"c"_s), {}};
        const statistics::ClassFilter &classes = source.classes;
        if (!classes.column.isEmpty()) {
            // The column name goes into the text while the codes are bound: three codes give in
            // (?,?,?). Parameters must be appended in the order of their marks, the codes first
            // and the threshold after them.
            QStringList marks;
            for (const QString &code : classes.codes) {
                marks << u"?"_s;
                c.selectionParams << code;
            }
            c.selection += u" and c.%1 in (%2)"_s.arg(classes.column, marks.join(u","_s));
        }
        if (kind.threshold == ThresholdKind::Equipment || kind.threshold == ThresholdKind::Furniture) {
            c.selection += u" and c.%1>=?"_s.arg(kind.thresholdColumn);
            c.selectionParams << (kind.threshold == ThresholdKind::Equipment ? thresholds.equipment : thresholds.furniture);
        }
        cards << c;
    }
    return cards;
}

// The figures of a month or of the year so far.
struct Sums {
    double debitQuantity = 0;
    double debitAmount = 0;
    double creditQuantity = 0;
    double creditAmount = 0;
};

QString quantityOf(double value, bool withQuantity)
{
    return NumberText(withQuantity ? value : 0);
}

}  // namespace

QStringList SixClassItems()
{
    // The two digits in front are more than display: SixClassLedgerRows parses them for the class
    // number and looks the opening up by them.
    return {u"01、房屋及建筑物"_s, u"02、专用设备"_s, u"03、一般设备"_s, u"04、文物及陈列品"_s, u"05、图书"_s, u"06、其他"_s};
}

QString SixClassName(const QString &item)
{
    // Takes all after the first separator, 05、图书 giving 图书; a text without one gives an empty
    // name.
    return item.section(u"、"_s, 1).trimmed();
}

QList<LedgerRow> SixClassLedgerRows(const db::Database &db, const UnitScope &scope, const SixClassLedgerRequest &request,
                                    const QDate &today)
{
    const QString item = request.classItem.trimmed();
    bool ok = false;
    // 05、图书 gives 5; 5、图书 is refused, as its first two characters are no number.
    const int classNumber = item.left(2).toInt(&ok);
    if (item.isEmpty() || !ok || classNumber < 1 || classNumber > 6)
        throw Refusal(u"请选择资产类别！"_s, u"class6"_s);
    const QString start = CheckedDate(request.startDate, {u"startdate"_s, u"开始日期"_s}, EmptyDate::Refused);
    // Of the start date only the year counts: 2024-05-17 still gives the ledger from January 2024.
    const int year = start.left(4).toInt();
    const bool withQuantity = classNumber != 6;

    // the balance carried from the earlier years: the class's opening at 1 January
    const QString january = QDate(year, 1, 1).toString(u"yyyy-MM-dd"_s);
    // A period of one day, 1 January to 1 January, since only its opening figures are read; a
    // class not found opens at 0.
    const SixClassMovement opening = ComputeSixClassMovement(db, scope, january, january);
    const SixClassFigures *figures = opening.find(item.left(2));
    double balanceQuantity = figures && withQuantity ? figures->startNum : 0;
    double balanceAmount = figures ? figures->startTotal : 0;
    QList<LedgerRow> rows;
    rows << LedgerRow{u""_s, u""_s, u""_s, u"   上年结转"_s, QVariant(), u"0"_s, 0.0, u"0"_s, 0.0,
                      NumberText(balanceQuantity), LedgerAmount(balanceAmount), QString()};

    const QList<BookCards> rules = sixClassCards(classNumber, ReadThresholds(db));
    Sums year_;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        // The current month is taken whole, to its last day. With today 2024-03-15 the ledger of
        // 2024 stops after March, and that of 2025 has only the carried balance and blank rows.
        if (first > today)
            break;
        const QString from = first.toString(u"yyyy-MM-dd"_s);
        const QString to = MonthEnd(year, month);
        Sums sums;
        QList<LedgerRow> month_;   // the month's movements, before its two total rows
        // each row moves the month by the figures it shows
        const auto debit = [&](const QVariantMap &r, const QString &prefix, double extra, const QString &suffix) {
            const double quantity = Figure(r.value(prefix + u"quantity"_s));
            // extra raises the amount alone, not the price or the quantity: 1000 with an extra of
            // 200 is shown and summed as 1200.
            const double amount = Figure(r.value(prefix + u"amount"_s)) + extra;
            sums.debitQuantity += quantity;
            sums.debitAmount += amount;
            QString name = SqlText(r.value(u"l_name"_s));
            if (extra > 0)
                name += suffix;
            month_ << LedgerRow{SqlText(r.value(u"l_date"_s)), SqlText(r.value(u"l_voucher"_s)), SqlText(r.value(u"l_code"_s)),
                              name, LedgerAmount(Figure(r.value(prefix + u"price"_s))), QuantityText(r.value(prefix + u"quantity"_s)),
                              LedgerAmount(amount), u""_s, 0.0, QVariant(), QVariant(), SqlText(r.value(u"l_unit"_s))};
        };
        const auto credit = [&](const QVariantMap &r, const QString &prefix) {
            const double quantity = Figure(r.value(prefix + u"quantity"_s));
            const double amount = Figure(r.value(prefix + u"amount"_s));
            sums.creditQuantity += quantity;
            sums.creditAmount += amount;
            month_ << LedgerRow{SqlText(r.value(u"l_date"_s)), SqlText(r.value(u"l_voucher"_s)), SqlText(r.value(u"l_code"_s)),
                              SqlText(r.value(u"l_name"_s)), LedgerAmount(Figure(r.value(prefix + u"price"_s))), u""_s, 0.0,
                              QuantityText(r.value(prefix + u"quantity"_s)), LedgerAmount(amount), QVariant(), QVariant(),
                              SqlText(r.value(u"l_unit"_s))};
        };
        // Cards come before disposals within a kind, and the kinds in the order of the rules; this
        // order remains when another sort is asked for, and otherwise decides ties within a day.
        for (const BookCards &rule : rules) {
            // the cards registered in the month, then the month's disposals
            const ListQuery cards = CardRowsQuery(
                rule, scope, SqlCondition{u" and c.%1>=? and c.%1<=?"_s.arg(KindOf(rule.kind).dateColumn), {from, to}},
                request.sort);
            for (const QVariantMap &card : cards.rows(db))
                debit(card, u"e_"_s, Figure(card.value(u"l_extra"_s)), CompanionSuffix(rule));
            for (const QVariantMap &disposal : PeriodDisposalsQuery(rule, scope, from, to).rows(db))
                credit(disposal, u"l_"_s);
        }
        // the kinds' cards and disposals of the month in the order of their dates, unless another
        // order was asked; within a day as read
        if (request.sort == LedgerSort::DateAndNumber)
            std::stable_sort(month_.begin(), month_.end(), [](const LedgerRow &a, const LedgerRow &b) {
                // Compares texts, which follows time only for dates written year first with
                // leading zeros, as from and to are.
                return a.optiondate.toString() < b.optiondate.toString();
            });
        // Appended after the sort, so that the month's total rows, dated to its last day, stay
        // below its movements.
        rows += month_;
        balanceQuantity += withQuantity ? sums.debitQuantity - sums.creditQuantity : 0;
        balanceAmount += sums.debitAmount - sums.creditAmount;
        // The opening enters the balance only, not the year's totals: opening 1000, January debit
        // 300 and February credit 100 give February running totals of 300 and 100 and a balance of
        // 1200.
        year_.debitQuantity += sums.debitQuantity;
        year_.debitAmount += sums.debitAmount;
        year_.creditQuantity += sums.creditQuantity;
        year_.creditAmount += sums.creditAmount;
        rows << LedgerRow{to, u""_s, u""_s, u"   本月合计："_s, QVariant(), quantityOf(sums.debitQuantity, withQuantity),
                          LedgerAmount(sums.debitAmount), quantityOf(sums.creditQuantity, withQuantity),
                          LedgerAmount(sums.creditAmount), QVariant(), QVariant(), QString()};
        rows << LedgerRow{to, u""_s, u""_s, u"    累  计："_s, QVariant(), quantityOf(year_.debitQuantity, withQuantity),
                          LedgerAmount(year_.debitAmount), quantityOf(year_.creditQuantity, withQuantity),
                          LedgerAmount(year_.creditAmount), NumberText(balanceQuantity), LedgerAmount(balanceAmount), QString()};
    }
    // blank rows to whole pages, a whole blank page when the rows fill theirs
    const int fillers = kSixClassPageRows - int(rows.size()) % kSixClassPageRows;
    // A past year without movements has 1 + 12 * 2 = 25 rows; 25 % 19 is 6, so 13 blank rows bring
    // it to 38.
    for (int i = 0; i < fillers; ++i)
        rows << LedgerRow{u""_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QString()};
    return rows;
}

int RunSixClassLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                      const SixClassLedgerRequest &request, const QDate &today, ScratchRun &run)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QList<LedgerRow> rows = SixClassLedgerRows(db, scope, request, today);
    const ScratchRun written = WriteDetailLedger(db, session, run, rows);
    transaction.commit();
    // Assigned after the commit, so the caller is not handed a run whose rows were not committed.
    // The count returned includes the carried balance, the totals and the blank rows.
    run = written;
    return int(rows.size());
}

}  // namespace quorin::ledgers
