/*
 * Takes a live asset out of use, wholly or for part of its value, and keeps a record of it in
 * wxbs. The window fills its lists from DisposalCandidates, ReceivingDepartments and
 * IntangibleDisposalKinds. DisposeIntangible runs CheckIntangibleDisposal, then in one transaction
 * reads the asset again, marks it, writes the record and marks its items, so these changes are
 * kept together or not at all. The sign of the chosen kind links them: it replaces the live "0" on
 * the asset and is stored in the record.
 */
#include "assets/intangible/logic/IntangibleDisposal.h"

#include <cmath>

#include "core/data/DepartmentText.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "core/data/FieldChecks.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

const QString kBadAmount = u"输入金额有误!"_s;
const QString kDisposalFailure = u"数据存储错误，请重试"_s;

// Keyed by the field names used in the refusals, so the amount, date and length checks name a
// field in the same words.
const FieldCaptions &disposalCaptions()
{
    static const FieldCaptions captions{{u"office"_s, u"回收部门"_s}, {u"voucher"_s, u"凭证号"_s},   {u"total"_s, u"金额"_s},
                                        {u"fileno"_s, u"批文号"_s},   {u"pgje"_s, u"评估金额"_s},   {u"czje"_s, u"处置金额"_s},
                                        {u"dutyman"_s, u"责任人"_s},  {u"optiondate"_s, u"处置日期"_s}, {u"bz"_s, u"摘要"_s}};
    return captions;
}

// Turns an entered amount into a number or refuses it, naming the column. An empty text gives 0
// where emptyIsZero is set, as for pgje and czje, but is refused for total. Zero is accepted; a
// negative amount such as -5 is not.
double amountOf(const QString &text, const QString &column, bool emptyIsZero)
{
    if (emptyIsZero && text.trimmed().isEmpty())
        return 0.0;
    if (text.trimmed().isEmpty())
        throw Refusal(kBadAmount, column);
    const double value = CheckedAmount(text, FieldOf(disposalCaptions(), column), kMoneyDecimals, kBadAmount);
    if (value < 0)
        throw Refusal(kBadAmount, column);
    return value;
}

// The asset of the disposal as stored, live and within the scope; refused otherwise, and for an
// amount above its value, which would leave it a negative value.
QVariantMap disposedAsset(const db::Database &db, const UnitScope &scope, int id, double amount)
{
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    // sign is left out of the query on purpose of the two messages below: an asset already
    // disposed of is told apart from one that is gone.
    const QVariantMap asset = db.row(u"select * from wxzc where id=?"_s + unit.text, QVariantList{id} + unit.params);
    if (asset.isEmpty())
        throw Refusal(IntangibleCardTable().goneMessage, u"code"_s);
    if (SqlText(asset.value(u"sign"_s)) != QString::fromUtf16(kIntangibleLive))
        throw Refusal(u"该无形资产已经处置，不能重复处置！"_s, u"code"_s);
    // Both sides are rounded first, so a tiny binary difference cannot refuse an amount equal to
    // the value. Disposing of the full value is allowed and leaves 0.
    if (RoundTo(amount, kMoneyDecimals) > RoundTo(asset.value(u"price"_s).toDouble(), kMoneyDecimals))
        throw Refusal(kBadAmount, u"total"_s);
    return asset;
}

// An unknown or empty state gives an empty sign, which the check takes as no kind chosen.
QString signOf(const QString &state)
{
    for (const IntangibleDisposalKind &kind : IntangibleDisposalKinds()) {
        if (kind.state == state)
            return kind.sign;
    }
    return {};
}

}  // namespace

QList<IntangibleDisposalKind> IntangibleDisposalKinds()
{
    // No kind may use "0", the sign of a live asset, or a disposed asset would still count as
    // live.
    return {{u"投入"_s, u"1"_s}, {u"摊销"_s, u"2"_s}, {u"捐赠"_s, u"3"_s}, {u"转让"_s, u"4"_s}};
}

ListQuery DisposalCandidates(DisposalSearch by, const QString &text, const UnitScope &scope)
{
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    const QString column = by == DisposalSearch::Number ? u"code"_s : u"name"_s;
    return {u"select id, code, classifyno, name from wxzc where "_s + column + u" like ? and sign='0'"_s + unit.text
                + u" order by code, id"_s,
            QVariantList{db::likePrefix(text)} + unit.params};
}

QStringList ReceivingDepartments(const db::Database &db)
{
    QStringList departments;
    // The comparison with '' drops null names too, since in SQL a null compared with anything is
    // not true.
    for (const QVariantMap &row : db.rows(u"select code, name from classify where classify='单位' and name<>'' order by code"_s))
        departments << DepartmentText(SqlText(row.value(u"code"_s)), SqlText(row.value(u"name"_s)));
    return departments;
}

