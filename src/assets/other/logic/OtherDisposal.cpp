/*
 * Takes a picked card off the books, whole or in part, and rewrites a plot's value and area. The
 * differences between the four kinds come from the card table CardTableOf gives: table name,
 * messages, classify value, and whether a quantity is disposed of. Both writers take the picked
 * card as a row map, refuse one without an id, and check the typed input before any write.
 * DisposeOther then hands the write to the card kit, while AdjustLand runs its own transaction and
 * reads the plot again inside it, since the passed row may be out of date.
 */
#include "assets/other/logic/OtherDisposal.h"

#include "assets/common/logic/ChangeRecord.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/other/logic/OtherCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

const QString kBadAmount = u"金额输入有误!"_s;

// An empty map or a row without an id reads as 0 here, so both count as nothing picked.
void requirePicked(OtherAsset kind, const QVariantMap &card)
{
    if (card.value(u"id"_s).toInt() == 0)
        throw Refusal(NoPickedOtherMessage(kind), u"code"_s);
}

}  // namespace

QString NoPickedOtherMessage(OtherAsset kind)
{
    return DisposedInPart(kind) ? u"请先定位处置的记录！"_s : u"请先定位要处置的记录！"_s;
}

QStringList OtherReceivers(const db::Database &db)
{
    return assets::CodeListNames(db, u"单位"_s);
}

const assets::CardTable &CardTableOf(OtherAsset kind)
{
    switch (kind) {
    case OtherAsset::Land:
        return LandCardTable();
    case OtherAsset::Thing:
        return ThingCardTable();
    case OtherAsset::Clothing:
        return ClothingCardTable();
    case OtherAsset::Relic:
        break;
    }
    return RelicCardTable();
}

QString DisposalCodeOf(OtherAsset kind)
{
    // The code is taken from the card table's own fixed columns, so the list in OtherDisposals
    // filters on what the table declares; without a classify column the result is empty. The
    // table's disposal part must be set, as it is used without a test.
    for (const auto &[column, value] : CardTableOf(kind).disposal->fixedColumns) {
        if (column == u"classify"_s)
            return value.toString();
    }
    return {};
}

bool DisposedInPart(OtherAsset kind)
{
    return CardTableOf(kind).disposal->quantity.has_value();
}

QList<QVariantMap> OtherDisposalCandidates(const db::Database &db, const UnitScope &scope, OtherAsset kind, const QString &text)
{
    // The isnull keeps cards whose state is null: a bare comparison of null with '1' is not true
    // in SQL and would drop them.
    SqlCondition where{u" where code like ? and isnull(state,'')<>'1'"_s, {db::likePrefix(text)}};
    where += scope.currentCondition();
    return db.rows(u"select * from "_s + CardTableOf(kind).table + where.text + u" order by code, id"_s, where.params);
}

