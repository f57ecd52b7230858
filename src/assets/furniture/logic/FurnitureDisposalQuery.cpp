/*
 * Builds one SQL condition from the ticked criteria and uses it for everything shown about
 * furniture disposals: the list, its totals and both prints, so they agree on which fitlose rows
 * count. A window first fills its run of chosen units through SelectFurnitureDisposalUnits, then
 * passes that run inside the conditions to the other calls. The prints read the listed rows and
 * look up the fitment card behind each one for what the disposal row does not supply. Undo and the
 * new approval number work on a single row by its loseid and take their scope from the session
 * instead of the caller.
 */
#include "assets/furniture/logic/FurnitureDisposalQuery.h"

#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/DisposalPrints.h"
#include "assets/common/logic/DisposalQueries.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/util/Text.h"

namespace quorin::furniture {

namespace {

// Refuses bad criteria by throwing while it builds, so callers can also use it purely as a check.
// Placeholders and parameters are appended together, and their order must stay in step. The
// price>=0 condition also drops rows whose price is null.
SqlCondition furnitureDisposalWhere(const UnitScope &scope, const FurnitureDisposalConditions &c)
{
    SqlCondition where = assets::SelectedDisposalsWhere(c.chosen, scope, QStringLiteral("fitlose"),
                                                        {{&c.fitmentno, "fitmentno"}, {&c.classifyno, "classifyno"}, {&c.name, "name"}});
    where += SqlCondition{QStringLiteral(" and price>=0"), {}};
    // The price text counts only while an operator is ticked; otherwise it is ignored, even if
    // filled in.
    if (c.priceOperator) {
        // The operator is pasted into the SQL text because it cannot be bound as a parameter, so
        // it must be one of the fixed list before it gets there.
        if (!PriceOperators().contains(*c.priceOperator))
            throw Refusal(QStringLiteral("请选择比较方式！"), QStringLiteral("price"));
        if (c.priceText.trimmed().isEmpty())
            throw Refusal(QStringLiteral("请输入单价！"), QStringLiteral("price"));
        const double price = CheckedAmount(c.priceText, {QStringLiteral("price"), QStringLiteral("单价")}, kAnyDecimals);
        where += SqlCondition{QStringLiteral(" and price ") + *c.priceOperator + QStringLiteral(" ?"), {price}};
    }
    assets::AddPrefixCriteria(where, {{&c.account, "account"},
                                      {&c.voucher, "voucher"},
                                      {&c.optiondate, "optiondate"},
                                      {&c.manner, "state"},
                                      {&c.fileno, "fileno"}});
    // A ticked but blank department is refused, since an empty prefix would not narrow the list at
    // all.
    if (c.office) {
        const QString text = c.office->trimmed();
        if (text.isEmpty())
            throw Refusal(QStringLiteral("请先择部门"), QStringLiteral("office"));
        // Only the code before the first dot is matched: "012.Library" becomes the prefix "012",
        // which also keeps offices whose code merely starts with 012. Text without a dot is used
        // whole.
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        where += SqlCondition{QStringLiteral(" and office like ?"), {db::likePrefix(dot < 0 ? text : text.left(dot))}};
    }
    return where;
}

// The card a disposal was taken from: the card of the id it keeps under its number and unit, else
// the card of that number and unit (a live one first).
QVariantMap cardOfDisposal(const db::Database &db, const QVariantMap &d)
{
    const QVariantList key{SqlText(d.value(QStringLiteral("fitmentno"))), SqlText(d.value(QStringLiteral("dwbm")))};
    const QString where = QStringLiteral(" where fitmentno=? and isnull(dwbm,'')=?");
    // The id alone is not enough: the card found must still carry the disposal's number and unit,
    // otherwise the lookup by number below decides.
    QVariantMap card = db.row(QStringLiteral("select * from fitment") + where + QStringLiteral(" and id=?"),
                              key + QVariantList{d.value(QStringLiteral("id"))});
    // Cards with sign '1' sort last, then the highest id wins: with a live card 5 and a disposed
    // card 9 of the same number, card 5 is taken. The result stays empty when neither query finds
    // a card, and callers must cope with that.
    if (card.isEmpty())
        card = db.row(QStringLiteral("select * from fitment") + where
                          + QStringLiteral(" order by case when isnull(sign,'')='1' then 1 else 0 end, id desc limit 1"),
                      key);
    return card;
}

// Runs the list's own query, so the prints hold the same rows in the same order as the list.
QList<QVariantMap> listedDisposals(const db::Database &db, const Session &session, const UnitScope &scope,
                                   const FurnitureDisposalConditions &conditions)
{
    return FurnitureDisposalList(session, scope, conditions).rows(db);
}

QString text(const QVariantMap &row, const char *column)
{
    return SqlText(row.value(QString::fromLatin1(column)));
}

}  // namespace

// This list is also the check that guards the SQL text in furnitureDisposalWhere; whatever is
// added here becomes part of a statement.
QStringList PriceOperators()
{
    return {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<=")};
}

QList<QPair<QString, QString>> FurnitureClassEntries()
{
    return {{QStringLiteral("家具用具"), QStringLiteral("900000")}, {QStringLiteral("床类"), QStringLiteral("901000")},
            {QStringLiteral("台、桌类"), QStringLiteral("902000")}, {QStringLiteral("椅凳类"), QStringLiteral("903000")},
            {QStringLiteral("沙发类"), QStringLiteral("904000")},   {QStringLiteral("橱柜类"), QStringLiteral("905000")},
            {QStringLiteral("架类"), QStringLiteral("906000")}};
}

void SelectFurnitureDisposalUnits(const db::Database &db, const Session &session, const QString &unitCode,
                                  const FurnitureDisposalConditions &conditions, ScratchRun &chosen)
{
    // The condition is thrown away; the call is made for its refusals, so a bad criterion stops
    // here before the chosen units are touched.
    furnitureDisposalWhere(session.unitScopeOfVisibleUnits(), conditions);
    FillSelectedUnits(db, session, unitCode, chosen);
}

// Only composes the statement and its parameters; the caller runs it. One card can have several
// partial disposals, so loseid comes last to keep their order fixed.
ListQuery FurnitureDisposalList(const Session &session, const UnitScope &scope, const FurnitureDisposalConditions &conditions)
{
    const SqlCondition where = furnitureDisposalWhere(scope, conditions);
    return {QStringLiteral("select * from fitlose") + where.text
                + (conditions.byClassifyno ? QStringLiteral(" order by classifyno, fitmentno, loseid")
                                           : QStringLiteral(" order by fitmentno, loseid")),
            where.params};
}

FurnitureDisposalTotals FurnitureDisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                                  const FurnitureDisposalConditions &conditions)
{
    return assets::DisposalSumsOf(db, QStringLiteral("fitlose"), QStringLiteral("num"), QStringLiteral("price"),
                                  furnitureDisposalWhere(scope, conditions));
}

QString FurnitureDisposalTotalsText(const FurnitureDisposalTotals &totals)
{
    return assets::DisposalSumsText(QStringLiteral("数量"), totals);
}

QString FurnitureUndoQuestion(const db::Database &db, int loseId)
{
    return assets::DisposalUndoQuestion(db, FurnitureCardTable(), loseId);
}

void UndoFurnitureDisposal(const db::Database &db, const Session &session, int loseId)
{
    // The scope is the current unit with its subunits, worked out afresh here, and not the units
    // chosen in the window.
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), FurnitureCardTable(), loseId);
}

