/*
 * Maps an equipment card between its typed members and the columns of an apparatus row. Text
 * columns go through one table from column name to member, while id, num and price are handled by
 * hand because they are numbers. Loading feeds each column of a row to setValue, and toMap
 * collects the same card again through value. The column lists and captions stand beside that
 * table and must be kept in step with it: a new text column needs a member, a table entry, a place
 * in the insert list and a caption.
 */
#include "assets/equipment/logic/EquipmentCard.h"

#include <QHash>

#include "core/data/SqlCondition.h"

namespace quorin::equipment {

namespace {

using TextMember = QString EquipmentCard::*;

// Every text column of a card and the member that holds it.
const QHash<QString, TextMember> &textMembers()
{
    // Keys must be lower case, since value and setValue lower the column name before looking it
    // up. num, price and id are absent because the table can only point at QString members. The
    // table is built on first use and not changed afterwards.
    static const QHash<QString, TextMember> members{
        {QStringLiteral("classifyno"), &EquipmentCard::classifyno},
        {QStringLiteral("name"), &EquipmentCard::name},
        {QStringLiteral("code"), &EquipmentCard::code},
        {QStringLiteral("fixtureno"), &EquipmentCard::fixtureno},
        {QStringLiteral("office"), &EquipmentCard::office},
        {QStringLiteral("glclass"), &EquipmentCard::glclass},
        {QStringLiteral("optiondate"), &EquipmentCard::optiondate},
        {QStringLiteral("voucher"), &EquipmentCard::voucher},
        {QStringLiteral("invoice"), &EquipmentCard::invoice},
        {QStringLiteral("depotno"), &EquipmentCard::depotno},
        {QStringLiteral("usedirection"), &EquipmentCard::usedirection},
        {QStringLiteral("factory"), &EquipmentCard::factory},
        {QStringLiteral("buydate"), &EquipmentCard::buydate},
        {QStringLiteral("username"), &EquipmentCard::username},
        {QStringLiteral("state"), &EquipmentCard::state},
        {QStringLiteral("account"), &EquipmentCard::account},
        {QStringLiteral("dutyman"), &EquipmentCard::dutyman},
        {QStringLiteral("optioner"), &EquipmentCard::optioner},
        {QStringLiteral("abstract"), &EquipmentCard::abstract},
        {QStringLiteral("specify"), &EquipmentCard::specify},
        {QStringLiteral("class6"), &EquipmentCard::class6},
        {QStringLiteral("accountdate"), &EquipmentCard::accountdate},
        {QStringLiteral("units"), &EquipmentCard::units},
        {QStringLiteral("field1"), &EquipmentCard::field1},
        {QStringLiteral("field2"), &EquipmentCard::field2},
        {QStringLiteral("officeno"), &EquipmentCard::officeno},
        {QStringLiteral("sign"), &EquipmentCard::sign},
        {QStringLiteral("specs"), &EquipmentCard::specs},
        {QStringLiteral("country"), &EquipmentCard::country},
        {QStringLiteral("countryno"), &EquipmentCard::countryno},
        {QStringLiteral("factoryno"), &EquipmentCard::factoryno},
        {QStringLiteral("factorydate"), &EquipmentCard::factorydate},
        {QStringLiteral("scientificno"), &EquipmentCard::scientificno},
        {QStringLiteral("class11"), &EquipmentCard::class11},
        {QStringLiteral("movedate"), &EquipmentCard::movedate},
        {QStringLiteral("assetno"), &EquipmentCard::assetno},
        {QStringLiteral("outlay"), &EquipmentCard::outlay},
        {QStringLiteral("fixno"), &EquipmentCard::fixno},
        {QStringLiteral("cp"), &EquipmentCard::cp},
        {QStringLiteral("pql"), &EquipmentCard::pql},
        {QStringLiteral("xslc"), &EquipmentCard::xslc},
        {QStringLiteral("lx"), &EquipmentCard::lx},
        {QStringLiteral("zsy"), &EquipmentCard::zsy},
        {QStringLiteral("fdjh"), &EquipmentCard::fdjh},
        {QStringLiteral("cjh"), &EquipmentCard::cjh},
        {QStringLiteral("zzl"), &EquipmentCard::zzl},
        {QStringLiteral("hzsl"), &EquipmentCard::hzsl},
        {QStringLiteral("hzzk"), &EquipmentCard::hzzk},
        {QStringLiteral("qbs"), &EquipmentCard::qbs},
        {QStringLiteral("cpxh"), &EquipmentCard::cpxh},
        {QStringLiteral("ys"), &EquipmentCard::ys},
        {QStringLiteral("zp"), &EquipmentCard::zp},
        {QStringLiteral("nc"), &EquipmentCard::nc},
        {QStringLiteral("yp"), &EquipmentCard::yp},
        {QStringLiteral("pmgg"), &EquipmentCard::pmgg},
        {QStringLiteral("xdfs"), &EquipmentCard::xdfs},
        {QStringLiteral("zd1"), &EquipmentCard::zd1},
        {QStringLiteral("zd2"), &EquipmentCard::zd2},
        {QStringLiteral("zd3"), &EquipmentCard::zd3},
        {QStringLiteral("dwbm"), &EquipmentCard::dwbm},
        {QStringLiteral("vrk_guid"), &EquipmentCard::vrk_guid},
    };
    return members;
}

}  // namespace

// The columns a new card is written with. id, dwbm and vrk_guid are not among them, so code that
// builds a statement from this list has to deal with those separately.
const QStringList &EquipmentCard::insertColumns()
{
    // The pieces join into one literal before the split, so each piece but the last must end with
    // a comma; without it "usedirection" and "factory" would fuse into one name. Spaces would
    // become part of a name, as the split does not trim.
    static const QStringList columns = QStringLiteral(
        "classifyno,name,code,fixtureno,office,num,price,glclass,optiondate,voucher,invoice,depotno,usedirection,"
        "factory,buydate,username,state,account,dutyman,optioner,abstract,specify,class6,accountdate,units,field1,"
        "field2,officeno,sign,specs,country,countryno,factoryno,factorydate,scientificno,class11,movedate,assetno,"
        "outlay,fixno,cp,pql,xslc,lx,zsy,fdjh,cjh,zzl,hzsl,hzzk,qbs,cpxh,ys,zp,nc,yp,pmgg,xdfs,zd1,zd2,zd3")
                                          .split(QLatin1Char(','));
    return columns;
}

// The operator's words for the columns, used to name a field in messages. dwbm has a caption
// although it is not an insert column; id and vrk_guid have none.
const FieldCaptions &EquipmentCard::captions()
{
    static const FieldCaptions captions{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},   {QStringLiteral("name"), QStringLiteral("设备名称")},
        {QStringLiteral("code"), QStringLiteral("名称代码")},       {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
        {QStringLiteral("office"), QStringLiteral("使用部门")},     {QStringLiteral("num"), QStringLiteral("数量")},
        {QStringLiteral("price"), QStringLiteral("单价")},          {QStringLiteral("glclass"), QStringLiteral("管理级别")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")}, {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("invoice"), QStringLiteral("发票号")},      {QStringLiteral("depotno"), QStringLiteral("仓库")},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向")}, {QStringLiteral("factory"), QStringLiteral("厂家")},
        {QStringLiteral("buydate"), QStringLiteral("购置日期")},    {QStringLiteral("username"), QStringLiteral("购置人")},
        {QStringLiteral("state"), QStringLiteral("现状")},          {QStringLiteral("account"), QStringLiteral("验收人")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},      {QStringLiteral("optioner"), QStringLiteral("操作员")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},       {QStringLiteral("specify"), QStringLiteral("型号")},
        {QStringLiteral("class6"), QStringLiteral("六大类")},       {QStringLiteral("accountdate"), QStringLiteral("启用日期")},
        {QStringLiteral("units"), QStringLiteral("计量单位")},      {QStringLiteral("field1"), QStringLiteral("二级单位")},
        {QStringLiteral("field2"), QStringLiteral("存放地点")},     {QStringLiteral("officeno"), QStringLiteral("部门")},
        {QStringLiteral("sign"), QStringLiteral("状态")},           {QStringLiteral("specs"), QStringLiteral("规格")},
        {QStringLiteral("country"), QStringLiteral("国别")},        {QStringLiteral("countryno"), QStringLiteral("国别代码")},
        {QStringLiteral("factoryno"), QStringLiteral("出厂号")},    {QStringLiteral("factorydate"), QStringLiteral("出厂日期")},
        {QStringLiteral("scientificno"), QStringLiteral("科研编号")}, {QStringLiteral("class11"), QStringLiteral("十一大类")},
        {QStringLiteral("movedate"), QStringLiteral("调入日期")},   {QStringLiteral("assetno"), QStringLiteral("车辆用途")},
        {QStringLiteral("outlay"), QStringLiteral("经费来源")},     {QStringLiteral("fixno"), QStringLiteral("固定资产编号")},
        {QStringLiteral("cp"), QStringLiteral("牌照号码")},         {QStringLiteral("pql"), QStringLiteral("排气量")},
        {QStringLiteral("xslc"), QStringLiteral("行驶里程")},       {QStringLiteral("lx"), QStringLiteral("车辆类型")},
        {QStringLiteral("zsy"), QStringLiteral("驾驶员")},          {QStringLiteral("fdjh"), QStringLiteral("发动机号")},
        {QStringLiteral("cjh"), QStringLiteral("底盘号码")},        {QStringLiteral("zzl"), QStringLiteral("载重量")},
        {QStringLiteral("hzsl"), QStringLiteral("核载人数")},       {QStringLiteral("hzzk"), QStringLiteral("核载状况")},
        {QStringLiteral("qbs"), QStringLiteral("气缸数")},          {QStringLiteral("cpxh"), QStringLiteral("厂牌型号")},
        {QStringLiteral("ys"), QStringLiteral("车身颜色")},         {QStringLiteral("zp"), QStringLiteral("主频")},
        {QStringLiteral("nc"), QStringLiteral("内存")},             {QStringLiteral("yp"), QStringLiteral("硬盘")},
        {QStringLiteral("pmgg"), QStringLiteral("屏幕规格")},       {QStringLiteral("xdfs"), QStringLiteral("携置形式")},
        {QStringLiteral("zd1"), QStringLiteral("弹迹检验")},        {QStringLiteral("zd2"), QStringLiteral("弹数(枚)")},
        {QStringLiteral("zd3"), QStringLiteral("子弹品名")},        {QStringLiteral("dwbm"), QStringLiteral("单位代码")},
    };
    return captions;
}

