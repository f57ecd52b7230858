/*
 * Shows one unit's vehicle report in four editable or computed tables and carries it through
 * loading, rebuilding, checking, saving, printing and export. Highlighting a unit or typing a date
 * leads to loadReport, which fills the tables and records the unit, the date and the stored lines
 * they came from. Later steps work on that record, not on the list or the date box. The tables
 * themselves hold the working data: each step reads them back as a report, passes it to the report
 * logic and shows the result. Saving goes through the check first, because the check also computes
 * the summary line.
 */
#include "financereports/forms/Tfrm_gwycqcb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "financereports/forms/AppendixCellDelegate.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

const QStringList kCoverNotes{
    u"说明："_s,
    u"1栏1行根据事业单位法人证书填写；"_s,
    u"1栏2行按照实际情况填写序号：1.中央级；2.省级；3.市级；4.县级及以下；"_s,
    u"1栏3行按照实际情况填写序号：1.一级；2.二级；3.三级；4.四级及以下；"_s,
    u"1栏4行按照所在省份填写序号:1.京2.津3.冀4.晋5.蒙6.辽7.大连8.吉9.黑10.沪11.苏12.浙13.宁波14.皖15.闽16.厦门17.赣18.鲁"
    u"19.青岛20.豫21.鄂22.湘23.粤24.深圳25.桂26.琼27.渝28.川29.黔30.云31.藏32.陕33.甘34.青35.宁36.新；"_s,
    u"1栏5行按照实际情况填写序号：1.事业单位财务会计制度；2.民办非营利组织会计制度；"_s,
    u"1栏7行填写编制部门核定的单位人数；"_s,
    u"1栏8行根据2011年决算数据填写单位实有人数。"_s,
};

const QString kInstructions =
    u"报表说明\n\n"
    u"一、表1至表3由事业单位填报；表4由中央主管部门汇总填报；表5由地方财政部门汇总所属事业单位情况填报。\n\n"
    u"二、清查的车辆是作为固定资产登记入账、在公安交通管理部门登记注册的机动车辆。\n\n"
    u"三、车辆类型按照《机动车类型 术语和定义》（GA802-2008）填列，其中客车指除轿车、越野车以外的载客汽车。"_s;

}  // namespace

// Opening the unit list here loads no report, because the list's follower is ready only once
// m_shown is set by the first showEvent. The blank templates go in before typed data is tracked.
// Until a load succeeds m_unit is empty, and checkReport refuses to go on.
Tfrm_gwycqcb::Tfrm_gwycqcb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_gwycqcb"_s);
    setWindowTitle(u"事业单位公务用车清查报表"_s);
    build();
    // the unit list on the current unit, the empty tables
    run([this] { units->openUnit(session().CurUnitCode); });
    showReport(VehicleReportTemplates());
    // what the clerk types into the tables is asked about before Escape, another unit or another
    // date drops it
    trackTypedData(RzPageControl1);
}

void Tfrm_gwycqcb::build()
{
    // The tool bar and unit panel come first because the frame takes them both and creates
    // RzPageControl1, which buildPages needs as the parent of its tabs.
    QWidget *bar = buildToolBar();
    QWidget *side = buildUnitPanel();
    RzPageControl1 = ui::SideAndPagesFrame(this, bar, side, u"RzPageControl1"_s);
    buildPages();
    resize(1200, 700);
}

