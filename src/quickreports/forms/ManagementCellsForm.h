#pragma once
// What the management information statistics form and its summary viewer share: the title with
// the period pickers stratdate ("从", 1 January of this year) and enddate ("至", 31 December), the 82 cells
// Edit1 .. Edit82 of the table's definition on the sheet engine's grid of boxes (digits, "-" and
// "." only; leaving a cell of a summed group writes its sum), the note under the stock half, and
// the printed table.

#include <QList>
#include <QStringList>

#include "ui/forms/Form.h"

class QBoxLayout;
class QLineEdit;

namespace quorin::ui {
class DateInput;
}

namespace quorin::quickreports {

class ManagementCellsForm : public ui::Form {
    Q_OBJECT
public:
    ui::DateInput *stratdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QList<QLineEdit *> Edits;   // Edit1 .. Edit82

    ~ManagementCellsForm() override;

    QStringList cellTexts() const;
    void setCellTexts(const QStringList &texts);
    // Every cell "0".
    void ClearCells();

protected:
    ManagementCellsForm(const ui::FormContext &context, QWidget *parent);
    // The title, the pickers and the cells, laid into the form's outer layout; returns it.
    QBoxLayout *buildCells();
    // Previews the table of the cells under the unit's name and the pickers' dates.
    bool previewCells(const QString &unitName);
};

}  // namespace quorin::quickreports
