/*
 * Shows a sheet as blocks of edit boxes and keeps its totals up to date. buildBlock() records each
 * box in m_boxes by cell name and in m_cellOf by object, and the later methods find boxes and
 * cells through these two. A changed text and the leaving of a box each select their sums and hand
 * them to runSums(), whose own setText() calls can set off further sums; m_running ends such
 * chains. In read-only mode neither signal nor event filter is connected, so boxes are filled
 * without summing.
 */
#include "ui/sheet/SheetBoxes.h"

#include <algorithm>

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::ui {

using namespace Qt::StringLiterals;
using report::CellEntry;
using report::CellRole;

SheetBoxes::SheetBoxes(const report::Sheet &sheet, const Options &options, QWidget *parent)
    : QScrollArea(parent), m_sheet(sheet), m_options(options)
{
    setObjectName(u"ScrollBox1"_s);
    setWidgetResizable(true);
    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto *blocks = new QHBoxLayout(panel);
    blocks->setSpacing(10);
    QList<report::SheetBlock> list = sheet.blocks;
    if (list.isEmpty()) {
        int last = 0;
        for (const report::SheetLine &l : sheet.lines)
            last = std::max(last, l.number);
        list << report::SheetBlock{1, last, 0, {}, sheet.heads, {}, u"项目"_s};
    }
    for (int b = 0; b < list.size(); ++b)
        blocks->addWidget(buildBlock(list.at(b), b, panel), 0, Qt::AlignTop);
    blocks->addStretch();
    setWidget(panel);
}

SheetBoxes::~SheetBoxes()
{
    // the boxes lose the focus while the window goes: no sum then
    for (QLineEdit *edit : std::as_const(m_boxes))
        edit->removeEventFilter(this);
}

// Lays out one block and registers its boxes. The index counts from 0 and serves the object name
// and the column numbers.
QWidget *SheetBoxes::buildBlock(const report::SheetBlock &block, int index, QWidget *parent)
{
    auto *blockWidget = new QWidget(parent);
    blockWidget->setObjectName(u"Block%1"_s.arg(index + 1));
    auto *box = new QVBoxLayout(blockWidget);
    box->setContentsMargins(0, 0, 0, 0);
    // a title row on every block when one has a title, so that their headings stand level
    const bool titled = std::any_of(m_sheet.blocks.cbegin(), m_sheet.blocks.cend(),
                                    [](const report::SheetBlock &b) { return !b.title.isEmpty(); });
    if (titled) {
        auto *title = new QLabel(block.title, blockWidget);
        title->setAlignment(Qt::AlignCenter);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        box->addWidget(title);
    }
    bool grouped = false;
    for (int n = block.firstLine; n < block.firstLine + block.lines; ++n)
        if (const report::SheetLine *l = m_sheet.line(n); l && !l->group.isEmpty())
            grouped = true;
    // The group column exists only if a line of this block has a group. With groups and line
    // numbers the order is group 0, caption 1, number 2 and values from 3; with neither, the
    // caption is 0 and the values start at 1.
    const int captionColumn = grouped ? 1 : 0;
    const int numberColumn = captionColumn + 1;
    const int firstValue = numberColumn + (m_options.lineNumbers ? 1 : 0);
    // At least one value column, so that a block without headings still has its column; value()
    // then gives an empty heading.
    const int values = std::max<int>(1, int(block.heads.size()));

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(block.captionHead, blockWidget), 0, 0, 1, captionColumn + 1, Qt::AlignHCenter);
    if (m_options.lineNumbers)
        grid->addWidget(new QLabel(u"行次"_s, blockWidget), 0, numberColumn, Qt::AlignHCenter);
    for (int v = 0; v < values; ++v)
        grid->addWidget(new QLabel(block.heads.value(v), blockWidget), 0, firstValue + v, Qt::AlignHCenter);
    int at = 1;
    if (m_options.columnNumbers) {
        grid->addWidget(new QLabel(u"栏次"_s, blockWidget), 1, captionColumn, Qt::AlignHCenter);
        // The numbers run on from block to block: with two value columns the first block shows 1
        // and 2, the second 3 and 4.
        for (int v = 0; v < values; ++v)
            grid->addWidget(new QLabel(QString::number(index * values + v + 1), blockWidget), 1, firstValue + v,
                            Qt::AlignHCenter);
        at = 2;
    }
    // Taken from a throwaway box, so that rows without a box are as tall as the others and the
    // lines of neighbouring blocks stand level.
    const int lineHeight = QLineEdit().sizeHint().height();
    for (int number = block.firstLine; number < block.firstLine + block.lines; ++number, ++at) {
        grid->setRowMinimumHeight(at, lineHeight);
        const report::SheetLine *line = m_sheet.line(number);
        if (m_options.lineNumbers && (line || m_options.numberEveryLine))
            grid->addWidget(new QLabel(QString::number(number - block.offset), blockWidget), at, numberColumn,
                            Qt::AlignHCenter);
        if (!line)
            continue;
        if (grouped)
            grid->addWidget(new QLabel(line->group, blockWidget), at, 0);
        grid->addWidget(new QLabel(line->caption, blockWidget), at, captionColumn);
        if (line->dashed)
            grid->addWidget(new QLabel(u"--"_s, blockWidget), at, firstValue, Qt::AlignHCenter);
        for (const report::SheetCell &cell : m_sheet.cells) {
            if (cell.line != number)
                continue;
            QLineEdit *edit = NamedLineEdit(cell.name.toLatin1().constData(), blockWidget);
            edit->setAlignment(Qt::AlignRight);
            if (m_options.boxWidth > 0)
                edit->setFixedWidth(m_options.boxWidth);
            if (m_options.boxChars > 0)
                edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(u"0"_s) * m_options.boxChars);
            // Registered before the role is looked at, so hidden and computed cells take part in
            // cells() and in the sums as well.
            m_boxes.insert(cell.name, edit);
            m_cellOf.insert(edit, cell.name);
            if (cell.role == CellRole::Hidden) {
                edit->hide();   // a heading's total: kept, never seen
            } else {
                // Cell columns count from 1, so column 1 lands on the first value column.
                grid->addWidget(edit, at, firstValue + cell.column - 1);
            }
            if (cell.role == CellRole::Computed)
                edit->setEnabled(false);   // the sums keep it; nobody types there
            if (m_options.readOnly) {
                edit->setReadOnly(true);
                continue;
            }
            // Signed cells are held to their characters by this validator; Decimal and Digits
            // cells are checked key by key in filterKey().
            if (cell.entry == CellEntry::Signed)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[-0-9.]*"_s), edit));
            edit->installEventFilter(this);
            const QString name = cell.name;
            connect(edit, &QLineEdit::textChanged, this, [this, name] { runSums(report::SumsOnChange(m_sheet, name)); });
        }
    }
    grid->setRowStretch(at, 1);
    box->addLayout(grid);
    if (!block.note.isEmpty()) {
        auto *note = new QLabel(block.note, blockWidget);
        note->setWordWrap(true);
        box->addWidget(note);
    }
    box->addStretch(1);
    return blockWidget;
}

