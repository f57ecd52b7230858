/*
 * Fills the general card print with the titles and fields of one of three dedicated-equipment
 * cards. The kind picks the title and layout name and decides which captions and fields
 * cardFields() appends; the order of appending is the order on paper, two fields to a row.
 */
#include "assets/equipment/forms/DedicatedCardPrint.h"

#include "assets/equipment/logic/DedicatedCards.h"

namespace quorin::equipment {

namespace {

struct CardTitles {
    QString title;
    QString layoutName;
};

CardTitles titlesOf(DedicatedCardKind kind)
{
    switch (kind) {
    case DedicatedCardKind::Firearms:
        return {QStringLiteral("枪支弹药管理卡"), QStringLiteral("枪支弹药卡片")};
    case DedicatedCardKind::NonLethal:
        return {QStringLiteral("非杀伤性武器、警械具管理卡"), QStringLiteral("非杀伤性武器、警械具卡片")};
    case DedicatedCardKind::Dedicated:
        // Leaves the switch for the return below, which thereby also serves a value outside the
        // enumerators.
        break;
    }
    return {QStringLiteral("专用设备管理卡"), QStringLiteral("专用设备卡片")};
}

// The fields of a card, two to a row: the basic page's cards name the number, the name and the
// model their own way, the firearms card adds the bullet data and has no specification.
QList<CardPrintField> cardFields(DedicatedCardKind kind, const DedicatedCardValues &v)
{
    const EquipmentCard &c = v.card;
    const bool firearms = kind == DedicatedCardKind::Firearms;
    const bool nonLethal = kind == DedicatedCardKind::NonLethal;
    QList<CardPrintField> fields{
        {QStringLiteral("分 类 号"), c.classifyno},
        {firearms ? QStringLiteral("枪   号") : nonLethal ? QStringLiteral("编    号") : QStringLiteral("设备编号"), c.fixtureno},
        {firearms ? QStringLiteral("枪支名称") : nonLethal ? QStringLiteral("名    称") : QStringLiteral("设备名称"), c.name},
        {firearms ? QStringLiteral("枪    型") : QStringLiteral("型    号"), c.specify},
    };
    // The extra field shifts the pairs that follow: with it 规格 and 厂家 share the third row, while
    // on the firearms card 厂家 starts that row beside 使用部门.
    if (!firearms)
        fields.append({QStringLiteral("规    格"), c.specs});
    fields += QList<CardPrintField>{
        {QStringLiteral("厂    家"), c.factory},
        {QStringLiteral("使用部门"), c.office},
        {QStringLiteral("使用方向"), c.usedirection},
        {QStringLiteral("购置日期"), c.buydate},
        {QStringLiteral("现    状"), c.state},
        {QStringLiteral("凭 证 号"), c.voucher},
        {QStringLiteral("发票号"), c.invoice},
        {QStringLiteral("登记日期"), c.optiondate},
        {QStringLiteral("数    量"), QString::number(c.num)},
        {QStringLiteral("计  量"), c.units},
        {QStringLiteral("金    额"), v.priceText},
        {QStringLiteral("购 置 人"), c.username},
        {QStringLiteral("验收人"), c.account},
        {QStringLiteral("保 管 人"), c.dutyman},
        {QStringLiteral("存放地点"), c.field2},
    };
    // Brings the firearms card to 4 + 15 + 3 = 22 fields, or 11 full rows; the other cards have 5
    // + 15 = 20, or 10 rows. A zd1 for which BallisticCheckOf() finds no value prints as 未, like a
    // negative answer.
    if (firearms)
        fields += QList<CardPrintField>{
            {QStringLiteral("子弹品名"), c.zd3},
            {QStringLiteral("弹数(枚)"), c.zd2},
            {QStringLiteral("弹迹检验"), BallisticCheckOf(c.zd1).value_or(false) ? QStringLiteral("已") : QStringLiteral("未")},
        };
    return fields;
}

}  // namespace

GeneralCardPrint DedicatedCardPrint(DedicatedCardKind kind, const DedicatedCardValues &values, const QString &unitLine,
                                  const QString &operatorName)
{
    const CardTitles titles = titlesOf(kind);
    GeneralCardPrint print;
    print.title = titles.title;
    print.layoutName = titles.layoutName;
    print.fields = cardFields(kind, values);
    print.abstract = values.card.abstract;
    print.unitLine = unitLine;
    print.operatorName = operatorName;
    return print;
}

}  // namespace quorin::equipment
