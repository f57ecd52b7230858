/*
 * Shows one unit's report set for one report date in tabs of template grids, to be edited,
 * recounted, saved, printed and exported. Highlighting a unit runs selectReportUnit(), which sets
 * the shared report unit, lays the templates and has loadUnitReports() place the stored figures
 * over them. The logic functions work on copies taken by shownGrid() and shownGrids(), and
 * putTexts() brings results back to the screen. What was last loaded is kept in m_loadedSet and
 * m_loadedAnalysis and handed to the next save. m_typedGrids records where the clerk typed.
 */
#include "financereports/forms/Tfrm_czb_2009.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/Session.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/forms/AppendixCellDelegate.h"
#include "financereports/forms/BureauDataCommands.h"
#include "financereports/forms/PriorYearFetch.h"
#include "financereports/forms/ReportSetExport.h"
#include "financereports/logic/AppendixSheets.h"
#include "financereports/logic/CoverPrint.h"
#include "financereports/forms/UnitTreeCommands.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/ReportGeneration.h"
#include "financereports/logic/ReportWindowGrids.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The unit whose reports show, held in a function static: one value for the whole process, shared
// by the window's instances and kept after one closes. It starts empty, and loadUnitReports() does
// nothing while it is empty. Callers assign through the reference.
QString &ReportUnit()
{
    static QString unit;
    return unit;
}

// The position gives the grid its number: sheetPages() puts the first caption over grid <prefix>1,
// so the order is bound to the grid names. The administrative page takes the first six and leaves
// out the last.
const QStringList kSheetCaptions{u"资产情况表"_s,   u"机构人员情况表"_s, u"固定资产情况表"_s, u"土地情况表"_s,
                                 u"房屋情况表"_s,   u"车辆情况表"_s,     u"无形资产情况表"_s};

// The grids the clerk types into: the cover (its report date and whatever the print should say
// otherwise), the sheets, the two editable analysis reports and the two appendix sheets.
bool EditableGrid(const QString &name)
{
    // The names are matched by prefix: "adv_3_" covers adv_3_1 to adv_3_7. The summary sheets
    // adv_h_1 to adv_h_7 match no prefix, so addGrid() neither opens them for typing nor tracks
    // them.
    return name == QString::fromLatin1(kCoverGrid) || name.startsWith(u"adv_2_"_s) || name.startsWith(u"adv_3_"_s) || name.startsWith(u"adv_4_"_s) ||
           name == QString::fromLatin1(kAnalysisGrid) || name == kComparisonGrid ||
           name == QString::fromLatin1(kAppendixGrids[0]) || name == QString::fromLatin1(kAppendixGrids[1]);
}

}  // namespace

Tfrm_czb_2009::Tfrm_czb_2009(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_czb_2009"_s);
    setWindowTitle(u"2012年财政部上报报表格式"_s);
    build();
    run([this] { loadReportTemplates(); });
    ui::SetDateText(startdate, u"2013-12-31"_s);
    // what the clerk types into the sheets (the cover's 单位负责人 among them) is asked about before
    // Escape, 退出, another unit or another report date drops it
    trackTypedData(RzPageControl1);
}

// For use once the grids hold freshly loaded content: it forgets which grids were typed into and
// reports nothing unsaved, so the next change of unit or date has nothing to ask about.
void Tfrm_czb_2009::gridsShownAnew()
{
    m_typedGrids.clear();
    typedDataSaved();
}

// Drops the written grids from the typed ones and reports the data as saved once none is left. If
// adv_3_1 and the cover were typed and the institution sheets are saved, the cover remains and the
// clerk is still asked before it is lost.
void Tfrm_czb_2009::gridsSaved(const QStringList &names)
{
    for (const QString &name : names)
        m_typedGrids.remove(name);
    // the cover and the appendix sheets are not saved here: typed there, they stay unsaved
    if (m_typedGrids.isEmpty())
        typedDataSaved();
}

QString Tfrm_czb_2009::reportUnitCode()
{
    return ReportUnit();
}

// The order matters: the frame takes the finished tool bar and unit panel and gives
// RzPageControl1, which buildPages() needs as parent. The two boxes and the progress panel come
// last; they are in no layout, and later children of a window lie above earlier ones, so they
// float over the pages.
void Tfrm_czb_2009::build()
{
    QWidget *bar = buildToolBar();
    QWidget *side = buildUnitPanel();
    RzPageControl1 = ui::SideAndPagesFrame(this, bar, side, u"RzPageControl1"_s);
    buildPages();
    buildKindBox();
    buildPrintBox();
    buildProgressPanel();
    resize(1100, 700);
}