// In the order of the sheet's cells. A cell whose line lies in no block has no box and gives a
// null entry.
QList<QLineEdit *> SheetBoxes::boxes() const
{
    QList<QLineEdit *> list;
    for (const report::SheetCell &cell : m_sheet.cells)
        list << m_boxes.value(cell.name);
    return list;
}

report::SheetCells SheetBoxes::cells() const
{
    report::SheetCells cells;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        cells.insert(it.key(), it.value()->text());
    return cells;
}

// A cell missing from the given values is emptied. Sums run after each box, so they may see boxes
// not yet filled; a box later in the order still gets its given text.
void SheetBoxes::setCells(const report::SheetCells &cells)
{
    for (const report::SheetCell &cell : m_sheet.cells)
        setBox(cell.name, cells.value(cell.name));
}

// Unlike setCells(), leaves the boxes alone that the given values do not name.
void SheetBoxes::putCells(const report::SheetCells &cells)
{
    for (const report::SheetCell &cell : m_sheet.cells)
        if (cells.contains(cell.name))
            setBox(cell.name, cells.value(cell.name));
}

// Each zero set here runs its sums at once, and these may fill boxes further on; the test for
// emptiness is made when a box has its turn.
void SheetBoxes::fillEmpty()
{
    for (const report::SheetCell &cell : m_sheet.cells)
        if (QLineEdit *edit = m_boxes.value(cell.name); edit && edit->text().isEmpty())
            edit->setText(u"0"_s);
}

