#include "assets/equipment/logic/ChangeRecord.h"

namespace quorin::equipment {

using assets::ChangeEffect;
using assets::CompareAs;
using assets::Watch;

const ChangeTable &EquipmentChangeRows()
{
    static const ChangeTable table{
        QString(),
        QString(),
        {
            Watch(QStringLiteral("classifyno"), QStringLiteral("分类号为：")),
            Watch(QStringLiteral("name"), QStringLiteral("名称：")),
            Watch(QStringLiteral("fixtureno"), QStringLiteral("设备编号：")),
            Watch(QStringLiteral("field1"), QStringLiteral("二级部门：")),
            Watch(QStringLiteral("office"), QStringLiteral("使用部门："), CompareAs::Text, ChangeEffect::Office),
            Watch(QStringLiteral("price"), QStringLiteral("金额："), CompareAs::Number, ChangeEffect::Price),
            Watch(QStringLiteral("voucher"), QStringLiteral("凭证号：")),
            Watch(QStringLiteral("invoice"), QStringLiteral("发票号：")),
            Watch(QStringLiteral("factory"), QStringLiteral("厂家：")),
            Watch(QStringLiteral("usedirection"), QStringLiteral("使用方向：")),
            Watch(QStringLiteral("buydate"), QStringLiteral("购买日期："), CompareAs::Date),
            Watch(QStringLiteral("specify"), QStringLiteral("型号：")),
            Watch(QStringLiteral("specs"), QStringLiteral("规格：")),
            Watch(QStringLiteral("state"), QStringLiteral("现状：")),
            Watch(QStringLiteral("optiondate"), QStringLiteral("登记日期："), CompareAs::Date),
            Watch(QStringLiteral("username"), QStringLiteral("购置人：")),
            Watch(QStringLiteral("account"), QStringLiteral("验收人：")),
            Watch(QStringLiteral("abstract"), QStringLiteral("摘要：")),
            Watch(QStringLiteral("dutyman"), QStringLiteral("保管员："), CompareAs::Text, ChangeEffect::Keeper),
            Watch(QStringLiteral("field2"), QStringLiteral("存放地点："), CompareAs::Text, ChangeEffect::Place),
        },
    };
    return table;
}

const ChangeTable &VehicleChangeTable()
{
    // the vehicle's own columns follow the acceptor; the condition fills no columns of the record
    static const ChangeTable table =
        EquipmentChangeRows()
            .titled(QStringLiteral("类型：设备，方式：修改"), QStringLiteral("修改记录如下:"))
            .replacing(Watch(QStringLiteral("fixtureno"), QStringLiteral("车辆编号：")))
            .replacing(Watch(QStringLiteral("dutyman"), QStringLiteral("保管人："), CompareAs::Text, ChangeEffect::Keeper))
            .adding(QStringLiteral("account"), {
                                                   Watch(QStringLiteral("pql"), QStringLiteral("排气量：")),
                                                   Watch(QStringLiteral("cp"), QStringLiteral("车牌号码：")),
                                                   Watch(QStringLiteral("fdjh"), QStringLiteral("发动机号：")),
                                                   Watch(QStringLiteral("cjh"), QStringLiteral("底盘号：")),
                                                   Watch(QStringLiteral("assetno"), QStringLiteral("车辆用途：")),
                                                   Watch(QStringLiteral("zsy"), QStringLiteral("驾驶员：")),
                                                   Watch(QStringLiteral("lx"), QStringLiteral("车辆类型：")),
                                               });
    return table;
}

const ChangeTable &DedicatedChangeTable()
{
    // the funding is written to outlay, so that is the column compared; the condition is recorded
    static const ChangeTable table =
        EquipmentChangeRows()
            .titled(QStringLiteral(" 类型：设备，方式：修改。"), QStringLiteral("修改记录如下："))
            .replacing(Watch(QStringLiteral("state"), QStringLiteral("现状："), CompareAs::Text, ChangeEffect::State))
            .adding(QStringLiteral("invoice"), {Watch(QStringLiteral("outlay"), QStringLiteral("经费来源："))});
    return table;
}

}  // namespace quorin::equipment
