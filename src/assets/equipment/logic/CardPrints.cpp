/*
 * Describes each printed card as a list of caption and key pairs, and fills such a list with a
 * card's values. The lists are built once and kept; each print turns the card's columns into a map
 * of texts, adds two derived entries under keys of their own, and hands both to the shared card
 * print. A field prints properly only if its key matches a column name in the card or one of those
 * derived keys. The general, computer and vehicle cards share one basic field list, while the
 * three dedicated cards are assembled separately.
 */
#include "assets/equipment/logic/CardPrints.h"

#include "assets/equipment/logic/DedicatedCards.h"

namespace quorin::equipment {

using assets::CardPrintColumn;
using assets::CardPrintList;

namespace {

// Printed values that are not a column as such.
const QString kPriceText = QStringLiteral("price-text");
// Stands for a text worked out from zd1, so the card can show 已 or 未 instead of the stored answer.
const QString kBallisticCheck = QStringLiteral("ballistic-check");

// Pairs a caption with a column name; fields with a derived key or a caption passed in are written
// as plain pairs instead.
CardPrintColumn at(const QString &caption, const char *column)
{
    return {caption, QString::fromLatin1(column)};
}

// The general card of the basic fields, with the titles and the number, name and department
// captions of the kind.
CardPrintList basicCard(const QString &title, const QString &layoutName, const QString &number, const QString &name,
                        const QString &office)
{
    // The values are given by position and must follow the member order of CardPrintList. The two
    // empty braces leave the card without a parameter block, which withBlock fills in for the
    // kinds that have one.
    return {title,
            layoutName,
            {at(QStringLiteral("分 类 号"), "classifyno"), {number, QStringLiteral("fixtureno")},
             at(QStringLiteral("使用方向"), "usedirection"), {name, QStringLiteral("name")},
             at(QStringLiteral("购置日期"), "buydate"), at(QStringLiteral("型    号"), "specify"),
             at(QStringLiteral("规    格"), "specs"), at(QStringLiteral("厂    家"), "factory"),
             {office, QStringLiteral("office")}, at(QStringLiteral("现    状"), "state"),
             at(QStringLiteral("登记日期"), "optiondate"), at(QStringLiteral("凭 证 号"), "voucher"),
             at(QStringLiteral("发票号"), "invoice"), at(QStringLiteral("数    量"), "num"),
             at(QStringLiteral("计  量"), "units"), {QStringLiteral("金    额"), kPriceText},
             at(QStringLiteral("购 置 人"), "username"), at(QStringLiteral("验收人"), "account"),
             at(QStringLiteral("保 管 人"), "dutyman"), at(QStringLiteral("存放地点"), "field2")},
            {},
            {},
            QStringLiteral("abstract")};
}

// A general card with a parameter block: its side caption ("有  关" over "参  数") and fields.
CardPrintList withBlock(CardPrintList list, const QString &captionTop, const QList<CardPrintColumn> &fields)
{
    // The list was taken by value, so adding the block changes only this copy.
    list.blockCaption = {captionTop, QStringLiteral("参  数")};
    list.blockFields = fields;
    return list;
}

// The cards of the dedicated-equipment editor: the basic page's cards name the number, the name
// and the model their own way, the firearms card adds the bullet data and leaves out 规格.
CardPrintList dedicatedCard(EquipmentCardKind kind)
{
    // Dedicated has no flag of its own: it is what remains when both are false, so any other kind
    // passed in would get the captions of the dedicated card.
    const bool firearms = kind == EquipmentCardKind::Firearms;
    const bool nonLethal = kind == EquipmentCardKind::NonLethal;
    CardPrintList list;
    list.title = firearms    ? QStringLiteral("枪支弹药管理卡")
                 : nonLethal ? QStringLiteral("非杀伤性武器、警械具管理卡")
                             : QStringLiteral("专用设备管理卡");
    list.layoutName = firearms    ? QStringLiteral("枪支弹药卡片")
                      : nonLethal ? QStringLiteral("非杀伤性武器、警械具卡片")
                                  : QStringLiteral("专用设备卡片");
    list.fields = {
        at(QStringLiteral("分 类 号"), "classifyno"),
        at(firearms ? QStringLiteral("枪   号") : nonLethal ? QStringLiteral("编    号") : QStringLiteral("设备编号"), "fixtureno"),
        at(firearms ? QStringLiteral("枪支名称") : nonLethal ? QStringLiteral("名    称") : QStringLiteral("设备名称"), "name"),
        at(firearms ? QStringLiteral("枪    型") : QStringLiteral("型    号"), "specify"),
    };
    // Appended here so that 规格 follows the model directly. The dedicated and non-lethal cards end
    // up with 20 fields (4 + 1 + 15), the firearms card with 22 (4 + 15 + 3).
    if (!firearms)
        list.fields.append(at(QStringLiteral("规    格"), "specs"));
    list.fields += QList<CardPrintColumn>{
        at(QStringLiteral("厂    家"), "factory"),       at(QStringLiteral("使用部门"), "office"),
        at(QStringLiteral("使用方向"), "usedirection"),  at(QStringLiteral("购置日期"), "buydate"),
        at(QStringLiteral("现    状"), "state"),         at(QStringLiteral("凭 证 号"), "voucher"),
        at(QStringLiteral("发票号"), "invoice"),         at(QStringLiteral("登记日期"), "optiondate"),
        at(QStringLiteral("数    量"), "num"),           at(QStringLiteral("计  量"), "units"),
        {QStringLiteral("金    额"), kPriceText},        at(QStringLiteral("购 置 人"), "username"),
        at(QStringLiteral("验收人"), "account"),         at(QStringLiteral("保 管 人"), "dutyman"),
        at(QStringLiteral("存放地点"), "field2"),
    };
    // The bullet data come last, and the kind (zd3) stands before the count (zd2).
    if (firearms)
        list.fields += QList<CardPrintColumn>{
            at(QStringLiteral("子弹品名"), "zd3"),
            at(QStringLiteral("弹数(枚)"), "zd2"),
            {QStringLiteral("弹迹检验"), kBallisticCheck},
        };
    list.abstractColumn = QStringLiteral("abstract");
    return list;
}

CardPrintList listOf(EquipmentCardKind kind)
{
    // There is no default, so a compiler that checks enum switches can point out a kind added
    // later. General leaves the switch for the return at the end.
    switch (kind) {
    case EquipmentCardKind::General:
        break;
    case EquipmentCardKind::Computer:
        return withBlock(basicCard(QStringLiteral("固定资产(计算机类)管理卡"), QStringLiteral("计算机卡片"),
                                   QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("使用单位")),
                         QStringLiteral("技  术"),
                         {at(QStringLiteral("主    频"), "zp"), at(QStringLiteral("内    存"), "nc"), at(QStringLiteral("硬  盘"), "yp"),
                          at(QStringLiteral("屏幕规格"), "pmgg"), at(QStringLiteral("携置形式"), "xdfs")});
    case EquipmentCardKind::Vehicle:
        return withBlock(basicCard(QStringLiteral("交通工具管理卡"), QStringLiteral("交通工具卡片"), QStringLiteral("车辆编号"),
                                   QStringLiteral("车辆名称"), QStringLiteral("使用部门")),
                         QStringLiteral("有  关"),
                         {at(QStringLiteral("排 气 量"), "pql"), at(QStringLiteral("车牌号码"), "cp"), at(QStringLiteral("发动机号"), "fdjh"),
                          at(QStringLiteral("底盘号码"), "cjh"), at(QStringLiteral("车辆用途"), "assetno")});
    // These three share one builder, which tells them apart by the kind.
    case EquipmentCardKind::Dedicated:
    case EquipmentCardKind::Firearms:
    case EquipmentCardKind::NonLethal:
        return dedicatedCard(kind);
    }
    return basicCard(QStringLiteral("仪器设备管理卡"), QStringLiteral("通用设备卡片"), QStringLiteral("设备编号"),
                     QStringLiteral("仪器名称"), QStringLiteral("使用单位"));
}

}  // namespace

// Returns a reference to a list that lives until the program ends, so callers need not copy it.
const CardPrintList &EquipmentCardList(EquipmentCardKind kind)
{
    // The kind's numeric value is the index, so this order must match the enum's: Vehicle is 2 and
    // finds the third list. A new kind needs its entry at the same position in both.
    static const QList<CardPrintList> lists{
        listOf(EquipmentCardKind::General),   listOf(EquipmentCardKind::Computer), listOf(EquipmentCardKind::Vehicle),
        listOf(EquipmentCardKind::Dedicated), listOf(EquipmentCardKind::Firearms), listOf(EquipmentCardKind::NonLethal),
    };
    return lists.at(static_cast<int>(kind));
}

// Every column of the card goes into the map, whether or not the chosen kind prints it; the field
// list decides what is looked up.
assets::CardPrint EquipmentCardPrint(EquipmentCardKind kind, const CardPrintValues &values, const QString &unitLine,
                                     const QString &operatorName)
{
    QHash<QString, QString> texts;
    const QVariantMap columns = values.card.map();
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    // Inserted after the columns, so the derived texts would win over a column of the same key.
    // The price comes from the typed text, not from the card's own price column.
    texts.insert(kPriceText, values.priceText);
    // An answer BallisticCheckOf does not recognise counts as not checked and prints 未. This is
    // worked out for every kind, though only the firearms list refers to it.
    const bool checked = BallisticCheckOf(values.card.text(QStringLiteral("zd1"))).value_or(false);
    texts.insert(kBallisticCheck, checked ? QStringLiteral("已") : QStringLiteral("未"));
    return assets::CardPrintOf(EquipmentCardList(kind), texts, unitLine, operatorName);
}

}  // namespace quorin::equipment
