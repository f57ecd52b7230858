#pragma once
// TFrm_sbdxcx "设备单项查询": the equipment cards that meet one criterion (分类号, 设备编号, 名称,
// 使用部门, 保管人, or a 登记日期 range), of every unit the operator may see, disposed cards left
// out (logic/EquipmentQuery.h); with the count and the total value, printing (previewed, not
// modal) and spreadsheet export. It works by itself and returns nothing to its opener.

#include "assets/common/forms/QueryFormBase.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QLineEdit;

namespace quorin::equipment {

class TFrm_sbdxcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_sbdxcx(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr;        // the criterion
    QLineEdit *Edit1 = nullptr;            // its value
    ui::DateInput *DateTimePicker1 = nullptr;  // registration dates from ...
    ui::DateInput *DateTimePicker2 = nullptr;  // ... to
    QLabel *Label_count = nullptr;         // count and total value

    // "查 询", "打 印" and "导 出" (to the given .xlsx file; the button asks where; the written file
    // is confirmed with its path).
    bool query();
    bool printList();
    bool exportTo(const QString &path) { return exportList(path); }

    double totalValue();

private:
    void build();
    void showDateRange();
};

}  // namespace quorin::equipment
