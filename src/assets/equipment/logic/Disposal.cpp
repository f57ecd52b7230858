/*
 * Takes equipment cards off the books and changes their book value. Listing declarations,
 * disposing and undoing are handed to the shared card kit together with the equipment table or
 * kind, and a hook adds the marking of the card's declaration to a disposal. The value adjustment
 * is carried out here: it checks the input against the stored card, then changes the price, writes
 * a change record and rebases the depreciation in one transaction.
 */
#include "assets/equipment/logic/Disposal.h"

#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/Depreciation.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

// Refuses a card stored under a unit outside the scope (a card of no unit passes).
void requireCardOfScope(const db::Database &db, const UnitScope &scope, int id)
{
    // A card that no longer exists passes here; AdjustCardValue reports it after its own load.
    if (const std::optional<assets::CardValues> stored = LoadEquipmentCard(db, id))
        scope.requireWithUnstamped(stored->unit());
}

// A failure of the engine, told with the command's text.
[[noreturn]] void disposalFailure(const db::DbError &e)
{
    throw e.withHead(QStringLiteral("数据存储错误，请重试"));
}

// The declaration of the card is marked used (and the undo of the disposal restores it).
void markDeclaration(const db::Database &db, const Session &session, const QVariantMap &card, int disposalId)
{
    // One condition and one parameter list serve both the undo record and the update, so the rows
    // recorded are the rows changed. The unit is the session's current one, not the card's.
    const QString where = QStringLiteral(" where fixtureno=? and code='设备' and (hdbz='' or hdbz is null) and isnull(dwbm,'')=?");
    const QVariantList params{SqlText(card.value(QStringLiteral("fixtureno"))), SqlText(session.CurUnitCode)};
    // This must come before the update, which overwrites state and hdbz and so also makes the rows
    // stop matching the condition.
    assets::RecordForUndo(db, QStringLiteral("fixlose"), disposalId, QStringLiteral("dfixlose"),
                          {QStringLiteral("fixtureno"), QStringLiteral("code"), QStringLiteral("dwbm"), QStringLiteral("yl1")},
                          {QStringLiteral("state"), QStringLiteral("hdbz")}, where, params);
    // The old state is kept behind the prefix: "待批" would become "已待批".
    db.execute(QStringLiteral("update dfixlose set state='已'||state, hdbz='1'") + where, params);
}

QString adjustedText(const assets::CardValues &card, const char *column)
{
    return SqlText(card.value(QString::fromLatin1(column)));
}

void insertAdjustmentRecord(const db::Database &db, const Session &session, const assets::CardValues &card,
                            const ValueAdjustment &a, double newValue)
{
    // The card passed in must still hold the value from before the update, or the record would
    // show no difference.
    const double oldValue = card.value(QStringLiteral("price")).toDouble();
    assets::CardChangeRow r;
    r.date = a.date;
    r.kind = QStringLiteral("设备");
    r.classify = QStringLiteral("调整");
    r.code = card.code();
    r.name = adjustedText(card, "name");
    r.classifyno = adjustedText(card, "classifyno");
    r.specify = adjustedText(card, "specify");
    r.units = adjustedText(card, "units");
    r.olddate = adjustedText(card, "optiondate");
    r.oldTotal = oldValue;
    r.newTotal = newValue;
    // Signed: going from 5000 to 4200 records -800.
    r.total = newValue - oldValue;
    r.memo = a.reason;
    r.class6 = adjustedText(card, "class6");
    r.class11 = adjustedText(card, "class11");
    r.dwbm = card.unit();
    // The name follows the card's own unit, which may differ from the session's current unit.
    r.dwname = UnitNameFor(session, card.unit());
    assets::InsertCardChange(db, r);
}

}  // namespace

QString DisposalManner(const QString &text)
{
    return assets::DisposalMannerOf(text);
}