QWidget *Tfrm_gwycqcb::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    tool_ck = ui::TextBarButton(ToolBar1, "tool_ck", u"查  看"_s);
    ToolButton1 = ui::TextBarButton(ToolBar1, "ToolButton1", u"重新统计"_s);
    ToolButton4 = ui::TextBarButton(ToolBar1, "ToolButton4", u"审核计算"_s);
    ToolButton2 = ui::TextBarButton(ToolBar1, "ToolButton2", u"     保   存     "_s);
    ToolButton7 = ui::TextBarButton(ToolBar1, "ToolButton7", u"打  印"_s);
    ToolButton8 = ui::TextBarButton(ToolBar1, "ToolButton8", u"导Excel"_s);
    ToolButton9 = ui::TextBarButton(ToolBar1, "ToolButton9", u"直 报"_s);
    ToolButton10 = ui::TextBarButton(ToolBar1, "ToolButton10", u"接收"_s);
    ToolButton5 = ui::TextBarButton(ToolBar1, "ToolButton5", u"退出"_s);
    ui::HideBarWidget(ToolBar1, tool_ck);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(new QLabel(u"报表日期："_s, ToolBar1));
    startdate = ui::NamedDateInput("startdate", ToolBar1, u"报表日期"_s);
    // The default date is set before dateEdited is connected, so it starts no load of its own.
    ui::SetDateText(startdate, u"2011-12-31"_s);
    startdate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);   // not stretched over the bar
    ToolBar1->addWidget(startdate);

    connect(tool_ck, &QToolButton::clicked, this, &Tfrm_gwycqcb::loadReport);
    connect(ToolButton1, &QToolButton::clicked, this, &Tfrm_gwycqcb::rebuildLines);
    connect(ToolButton4, &QToolButton::clicked, this, &Tfrm_gwycqcb::checkReport);
    connect(ToolButton2, &QToolButton::clicked, this, &Tfrm_gwycqcb::saveReport);
    connect(ToolButton7, &QToolButton::clicked, this, &Tfrm_gwycqcb::printPage);
    connect(ToolButton8, &QToolButton::clicked, this, &Tfrm_gwycqcb::exportWorkbook);
    connect(ToolButton9, &QToolButton::clicked, this, [this] { inform(u"该版本功能未开放！"_s); });
    // the receive command reads nothing of the file chosen
    connect(ToolButton10, &QToolButton::clicked, this,
            [this] { ui::AskOpenFileName(this, {ui::FileKind::Database, u"接收"_s, u"*.dbs"_s}); });
    connect(ToolButton5, &QToolButton::clicked, this, &QDialog::close);
    // a date typed whole loads the report of it; what was typed for the date shown is asked about
    // first, and "否" keeps it with its date
    connect(startdate, &ui::DateInput::dateEdited, this, [this] {
        // Before the first showing a date change needs no load: showEvent reads whatever date
        // stands in the box then.
        if (!m_shown)
            return;
        if (!typedDataMayBeDropped()) {
            // m_date is the date of the last successful load, so going back to it matches the box
            // to the tables that stay.
            ui::SetDateText(startdate, m_date);
            return;
        }
        loadReport();
    });
    return ToolBar1;
}

QWidget *Tfrm_gwycqcb::buildUnitPanel()
{
    auto *side = new QTabWidget(this);
    side->setObjectName(u"RzPageControl2"_s);
    auto *tree = new QWidget(side);
    auto *column = new QVBoxLayout(tree);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"单位查找："_s, tree));
    GET_dwname = ui::NamedLineEdit("GET_dwname", tree);   // no action on this form
    search->addWidget(GET_dwname);
    column->addLayout(search);
    ui::UnitListSource source;
    source.serialCaption = u"编号"_s;
    units = new ui::UnitListPanel(db(), session(), source, tree);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    units->grid()->setObjectName(u"DBGrid1"_s);
    column->addWidget(units, 1);
    side->addTab(tree, u"树形结构"_s);
    // the unit highlighted (a click, the keys, 上级 and 下级) is the unit whose report shows, from the
    // opening on
    figures = new ui::UnitFigures(*this);
    figures->follow(units, {.show = [this](const QString &) { return chooseUnit(); }, .ready = [this] { return m_shown; }});
    return side;
}

