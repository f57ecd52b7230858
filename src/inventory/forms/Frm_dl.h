#pragma once
// TFrm_dl "清查表数据导入本系统": a filled-in inventory base table (a spreadsheet of equipment,
// furniture or buildings) becomes cards of the current unit, written into the department chosen.

#include <functional>

#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace quorin::inventory {

class TFrm_dl : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_dl(const ui::FormContext &context, QWidget *parent = nullptr);

    // "打开导入": asks for the workbook and imports it; true when cards were written.
    bool importSheet();

    // The file the import reads; a test replaces it.
    std::function<QString()> askOpenFile;

private:
    QComboBox *m_department = nullptr;
    QRadioButton *m_equipment = nullptr;
    QRadioButton *m_furniture = nullptr;
    QRadioButton *m_building = nullptr;
    QLabel *m_progress = nullptr;
};

}  // namespace quorin::inventory
