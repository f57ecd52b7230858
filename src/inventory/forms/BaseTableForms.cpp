/*
 * Builds and drives one entry grid for the three concrete windows at the end, which differ just in
 * the kind, object name and title they pass down. Keys pressed in the grid or in a cell editor
 * reach eventFilter first; Enter goes on to enterCell, which has the logic layer check the row and
 * then moves the current cell. The button commands work on the rows that gridRows reads from the
 * grid or on the stored draft, and stop with false when run fails. The stored draft is loaded
 * once, at the first show.
 */
#include "inventory/forms/BaseTableForms.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// Qt reports the main key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Cell editors the window watches (keys taken, Enter).
class WatchedCellDelegate : public QStyledItemDelegate {
public:
    // The watcher is the window, which the delegate uses but does not own; the parent, the grid,
    // deletes the delegate.
    WatchedCellDelegate(QObject *watcher, QObject *parent) : QStyledItemDelegate(parent), m_watcher(watcher) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The view adds the delegate as a filter on the editor after this returns, and Qt runs the
        // filter installed last first. The delegate therefore sees a key before the window does.
        auto *editor = new QLineEdit(parent);
        editor->setObjectName(u"SGrid1_editor"_s);
        editor->installEventFilter(m_watcher);
        return editor;
    }
    // Enter belongs to the window alone, which commits, checks and moves on: the delegate's own
    // Enter commits the editor once more later, when the window may stand on another cell.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // False hands Enter on to the next filter, the window. Other keys, such as Tab and Escape,
        // keep the standard delegate handling.
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)))
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QObject *m_watcher;
};

}  // namespace

// m_kind must be set before build() runs, since the banner, the hint and the grid's columns are
// taken from it.
BaseTableForm::BaseTableForm(const ui::FormContext &context, QWidget *parent, BaseTableKind kind, const QString &objectName,
                             const QString &title)
    : ui::Form(context, parent), m_kind(kind)
{
    setObjectName(objectName);
    setWindowTitle(title);
    build(title);
}

void BaseTableForm::build(const QString &title)
{
    auto *outer = new QVBoxLayout(this);
    auto *banner = new QLabel(title + BaseTableLabel(m_kind), this);
    banner->setObjectName(u"Label_title"_s);
    QFont big = banner->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    banner->setFont(big);
    banner->setAlignment(Qt::AlignCenter);
    outer->addWidget(banner);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"单位："_s, this));
    ComboBox3 = ui::NamedComboBox("ComboBox3", this);
    ComboBox3->setMinimumWidth(220);
    top->addWidget(ComboBox3);
    bindField(u"ComboBox3"_s, ComboBox3);
    // ComboBox1 and ComboBox2 are made editable because setCurrentText on a combo box that is not
    // editable merely selects an existing entry, and these have been given none here.
    ComboBox1 = ui::NamedComboBox("ComboBox1", this);
    ComboBox1->setEditable(true);
    ComboBox1->setCurrentText(u"在用"_s);
    ComboBox1->hide();
    ComboBox2 = ui::NamedComboBox("ComboBox2", this);
    ComboBox2->setEditable(true);
    ComboBox2->setCurrentText(u"系统用户"_s);
    ComboBox2->hide();
    auto *hint = new QLabel(m_kind == BaseTableKind::Equipment ? u" 提示—日期格式为：yyyy-mm-dd"_s
                                                               : u" 提示——日期格式为：yyyy-mm-dd"_s,
                            this);
    hint->setObjectName(u"Label_hint"_s);
    top->addWidget(hint);
    top->addStretch(1);
    outer->addLayout(top);

    const QStringList heads = BaseTableHeads(m_kind);
    // The grid starts with one blank row, and its column count follows the headings of the kind.
    // The rest of the code takes the width from columnCount() and assumes no fixed number.
    SGrid1 = new QTableWidget(1, int(heads.size()), this);
    SGrid1->setObjectName(u"SGrid1"_s);
    SGrid1->setHorizontalHeaderLabels(heads);
    // a column is never narrower than its caption ("已行驶里程（公里）")
    for (int c = 0; c < SGrid1->columnCount(); ++c)
        SGrid1->setColumnWidth(c, std::max(SGrid1->columnWidth(c), SGrid1->horizontalHeader()->sectionSizeHint(c)));
    SGrid1->verticalHeader()->hide();
    SGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    SGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate does not take ownership, hence the grid as parent. The pointer is kept
    // because eventFilter emits the delegate's signals itself.
    m_delegate = new WatchedCellDelegate(this, SGrid1);
    SGrid1->setItemDelegate(m_delegate);
    // Editors are watched through the delegate; this covers the keys pressed while no editor is
    // open.
    SGrid1->installEventFilter(this);
    bindField(u"SGrid1"_s, SGrid1);
    clearGrid();
    outer->addWidget(SGrid1, 1);
    setMainList(SGrid1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *clear = ui::CommandButton(u"Button5"_s, u"清空"_s, this);
    QPushButton *keep = ui::CommandButton(u"Button1"_s, u"审核确定"_s, this);
    QPushButton *print = ui::CommandButton(u"Button2"_s, u"打印"_s, this);
    QPushButton *save = ui::CommandButton(u"Button4"_s, u"保存"_s, this);
    QPushButton *close = ui::CommandButton(u"Button3"_s, u"关闭"_s, this);
    for (QPushButton *b : {clear, keep, print, save, close}) {
        // In a dialog Enter presses an auto-default button. Here Enter is a data entry key, so it
        // must not set off a command such as clearing.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, &BaseTableForm::clearAll);
    connect(keep, &QPushButton::clicked, this, &BaseTableForm::keepDraft);
    connect(print, &QPushButton::clicked, this, &BaseTableForm::printDraft);
    connect(save, &QPushButton::clicked, this, &BaseTableForm::saveCards);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 560);
}