// QLineEdit emits textChanged only when the text really differs. For an equal text the sums are
// therefore started by hand, otherwise the signal starts them.
void SheetBoxes::setBox(const QString &name, const QString &text)
{
    QLineEdit *edit = m_boxes.value(name);
    if (!edit)
        return;
    // a text set from program is a change of the box, also when it reads as before
    if (edit->text() == text && !m_options.readOnly)
        runSums(report::SumsOnChange(m_sheet, name));
    else
        edit->setText(text);
}

// Runs the sums in order and may be entered again from its own setText() calls: a new total emits
// textChanged, which runs the sums that depend on it, such as a grand total. A sum whose total is
// already being worked on is skipped, so sums that lead back to each other come to an end.
void SheetBoxes::runSums(const QList<const report::CrossSum *> &sums)
{
    for (const report::CrossSum *sum : sums) {
        if (m_running.contains(sum->total))
            continue;
        m_running.insert(sum->total);
        // Clears the mark on every way out of this round, the two continues included; a mark left
        // behind would keep that total from being summed again.
        const auto done = qScopeGuard([this, sum] { m_running.remove(sum->total); });
        std::optional<report::SheetCells> changed;
        try {
            // The boxes are read afresh for each sum, so a later one sees what an earlier one
            // wrote.
            changed = report::RunSum(m_sheet, *sum, cells());
        } catch (const Refusal &refusal) {
            // A refused sum writes nothing to the boxes, and the remaining sums still run.
            emit refused(refusal.message());
            continue;
        }
        if (!changed)
            continue;
        // the parts' zeroes first, then the total
        for (const QString &name : sum->parts + sum->less + QStringList{sum->total})
            if (changed->contains(name))
                if (QLineEdit *edit = m_boxes.value(name))
                    edit->setText(changed->value(name));
    }
}

// Returns true when the key is dealt with here and must not reach the box. In a Digits cell "5"
// passes and "." is swallowed, in a Decimal cell both pass, and "-" is swallowed in either.
bool SheetBoxes::filterKey(const report::SheetCell &cell, QLineEdit *edit, QKeyEvent *key)
{
    if (cell.entry != CellEntry::Decimal && cell.entry != CellEntry::Digits)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on to the next box, and is no new line or command
        FocusNextInput(edit);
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
    // A key event may carry several characters; one that does not fit rejects them all.
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c == u'.' && cell.entry == CellEntry::Decimal))
            return true;
    return false;
}

// Only keys can be swallowed. A focus change is passed on after the sums, because the box must
// still handle it itself.
bool SheetBoxes::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = m_cellOf.constFind(watched);
    if (found != m_cellOf.cend()) {
        if (event->type() == QEvent::KeyPress) {
            const report::SheetCell *cell = m_sheet.cell(found.value());
            if (cell && filterKey(*cell, static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // leaving the box for another input of the form (not a message or another window)
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                runSums(report::SumsOnExit(m_sheet, found.value()));
        }
    }
    // QScrollArea watches its own panel through this same method, so events not handled above have
    // to reach it.
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace quorin::ui

#include "moc_SheetBoxes.cpp"
