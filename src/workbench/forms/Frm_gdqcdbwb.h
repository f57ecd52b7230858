#pragma once
// Tfrm_gdqcdbwb "清查对比未报单位": the inventory-check units missing from the unit library with
// their contact people, searched by name and walked by level ("上级", "下级"); summary units red.

#include "core/data/SharedQuery.h"
#include "ui/forms/Form.h"

class QLineEdit;

namespace quorin::ui {
class DataGrid;
}

namespace quorin::workbench {

class Tfrm_gdqcdbwb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("N460"); }

    explicit Tfrm_gdqcdbwb(const ui::FormContext &context, QWidget *parent = nullptr);

    QLineEdit *Edit2 = nullptr;
    ui::DataGrid *DBGrid3 = nullptr;

    void findUnits();      // "查  询"
    void goDown();         // "下级"
    void goUp();           // "上级"

    SharedQuery &list() { return m_list; }

private:
    SharedQuery m_list;
};

}  // namespace quorin::workbench