void Tfrm_gwycqcb::buildPages()
{
    // Builds one table page and hands back its grid and, through memo, its note box. The box is
    // named before the tab is added, so the count is still that of the earlier pages: 0 gives
    // Memo1 for the first page and 3 gives Memo4 for the last.
    const auto addPage = [this](const char *grid, const QString &caption, QPlainTextEdit **memo) {
        auto *tab = new QWidget(RzPageControl1);
        auto *box = new QVBoxLayout(tab);
        auto *table = new ui::TemplateGrid(grid, tab);
        table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        box->addWidget(table, 1);
        // the note box below the table takes no typing
        *memo = new QPlainTextEdit(tab);
        (*memo)->setObjectName(u"Memo%1"_s.arg(RzPageControl1->count() + 1));
        (*memo)->setReadOnly(true);
        box->addWidget(*memo);
        RzPageControl1->addTab(tab, caption);
        return table;
    };
    adv_fmb = addPage("adv_fmb", u"一、单位情况表"_s, &Memo1);
    Memo1->setPlainText(kCoverNotes.join(u"\n"_s));
    adv_bb2 = addPage("adv_bb2", u"二、单位车辆明细表"_s, &Memo2);
    adv_bb3 = addPage("adv_bb3", u"三、单位汇总表"_s, &Memo3);
    adv_bb4 = addPage("adv_bb4", u"四、 部门汇总表"_s, &Memo4);
    // the boxes with nothing to say stay low
    for (QPlainTextEdit *memo : {Memo2, Memo3, Memo4})
        memo->setMaximumHeight(memo->fontMetrics().height() * 4);
    // Added last, so the tables keep the page indexes 0 to 3. chooseUnit and checkReport jump to
    // pages by these numbers, and printPage passes the index on; a page inserted earlier would
    // shift them.
    auto *note = new QPlainTextEdit(kInstructions, RzPageControl1);
    note->setObjectName(u"reportNotes"_s);
    note->setReadOnly(true);
    RzPageControl1->addTab(note, u"报表说明"_s);

    // A view does not own its item delegate in Qt, so each delegate gets its grid as parent and
    // goes with it.
    adv_fmb->setItemDelegate(new AppendixCellDelegate(context(), VehicleCoverEditor, adv_fmb));
    adv_bb2->setItemDelegate(new AppendixCellDelegate(context(), VehicleLineEditor, adv_bb2));
    connect(adv_bb2, &QTableWidget::cellClicked, this, &Tfrm_gwycqcb::lineCellClicked);
    setMainList(adv_bb2);
}

void Tfrm_gwycqcb::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_shown)
        return;
    // Set before the load, so a window hidden and shown again keeps its tables and what was typed
    // in them.
    m_shown = true;
    loadReport();
}

QString Tfrm_gwycqcb::reportDate() const
{
    return ui::DateText(startdate);
}

// Copies the highlighted row into a plain value, so the result no longer depends on where the list
// moves. With no open list or no current row the unit comes back empty; its empty code is what
// checkReport tests for.
VehicleUnit Tfrm_gwycqcb::chosenUnit() const
{
    SharedQuery &rows = units->units();
    VehicleUnit unit;
    if (!rows.isOpen() || !rows.hasCurrentRow())
        return unit;
    const auto text = [&rows](const char *field) { return rows.value(QString::fromLatin1(field)).toString().trimmed(); };
    unit.code = text("dwdm");
    unit.name = text("a1");
    unit.level = text("xx_1");
    unit.summary = text("hzbz") == u"汇总"_s;
    unit.dwzyzz = text("dwzyzz");
    unit.a11 = text("a11");
    unit.cz_ysjc = text("cz_ysjc");
    unit.yl1 = text("yl1");
    return unit;
}

VehicleReport Tfrm_gwycqcb::shownReport() const
{
    return {adv_fmb->shownLayout(), adv_bb2->shownLayout(), adv_bb3->shownLayout(), adv_bb4->shownLayout()};
}

// Loads a layout and then takes the edit flag off cells that must not be typed into. Cells are
// only locked here, not unlocked. Headings and labels are locked in all tables and adv_bb4 is
// locked whole. In adv_bb2 the column decides as well, and in adv_bb3 just the last column stays
// open: with 8 columns, that is index 7.
void Tfrm_gwycqcb::showTable(ui::TemplateGrid *grid, const report::GridTemplate &layout)
{
    grid->loadTemplate(layout);
    const bool typed = grid == adv_fmb || grid == adv_bb2 || grid == adv_bb3;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem *item = grid->item(r, c);
            if (!item)
                continue;
            bool editable = typed && r >= layout.fixedRows && !layout.isLabelCell(c, r);
            if (grid == adv_bb2)
                editable = editable && VehicleLineCellTyped(c);
            if (grid == adv_bb3)   // the summary line is computed; its last column is free
                editable = editable && c == grid->columnCount() - 1;
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
}

