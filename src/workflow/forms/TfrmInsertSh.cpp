/*
 * Builds the entry form for a new purchase application and keeps its item grid as the working copy
 * of the data. Item rows are copied out as string lists by itemRows, worked on by the purchase
 * logic functions and written back by putItemRows, so settling, Enter handling and saving share
 * one path. The header fields are separate widgets, which mirrorHeader copies into the layout's
 * first row. start has to run before the grid can be used, because it loads the layout and adds
 * the first item row. save then checks, drops blank rows, asks about the total and writes the
 * application, and announces the number it was saved under.
 */
#include "ui/grid/ChoiceCellDelegate.h"
#include "workflow/forms/TfrmInsertSh.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "report/GridTemplate.h"
#include "ui/forms/DateInput.h"
#include "ui/sheet/TemplateGrid.h"
#include "workflow/logic/ClassTreeFile.h"
#include "workflow/logic/NewPurchaseEntry.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

namespace {

using namespace Qt::StringLiterals;

// Background of an item row whose name cell, column 2, holds text; paintItemRow sets and clears
// it.
const QColor kNamedItemColour(255, 215, 196);
// The delete cell's text tells how the row came: a new row, one the operator went through with
// Enter, one whose class was picked.
const QString kNewRowDeleteText = u"删 除"_s;
// Differs from the new row's text only in having two spaces between the characters instead of one.
const QString kEnteredDeleteText = u"删  除"_s;
const QString kPickedDeleteText = u"删"_s;

// The editors of the item cells: lists for the unit, use and purchase method; digits for the
// quantity; digits and "." for the amounts; the class code with a button for the picker.
class ItemCellEditors : public ui::ChoiceCellDelegate {
public:
    ItemCellEditors(TfrmInsertSh *form) : ChoiceCellDelegate(form), m_form(form) {}

    // The column decides the editor: a column with a choice list gets a combo box, any other a
    // line edit. The validators accept empty text, so a cell can be cleared again. Columns 10 to
    // 16 take the same characters as column 7, so an inserted or moved column means changing these
    // numbers, choicesOf and the cell numbers used by the form together.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList choices = choicesOf(index.column());
        if (!choices.isEmpty()) {
            auto *box = new QComboBox(parent);
            box->addItems(choices);
            return box;
        }
        auto *edit = new QLineEdit(parent);
        if (index.column() == 6)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), edit));
        else if (index.column() == 7 || (index.column() >= 10 && index.column() <= 16))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[\\d.]*"_s), edit));
        else if (index.column() == 1) {
            QAction *pick = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
            pick->setText(u"…"_s);
            pick->setToolTip(u"选择分类号"_s);
            // The row number is copied into the lambda, because the index passed in is not meant
            // to be kept after this call. Using the form as the connection's context ends the
            // connection with the form.
            const int row = index.row();
            TfrmInsertSh *form = m_form;
            connect(pick, &QAction::triggered, form, [form, row] { form->pickClassification(row); });
        }
        Q_UNUSED(option);
        return edit;
    }

private:
    // An empty list means that the column has no fixed choices, and createEditor then falls back
    // to a line edit.
    static QStringList choicesOf(int column)
    {
        if (column == 5)
            return {u"个"_s, u"件"_s, u"块"_s, u"千克"_s, u"吨"_s, u"平方米"_s, u"套"_s,
                    u"门"_s, u"台"_s, u"把"_s, u"根"_s,  u"盘"_s, u"架"_s,     u"辆"_s};
        if (column == 9)
            return {u"行政"_s, u"事业"_s, u"教育"_s, u"其他"_s};
        if (column == 17)
            return {u"政府集中采购"_s, u"单位自行采购"_s, u"其他采购方式"_s};
        return {};
    }

    TfrmInsertSh *m_form;
};

}  // namespace

