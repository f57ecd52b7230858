#pragma once
// TFrm_fwkj "房屋扩建管理": registers the expansions of a building, and changes or deletes one
// expansion at a time (logic/Expansions.h), on the frame of HouseRecordForm. One list, DBGrid1,
// holds the buildings in the new mode and the expansions in the other two.

#include "assets/buildings/forms/HouseRecordForm.h"
#include "assets/buildings/logic/Expansions.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QSpinBox;

namespace quorin::buildings {

class TFrm_fwkj : public HouseRecordForm {
    Q_OBJECT
public:
    explicit TFrm_fwkj(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *structure = nullptr;
    QSpinBox *floor = nullptr;
    QComboBox *use = nullptr;
    QComboBox *outlaysource = nullptr;
    ui::DateInput *buildyear = nullptr;
    QLineEdit *housecard = nullptr;
    QLineEdit *engrossarea = nullptr;
    QLineEdit *usearea = nullptr;
    QLineEdit *buildarea = nullptr;
    QComboBox *accountoffice = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *total = nullptr;
    ui::DateInput *optiondate = nullptr;
    QComboBox *office_2 = nullptr;
    QComboBox *useoffice = nullptr;
    QLineEdit *Eabstract = nullptr;
    QComboBox *dutyman = nullptr;   // hidden

protected:
    ListQuery houseSearch(RecordHouseSearch by, const QString &text) const override;
    ListQuery recordSearch(RecordHouseSearch by, const QString &text) const override;
    bool loadRecord(int row) override;
    void clearFields() override;
    SaveSteps saveSteps(Mode mode) override;
    void refreshChoosers() override;

private:
    std::optional<QVariantMap> m_expansion;   // the expansion loaded in the delete and modify modes

    void buildFields();
    ExpansionEntry typedEntry() const;
};

}  // namespace quorin::buildings