std::optional<QVariantMap> LoadPickedOther(const db::Database &db, const UnitScope &scope, OtherAsset kind, int id)
{
    // With the scope inside the query, a card of a foreign unit looks the same as a deleted one.
    // The id is bound first because its question mark stands first.
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QVariantMap row =
        db.row(u"select * from "_s + CardTableOf(kind).table + u" where id=?"_s + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

QString ProposedOtherAmount(const QVariantMap &card, int count)
{
    // A price of 12.5 and a count of 3 propose 37.5, written with two decimals; a card without a
    // price proposes zero.
    return DecimalText(RoundTo(card.value(u"price"_s).toDouble() * count, kMoneyDecimals), 2);
}

int DisposeOther(const db::Database &db, const Session &session, const UnitScope &scope, OtherAsset kind,
                 const QVariantMap &card, int count, const QString &amountText, assets::DisposalInput input)
{
    requirePicked(kind, card);
    const assets::CardTable &table = CardTableOf(kind);
    if (kind == OtherAsset::Land) {
        // a plot's disposal carries its certificate number, and nobody takes it back
        input.voucher = SqlText(card.value(u"earthcard"_s));
        input.invoice.clear();
        input.account.clear();
    }
    // This must follow the land changes above, so that the check sees the certificate number as
    // voucher and the emptied fields. The input is a copy, so the caller's stays as typed.
    assets::CheckedDisposal checked = assets::CheckDisposalInput(table, input, u"请选择处置方式：报损、报废、调拨或出售！"_s);
    CheckRowValues(u"qtlose"_s, {u"invoice"_s, u"abstract"_s}, {SqlText(input.invoice), SqlText(input.abstract)},
                   table.disposal->captions);
    if (DisposedInPart(kind)) {
        checked.count = count;
        // An amount left blank means a value of 0 and goes through, while -5 is refused.
        const QString amount = amountText.trimmed().isEmpty() ? u"0"_s : amountText;
        checked.value = CheckedAmount(amount, FieldName{u"total"_s, u"处置金额"_s}, kMoneyDecimals, kBadAmount);
        if (*checked.value < 0)
            throw Refusal(kBadAmount, u"total"_s);
    }
    // Of the passed row, the id alone reaches the kit, besides a plot's certificate number already
    // put in the voucher.
    return assets::DisposeCard(db, session, scope, table, card.value(u"id"_s).toInt(), checked, input);
}

QString AdjustLand(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                   const LandAdjustment &adjustment)
{
    requirePicked(OtherAsset::Land, card);
    // All typed fields are checked before the transaction opens, so a refusal here comes before
    // any read or write.
    const double newTotal = CheckedAmount(adjustment.amountText, FieldName{u"total"_s, u"金额"_s}, kMoneyDecimals, kBadAmount);
    const double newArea = CheckedAmount(adjustment.areaText, FieldName{u"area"_s, u"面积"_s}, kAnyDecimals, u"面积输入有误!"_s);
    const QString date = CheckedDate(adjustment.date, FieldName{u"sj"_s, u"处置日期"_s}, EmptyDate::Refused);
    CheckRowValues(u"bdk"_s, {u"memo"_s}, {SqlText(adjustment.memo)}, {{u"memo"_s, u"摘要"_s}});
    const assets::CardTable &table = LandCardTable();
    try {
        db::Transaction tx(db);
        // the plot as stored now: a unit of the scope, not disposed of meanwhile
        const QVariantMap stored = db.row(u"select * from earth where id=?"_s, {card.value(u"id"_s)});
        if (stored.isEmpty())
            throw Refusal(table.goneMessage);
        // A plot without a unit code is treated as the current unit's, here for the permission and
        // below for the unit written in the change record.
        const QString unit = SqlText(stored.value(u"dwbm"_s));
        if (unit.isEmpty())
            scope.requireCurrent();
        else
            scope.require(unit);
        if (SqlText(stored.value(u"state"_s)) == QString::fromUtf16(kOtherDisposed))
            throw Refusal(table.disposal->alreadyDisposedMessage);
        assets::CardChangeRow r;
        r.date = date;
        r.kind = LandKind();
        r.classify = u"调整"_s;
        r.code = SqlText(stored.value(u"code"_s));
        r.name = SqlText(stored.value(u"name"_s));
        r.olddate = SqlText(stored.value(u"optiondate"_s));
        r.oldTotal = stored.value(u"total"_s).toDouble();
        r.newTotal = newTotal;
        // The differences are signed and start from the stored figures, not the passed row: 1000
        // adjusted to 800 records -200.
        r.total = newTotal - r.oldTotal;
        r.memo = adjustment.memo;
        r.oldArea = stored.value(u"area"_s).toDouble();
        r.newArea = newArea;
        r.area = newArea - r.oldArea;
        r.dwbm = unit.isEmpty() ? session.CurUnitCode : unit;
        r.dwname = r.dwbm == session.CurUnitCode ? SqlText(session.CurUnitName) : SqlText(stored.value(u"dwname"_s));
        assets::InsertCardChange(db, r);
        // The change record above and this update share one commit, so the card's figures do not
        // change without their record.
        db.execute(u"update earth set area=?, total=? where id=?"_s, {newArea, newTotal, stored.value(u"id"_s)});
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(table.storageFailure);
    }
    return u"完成调整"_s;
}

}  // namespace quorin::other