TfrmInsertSh::TfrmInsertSh(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"TfrmInsertSh"_s);
    setWindowTitle(u"新增申请"_s);
    if (parent)
        setWindowFlags(Qt::Widget);   // placed in the review form's panel, borderless

    Edit_sbdw = new QLineEdit(this);
    Edit_sbdw->setObjectName(u"Edit_sbdw"_s);
    Edit_fzr = new QLineEdit(this);
    Edit_fzr->setObjectName(u"Edit_fzr"_s);
    Edit_jbr = new QLineEdit(this);
    Edit_jbr->setObjectName(u"Edit_jbr"_s);
    DateTimePicker1 = new ui::DateInput(this);
    DateTimePicker1->setObjectName(u"DateTimePicker1"_s);
    DateTimePicker1->setDate(QDate::currentDate());
    Memo_dwyj = new QPlainTextEdit(this);
    Memo_dwyj->setObjectName(u"Memo_dwyj"_s);
    // as tall as the header fields beside it: the grid takes the room
    Memo_dwyj->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    bindField(u"sbdw"_s, Edit_sbdw);
    bindField(u"fzr"_s, Edit_fzr);
    bindField(u"jbr"_s, Edit_jbr);

    auto *header = new QHBoxLayout;
    auto *left = new QFormLayout;
    left->addRow(u"申请单位："_s, Edit_sbdw);
    left->addRow(u"负责人："_s, Edit_fzr);
    left->addRow(u"经办人："_s, Edit_jbr);
    left->addRow(u"申报日期："_s, DateTimePicker1);
    header->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    auto *opinion = new QLabel(u"单位意见："_s, this);
    opinion->setBuddy(Memo_dwyj);
    right->addWidget(opinion);
    right->addWidget(Memo_dwyj, 1);
    header->addLayout(right, 2);

    AdvStringGrid1 = new ui::TemplateGrid("AdvStringGrid1", this);
    AdvStringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    AdvStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *editors = new ItemCellEditors(this);
    AdvStringGrid1->setItemDelegate(editors);
    // Enter in a cell's editor takes the text and moves on as Enter on the grid does
    connect(editors, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
        // Qt's styled delegates close with this hint when Enter is pressed, after committing the
        // text. Other endings, such as Escape or loss of focus, carry other hints and must not
        // move the current cell.
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            enterInGrid();
    });
    // Catches Enter while no editor is open; an open editor is handled by the closeEditor
    // connection above. Both end in enterInGrid.
    AdvStringGrid1->installEventFilter(this);

    Panel_fl = new QWidget(this);
    Panel_fl->setObjectName(u"Panel_fl"_s);
    auto *panel = new QVBoxLayout(Panel_fl);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(u"国家标准分类号"_s, Panel_fl));
    TreeView1 = new QTreeWidget(Panel_fl);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    panel->addWidget(TreeView1, 1);
    Panel_fl->hide();

    auto *body = new QHBoxLayout;
    body->addWidget(AdvStringGrid1, 3);
    body->addWidget(Panel_fl, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);

    // Qt passes the cell that was left as well as the new one. Before any cell was current the
    // previous row is -1, which leaveCell turns into "no current item".
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int) { leaveCell(previousRow); });
    connect(AdvStringGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kPurchaseDeleteColumn)
            deleteItemRow(row);
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *node, int) { chooseClassification(node); });
    for (QLineEdit *edit : {Edit_sbdw, Edit_fzr, Edit_jbr})
        connect(edit, &QLineEdit::editingFinished, this, &TfrmInsertSh::mirrorHeader);
    connect(DateTimePicker1, &ui::DateInput::dateEdited, this, &TfrmInsertSh::mirrorHeader);
    trackTypedData();
}

