/*
 * Lists one level of unreported units at a time and lets the user move between levels, write notes
 * and change units. fill() puts an InventoryUnitList into the grid and keeps it as m_list, so grid
 * row r and m_list.rows[r] are the same unit and m_list holds the values as loaded. cellClicked()
 * sets m_row, from which the level and note commands start. Database calls go through run(), and a
 * list or note changes on the page only once run() has succeeded. m_filling marks the grid changes
 * made by code.
 */
#include "workbench/forms/InventoryUnitsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "ui/forms/Widgets.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

const QString kWidthSection = u"快报未报设置"_s;
// Both follow the headings in fill(): nine fixed ones at 0 to 8 with the user flag last, then the
// notes from 9. Moving a heading there moves these and the literal column numbers used below.
constexpr int kFlagColumn = 8;
constexpr int kFirstNoteColumn = 9;

// The user flag is picked from "是" and "否".
class UserFlagDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(u"usetypeEditor"_s);
        box->addItems({u"是"_s, u"否"_s});
        // a value picked from the list is taken at once
        auto *self = const_cast<UserFlagDelegate *>(this);
        // activated also fires when the entry already shown is picked, so the editor closes then
        // too. The commit comes first because closing drops the editor and the pick in it.
        connect(box, &QComboBox::activated, self, [self, box] {
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // This raises the grid's itemChanged, which carries the pick to userFlagPicked().
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

// The key a column's width is stored under: its header (the shared note's empty one as "memo").
QString WidthKey(const QString &header)
{
    return header.isEmpty() ? u"memo"_s : header;
}

}  // namespace

// The bar, the legend and the list go into the page layout. The three boxes are children of the
// page outside that layout, so they float over the list, are placed by hand and start hidden.
InventoryUnitsPage::InventoryUnitsPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent)
    : WorkbenchPage(context, state, parent)
{
    setObjectName(u"InventoryUnitsPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel13"_s);
    auto *bar = new QHBoxLayout(panel);
    auto *legend = new QLabel(u"友情提示：红色单位代表整个主管厅局未上报。蓝色代表该厅局有部分未上报!黑色代表填报单位未上报！"_s, panel);
    legend->setStyleSheet(u"color: red"_s);
    bar->addStretch();
    bar->addWidget(new QLabel(u"单位名称："_s, panel));
    m_search = ui::NamedLineEdit("cx_qcdwname", panel);
    m_search->setMinimumWidth(160);
    bar->addWidget(m_search);
    QPushButton *searchButton = ui::CommandButton(u"Button19"_s, u"查  询"_s, panel);
    QPushButton *downButton = ui::CommandButton(u"Button7"_s, u"下  级"_s, panel);
    QPushButton *upButton = ui::CommandButton(u"Button6"_s, u"上  级"_s, panel);
    QPushButton *editButton = ui::CommandButton(u"Button3"_s, u"编   辑"_s, panel);
    QPushButton *saveButton = ui::CommandButton(u"Button12"_s, u"保  存"_s, panel);
    QPushButton *columnsButton = ui::CommandButton(u"Button15"_s, u"设  置"_s, panel);
    for (QPushButton *b : {searchButton, downButton, upButton, editButton, saveButton, columnsButton})
        bar->addWidget(b);
    layout->addWidget(panel);
    layout->addWidget(legend);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"adv_qcfmb"_s);
    // The grid does not take ownership of a column delegate; its parent frees it.
    m_grid->setItemDelegateForColumn(kFlagColumn, new UserFlagDelegate(m_grid));
    // a double click goes down a level: a cell is edited by a click on the chosen cell or F2
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    // the note editor, over the list
    m_noteBox = new QGroupBox(u"未报单位情况编辑"_s, this);
    m_noteBox->setObjectName(u"GroupBox1"_s);
    auto *noteLayout = new QVBoxLayout(m_noteBox);
    m_note = new QPlainTextEdit(m_noteBox);
    m_note->setObjectName(u"Memo1"_s);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    noteLayout->addWidget(m_note);
    auto *noteButtons = new QHBoxLayout;
    QPushButton *noteSave = ui::NamedButton(u"Button4"_s, u"保  存"_s, m_noteBox);
    QPushButton *noteQuit = ui::NamedButton(u"Button5"_s, u"退  出"_s, m_noteBox);
    noteButtons->addStretch();
    noteButtons->addWidget(noteSave);
    noteButtons->addWidget(noteQuit);
    noteLayout->addLayout(noteButtons);
    auto *status = new QHBoxLayout;
    m_noteColumn = new QLabel(m_noteBox);
    m_noteColumn->setObjectName(u"StatusColumn"_s);
    m_noteRow = new QLabel(m_noteBox);
    m_noteRow->setObjectName(u"StatusRow"_s);
    status->addWidget(m_noteColumn);
    status->addWidget(m_noteRow);
    status->addStretch();
    noteLayout->addLayout(status);
    m_noteBox->setGeometry(40, 60, 420, 260);
    // Without a filled background the list would show through the box.
    m_noteBox->setAutoFillBackground(true);
    ui::DragWithHandle(m_noteBox, m_noteBox);   // dragged by its frame
    m_noteBox->hide();

    // the unit editor, over the list
    m_editor = new QGroupBox(u"编辑清查单位信息"_s, this);
    m_editor->setObjectName(u"GroupBox2"_s);
    auto *editorLayout = new QGridLayout(m_editor);
    m_treeMode = new QRadioButton(u"修改快报单位树形"_s, m_editor);
    m_treeMode->setObjectName(u"RadioButton3"_s);
    m_coverMode = new QRadioButton(u"修改清查封面信息"_s, m_editor);
    m_coverMode->setObjectName(u"RadioButton4"_s);
    m_coverMode->setChecked(true);
    editorLayout->addWidget(m_treeMode, 0, 0, 1, 2);
    editorLayout->addWidget(m_coverMode, 0, 2, 1, 2);
    m_oldCode = ui::NamedLineEdit("xg1", m_editor);
    m_newCode = ui::NamedLineEdit("xg2", m_editor);
    m_newName = ui::NamedLineEdit("xg3", m_editor);
    m_upper = ui::NamedLineEdit("xg4", m_editor);
    const QList<QPair<QString, QLineEdit *>> fields{{u"原单位代码："_s, m_oldCode}, {u"现单位代码："_s, m_newCode},
                                                    {u"现单位名称："_s, m_newName}, {u"上级单位代码："_s, m_upper}};
    // Row 0 holds the two modes, so field i goes to row 1 + i: the four fields fill rows 1 to 4
    // and the buttons follow in row 5.
    for (int i = 0; i < fields.size(); ++i) {
        editorLayout->addWidget(new QLabel(fields.at(i).first, m_editor), 1 + i, 0);
        editorLayout->addWidget(fields.at(i).second, 1 + i, 1, 1, 3);
    }
    QPushButton *changeButton = ui::CommandButton(u"Button9"_s, u"修  改"_s, m_editor);
    QPushButton *deleteButton = ui::CommandButton(u"Button11"_s, u"删  除"_s, m_editor);
    QPushButton *quitButton = ui::CommandButton(u"Button10"_s, u"退  出"_s, m_editor);
    editorLayout->addWidget(changeButton, 5, 1);
    editorLayout->addWidget(deleteButton, 5, 2);
    editorLayout->addWidget(quitButton, 5, 3);
    editorLayout->addWidget(new QLabel(u"修改所有原代码改现代码（含上级单位代码）"_s, m_editor), 6, 0, 1, 4);
    m_editor->setGeometry(60, 60, 460, 280);
    m_editor->setAutoFillBackground(true);
    m_editor->hide();

    // the column setting, over the list
    m_columnsBox = new QGroupBox(u"页面设置"_s, this);
    m_columnsBox->setObjectName(u"GroupBox3"_s);
    m_columnsBox->setAutoFillBackground(true);
    m_columnsBox->hide();

    connect(m_grid, &QTableWidget::cellClicked, this, &InventoryUnitsPage::cellClicked);
    // The click is handled first because down() starts from m_row; the level opened is the one
    // below the row double-clicked.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        cellClicked(row, column);
        down();
    });
    // Only the user flag is acted on at once; typed names and notes wait for saveList().
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == kFlagColumn)
            userFlagPicked(item->row(), item->text());
    });
    connect(downButton, &QPushButton::clicked, this, &InventoryUnitsPage::down);
    connect(upButton, &QPushButton::clicked, this, &InventoryUnitsPage::up);
    connect(searchButton, &QPushButton::clicked, this, &InventoryUnitsPage::search);
    connect(m_search, &QLineEdit::returnPressed, this, &InventoryUnitsPage::search);
    // Opens without a chosen row; saveNote() is where a missing one is refused.
    connect(editButton, &QPushButton::clicked, this, [this] {
        m_noteBox->show();
        m_noteBox->raise();
        m_note->setFocus();
    });
    connect(noteSave, &QPushButton::clicked, this, &InventoryUnitsPage::saveNote);
    connect(noteQuit, &QPushButton::clicked, m_noteBox, &QWidget::hide);
    connect(saveButton, &QPushButton::clicked, this, &InventoryUnitsPage::saveList);
    connect(columnsButton, &QPushButton::clicked, this, &InventoryUnitsPage::openColumnSetting);
    connect(changeButton, &QPushButton::clicked, this, &InventoryUnitsPage::changeCode);
    connect(deleteButton, &QPushButton::clicked, this, &InventoryUnitsPage::deleteUnit);
    connect(quitButton, &QPushButton::clicked, m_editor, &QWidget::hide);

    // Gives the grid its headings and a blank row before the first reload().
    fill({});
}

