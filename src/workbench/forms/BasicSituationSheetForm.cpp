#include "workbench/forms/BasicSituationSheetForm.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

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
    startdate = ui::NamedDateInput("startdate", parent, u"起始日期"_s);
    enddate = ui::NamedDateInput("enddate", parent, endCaption.chopped(1));
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    for (const auto &[caption, input] : {std::pair{u"起始日期："_s, startdate}, std::pair{endCaption, enddate}}) {
        auto *label = new QLabel(caption, parent);
        label->setBuddy(input);
        top->addWidget(label);
        top->addWidget(input);
    }
    top->addStretch();
    top->addWidget(new QLabel(u"金额单位：（元）"_s, parent));
    into->addLayout(top);

    auto *area = new QScrollArea(parent);
    area->setObjectName(u"ScrollBox1"_s);
    area->setWidgetResizable(true);
    auto *panel = new QWidget(area);
    panel->setObjectName(u"Panel1"_s);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    // each block a container of its own, so that the keyboard goes down a block before the next
    auto *blocks = new QHBoxLayout(panel);
    blocks->setSpacing(10);
    const QStringList heads{u"金额"_s, u"数量"_s, u"金额"_s};
    const int lineHeight = QLineEdit().sizeHint().height();
    for (int b = 0; b < 3; ++b) {
        auto *blockWidget = new QWidget(panel);
        blockWidget->setObjectName(u"Block%1"_s.arg(b + 1));
        auto *grid = new QGridLayout(blockWidget);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        grid->addWidget(new QLabel(b == 0 ? u"项              目"_s : u"项                  目"_s, blockWidget), 0, 0,
                        Qt::AlignHCenter);
        grid->addWidget(new QLabel(u"行次"_s, blockWidget), 0, 1, Qt::AlignHCenter);
        grid->addWidget(new QLabel(heads.at(b), blockWidget), 0, 2, Qt::AlignHCenter);
        grid->addWidget(new QLabel(u"栏次"_s, blockWidget), 1, 0, Qt::AlignHCenter);
        grid->addWidget(new QLabel(QString::number(b + 1), blockWidget), 1, 2, Qt::AlignHCenter);
        for (int line = 0; line < m_sheet.blockRows; ++line) {
            const int number = b * m_sheet.blockRows + line + 1;
            const int at = line + 2;
            grid->setRowMinimumHeight(at, lineHeight);
            grid->addWidget(new QLabel(QString::number(number), blockWidget), at, 1, Qt::AlignHCenter);
            const SheetRow *row = nullptr;
            for (const SheetRow &r : m_sheet.rows)
                if (r.row == number)
                    row = &r;
            if (!row)
                continue;
            grid->addWidget(new QLabel(row->caption, blockWidget), at, 0);
            if (row->kind != SheetRow::Kind::Cell)
                grid->addWidget(new QLabel(u"--"_s, blockWidget), at, 2, Qt::AlignHCenter);
            if (row->box.isEmpty())
                continue;
            QLineEdit *edit = ui::NamedLineEdit(row->box.toLatin1().constData(), blockWidget);
            edit->setAlignment(Qt::AlignRight);
            edit->setFixedWidth(90);
            m_boxes.insert(row->box, edit);
            m_boxOf.insert(edit, row->box);
            bindField(row->box, edit);
            if (row->kind == SheetRow::Kind::Cell) {
                grid->addWidget(edit, at, 2);
            } else {
                edit->hide();   // a heading's total: kept, never seen
            }
            edit->installEventFilter(this);
            const QString name = row->box;
            connect(edit, &QLineEdit::textChanged, this, [this, name] { boxChanged(name); });
        }
        grid->setRowStretch(m_sheet.blockRows + 2, 1);
        blocks->addWidget(blockWidget);
    }
    blocks->addStretch();
    area->setWidget(panel);
    into->addWidget(area, 1);

    auto *bottom = new QHBoxLayout;
    m_buttons = bottom;
    into->addLayout(bottom);
    return area;
}

