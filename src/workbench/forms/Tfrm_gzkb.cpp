/*
 * Runs a window in which a unit and a quarter are chosen and the sheets of that unit's figures are
 * loaded, shown, previewed and exported. The choice lives in m_state: a click on the list sets it
 * through makeCurrent, a change of period through takePeriod, and computeStatistics turns it into
 * a SheetRequest whose result goes to the pages. The constructor depends on its order: widgets
 * first, then the period, the mode, the plugged-in commands and the first unit, and the following
 * of the unit list last. Toolbar commands of other parts are looked up by button name at the
 * click.
 */
#include "workbench/forms/Tfrm_gzkb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/units/UnitFigures.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "workbench/forms/QuickReportSummaryWindow.h"
#include "workbench/forms/QuickReportWindowCommands.h"
#include "workbench/forms/QuickReportUnitPane.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

const QString kSummaryData = u"汇总数据"_s;
// Compared with the "mode" argument; any other text, or no argument, opens the window in workbench
// mode.
const QString kAnalysis = u"分析查询"_s;

}  // namespace

Tfrm_gzkb::Tfrm_gzkb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gzkb"_s);
    setWindowTitle(u"国有资产快报数据分析（2008版）"_s);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_state.mode = args().value(modeArgument()).toString() == kAnalysis ? WorkbenchMode::Analysis
                                                                         : WorkbenchMode::Workbench;
    buildWindow();
    // the contact sheet is the window's one sheet typed and saved here; the rest are searches,
    // choices and pages with their own saves
    trackTypedData(advuser);

    // the quarter that nownd marks as current, on the own unit
    QuarterState quarter;
    UnitList own;
    // If the first read throws, the second is not reached and own stays empty, which the tests on
    // own.rows below allow for.
    run([&] {
        quarter = CurrentQuarter(db());
        own = OwnUnitList(db(), unitScopeOfVisibleUnits());
    });
    // The quarter goes into the boxes first because takePeriod copies the period back out of them.
    m_period->showQuarter(quarter);
    takePeriod();
    applyMode();

    // Plugged in before the first computeStatistics below, so that steps registered here already
    // take part in that run.
    PlugReceivingCommands(*this);
    if (analysisMode())
        PlugTrackingSheets(*this, m_state, own.rows.isEmpty() ? QString() : own.rows.first().a7,
                           own.rows.isEmpty() ? QString() : own.rows.first().a1);

    m_units->quietly([&] { m_units->showUnits(own, [this] { return OwnUnitList(db(), unitScopeOfVisibleUnits()); }); });
    if (!own.rows.isEmpty()) {
        // The opening unit is set up without a click: its shown list is itself and its child
        // units, so a unit A with children B and C gives A, B, C. A is entered before the query
        // and stays if the query fails.
        makeCurrent(own.rows.first());
        m_state.dataKind = own.rows.first().dataKind;
        m_state.shownUnitList = {own.rows.first().a7};
        UnitList children;
        run([&] { children = ChildUnitList(db(), unitScopeOfVisibleUnits(), own.rows.first().a7); });
        for (const UnitRow &r : children.rows)
            m_state.shownUnitList << r.a7;
        computeStatistics();
    }
    // Reads m_state.dataKind, so it has to follow the block that sets it.
    updateStatisticsButton();
    TabControl1->setCurrentIndex(SheetCover);
    // QTabBar emits no currentChanged when the index stays the same, so the sheet is shown by a
    // direct call.
    showChosenSheet(false);
    // the unit highlighted since (a click, the keys, 上  级 and 下  级, a search) is the current unit,
    // and a click on it reads it again; what was typed into the contact sheet is asked about first
    m_figures->follow(m_units->choice(), {.show = [this](const QString &) { return DBGrid3CellClick(DBGrid3->currentRow()); }});
}