// A failed query leaves the list on screen. The widths come after fill() because they are looked
// up by heading, and the note headings arrive with the list.
void InventoryUnitsPage::reload()
{
    InventoryUnitList list;
    if (run([&] {
            list = UnitsNotReportedBelow(db(), session(), session().unitScopeOfVisibleUnits(), state().currentUnit,
                                         state().periodYear, state().periodQuarter);
        })) {
        fill(list);
        applyStoredWidths();
    }
}

void InventoryUnitsPage::fill(const InventoryUnitList &list)
{
    // New items raise itemChanged too. Without this mark the still empty text of a new flag cell
    // would pass for a pick and be written to the database.
    m_filling = true;
    m_list = list;
    QStringList headers{u"序号"_s, u"单位代码"_s, u"单位名称"_s, u"未报户数"_s, u"单位负责人"_s,
                        u"财务负责人"_s, u"填报人"_s, u"联系电话"_s, u"用户标志"_s};
    for (const InventoryNoteColumn &c : list.noteColumns)
        headers << c.header;
    m_grid->clear();
    m_grid->setColumnCount(headers.size());
    m_grid->setHorizontalHeaderLabels(headers);
    // an empty list shows one blank row
    m_grid->setRowCount(qMax<int>(1, list.rows.size()));
    // ownNoteColumn counts within the notes, so 2 there is grid column 11. With a negative one
    // ownColumn is -1, which no column equals, and no note can be edited.
    const int ownColumn = list.ownNoteColumn < 0 ? -1 : kFirstNoteColumn + list.ownNoteColumn;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        for (int c = 0; c < headers.size(); ++c) {
            auto *item = new QTableWidgetItem;
            // The name, the user flag and the own note can be typed in. The blank row of an empty
            // list cannot, as no unit stands behind it.
            const bool editable = r < list.rows.size() && (c == 2 || c == kFlagColumn || c == ownColumn);
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
        if (r >= list.rows.size())
            continue;
        const InventoryUnitRow &row = list.rows.at(r);
        const QStringList cells = QStringList{QString::number(r + 1), row.code, row.name, row.missing, row.head,
                                              row.financeHead, row.filler, row.phone, row.userFlag} +
                                  row.notes;
        // The notes follow the nine fixed cells in the order of noteColumns. A note without a
        // heading is dropped, and a row with fewer notes keeps empty cells.
        for (int c = 0; c < cells.size() && c < headers.size(); ++c) {
            m_grid->item(r, c)->setText(cells.at(c));
            // The unit's colour runs from its code to the second note column; the running number
            // and later notes keep the default.
            if (c >= 1 && c <= 10)
                m_grid->item(r, c)->setForeground(UnitFontColour(row.colour));
        }
    }
    m_filling = false;
}

