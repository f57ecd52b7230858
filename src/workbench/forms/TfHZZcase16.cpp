/*
 * Shows the sixteen-class sheet saved under a unit's name and keeps it in step with the
 * highlighted unit of the side list. The link runs both ways: Enter in bumen goes from the name to
 * the list, and a change of highlight goes from the list to the name. Both ways end in
 * takeHighlightedUnit, which turns the highlight into m_units, the codes the statistics use.
 * Sheets are found by name and statistics by code, so bumen, the boxes, the highlight and m_units
 * have to change together.
 */
#include "workbench/forms/TfHZZcase16.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/CurrentPeriod.h"
#include "report/LaidOutDocument.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "workbench/logic/BasicSituationWorkbook.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

TfHZZcase16::TfHZZcase16(const ui::FormContext &context, QWidget *parent)
    : BasicSituationSheetForm(context, SixteenClassSheet(), parent)
{
    setObjectName(u"fHZZcase16"_s);
    auto *outer = new QVBoxLayout(this);
    auto *body = new QSplitter(this);
    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    buildSheet(right, u"终止日期："_s, rightLayout);
    startdate->setDate(YearStart());
    enddate->setDate(YearEnd());
    // Lets eventFilter see the key presses of bumen before the line edit handles them.
    bumen->installEventFilter(this);
    body->addWidget(right);
    PageControl1 = new QTabWidget(body);
    PageControl1->setObjectName(u"PageControl1"_s);
    units = new ui::UnitListPanel(db(), session(), PageControl1);
    units->grid()->setObjectName(u"DBGrid3"_s);
    PageControl1->addTab(units, u"树形结构"_s);
    body->addWidget(PageControl1);
    body->setStretchFactor(0, 1);
    body->setSizes({1080, 240});
    outer->addWidget(body, 1);

    connect(addButton(u"Button2"_s, u"导入Excel基本情况表"_s), &QPushButton::clicked, this, [this] { importWorkbook(); });
    addSheetButtons();
    buttonBar()->addStretch();
    resize(1340, 740);

    // the preparing unit's sheet, the list on the own unit: the units 统计 computes for
    run([&] {
        bumen->setText(PrintedUnitOf(db(), {}).shownName());
        const auto saved = LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), sheet().kind, bumen->text());
        sheetLoaded(saved, bumen->text(), {});
        if (saved)
            setCells(*saved);
    });
    // The list opens before follow is attached below, so this first highlight cannot call
    // DBGrid3CellClick and replace the sheet just loaded.
    units->quietly([&] { run([&] { units->openUnit({}); }); });
    // the unit highlighted since (a click, the keys, 上级 and 下级) is the unit whose sheet shows; with
    // none highlighted the sheet stays and 统计 asks for a unit
    figures = new ui::UnitFigures(*this);
    // The result of DBGrid3CellClick tells figures whether the switch succeeded. For a real code
    // that method has already set m_units, so chosen acts only on an empty code, where m_units
    // must be emptied.
    figures->follow(units, {.show = [this](const QString &) { return DBGrid3CellClick(); },
                            .chosen =
                                [this](const QString &code) {
                                    if (code.isEmpty())
                                        takeHighlightedUnit();
                                }});
    // Gives m_units its first value, from the unit the list was opened on.
    takeHighlightedUnit();
    trackTypedData();
}

bool TfHZZcase16::eventFilter(QObject *watched, QEvent *event)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested. Returning true ends the event here, so it does not travel on to the dialog, where
    // Enter could press a default button.
    if (watched == bumen && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bumenReturn();
            return true;
        }
    }
    return BasicSituationSheetForm::eventFilter(watched, event);
}

// Returns false both when the read fails and when no sheet is saved under the name. Only the
// failed read leaves the window untouched; a missing sheet still empties the boxes and moves the
// highlight.
bool TfHZZcase16::bumenReturn()
{
    std::optional<SheetCells> saved;
    const QString name = bumen->text();
    if (!run([&] { saved = LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), sheet().kind, name); }))
        return false;
    sheetLoaded(saved, name, {});
    if (saved) {
        setCells(*saved);
    } else {
        clearCells();
        bumen->clear();
    }
    typedDataSaved();
    // the sheet shown is the unit's of that name: the list highlights it, or none when it lists no
    // unit of that name (统计 then asks for one)
    QString named;
    const SharedQuery &rows = units->units();
    // Looks for the typed name in a1 and takes the unit's code from a7. The test for a blank name
    // keeps an emptied bumen from matching a row with no name. There is no break, so among rows of
    // the same name the last one wins.
    for (int r = 0; !bumen->text().trimmed().isEmpty() && r < rows.rowCount(); ++r)
        if (rows.valueAt(r, u"a1"_s).toString().trimmed() == bumen->text().trimmed())
            named = rows.valueAt(r, u"a7"_s).toString().trimmed();
    units->highlightUnit(named);
    takeHighlightedUnit();
    return saved.has_value();
}

// Reads the units below first and assigns afterwards, so a failed read leaves figures and m_units
// as they were. With 001 highlighted and 00101 and 00102 read below it, figures gets 001 alone
// while m_units gets all three. With nothing highlighted both become empty.
bool TfHZZcase16::takeHighlightedUnit()
{
    const QString code = figures->chosenUnit();
    QStringList below;
    if (!code.isEmpty() && !run([&] { below = SubUnitCodes(db(), session(), code); }))
        return false;
    figures->setUnits(code.isEmpty() ? QStringList() : QStringList{code});
    m_units = code.isEmpty() ? QStringList() : QStringList{code} + below;
    return true;
}

// Loads the sheet into a local and takes the highlight before touching any widget. Either step
// failing returns false with bumen and the boxes unchanged, and a row without a code does nothing.
bool TfHZZcase16::DBGrid3CellClick()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty())
        return false;
    // the unit's name is the 编制单位 of its sheet: the sheet saved under it shows, else an empty one
    const QString name = units->units().value(u"a1"_s).toString().trimmed();
    std::optional<SheetCells> saved;
    // else the sheet shown stays, with its unit highlighted
    if (!run([&] { saved = LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), sheet().kind, name); })
        || !takeHighlightedUnit())
        return false;
    bumen->setText(name);
    sheetLoaded(saved, name, {});
    if (saved)
        setCells(*saved);
    else
        clearCells();
    typedDataSaved();
    return true;
}

QString TfHZZcase16::printedUnitName() const
{
    return bumen->text();
}

QString TfHZZcase16::periodLine() const
{
    return u"统计时间：  "_s + startdate->dateText() + u"    至    "_s + enddate->dateText();
}

// An empty path opens the file dialog, and cancelling it returns false with nothing written. The
// name and cells are taken from the window, not read again from the database.
bool TfHZZcase16::importWorkbook(const QString &path)
{
    QString file = path;
    if (file.isEmpty())
        file = ui::AskOpenFileName(this, {ui::FileKind::Spreadsheet, u"选择基本情况表的Excel文件"_s,
                                          u"Excel 文件 (*.xlsx);;所有文件 (*)"_s});
    if (file.isEmpty())
        return false;
    const QString unitName = bumen->text();
    const SheetCells shown = cells();
    if (!run([&] { FillBasicSituationWorkbook(file, sheet(), unitName, shown); }))
        return false;
    inform(u"完成！"_s);
    return true;
}

}  // namespace quorin::workbench

#include "moc_TfHZZcase16.cpp"
