#include "assets/equipment/logic/Disposal.h"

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

const QString kBadDisposalAmount = QStringLiteral("输入金额有误!");

// An amount as typed: empty counts 0, anything else must be an amount of money.
double disposalAmount(const QString &text, const FieldName &field)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return CheckedAmount(text, field, kMoneyDecimals, kBadDisposalAmount);
}

// What the disposal form's labels call the columns the operator fills.
const FieldCaptions &disposalCaptions()
{
    static const FieldCaptions captions{
        {QStringLiteral("optiondate"), QStringLiteral("处置日期")}, {QStringLiteral("voucher"), QStringLiteral("单据号")},
        {QStringLiteral("fileno"), QStringLiteral("批文号")},       {QStringLiteral("pgje"), QStringLiteral("评估金额")},
        {QStringLiteral("czje"), QStringLiteral("处置收入")},       {QStringLiteral("account"), QStringLiteral("回收部门")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},      {QStringLiteral("abstract"), QStringLiteral("备注")},
    };
    return captions;
}

FieldName disposalField(const char *column)
{
    return FieldOf(disposalCaptions(), QString::fromLatin1(column));
}

// Why a card could not be marked disposed: it is gone, disposed already, or in another status.
// Refuses a card stored under a unit outside the scope (a card of no unit passes).
void requireCardOfScope(const db::Database &db, const UnitScope &scope, int id)
{
    if (const std::optional<EquipmentCard> stored = EquipmentCard::load(db, id))
        scope.requireWithUnstamped(stored->dwbm);
}

Refusal refusalForStatus(const db::Database &db, int id)
{
    const QVariantMap row = db.row(QStringLiteral("select sign from apparatus where id=?"), {id});
    if (row.isEmpty())
        return Refusal(msg::cardGone());
    if (row.value(QStringLiteral("sign")).toString() == QLatin1String("1"))
        return Refusal(msg::alreadyDisposed());
    return Refusal(QStringLiteral("盘盈/盘亏资产，不能作处置！"));
}

// A failure of the engine, told with the command's text.
[[noreturn]] void disposalFailure(const db::DbError &e)
{
    throw e.withHead(QStringLiteral("数据存储错误，请重试"));
}

void insertDisposalRow(const db::Database &db, const Session &session, const EquipmentCard &card,
                       const EquipmentDisposal &d, const QString &manner, double pgje, double czje)
{
    db.execute(QStringLiteral("insert into fixlose (classifyno,class11,class6,glclass,fixtureno,code,name,voucher,num,"
                              "price,pgje,czje,office,office_2,account,fileno,optiondate,state,abstract,dutyman,"
                              "optioner,dwbm,dwname) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {SqlText(card.classifyno), SqlText(card.class11), SqlText(card.class6), SqlText(card.glclass),
                SqlText(card.fixtureno), SqlText(card.code), SqlText(card.name), SqlText(d.voucher), card.num, card.price,
                pgje, czje, SqlText(card.office), SqlText(card.field1), SqlText(d.account),
                SqlText(d.fileno), SqlText(d.optiondate), manner, SqlText(d.abstract), SqlText(d.dutyman),
                SqlText(session.CurUserName), SqlText(session.CurUnitCode), SqlText(session.CurUnitName)});
}

// The card's change records, its depreciation base and its declaration follow the disposal.
void markCompanions(const db::Database &db, const Session &session, const EquipmentCard &card)
{
    const QString unit = SqlText(card.dwbm);
    db.execute(QStringLiteral("update bdk set sign='1' where type='设备' and code=? and isnull(dwbm,'')=?"),
               {SqlText(card.fixtureno), unit});
    db.execute(QStringLiteral("update zjbase set zjstate='报损' where classify='设备' and drinum=? and isnull(dwbm,'')=?"),
               {card.fixtureno.trimmed(), unit});
    db.execute(QStringLiteral("update dfixlose set state='已'||state, hdbz='1' where fixtureno=? and code='设备' "
                              "and (hdbz='' or hdbz is null) and isnull(dwbm,'')=?"),
               {SqlText(card.fixtureno), SqlText(session.CurUnitCode)});
}

void insertAdjustmentRecord(const db::Database &db, const Session &session, const EquipmentCard &card,
                            const ValueAdjustment &a, double newValue)
{
    db.execute(QStringLiteral("insert into bdk (sj,type,classify,code,name,classifyno,specify,units,num,olddate,"
                              "oldtotal,newtotal,total,memo,class6,class11,oldbuildarea,newbuildarea,buildarea,innum,"
                              "intotal,sign,dwbm,dwname) "
                              "values (?,'设备','调整',?,?,?,?,?,0,?,?,?,?,?,?,?,0,0,0,0,0,'0',?,?)"),
               {SqlText(a.date), SqlText(card.fixtureno), SqlText(card.name), SqlText(card.classifyno),
                SqlText(card.specify), SqlText(card.units), SqlText(card.optiondate), card.price, newValue,
                newValue - card.price, SqlText(a.reason), SqlText(card.class6), SqlText(card.class11),
                SqlText(card.dwbm), UnitNameFor(session, card.dwbm)});
}

}  // namespace

