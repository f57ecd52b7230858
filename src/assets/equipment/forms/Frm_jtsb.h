#pragma once
// TFrm_jtsb "交通设备登记": the vehicle card editor. New cards are chosen from the transport
// catalogue (groups 52 to 56), numbered from the number in the field (the next free number after
// every clearing, which the operator may type over); cards of every unit are found by class code
// or number for deletion and modification. The vehicle's own fields (type, engine and chassis
// numbers, use, plate, displacement, driver, colour) are on the basic page; the clearing after a
// save empties them with the rest, as each of them belongs to one car only. Three cards print: the
// general card, the computer card and the vehicle card (also the click on "打印卡片").

#include "assets/equipment/forms/EquipmentEditor.h"

namespace quorin::equipment {

class TFrm_jtsb : public EquipmentEditor {
    Q_OBJECT
public:
    explicit TFrm_jtsb(const ui::FormContext &context, QWidget *parent = nullptr);

    // The printed cards, as laid out for the preview.
    assets::CardPrint generalCard() const;    // "通用设备卡片"
    assets::CardPrint computerCard() const;   // "计算机卡片"
    assets::CardPrint vehicleCard() const;    // "交通工具卡片"

protected:
    const ChangeTable &changeTable() const override;
};

}  // namespace quorin::equipment
