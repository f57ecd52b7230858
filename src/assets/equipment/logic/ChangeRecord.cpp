#include "assets/equipment/logic/ChangeRecord.h"

#include "assets/equipment/logic/EquipmentRegister.h"

namespace quorin::equipment {

using assets::ChangeEffect;
using assets::CompareAs;
using assets::Watch;

const ChangeTable &EquipmentChangeRows()
{
    // the register's recorded columns, as its definition declares them
    static const ChangeTable table = EquipmentCardTable().changeTable();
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