void ChangeFurnitureDisposalFileno(const db::Database &db, const Session &session, int loseId, const QString &fileno)
{
    const QString number = fileno.trimmed();
    if (number.isEmpty())
        throw Refusal(QStringLiteral("不能为空!请重新输入!"), QStringLiteral("fileno"));
    // The value is checked against the column before the transaction opens, so a refused number
    // costs no database change.
    CheckRowValues(QStringLiteral("fitlose"), {QStringLiteral("fileno")}, {number}, {{QStringLiteral("fileno"), QStringLiteral("批文号")}});
    db::Transaction tx(db);
    const QVariantMap row = db.row(QStringLiteral("select dwbm from fitlose where loseid=?"), {loseId});
    if (row.isEmpty())
        throw Refusal(QStringLiteral("该处置记录已不存在，请重新查询！"));
    // The row's own unit decides whether it may be changed, so it is read first and checked before
    // the update, all in the same transaction.
    session.unitScopeWithSubunits(db).requireWithUnstamped(text(row, "dwbm"));
    db.execute(QStringLiteral("update fitlose set fileno=? where loseid=?"), {number, loseId});
    tx.commit();
}

report::LaidOutDocument FurnitureDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                     const FurnitureDisposalConditions &conditions)
{
    QList<assets::DisposalDetailRow> rows;
    for (const QVariantMap &d : listedDisposals(db, session, scope, conditions)) {
        const QVariantMap card = cardOfDisposal(db, d);
        // Fills quantity and total from the disposal row, which the unit price below divides: 4
        // items worth 1000 give 250, and a quantity of zero gives 0 instead of a division.
        assets::DisposalDetailRow r = assets::DisposalDetailRowOf(d, QStringLiteral("fitmentno"), QStringLiteral("num"), QStringLiteral("price"));
        r.assetClass = QStringLiteral("一般设备");
        // Purchase date, department and keeper come from the card as it stands now, while the
        // years in use end at the disposal date.
        r.acquired = text(card, "buydate");
        r.yearsUsed = assets::YearsInUse(text(d, "optiondate"), r.acquired);
        r.department = assets::DepartmentNameOfText(text(card, "office"));
        r.keeper = text(card, "dutyman");
        // the row's own unit price: its value over its quantity
        r.unitPrice = r.quantity > 0 ? RoundTo(r.total / r.quantity, kMoneyDecimals) : 0.0;
        rows.append(r);
    }
    assets::DisposalDetailDesign design;
    design.unitName = PrintedUnitOf(db, session.CurUnitCode).shownName();
    design.quantityCaption = QStringLiteral("数量");
    design.acquiredCaption = QStringLiteral("购买日期");
    design.valueCaption = QStringLiteral("单价");
    return assets::DisposalDetailTable(design, rows);
}