QWidget *Tfrm_czb_2009::buildToolBar()
{
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(top);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolButton9 = ui::TextBarButton(ToolBar1, "ToolButton9", u"单位映射"_s);
    ToolButton1 = ui::TextBarButton(ToolBar1, "ToolButton1", u"查  看"_s);
    ToolButton2 = ui::TextBarButton(ToolBar1, "ToolButton2", u"生成分析数据"_s);
    PopupMenu1 = new QMenu(ToolButton2);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    QMenu *levels = PopupMenu1->addMenu(u"逐级生成财政报表（13张）"_s);
    QAction *bureau = levels->addAction(u"以管理局数据为基础"_s);
    bureau->setObjectName(u"N8"_s);
    QAction *county = levels->addAction(u"以区县数据为基础"_s);
    county->setObjectName(u"N5"_s);
    PopupMenu1->addSeparator();
    QAction *summary = PopupMenu1->addAction(u"逐级汇总数据"_s);
    summary->setObjectName(u"N7"_s);
    ToolButton2->setMenu(PopupMenu1);
    // With an instant popup a press opens the menu and the button sends no click of its own, so
    // the work hangs on the menu's actions.
    ToolButton2->setPopupMode(QToolButton::InstantPopup);
    tool_save = ui::TextBarButton(ToolBar1, "tool_save", u"保存报表"_s);
    ui::TextBarButton(ToolBar1, "ToolButton11", u"数据初验证"_s);   // no action
    ToolButton8 = ui::TextBarButton(ToolBar1, "ToolButton8", u"打  印"_s);
    ToolButton5 = ui::TextBarButton(ToolBar1, "ToolButton5", u"退  出"_s);
    ToolButton3 = ui::TextBarButton(ToolBar1, "ToolButton3", u"统 计"_s);
    ui::HideBarWidget(ToolBar1, ToolButton3);
    row->addWidget(ToolBar1, 1);

    auto *panel = new QWidget(top);
    panel->setObjectName(u"Panel2"_s);
    auto *panelRow = new QHBoxLayout(panel);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"报表基准日期："_s, panel);
    CheckBox2->setChecked(true);
    startdate = ui::NamedDateInput("startdate", panel, u"报表基准日期"_s);
    chk_class16 = ui::NamedCheckBox("chk_class16", u"十六分类"_s, panel);
    tjb_class6 = ui::NamedCheckBox("tjb_class6", u"六类报表"_s, panel);
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox2, startdate, chk_class16, tjb_class6})
        panelRow->addWidget(w);
    row->addWidget(panel);

    // These handlers use ToolWindow971, units and GroupBox1, which do not exist yet at this point.
    // That works because they capture `this` and read the members when they run, after build() is
    // done.
    connect(ToolButton9, &QToolButton::clicked, this, [this] { ToolWindow971->setVisible(!ToolWindow971->isVisible()); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { run([this] { loadUnitReports(); }); });
    // the regenerations and the level-by-level summary of many units
    connect(bureau, &QAction::triggered, this, &Tfrm_czb_2009::regenerateFromBureauData);
    connect(county, &QAction::triggered, this, [this] {
        RunRegenerateReportSets(*this, units->currentUnitCode(), reportDate(), progressSink());
    });
    connect(summary, &QAction::triggered, this, [this] { RunSumReportSetsByLevel(*this, reportDate(), progressSink()); });
    connect(tool_save, &QToolButton::clicked, this, &Tfrm_czb_2009::saveReportSet);
    connect(ToolButton8, &QToolButton::clicked, this, [this] { GroupBox1->setVisible(!GroupBox1->isVisible()); });
    connect(ToolButton5, &QToolButton::clicked, this, &QDialog::close);
    connect(ToolButton3, &QToolButton::clicked, this, &Tfrm_czb_2009::generateReportSet);
    // Until the first showing m_shown is false and a change of date is passed over, since the
    // constructor and showEvent() set the date and load the templates themselves.
    connect(startdate, &ui::DateInput::dateEdited, this, [this] {
        if (m_shown)
            dateChanged();
    });
    return top;
}

QWidget *Tfrm_czb_2009::buildUnitPanel()
{
    auto *side = new QTabWidget(this);
    side->setObjectName(u"RzPageControl7"_s);
    auto *tree = new QWidget(side);
    auto *column = new QVBoxLayout(tree);
    column->addWidget(new QLabel(u"单位查询"_s, tree));
    GET_dwname = ui::NamedLineEdit("GET_dwname", tree);
    column->addWidget(GET_dwname);
    units = new ui::UnitListPanel(db(), session(), tree);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    units->grid()->setObjectName(u"DBGrid3"_s);
    column->addWidget(units, 1);
    side->addTab(tree, u"树形结构"_s);
    side->setMaximumWidth(380);
    // the unit highlighted (a click, the keys, 上级 and 下级, a search) is the unit whose set shows
    figures = new ui::UnitFigures(*this);
    // Each highlighted unit comes through this callback to selectReportUnit(), whose result says
    // whether its set could be shown. Code that moves the highlight without wanting that load
    // wraps the move in units->quietly(), as drillDownAppendix() does.
    figures->follow(units, {.show = [this](const QString &) { return selectReportUnit(); }});
    connect(GET_dwname, &QLineEdit::returnPressed, this, [this] {
        QString message;
        if (!units->openByNames(GET_dwname->text(), &message) && !message.isEmpty())
            inform(message);
    });
    return side;
}

// Creates the grid and registers it in m_grids under its name. shownGrids(), loadReportTemplates()
// and shownGridName() walk that map, so a template grid made any other way would get no layout and
// be left out of saves and exports.
ui::TemplateGrid *Tfrm_czb_2009::addGrid(const QString &name, QWidget *parent)
{
    auto *grid = new ui::TemplateGrid(name.toLatin1().constData(), parent);
    m_grids.insert(name, grid);
    if (EditableGrid(name)) {
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        // which sheets hold typed figures: a save clears only the sheets it wrote
        connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this, grid, name] {
            // dataChanged also comes when the program fills cells. While the clerk's entry is
            // being committed, the cell editor is still a visible direct child of the viewport, so
            // finding one tells typing from filling. Without this test every load would count as
            // unsaved typing.
            for (QWidget *editor : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (editor->isVisible()) {
                    m_typedGrids.insert(name);
                    return;
                }
        });
    }
    return grid;
}

// One tab with one grid for each caption. For the administrative page, prefix "adv_2_" and first 2
// with six captions give grids adv_2_1 to adv_2_6 in tabs tab_2_1 to tab_2_6.
QWidget *Tfrm_czb_2009::sheetPages(const char *name, const QStringList &captions, const QString &gridPrefix, int first)
{
    auto *control = new QTabWidget(RzPageControl1);
    control->setObjectName(QString::fromLatin1(name));
    for (int k = 0; k < captions.size(); ++k) {
        auto *tab = new QWidget(control);
        tab->setObjectName(u"tab_%1_%2"_s.arg(first).arg(k + 1));
        auto *box = new QVBoxLayout(tab);
        box->addWidget(addGrid(gridPrefix + QString::number(k + 1), tab));
        control->addTab(tab, captions.at(k));
    }
    return control;
}