// Prepares the form for one application. When the layout can't be loaded, run returns false and
// nothing further is filled in. The order matters: the layout gives the header row that the
// number, state and mirrored fields are written into, and the rows above the items are locked
// before the first editable item row is added.
void TfrmInsertSh::start(const QString &unitName, const QString &unitCode)
{
    if (!run([&] { AdvStringGrid1->loadTemplate(report::LoadGridTemplate(PurchaseGridTemplate())); }))
        return;
    // Keeps just the rows above the items, so that addItemRow appends the first item exactly at
    // kPurchaseFirstItemRow.
    AdvStringGrid1->setRowCount(kPurchaseFirstItemRow);
    for (int row = 0; row < kPurchaseFirstItemRow; ++row)
        for (int column = 0; column < AdvStringGrid1->columnCount(); ++column)
            if (QTableWidgetItem *item = AdvStringGrid1->item(row, column))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    Edit_sbdw->setText(unitName);
    m_unitCode = unitCode;
    // setCell and cell take the column first and the row second, while Qt's item and
    // setCurrentCell take the row first. The number is the moment to the second: 5 March 2024,
    // 14:07:09 gives 20240305140709. It is provisional, as save replaces it with the number
    // actually used.
    AdvStringGrid1->setCell(1, 0, QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s));
    AdvStringGrid1->setCell(18, 0, PurchasePending());
    addItemRow();
    mirrorHeader();
}

// Rejects the layout rows above the items as well as -1 and rows past the end, so callers can pass
// a remembered or "no row" value directly.
bool TfrmInsertSh::isItemRow(int row) const { return row >= kPurchaseFirstItemRow && row < AdvStringGrid1->rowCount(); }

// Appends at the end of the grid. The cells are filled first because the delete cell's item is
// used below without a null test. That cell is locked against editing, as it serves as a button.
void TfrmInsertSh::addItemRow()
{
    const int row = AdvStringGrid1->rowCount();
    AdvStringGrid1->insertRow(row);
    for (int column = 0; column < AdvStringGrid1->columnCount(); ++column)
        AdvStringGrid1->setCell(column, row, {});
    QTableWidgetItem *remove = AdvStringGrid1->item(row, kPurchaseDeleteColumn);
    remove->setFlags(remove->flags() & ~Qt::ItemIsEditable);
    remove->setForeground(Qt::red);
    remove->setText(kNewRowDeleteText);
}

void TfrmInsertSh::addRow() { addItemRow(); }

// Index i of the result is grid row kPurchaseFirstItemRow + i, and putItemRows relies on the same
// mapping. The delete cell is left out, so its text never reaches the logic functions or the saved
// data.
QList<QStringList> TfrmInsertSh::itemRows() const
{
    QList<QStringList> rows;
    for (int row = kPurchaseFirstItemRow; row < AdvStringGrid1->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kPurchaseDeleteColumn; ++column)
            cells << AdvStringGrid1->cell(column, row);
        rows << cells;
    }
    return rows;
}

// Writes back just the cells that differ, which leaves untouched cells alone. A row list shorter
// than the grid reads as empty text through value(). No rows are added here, so the list must not
// be longer than the grid's item rows. Each row is repainted, since its name may have come or
// gone.
void TfrmInsertSh::putItemRows(const QList<QStringList> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < kPurchaseDeleteColumn; ++column)
            if (AdvStringGrid1->cell(column, kPurchaseFirstItemRow + i) != rows[i].value(column))
                AdvStringGrid1->setCell(column, kPurchaseFirstItemRow + i, rows[i].value(column));
        paintItemRow(kPurchaseFirstItemRow + i);
    }
}

// A name of blanks counts as no name. The empty brush removes the colour again and restores the
// view's own background.
void TfrmInsertSh::paintItemRow(int row)
{
    const bool named = !AdvStringGrid1->cell(2, row).trimmed().isEmpty();
    for (int column = 0; column < kPurchaseDeleteColumn; ++column)
        if (QTableWidgetItem *item = AdvStringGrid1->item(row, column))
            item->setBackground(named ? QBrush(kNamedItemColour) : QBrush());
}

// Recalculates the items and shows the running total in column 11 of the first row. currentItem
// counts from 0 among the item rows, not grid rows; -1 means that no row is singled out. The logic
// works on a copy, so the result is visible only after putItemRows.
void TfrmInsertSh::settle(int currentItem)
{
    QList<QStringList> rows = itemRows();
    const double total = SettlePurchaseItems(rows, currentItem);
    putItemRows(rows);
    AdvStringGrid1->setCell(11, 0, PurchaseTotalText(total));
}

