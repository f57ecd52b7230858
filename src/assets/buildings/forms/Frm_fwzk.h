#pragma once
// TFrm_fwzk "房屋状况": adds condition records to a building, and changes or deletes a record
// (logic/ConditionRecords.h), on the frame of HouseRecordForm. The records are listed in
// "房屋原有状况：" over the building list.

#include "assets/buildings/forms/HouseRecordForm.h"
#include "assets/buildings/logic/ConditionRecords.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}

namespace quorin::buildings {

class TFrm_fwzk : public HouseRecordForm {
    Q_OBJECT
public:
    explicit TFrm_fwzk(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *statedate = nullptr;
    QComboBox *state = nullptr;
    QComboBox *use = nullptr;
    QLineEdit *total = nullptr;
    QLineEdit *Eabstract = nullptr;
    QLineEdit *id = nullptr;          // hidden: the loaded record's id
    QLineEdit *buildarea = nullptr;   // hidden: the picked building's area

protected:
    ListQuery houseSearch(RecordHouseSearch by, const QString &text) const override;
    ListQuery recordSearch(RecordHouseSearch by, const QString &text) const override;
    bool loadRecord(int row) override;
    void clearFields() override;
    SaveSteps saveSteps(Mode mode) override;
    void refreshChoosers() override;
    void housePicked(const PickedHouse &house) override;

private:
    std::optional<QVariantMap> m_record;   // the record loaded in the delete and modify modes

    void buildFields();
    ConditionEntry typedEntry() const;
};

}  // namespace quorin::buildings
