#pragma once
// Tfrm_szhzdw "汇总单位设置": the units the summary statistics cover. The operator walks the unit
// library on the left, moves units into the chosen list on the right and saves the list.

#include <QList>

#include "summary/logic/SummaryUnits.h"
#include "ui/forms/Form.h"

class QListWidget;
class QPushButton;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::summary {

class Tfrm_szhzdw : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_szhzdw(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitListPanel *units = nullptr;   // "全部单位列表": DBGrid3 with BitBtn6 "上级", BitBtn7 "下级"
    QListWidget *ListBox1 = nullptr;      // the chosen names
    QListWidget *ListBox2 = nullptr;      // their codes, hidden, entry by entry
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr;

    void addCurrentUnit();       // "-->": the current unit
    void addListedUnits();       // "-->>": every unit listed
    void clearChosen();          // "<<--": empties the list
    void removeSelectedUnit();   // "<--": the selected unit
    bool save();                 // "保  存"

    QList<ChosenSummaryUnit> chosen() const { return m_chosen; }

private:
    QList<ChosenSummaryUnit> m_chosen;
    QList<ChosenSummaryUnit> m_loaded;   // the list as loaded (or saved): a save hands it back
    void showChosen();
};

}  // namespace quorin::summary
