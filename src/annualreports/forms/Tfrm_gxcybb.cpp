/*
 * Builds the report window and moves one unit's yearly figures between the sheets and the
 * database. Highlighting a unit sets m_unit and fetches its report. Fetching fills the grids and
 * keeps the rows it loaded in m_loaded, which the next save hands back together with the grid
 * texts. Grids, sheet definitions and report cells are matched by position, so all three must keep
 * the order of IndustrySheets().
 */
#include "annualreports/forms/Tfrm_gxcybb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/SheetTableGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

const QColor kHeadingColour(181, 169, 250);
// The fixed front part of the label; the unit's name is appended to this constant each time, so an
// earlier name never stays in the line.
const QString kUnitLine = u"编报单位(全称): "_s;

}  // namespace

Tfrm_gxcybb::Tfrm_gxcybb(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_gxcybb"_s);
    setWindowTitle(u"普通高小校办产业统计表"_s);
    setWindowState(windowState() | Qt::WindowMaximized);
    auto *outer = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    const QStringList captions = {u"保存"_s, u"计算"_s, u"提数"_s, u"退出"_s};
    // The position in captions sets both the object name and the index in tools: i = 0 gives
    // ToolButton1 and tools[0]. The click connections below rely on these indexes, so a reordered
    // caption needs its connection moved too.
    for (int i = 0; i < captions.size(); ++i) {
        tools << ui::CommandButton(u"ToolButton%1"_s.arg(i + 1), captions.at(i), this);
        bar->addWidget(tools.last());
    }
    bar->addStretch(1);
    outer->addLayout(bar);

    auto *body = new QSplitter(this);
    PageControl2 = new ui::UnitPane(db(), session(), body, u"PageControl2"_s);
    units = PageControl2->addListPage({.caption = u"树形结构"_s});
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    CheckListBox1 = PageControl2->addTickPage({.caption = u"单位列表"_s, .heading = u"单位列表"_s});
    body->addWidget(PageControl2);

    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(ui::HeadingLabel(u"普通高小校办产业统计表"_s, right), 0, Qt::AlignHCenter);
    auto *header = new QHBoxLayout;
    unitLine = new QLabel(kUnitLine, right);
    unitLine->setObjectName(u"Label2"_s);
    header->addWidget(unitLine, 1);
    header->addWidget(new QLabel(u"报告期：20"_s, right));
    // The label before the box ends in "20" and the items are two digits, so "08" reads as
    // 2008年12月31日. The same two-digit text is passed on as the year when fetching and saving.
    opdata = ui::NamedComboBox("opdata", right,
                               {u"06"_s, u"07"_s, u"08"_s, u"09"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s});
    opdata->setCurrentText(u"08"_s);
    header->addWidget(opdata);
    header->addWidget(new QLabel(u"年12月31日"_s, right));
    header->addStretch(1);
    header->addWidget(new QLabel(u"单位:元"_s, right));
    rightLayout->addLayout(header);

    PageControl1 = new QTabWidget(right);
    PageControl1->setObjectName(u"PageControl1"_s);
    for (const IndustrySheet &sheet : IndustrySheets()) {
        auto *g = new ui::SheetTableGrid(sheet, {sheet.grid, sheet.headings, sheet.widths, sheet.headingRows,
                                                 kHeadingColour, true},
                                         PageControl1);
        // Rows past the sheet's own length are hidden, not removed, so loops up to kIndustryRows
        // hold for every grid.
        for (int row = sheet.shownRows + 1; row <= kIndustryRows; ++row)
            g->table()->setRowHidden(row, true);
        connect(g, &ui::SheetTableGrid::refused, this, [this](const QString &message) { refuse(message); });
        grids << g;
        PageControl1->addTab(g, sheet.tab);
    }
    rightLayout->addWidget(PageControl1, 1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1000});
    outer->addWidget(body, 1);

    connect(tools[0], &QPushButton::clicked, this, [this] { storeReport(); });
    connect(tools[1], &QPushButton::clicked, this, [this] { prepareSheets(); });
    connect(tools[2], &QPushButton::clicked, this, [this] { fetchReport(); });
    connect(tools[3], &QPushButton::clicked, this, &QDialog::reject);
    // the unit highlighted (a click, the keys, 上级 and 下级, the list opened) is the unit whose
    // report shows
    figures = new ui::UnitFigures(*this);
    // The code handed to the callback is ignored; chooseClickedUnit reads the list's current row
    // itself. This has to be in place before openUnit below, so that the unit highlighted on
    // opening is shown as well.
    figures->follow(units, {.show = [this](const QString &) { return chooseClickedUnit(); }});
    // Connected only after the tabs are added, because adding the first tab already emits
    // currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrm_gxcybb::tabEntered);

    prepareSheets();
    const QString current = session().CurUnitCode;
    run([&] { units->openUnit(current); });
    // what the clerk types into the sheets is asked about before Escape drops it
    trackTypedData(PageControl1);
}

