/*
 * Shows a unit's declaration as a form-like grid with a second page of its items, lets figures be
 * typed and recomputed, and previews or exports the page in front. Highlighting a unit runs
 * loadUnit, which fills m_grid and m_items; the two table widgets only mirror these. Typing goes
 * the other way: declarationCellTyped copies the cell into m_grid, recompute works on m_grid and
 * writes the result back to the table, with m_showing keeping that write from counting as typing.
 * Sheets are made from m_grid and m_items, so a change has to reach them to be printed or
 * exported. Nothing typed here is stored.
 */
#include "assetuse/forms/Tfrm_sysbb.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "assetuse/forms/DeclarationGridSpans.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "core/util/Process.h"
#include "office/OfficeError.h"
#include "report/LaidOutDocument.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/CellEntry.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

// Silver marks cells that are not filled in: labels, line numbers and placeholder lines. Cyan
// marks results: computed lines, the ninth figure of a line, and column 10 of the items, which
// suggestHandling writes.
const QColor kSilver(192, 192, 192);
const QColor kCyan(0, 221, 221);

// The tool buttons' object names differ between the two declarations.
struct ButtonNames {
    const char *print;
    const char *preview;
    const char *recompute;
    const char *calculator;
};

// The same name can mean different buttons: ToolButton11 prints in the institution form and
// previews in the other, and ToolButton14 recomputes in one and starts the calculator in the
// other. Code that looks a button up by name must know the report type.
ButtonNames NamesOf(ReportType type)
{
    return type == ReportType::Institution ? ButtonNames{"ToolButton11", "ToolButton10", "ToolButton14", "ToolButton13"}
                                           : ButtonNames{"ToolButton12", "ToolButton11", "ToolButton15", "ToolButton14"};
}

QTableWidget *TextGridWidget(const char *name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both headers are hidden because the headings are ordinary cells in the top rows of the grid.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

// Reuses an existing item and changes only its text, so the colours, fonts and alignments that
// buildDeclarationGrid sets once survive every later fill. Only an empty cell gets a new item.
void SetText(QTableWidget *grid, int row, int col, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    item->setText(text);
}

// Makes the four labels that cellClicked fills by position: heading, column, row and cell text.
// They are named after their bar, for example StatusBar2Panel0, so the bar needs its object name
// before this call. The last label takes the remaining width.
QList<QLabel *> StatusPanels(QStatusBar *bar)
{
    QList<QLabel *> panels;
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(u"%1Panel%2"_s.arg(bar->objectName()).arg(i));
        label->setMinimumWidth(i == 0 ? 200 : 40);
        bar->addWidget(label, i == 3 ? 1 : 0);
        panels << label;
    }
    return panels;
}

}  // namespace

