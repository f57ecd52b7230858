#include "assets/books/logic/BookDisposalQuery.h"

#include "assets/books/logic/BookCards.h"
#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/DisposalPrints.h"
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

SqlCondition bookDisposalWhere(const Session &session, const UnitScope &scope, const BookDisposalConditions &c)
{
    SqlCondition where{u" where exists(select * from lsh where djh=? and lsh=bookslose.dwbm)"_s, {SqlText(session.CurUserID)}};
    where += scope.conditionWithUnstamped(u"bookslose.dwbm"_s);
    const std::pair<const std::optional<QString> *, const char16_t *> texts[] = {
        {&c.code, u"code"}, {&c.name, u"name"}, {&c.account, u"account"}, {&c.classify, u"classify"},
        {&c.optiondate, u"optiondate"}, {&c.manner, u"state"},
    };
    for (const auto &[value, column] : texts) {
        if (*value)
            where += SqlCondition{u" and "_s + QString::fromUtf16(column) + u" like ?"_s, {db::likePrefix(**value)}};
    }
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
    return db.row(u"select * from books where code=? and isnull(dwbm,'')=?"_s, {text(d, u"code"), text(d, u"dwbm")});
}

}  // namespace

void SelectBookDisposalUnits(const db::Database &db, const Session &session, const QString &unitCode,
                             const BookDisposalConditions &conditions)
{
    bookDisposalWhere(session, session.unitScopeOfVisibleUnits(), conditions);
    FillSelectedUnits(db, session, unitCode);
}

ListQuery BookDisposalList(const Session &session, const UnitScope &scope, const BookDisposalConditions &conditions)
{
    const SqlCondition where = bookDisposalWhere(session, scope, conditions);
    return {u"select * from bookslose"_s + where.text + u" order by code, id"_s, where.params};
}

QString BookDisposalTotals::text() const
{
    const bool any = rows > 0;
    return u"合计数量："_s + (any ? NumberText(num) : QString()) + u"   合计金额："_s + (any ? NumberText(total) : QString());
}

BookDisposalTotals BookDisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const BookDisposalConditions &conditions)
{
    const SqlCondition where = bookDisposalWhere(session, scope, conditions);
    const QVariantMap row = db.row(u"select count(*) as n, sum(num) as num1, sum(total) as total1, sum(pgje) as pgjetotal, "
                                   u"sum(czje) as czjetotal from bookslose"_s
                                       + where.text,
                                   where.params);
    BookDisposalTotals totals;
    totals.rows = row.value(u"n"_s).toInt();
    totals.num = row.value(u"num1"_s).toDouble();
    totals.total = row.value(u"total1"_s).toDouble();
    totals.pgje = row.value(u"pgjetotal"_s).toDouble();
    totals.czje = row.value(u"czjetotal"_s).toDouble();
    return totals;
}

QString BookUndoQuestion(const db::Database &db, int disposalId)
{
    return assets::DisposalUndoQuestion(db, BookCardTable(), disposalId, u"要删除该报损图书吗？"_s);
}

void UndoBookDisposal(const db::Database &db, const Session &session, int disposalId)
{
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), BookCardTable(), disposalId);
}

report::LaidOutDocument BookDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                const BookDisposalConditions &conditions)
{
    QList<assets::DisposalDetailRow> rows;
    for (const QVariantMap &d : listedDisposals(db, session, scope, conditions)) {
        // a card deleted since leaves its line without purchase date and years of use
        const QVariantMap card = cardOfDisposal(db, d);
        assets::DisposalDetailRow r;
        r.assetClass = u"图    书"_s;
        r.code = text(d, u"code");
        r.name = text(d, u"name");
        r.acquired = text(card, u"buydate");
        r.yearsUsed = assets::YearsInUse(text(d, u"optiondate"), r.acquired);
        r.department = assets::DepartmentNameOfText(text(card, u"office"));
        r.keeper = text(card, u"dutyman");
        r.quantity = d.value(u"num"_s).toDouble();
        r.unitPrice = d.value(u"price"_s).toDouble();
        r.total = d.value(u"total"_s).toDouble();
        r.pgje = d.value(u"pgje"_s).toDouble();
        r.czje = d.value(u"czje"_s).toDouble();
        r.manner = text(d, u"state");
        r.fileno = text(d, u"fileno");
        r.abstract = text(d, u"abstract");
        rows.append(r);
    }
    assets::DisposalDetailDesign design;
    design.unitName = PrintedUnitOf(db, session.CurUnitCode).shownName();
    design.quantityCaption = u"数量"_s;
    design.acquiredCaption = u"购买日期"_s;
    design.valueCaption = u"单价"_s;
    return assets::DisposalDetailTable(design, rows);
}

report::LaidOutDocument BookWriteOffSheets(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const BookDisposalConditions &conditions)
{
    const QList<assets::WriteOffSlip> sheets = assets::WriteOffSlipsOfRows(
        db, session.CurUnitCode, listedDisposals(db, session, scope, conditions), [](const QVariantMap &d, assets::WriteOffSlip &s) {
            s.specify = u"/"_s;
            s.quantity = d.value(u"num"_s).toDouble();
            s.total = d.value(u"total"_s).toDouble();
        });
    return assets::WriteOffSlips(assets::ItemWriteOffDesign(db, session.CurUnitCode, u"册"_s), sheets);
}

}  // namespace quorin::books
