/*
 * Edits, computes, saves and prints the annual check record of the reporting unit. The constructor
 * builds the sheet and the side buttons, then open() fills in today's defaults and the latest
 * record. Computing only writes figures to the sheet; save() is what stores them, and printing
 * reads the sheet as it stands. m_loaded holds the record last read by open() or written by save()
 * and goes along with the next save. m_run holds the scratch run of the computation until the
 * destructor drops it.
 */
#include "rights/forms/Tndjc.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "rights/forms/AnnualCheckSheet.h"
#include "rights/logic/AnnualCheckFigures.h"
#include "rights/logic/AnnualCheckPrint.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

Tndjc::Tndjc(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"ndjc"_s);
    setWindowTitle(u"年度检查"_s);
    auto *layout = new QHBoxLayout(this);

    m_sheet = new AnnualCheckSheet(AnnualCheckSheet::Variant::AnnualCheck, this);
    layout->addWidget(m_sheet, 1);
    // Read-only stops typing alone; setText() still fills the box. refreshCodeBoxes() looks up the
    // record by this text, so it has to stay the unit's name. The cast is unchecked and needs e1
    // to be a line edit.
    static_cast<QLineEdit *>(m_sheet->field(u"e1"_s))->setReadOnly(true);   // the own unit's name

    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(u"截止日期："_s, this));
    m_cutoff = ui::NamedDateInput("optiondate", this, u"截止日期"_s);
    side->addWidget(m_cutoff);
    QPushButton *compute = ui::CommandButton(u"Button5"_s, u"统计"_s, this);
    QPushButton *saveButton = ui::CommandButton(u"Button1"_s, u"保存"_s, this);
    QPushButton *printButton = ui::CommandButton(u"Button3"_s, u"打印"_s, this);
    QPushButton *previewButton = ui::CommandButton(u"Button2"_s, u"预览"_s, this);
    previewButton->hide();
    QPushButton *exitButton = ui::CommandButton(u"Button4"_s, u"退出"_s, this);
    for (QPushButton *button : {compute, saveButton, printButton, previewButton, exitButton})
        side->addWidget(button);

    m_printPanel = new QFrame(this);
    m_printPanel->setObjectName(u"PrintPanel"_s);
    m_printPanel->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QVBoxLayout(m_printPanel);
    panel->addWidget(new QLabel(u"表格模式"_s, m_printPanel));
    // printChosen() turns the chosen captions back into a format and a copy by their text, so
    // these words and those AnnualCheckPrintFormatOf() and AnnualCheckCopyOf() know must change
    // together.
    m_format = ui::NamedChoiceBox("PrintFormat", m_printPanel, {u"空表格式"_s, u"数据格式"_s});
    panel->addWidget(m_format);
    panel->addWidget(new QLabel(u"请选择您所要打印表格："_s, m_printPanel));
    m_copy = ui::NamedChoiceBox("PrintCopy", m_printPanel, {u"第一联"_s, u"第二联"_s, u"第三联"_s});
    panel->addWidget(m_copy);
    auto *panelButtons = new QHBoxLayout;
    QPushButton *printOk = ui::CommandButton(u"Button6"_s, u"确定"_s, m_printPanel);
    QPushButton *panelExit = ui::CommandButton(u"Button7"_s, u"退出"_s, m_printPanel);
    panelButtons->addWidget(printOk);
    panelButtons->addWidget(panelExit);
    panel->addLayout(panelButtons);
    m_printPanel->hide();
    side->addWidget(m_printPanel);
    side->addStretch();
    layout->addLayout(side);
    resize(1180, 720);   // the sheet's width on a 1366x768 screen; it scrolls down

    connect(compute, &QPushButton::clicked, this, &Tndjc::computeFigures);
    connect(saveButton, &QPushButton::clicked, this, &Tndjc::save);
    connect(printButton, &QPushButton::clicked, this, &Tndjc::showPrintPanel);
    connect(exitButton, &QPushButton::clicked, this, &Tndjc::reject);
    connect(printOk, &QPushButton::clicked, this, &Tndjc::printChosen);
    connect(panelExit, &QPushButton::clicked, m_printPanel, &QWidget::hide);

    // Enter in a code box moves on to the next one
    const QList<QLineEdit *> boxes = m_sheet->codeBoxes();
    // Writing box + 1 < size() keeps the last box without a successor and skips an empty list:
    // nine boxes give the pairs 0-1 up to 7-8.
    for (qsizetype box = 0; box + 1 < boxes.size(); ++box) {
        QLineEdit *next = boxes[box + 1];
        connect(boxes[box], &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }

    open();
    ui::RefreshWhenShownOrActivated(this, [this] { refreshCodeBoxes(); });
    // Comes after open(), so the defaults and the loaded record don't count as typing.
    trackTypedData(m_sheet);
}