void TfrmInsertSh::leaveCell(int row)
{
    // Converts the grid row to an item index: the first item row gives 0, the next 1. A header row
    // or -1 gives -1, and the items are still settled.
    settle(isItemRow(row) ? row - kPurchaseFirstItemRow : -1);
}

// Completes the current cell and moves one column right: Enter in column 3 goes to column 4. In
// the last column before the delete cell, next reaches kPurchaseDeleteColumn and a new row is
// started instead. Outside the item rows nothing happens.
void TfrmInsertSh::enterInGrid()
{
    const int row = AdvStringGrid1->currentRow();
    const int column = AdvStringGrid1->currentColumn();
    if (!isItemRow(row))
        return;
    AdvStringGrid1->setCell(kPurchaseDeleteColumn, row, kEnteredDeleteText);
    const int next = column + 1;
    QList<QStringList> rows = itemRows();
    // A reference into the copied list, so the changes made through cells are what putItemRows
    // writes back. The isItemRow test above keeps the index in range.
    QStringList &cells = rows[row - kPurchaseFirstItemRow];
    cells[0] = QString::number(row - kPurchaseFirstItemRow + 1);
    EnterInPurchaseItem(cells, next);
    // Must come before the current cell is moved. setCurrentCell makes the grid report the change,
    // leaveCell then settles the items from the grid, and values not yet written back would be
    // missed.
    putItemRows(rows);
    if (next >= kPurchaseDeleteColumn) {
        addItemRow();   // at the end, whichever row Enter was pressed in
        const int added = AdvStringGrid1->rowCount() - 1;
        AdvStringGrid1->setCell(kPurchaseDeleteColumn, added, kEnteredDeleteText);
        AdvStringGrid1->setCurrentCell(added, 0);
    } else {
        AdvStringGrid1->setCurrentCell(row, next);
    }
}