void Tfrm_gwycqcb::showLines(const report::GridTemplate &lines)
{
    showTable(adv_bb2, lines);
    // The row is hidden, not removed, so grid rows and template rows keep the same numbers.
    // lineCellClicked relies on this when it passes a clicked row straight to the template. It is
    // hidden again after each load.
    adv_bb2->setRowHidden(2, true);
    const QIcon insert = style()->standardIcon(QStyle::SP_FileDialogNewFolder);
    const QIcon remove = style()->standardIcon(QStyle::SP_DialogDiscardButton);
    // the two button cells show their pictures only
    for (int r = kFirstVehicleLine; r < adv_bb2->rowCount(); ++r)
        for (int c : {0, 1})
            if (QTableWidgetItem *item = adv_bb2->item(r, c)) {
                // The cell's text is painted in its background colour instead of being cleared, so
                // it is still there when the table is read back.
                item->setIcon(c == 0 ? insert : remove);
                item->setForeground(item->background());
                item->setToolTip(c == 0 ? u"插入行"_s : u"删除行"_s);
            }
}

void Tfrm_gwycqcb::showReport(const VehicleReport &report)
{
    showTable(adv_fmb, report.cover);
    showLines(report.lines);
    showTable(adv_bb3, report.summary);
    showTable(adv_bb4, report.department);
}

void Tfrm_gwycqcb::setDataButtons(bool enabled)
{
    // Only rebuilding, checking and saving are switched; printing and export stay available for a
    // summary unit.
    for (QToolButton *button : {ToolButton1, ToolButton4, ToolButton2})
        button->setEnabled(enabled);
}

void Tfrm_gwycqcb::commitOpenEditors()
{
    // an open editor gives its text back when its cell stops being current
    for (ui::TemplateGrid *grid : {adv_fmb, adv_bb2, adv_bb3, adv_bb4}) {
        // Leaving the cell and returning to it commits the text and keeps the clerk's place. A
        // grid without a current cell is unaffected.
        const QModelIndex current = grid->currentIndex();
        grid->setCurrentIndex({});
        grid->setCurrentIndex(current);
    }
}

bool Tfrm_gwycqcb::loadReport()
{
    return run([this] {
        const VehicleUnit unit = chosenUnit();
        const QString date = reportDate();
        // Everything is loaded before any member changes. If this fails, the old tables stay
        // together with their own unit, date and stored lines, so a later save cannot mix two
        // reports.
        const LoadedVehicleReport loaded = LoadVehicleReport(db(), unitScopeOfVisibleUnits(), unit, date);
        m_unit = unit;
        figures->setUnits({figures->chosenUnit()});
        m_date = date;
        m_loaded = loaded.loaded;
        showReport(loaded.report);
        // a summary unit's tables are its department summary, not a report of its own
        setDataButtons(!unit.summary);
        // Comes after the tables are filled, so the fresh report counts as having nothing typed.
        typedDataSaved();
    });
}

bool Tfrm_gwycqcb::chooseUnit()
{
    if (!loadReport())
        return false;
    // A summary unit's figures are on the department page, index 3. For another unit the page in
    // view stays, so the same table can be followed from unit to unit.
    if (m_unit.summary)
        RzPageControl1->setCurrentIndex(3);
    return true;
}

