/*
 * Runs a sheet of fixed-asset figures from entry to print. A variant calls buildSheet first, which
 * creates the fields, boxes and button row the other methods use, and then addSheetButtons.
 * Statistics read the title bar and boxes, compute and write the figures back to the screen
 * without saving them. Preview and print save first and lay out what the database then holds.
 * m_loaded remembers the sheet last read or saved, so that a save can tell what its operator had
 * seen.
 */
#include "workbench/forms/BasicSituationSheetForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/sheet/SheetBoxes.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

// The layout is kept by reference and must outlive the form. No widget exists until buildSheet has
// run.
BasicSituationSheetForm::BasicSituationSheetForm(const ui::FormContext &context, const SheetLayout &sheet,
                                                 QWidget *parent)
    : ui::Form(context, parent), m_sheet(sheet)
{
    setWindowTitle(u"固定资产基本情况表"_s);
}

QWidget *BasicSituationSheetForm::buildSheet(QWidget *parent, const QString &endCaption, QBoxLayout *into)
{
    into->addWidget(ui::HeadingLabel(u"固定资产基本情况表"_s, parent));
    auto *top = new QHBoxLayout;
    m_titleBar = top;
    top->addWidget(new QLabel(u"编制单位："_s, parent));
    bumen = ui::NamedLineEdit("bumen", parent);
    bumen->setMinimumWidth(220);
    bindField(u"bumen"_s, bumen);
    top->addWidget(bumen);
    top->addSpacing(12);
    // The field name is the end caption without its last character, the colon, so the caption
    // passed in must not be empty.
    const ui::PeriodRow period = ui::PeriodRangeRow(parent, QDate::currentDate(), QDate::currentDate(), u"起始日期："_s,
                                                    endCaption, {u"起始日期"_s, endCaption.chopped(1)});
    startdate = period.start;
    enddate = period.end;
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    top->addLayout(period.row);
    top->addStretch();
    top->addWidget(new QLabel(u"金额单位：（元）"_s, parent));
    into->addLayout(top);

    ui::SheetBoxes::Options options;
    options.boxWidth = 90;
    m_boxes = new ui::SheetBoxes(m_sheet, options, parent);
    // Each box is bound under its own object name, like the title fields, so the layout's box
    // names must not clash with bumen, startdate or enddate.
    for (QLineEdit *edit : m_boxes->boxes())
        bindField(edit->objectName(), edit);
    connect(m_boxes, &ui::SheetBoxes::refused, this, [this](const QString &message) { inform(message); });
    into->addWidget(m_boxes, 1);

    auto *bottom = new QHBoxLayout;
    m_buttons = bottom;
    into->addLayout(bottom);
    return m_boxes;
}

QPushButton *BasicSituationSheetForm::addButton(const QString &name, const QString &caption)
{
    QPushButton *button = ui::CommandButton(name, caption, this);
    // m_buttons is set by buildSheet; calling this earlier would go through a null pointer.
    m_buttons->addWidget(button);
    return button;
}

void BasicSituationSheetForm::addSheetButtons()
{
    connect(addButton(u"BitBtnStat"_s, u"统计"_s), &QPushButton::clicked, this, &BasicSituationSheetForm::BitBtnStatClick);
    connect(addButton(u"BitBtnSave"_s, u"保存"_s), &QPushButton::clicked, this, &BasicSituationSheetForm::BitBtnSaveClick);
    connect(addButton(u"bt_preview"_s, u"预览"_s), &QPushButton::clicked, this, &BasicSituationSheetForm::bt_previewClick);
    connect(addButton(u"bt_print"_s, u"打印"_s), &QPushButton::clicked, this, &BasicSituationSheetForm::bt_printClick);
    connect(addButton(u"Button1"_s, u"关闭"_s), &QPushButton::clicked, this, &QDialog::close);
}