report::LaidOutDocument FurnitureWriteOffSheets(const db::Database &db, const Session &session, const UnitScope &scope,
                                                const FurnitureDisposalConditions &conditions)
{
    // The callback runs for the listed rows and adds the furniture columns to each slip, with one
    // or two card lookups per row.
    const QList<assets::WriteOffSlip> sheets = assets::WriteOffSlipsOfRows(
        db, session.CurUnitCode, listedDisposals(db, session, scope, conditions), [&db](const QVariantMap &d, assets::WriteOffSlip &s) {
            // the card as it stands now, where it still is
            const QVariantMap card = cardOfDisposal(db, d);
            s.account = card.isEmpty() ? text(d, "office") : text(card, "office");
            s.code = card.isEmpty() ? text(d, "fitmentno") : text(card, "fitmentno");
            // Without a card, the class and name already in the slip are left as they are.
            if (!card.isEmpty()) {
                s.classifyno = text(card, "classifyno");
                s.name = text(card, "name");
            }
            // Trimming removes the joining space when either part is empty.
            s.specify = (text(card, "specify") + QLatin1Char(' ') + text(card, "specs")).trimmed();
            s.quantity = d.value(QStringLiteral("num")).toDouble();
            s.unit = text(card, "units");
            // This is the card's present dj, not the total divided by the quantity as in the
            // detail table; it is 0 when no card is found.
            s.unitPrice = card.value(QStringLiteral("dj")).toDouble();
            s.total = d.value(QStringLiteral("price")).toDouble();
        });
    assets::WriteOffDesign design;
    design.title = assets::WriteOffTitle(db, session.CurUnitCode);
    design.codeCaption = QStringLiteral("家具编号");
    design.nameCaption = QStringLiteral("家具名称");
    design.quantityCaption = QStringLiteral("数量");
    design.quantityUnit = QString();
    design.totalCaption = QStringLiteral("金额");
    design.unitPriceCaption = QStringLiteral("单价");
    return assets::WriteOffSlips(design, sheets);
}

}  // namespace quorin::furniture
