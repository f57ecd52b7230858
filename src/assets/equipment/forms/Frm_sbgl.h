#pragma once
// TFrm_sbgl "通用及专用设备登记": the general and dedicated equipment card editor. New cards are
// chosen from the catalogue groups the general register accepts (land, buildings, books and relics
// have registers of their own), numbered from the next free number and stamped with the current
// unit and a new exchange identifier; cards of the current unit (and cards not yet stamped with a
// unit) are found by class code or number for deletion and modification. The page "折旧资料"
// keeps the card's depreciation base, which every save stores with the card unless the method is
// "不提折旧".
//
// Opened with the command argument "card" holding a card number (an opener's chosen row), the
// editor opens in the modify mode on the live card of that number.

#include "assets/equipment/forms/EquipmentEditor.h"

namespace quorin::equipment {

class TFrm_sbgl : public EquipmentEditor {
    Q_OBJECT
public:
    explicit TFrm_sbgl(const ui::FormContext &context, QWidget *parent = nullptr);

    // "打印卡片": the general equipment card, as laid out for the preview.
    assets::CardPrint generalCard() const;

protected:
    const ChangeTable &changeTable() const override;
    SaveOptions saveOptions() const override;
    UnitScope searchScope() const override;

private:
    void fillGroups();
};

}  // namespace quorin::equipment