QPushButton *BasicSituationSheetForm::addButton(const QString &name, const QString &caption)
{
    QPushButton *button = ui::CommandButton(name, caption, this);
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
        ui::TjfmNotice notice(u"正在生成资产基本情况表"_s, this);
        if (!run([&] { figures = ComputeSheetFigures(db(), session(), unitScopeOfVisibleUnits(), request); }))
            return false;
    }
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
    sheetLoaded(saved, save.unitName, save.unitCode);
    fillEmptyCells();
    typedDataSaved();
    return true;
}

bool BasicSituationSheetForm::saveAndLayOut(report::LaidOutDocument &document)
{
    const QString period = periodLine();
    if (!BitBtnSaveClick())
        return false;
    return run([&] {
        const auto saved =
            LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), m_sheet.kind, bumen->text(), sheetUnit());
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
    m_loaded = Loaded{unitName, unitCode, saved};
}

SheetCells BasicSituationSheetForm::cells() const
{
    SheetCells cells;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        cells.insert(it.key(), it.value()->text());
    return cells;
}

void BasicSituationSheetForm::setCells(const SheetCells &cells)
{
    for (const QString &name : m_sheet.boxes())
        setBox(name, cells.value(name));
}

void BasicSituationSheetForm::putFigures(const SheetCells &cells)
{
    for (const QString &name : m_sheet.boxes())
        if (cells.contains(name))
            setBox(name, cells.value(name));
}

void BasicSituationSheetForm::setBox(const QString &name, const QString &text)
{
    QLineEdit *edit = m_boxes.value(name);
    if (!edit)
        return;
    // a text set from program is a change of the box, also when it reads as before
    if (edit->text() == text)
        boxChanged(name);
    else
        edit->setText(text);
}

void BasicSituationSheetForm::clearCells()
{
    setCells({});
}

void BasicSituationSheetForm::fillEmptyCells()
{
    for (const QString &name : m_sheet.boxes())
        if (QLineEdit *edit = m_boxes.value(name); edit && edit->text().isEmpty())
            edit->setText(u"0"_s);
}

void BasicSituationSheetForm::runSum(const CrossSum &sum)
{
    if (m_running.contains(sum.total))
        return;
    m_running.insert(sum.total);
    const auto done = qScopeGuard([this, &sum] { m_running.remove(sum.total); });
    QString total;
    try {
        total = CrossSumText(m_sheet, sum, cells());
    } catch (const Refusal &refusal) {
        // the parts keep their texts and the total stays as it is
        inform(refusal.message());
        return;
    }
    for (const QString &name : QStringList{sum.total} + sum.parts)
        if (QLineEdit *edit = m_boxes.value(name); edit && edit->text().isEmpty())
            edit->setText(u"0"_s);
    if (QLineEdit *edit = m_boxes.value(sum.total))
        edit->setText(total);
}

void BasicSituationSheetForm::boxChanged(const QString &box)
{
    for (const CrossSum &sum : m_sheet.sums)
        if (sum.onChange.contains(box))
            runSum(sum);
}

void BasicSituationSheetForm::boxLeft(const QString &box)
{
    for (const CrossSum &sum : m_sheet.sums)
        if (sum.onExit.contains(box))
            runSum(sum);
}

bool BasicSituationSheetForm::filterKey(const SheetRow &row, QLineEdit *edit, QKeyEvent *key)
{
    if (row.entry != CellEntry::Decimal && row.entry != CellEntry::Digits)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on to the next box, and is no new line or command
        ui::FocusNextInput(edit);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Escape:   // the form's own: asks before typed data is dropped
        return false;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & Qt::ControlModifier))
        return false;   // moving, selecting and the editing shortcuts (what they paste is checked as typed text)
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c == u'.' && row.entry == CellEntry::Decimal))
            return true;
    return false;
}

bool BasicSituationSheetForm::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = m_boxOf.constFind(watched);
    if (found != m_boxOf.cend()) {
        if (event->type() == QEvent::KeyPress) {
            const SheetRow *row = m_sheet.rowOfBox(found.value());
            if (row && filterKey(*row, static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // leaving the box for another input of the form (not a message or another window)
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                boxLeft(found.value());
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace quorin::workbench

#include "moc_BasicSituationSheetForm.cpp"