QString DisposalManner(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("调拔"))
        return QStringLiteral("调拨");
    for (const QString &m : {QStringLiteral("调拨"), QStringLiteral("出售"), QStringLiteral("报废"), QStringLiteral("报损")}) {
        if (t == m)
            return m;
    }
    return QString();
}

QList<QVariantMap> DisposalOffers(const db::Database &db, const UnitScope &scope, OfferSearch search, const QString &text)
{
    SqlCondition where{QStringLiteral(" where (hdbz='' or hdbz is null) and code='设备'"
                                      " and ((state like '待%' and (yl1='' or yl1 is null)) or (yl1<>'' and yl3='审批通过'))"),
                       {}};
    where += scope.condition();
    if (search == OfferSearch::Number)
        where += SqlCondition{QStringLiteral(" and fixtureno like ?"), {db::likePrefix(text)}};
    else if (search == OfferSearch::Name)
        where += SqlCondition{QStringLiteral(" and name like ?"), {db::likePrefix(text)}};
    return db.rows(QStringLiteral("select * from dfixlose") + where.text + QStringLiteral(" order by fixtureno"), where.params);
}

void DisposeCard(const db::Database &db, const Session &session, const UnitScope &scope, const EquipmentCard &card,
                 const EquipmentDisposal &disposal)
{
    if (card.id == 0)
        throw Refusal(QStringLiteral("请先定位要处置的设备！"), QStringLiteral("fixtureno"));
    requireCardOfScope(db, scope, card.id);
    if (disposal.account.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择回收部门！"), QStringLiteral("account"));
    if (disposal.fileno.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入批文号！"), QStringLiteral("fileno"));
    const QString manner = DisposalManner(disposal.manner);
    if (manner.isEmpty())
        throw Refusal(QStringLiteral("请选择处置方式：调拨、出售、报废或报损！"));
    const double pgje = disposalAmount(disposal.pgjeText, disposalField("pgje"));
    const double czje = disposalAmount(disposal.czjeText, disposalField("czje"));
    EquipmentDisposal d = disposal;
    d.optiondate = CheckedDate(disposal.optiondate, disposalField("optiondate"), EmptyDate::Refused);
    CheckRowValues(QStringLiteral("fixlose"),
                   {QStringLiteral("voucher"), QStringLiteral("fileno"), QStringLiteral("account"), QStringLiteral("dutyman"),
                    QStringLiteral("optiondate")},
                   {SqlText(d.voucher), SqlText(d.fileno), SqlText(d.account), SqlText(d.dutyman), d.optiondate},
                   disposalCaptions());
    try {
        {
            db::Transaction tx(db);
            // Marking the card first makes a second disposal of it, here or on another
            // workstation, find nothing to mark.
            if (db.execute(QStringLiteral("update apparatus set sign='1' where id=? and sign='0'"), {card.id}) == 1) {
                const std::optional<EquipmentCard> stored = EquipmentCard::load(db, card.id);
                insertDisposalRow(db, session, *stored, d, manner, pgje, czje);
                markCompanions(db, session, *stored);
                tx.commit();
                return;
            }
        }
        throw refusalForStatus(db, card.id);
    } catch (const db::DbError &e) {
        disposalFailure(e);
    }
}

QString AdjustCardValue(const db::Database &db, const Session &session, const UnitScope &scope, const EquipmentCard &card,
                        const ValueAdjustment &adjustment)
{
    if (card.id == 0)
        throw Refusal(QStringLiteral("请先定位要处置的设备！"), QStringLiteral("fixtureno"));
    requireCardOfScope(db, scope, card.id);
    try {
        const std::optional<EquipmentCard> stored = EquipmentCard::load(db, card.id);
        if (!stored)
            throw Refusal(msg::cardGone());
        if (stored->sign == QLatin1String("1"))
            throw Refusal(msg::alreadyDisposed());
        ValueAdjustment a = adjustment;
        a.date = CheckedDate(adjustment.date, {QStringLiteral("tzdate"), QStringLiteral("调整日期")}, EmptyDate::Refused);
        if (stored->optiondate.left(4) == a.date.left(4))
            throw Refusal(QStringLiteral("本年度录入的数据,不能调整,只要修改即可!"));
        const double newValue = CheckedAmount(adjustment.newValueText, {QStringLiteral("price"), QStringLiteral("调整后价值")},
                                              kMoneyDecimals, QStringLiteral("金额输入有误!"));

        db::Transaction tx(db);
        if (db.execute(QStringLiteral("update apparatus set price=? where id=? and isnull(sign,'')<>'1'"), {newValue, card.id}) != 1)
            throw Refusal(msg::alreadyDisposed());
        insertAdjustmentRecord(db, session, *stored, a, newValue);
        assets::RebaseDepreciation(db, DepreciationKeyOf(*stored), newValue);
        tx.commit();
    } catch (const db::DbError &e) {
        disposalFailure(e);
    }
    return QStringLiteral("完成调整");
}

}  // namespace quorin::equipment