void Tfrm_czb_2009::buildPages()
{
    // The content is moved from its first parent into the new tab, below the page's own tool bar
    // if it has one. The object name given here is what page() searches for in fillKinds(),
    // shownPage() and loadReportTemplates(), so a renamed page must be renamed there too.
    const auto addPage = [this](const char *name, QWidget *content, const QString &caption, QWidget *bar = nullptr) {
        auto *tab = new QWidget(RzPageControl1);
        tab->setObjectName(QString::fromLatin1(name));
        auto *box = new QVBoxLayout(tab);
        if (bar)
            box->addWidget(bar);
        content->setParent(tab);
        box->addWidget(content, 1);
        RzPageControl1->addTab(tab, caption);
    };
    addPage("tab_1", addGrid(QString::fromLatin1(kCoverGrid), RzPageControl1), u"封面信息"_s);
    addPage("tab_2", sheetPages("RzPageControl2", kSheetCaptions.mid(0, 6), u"adv_2_"_s, 2), u"行政单位报表"_s);
    addPage("tab_3", sheetPages("RzPageControl3", kSheetCaptions, u"adv_3_"_s, 3), u"事业单位报表"_s);

    // 财政附表: its sheets, their editors and their fill come with the appendix
    auto *appendixBar = new QToolBar(RzPageControl1);
    appendixBar->setObjectName(u"ToolBar3"_s);
    ui::TextBarButton(appendixBar, "czfb_edit", u" 编  辑  "_s);   // no action
    connect(ui::TextBarButton(appendixBar, "czfb_ts", u"表间提数"_s), &QToolButton::clicked, this,
            [this] { run([this] { fillAppendix(); }); });
    ui::TextBarButton(appendixBar, "czfb_save", u"      保   存     "_s);   // no action
    auto *appendix = new QTabWidget(RzPageControl1);
    appendix->setObjectName(u"rzpage_fbs"_s);
    addAppendixPages(appendix);
    const QStringList appendixCaptions{u"事业单位国资表一"_s, u"企业化事业单位国资表二"_s};
    // Index 0 is the institution sheet on tab_9, index 1 the enterprise-managed one on tab_10. The
    // grid names, the captions and the delegate's AppendixSheet must keep this order, and
    // drillDownAppendix() opens the tabs by these names.
    for (int k = 0; k < 2; ++k) {
        auto *sheet = new QWidget(appendix);
        sheet->setObjectName(k == 0 ? u"tab_9"_s : u"tab_10"_s);
        (new QVBoxLayout(sheet))->addWidget(addGrid(QString::fromLatin1(kAppendixGrids[k]), sheet));
        appendix->addTab(sheet, appendixCaptions.at(k));
        // each value cell edits with its field's editor; label and heading cells get none
        if (ui::TemplateGrid *cells = grid(QString::fromLatin1(kAppendixGrids[k])))
            cells->setItemDelegate(new AppendixCellDelegate(
                context(), k == 0 ? AppendixSheet::Institution : AppendixSheet::EnterpriseManaged, cells));
    }
    addPage("tab_czfb", appendix, u"财政附表"_s, appendixBar);

    auto *analysisBar = new QToolBar(RzPageControl1);
    analysisBar->setObjectName(u"ToolBar2"_s);
    connect(ui::TextBarButton(analysisBar, "zcfx_recount", u"   重新统计  "_s), &QToolButton::clicked, this,
            &Tfrm_czb_2009::recountAnalysis);
    connect(ui::TextBarButton(analysisBar, "zcfx_lastyear", u"   提去年数  "_s), &QToolButton::clicked, this, [this] {
        // The fetch works on a copy of the grids, so the window stays as it was when the fetch
        // returns false. On success the analysis grid's texts are the part put back.
        ReportGrids grids = shownGrids();
        if (FetchPriorYearFromAccountSet(*this, reportDate(), grids))
            putTexts(QString::fromLatin1(kAnalysisGrid), grids.value(QString::fromLatin1(kAnalysisGrid)).texts);
    });
    connect(ui::TextBarButton(analysisBar, "zcfx_calc", u"   表间计算  "_s), &QToolButton::clicked, this,
            &Tfrm_czb_2009::calcAnalysis);
    connect(ui::TextBarButton(analysisBar, "zcfx_save", u" 保存分析报告 "_s), &QToolButton::clicked, this,
            &Tfrm_czb_2009::saveAnalysis);
    connect(ui::TextBarButton(analysisBar, "zcfx_batch", u"   批量开始  "_s), &QToolButton::clicked, this,
            &Tfrm_czb_2009::batchRecount);
    analysisBar->addSeparator();
    connect(ui::TextBarButton(analysisBar, "zcfx_bureau", u"提取管理局分析数"_s), &QToolButton::clicked, this, [this] {
        // The stored set and reports are read again, so the window shows what the fetch stored for
        // this unit.
        if (FetchBureauAnalysisCommand(*this, reportDate(), progressSink()))
            run([this] { loadUnitReports(); });
    });
    auto *analysis = new QTabWidget(RzPageControl1);
    analysis->setObjectName(u"RzPageControl6"_s);
    analysis->addTab(addGrid(kBureauAnalysisGrid, analysis), u"管理局分析报告"_s);
    analysis->addTab(addGrid(QString::fromLatin1(kAnalysisGrid), analysis), u"资产统计分析报告"_s);
    analysis->addTab(addGrid(kComparisonGrid, analysis), u"财务决算对比分析报告"_s);
    analysis->setCurrentIndex(1);
    addPage("tab_5", analysis, u"国资年报分析报告"_s, analysisBar);

    // The grid prefix and the tab number differ here: grids adv_4_1 to adv_4_7 sit in tabs tab_6_1
    // to tab_6_7, because the summary page on the next line uses tab_4_1 to tab_4_7.
    addPage("tab_3_qy", sheetPages("RzPageControl5", kSheetCaptions, u"adv_4_"_s, 6), u"企业单位报表"_s);
    addPage("tab_4", sheetPages("RzPageControl4", kSheetCaptions, u"adv_h_"_s, 4), u"行政事业汇总表"_s);
}