QString InventoryUnitsPage::cellText(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

// Remembers the cell and fills both editors from its row. The unit editor takes its values from
// m_list, so a name typed in the grid but not saved does not appear there. The note is read from
// the grid and is the first note column, whichever column was clicked.
void InventoryUnitsPage::cellClicked(int row, int column)
{
    m_row = row;
    m_column = column;
    m_noteColumn->setText(u"列：%1"_s.arg(column));
    m_noteRow->setText(u"行：%1"_s.arg(row + 1));
    // The blank row is remembered as well but has no unit; rowRemembered() turns it away later.
    if (row < 0 || row >= m_list.rows.size())
        return;
    const InventoryUnitRow &unit = m_list.rows.at(row);
    m_oldCode->setText(unit.code);
    m_newCode->setText(unit.code);
    m_newName->setText(unit.name);
    m_upper->setText(unit.upper);
    m_note->setPlainText(cellText(row, kFirstNoteColumn));
}

// m_row may come from an earlier, longer list, so each command checks it against the present one.
bool InventoryUnitsPage::rowRemembered()
{
    if (m_row >= 0 && m_row < m_list.rows.size())
        return true;
    inform(u"请先在列表中选择单位！"_s);
    return false;
}

// select is called before this returns, so the callers' lambdas may capture their locals by
// reference. A failed run leaves the page as it was, just like an empty result.
void InventoryUnitsPage::showLevel(const std::function<std::optional<InventoryUnitList>()> &select)
{
    std::optional<InventoryUnitList> list;
    if (!run([&] { list = select(); }) || !list)
        return;   // nothing qualifies: the list stays
    fill(*list);
    if (m_grid->rowCount() > 1)
        m_grid->setCurrentCell(1, 1);
    // The old index belonged to the level just replaced; with the first unit remembered, down()
    // can go on without another click.
    m_row = 0;
}

void InventoryUnitsPage::down()
{
    if (!rowRemembered())
        return;
    // The code column cannot be edited, so the cell still holds the code that was loaded.
    const QString unit = cellText(m_row, 1);
    showLevel([&] {
        return InventoryDown(db(), session(), session().unitScopeOfVisibleUnits(), unit, state().periodYear,
                             state().periodQuarter);
    });
}

void InventoryUnitsPage::up()
{
    if (!rowRemembered())
        return;
    InventoryUp up;
    // The upper code is not among the grid's columns, so it comes from m_list.
    const QString upper = m_list.rows.at(m_row).upper;
    if (!run([&] {
            up = InventoryUpFrom(db(), session(), session().unitScopeOfVisibleUnits(), upper,
                                 WorkbenchUnitUpper(db(), state().currentUnit), state().periodYear, state().periodQuarter);
        }))
        return;
    // The unit list belongs to the window, so the page only asks for the move and keeps its own
    // list.
    if (up.outcome == InventoryUp::Outcome::UnitListToOwnRow) {
        emit unitListToOwnRowRequested();
        return;
    }
    if (up.outcome != InventoryUp::Outcome::Listed)
        return;
    fill(up.list);
    if (up.selectedRow >= 0) {
        // ten rows beyond it first, where the list is that long, so that the row stands in view
        if (up.selectedRow + 10 < m_grid->rowCount())
            m_grid->setCurrentCell(up.selectedRow + 10, 1);
        // Row 5 of 30 is reached by way of row 15. For row 25 the detour to 35 would leave the
        // list, so it is skipped.
        m_grid->setCurrentCell(up.selectedRow, 1);
    }
}

// Takes the text as typed, untrimmed, and needs no remembered row, unlike down() and up().
void InventoryUnitsPage::search()
{
    const QString text = m_search->text();
    showLevel([&] {
        return InventoryByName(db(), session(), session().unitScopeOfVisibleUnits(), text, state().periodYear,
                               state().periodQuarter);
    });
}

// Stores the text for the remembered unit first. If that fails, the grid and m_list stay as they
// were and the box stays open with the text.
void InventoryUnitsPage::saveNote()
{
    if (!rowRemembered())
        return;
    const QString text = m_note->toPlainText();
    const QString unit = cellText(m_row, 1);
    if (!run([&] { SaveSharedNote(db(), session().unitScopeOfVisibleUnits(), unit, text); }))
        return;
    m_filling = true;
    // Relies on the shared note being the first note column and on the row having an entry for it.
    // m_list has to follow the grid because saveList() hands over its notes as the loaded ones.
    m_grid->item(m_row, kFirstNoteColumn)->setText(text);
    m_list.rows[m_row].notes[0] = text;
    m_filling = false;
    m_noteBox->hide();
}

// A flag is stored as soon as it is picked, apart from saveList(). Picking the flag already held
// writes nothing, and m_list takes the new one only after the write succeeded.
void InventoryUnitsPage::userFlagPicked(int row, const QString &flag)
{
    if (row < 0 || row >= m_list.rows.size() || m_list.rows.at(row).userFlag == flag)
        return;
    const QString unit = m_list.rows.at(row).code;
    if (run([&] { SetInventoryUserFlag(db(), session().unitScopeOfVisibleUnits(), unit, flag); }))
        m_list.rows[row].userFlag = flag;
}

// Hands over each listed unit's name and own note twice, as they stand in the grid and as they
// were loaded. The loop runs over m_list and not over the grid's rows, so the blank row of an
// empty list is never sent.
void InventoryUnitsPage::saveList()
{
    QList<InventoryRowEdit> edits;
    const int own = m_list.ownNoteColumn < 0 ? -1 : kFirstNoteColumn + m_list.ownNoteColumn;
    for (int r = 0; r < m_list.rows.size(); ++r) {
        const InventoryUnitRow &loaded = m_list.rows.at(r);
        // Without an own note column both note values are empty and so count as equal.
        edits << InventoryRowEdit{loaded.code, cellText(r, 2), own < 0 ? QString() : cellText(r, own), loaded.name,
                                  own < 0 ? QString() : loaded.notes.value(m_list.ownNoteColumn)};
    }
    if (!run([&] { SaveInventoryList(db(), session(), session().unitScopeOfVisibleUnits(), edits); }))
        return;
    // what is stored now is what the next save was loaded with
    for (int r = 0; r < edits.size(); ++r) {
        // After a change from A to B the next save must send B as the loaded name too; without
        // this it would still send A.
        m_list.rows[r].name = edits.at(r).name;
        // value() above tolerates a row with too few notes, but writing by index does not, hence
        // the check.
        if (own >= 0 && m_list.ownNoteColumn < m_list.rows.at(r).notes.size())
            m_list.rows[r].notes[m_list.ownNoteColumn] = edits.at(r).ownNote;
    }
    inform(u"保存完成！"_s);
}

// The box is built anew at each opening because the note columns change with the list.
void InventoryUnitsPage::openColumnSetting()
{
    // The old layout goes first, since a widget that has a layout does not accept a second one.
    delete m_columnsBox->layout();
    qDeleteAll(m_columnsBox->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    m_columnChecks.clear();
    auto *layout = new QGridLayout(m_columnsBox);
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QString header = m_grid->horizontalHeaderItem(c) ? m_grid->horizontalHeaderItem(c)->text() : QString();
        auto *check = new QCheckBox(header.isEmpty() ? u"备注"_s : header, m_columnsBox);
        check->setObjectName(u"ColumnCheck%1"_s.arg(c));
        check->setChecked(!m_grid->isColumnHidden(c) && m_grid->columnWidth(c) > 0);
        layout->addWidget(check, c / 3, c % 3);
        m_columnChecks << check;
    }
    QPushButton *ok = ui::NamedButton(u"btnColumnsOk"_s, u"确  定"_s, m_columnsBox);
    // The button goes below the last row of checks: 11 columns fill rows 0 to 3 and (11 + 2) / 3
    // gives 4, while 9 fill rows 0 to 2 and give 3.
    layout->addWidget(ok, (m_grid->columnCount() + 2) / 3, 2);
    connect(ok, &QPushButton::clicked, this, &InventoryUnitsPage::applyColumnSetting);
    m_columnsBox->adjustSize();
    m_columnsBox->move(80, 60);
    m_columnsBox->show();
    m_columnsBox->raise();
}

// Check c belongs to column c. The choice is stored per heading, with 0 for a hidden column, which
// is how applyStoredWidths() reads it back.
void InventoryUnitsPage::applyColumnSetting()
{
    for (int c = 0; c < m_columnChecks.size() && c < m_grid->columnCount(); ++c) {
        const bool shown = m_columnChecks.at(c)->isChecked();
        m_grid->setColumnHidden(c, !shown);
        // A column shown again usually regains its earlier width. One left at zero would stay
        // unseen and be stored as hidden.
        if (shown && m_grid->columnWidth(c) <= 0)
            m_grid->setColumnWidth(c, 100);
        const QString header = m_grid->horizontalHeaderItem(c) ? m_grid->horizontalHeaderItem(c)->text() : QString();
        WriteIniStr(QString(), kWidthSection, WidthKey(header), QString::number(shown ? m_grid->columnWidth(c) : 0));
    }
    m_columnsBox->hide();
}

void InventoryUnitsPage::applyStoredWidths()
{
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QString header = m_grid->horizontalHeaderItem(c) ? m_grid->horizontalHeaderItem(c)->text() : QString();
        bool ok = false;
        const int width = ReadIniStr(QString(), kWidthSection, WidthKey(header)).toInt(&ok);
        // A missing entry or one that is no number leaves the column as it is. A stored 120 shows
        // it at that width; 0 or less hides it.
        if (!ok)
            continue;
        m_grid->setColumnHidden(c, width <= 0);
        if (width > 0)
            m_grid->setColumnWidth(c, width);
    }
}

