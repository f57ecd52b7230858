/*
 * Lists the received units in an editable grid, lets the operator map a row onto a unit of the
 * summary database, and hands the rows to the import. FormShow fills m_loaded and the grid
 * together; gridUnits joins them again by row index, so both must stay in the same order. The
 * mapping runs from the cell editor's button through EditgridEllipsClick and searchUnits to
 * DBGridEh1DblClick, which share m_searchRow and m_found. importUnits checks first, asks before
 * overwriting, then imports and reloads. Database work goes through run(), whose false result ends
 * the step.
 */
#include "summary/forms/Frm_shrk.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "transfer/logic/UploadConsole.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/Widgets.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The level-code cell: an edit with a button at its end that opens the unit search.
class LevelCodeDelegate : public QStyledItemDelegate {
public:
    // The form is also the QObject parent: setItemDelegateForColumn takes no ownership, so this is
    // what deletes the delegate, and m_form stays valid while it lives.
    LevelCodeDelegate(Tfrm_shrk *form) : QStyledItemDelegate(form), m_form(form) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(u"EditgridEdit"_s);
        QAction *ellipsis = edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            QLineEdit::TrailingPosition);
        ellipsis->setObjectName(u"EditgridEllips"_s);
        ellipsis->setToolTip(u"原库单位查询"_s);
        // EditgridEllipsClick counts rows from 1, as the grid's first column does: model row 0
        // goes out as 1.
        const int row = index.row() + 1;
        // The form and the row are captured by value because the click comes long after
        // createEditor has returned. With the form as context object the connection ends with the
        // form.
        QObject::connect(ellipsis, &QAction::triggered, m_form, [form = m_form, row] { form->EditgridEllipsClick(row); });
        return edit;
    }

private:
    Tfrm_shrk *m_form;
};

// The new cell has no owner until setItem hands it to a table, which then deletes it.
QTableWidgetItem *ShrkCell(const QString &text, bool editable = true)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