// The appendix lists, before the sheets: the tables' columns with their headings of several
// levels, the bookkeeping columns hidden; a double click opens the row in its sheet.
void Tfrm_czb_2009::addAppendixPages(QTabWidget *appendix)
{
    const struct {
        const char *page;
        const char *grid;
        AppendixSheet sheet;
        const char16_t *caption;
    } lists[] = {
        {"Tab_czfb1", "DBG_CZFB1", AppendixSheet::Institution, u"事业单位国资情况表"},
        {"Tab_czfb2", "DBG_CZFB2", AppendixSheet::EnterpriseManaged, u"企业化管理事业单位国资情况表"},
    };
    // Index 0 is the institution list and 1 the enterprise-managed one, the order in which
    // loadAppendixLists() fills m_appendixModels.
    for (int k = 0; k < 2; ++k) {
        auto *tab = new QWidget(appendix);
        tab->setObjectName(QString::fromLatin1(lists[k].page));
        auto *list = new ui::DataGrid(tab);
        list->setObjectName(QString::fromLatin1(lists[k].grid));
        auto *model = new ui::RowsGridModel(list);
        for (const AppendixColumn &c : AppendixListColumns(lists[k].sheet)) {
            if (c.shown)
                model->setCaption(c.field, c.caption);
            else
                list->setColumnVisible(c.field, false);
        }
        list->setModel(model);
        (new QVBoxLayout(tab))->addWidget(list);
        appendix->addTab(tab, QString::fromUtf16(lists[k].caption));
        // A copy for the handler to capture: `lists` is a local of this method and is gone by the
        // time a row is double-clicked.
        const AppendixSheet sheet = lists[k].sheet;
        connect(list, &QAbstractItemView::doubleClicked, this, [this, sheet] { drillDownAppendix(sheet); });
        m_appendixModels[k] = model;
        (k == 0 ? DBG_CZFB1 : DBG_CZFB2) = list;
    }
}

// Keeps the loaded lists in m_appendixLists beside the models that show them. drillDownAppendix()
// and putAppendixRecords() use a grid's current row as an index into those lists, so lists and
// models must be replaced together and in the same order.
void Tfrm_czb_2009::loadAppendixLists()
{
    m_appendixLists = LoadAppendixLists(db(), unitScopeOfVisibleUnits(), ReportUnit(), reportDate());
    for (int k = 0; k < 2; ++k) {
        const AppendixList &list = k == 0 ? m_appendixLists.institution : m_appendixLists.enterprise;
        m_appendixModels[k]->setRows(list.fields, list.rows);
    }
}

void Tfrm_czb_2009::drillDownAppendix(AppendixSheet sheet)
{
    const bool institution = sheet == AppendixSheet::Institution;
    const AppendixList &list = m_appendixLists.of(sheet);
    // The row is negative when nothing is current, and may lie past the end if the list is shorter
    // than the grid; both end the drill-down before the list is read.
    const int row = (institution ? DBG_CZFB1 : DBG_CZFB2)->currentRow();
    if (row < 0 || row >= list.rows.size())
        return;
    const AppendixRowCells drilled = AppendixDrillDown(sheet, list.fieldsOfRow(row));
    putTexts(AppendixGridName(sheet), drilled.cells);
    // the row opened in its sheet is the report unit's now: the list highlights it, and the sheet
    // keeps the row (the unit's set is not loaded over it)
    bool opened = false;
    units->quietly([&] { opened = run([this, &drilled] { units->openUnit(drilled.unit); }); });
    if (!opened)
        return;
    // quietly() kept selectReportUnit() from running, so its bookkeeping is done here: without the
    // new ReportUnit() a later save would go to the unit shown before.
    ReportUnit() = drilled.unit;
    figures->setUnits({drilled.unit});
    pages("rzpage_fbs")->setCurrentWidget(page(institution ? "tab_9" : "tab_10"));
}

// The spreadsheet's appendix sheets: each list from its current row on (from its first without one).
void Tfrm_czb_2009::putAppendixRecords(ReportSetExport &set) const
{
    // currentRow() is -1 when no row is current, the case in which the records start from the
    // first. Counting from 0, a list of five rows with row 2 current sends rows 2 to 4.
    set.institutionAppendix =
        AppendixRecords(AppendixSheet::Institution, m_appendixLists.institution, DBG_CZFB1->currentRow());
    set.enterpriseAppendix =
        AppendixRecords(AppendixSheet::EnterpriseManaged, m_appendixLists.enterprise, DBG_CZFB2->currentRow());
    set.institutionCaptions = AppendixRecordCaptions(AppendixSheet::Institution);
    set.enterpriseCaptions = AppendixRecordCaptions(AppendixSheet::EnterpriseManaged);
}

void Tfrm_czb_2009::buildKindBox()
{
    // The frame is placed by fixed geometry and shown or hidden by "单位映射". ComboBox1 gets no
    // choices here: fillKinds() fills it for the unit highlighted.
    ToolWindow971 = new QFrame(this);
    ToolWindow971->setObjectName(u"ToolWindow971"_s);
    ToolWindow971->setFrameShape(QFrame::Panel);
    ToolWindow971->setAutoFillBackground(true);
    auto *box = new QVBoxLayout(ToolWindow971);
    box->addWidget(new QLabel(u"设置单位性质"_s, ToolWindow971));
    ComboBox1 = ui::NamedChoiceBox("ComboBox1", ToolWindow971);
    box->addWidget(ComboBox1);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"全部下级"_s, ToolWindow971);
    box->addWidget(CheckBox3);
    const ui::DialogButtons natureButtons =
        ui::AddButtonRow(ToolWindow971, box, u"确 定"_s, u"Button1"_s, u"Button3"_s, u"取 消"_s);
    Button1 = natureButtons.accept;
    Button3 = natureButtons.cancel;
    ToolWindow971->setGeometry(260, 80, 300, 140);
    ToolWindow971->hide();
    connect(Button1, &QPushButton::clicked, this, &Tfrm_czb_2009::setUnitNature);
    connect(Button3, &QPushButton::clicked, ToolWindow971, &QWidget::hide);
}