QList<QVariantMap> DisposalOffers(const db::Database &db, const UnitScope &scope, OfferSearch search, const QString &text)
{
    const assets::DeclarationSearch by = search == OfferSearch::Number ? assets::DeclarationSearch::Number
                                         : search == OfferSearch::Name ? assets::DeclarationSearch::Name
                                                                       : assets::DeclarationSearch::All;
    return assets::PendingDeclarations(db, scope, QStringLiteral("设备"), by, text);
}

void DisposeCard(const db::Database &db, const Session &session, const UnitScope &scope, const assets::CardValues &card,
                 const EquipmentDisposal &disposal)
{
    // An id of 0 means that no stored card has been picked on the form.
    if (card.id() == 0)
        throw Refusal(QStringLiteral("请先定位要处置的设备！"), QStringLiteral("fixtureno"));
    const assets::CheckedDisposal checked =
        assets::CheckDisposalInput(EquipmentCardTable(), disposal, QStringLiteral("请选择处置方式：调拨、出售、报废或报损！"));
    assets::DisposalHooks hooks;
    // The kit supplies the stored row and the disposal's id; the id files the undo record under
    // this disposal. Capturing session by reference relies on the hook being used during the call
    // below.
    hooks.alsoWrite = [&session](const db::Database &d, const QVariantMap &stored, int disposalId) {
        markDeclaration(d, session, stored, disposalId);
    };
    assets::DisposeCard(db, session, scope, EquipmentCardTable(), card.id(), checked, disposal, hooks);
}

void UndoCardDisposal(const db::Database &db, const Session &session, int disposalId)
{
    assets::UndoDisposal(db, session.unitScope(), EquipmentCardTable(), disposalId);
}

QString AdjustCardValue(const db::Database &db, const Session &session, const UnitScope &scope, const assets::CardValues &card,
                        const ValueAdjustment &adjustment)
{
    if (card.id() == 0)
        throw Refusal(QStringLiteral("请先定位要处置的设备！"), QStringLiteral("fixtureno"));
    requireCardOfScope(db, scope, card.id());
    try {
        // The card is read again so that status, registration date, old value and depreciation key
        // come from the database and not from what the form holds.
        const std::optional<assets::CardValues> stored = LoadEquipmentCard(db, card.id());
        if (!stored)
            throw Refusal(msg::cardGone());
        if (stored->text(QStringLiteral("sign")) == QLatin1String("1"))
            throw Refusal(msg::alreadyDisposed());
        // A copy, so the checked date replaces the typed one both in the year comparison and in
        // the change record.
        ValueAdjustment a = adjustment;
        a.date = CheckedDate(adjustment.date, {QStringLiteral("tzdate"), QStringLiteral("调整日期")}, EmptyDate::Refused);
        // Compares the leading four characters as the year: a card registered in 2023 cannot be
        // adjusted with a 2023 date, but can with a 2024 one.
        if (stored->text(QStringLiteral("optiondate")).left(4) == a.date.left(4))
            throw Refusal(QStringLiteral("本年度录入的数据,不能调整,只要修改即可!"));
        const double newValue = CheckedAmount(adjustment.newValueText, {QStringLiteral("price"), QStringLiteral("调整后价值")},
                                              kMoneyDecimals, QStringLiteral("金额输入有误!"));
        // Zero is accepted; only negative values are refused.
        if (newValue < 0)
            throw Refusal(QStringLiteral("金额输入有误!"), QStringLiteral("price"));

        db::Transaction tx(db);
        // Repeating the status condition in the update catches a card disposed of since it was
        // loaded: no row matches, the count is not 1, and the refusal leaves before anything is
        // committed.
        if (db.execute(QStringLiteral("update apparatus set price=? where id=? and isnull(sign,'')<>'1'"), {newValue, card.id()}) != 1)
            throw Refusal(msg::alreadyDisposed());
        insertAdjustmentRecord(db, session, *stored, a, newValue);
        assets::RebaseDepreciation(db, DepreciationKeyOf(*stored), newValue);
        tx.commit();
    } catch (const db::DbError &e) {
        // Only engine errors arrive here; a Refusal thrown above keeps its own text and field.
        disposalFailure(e);
    }
    return QStringLiteral("完成调整");
}

}  // namespace quorin::equipment