FieldName EquipmentCard::field(const QString &column)
{
    return FieldOf(captions(), column);
}

// The insert columns without optioner, so a modification built from this list leaves the operator
// stored on the card as it was.
const QStringList &EquipmentCard::updateColumns()
{
    static const QStringList columns = [] {
        // Works on a copy, so the shared insert list keeps optioner. Columns added to that list
        // reach updates on their own.
        QStringList c = insertColumns();
        c.removeAll(QStringLiteral("optioner"));
        return c;
    }();
    return columns;
}

// Reads a member by column name in any letter case: "NAME" is lowered to "name", found in the
// table, and read from this card through the member pointer. Numbers come back as numbers, text by
// way of SqlText.
QVariant EquipmentCard::value(const QString &column) const
{
    const QString c = column.toLower();
    if (c == QLatin1String("id"))
        return id;
    if (c == QLatin1String("num"))
        return num;
    if (c == QLatin1String("price"))
        return price;
    const auto it = textMembers().constFind(c);
    // An unknown column gives an invalid QVariant and no error, so a misspelt name, or a listed
    // column missing from the table, goes unnoticed here. The two textMembers() calls return the
    // same table, which makes comparing their iterators valid.
    if (it == textMembers().constEnd())
        return {};
    return SqlText(this->*(it.value()));
}