// Returns false when the database work failed, and the boxes then keep their texts.
bool BasicSituationSheetForm::BitBtnStatClick()
{
    if (m_sheet.kind == BasicSituationLayout::ElevenClass) {
        // the table is sent up under the own unit's parent code: without one the clerk is sent
        // to the unit's basic information to enter it, and the statistics go on
        statistics::OwnUnitCover own;
        if (!run([&] { own = statistics::ReadOwnUnitCover(db()); }))
            return false;
        if (own.upperCode.isEmpty()) {
            inform(statistics::MissingUpperCodeText());
            openCommand(u"单位基本信息"_s);
        }
    }
    SheetStatisticsRequest request;
    request.layout = m_sheet.kind;
    request.unitName = bumen->text();
    request.units = statisticsUnits();
    request.start = startdate->dateText();
    request.end = enddate->dateText();
    request.shown = cells();
    SheetCells figures;
    {
        // The inner block ends the notice before the figures are put into the boxes, and also on
        // the failing return.
        ui::TjfmNotice notice(u"正在生成资产基本情况表"_s, this);
        if (!run([&] { figures = ComputeSheetFigures(db(), session(), unitScopeOfVisibleUnits(), request); }))
            return false;
    }
    // Boxes the statistics did not compute keep what was typed.
    putFigures(figures);
    return true;
}

bool BasicSituationSheetForm::BitBtnSaveClick()
{
    SheetSave save;
    save.layout = m_sheet.kind;
    save.unitCode = sheetUnit();
    save.unitName = bumen->text();
    save.end = enddate->dateText();
    save.cells = cells();
    // a sheet of another 编制单位 or unit than the one loaded was not seen: none is expected
    if (m_loaded && m_loaded->unitName == save.unitName && m_loaded->unitCode == save.unitCode)
        save.loaded = m_loaded->cells;
    std::optional<SheetCells> saved;
    if (!run([&] { saved = SaveBasicSituationSheet(db(), unitScopeOfVisibleUnits(), save); }))
        return false;
    // What was just saved becomes the sheet seen, so a second save in a row is compared with this
    // one and not with the earlier load.
    sheetLoaded(saved, save.unitName, save.unitCode);
    // The cells were gathered before this, so the zeros reach the screen but were not part of what
    // was handed to the save.
    fillEmptyCells();
    // Comes after the zeros, because filling changes bound boxes as typing does.
    typedDataSaved();
    return true;
}

// Lays out the sheet as read back from the database, not the boxes. A failed save stops it, so
// nothing unsaved is previewed or printed.
bool BasicSituationSheetForm::saveAndLayOut(report::LaidOutDocument &document)
{
    // Taken before the save, so the document carries the period as it stood when the button was
    // pressed.
    const QString period = periodLine();
    if (!BitBtnSaveClick())
        return false;
    return run([&] {
        const auto saved =
            LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), m_sheet.kind, bumen->text(), sheetUnit());
        // The unit's name is fetched inside run() because a variant may read the database for it.
        document = BasicSituationSheetDocument(m_sheet, saved.value_or(SheetCells{}), printedUnitName(), period);
    });
}

bool BasicSituationSheetForm::bt_previewClick()
{
    report::LaidOutDocument document;
    if (!saveAndLayOut(document))
        return false;
    preview(document, modalPreview());
    return true;
}

bool BasicSituationSheetForm::bt_printClick()
{
    report::LaidOutDocument document;
    return saveAndLayOut(document) && print(document);
}

void BasicSituationSheetForm::sheetLoaded(const std::optional<SheetCells> &saved, const QString &unitName,
                                          const QString &unitCode)
{
    // Three cases stay apart: no m_loaded means nothing was read yet, a Loaded without cells means
    // the unit had no saved sheet, and one with cells holds the saved texts.
    m_loaded = Loaded{unitName, unitCode, saved};
}

QLineEdit *BasicSituationSheetForm::box(const QString &name) const
{
    return m_boxes->box(name);
}

SheetCells BasicSituationSheetForm::cells() const
{
    return m_boxes->cells();
}

void BasicSituationSheetForm::setCells(const SheetCells &cells)
{
    m_boxes->setCells(cells);
}

void BasicSituationSheetForm::putFigures(const SheetCells &cells)
{
    m_boxes->putCells(cells);
}

void BasicSituationSheetForm::clearCells()
{
    // Works because setCells empties each box that is missing from the cells given.
    setCells({});
}

void BasicSituationSheetForm::fillEmptyCells()
{
    m_boxes->fillEmpty();
}

}  // namespace quorin::workbench

#include "moc_BasicSituationSheetForm.cpp"