void InventoryUnitsPage::hideNoteEditor()
{
    m_noteBox->hide();
}

void InventoryUnitsPage::showUnitEditor()
{
    m_editor->show();
    m_editor->raise();
    m_newCode->setFocus();
}

// Works on the codes standing in the fields, which may have been overtyped since the click. After
// a failure the editor stays open with its entries. The list is not read again here, hence the
// request to refresh.
void InventoryUnitsPage::changeCode()
{
    CodeChange change;
    change.kind = m_treeMode->isChecked() ? CodeChangeKind::QuickReportTree : CodeChangeKind::InventoryCover;
    change.oldCode = m_oldCode->text();
    change.newCode = m_newCode->text();
    change.newName = m_newName->text();
    change.upper = m_upper->text();
    if (!run([&] { ChangeUnitCode(db(), session().unitScopeOfVisibleUnits(), change); }))
        return;
    inform(u"修改完成！请重新刷新！"_s);
    m_editor->hide();
}

// The unit comes from the present code and name fields, not from the old code. The question and
// the deletion use the same two values, read before the dialog opens.
void InventoryUnitsPage::deleteUnit()
{
    const QString code = m_newCode->text();
    const QString name = m_newName->text();
    if (!confirm(ui::Question::Remove, DeleteInventoryUnitQuestion(code, name)))
        return;
    if (run([&] { DeleteInventoryUnit(db(), session().unitScopeOfVisibleUnits(), code, name); }))
        m_editor->hide();
}

// False stands for a refusal as well as a failed run. The signal is sent only after success, so
// the counts are not redone for unchanged flags.
bool InventoryUnitsPage::tidy()
{
    if (!confirm(ui::Question::Change, u"确定要整理快报数据吗？请谨慎使用！"_s))
        return false;
    const QString year = state().periodYear;
    if (!run([&] { TidyQuickReportFlags(db(), session().unitScopeOfVisibleUnits(), year); }))
        return false;
    emit departmentCountsChanged();
    return true;
}

}  // namespace quorin::workbench

#include "moc_InventoryUnitsPage.cpp"