Tfrm_shrk::Tfrm_shrk(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_shrk"_s);
    setWindowTitle(u"上报数据导入汇总库"_s);
    // Stored as a function and called by FormShow and importUnits, so a replacement assigned later
    // takes effect at the next call.
    receiveDatabase = [this]() -> const db::Database & { return transfer::ReceiveDatabase(data()); };
    auto *outer = new QVBoxLayout(this);

    Editgrid = new QTableWidget(0, ColumnCount, this);
    Editgrid->setObjectName(u"Editgrid"_s);
    Editgrid->setHorizontalHeaderLabels({QString(), u"是否接收"_s, u"国资码"_s, u"单位代码"_s, u"单位名称"_s, u"上级单位代码"_s});
    Editgrid->verticalHeader()->hide();
    Editgrid->horizontalHeader()->setStretchLastSection(true);
    Editgrid->setColumnWidth(RowNumber, 40);
    Editgrid->setColumnWidth(UnitName, 260);
    Editgrid->setItemDelegateForColumn(LevelCode, new LevelCodeDelegate(this));
    outer->addWidget(Editgrid, 1);
    setMainList(Editgrid);

    GB_HZFMB = new QGroupBox(u"原库单位查询"_s, this);
    GB_HZFMB->setObjectName(u"GB_HZFMB"_s);
    auto *search = new QVBoxLayout(GB_HZFMB);
    auto *searchLine = new QHBoxLayout;
    searchLine->addWidget(new QLabel(u"单位名称："_s, GB_HZFMB));
    Edit1 = ui::NamedLineEdit("Edit1", GB_HZFMB);
    searchLine->addWidget(Edit1, 1);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"查  询"_s, GB_HZFMB);
    searchLine->addWidget(BitBtn3);
    auto *close = ui::CommandButton(u"BitBtn4"_s, u"关  闭"_s, GB_HZFMB);
    searchLine->addWidget(close);
    search->addLayout(searchLine);
    DBGridEh1 = new QTableWidget(0, 3, GB_HZFMB);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setHorizontalHeaderLabels({u"层次码"_s, u"单位名称"_s, u"单位代码"_s});
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    DBGridEh1->setColumnWidth(1, 260);
    search->addWidget(DBGridEh1, 1);
    GB_HZFMB->hide();
    outer->addWidget(GB_HZFMB, 1);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_shrk::searchUnits);
    connect(Edit1, &QLineEdit::returnPressed, this, &Tfrm_shrk::searchUnits);
    connect(close, &QPushButton::clicked, GB_HZFMB, &QWidget::hide);
    // The signal's row and column are dropped; the handler reads the current row instead.
    connect(DBGridEh1, &QTableWidget::cellDoubleClicked, this, [this] { DBGridEh1DblClick(); });

    Label9 = new QLabel(this);
    Label9->setObjectName(u"Label9"_s);
    Label9->setWordWrap(true);
    outer->addWidget(Label9);
    pro_max = new QProgressBar(this);
    pro_max->setObjectName(u"pro_max"_s);
    // A range of 0 to 1 at value 0 draws an empty bar; a range of 0 to 0 would show Qt's busy
    // animation.
    pro_max->setRange(0, 1);
    pro_max->setValue(0);
    outer->addWidget(pro_max);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"确定导入"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { importUnits(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    bindField(u"Editgrid"_s, Editgrid);

    resize(760, 520);
    // Loading when the form comes back to the front would wipe ticks and edited codes, so it
    // happens just while nothing is loaded. An empty receive database is therefore read again at
    // each of these events.
    ui::RefreshWhenShownOrActivated(this, [this] {
        if (m_loaded.isEmpty())
            FormShow();
    });
}

void Tfrm_shrk::FormShow()
{
    // Read into a local first: when reading fails, the grid and m_loaded both keep their earlier,
    // matching contents.
    QList<ReceivedUnit> units;
    if (!run([&] { units = ReceivedUnits(receiveDatabase()); }))
        return;
    m_loaded = units;
    // Going through 0 rows deletes the old cells and the selection, so nothing of the previous
    // list carries over.
    Editgrid->setRowCount(0);
    Editgrid->setRowCount(int(units.size()));
    for (int r = 0; r < units.size(); ++r) {
        const ReceivedUnit &u = units.at(r);
        Editgrid->setItem(r, RowNumber, ShrkCell(QString::number(r + 1), false));
        QTableWidgetItem *tick = ShrkCell(QString(), false);
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        // Setting a check state is what makes the box appear; the item flag alone draws none.
        tick->setCheckState(Qt::Unchecked);
        Editgrid->setItem(r, Ticked, tick);
        Editgrid->setItem(r, LevelCode, ShrkCell(u.levelCode));
        Editgrid->setItem(r, UnitCode, ShrkCell(u.code));
        Editgrid->setItem(r, UnitName, ShrkCell(u.name));
        Editgrid->setItem(r, ParentCode, ShrkCell(u.parentCode));
    }
    Label9->setText(units.isEmpty() ? NoReceivedUnitsText() : QString());
}

// Each unit starts as a copy of the loaded one and then takes the tick and the trimmed cell texts.
// Whatever the grid doesn't show thus keeps its loaded value, while edits and mapped codes win
// over what was received.
QList<ReceivedUnit> Tfrm_shrk::gridUnits() const
{
    QList<ReceivedUnit> units;
    for (int r = 0; r < Editgrid->rowCount() && r < m_loaded.size(); ++r) {
        ReceivedUnit u = m_loaded.at(r);
        const auto text = [&](int column) {
            const QTableWidgetItem *item = Editgrid->item(r, column);
            // A cell without an item counts as empty text.
            return item ? item->text().trimmed() : QString();
        };
        const QTableWidgetItem *tick = Editgrid->item(r, Ticked);
        u.ticked = tick && tick->checkState() == Qt::Checked;
        u.levelCode = text(LevelCode);
        u.code = text(UnitCode);
        u.name = text(UnitName);
        u.parentCode = text(ParentCode);
        units << u;
    }
    return units;
}

// Opens the search for one row and remembers that row, because the focus then moves to the panel.
// Row 3 means index 2 in the grid.
void Tfrm_shrk::EditgridEllipsClick(int row)
{
    if (row < 1 || row > Editgrid->rowCount())
        return;
    m_searchRow = row;
    Editgrid->setCurrentCell(row - 1, LevelCode);
    const QTableWidgetItem *name = Editgrid->item(row - 1, UnitName);
    Edit1->setText(name ? name->text() : QString());
    // The visible hits and m_found are emptied together, so a hit found for another row can't be
    // chosen for this one.
    DBGridEh1->setRowCount(0);
    m_found.clear();
    GB_HZFMB->show();
    Edit1->setFocus();
}

void Tfrm_shrk::searchUnits()
{
    QList<SummaryUnit> found;
    if (!run([&] { found = SearchSummaryUnits(db(), session(), Edit1->text()); }))
        return;
    // Replaced after a successful search and in the order of the rows below: DBGridEh1DblClick
    // uses the row number as index into m_found. A failed search leaves the earlier hits in both.
    m_found = found;
    DBGridEh1->setRowCount(int(found.size()));
    for (int r = 0; r < found.size(); ++r) {
        DBGridEh1->setItem(r, 0, ShrkCell(found.at(r).levelCode, false));
        DBGridEh1->setItem(r, 1, ShrkCell(found.at(r).name, false));
        DBGridEh1->setItem(r, 2, ShrkCell(found.at(r).code, false));
    }
    if (!found.isEmpty())
        DBGridEh1->setCurrentCell(0, 1);
}

void Tfrm_shrk::DBGridEh1DblClick()
{
    const int chosen = DBGridEh1->currentRow();
    // Both indexes are checked because the hits and the grid can change independently while the
    // panel is open. With hit 0 chosen and m_searchRow 3, the unit m_found[0] is written into grid
    // row 2. The cells exist, since FormShow fills every column of every row.
    if (chosen >= 0 && chosen < m_found.size() && m_searchRow >= 1 && m_searchRow <= Editgrid->rowCount()) {
        const SummaryUnit &u = m_found.at(chosen);
        const int r = m_searchRow - 1;
        Editgrid->item(r, LevelCode)->setText(u.levelCode);
        Editgrid->item(r, UnitCode)->setText(u.code);
        Editgrid->item(r, UnitName)->setText(u.name);
        Editgrid->item(r, ParentCode)->setText(u.parentCode);
    }
    GB_HZFMB->hide();
}

bool Tfrm_shrk::importUnits()
{
    if (!confirm(ui::Question::Change, u"您是否确认要导入？"_s))
        return false;
    ImportRequest request;
    request.units = gridUnits();
    request.year = ImportDataYear();
    QStringList existing;
    // A pointer, so that the database can be opened inside run(), where a failure is handled, and
    // still be used by the import further down.
    const db::Database *receive = nullptr;
    if (!run([&] {
            receive = &receiveDatabase();
            // CheckImport receives the whole request, so the carried tables have to be filled in
            // before it is called.
            request.carried = transfer::ReceivedTables(*receive);
            existing = CheckImport(db(), *receive, unitScopeOfVisibleUnits(), request);
        }))
        return false;
    if (!existing.isEmpty()) {
        // With two existing units the question names the number 2 and then lists the units one a
        // line.
        QString question = u"共发现 %1 个单位已经存在，是否覆盖原有数据？"_s.arg(existing.size());
        for (const QString &unit : existing)
            question += u"\n"_s + unit;
        // replacing a unit's data deletes what the summary database held of it
        if (!confirm(ui::Question::Remove, question))
            return false;
        // Set after the operator has agreed; refusing leaves the function before anything is
        // written.
        request.overwrite = true;
    }
    request.progress = [this](const QString &line, int done, int total) {
        Label9->setText(line);
        pro_max->setRange(0, total);
        pro_max->setValue(done);
        // Lets the label and the bar repaint while the import is still running. Clicks and keys
        // are held back, so the operator can't edit the grid or close the form halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    BitBtn1->setEnabled(false);
    const bool done = run([&] { ImportReceivedUnits(db(), *receive, unitScopeOfVisibleUnits(), request); });
    // Restored before the result is looked at, so a failed import can be tried again.
    BitBtn1->setEnabled(true);
    Label9->clear();
    if (!done)
        return false;
    inform(u"数据导入完成！"_s);
    // The reload brings the rows back as received and unticked; edits and mappings made for this
    // import are dropped.
    FormShow();
    return true;
}

}  // namespace quorin::summary

#include "moc_Frm_shrk.cpp"