void Tfrm_gwycqcb::rebuildLines()
{
    run([this] {
        const VehicleUnit &unit = m_unit;
        // Uses the unit and date of the tables shown, even if the date box differs. The lines are
        // built before either table is replaced, so a failure leaves both as they were. m_loaded
        // is not touched, so a later save still passes the lines as they were last loaded or
        // saved.
        const report::GridTemplate lines = RebuildVehicleLines(db(), unitScopeOfVisibleUnits(), unit, m_date);
        // the summary line of other lines goes: the table starts again, with the unit's name
        report::GridTemplate summary = VehicleSummaryTemplate();
        summary.texts.insert(QPoint(2, 2), unit.name);
        // The points are column first, then row: this one is column 1 of the first line row, while
        // the one above is column 2, row 2.
        summary.texts.insert(QPoint(1, kFirstVehicleLine), unit.name);
        showLines(lines);
        showTable(adv_bb3, summary);
    });
}

bool Tfrm_gwycqcb::checkReport()
{
    // Text in an open editor is not yet in the table, and the check would miss it.
    commitOpenEditors();
    if (m_unit.code.isEmpty()) {
        inform(NoVehicleUnitText());
        return false;
    }
    VehicleReport report = shownReport();
    const VehicleCheck check = CheckVehicleReport(report);
    // The check works on a copy read from the screen, so the summary has to be put back into its
    // table. This happens even when the check fails.
    showTable(adv_bb3, report.summary);
    if (check.passed)
        return true;
    inform(check.message);
    // Table numbers run one ahead of page indexes: table 2 is page 1 and table 1 is page 0. The
    // page is brought up first, then the cell at fault is made current. For other table numbers
    // the message alone is shown.
    if (check.table == 2) {
        RzPageControl1->setCurrentIndex(1);
        adv_bb2->setCurrentCell(check.row, check.column);
    } else if (check.table == 1) {
        RzPageControl1->setCurrentIndex(0);
        adv_fmb->setCurrentCell(check.row, check.column);
    }
    return false;
}

void Tfrm_gwycqcb::saveReport()
{
    if (!checkReport())
        return;
    run([this] {
        // Read again after the check, because checkReport has just put the computed summary on the
        // screen and that is what gets stored.
        VehicleReport report = shownReport();
        // The result becomes the loaded state for the next save, so two saves in a row do not
        // start from the same old lines. If the save fails, m_loaded stays and the typing still
        // counts as unsaved.
        m_loaded = SaveVehicleReport(db(), unitScopeOfVisibleUnits(), {m_unit, m_date, m_loaded}, report);
        typedDataSaved();
        inform(VehicleReportSavedText());
    });
}

void Tfrm_gwycqcb::printPage()
{
    preview(VehicleReportDocument(shownReport(), RzPageControl1->currentIndex()));
}

void Tfrm_gwycqcb::exportWorkbook()
{
    const VehicleReport report = shownReport();
    const QString path =
        ui::AskExcelSavePath(this, VehicleWorkbookName(m_date, report) + u".xlsx"_s, u"导出公务用车清查报表"_s);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (!path.isEmpty())
        exportWorkbookTo(path);
}

bool Tfrm_gwycqcb::exportWorkbookTo(const QString &path)
{
    const VehicleReport report = shownReport();
    if (!run([&] { WriteVehicleWorkbook(path, report); }))
        return false;
    inform(ui::SavedFileText(path));
    return true;
}

void Tfrm_gwycqcb::lineCellClicked(int row, int column)
{
    // Only the two picture cells of a vehicle line act: column 0 inserts at the clicked row at
    // once, column 1 removes it after a question. Clicks on the rows above the lines or on other
    // columns do nothing here.
    if (row < kFirstVehicleLine || column > 1)
        return;
    // The change is made in a copy of the layout and shown whole, which gives the shifted rows
    // their pictures and locks again. The summary table is left alone until the next check, and
    // nothing is stored before a save.
    report::GridTemplate lines = adv_bb2->shownLayout();
    if (column == 0) {
        InsertVehicleLine(lines, row);
    } else {
        if (!confirm(ui::Question::Remove, u"要删除该行记录吗？"_s))
            return;
        RemoveVehicleLine(lines, row);
    }
    showLines(lines);
}

}  // namespace quorin::financereports

#include "moc_Tfrm_gwycqcb.cpp"