// The helpers and parts are handed this window to fill in its widget pointers, so they come before
// the connects that use those pointers.
void Tfrm_gzkb::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    BuildQuickReportToolBar(this, *this, outer);
    m_period = new QuickReportPeriodBar(*this, *this, this);
    outer->addWidget(m_period);
    auto *middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    m_units = new QuickReportUnitPane(*this, *this, this);
    m_figures = new ui::UnitFigures(*this);
    middle->addWidget(m_units, 2);
    auto *right = new QVBoxLayout;
    middle->addLayout(right, 5);
    BuildCurrentUnitLine(this, *this, right);
    m_pages = new QuickReportSheetPages(*this, *this, this);
    right->addWidget(m_pages, 1);
    setMainList(DBGrid3);
    BuildSheetListAndHint(this, *this, outer);

    const QList<std::pair<QToolButton *, std::function<void()>>> commands = {
        {ToolButton1, [this] { computeStatistics(); }}, {ToolButton19, [this] { toggleFullScreen(); }},
        {ToolButton5, [this] { deleteUnit(); }},        {ToolButton17, [this] { previewPage(); }},
        {ToolButton18, [this] { previewPage(); }},      {ToolButton16, [this] { exportToExcel(); }},
        {ToolButton10, [this] { reject(); }},           {ToolButton4, [this] { saveCurrentPage(); }},
        {ToolButton6, [this] { m_pages->addContactRow(); }}, {ToolButton7, [this] { m_pages->removeContactRow(); }}};
    for (const auto &[button, command] : commands)
        connect(button, &QToolButton::clicked, this, command);
    // These four buttons find their command by object name when clicked, so setToolCommand may be
    // called, or called again, after the window is built.
    for (QToolButton *b : {ToolButton2, ToolButton14, ToolButton11, Button8})
        connect(b, &QToolButton::clicked, this, [this, b] { runTool(b->objectName()); });
    connect(m_period, &QuickReportPeriodBar::periodChanged, this, [this] { periodChanged(); });
    connect(m_period, &QuickReportPeriodBar::periodConfirmed, this, &Tfrm_gzkb::periodConfirmed);
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int sheet) { TabControl1Change(sheet); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListBox1Click(item); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // Placed anew on each click, because the banner and the unit panel may have moved or been
        // resized since.
        Panel9->move(unitPanel->x() + 65, banner->geometry().bottom() + 4);
        Panel9->setVisible(!Panel9->isVisible());
        Panel9->raise();
    });
    // clicked, unlike toggled, is not emitted by setChecked, so applyMode can set the two buttons
    // without starting a statistics run.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { computeStatistics(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { computeStatistics(); });
}

void Tfrm_gzkb::applyMode()
{
    // Removing and adding tabs changes the current index; unblocked, that would call
    // showChosenSheet while the strip is half built.
    TabControl1->blockSignals(true);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    // The workbench mode has sheets 0 to 11; the analysis mode adds the tracking sheets 12 to 14.
    const int sheets = analysisMode() ? 15 : 12;
    for (int sheet = 0; sheet < sheets; ++sheet)
        TabControl1->addTab(SheetCaptions().at(sheet));
    TabControl1->blockSignals(false);
    ListBox1->clear();
    ListBox1->addItems(SheetListItems().mid(0, sheets));
    RadioButton1->setChecked(analysisMode());
    RadioButton2->setChecked(!analysisMode());
    m_units->setAnalysisMode(analysisMode());
}

const UnitRow *Tfrm_gzkb::currentListRow() const
{
    return m_units->currentRow();
}

int Tfrm_gzkb::currentSheet() const
{
    return TabControl1->currentIndex();
}

// Sets the state, the followed unit and the three boxes together so they cannot name different
// units. dataKind and shownUnitList are not touched here; both callers set them afterwards.
void Tfrm_gzkb::makeCurrent(const UnitRow &row)
{
    m_state.currentUnit = row.a7;
    m_figures->setUnits({row.a7});
    m_state.currentUnitName = row.a1;
    m_state.currentParent = row.updwdm;
    dwdm->setText(row.a7);
    dwname->setText(row.a1);
    updwdm->setText(row.updwdm);
}

// Returns false, with the former unit still current, when the pane gives no row for the click.
// Once the unit is taken the result is true, even if the walk over the received units failed.
bool Tfrm_gzkb::DBGrid3CellClick(int row)
{
    const UnitRow *chosen = m_units->choose(row);
    if (!chosen)
        return false;
    const UnitRow unit = *chosen;
    m_state.summaryUnitText = unit.a7 + u"&"_s + unit.a1;
    hzdwname->setText(m_state.summaryUnitText);
    makeCurrent(unit);
    m_state.dataKind = unit.dataKind;
    ReachedUnits reached;
    // Filled with the unit itself beforehand, so shownUnitList is not empty if the walk fails.
    reached.units = {unit.a7};
    run([&] {
        reached = WalkReceivedUnits(db(), unitScopeOfVisibleUnits(), unit.a7, m_state.periodYear, m_state.periodQuarter);
    });
    m_state.shownUnitList = reached.units;
    if (auto *summary = findChild<QuickReportSummaryWindow *>())
        summary->followUnit(unit.a7, unit.a1);
    m_units->showReached(reached);
    // the sheets show the figures of the current unit: computed at once, or taken away until "统计"
    if (CheckBox1->isChecked()) {
        computeStatistics();
    } else {
        m_pages->clear();
        typedDataSaved();
    }
    return true;
}

void Tfrm_gzkb::takePeriod()
{
    m_state.yearText = ndnow->currentText();
    // The state keeps both forms of the year: a box reading "2008年" gives yearText "2008年" and
    // periodYear "2008".
    m_state.periodYear = m_state.yearText.left(4);
    m_state.periodQuarter = jdnow->currentText();
}