// A window can be shown more than once, and loading again would overwrite the rows being typed.
// The flag goes up before load(), so neither a failed load nor a show event during loading starts
// a second one.
void BaseTableForm::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    load();
}

void BaseTableForm::load()
{
    QStringList units;
    BaseDraft draft;
    run([&] {
        units = BaseTableUnits(db(), session());
        draft = LoadBaseDraft(db(), session(), unitScope(), m_kind);
    });
    ui::FillChooser(ComboBox3, units);
    // The chooser must be filled first, because findText looks among its entries. A unit no longer
    // listed gives -1, which leaves nothing selected.
    if (!draft.unit.isEmpty())
        ComboBox3->setCurrentIndex(ComboBox3->findText(draft.unit));
    clearGrid();
    if (!draft.rows.isEmpty()) {
        SGrid1->setRowCount(int(draft.rows.size()));
        // value(c) gives an empty text where a stored row is shorter than the grid. No blank row
        // is added after the draft: with 3 rows loaded, Enter in the last column of the third
        // opens a fourth.
        for (int r = 0; r < draft.rows.size(); ++r)
            for (int c = 0; c < SGrid1->columnCount(); ++c)
                setCell(r, c, draft.rows.at(r).value(c));
    }
}

// A cell that was never set has no item, so one is made on demand; setItem passes its ownership to
// the grid.
void BaseTableForm::setCell(int row, int column, const QString &text)
{
    QTableWidgetItem *item = SGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        SGrid1->setItem(row, column, item);
    }
    item->setText(text);
}

// Blanks the texts but keeps the row count, so five filled rows become five empty ones. It also
// creates missing items.
void BaseTableForm::clearGrid()
{
    for (int r = 0; r < SGrid1->rowCount(); ++r)
        for (int c = 0; c < SGrid1->columnCount(); ++c)
            setCell(r, c, QString());
}

