#pragma once
// TFrm_zjgcb "在建工程建设情况表": the construction status table of a year for the unit clicked in the
// unit list (page "树型结构"), or for the list's current unit with every unit below it ("查询(&F)"),
// all projects not yet transferred to the asset register or only those under construction or
// completed ("选择条件："), with its totals row; "打印(&P)" previews the printed table.

#include "assets/common/forms/QueryFormBase.h"
#include "core/data/ListQuery.h"

class QRadioButton;
class QSpinBox;

class QLabel;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::intangible {

class TFrm_zjgcb : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_zjgcb(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitListPanel *units = nullptr;
    QLabel *Label_unit = nullptr;         // after "填报单位：", the name of that unit
    QSpinBox *sed_year = nullptr;
    QRadioButton *rbAll = nullptr, *rbBuilding = nullptr, *rbCompleted = nullptr;

    // "查询(&F)" and a click on a unit.
    bool buildTable(bool withSubunits);
    // "打印(&P)".
    bool printTable();

private:
    ListQuery m_table;
    int m_year = 0;

    void build();
};

}  // namespace quorin::intangible
