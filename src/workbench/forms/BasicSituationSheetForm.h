#pragma once
// The form of a basic-situation sheet ("固定资产基本情况表"), on which the eleven-class (TfHZZcase)
// and the sixteen-class (TfHZZcase16) variants are built: the title bar with 编制单位 (bumen) and
// the period (startdate, enddate), the sheet in a scroll box (three blocks of rows with their row
// numbers and boxes named as the sheet's layout names them, "--" for the headings) on the sheet
// engine's grid of boxes, which filters the keys and runs the cross sums; loading and reading the
// cells.

#include "ui/forms/Form.h"
#include "workbench/logic/BasicSituationSheet.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace quorin::ui {
class DateInput;
class SheetBoxes;
}  // namespace quorin::ui

namespace quorin::workbench {

class BasicSituationSheetForm : public ui::Form {
    Q_OBJECT
public:
    BasicSituationSheetForm(const ui::FormContext &context, const SheetLayout &sheet, QWidget *parent = nullptr);

    QLineEdit *bumen = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;

    const SheetLayout &sheet() const { return m_sheet; }
    // The box of the sheet by its name ("ed2", "bs" ...); null for none.
    QLineEdit *box(const QString &name) const;
    // The texts of every box.
    SheetCells cells() const;
    // Sets the boxes from program (as a load does: in row order, each a change of its box), the
    // boxes missing from the cells emptied.
    void setCells(const SheetCells &cells);
    // Sets the boxes given, leaving the others.
    void putFigures(const SheetCells &cells);
    void clearCells();
    // Puts "0" into every empty box.
    void fillEmptyCells();

    // "统计" (BitBtnStat): the boxes the statistics compute for the sheet's units and the period.
    bool BitBtnStatClick();
    // "保存" (BitBtnSave): the sheet in place of its unit's saved one.
    bool BitBtnSaveClick();
    // "预览" (bt_preview) and "打印" (bt_print): saved first, then the saved sheet printed.
    bool bt_previewClick();
    bool bt_printClick();

protected:
    // The title bar, the sheet (in a scroll box that takes the room) and a row for the buttons,
    // laid into `into`; the sheet's left and right captions of the period.
    QWidget *buildSheet(QWidget *parent, const QString &endCaption, QBoxLayout *into);
    // A command button of the bar under the sheet.
    QPushButton *addButton(const QString &name, const QString &caption);
    // The buttons "统计", "保存", "预览", "打印" and "关闭" (Button1), connected.
    void addSheetButtons();

    // What the variants decide: the unit the sheet is saved for (the eleven-class sheet's chosen
    // unit; none for the sixteen-class one, kept by its 编制单位), the units the statistics cover,
    // the unit the printed sheet names (read inside run()), its period line, and whether the
    // preview holds the form until it closes.
    virtual QString sheetUnit() const { return {}; }
    virtual QStringList statisticsUnits() const = 0;
    virtual QString printedUnitName() const = 0;
    virtual QString periodLine() const = 0;
    virtual bool modalPreview() const { return false; }
    QBoxLayout *buttonBar() const { return m_buttons; }
    QBoxLayout *titleBar() const { return m_titleBar; }
    // What a load read of the saved sheet of the 编制单位 and unit (none when none was saved): a
    // save of that sheet hands it back, so that one another operator saved since is not replaced.
    void sheetLoaded(const std::optional<SheetCells> &saved, const QString &unitName, const QString &unitCode);

private:
    const SheetLayout &m_sheet;
    struct Loaded {
        QString unitName;
        QString unitCode;
        std::optional<SheetCells> cells;
    };
    std::optional<Loaded> m_loaded;
    ui::SheetBoxes *m_boxes = nullptr;
    QBoxLayout *m_buttons = nullptr;
    QBoxLayout *m_titleBar = nullptr;

    bool saveAndLayOut(report::LaidOutDocument &document);
};

}  // namespace quorin::workbench