Tfrm_sysbb::Tfrm_sysbb(const ui::FormContext &context, ReportType type, QWidget *parent)
    : Form(context, parent), m_layout(LayoutOf(type))
{
    setObjectName(type == ReportType::Institution ? u"frm_sysbb"_s : u"frm_xzsbb"_s);
    setWindowTitle(m_layout.caption);
    auto *bar = new QToolBar(this);
    const ButtonNames names = NamesOf(type);
    printButton = ui::TextBarButton(bar, names.print, u"打  印"_s);
    previewButton = ui::TextBarButton(bar, names.preview, u"预  览"_s);
    exportButton = ui::TextBarButton(bar, "ToolButton3", u"  导EXCEL  "_s);
    recomputeButton = ui::TextBarButton(bar, names.recompute, u"表间计算"_s);
    calculatorButton = ui::TextBarButton(bar, names.calculator, u"计算器"_s);
    closeButton = ui::TextBarButton(bar, "ToolButton8", u"退  出"_s);

    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(bar);
    auto *panel = new QWidget(top);
    panel->setObjectName(u"Panel3"_s);
    auto *filters = new QHBoxLayout(panel);
    Label4 = new QLabel(panel);
    Label4->setObjectName(u"Label4"_s);
    const QStringList handling{u"0 全部"_s, u"1 单位自处理"_s, u"2 主管部门处理"_s, u"3 财政部门处理"_s};
    const QStringList profitLoss{u"0 全部"_s, u"1 盘盈"_s, u"2 盘亏"_s, u"3 挂账"_s};
    ComboBox1 = ui::NamedComboBox("ComboBox1", panel, handling);
    ComboBox2 = ui::NamedComboBox("ComboBox2", panel, profitLoss);
    // Set before the boxes are connected further down, so choosing the default does not start a
    // filter query.
    for (QComboBox *box : {ComboBox1, ComboBox2})
        box->setCurrentText(u"0 全部"_s);
    filters->addWidget(Label4, 1);
    filters->addWidget(new QLabel(u"处置类型："_s, panel));
    filters->addWidget(ComboBox1);
    filters->addWidget(new QLabel(u"损益类型："_s, panel));
    filters->addWidget(ComboBox2);
    topLayout->addWidget(panel);

    ui::UnitListSource source;
    source.codeField = u"dwdm"_s;
    source.shownFields = {u"a1"_s, u"dwdm"_s};
    source.doubleClickDrillsDown = false;   // a click loads; only "上  级" and "下  级" move
    units = new ui::UnitListPanel(db(), session(), source, this);
    units->grid()->setObjectName(u"DBGrid1"_s);
    units->upButton()->setObjectName(u"Button1"_s);
    units->upButton()->setText(u"上  级"_s);
    units->downButton()->setObjectName(u"Button2"_s);
    units->downButton()->setText(u"下  级"_s);
    units->model()->setCaption(u"a1"_s, u"单位名称"_s);
    units->model()->setCaption(u"dwdm"_s, u"单位代码"_s);
    if (type == ReportType::Administrative)
        units->grid()->setColumnWidth(u"a1"_s, 135);

    PageControl1 = ui::SideAndPagesFrame(this, top, units, u"PageControl1"_s);
    auto *declarationPage = new QWidget(PageControl1);
    auto *declarationLayout = new QVBoxLayout(declarationPage);
    StatusBar2 = new QStatusBar(declarationPage);
    StatusBar2->setObjectName(u"StatusBar2"_s);
    StatusBar2->setSizeGripEnabled(false);
    m_declarationPanels = StatusPanels(StatusBar2);
    AdvStringGrid1 = TextGridWidget("AdvStringGrid1", declarationPage);
    declarationLayout->addWidget(StatusBar2);
    declarationLayout->addWidget(AdvStringGrid1, 1);
    PageControl1->addTab(declarationPage, m_layout.declarationTitle);

    auto *itemPage = new QWidget(PageControl1);
    auto *itemLayout = new QVBoxLayout(itemPage);
    StatusBar1 = new QStatusBar(itemPage);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    m_itemPanels = StatusPanels(StatusBar1);
    AdvStringGrid2text = new QLineEdit(itemPage);
    AdvStringGrid2text->setObjectName(u"AdvStringGrid2text"_s);
    AdvStringGrid2text->setFrame(false);
    AdvStringGrid2text->setFont(QFont(u"宋体"_s, 12));
    AdvStringGrid2 = TextGridWidget("AdvStringGrid2", itemPage);
    AdvStringGrid2->setColumnCount(11);
    for (const auto &[col, width] : {std::pair{0, 25}, {1, 148}, {2, 21}, {3, 109}, {4, 64}, {5, 55}, {6, 100},
                                     {7, 141}, {8, 33}, {9, 92}, {10, 98}})
        AdvStringGrid2->setColumnWidth(col, width);
    itemLayout->addWidget(StatusBar1);
    itemLayout->addWidget(AdvStringGrid2text);
    itemLayout->addWidget(AdvStringGrid2, 1);
    PageControl1->addTab(itemPage, m_layout.itemsTitle);

    // Has to run before cellChanged is connected. Setting a font, a colour or an alignment on an
    // item emits that signal too, and m_showing covers only the writing of the texts.
    buildDeclarationGrid();
    showItems({});

    connect(recomputeButton, &QToolButton::clicked, this, [this] { recompute(); });
    connect(previewButton, &QToolButton::clicked, this, [this] { previewPage(); });
    connect(printButton, &QToolButton::clicked, this, [this] { previewPage(); });
    connect(exportButton, &QToolButton::clicked, this, [this] { exportPage(); });
    connect(calculatorButton, &QToolButton::clicked, this, [this] { startCalculator(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::close);
    for (QComboBox *box : {ComboBox1, ComboBox2})
        connect(box, &QComboBox::currentTextChanged, this, [this] { filterItems(); });
    // the unit highlighted (a click, the keys, 上  级 and 下  级, the list opened) is the unit whose
    // declaration shows, and a click on it reads it again: figures typed into the one shown are asked
    // about first, and "否" keeps them with their unit highlighted
    figures = new ui::UnitFigures(*this);
    figures->follow(units, {.show = [this](const QString &) {
                                loadUnit();
                                return true;
                            }});
    connect(AdvStringGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { cellClicked(AdvStringGrid1, m_declarationPanels, row, column); });
    connect(AdvStringGrid2, &QTableWidget::cellClicked, this, [this](int row, int column) {
        cellClicked(AdvStringGrid2, m_itemPanels, row, column);
        // Remembered because suggestHandling works on the cell last clicked, not on the table's
        // current cell.
        m_clickedItem = {column, row, AdvStringGrid2->item(row, column) ? AdvStringGrid2->item(row, column)->text() : QString()};
        AdvStringGrid2text->setText(m_clickedItem.text);
    });
    // the stored lines' figures are typed; the totals, the labels and the empty lines say why not
    ui::OpenCellsToTyping(
        AdvStringGrid1, [this](int row, int column) { return declarationCellRefusal(row, column); },
        [this](const QString &message) { inform(message); });
    connect(AdvStringGrid1, &QTableWidget::cellChanged, this, &Tfrm_sysbb::declarationCellTyped);
    AdvStringGrid1->installEventFilter(this);
    AdvStringGrid2->installEventFilter(this);
    setMainList(AdvStringGrid1);
    setWindowState(windowState() | Qt::WindowMaximized);

    // the operator's unit first (the own unit for its own operators), its declaration shown
    Form::run([this] { units->openUnit(session().CurUnitCode); });
    // a list that highlights no unit shows the empty lines
    if (figures->chosenUnit().isEmpty())
        loadUnit();
    // the form stores nothing: figures typed for a computation are asked about before 退出 drops them
    trackTypedData(AdvStringGrid1);
}

// Reacts to a key released while a grid itself has the focus: the declaration is recomputed, and
// the items get a handling suggested. The event is passed on to the base class, so the grid still
// handles the key as usual.
bool Tfrm_sysbb::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == AdvStringGrid1)
            recompute(true);
        else if (watched == AdvStringGrid2)
            suggestHandling();
    }
    return Form::eventFilter(watched, event);
}

