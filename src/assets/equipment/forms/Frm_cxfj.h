#pragma once
// TFrm_cxfj "设备附件查询": the accessories of one main equipment (chosen from the numbers that
// have accessories not disposed of), or of every equipment, with the count and value totals, and
// the printed list "设备附件清单", previewed modally (logic/AccessoryQuery.h). It only reads.

#include "assets/equipment/logic/AccessoryQuery.h"
#include "assets/common/forms/QueryFormBase.h"

class QCheckBox;
class QListWidget;

namespace quorin::equipment {

class TFrm_cxfj : public assets::QueryFormBase {
    Q_OBJECT
public:
    // The accessories of every unit: the session is not read.
    explicit TFrm_cxfj(const ui::FormContext &context, QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;    // "选择主设备": main-equipment numbers
    QCheckBox *CheckBox1 = nullptr;     // "查询全部"

    // Refills the main-equipment list (when shown and activated); its first entry becomes current.
    void loadEquipment();
    // "查询", "预览", "打印": the last two act only on an open list with rows.
    bool query();
    bool previewList();
    bool printList();

    const AccessoryTotals &totals() const { return m_list.totals; }

private:
    AccessoryList m_list;

    void build();
    bool document(report::LaidOutDocument &out);
};

}  // namespace quorin::equipment