bool Tfrm_gzkb::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        emit windowActivated();
    return ui::Form::event(event);
}

void Tfrm_gzkb::periodChanged()
{
    // The order counts: the button check needs the row's dataKind, and the statistics request is
    // built from the period takePeriod stores.
    if (const UnitRow *row = currentListRow())
        m_state.dataKind = row->dataKind;
    takePeriod();
    updateStatisticsButton();
    computeStatistics();
}

void Tfrm_gzkb::updateStatisticsButton()
{
    // For summary data the button keeps the state it had; the closing of the quarter is not asked
    // about.
    if (m_state.dataKind == kSummaryData)
        return;
    // Stays false if the read fails, which leaves the button enabled.
    bool closed = false;
    run([&] { closed = QuarterClosed(db(), ndnow->currentText(), jdnow->currentText()); });
    ToolButton1->setEnabled(!closed);
}

// True when the unit holds summary data and RadioButton1 is chosen; showChosenSheet passes it on
// to the pages.
bool Tfrm_gzkb::summaryView() const
{
    return m_state.dataKind == kSummaryData && RadioButton1->isChecked();
}

// Runs the registered steps, empties the pages, builds a request from m_state and shows what was
// loaded. If there is no current unit, or the load fails, the pages stay empty.
void Tfrm_gzkb::computeStatistics()
{
    for (const auto &step : m_statisticsSteps)
        step();
    Panel8->show();
    // the list is closed while the sheets fill; the keys that walk it keep walking it after
    const bool walking = DBGrid3->hasFocus();
    // A disabled widget loses the keyboard focus in Qt, hence the flag read before this call and
    // the setFocus after the list is enabled again.
    DBGrid3->setEnabled(false);
    m_pages->clear();
    if (const UnitRow *row = currentListRow())
        m_state.dataKind = row->dataKind;
    SheetRequest request;
    request.unit = m_state.currentUnit;
    // The list's row can differ from the current unit, so both are sent; without a row the current
    // unit stands in.
    request.listUnit = currentListRow() ? currentListRow()->a7 : m_state.currentUnit;
    request.yearText = m_state.yearText;
    request.quarter = m_state.periodQuarter;
    request.dataKind = m_state.dataKind;
    request.shownUnits = m_state.shownUnitList;
    request.summaryChecked = RadioButton1->isChecked();
    LoadedSheets loaded;
    if (!request.unit.isEmpty() && run([&] { loaded = LoadQuickReportSheets(db(), unitScopeOfVisibleUnits(), request); })) {
        m_pages->showLoaded(loaded);
        // The rows are kept with their unit, year and quarter, the key saveCurrentPage compares
        // before it hands them back.
        m_contactsLoaded = {request.unit, m_state.periodYear, m_state.periodQuarter, loaded.contactsAsLoaded};
    }
    DBGrid3->setEnabled(true);
    if (walking)
        DBGrid3->setFocus();
    Panel8->hide();
    // summaryView may have changed with dataKind or the radio buttons, so a ledger sheet on view
    // is shown again.
    if (IsLedgerSheet(currentSheet()))
        showChosenSheet(false);
}

void Tfrm_gzkb::TabControl1Change(int sheet)
{
    Q_UNUSED(sheet);
    showChosenSheet(false);
}

// The way the sheet was chosen matters. From the tab strip the three contact buttons are shown or
// hidden as well as enabled or disabled; from the list only their enabled state changes. Button8
// appears for SheetInventoryUnits only when that sheet is chosen from the list.
void Tfrm_gzkb::showChosenSheet(bool fromList)
{
    const int sheet = currentSheet();
    const bool contacts = sheet == SheetContacts;
    for (QToolButton *b : {ToolButton4, ToolButton6, ToolButton7}) {
        if (!fromList)
            ShowTool(b, contacts);
        b->setEnabled(contacts);
    }
    ShowTool(Button8, sheet == SheetUnreportedUnits || (fromList && sheet == SheetInventoryUnits));
    m_pages->showSheet(sheet, summaryView());
}

void Tfrm_gzkb::ListBox1Click(QListWidgetItem *item)
{
    // Entries are matched by their text. No item, an unknown text, or a sheet without a tab in
    // this mode leaves the window as it is.
    const int sheet = item ? SheetOfListItem(item->text()) : -1;
    if (sheet < 0 || sheet >= TabControl1->count())
        return;
    Panel9->hide();
    // Without the block, TabControl1Change would first show the sheet as if chosen from the strip.
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(sheet);
    TabControl1->blockSignals(false);
    showChosenSheet(true);
}

