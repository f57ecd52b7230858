/*
 * Lists, sums, prints and undoes disposals of books. One where clause, built from the conditions
 * and the chosen units, serves the list, the totals, the detail table and the write-off sheets, so
 * all four cover the same rows. The units are filled in first, once the conditions have passed
 * their check, and the queries then run with that selection. An undo works on a single disposal by
 * its id and does not look at the conditions.
 */
#include "assets/books/logic/BookDisposalQuery.h"

#include "assets/books/logic/BookCards.h"
#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/DisposalPrints.h"
#include "assets/common/logic/DisposalQueries.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

SqlCondition bookDisposalWhere(const UnitScope &scope, const BookDisposalConditions &c)
{
    SqlCondition where = assets::SelectedDisposalsWhere(c.chosen, scope, u"bookslose"_s,
                                                        {{&c.code, "code"},
                                                         {&c.name, "name"},
                                                         {&c.account, "account"},
                                                         {&c.classify, "classify"},
                                                         {&c.optiondate, "optiondate"},
                                                         {&c.manner, "state"}});
    // The tolerance is half a cent: 30 finds 29.996 and 30.004 but not 30.01. A record without an
    // amount counts as 0 and is found by 0.
    if (c.value) {
        // the value as a number: 30 is no 300, 30.5 or 3000
        const double value = CheckedFigure(*c.value, {u"total"_s, u"价值"_s}, kAnyDecimals);
        where += SqlCondition{u" and abs(coalesce(total,0)-?)<0.005"_s, {value}};
    }
    return where;
}

QString text(const QVariantMap &row, const char16_t *column)
{
    return SqlText(row.value(QString::fromUtf16(column)));
}

QList<QVariantMap> listedDisposals(const db::Database &db, const Session &session, const UnitScope &scope,
                                   const BookDisposalConditions &conditions)
{
    return BookDisposalList(session, scope, conditions).rows(db);
}

// The card of the disposal's number and unit; empty when it is gone.
QVariantMap cardOfDisposal(const db::Database &db, const QVariantMap &d)
{
    // Number and unit must both match; isnull lets a card without a unit match a disposal whose
    // unit text is empty.
    return db.row(u"select * from books where code=? and isnull(dwbm,'')=?"_s, {text(d, u"code"), text(d, u"dwbm")});
}

}  // namespace

void SelectBookDisposalUnits(const db::Database &db, const Session &session, const QString &unitCode,
                             const BookDisposalConditions &conditions, ScratchRun &chosen)
{
    // The clause itself is dropped, as only its checks matter here: a value that is no number is
    // refused before FillSelectedUnits touches the selection.
    bookDisposalWhere(session.unitScopeOfVisibleUnits(), conditions);
    FillSelectedUnits(db, session, unitCode, chosen);
}

ListQuery BookDisposalList(const Session &session, const UnitScope &scope, const BookDisposalConditions &conditions)
{
    const SqlCondition where = bookDisposalWhere(scope, conditions);
    // A card disposed of in several steps has several rows under one number; the id gives them a
    // fixed order.
    return {u"select * from bookslose"_s + where.text + u" order by code, id"_s, where.params};
}

QString BookDisposalTotals::text() const
{
    return assets::DisposalSumsText(u"数量"_s, *this);
}

BookDisposalTotals BookDisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const BookDisposalConditions &conditions)
{
    return BookDisposalTotals{
        assets::DisposalSumsOf(db, u"bookslose"_s, u"num"_s, u"total"_s, bookDisposalWhere(scope, conditions))};
}

QString BookUndoQuestion(const db::Database &db, int disposalId)
{
    return assets::DisposalUndoQuestion(db, BookCardTable(), disposalId, u"要删除该报损图书吗？"_s);
}

void UndoBookDisposal(const db::Database &db, const Session &session, int disposalId)
{
    // The reach is the session's unit with its subunits, which can differ from the scope the list
    // was made with.
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), BookCardTable(), disposalId);
}

report::LaidOutDocument BookDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                const BookDisposalConditions &conditions)
{
    QList<assets::DisposalDetailRow> rows;
    for (const QVariantMap &d : listedDisposals(db, session, scope, conditions)) {
        // a card deleted since leaves its line without purchase date and years of use
        const QVariantMap card = cardOfDisposal(db, d);
        // Count, amount and unit price come from the disposal record, while purchase date,
        // department and keeper come from the card as it stands now. A card moved to another
        // department since its disposal is therefore printed with the present one.
        assets::DisposalDetailRow r = assets::DisposalDetailRowOf(d, u"code"_s, u"num"_s, u"total"_s);
        r.assetClass = u"图    书"_s;
        r.acquired = text(card, u"buydate");
        r.yearsUsed = assets::YearsInUse(text(d, u"optiondate"), r.acquired);
        r.department = assets::DepartmentNameOfText(text(card, u"office"));
        r.keeper = text(card, u"dutyman");
        r.unitPrice = d.value(u"price"_s).toDouble();
        rows.append(r);
    }
    assets::DisposalDetailDesign design;
    // The table names the session's current unit, even when the scope or the chosen units bring in
    // rows of other units.
    design.unitName = PrintedUnitOf(db, session.CurUnitCode).shownName();
    design.quantityCaption = u"数量"_s;
    design.acquiredCaption = u"购买日期"_s;
    design.valueCaption = u"单价"_s;
    return assets::DisposalDetailTable(design, rows);
}

report::LaidOutDocument BookWriteOffSheets(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const BookDisposalConditions &conditions)
{
    // The callback adds to a slip what depends on the kind of card: a slash for specify, and the
    // quantity and total from the bookslose columns num and total.
    const QList<assets::WriteOffSlip> sheets = assets::WriteOffSlipsOfRows(
        db, session.CurUnitCode, listedDisposals(db, session, scope, conditions), [](const QVariantMap &d, assets::WriteOffSlip &s) {
            s.specify = u"/"_s;
            s.quantity = d.value(u"num"_s).toDouble();
            s.total = d.value(u"total"_s).toDouble();
        });
    return assets::WriteOffSlips(assets::ItemWriteOffDesign(db, session.CurUnitCode, u"册"_s), sheets);
}

}  // namespace quorin::books