// Blank and incomplete rows are included, so the list index equals the grid row; enterCell relies
// on that.
QList<BaseRow> BaseTableForm::gridRows() const
{
    QList<BaseRow> rows;
    for (int r = 0; r < SGrid1->rowCount(); ++r) {
        BaseRow row;
        for (int c = 0; c < SGrid1->columnCount(); ++c)
            row << (SGrid1->item(r, c) ? SGrid1->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

// The check gets the whole row, not just the cell, and its returned text replaces what was typed.
// When it is refused nothing is written. With 10 columns, column 3 leads to column 4, and column 9
// to column 0 of the next row.
bool BaseTableForm::enterCell(int row, int column)
{
    const QList<BaseRow> rows = gridRows();
    QString text;
    if (!run([&] { text = CheckBaseCell(db(), m_kind, rows.value(row), column); })) {
        SGrid1->setCurrentCell(row, column);
        return false;
    }
    setCell(row, column, text);
    if (column + 1 < SGrid1->columnCount()) {
        SGrid1->setCurrentCell(row, column + 1);
        return true;
    }
    // A row is added just below the last one: from row 0 of a one-row grid the count becomes 2.
    // From a row higher up, the existing next row is used with its contents.
    if (row + 1 >= SGrid1->rowCount()) {
        SGrid1->setRowCount(row + 2);
        for (int c = 0; c < SGrid1->columnCount(); ++c)
            setCell(row + 1, c, QString());
    }
    SGrid1->setCurrentCell(row + 1, 0);
    return true;
}

// Returning true swallows the key, false lets the watched widget handle it. The grid is not a
// QLineEdit, so the cast below is null for it and tells the two sources apart.
bool BaseTableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *editor = qobject_cast<QLineEdit *>(watched);
    const int row = SGrid1->currentRow();
    const int column = SGrid1->currentColumn();
    if (editor) {
        if (isEnter(key)) {
            // Text, row and column are taken before closing, because the view disposes of the
            // editor then. NoHint stops the view from choosing a next cell, which is enterCell's
            // task.
            const QString typed = editor->text();
            emit m_delegate->commitData(editor);
            emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
            // enterCell reads the row back from the grid, so the typed text must be in its cell by
            // now.
            setCell(row, column, typed);
            enterCell(row, column);
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            // the key replaces the selection: the cell takes it by the text that remains
            QString remains = editor->text();
            // With "1234" in the editor, "23" selected and 5 pressed, "14" remains and the column
            // is asked whether it takes 5 after "14". The cursor position is not passed on.
            if (editor->hasSelectedText())
                remains.remove(editor->selectionStart(), editor->selectedText().size());
            for (const QChar c : text) {
                if (!BaseCellTakes(m_kind, column, remains, c))
                    return true;
                remains += c;
            }
        }
        return false;
    }
    if (watched == SGrid1) {
        // Row and column are -1 while no cell is current.
        if (isEnter(key) && row >= 0 && column >= 0) {
            enterCell(row, column);
            return true;
        }
        // the first key of a cell opens its editor; one the column does not take is swallowed
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !BaseCellTakes(m_kind, column, QString(), text.at(0)))
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// The grid is left filled, so the clerk can go on to print or save the same rows.
bool BaseTableForm::keepDraft()
{
    const QList<BaseRow> rows = gridRows();
    const QString unit = ComboBox3->currentText();
    if (!run([&] { KeepBaseDraft(db(), session(), unitScope(), m_kind, rows, unit); }))
        return false;
    inform(u"录入完成"_s);
    return true;
}

// The result is true just when at least one card was written, so false does not always mean that
// run failed.
bool BaseTableForm::saveCards()
{
    const QList<BaseRow> rows = gridRows();
    const QString unit = ComboBox3->currentText();
    int written = 0;
    if (!run([&] { written = SaveBaseTableCards(db(), session(), unitScope(), m_kind, rows, unit); }))
        return false;
    clearGrid();
    inform(u"导入完成"_s);
    return written > 0;
}

// The stored draft goes first and the grid after it, so a failure leaves the typed rows in place.
bool BaseTableForm::clearAll()
{
    if (!run([&] { ClearBaseDraft(db(), session(), unitScope(), m_kind); }))
        return false;
    clearGrid();
    if (m_kind == BaseTableKind::Vehicles)
        inform(u"清空完成"_s);
    return true;
}

// Prints the stored draft, not the grid: rows typed since the last keepDraft do not appear. A
// document without pages means there is nothing to print.
bool BaseTableForm::printDraft()
{
    report::LaidOutDocument document;
    if (!run([&] { document = BaseDraftDocument(db(), session(), unitScope(), m_kind); }))
        return false;
    if (document.pageCount() == 0) {
        inform(u"没有已审核确定的数据可打印，请先审核确定！"_s);
        return false;
    }
    preview(document);
    return true;
}

// The window title is the same as that of the furniture window; the banner tells them apart by the
// kind's label.
Tqcjclrf::Tqcjclrf(const ui::FormContext &context, QWidget *parent)
    : BaseTableForm(context, parent, BaseTableKind::Equipment, u"qcjclrf"_s, u"资产清查基础清查表录入"_s)
{
}

Tqcjjlrf::Tqcjjlrf(const ui::FormContext &context, QWidget *parent)
    : BaseTableForm(context, parent, BaseTableKind::Furniture, u"qcjjlrf"_s, u"资产清查基础清查表录入"_s)
{
}

TFrm_jt::TFrm_jt(const ui::FormContext &context, QWidget *parent)
    : BaseTableForm(context, parent, BaseTableKind::Vehicles, u"Frm_jt"_s, u"交通运输类清查基础清查表录入"_s)
{
}

}  // namespace quorin::inventory

#include "moc_BaseTableForms.cpp"