void Tfrm_gzkb::toggleFullScreen()
{
    // The window's own state is not changed: full screen here means that the three panels around
    // the sheets are hidden.
    m_fullScreen = !m_fullScreen;
    for (QWidget *w : {banner, unitPanel, bottomPanel})
        w->setVisible(!m_fullScreen);
    ToolButton19->setText(m_fullScreen ? u"退出全屏"_s : u"全屏浏览"_s);
}

void Tfrm_gzkb::deleteUnit()
{
    if (!currentListRow() || m_state.currentUnit.isEmpty()) {
        inform(u"请先选择单位"_s);
        return;
    }
    const QString question = u"确定要删除 "_s + m_state.currentUnitName + u" 的"_s + m_state.yearText
                             + m_state.periodQuarter + u"数据吗？"_s;
    if (!confirm(ui::Question::Remove, question))
        return;
    const QString unit = m_state.currentUnit;
    // After a failed deletion nothing is refreshed and no success notice appears.
    if (!run([&] { DeleteReceivedQuarter(db(), unitScopeOfVisibleUnits(), unit, m_state.periodYear, m_state.periodQuarter); }))
        return;
    // Reopened before the statistics run, which takes dataKind and the list unit from the list's
    // current row.
    m_units->reopen();
    computeStatistics();
    inform(u"初始化完成！"_s);
}

void Tfrm_gzkb::saveCurrentPage()
{
    if (m_state.currentUnit.isEmpty()) {
        inform(u"请先选择单位"_s);
        return;
    }
    ContactsRequest request{m_state.currentUnit, m_state.currentUnitName, m_state.currentParent, m_state.periodYear,
                            m_state.periodQuarter, m_pages->contactRows(), {}};
    // the rows of another unit or period than those loaded were not seen: none are expected
    const ContactsLoaded &loaded = m_contactsLoaded;
    // Rows loaded for quarter 1, for instance, are not passed as the expected ones when quarter 2
    // is being saved; request.loaded then stays empty.
    if (loaded.unit == request.unit && loaded.year == request.year && loaded.quarter == request.quarter)
        request.loaded = loaded.rows;
    QStringList problems;
    QList<QStringList> saved;
    if (!run([&] { problems = SaveContacts(db(), unitScopeOfVisibleUnits(), request, &saved); }))
        return;
    // The rows as saved become the new basis, so a second save is compared with the first one's
    // result. The problems returned are notices and do not undo the save.
    m_contactsLoaded = {request.unit, request.year, request.quarter, saved};
    typedDataSaved();
    for (const QString &problem : problems)
        inform(problem);
    inform(u"保存完成！"_s);
}

QList<QStringList> Tfrm_gzkb::sheetRows(int sheet) const
{
    return m_pages->sheetRows(sheet);
}

QString Tfrm_gzkb::basicSituationBox(const QString &column) const
{
    return m_pages->basicSituationBox(column);
}

void Tfrm_gzkb::previewPage()
{
    // the page names the unit whose figures the sheets show
    m_pages->previewSheet(currentSheet(), m_state, m_state.currentUnitName);
}

void Tfrm_gzkb::exportToExcel()
{
    const QString path = ui::AskExcelSavePath(this);
    // An empty path means the dialog gave no file; the notice follows only an export that returned
    // true.
    if (!path.isEmpty() && exportTo(path))
        inform(u"数据导出完成！"_s);
}

bool Tfrm_gzkb::exportTo(const QString &path)
{
    return m_pages->exportSheet(currentSheet(), path);
}

void Tfrm_gzkb::addTrackingPage(const QString &name, QWidget *page, const TrackingActions &actions)
{
    // A negative number means no sheet took the page. If the page belongs to the sheet on view,
    // that sheet is shown again to bring the new page up.
    if (const int sheet = m_pages->setTrackingPage(name, page, actions); sheet >= 0 && sheet == currentSheet())
        showChosenSheet(false);
}

QWidget *Tfrm_gzkb::trackingPage(int sheet) const
{
    return m_pages->trackingPage(sheet);
}

void Tfrm_gzkb::addStatisticsStep(const std::function<void()> &step)
{
    // Steps run in the order they were added, at the start of each computeStatistics.
    m_statisticsSteps << step;
}

void Tfrm_gzkb::setToolCommand(const QString &button, const std::function<void()> &command)
{
    // A second command for the same button replaces the first.
    m_toolCommands.insert(button, command);
}

void Tfrm_gzkb::showOwnUnits()
{
    m_units->openUnits([this] { return OwnUnitList(db(), unitScopeOfVisibleUnits()); });
}

void Tfrm_gzkb::runTool(const QString &button)
{
    // An unknown name yields an empty function, so a button without a command does nothing. The
    // copy stays valid even if the command replaces its own entry.
    if (const auto command = m_toolCommands.value(button))
        command();
}

}  // namespace quorin::workbench

#include "moc_Tfrm_gzkb.cpp"
