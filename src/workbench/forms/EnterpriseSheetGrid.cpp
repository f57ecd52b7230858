/*
 * Builds one sheet as a table from its SheetDefinition and exchanges its contents with callers as
 * a map from cell name to text. Grid row r is sheet line r, row 0 holding the headings, while the
 * sheet's columns start at grid column 2, hence the shifts by one throughout. Moving to another
 * cell makes the table call entered(), which recomputes totals from the model's texts and writes
 * them back; cellClicked() only fills the panels above the table.
 */
#include "workbench/forms/EnterpriseSheetGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QValidator>
#include <QVBoxLayout>

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

const QColor kSheetGrey(162, 162, 162);
const QColor kSheetGreen(128, 255, 128);

// Digits, "-" and "." only, wherever they stand: what an amount cell lets through.
class SheetAmountKeys : public QValidator {
public:
    using QValidator::QValidator;
    // Refuses a key by returning Invalid, where Intermediate would let it in. Position and count
    // go unchecked, so 1-2.3. passes, and so does an empty text, which lets a cell be cleared.
    State validate(QString &input, int &) const override
    {
        for (const QChar c : input)
            if (!c.isDigit() && c != u'-' && c != u'.')
                return Invalid;
        return Acceptable;
    }
};

class SheetDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference, so the definition must outlive the table that owns this delegate.
    SheetDelegate(const SheetDefinition &sheet, QObject *parent) : QStyledItemDelegate(parent), m_sheet(sheet) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The sheet's column 1 is grid column 2. The cast is needed because the base class may
        // create another kind of editor; the validator belongs to the line edit and goes with it.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && m_sheet.isAmountColumn(index.column() - 1))
            line->setValidator(new SheetAmountKeys(line));
        return editor;
    }

private:
    const SheetDefinition &m_sheet;
};

}  // namespace

// Calls entering for a valid cell only, and after the base class, because the handler reads the
// model and would otherwise miss the text just typed.
void SheetTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);   // an open editor gives its text back first
    if (entering && current.isValid())
        entering(current);
}

EnterpriseSheetGrid::EnterpriseSheetGrid(const SheetDefinition &sheet, QWidget *parent)
    : QWidget(parent), m_sheet(sheet)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    if (m_sheet.runningTotals)
        layout->addWidget(new QLabel(u"绿色的底色为自动生成的数据"_s, this));
    auto *bar = new QHBoxLayout;
    for (int width : {150, 50, 50, 50}) {
        auto *panel = new QLabel(this);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumWidth(width);
        panel->setObjectName(u"%1Panel%2"_s.arg(m_sheet.gridName).arg(m_panels.size() + 1));
        m_panels << panel;
        bar->addWidget(panel, width == 150 ? 0 : 0);
    }
    m_panels.last()->setMinimumWidth(200);
    bar->addStretch(1);
    layout->addLayout(bar);

    m_table = new SheetTable(this);
    m_table->setObjectName(m_sheet.gridName);
    // One extra row for the headings and two extra columns for label and row number; the model's
    // row index then equals the sheet line without conversion.
    m_model = new QStandardItemModel(m_sheet.rows + 1, 2 + m_sheet.valueColumns(), m_table);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new SheetDelegate(m_sheet, m_table));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->verticalHeader()->setDefaultSectionSize(21);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_table->setColumnWidth(c, m_sheet.widths.value(c, 100));
    for (int r = 0; r <= m_sheet.rows; ++r) {
        for (int c = 0; c < m_model->columnCount(); ++c) {
            auto *item = new QStandardItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (r > 0 && c >= 2 && m_sheet.editable(r, c - 1))
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (r == 0) {
                item->setText(m_sheet.headings.value(c));
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(kSheetGrey);
            } else if (c == 0) {
                item->setText(m_sheet.labels.value(r));
                item->setBackground(kSheetGrey);
            } else if (c == 1) {
                item->setText(QString::number(r));
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(kSheetGrey);
            } else {
                if (m_sheet.isAmountColumn(c - 1))
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (m_sheet.runningTotals && m_sheet.isTotal(r, c - 1))
                    item->setBackground(kSheetGreen);
            }
            m_model->setItem(r, c, item);
        }
    }
    layout->addWidget(m_table, 1);
    m_table->setCurrentIndex(m_model->index(2, 2));
    m_table->entering = [this](const QModelIndex &index) { entered(index); };
    connect(m_table, &QTableView::clicked, this, &EnterpriseSheetGrid::cellClicked);
}

QString EnterpriseSheetGrid::cellText(int row, int gridColumn) const
{
    const QStandardItem *item = m_model->item(row, gridColumn);
    return item ? item->text() : QString();
}

void EnterpriseSheetGrid::setCellText(int row, int gridColumn, const QString &text)
{
    if (QStandardItem *item = m_model->item(row, gridColumn))
        item->setText(text);
}

SheetTexts EnterpriseSheetGrid::texts() const
{
    SheetTexts texts;
    for (const report::SheetCell &cell : m_sheet.cells)
        texts.insert(cell.name, cellText(cell.line, cell.column + 1));
    return texts;
}

// With all set, a defined cell absent from the map is blanked, since value() then yields an empty
// text; without it such a cell keeps what it shows.
void EnterpriseSheetGrid::showTexts(const SheetTexts &texts, bool all)
{
    for (const report::SheetCell &cell : m_sheet.cells)
        if (all || texts.contains(cell.name))
            setCellText(cell.line, cell.column + 1, texts.value(cell.name));
}

// Takes one capital letter and a line number: B12 gives column 2 and row 12, thus grid column 3.
// The name must not be empty, as at(0) needs a character.
void EnterpriseSheetGrid::selectCell(const QString &name)
{
    const int column = name.at(0).unicode() - u'A' + 1;
    const int row = name.mid(1).toInt();
    m_table->setCurrentIndex(m_model->index(row, column + 1));
    m_table->setFocus();
}

void EnterpriseSheetGrid::placeMarks()
{
    for (const report::SheetMark &m : m_sheet.marks)
        setCellText(m.line, m.column + 1, m.text);
}

QString EnterpriseSheetGrid::panel(int n) const
{
    return m_panels.value(n - 1) ? m_panels.value(n - 1)->text() : QString();
}

// Clearing first matters for a click on a heading, label or row number: only the cell's text is
// shown then, and no address or caption lingers from the click before.
void EnterpriseSheetGrid::cellClicked(const QModelIndex &index)
{
    for (QLabel *p : m_panels)
        p->clear();
    m_panels[0]->setText(cellText(index.row(), index.column()));
    if (index.row() > 0 && index.column() >= 2) {
        m_panels[2]->setText(CellAddress(index.row(), index.column() - 1));
        m_panels[3]->setText(m_sheet.labels.value(index.row()).trimmed() + u" "_s + m_sheet.headings.value(index.column()));
    }
}

void EnterpriseSheetGrid::entered(const QModelIndex &index)
{
    if (!m_sheet.runningTotals || index.row() < 1 || index.column() < 2)
        return;
    showTexts(RunningTotals(m_sheet, texts(), index.row(), index.column() - 1), false);
}

}  // namespace quorin::workbench

#include "moc_EnterpriseSheetGrid.cpp"
