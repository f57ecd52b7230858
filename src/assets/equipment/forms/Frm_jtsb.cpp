/*
 * Configures the shared equipment editor for vehicles. A setup structure built before the base
 * constructor runs supplies the units, catalogue, titles and basic page; the constructor then adds
 * two searches and three card prints on top. The change table comes through a virtual method
 * instead, and the card methods differ only in the kind they pass to cardPrint.
 */
#include "assets/equipment/forms/Frm_jtsb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace quorin::equipment {

namespace {

// Builds everything the base constructor needs as a plain value. It is a free function because no
// member of the editor exists yet when its result is passed on.
EquipmentEditor::Setup vehicleSetup()
{
    EquipmentEditor::Setup s;
    s.objectName = QStringLiteral("Frm_jtsb");
    s.title = QStringLiteral("交通设备登记");
    // The empty last entry lets a card go without a unit; the default below has to be one of these
    // texts.
    s.units = {QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"), QStringLiteral("把"),
               QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"), QStringLiteral("个"),
               QStringLiteral("米"), QStringLiteral("公斤"), QString()};
    s.defaultUnit = QStringLiteral("辆");
    // A root node with code 99 holds five groups. Each group's code repeats the two digits that
    // open its caption, such as 56 for 56工矿车辆, so the two must be changed together.
    s.catalogue = {QStringLiteral("交通运输设备"), QStringLiteral("99"),
                   {{QStringLiteral("52铁路运输设备"), QStringLiteral("52"), {}},
                    {QStringLiteral("53汽车、电车（含地铁车辆）、摩托车及非机动车辆"), QStringLiteral("53"), {}},
                    {QStringLiteral("54水上交通运输设备"), QStringLiteral("54"), {}},
                    {QStringLiteral("55飞机及其配套设备"), QStringLiteral("55"), {}},
                    {QStringLiteral("56工矿车辆"), QStringLiteral("56"), {}}}};
    s.depreciationCardTitle = QStringLiteral("交通设备折旧卡");
    // Pairs of field name and caption, in page order. The units entry directly follows the
    // quantity and has an empty caption of its own.
    s.basicPage = {
        {QStringLiteral("classifyno"), QStringLiteral("分 类 号：")}, {QStringLiteral("fixtureno"), QStringLiteral("车辆编号")},
        {QStringLiteral("name"), QStringLiteral("车辆名称：")},       {QStringLiteral("specify"), QStringLiteral("型    号")},
        {QStringLiteral("specs"), QStringLiteral("规    格")},         {QStringLiteral("factory"), QStringLiteral("厂    家：")},
        {QStringLiteral("lx"), QStringLiteral("车辆类型：")},         {QStringLiteral("assetno"), QStringLiteral("用    途：")},
        {QStringLiteral("fdjh"), QStringLiteral("发动机号：")},       {QStringLiteral("cjh"), QStringLiteral("底盘号码：")},
        {QStringLiteral("cp"), QStringLiteral("牌照号码")},           {QStringLiteral("pql"), QStringLiteral("排 气 量")},
        {QStringLiteral("zsy"), QStringLiteral("驾 驶 员")},          {QStringLiteral("ys"), QStringLiteral("车身颜色")},
        {QStringLiteral("price"), QStringLiteral("单    价：")},       {QStringLiteral("num"), QStringLiteral("数    量：")},
        {QStringLiteral("units"), {}},
        {QStringLiteral("voucher"), QStringLiteral("凭 证 号")},      {QStringLiteral("invoice"), QStringLiteral("发 票 号")},
        {QStringLiteral("office"), QStringLiteral("使用部门")},       {QStringLiteral("state"), QStringLiteral("现    状")},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向：")}, {QStringLiteral("field2"), QStringLiteral("存放地点：")},
        {QStringLiteral("username"), QStringLiteral("购 置 人：")},   {QStringLiteral("account"), QStringLiteral("验 收 人")},
        {QStringLiteral("dutyman"), QStringLiteral("保 管 人：")},    {QStringLiteral("buydate"), QStringLiteral("购置日期：")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},   {QStringLiteral("accountdate"), QStringLiteral("启用日期")},
    };
    return s;
}

}  // namespace

TFrm_jtsb::TFrm_jtsb(const ui::FormContext &context, QWidget *parent) : EquipmentEditor(context, vehicleSetup(), parent)
{
    // The two callbacks lead the operator onward: from the class number to the number field, and
    // from there to the name. The code widget searches the field fixtureno, so widget and field
    // names differ here.
    addSearch(classifyno, QStringLiteral("classifyno"), Match::Prefix, [this] { code->setFocus(); });
    addSearch(code, QStringLiteral("fixtureno"), Match::Prefix, [this] { edname->setFocus(); });

    // Each lambda builds its card when it is called, so the print takes the editor's state at that
    // moment rather than at construction.
    addCardPrint(QStringLiteral("N3"), QStringLiteral("交通工具卡片"), [this] { return vehicleCard(); });
    addCardPrint(QStringLiteral("N1"), QStringLiteral("通用设备卡片"), [this] { return generalCard(); });
    addCardPrint(QStringLiteral("N2"), QStringLiteral("计算机卡片"), [this] { return computerCard(); });
}

// Being virtual, this override is not reached while the base constructor runs; anything needed
// that early has to go into vehicleSetup. The table is returned by reference and must outlive its
// use by the editor.
const ChangeTable &TFrm_jtsb::changeTable() const
{
    return VehicleChangeTable();
}

assets::CardPrint TFrm_jtsb::generalCard() const
{
    return cardPrint(EquipmentCardKind::General);
}

assets::CardPrint TFrm_jtsb::computerCard() const
{
    return cardPrint(EquipmentCardKind::Computer);
}

assets::CardPrint TFrm_jtsb::vehicleCard() const
{
    return cardPrint(EquipmentCardKind::Vehicle);
}

}  // namespace quorin::equipment

#include "moc_Frm_jtsb.cpp"