void Tfrm_czb_2009::buildPrintBox()
{
    GroupBox1 = new QGroupBox(u"打印选项"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    GroupBox1->setAutoFillBackground(true);
    auto *box = new QVBoxLayout(GroupBox1);
    auto *paper = new QHBoxLayout;
    paper->addWidget(new QLabel(u"纸张大小:"_s, GroupBox1));
    ComboBox2 = ui::NamedChoiceBox("ComboBox2", GroupBox1, {u"A3"_s, u"A4"_s});
    paper->addWidget(ComboBox2);
    box->addLayout(paper);
    chk_dc = ui::NamedCheckBox("chk_dc", u"导出"_s, GroupBox1);
    chk_all = ui::NamedCheckBox("chk_all", u"全部单位"_s, GroupBox1);
    box->addWidget(chk_dc);
    box->addWidget(chk_all);
    const ui::DialogButtons printButtons =
        ui::AddButtonRow(GroupBox1, box, u"确  定"_s, u"BitBtn1"_s, u"BitBtn2"_s, u"取  消"_s);
    BitBtn1 = printButtons.accept;
    BitBtn2 = printButtons.cancel;
    GroupBox1->setGeometry(420, 80, 260, 170);
    GroupBox1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_czb_2009::printOrExport);
    connect(BitBtn2, &QPushButton::clicked, GroupBox1, &QWidget::hide);
}

// A grid on a tab that is not current is hidden by its tab, so the one visible relative to the
// page control is the grid on screen. An inner tab that is current on a hidden outer page does not
// count. The appendix lists are not in m_grids, so the name is empty while one of them shows.
QString Tfrm_czb_2009::shownGridName() const
{
    for (auto it = m_grids.begin(); it != m_grids.end(); ++it)
        if (it.value()->isVisibleTo(RzPageControl1))
            return it.key();
    return {};
}

// Four ways out: the cover without "导出" goes to printCover(); "全部单位" exports the stored set of
// each listed unit; "导出" alone writes the shown set to a workbook; otherwise the grid on screen is
// printed through a workbook. The paper size and the six-class box choose the workbook's variant.
void Tfrm_czb_2009::printOrExport()
{
    GroupBox1->hide();
    // "全部单位" belongs to the export, so it is cleared for a print. From here on a checked chk_all
    // implies a checked chk_dc.
    if (!chk_dc->isChecked())
        chk_all->setChecked(false);
    if (!chk_dc->isChecked() && shownPage() == ReportPage::Cover) {
        printCover();
        return;
    }
    const WorkbookVariant variant{ComboBox2->currentText() == u"A3"_s, tjb_class6->isChecked()};
    if (chk_all->isChecked()) {
        SharedQuery &rows = units->units();
        if (!confirm(ui::Question::Change, u"确定要导出全部EXCEL表格吗？"_s) || !rows.isOpen() || rows.isEmpty())
            return;
        QStringList codes;
        for (int r = 0; r < rows.rowCount(); ++r)
            codes << rows.valueAt(r, u"a7"_s).toString().trimmed();
        ReportSetExport appendix;
        putAppendixRecords(appendix);
        ExportUnitWorkbooks(*this, codes, reportDate(), variant, appendix);
        return;
    }
    ReportSetExport set;
    // The unit name is read from the cover as shown, so what the clerk typed there goes into the
    // workbook. The level code comes from the list's current row and stays empty without one.
    set.unitName = grid(QString::fromLatin1(kCoverGrid))->sheetCells(ReportCoverSheet()).value(u"a1"_s);
    set.reportDate = reportDate();
    if (units->units().hasCurrentRow())
        set.levelCode = units->units().value(u"xx_1"_s).toString();
    set.grids = shownGrids();
    putAppendixRecords(set);
    if (chk_dc->isChecked())
        ExportReportSetWorkbook(*this, set, variant);
    else
        PrintReportSetWorkbook(*this, set, variant, shownGridName());
}

// With "全部下级" checked the request names the clicked unit and leaves selectedUnits empty; otherwise
// the clicked unit is the one selected. The box stays open with its choice when the command
// returns false. On success it closes and the unit is opened again from the list.
void Tfrm_czb_2009::setUnitNature()
{
    UnitNatureRequest request;
    request.clickedUnit = units->currentUnitCode();
    request.withSubordinates = CheckBox3->isChecked();
    if (!request.withSubordinates && !request.clickedUnit.isEmpty())
        request.selectedUnits = {request.clickedUnit};
    request.nature = ComboBox1->currentText();
    if (!RunSetUnitNature(*this, request))
        return;
    ToolWindow971->hide();
    run([this] { units->openUnit(units->currentUnitCode()); });
}

// The regeneration from the bureau's data over the units listed, followed, when the operator asks,
// by the level-by-level summary.
void Tfrm_czb_2009::regenerateFromBureauData()
{
    // A closed or empty list ends the command before any question. The codes are trimmed as in
    // selectReportUnit(), so both name a unit the same way.
    SharedQuery &rows = units->units();
    if (!rows.isOpen() || rows.isEmpty())
        return;
    BureauRegeneration request;
    for (int r = 0; r < rows.rowCount(); ++r)
        request.units << rows.valueAt(r, u"a7"_s).toString().trimmed();
    request.reportDate = reportDate();
    request.sixClasses = tjb_class6->isChecked();
    request.sixteenClasses = chk_class16->isChecked();
    if (RegenerateFromBureauDataCommand(*this, request, progressSink()))
        RunSumReportSetsByLevel(*this, reportDate(), progressSink());
}

ui::TemplateGrid *Tfrm_czb_2009::grid(const QString &name) const
{
    return m_grids.value(name);
}