// Finds a sheet by the object name of its inner table; null when no sheet bears that name.
ui::SheetTableGrid *Tfrm_gxcybb::grid(const QString &name) const
{
    for (ui::SheetTableGrid *g : grids)
        if (g->table()->objectName() == name)
            return g;
    return nullptr;
}

void Tfrm_gxcybb::prepareSheets()
{
    const QList<IndustrySheet> &sheets = IndustrySheets();
    for (int i = 0; i < sheets.size(); ++i) {
        // Row numbers go in first, hidden rows included, so the texts read for
        // PreparedIndustryCells already contain them.
        for (int row = 1; row <= kIndustryRows; ++row)
            grids[i]->setCellText(row, 1, QString::number(row));
        grids[i]->showTexts(PreparedIndustryCells(sheets.at(i), grids[i]->texts()), false);
    }
}

bool Tfrm_gxcybb::fetchReport()
{
    // The report is read into a local first, so a failed read leaves the sheets and m_loaded as
    // they were.
    IndustryReport report;
    const QString code = m_unit.code;
    const QString year = opdata->currentText();
    if (!run([&] { report = FetchIndustryReport(db(), unitScopeOfVisibleUnits(), code, year); }))
        return false;
    // value(i) yields an empty set of cells when the report has fewer entries than there are
    // grids, where at(i) would be out of range.
    for (int i = 0; i < grids.size(); ++i)
        grids[i]->showTexts(report.cells.value(i), false);
    m_loaded = report.loaded;
    typedDataSaved();
    return true;
}

bool Tfrm_gxcybb::storeReport()
{
    if (!confirm(ui::Question::Change, u"确定要要保存数据吗！将覆盖之前该日期的数据？"_s))
        return false;
    IndustryReportSave save{m_unit, opdata->currentText(), {}, m_loaded};
    // Texts are appended in grid order, so entry i of save.cells belongs to sheet i.
    for (ui::SheetTableGrid *g : grids)
        save.cells << g->texts();
    QList<IndustryStoredRow> stored;
    if (!run([&] { stored = SaveIndustryReport(db(), unitScopeOfVisibleUnits(), save); }))
        return false;
    // Replaced only after a successful save, so a second save without a fetch in between hands
    // over the rows just stored, not those of the earlier fetch.
    m_loaded = stored;
    typedDataSaved();
    inform(u"数据保存完成！"_s);
    return true;
}

bool Tfrm_gxcybb::chooseClickedUnit()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty())
        return false;
    const IndustryUnit unit{code, units->units().value(u"a1"_s).toString().trimmed(),
                            units->units().value(u"updwdm"_s).toString().trimmed()};
    QStringList lines;
    // else the report shown stays, with its unit
    if (!run([&] { lines = IndustryUnitLines(db(), unitScopeOfVisibleUnits(), unit); }))
        return false;
    PageControl2->listToTick(lines);
    unitLine->setText(kUnitLine + unit.name);
    // Must be set before fetchReport, which takes the unit code from m_unit and not from the list.
    m_unit = unit;
    fetchReport();
    return true;
}

void Tfrm_gxcybb::tabEntered(int index)
{
    // Qt reports index -1 when no tab is current, and that would be out of range for the sheet
    // list.
    if (index >= 0)
        clearHeadings(index);
}

void Tfrm_gxcybb::clearHeadings(int sheet)
{
    // Collects an empty text for columns 1 and 2 of each cleared row, so two such rows give four
    // entries. A sheet without cleared rows passes an empty set.
    report::SheetCells emptied;
    for (int row : IndustrySheets().at(sheet).clearedRows)
        for (int column = 1; column <= 2; ++column)
            emptied.insert(IndustryCellName(row, column), QString());
    grids[sheet]->showTexts(emptied, false);
}

}  // namespace quorin::annualreports

#include "moc_Tfrm_gxcybb.cpp"