// Lays out the fixed form: four heading rows, then two halves side by side. Columns 0 to 10 hold
// the lines up to lastLeftLine and columns 11 to 21 the lines after it. Each half has a label, a
// line number and nine figures.
void Tfrm_sysbb::buildDeclarationGrid()
{
    QTableWidget *g = AdvStringGrid1;
    g->setColumnCount(22);
    g->setRowCount(m_layout.gridRows());
    static const int widths[22] = {170, 22, 120, 90, 90, 90, 90, 90, 90, 89, 124, 196, 29, 94, 92, 95, 93, 93, 93, 91, 95, 95};
    for (int c = 0; c < 22; ++c)
        g->setColumnWidth(c, widths[c]);
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, 21);
    SpanDeclarationHeadings(g);
    m_grid = EmptyDeclarationGrid(m_layout);
    // Creates the item of every cell. The loop below uses the items without a null test, so the
    // empty grid must cover all rows and all 22 columns.
    showDeclarationGrid();
    QFont bold = g->font();
    bold.setBold(true);
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < 22; ++c) {
            QTableWidgetItem *item = g->item(r, c);
            if (r < 4) {
                item->setFont(bold);
                if (c != 11)
                    item->setTextAlignment(Qt::AlignCenter);
                continue;
            }
            const bool right = c >= 11;
            const int line = right ? r - 3 + m_layout.lastLeftLine : r - 3;
            const int k = c - (right ? 12 : 1);
            const LineKind kind = line <= m_layout.lastLine ? m_layout.kindOf(line) : LineKind::Placeholder;
            if (k <= 0) {
                item->setBackground(kSilver);
                if (c == 12)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else if (kind == LineKind::Placeholder) {
                item->setBackground(kSilver);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                if (k == 9 || kind == LineKind::Computed)
                    item->setBackground(kCyan);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
}

// Returns the reason a cell may not be typed into, or an empty string when it may. The arithmetic
// is the same as in buildDeclarationGrid and has to change together with it, or the colours and
// the refusals would disagree. The label test comes before the placeholder test, so the label of
// an empty line is refused as a label.
QString Tfrm_sysbb::declarationCellRefusal(int row, int column) const
{
    if (row < 4 || column < 0 || column >= 22)
        return u"表头不能修改。"_s;
    const bool right = column >= 11;
    const int line = right ? row - 3 + m_layout.lastLeftLine : row - 3;
    const int k = column - (right ? 12 : 1);
    const LineKind kind = line <= m_layout.lastLine ? m_layout.kindOf(line) : LineKind::Placeholder;
    if (k <= 0)
        return u"项目和行次不能修改。"_s;
    if (kind == LineKind::Placeholder)
        return u"该行不填数。"_s;
    if (k == 9 || kind == LineKind::Computed)
        return u"该单元格由表间计算得出，不能直接填写。"_s;
    return {};
}

void Tfrm_sysbb::declarationCellTyped(int row, int column)
{
    // While showDeclarationGrid writes, m_showing is set. Without this test each cell written by
    // recompute would call recompute again. The bounds are checked against m_grid, which is what
    // gets written.
    if (m_showing || row < 0 || row >= m_grid.size() || column < 0 || column >= m_grid.at(row).size())
        return;
    const QTableWidgetItem *item = AdvStringGrid1->item(row, column);
    m_grid[row][column] = item ? item->text().trimmed() : QString();
    recompute(true);
}

// Copies m_grid into the table. The rollback object restores m_showing on every way out, so typing
// is noticed again afterwards.
void Tfrm_sysbb::showDeclarationGrid()
{
    const QScopedValueRollback showing(m_showing, true);
    for (int r = 0; r < m_grid.size(); ++r)
        for (int c = 0; c < m_grid.at(r).size(); ++c)
            SetText(AdvStringGrid1, r, c, m_grid.at(r).at(c));
}

// Replaces the item page and m_items together. Row 0 holds the headings, so the first item is row
// 1. clearContents deletes the old items with their formatting, which is why alignment and colours
// are set anew on each call, unlike in the declaration grid.
void Tfrm_sysbb::showItems(const QList<DeclaredItem> &items)
{
    m_items = ItemGrid(items);
    AdvStringGrid2->clearContents();
    AdvStringGrid2->setRowCount(int(m_items.size()));
    AdvStringGrid2->setRowHeight(0, 73);
    for (int r = 0; r < m_items.size(); ++r)
        for (int c = 0; c < m_items.at(r).size(); ++c) {
            SetText(AdvStringGrid2, r, c, m_items.at(r).at(c));
            QTableWidgetItem *item = AdvStringGrid2->item(r, c);
            if (r == 0)
                item->setTextAlignment(Qt::AlignCenter);
            else if (c == 2)
                item->setBackground(kSilver);
            else if (c == 10)
                item->setBackground(kCyan);
        }
}

void Tfrm_sysbb::loadUnit()
{
    m_unitCode = units->currentUnitCode();
    m_unitName = units->units().value(u"a1"_s).toString().trimmed();
    Label4->setText(m_unitName);
    // Forgotten with the old unit, so that the same message is told again if it also applies to
    // the new one.
    m_toldStop.clear();
    // The figures typed for the former unit are about to be replaced, so they no longer count as
    // typed data to ask about.
    typedDataSaved();
    Declaration declaration;
    const QString code = m_unitCode;
    // No unit, or a failed load, ends in the empty form and an empty item list, so the figures of
    // the former unit never stand under the new name.
    if (code.isEmpty() ||
        !run([&] { declaration = LoadDeclaration(db(), unitScopeOfVisibleUnits(), m_layout, code); })) {
        m_grid = EmptyDeclarationGrid(m_layout);
        showDeclarationGrid();
        showItems({});
        return;
    }
    m_grid = declaration.grid;
    showDeclarationGrid();
    showItems(declaration.items);
}

// Computes in m_grid and shows the result even when the computation stopped with a message. With
// onKey set, a message equal to the last one told is kept silent, so typing on through an
// unbalanced form does not bring it up at every key. A run without a stop clears the memory, and
// the message is told afresh the next time. Without onKey it is told each time.
void Tfrm_sysbb::recompute(bool onKey)
{
    const std::optional<QString> stopped = Recompute(m_layout, m_grid);
    showDeclarationGrid();
    if (!stopped) {
        m_toldStop.clear();
        return;
    }
    if (onKey && *stopped == m_toldStop)
        return;
    m_toldStop = *stopped;
    inform(*stopped);
}

// Reads the items again with both filter texts and replaces only the item page; the declaration
// and its typed figures stay. The filtered rows become m_items, so preview and export of that page
// contain just these. If the query fails, the former rows remain.
void Tfrm_sysbb::filterItems()
{
    if (m_unitCode.isEmpty())
        return;
    QList<DeclaredItem> items;
    const QString code = m_unitCode;
    if (run([&] {
            items = FilteredItems(db(), unitScopeOfVisibleUnits(), m_layout, code, ComboBox1->currentText(),
                                  ComboBox2->currentText());
        }))
        showItems(items);
}

void Tfrm_sysbb::suggestHandling()
{
    const int row = m_clickedItem.row;
    // Only a click in column 3 of an item row counts. Row 0 is the heading, and the upper bound
    // matters because a shorter list may have been shown since the click.
    if (m_clickedItem.column != 3 || row < 1 || row >= m_items.size())
        return;
    std::optional<QString> handling;
    if (!run([&] {
            // Works from columns 5 and 3 of the row. The limit is read through a callback, so the
            // database is asked only for a class code that SuggestHandling wants to know about.
            handling = SuggestHandling(m_layout, m_items.at(row).value(5), m_items.at(row).value(3),
                                       [&](const QString &classCode) { return ReadHandlingLimit(db(), m_layout, classCode); });
        }))
        return;
    // No suggestion leaves column 10 as it was. A suggestion goes into m_items as well as into the
    // cell, since the sheets are made from m_items.
    if (handling) {
        m_items[row][10] = *handling;
        SetText(AdvStringGrid2, row, 10, *handling);
    }
    m_clickedItem.text = m_items.at(row).value(3);
    m_itemPanels.at(3)->setText(m_clickedItem.text);
    AdvStringGrid2text->setText(m_clickedItem.text);
}

// Serves both grids. Column and row are shown counted from 0, and the heading is the text in row 0
// of the column. A cell without an item gives an empty text.
void Tfrm_sysbb::cellClicked(QTableWidget *grid, const QList<QLabel *> &panels, int row, int column)
{
    const QTableWidgetItem *heading = grid->item(0, column);
    const QTableWidgetItem *cell = grid->item(row, column);
    panels.at(0)->setText(u"【"_s + (heading ? heading->text() : QString()) + u"】"_s);
    panels.at(1)->setText(QString::number(column));
    panels.at(2)->setText(QString::number(row));
    panels.at(3)->setText(cell ? cell->text() : QString());
}

// Index 0 is the declaration because its tab is added first in the constructor; any other index
// means the items. The sheet is built from m_grid or m_items and not from the table widgets.
DeclarationSheet Tfrm_sysbb::shownSheet() const
{
    return PageControl1->currentIndex() == 0 ? DeclarationSheetOf(m_layout, m_grid, m_unitName)
                                             : ItemSheetOf(m_layout, m_items, m_unitName);
}

void Tfrm_sysbb::previewPage()
{
    const DeclarationSheet sheet = shownSheet();
    const QString path = QDir(ProgramDir()).filePath(u"临时.xlsx"_s);
    report::LaidOutDocument document;
    // The workbook is written to the program's directory before the preview is made, in one run.
    // If the file cannot be written, no preview opens. Both come from the same sheet, so they
    // agree.
    if (!run([&] {
            WriteSheet(sheet, path);
            document = SheetPreviewDocument(sheet);
        }))
        return;
    preview(document, true);
}

// Tells of the export only after the file was written, and returns false when writing failed.
bool Tfrm_sysbb::exportTo(const QString &path)
{
    const DeclarationSheet sheet = shownSheet();
    if (!run([&] { WriteSheet(sheet, path); }))
        return false;
    inform(u"数据导出完成！"_s);
    return true;
}

void Tfrm_sysbb::exportPage()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileKind::Spreadsheet;
    request.filters = u"*.xlsx (*.xlsx)"_s;
    // The suggested name is that of the sheet in front, so the two pages are offered under the
    // names of their own sheets.
    request.suggestedName = shownSheet().name + u".xlsx"_s;
    request.defaultSuffix = u"xlsx"_s;
    const QString path = ui::AskSaveFileName(this, request);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (!path.isEmpty())
        exportTo(path);
}

void Tfrm_sysbb::startCalculator()
{
    // The message names the program that was tried, so a wrong path or a missing program can be
    // recognised.
    if (!StartProgram(CalculatorProgram(), {}, AtExit::KeepRunning))
        showError(u"无法启动计算器：%1"_s.arg(CalculatorProgram()));
}

}  // namespace quorin::assetuse

#include "moc_Tfrm_sysbb.cpp"