bool TfrmInsertSh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == AdvStringGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // in an open editor Enter takes its text first (closeEditor above moves on)
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !AdvStringGrid1->indexWidget(AdvStringGrid1->currentIndex())) {
            // Returning true stops the grid from also treating the key in its own way. The test
            // above covers both the main Return key and the keypad's Enter.
            enterInGrid();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TfrmInsertSh::mirrorHeader()
{
    // The header fields can report an edit before start has loaded a layout; there is no row to
    // write into then.
    if (AdvStringGrid1->rowCount() == 0)
        return;
    AdvStringGrid1->setCell(3, 0, Edit_sbdw->text());
    AdvStringGrid1->setCell(9, 0, DateTimePicker1->dateText());
    AdvStringGrid1->setCell(13, 0, Edit_jbr->text());
    AdvStringGrid1->setCell(15, 0, Edit_fzr->text());
}

// Remembers the row for the double-click that follows, then shows the picker. The class file is
// read at the first use and the tree kept after that. If reading fails, the panel isn't opened and
// m_treeLoaded stays false, so the next press tries again.
void TfrmInsertSh::pickClassification(int row)
{
    m_pickRow = row;
    if (!m_treeLoaded) {
        QList<UnitTreeNode> roots;
        if (!run([&] { roots = ReadClassTree(classificationFile); }))
            return;
        // Builds a node with all its descendants by calling itself, which is why it is a named
        // std::function and not a plain lambda. Children belong to their parent item, and the
        // roots pass to the tree widget.
        std::function<QTreeWidgetItem *(const UnitTreeNode &)> itemOf = [&](const UnitTreeNode &node) {
            auto *item = new QTreeWidgetItem(QStringList{node.text});
            for (const UnitTreeNode &child : node.children)
                item->addChild(itemOf(child));
            return item;
        };
        for (const UnitTreeNode &root : roots)
            TreeView1->addTopLevelItem(itemOf(root));
        TreeView1->setToolTip(u"双击选择分类号"_s);
        m_treeLoaded = true;
    }
    Panel_fl->show();
}

void TfrmInsertSh::chooseClassification(QTreeWidgetItem *node)
{
    // Branches are left for the tree to open and close; a class can be taken from a leaf only. The
    // row is tested again because rows may have been removed since the picker was opened.
    if (!node || node->childCount() > 0 || !isItemRow(m_pickRow))
        return;
    const std::optional<ClassEntry> entry = ClassOfNode(node->text(0));
    if (!entry)
        return;
    AdvStringGrid1->setCell(1, m_pickRow, entry->code);
    AdvStringGrid1->setCell(2, m_pickRow, entry->name);
    AdvStringGrid1->setCell(kPurchaseDeleteColumn, m_pickRow, kPickedDeleteText);
    paintItemRow(m_pickRow);
    Panel_fl->hide();
    // Picking a class in the last row appends an empty one, so there is a row ready for the next
    // item.
    if (m_pickRow == AdvStringGrid1->rowCount() - 1)
        addItemRow();
}

void TfrmInsertSh::deleteItemRow(int row)
{
    // The last remaining item row can't be deleted, so the grid keeps at least one row to type in.
    if (!isItemRow(row) || AdvStringGrid1->rowCount() - kPurchaseFirstItemRow <= 1)
        return;
    if (!confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
        return;
    AdvStringGrid1->removeRow(row);
    // The rows below have moved up, so they are renumbered and the total is made again without the
    // removed item.
    settle(-1);
}

// Returns false at the first failed check or refused question, leaving the form open with its
// entries. Blank rows already removed by then stay removed. The steps run from checks without
// effect, through the operator's question, to the write.
bool TfrmInsertSh::save()
{
    mirrorHeader();
    settle(-1);
    NewPurchaseApplication application;
    application.code = AdvStringGrid1->cell(1, 0);
    application.unitName = Edit_sbdw->text();
    application.unitCode = m_unitCode;
    application.date = DateTimePicker1->date();
    application.handler = Edit_jbr->text();
    application.chief = Edit_fzr->text();
    application.opinion = Memo_dwyj->toPlainText();
    double total = 0;
    if (!run([&] {
            CheckPurchaseHeader(application);
            total = PurchaseApplicationTotal(itemRows());
        }))
        return false;
    // rows with nothing typed in columns 1 to 10 leave the grid
    for (int row = AdvStringGrid1->rowCount() - 1; row >= kPurchaseFirstItemRow; --row) {
        QStringList cells;
        for (int column = 0; column < kPurchaseDeleteColumn; ++column)
            cells << AdvStringGrid1->cell(column, row);
        // The loop runs upwards from the last row, so a removal doesn't shift rows still to be
        // visited. The count is read afresh each time, and one row remains even if all of them are
        // blank.
        if (!PurchaseItemCounts(cells) && AdvStringGrid1->rowCount() - kPurchaseFirstItemRow > 1)
            AdvStringGrid1->removeRow(row);
    }
    settle(-1);
    // a row lacking its classification (or another required cell) is said before the total is asked about
    if (!run([&] { CheckedPurchaseItems(itemRows()); }))
        return false;
    if (!confirm(ui::Question::Change, u"总金额为："_s + PurchaseTotalText(total) + u"是否正确！"_s))
        return false;
    // Read again here because the blank rows are gone and settle has renumbered the rest since the
    // total was taken.
    application.items = itemRows();
    // If the save throws, the assignment doesn't take place, so m_savedCode keeps its earlier
    // value and no signal is sent.
    if (!run([&] { m_savedCode = SaveNewPurchaseApplication(db(), unitScopeOfVisibleUnits(), application); }))
        return false;
    typedDataSaved();
    AdvStringGrid1->setCell(1, 0, m_savedCode);
    inform(u"购置申报数据保存完成！"_s);
    // Sent last, when m_savedCode and the number cell already hold the final number, so a receiver
    // can read savedCode() and may close the form.
    emit saved(m_savedCode);
    return true;
}

}  // namespace quorin::workflow

#include "moc_TfrmInsertSh.cpp"