Tndjc::~Tndjc()
{
    // The base class is still whole while this body runs, so db() can be used here. If nothing was
    // computed, m_run is still as it was first constructed.
    DropScratchRun(db(), m_run);
}

// Today's date and year go in first and the latest record's texts over them, so the defaults
// remain when there is no record or the read fails. On 5 March 2024, e4 starts as "2024-03-05" and
// Edit10 as "2024".
void Tndjc::open()
{
    const QDate today = QDate::currentDate();
    m_cutoff->setDate(today);
    m_sheet->setText(u"e4"_s, today.toString(u"yyyy-MM-dd"_s));
    m_sheet->setText(u"Edit10"_s, today.toString(u"yyyy"_s));
    run([&] {
        const AnnualCheckOpening opening = OpenUnitAnnualCheck(db(), unitScope());
        m_sheet->setText(u"e1"_s, opening.unitName);
        // An empty cover code leaves the boxes alone; a longer one is cut, "1234567890" to
        // "123456789".
        if (!opening.coverCode.isEmpty())
            m_sheet->setCode(opening.coverCode.left(9));
        m_loaded = opening.latest;
        if (m_loaded)
            m_sheet->setTexts(AnnualCheckFieldsFromRecord(*m_loaded, today));
    });
}

void Tndjc::refreshCodeBoxes()
{
    run([&] {
        const std::optional<AnnualCheckRecord> latest = LatestAnnualCheck(db(), unitScope(), m_sheet->text(u"e1"_s));
        // No record, or a code of another length, leaves the boxes as they are. m_loaded isn't
        // touched, so the next save still goes with the record it had.
        if (latest && latest->value(u"dama"_s).size() == 9)
            m_sheet->setCode(latest->value(u"dama"_s));
    });
}

// The sheet is written only after all figures are there, so a refused date, a missing own unit or
// a database error leaves the old ones standing.
void Tndjc::computeFigures()
{
    const ui::TjfmNotice shown(u"正在生成年度检查表"_s, this);
    run([&] {
        const QString cutoff = m_cutoff->checkedDateText(true);
        const AnnualCheckFigures figures = ComputeAnnualCheckFigures(db(), session(), unitScope(), cutoff, m_run);
        // Amounts are in 10,000 yuan with two decimals: 1,234,567 yuan shows as 123.46. e17 is
        // taken from the rounded figures, so the column adds up as shown: 100.00 in e14, 30.25 in
        // e15 and 20.50 in e16 leave 49.25. e11 isn't in the list and keeps its text.
        m_sheet->setTexts({{u"e8"_s, figures.fixedAssets},
                           {u"e9"_s, figures.landArea},
                           {u"e10"_s, figures.buildingArea},
                           {u"e12"_s, figures.cars},
                           {u"e13"_s, figures.instruments},
                           {u"e14"_s, figures.operating},
                           {u"e15"_s, figures.investments},
                           {u"e16"_s, figures.leased},
                           {u"e17"_s, figures.other}});
    });
}

void Tndjc::save()
{
    const AnnualCheckSave request{AnnualCheckRecordFromFields(m_sheet->texts()), m_loaded};
    AnnualCheckRecord saved;
    if (!run([&] { saved = SaveUnitAnnualCheck(db(), unitScope(), request); }))
        return;
    // The next save must go with the record just written, not the one the form opened on. A failed
    // save returns above and keeps both m_loaded and the mark for unsaved typing.
    m_loaded = saved;
    typedDataSaved();
    inform(u"保存完毕!"_s);
}

void Tndjc::showPrintPanel()
{
    m_printPanel->show();
    m_printPanel->raise();
}

void Tndjc::printChosen()
{
    // Taken from the sheet, not the database, so typing not yet saved is in the record handed to
    // the print.
    const AnnualCheckRecord record = AnnualCheckRecordFromFields(m_sheet->texts());
    preview(AnnualCheckPrintDocument(AnnualCheckPrintFormatOf(m_format->currentText()),
                                    AnnualCheckCopyOf(m_copy->currentText()), record),
            true);
    m_printPanel->hide();
    refreshCodeBoxes();
}

}  // namespace quorin::rights

#include "moc_Tndjc.cpp"
