#pragma once
// Tfrm_clfldb "常用分类查错": the equipment cards of the chosen unit and the units below it whose
// names point to a commonly used class while their classification code lies elsewhere, each with
// the class its name suggests; the list can be written to a spreadsheet.

#include <functional>

#include "inventory/logic/ClassErrors.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace quorin::ui {
class UnitFigures;
class UnitListPanel;
}

namespace quorin::inventory {

class Tfrm_clfldb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_clfldb(const ui::FormContext &context, QWidget *parent = nullptr);

    // "统  计" over the current unit of the list; true when it ran.
    bool search();
    // "导EXCEL": the list shown into the workbook asked for; true when written.
    bool exportList();

    // The workbook the export writes; a test replaces it.
    std::function<QString()> askSaveFile;

    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose rows show
    QTableWidget *AdvStringGrid1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Panel5 = nullptr;

private:
    QList<ClassErrorRow> m_rows;
    void showRows();
};

}  // namespace quorin::inventory