// The counterpart of value, with the same name handling. A column the card does not hold is
// ignored, which lets fromRow pass whole rows. For the three numbers, null or text that is no
// number becomes 0 through Qt's conversion.
void EquipmentCard::setValue(const QString &column, const QVariant &value)
{
    const QString c = column.toLower();
    if (c == QLatin1String("id"))
        id = value.toInt();
    else if (c == QLatin1String("num"))
        num = value.toInt();
    else if (c == QLatin1String("price"))
        price = value.toDouble();
    else if (const auto it = textMembers().constFind(c); it != textMembers().constEnd())
        this->*(it.value()) = SqlText(value);
}

// Keyed by the lower-case column names, in a form fromRow can read back. Columns of apparatus that
// the card has no member for, such as tjclassifyno and price_jz, do not appear in it.
QVariantMap EquipmentCard::toMap() const
{
    QVariantMap map;
    for (const QString &c : insertColumns())
        map.insert(c, value(c));
    // Added by hand because the insert list leaves them out; without them the map would lose the
    // card's identity and unit.
    for (const char *c : {"id", "dwbm", "vrk_guid"})
        map.insert(QString::fromLatin1(c), value(QString::fromLatin1(c)));
    return map;
}

// Builds a card from whatever columns the row has; members whose column is missing keep the
// defaults of a fresh card, except num.
EquipmentCard EquipmentCard::fromRow(const QVariantMap &row)
{
    EquipmentCard card;
    // Clears whatever num a fresh card starts with, so a row that lacks the column reads as 0 and
    // not as a made-up quantity.
    card.num = 0;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        card.setValue(it.key(), it.value());
    return card;
}

// Looks the card up by id alone, without regard to unit or status, so callers must check scope and
// disposal themselves.
std::optional<EquipmentCard> EquipmentCard::load(const db::Database &db, int id)
{
    // All columns are selected, including ones the card does not hold; setValue drops those.
    const QVariantMap row = db.row(QStringLiteral("select * from apparatus where id=?"), {id});
    // An empty map means no row has this id. Returning none keeps a missing card apart from a
    // stored one with blank fields.
    if (row.isEmpty())
        return std::nullopt;
    return fromRow(row);
}

}  // namespace quorin::equipment
