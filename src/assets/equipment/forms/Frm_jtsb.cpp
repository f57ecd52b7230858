#include "assets/equipment/forms/Frm_jtsb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

namespace quorin::equipment {

namespace {

EquipmentEditor::Setup vehicleSetup()
{
    EquipmentEditor::Setup s;
    s.objectName = QStringLiteral("Frm_jtsb");
    s.title = QStringLiteral("交通设备登记");
    s.units = {QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"), QStringLiteral("把"),
               QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"), QStringLiteral("个"),
               QStringLiteral("米"), QStringLiteral("公斤"), QString()};
    s.defaultUnit = QStringLiteral("辆");
    s.catalogue = {QStringLiteral("交通运输设备"), QStringLiteral("99"),
                   {{QStringLiteral("52铁路运输设备"), QStringLiteral("52"), {}},
                    {QStringLiteral("53汽车、电车（含地铁车辆）、摩托车及非机动车辆"), QStringLiteral("53"), {}},
                    {QStringLiteral("54水上交通运输设备"), QStringLiteral("54"), {}},
                    {QStringLiteral("55飞机及其配套设备"), QStringLiteral("55"), {}},
                    {QStringLiteral("56工矿车辆"), QStringLiteral("56"), {}}}};
    s.depreciationCardTitle = QStringLiteral("交通设备折旧卡");
    return s;
}

}  // namespace

TFrm_jtsb::TFrm_jtsb(const ui::FormContext &context, QWidget *parent) : EquipmentEditor(context, vehicleSetup(), parent)
{
    setBasicFields({
        {QStringLiteral("分 类 号："), classifyno}, {QStringLiteral("车辆编号"), code},
        {QStringLiteral("车辆名称："), edname},     {QStringLiteral("型    号"), specify},
        {QStringLiteral("规    格"), specs},         {QStringLiteral("厂    家："), factory},
        {QStringLiteral("车辆类型："), lx},         {QStringLiteral("用    途："), assetno},
        {QStringLiteral("发动机号："), fdjh},       {QStringLiteral("底盘号码："), cjh},
        {QStringLiteral("牌照号码"), cp},           {QStringLiteral("排 气 量"), pql},
        {QStringLiteral("驾 驶 员"), zsy},          {QStringLiteral("车身颜色"), ys},
        {QStringLiteral("单    价："), price},      {QStringLiteral("数    量："), assets::SideBySide(num, units)},
        {QStringLiteral("凭 证 号"), voucher},      {QStringLiteral("发 票 号"), invoice},
        {QStringLiteral("使用部门"), edlydw},       {QStringLiteral("现    状"), edyqxz},
        {QStringLiteral("使用方向："), edsyfx},     {QStringLiteral("存放地点："), Edit2},
        {QStringLiteral("购 置 人："), user},       {QStringLiteral("验 收 人"), account},
        {QStringLiteral("保 管 人："), edzlr},      {QStringLiteral("购置日期："), buydate},
        {QStringLiteral("登记日期"), optiondate},   {QStringLiteral("启用日期"), accountdate},
    });

    addSearch(classifyno, QStringLiteral("classifyno"), Match::Prefix, [this] { code->setFocus(); });
    addSearch(code, QStringLiteral("fixtureno"), Match::Prefix, [this] { edname->setFocus(); });

    addCardPrint(QStringLiteral("N3"), QStringLiteral("交通工具卡片"), [this] { return vehicleCard(); });
    addCardPrint(QStringLiteral("N1"), QStringLiteral("通用设备卡片"), [this] { return generalCard(); });
    addCardPrint(QStringLiteral("N2"), QStringLiteral("计算机卡片"), [this] { return computerCard(); });
}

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