// Goes from the entered fields to the database, so the first empty or wrong box is reported before
// the asset is looked up. It writes nothing.
void CheckIntangibleDisposal(const db::Database &db, const UnitScope &scope, const IntangibleDisposal &d)
{
    if (d.assetId == 0)
        throw Refusal(u"请先定位要处置的无形资产！"_s, u"code"_s);
    if (d.office.trimmed().isEmpty())
        throw Refusal(u"请选择回收部门！"_s, u"office"_s);
    if (d.fileno.trimmed().isEmpty())
        throw Refusal(u"请输入批文号！"_s, u"fileno"_s);
    if (signOf(d.state).isEmpty())
        throw Refusal(u"请选择处置方式！"_s);
    // These three calls are made for their refusals; the numbers are dropped here and worked out
    // again when the record is written.
    amountOf(d.total, u"total"_s, false);
    amountOf(d.pgje, u"pgje"_s, true);
    amountOf(d.czje, u"czje"_s, true);
    const QString date = CheckedDate(d.optiondate, FieldOf(disposalCaptions(), u"optiondate"_s), EmptyDate::Refused);
    // The columns and the values are matched by position, so the two lists must be changed
    // together.
    CheckRowValues(u"wxbs"_s, {u"office"_s, u"voucher"_s, u"fileno"_s, u"dutyman"_s, u"optiondate"_s, u"bz"_s},
                   {d.office, d.voucher, d.fileno, d.dutyman, date, d.bz}, disposalCaptions());
    disposedAsset(db, scope, d.assetId, amountOf(d.total, u"total"_s, false));
}

int DisposeIntangible(const db::Database &db, const Session &session, const IntangibleDisposal &d)
{
    const UnitScope scope = session.unitScope();
    CheckIntangibleDisposal(db, scope, d);
    const QString sign = signOf(d.state);
    const double amount = amountOf(d.total, u"total"_s, false);
    const QString date = CheckedDate(d.optiondate, FieldOf(disposalCaptions(), u"optiondate"_s), EmptyDate::Refused);
    try {
        db::Transaction tx(db);
        // Read again inside the transaction, because another workstation may have changed the
        // asset after the check; the record and the remaining value are built from this reading.
        const QVariantMap asset = disposedAsset(db, scope, d.assetId, amount);
        const double value = asset.value(u"price"_s).toDouble();
        // Rounded because a difference of doubles is rarely exact: 0.3 - 0.1 gives
        // 0.19999999999999998, stored as 0.2. An asset of 1000.00 with 300.00 disposed of keeps
        // 700.00, yet its sign still leaves the live ones.
        const double left = RoundTo(value - amount, kMoneyDecimals);
        const QString code = SqlText(asset.value(u"code"_s));
        const QString assetUnit = SqlText(asset.value(u"dwbm"_s));
        // marking the asset first makes a second disposal of it, here or on another workstation,
        // find nothing to mark
        if (db.execute(u"update wxzc set sign=?, state=?, price=? where id=? and sign='0' and price=?"_s,
                       {sign, d.state, left, d.assetId, asset.value(u"price"_s)})
            != 1)
            throw Refusal(assets::msg::changedByOther());
        // total holds the amount disposed of, not what is left, and classify takes the asset's
        // classifyno. The seventeen values follow the column list by position. The unit is the
        // asset's own, not the session's.
        db.execute(u"insert into wxbs (code, wxname, name, classify, voucher, office, total, dutyman, fileno, optiondate, state,"
                   u" sign, pgje, czje, bz, dwbm, dwname) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                   {code, SqlText(asset.value(u"wxname"_s)), SqlText(asset.value(u"name"_s)), SqlText(asset.value(u"classifyno"_s)),
                    SqlText(d.voucher), SqlText(d.office), amount, SqlText(d.dutyman), SqlText(d.fileno), date, d.state, sign,
                    amountOf(d.pgje, u"pgje"_s, true), amountOf(d.czje, u"czje"_s, true), SqlText(d.bz), assetUnit,
                    assetUnit.isEmpty() ? QStringLiteral("") : assets::UnitNameFor(session, assetUnit)});
        // Read before the commit and limited to this asset's number; the highest id is the record
        // just inserted.
        const int id = db.scalar(u"select max(id) from wxbs where code=?"_s, {code}).toInt();
        // the items go with their asset (those of no unit yet count as the asset unit's)
        db.execute(u"update wxfj set sign=? where fixtureno=? and isnull(dwbm,'') in (?, '')"_s, {sign, code, assetUnit});
        tx.commit();
        return id;
    } catch (const db::DbError &e) {
        throw e.withHead(kDisposalFailure);
    }
}

}  // namespace quorin::intangible
