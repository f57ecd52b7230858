#pragma once
// TFrm_fwfj "房屋房间管理": registers the rooms of a building, and changes or deletes a room
// (logic/Rooms.h), on the frame of HouseRecordForm.

#include "assets/buildings/forms/HouseRecordForm.h"
#include "assets/buildings/logic/Rooms.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QSpinBox;

namespace quorin::buildings {

class TFrm_fwfj : public HouseRecordForm {
    Q_OBJECT
public:
    explicit TFrm_fwfj(const ui::FormContext &context, QWidget *parent = nullptr);

    QLineEdit *roomcode = nullptr;
    QComboBox *use = nullptr;
    QComboBox *XZ = nullptr;
    QSpinBox *zw = nullptr;
    ui::DateInput *usedate = nullptr;
    QComboBox *hx = nullptr;
    QLineEdit *buildarea = nullptr;
    QLineEdit *usearea = nullptr;
    QComboBox *office = nullptr;
    QLineEdit *username = nullptr;
    QLineEdit *Eabstract = nullptr;
    QLineEdit *office2 = nullptr;   // hidden: the loaded room's second-level department

protected:
    ListQuery houseSearch(RecordHouseSearch by, const QString &text) const override;
    ListQuery recordSearch(RecordHouseSearch by, const QString &text) const override;
    bool loadRecord(int row) override;
    void clearFields() override;
    SaveSteps saveSteps(Mode mode) override;
    void refreshChoosers() override;

private:
    std::optional<QVariantMap> m_room;   // the room loaded in the delete and modify modes

    void buildFields();
    RoomEntry typedEntry() const;
};

}  // namespace quorin::buildings