// Searches all descendants by object name and gives null when none has it. drillDownAppendix()
// uses the result without a test, so the name it passes must match the one set in buildPages().
QTabWidget *Tfrm_czb_2009::pages(const char *name) const
{
    return findChild<QTabWidget *>(QString::fromLatin1(name));
}

QWidget *Tfrm_czb_2009::page(const char *name) const
{
    return findChild<QWidget *>(QString::fromLatin1(name));
}

QString Tfrm_czb_2009::reportDate() const
{
    return ui::DateText(startdate);
}

// The set-up is done at the first showing; a later one keeps the unit, date and typed figures. The
// configured year gives the date, "2013" becoming "2013-12-31", with signals blocked so that
// dateChanged() does not load anything early. The templates follow, then the operator's unit,
// whose figures need the layouts in place.
void Tfrm_czb_2009::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    {
        const QSignalBlocker quiet(startdate);
        ui::SetDateText(startdate, annualworkbench::ConfiguredWorkbenchYear().left(4) + u"-12-31"_s);
    }
    m_shownDate = reportDate();
    run([this] {
        tjb_class6->setChecked(true);
        loadReportTemplates();
    });
    // the list opens on the operator's unit, whose set then shows
    run([this] { units->openUnit(session().CurUnitCode); });
}

void Tfrm_czb_2009::dateChanged()
{
    // the sheets of another date replace the ones shown: what was typed into them is asked about
    // first, and "否" keeps it with its date
    if (!typedDataMayBeDropped()) {
        // m_shownDate is the date whose sheets are on screen. Putting it back brings the date box
        // into line with them again.
        ui::SetDateText(startdate, m_shownDate);
        return;
    }
    m_shownDate = reportDate();
    run([this] {
        // Set before the templates are loaded, since loadReportTemplates() reads this box to
        // choose the layouts.
        tjb_class6->setChecked(true);
        loadReportTemplates();
    });
    // the unit highlighted stays the unit shown, its set of the new date; with none highlighted
    // no set shows
    if (figures->shown() && figures->chosenUnit() == figures->shownUnit()) {
        selectReportUnit();
    } else {
        // With ReportUnit() cleared, loadUnitReports() returns at once, so the new date's empty
        // layouts stay on screen.
        figures->setUnits({});
        ReportUnit().clear();
        gridsShownAnew();
    }
}

// Lays a template into the named grid; unknown names are passed over. In an editable grid it then
// takes the editing flag from the fixed rows, fixed columns and label cells: with two fixed rows,
// rows 0 and 1 are locked. Since loading lays the cells anew, the flags are taken away after each
// load.
void Tfrm_czb_2009::showGrid(const QString &name, const report::GridTemplate &layout)
{
    ui::TemplateGrid *shown = grid(name);
    if (!shown)
        return;
    shown->loadTemplate(layout);
    if (!EditableGrid(name))
        return;
    // headings and labels keep their text
    for (int r = 0; r < shown->rowCount(); ++r)
        for (int c = 0; c < shown->columnCount(); ++c)
            if (QTableWidgetItem *item = shown->item(r, c);
                item && (r < layout.fixedRows || c < layout.fixedColumns || layout.isLabelCell(c, r)))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

// Writes the given texts into a grid by column (x) and row (y): the key (3, 5) is column 3 of row
// 5. Keys beyond the grid's size are dropped. Cells without a key keep their text, so figures of
// another unit have to be removed by loading the template first.
void Tfrm_czb_2009::putTexts(const QString &name, const QHash<QPoint, QString> &texts)
{
    ui::TemplateGrid *shown = grid(name);
    if (!shown)
        return;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        if (it.key().y() < shown->rowCount() && it.key().x() < shown->columnCount())
            shown->setCell(it.key().x(), it.key().y(), it.value());
}

// The grid's layout with the texts now in it, typed ones included; an empty template for an
// unknown name.
report::GridTemplate Tfrm_czb_2009::shownGrid(const QString &name) const
{
    const ui::TemplateGrid *shown = grid(name);
    return shown ? shown->shownLayout() : report::GridTemplate{};
}

// A copy of every registered grid. Logic functions may change it freely, and nothing shows until
// the caller passes the result to putTexts().
ReportGrids Tfrm_czb_2009::shownGrids() const
{
    ReportGrids grids;
    for (auto it = m_grids.begin(); it != m_grids.end(); ++it)
        grids.insert(it.key(), shownGrid(it.key()));
    return grids;
}

// Lays the layouts that belong to the report date and the six-class box into all registered grids,
// replacing the figures shown. It does not catch failures itself, so callers run it inside run().
void Tfrm_czb_2009::loadReportTemplates()
{
    const QString date = reportDate();
    const ReportGrids grids = LoadReportWindowGrids(date, tjb_class6->isChecked());
    for (auto it = m_grids.begin(); it != m_grids.end(); ++it)
        showGrid(it.key(), grids.value(it.key()));
    // the 2014 set has no appendix: the tab stays hidden while the window lives
    if (date == u"2014-12-31"_s)
        m_appendixHidden = true;
    RzPageControl1->setTabVisible(RzPageControl1->indexOf(page("tab_czfb")), !m_appendixHidden);
}

// Moves the clerk to the page fitting the unit's type and offers the natures its a12 allows. The
// administrative and institution pages swap with each other and other pages stay: on the analysis
// page an institution changes nothing. An enterprise leaves every page but the cover for the
// enterprise page.
void Tfrm_czb_2009::fillKinds(const QString &a12)
{
    QWidget *shown = RzPageControl1->currentWidget();
    switch (UnitTypeOf(a12)) {
    case UnitType::Administrative:
        if (shown == page("tab_3"))
            RzPageControl1->setCurrentWidget(page("tab_2"));
        break;
    case UnitType::Institution:
        if (shown == page("tab_2"))
            RzPageControl1->setCurrentWidget(page("tab_3"));
        break;
    case UnitType::Enterprise:
        if (shown != page("tab_1"))
            RzPageControl1->setCurrentWidget(page("tab_3_qy"));
        break;
    }
    ComboBox1->clear();
    ComboBox1->addItems(UnitNatureChoices(a12));
}

// Makes the list's current row the report unit and shows its set. The templates come first because
// putTexts() leaves cells without a text alone and the last unit's figures would remain. The cover
// is filled from the list's row, then the page is chosen by type and the stored reports are
// loaded. False without a current row or when a step failed.
bool Tfrm_czb_2009::selectReportUnit()
{
    SharedQuery &rows = units->units();
    if (!rows.isOpen() || !rows.hasCurrentRow())
        return false;
    const bool shown = run([this, &rows] {
        ReportUnit() = rows.value(u"a7"_s).toString().trimmed();
        figures->setUnits({ReportUnit()});
        loadReportTemplates();
        report::SheetCells cover;
        for (const QString &field : ReportCoverFields())
            cover.insert(field, rows.value(field).toString());
        grid(QString::fromLatin1(kCoverGrid))->putCells(ReportCoverSheet(), cover);
        fillKinds(rows.value(u"a12"_s).toString());
        loadUnitReports();
    });
    gridsShownAnew();
    return shown;
}

// Fills the grids for the report unit in an order that matters. The stored set is placed first;
// the summary sheets are worked out from the grids read again after that, so they include it; the
// analysis reports and the appendix lists follow. At the end nothing counts as typed. Failures
// pass to the caller's run().
void Tfrm_czb_2009::loadUnitReports()
{
    const QString unit = ReportUnit();
    const QString date = reportDate();
    if (unit.isEmpty())
        return;
    const UnitScope scope = unitScopeOfVisibleUnits();
    m_loadedSet = LoadStoredReportSet(db(), scope, unit, date);
    ReportGrids sheets;
    for (const ReportSheet &sheet : kReportSheets)
        sheets.insert(QString::fromLatin1(sheet.grid), shownGrid(QString::fromLatin1(sheet.grid)));
    PlaceStoredReportSet(m_loadedSet, sheets);
    for (auto it = sheets.begin(); it != sheets.end(); ++it)
        putTexts(it.key(), it.value().texts);
    // Read again from the screen: `sheets` holds just the report sheets, and the summaries must
    // see the figures placed a moment ago.
    ReportGrids shown = shownGrids();
    const ReportGrids summaries = SummarySheets(shown);
    for (auto it = summaries.begin(); it != summaries.end(); ++it)
        putTexts(it.key(), it.value().texts);
    const AnalysisReportCells reports = LoadAnalysisReports(db(), scope, unit, date);
    for (auto it = reports.grids.begin(); it != reports.grids.end(); ++it)
        putTexts(it.key(), it.value().texts);
    m_loadedAnalysis = reports.loaded;
    loadAppendixLists();
    gridsShownAnew();
}

// Generates the set of the highlighted unit over fresh templates and shows it. The stored set is
// loaded into m_loadedSet without being placed in the grids, so the next save knows which rows it
// replaces, while the figures on screen are the generated ones.
void Tfrm_czb_2009::generateReportSet()
{
    SharedQuery &rows = units->units();
    if (!rows.isOpen() || !rows.hasCurrentRow())
        return;
    run([this, &rows] {
        ReportUnit() = rows.value(u"a7"_s).toString().trimmed();
        figures->setUnits({ReportUnit()});
        loadReportTemplates();
        const UnitScope scope = unitScopeOfVisibleUnits();
        // the generated set replaces what is stored now when it is saved
        m_loadedSet = LoadStoredReportSet(db(), scope, ReportUnit(), reportDate());
        ReportGrids grids = shownGrids();
        m_loadedAnalysis = GenerateReportSet(db(), scope, {ReportUnit(), reportDate(), {}}, grids).analysisRows;
        for (auto it = grids.begin(); it != grids.end(); ++it)
            putTexts(it.key(), it.value().texts);
    });
}

// Turns the current outer page into the kind that saveReportSet() and printOrExport() act on. The
// appendix, analysis and summary pages all give Other.
ReportPage Tfrm_czb_2009::shownPage() const
{
    const QWidget *shown = RzPageControl1->currentWidget();
    if (shown == page("tab_1"))
        return ReportPage::Cover;
    if (shown == page("tab_2"))
        return ReportPage::Administrative;
    if (shown == page("tab_3"))
        return ReportPage::Institution;
    if (shown == page("tab_3_qy"))
        return ReportPage::Enterprise;
    return ReportPage::Other;
}

// Saves from a copy of the grids together with m_loadedSet, and keeps the set the save returns for
// the next one. The sheets are written back to the screen because the save takes the grids by
// reference and may change their figures. A failure leaves the lambda early, so the typed marks
// stay and no success is reported.
void Tfrm_czb_2009::saveReportSet()
{
    run([this] {
        ReportGrids grids = shownGrids();
        m_loadedSet = SaveReportSet(db(), unitScopeOfVisibleUnits(), {ReportUnit(), reportDate(), shownPage(), m_loadedSet},
                                    grids);
        for (const ReportSheet &sheet : kReportSheets)
            putTexts(QString::fromLatin1(sheet.grid), grids.value(QString::fromLatin1(sheet.grid)).texts);
        // an institution set's figures feed its appendix sheet
        if (shownPage() == ReportPage::Institution)
            fillAppendix();
        // the sheets of the page's kind were written
        const UnitType kind = shownPage() == ReportPage::Administrative ? UnitType::Administrative : UnitType::Institution;
        QStringList saved;
        for (const ReportSheet &sheet : kReportSheets)
            if (sheet.type == kind)
                saved << QString::fromLatin1(sheet.grid);
        gridsSaved(saved);
        inform(u"保存成功！"_s);
    });
}

// Works on a copy of the grids and puts back the institution appendix sheet alone, so the other
// grids keep their texts. It has no run() of its own: the "表间提数" button and saveReportSet() both
// call it from inside theirs.
void Tfrm_czb_2009::fillAppendix()
{
    ReportGrids grids = shownGrids();
    FillAppendixFromSheets(db(), unitScopeOfVisibleUnits(), ReportUnit(), reportDate(), grids);
    putTexts(QString::fromLatin1(kInstitutionAppendixGrid), grids.value(QString::fromLatin1(kInstitutionAppendixGrid)).texts);
}

// Recounts from what is on screen: the two analysis grids and the first three summary sheets go in
// as shown, so figures typed but not saved take part. The results are shown and not saved;
// saveAnalysis() does that. Warnings are gathered into one message, a line for each.
void Tfrm_czb_2009::recountAnalysis()
{
    run([this] {
        const Recount out = RecountAnalysisReport(
            db(), unitScopeOfVisibleUnits(),
            {ReportUnit(), reportDate(), chk_class16->isChecked(), shownGrid(QString::fromLatin1(kAnalysisGrid)),
             shownGrid(kComparisonGrid), shownGrid(u"adv_h_1"_s), shownGrid(u"adv_h_2"_s), shownGrid(u"adv_h_3"_s)});
        putTexts(QString::fromLatin1(kAnalysisGrid), out.analysis.texts);
        putTexts(kComparisonGrid, out.comparison.texts);
        if (!out.warnings.isEmpty())
            inform(out.warnings.join(u"\n"_s));
    });
}

// Works on two copies of the analysis grids that the logic changes in place, then shows both. No
// database is used, so there is no run() around it.
void Tfrm_czb_2009::calcAnalysis()
{
    report::GridTemplate analysis = shownGrid(QString::fromLatin1(kAnalysisGrid));
    report::GridTemplate comparison = shownGrid(kComparisonGrid);
    CalcAnalysisReports(analysis, comparison);
    putTexts(QString::fromLatin1(kAnalysisGrid), analysis.texts);
    putTexts(kComparisonGrid, comparison.texts);
}

// Hands over the rows loaded before and keeps those the save returns, so a second save starts from
// what the first wrote. The two analysis grids are then cleared from the typed ones; typing in
// other sheets stays unsaved.
void Tfrm_czb_2009::saveAnalysis()
{
    run([this] {
        const SavedAnalysis saved =
            SaveAnalysisReports(db(), unitScopeOfVisibleUnits(),
                                {ReportUnit(), reportDate(), shownGrid(QString::fromLatin1(kAnalysisGrid)),
                                 shownGrid(kComparisonGrid), m_loadedAnalysis});
        putTexts(QString::fromLatin1(kAnalysisGrid), saved.analysis.texts);
        putTexts(kComparisonGrid, saved.comparison.texts);
        m_loadedAnalysis = saved.loaded;
        gridsSaved({QString::fromLatin1(kAnalysisGrid), kComparisonGrid});
        inform(u"保存成功！"_s);
    });
}

// Takes the units from the highlighted row to the end of the list: with ten rows and index 3
// current, indexes 3 to 9, seven units. Rows above are left out, so a batch can be taken up again
// further down.
void Tfrm_czb_2009::batchRecount()
{
    SharedQuery &rows = units->units();
    if (!rows.isOpen() || !rows.hasCurrentRow())
        return;
    QStringList codes;
    for (int r = rows.currentIndex(); r < rows.rowCount(); ++r)
        codes << rows.valueAt(r, u"a7"_s).toString().trimmed();
    run([this, codes] {
        // The batch gets freshly loaded templates and not the shown grids, so the figures on
        // screen do not slip into other units' reports. Afterwards the shown unit is loaded again,
        // as it may have been among those saved.
        const BatchResult result =
            BatchRecountAndSave(db(), unitScopeOfVisibleUnits(),
                                {codes, reportDate(), chk_class16->isChecked(),
                                 LoadReportWindowGrids(reportDate(), tjb_class6->isChecked())});
        loadReportTemplates();
        loadUnitReports();
        QString text = u"已重新统计并保存%1个单位的分析报告。"_s.arg(result.saved);
        if (!result.warnings.isEmpty())
            text += u"\n"_s + result.warnings.join(u"\n"_s);
        inform(text);
    });
}

// Prints the cover's cells as they stand in the grid, typed changes included, on the paper chosen
// in the print box. It makes its own document and no workbook.
void Tfrm_czb_2009::printCover()
{
    const ui::TemplateGrid *cover = grid(QString::fromLatin1(kCoverGrid));
    const QStringList values = ReportCoverValues(cover ? cover->sheetCells(ReportCoverSheet()) : report::SheetCells());
    preview(CoverPrintDocument(values, CoverPaperOf(ComboBox2->currentText())), true);
}

void Tfrm_czb_2009::buildProgressPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    auto *box = new QVBoxLayout(Panel1);
    Panel1Caption = new QLabel(Panel1);
    Panel1Caption->setObjectName(u"Panel1Caption"_s);
    Panel1Caption->setAlignment(Qt::AlignCenter);
    box->addWidget(Panel1Caption);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    box->addWidget(ProgressBar1);
    Panel1->resize(420, 90);
    Panel1->hide();
}

// Gives the runs a way to write to Panel1. The sink holds `this`, so it must not be used after the
// window is gone. An empty text hides the panel, which is what RunProgressShown sends when it
// ends. The panel is centred at each step because the window may have been resized.
ProgressSink Tfrm_czb_2009::progressSink()
{
    return [this](const QString &text, int position, int maximum) {
        if (text.isEmpty()) {
            Panel1->hide();
            return;
        }
        Panel1Caption->setText(text);
        // without a count the bar only moves to say that the run goes on
        ProgressBar1->setRange(0, qMax(maximum, 0));
        ProgressBar1->setValue(maximum > 0 ? qBound(0, position, maximum) : 0);
        Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
        Panel1->show();
        Panel1->raise();
        // Painted at once, because the run holds the user-interface thread and an ordinary update
        // would wait for the event loop.
        Panel1->repaint();
    };
}

}  // namespace quorin::financereports

#include "moc_Tfrm_czb_2009.cpp"
