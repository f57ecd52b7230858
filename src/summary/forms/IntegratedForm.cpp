/*
 * Provides the common frame of the integrated forms: a unit picker beside a detail list, with an
 * optional condition panel, comparison list and chart. The derived form's constructor calls
 * build(), which makes the widgets the design and views ask for; pointers to parts left out stay
 * null and are tested before use. Detail lists go through openDetail, which keeps totals and
 * sources for printing, hovering and reopening. startQuery fills the detail first, then the
 * comparison and from that the chart. List 0 is the detail and list 1 the comparison; methods
 * working on list 1 switch back to 0 before they return.
 */
#include "summary/forms/IntegratedForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/common/forms/UnitPicker.h"
#include "core/data/Session.h"
#include "report/GridPrint.h"
#include "ui/common/FileDialog.h"
#include "ui/common/ChartView.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBarsPerPage = 4;

}  // namespace

// Just settings are stored here. The widgets wait for build(), because the tools come from the
// derived form.
IntegratedForm::IntegratedForm(const ui::FormContext &context, QWidget *parent, const QString &objectName,
                               const QString &title, const IntegratedDesign &design, const IntegratedViews &views)
    : assets::QueryFormBase(context, parent, objectName, title), m_design(design), m_views(views)
{
    // the units the operator picks, any he may see
    setReach(assets::ListReach::VisibleUnits);
    setSavedLayout(design.layoutName);
    setNarrowColumnWidth(60);
}

// Call once, from the derived constructor. The side widget with panel, views and column choice is
// put together first, because buildUnitPicker takes it as the picker's neighbour.
void IntegratedForm::build(const QList<Tool> &tools)
{
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    addTools(toolbar, tools);
    outer->addLayout(toolbar);

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    if (m_views.conditionPanel) {
        Panel3 = buildConditionPanel();
        sideLayout->addWidget(Panel3);
        // Stays hidden until units have been chosen: chooseListUnit and chooseCheckedUnits show
        // it.
        Panel3->hide();
    }
    sideLayout->addWidget(buildViews(), 1);
    Pan_listcaption = columnChoicePanel(CheckListBox1, side);
    Pan_listcaption->setObjectName(u"Pan_listcaption"_s);
    CheckListBox1->setObjectName(u"CheckListBox1"_s);
    sideLayout->addWidget(Pan_listcaption);

    const QStringList hints = m_views.unitTree ? QStringList{u"  友情提示：请选中要查询单位"_s, u"      至少要选中一个单位"_s}
                                               : QStringList{};
    outer->addWidget(buildUnitPicker(side, hints), 1);
    PageControl1 = unitPicker();
    PageControl1->setObjectName(u"PageControl1"_s);
    // The page is hidden rather than removed, so page numbers stay the same for every form.
    if (!m_views.unitTree)
        PageControl1->setTabVisible(1, false);
    // the number of units the list shows, under it
    Panel10 = new QLabel(PageControl1->widget(0));
    Panel10->setObjectName(u"Panel10"_s);
    if (auto *page = qobject_cast<QVBoxLayout *>(PageControl1->widget(0)->layout()))
        page->addWidget(Panel10);
    const auto countUnits = [this] {
        Panel10->setText(u"合计户数："_s + QString::number(PageControl1->units->grid()->model()->rowCount()));
    };
    connect(PageControl1->units, &ui::UnitListPanel::unitsReopened, this, countUnits);
    // Called once directly, as the list may already be filled before the signal was connected.
    countUnits();
    connect(PageControl1, &assets::UnitPicker::checkedUnitsAsked, this, [this] { chooseCheckedUnits(); });

    StB_sb = new QLabel(this);
    StB_sb->setObjectName(u"StB_sb"_s);
    followUnitList(PageControl1->units, [this] { StB_sb->clear(); });
    listClickedUnit([this] { return showClickedUnit(); });
    outer->addWidget(StB_sb);
    openMaximised();
}

// Exchanges the design under existing widgets. Totals, their flag and the last source are dropped,
// because they belong to the old columns: hovering shows nothing and reopenDetail returns false
// until a new list has been opened.
void IntegratedForm::setDesign(const IntegratedDesign &design, bool onlyListed)
{
    m_design = design;
    setSavedLayout(design.layoutName);
    m_totals = {};
    m_totalsRead = false;
    m_lastList = {};
    if (DBGrid2) {
        // The comparison is treated first so that the detail is the current list at the end. Each
        // list is closed before it gets new columns.
        useList(1);
        closeList();
        setListColumns(design.comparisonColumns, onlyListed);
    }
    useList(0);
    closeList();
    setListColumns(design.columns, onlyListed);
    // Has to follow setListColumns, since the fields to hide belong to the new columns.
    for (const QString &field : design.hiddenFields)
        DBGrid1->setColumnVisible(field, false);
}

// Both ends of a period get a date input, other conditions a line edit. The Latin-1 copy of the
// name is a temporary that lives until the call ends, so its pointer must not be kept.
QWidget *IntegratedForm::makeConditionInput(const ConditionField &field, QWidget *parent)
{
    if (field.match == Match::DateFrom || field.match == Match::DateTo) {
        ui::DateInput *input = ui::NamedDateInput(field.input.toLatin1().constData(), parent, u"登记时间"_s);
        // Starts blank, the same state clearConditions returns it to.
        input->setDateText(QString());
        return input;
    }
    return ui::NamedLineEdit(field.input.toLatin1().constData(), parent);
}

// By default a condition has nothing beside its input; place() skips the null.
QWidget *IntegratedForm::conditionExtras(const ConditionField &, QWidget *)
{
    return nullptr;
}

// Lays the conditions out three to a line, each a label and an input, followed by the optional
// price, motor-vehicle and sorting parts. Inputs are registered under their names in m_inputs,
// through which criteria() and clearConditions() find them again.
QGroupBox *IntegratedForm::buildConditionPanel()
{
    auto *box = new QGroupBox(u"条件设置："_s, this);
    box->setObjectName(u"Panel3"_s);
    auto *layout = new QHBoxLayout(box);
    auto *grid = new QGridLayout;
    int cell = 0;
    QHBoxLayout *lastRow = nullptr;
    // Puts one condition into the next cell. Cell 4 lands in grid row 4 / 3 = 1, its label in
    // column (4 % 3) * 2 = 2 and its input in column 3. The row is remembered so that a period's
    // end can join it.
    const auto place = [&](const QString &caption, QWidget *input, QWidget *extra) {
        auto *label = new QLabel(caption, box);
        label->setBuddy(input);
        auto *row = new QHBoxLayout;
        row->addWidget(input, 1);
        if (extra)
            row->addWidget(extra);
        grid->addWidget(label, cell / 3, (cell % 3) * 2);
        grid->addLayout(row, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
        lastRow = row;
    };
    // Any value but DateFrom will do: a first condition has no start of a period before it.
    Match previous = Match::Prefix;
    for (const ConditionField &field : m_design.conditions) {
        QWidget *input = makeConditionInput(field, box);
        input->setObjectName(field.input);
        m_inputs.insert(field.input, input);
        bindField(field.input, input);
        // An end date joins the start placed directly before it and takes no cell of its own. If
        // another condition stands between them, it is placed like any other.
        if (field.match == Match::DateTo && previous == Match::DateFrom && lastRow) {
            // the end of a period beside its start: "登记时间： [start] 至 [end]"
            auto *label = new QLabel(field.caption, box);
            label->setBuddy(input);
            lastRow->addWidget(label);
            lastRow->addWidget(input, 1);
        } else {
            place(field.caption, input, conditionExtras(field, box));
        }
        previous = field.match;
    }
    if (m_design.priceCondition) {
        // Stays null without a price condition; criteria() then leaves the price operator and text
        // unset.
        cx_type = ui::NamedChoiceBox("cx_type", box, PriceOperators());
        cx_price = ui::NamedLineEdit("cx_price", box);
        cx_price->setText(u"0"_s);
        auto *price = new QWidget(box);
        auto *row = new QHBoxLayout(price);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(cx_type);
        row->addWidget(cx_price, 1);
        place(u"资产原值："_s, price, nullptr);
    }
    if (!m_design.motorVehicleInput.isEmpty()) {
        CheckBox2 = ui::NamedCheckBox("CheckBox2", u"机动车辆"_s, box);
        CheckBox2->hide();
        // One row below the last condition: seven cells fill rows 0 to 2 and give 7 / 3 + 1 = 3.
        // With six cells the result is also 3, and the unused row 2 takes no height.
        grid->addWidget(CheckBox2, cell / 3 + 1, 0, 1, 2);
        Label18 = new QLabel(box);
        Label18->setObjectName(u"Label18"_s);
        Label18->setWordWrap(true);
        grid->addWidget(Label18, cell / 3 + 1, 2, 1, 4);
        // If the named input isn't a combo box nothing is connected, and the check box stays
        // hidden.
        if (auto *classes = qobject_cast<QComboBox *>(m_inputs.value(m_design.motorVehicleInput))) {
            connect(classes, &QComboBox::currentTextChanged, this, [this](const QString &text) {
                const bool transport = text == m_design.motorVehicleItem;
                CheckBox2->setVisible(transport);
                // Unticked as it disappears, or an invisible tick would still reach criteria() and
                // narrow the query.
                if (!transport)
                    CheckBox2->setChecked(false);
            });
        }
    }
    layout->addLayout(grid, 1);

    auto *right = new QVBoxLayout;
    if (!m_design.orders.isEmpty()) {
        QList<SortChoice> sorts;
        // criteria() reports the sort order as a button's position, so the choices must keep the
        // order of the design's list.
        for (const ListOrder &order : m_design.orders)
            sorts.append({order.objectName, order.caption});
        right->addWidget(sortBox(u"结果排序："_s, u"RadioGroup1"_s, sorts, orderButtons, box));
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(commandButton(u"BitBtn1"_s, u"开始查询"_s, [this] { startQuery(); }, box));
    buttons->addWidget(commandButton(u"BitBtn2"_s, m_views.clearCaption, [this] { clearConditions(); }, box));
    buttons->addWidget(commandButton(u"BitBtn3"_s, u"退出"_s, [box] { box->hide(); }, box));
    right->addLayout(buttons);
    right->addStretch(1);
    layout->addLayout(right);
    return box;
}

// Builds up to three pages. The detail is always there; the comparison needs a tab caption, and
// the chart needs both a caption and the comparison list it is drawn from.
QWidget *IntegratedForm::buildViews()
{
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(u"PageControl2"_s);

    auto *detail = new QWidget(PageControl2);
    detail->setObjectName(u"TAB_MXB"_s);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    buildList(m_design.columns, detail);
    pickWholeRows();
    for (const QString &field : m_design.hiddenFields)
        DBGrid1->setColumnVisible(field, false);
    detailLayout->addWidget(DBGrid1);
    // Without tracking, Qt reports mouse moves just while a button is held, and eventFilter would
    // miss plain hovering. The filter sits on the viewport because that is the widget receiving
    // the moves.
    DBGrid1->setMouseTracking(true);
    DBGrid1->viewport()->setMouseTracking(true);
    DBGrid1->viewport()->installEventFilter(this);
    PageControl2->addTab(detail, m_views.detailTab);

    if (!m_views.comparisonTab.isEmpty()) {
        auto *comparison = new QWidget(PageControl2);
        comparison->setObjectName(u"TAB_HZB"_s);
        auto *layout = new QVBoxLayout(comparison);
        layout->setContentsMargins(0, 0, 0, 0);
        DBGrid2 = buildList(m_design.comparisonColumns, comparison);
        DBGrid2->setObjectName(u"DBGrid2"_s);
        keepNoSavedLayout();
        pickWholeRows();
        layout->addWidget(DBGrid2);
        PageControl2->addTab(comparison, m_views.comparisonTab);
        // Building the comparison left it current; the detail becomes current and main list again.
        useList(0);
        setMainList(DBGrid1);
    }
    // The test for DBGrid2 lets fillChart use that grid without checking it again.
    if (!m_views.chartTab.isEmpty() && DBGrid2) {
        auto *chart = new QWidget(PageControl2);
        chart->setObjectName(u"TAB_TXFX"_s);
        auto *layout = new QVBoxLayout(chart);
        DBChart1 = new ui::ChartView(chart);
        DBChart1->setObjectName(u"DBChart1"_s);
        DBChart1->setDragZoom(true);
        layout->addWidget(DBChart1, 1);
        auto *buttons = new QHBoxLayout;
        ui::AddChartPageButtons(DBChart1, buttons, chart);
        addTools(buttons, {
            {u"btnSaveChart"_s, u"保存(&S)"_s, [this] {
                 const QString path = ui::AskSaveFileName(this, {ui::FileKind::Picture, u"保存统计图"_s,
                                                                 u"图片 (*.png)"_s, u"汇总分析.png"_s});
                 if (!path.isEmpty())
                     saveChart(path);
             }},
            {u"btnPrintChart"_s, u"打印(&P)"_s, [this] { printChart(); }},
        }, chart);
        buttons->addWidget(new QLabel(u"友情提示：鼠标选择某个单位柱形\n拉动可放大查看！"_s, chart));
        layout->addLayout(buttons);
        PageControl2->addTab(chart, m_views.chartTab);
    }
    // A lone page needs no tab bar.
    PageControl2->tabBar()->setVisible(PageControl2->count() > 1);
    return PageControl2;
}

// An unregistered name gives a null widget; each cast then fails and the result is empty text.
QString IntegratedForm::conditionText(const QString &input) const
{
    QWidget *widget = m_inputs.value(input);
    if (auto *date = qobject_cast<ui::DateInput *>(widget))
        return date->dateText();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return box->currentText();
    return {};
}

// Takes a snapshot of the panel. Parts the form doesn't have are skipped, so their fields keep the
// defaults of IntegratedCriteria; the same goes for the order when no sort button is checked.
IntegratedCriteria IntegratedForm::criteria() const
{
    IntegratedCriteria c;
    c.chosen = chosenUnits();
    for (const ConditionField &field : m_design.conditions)
        c.texts.insert(field.input, conditionText(field.input));
    if (cx_type) {
        c.priceOperator = cx_type->currentText();
        c.priceText = cx_price->text();
    }
    // CheckBox2 is null when the design has no motor-vehicle input.
    c.motorVehicles = CheckBox2 && CheckBox2->isChecked();
    for (int i = 0; i < orderButtons.size(); ++i)
        if (orderButtons.at(i)->isChecked())
            c.order = i;
    c.classFilter = classFilter();
    return c;
}

// Asks for the unit and, once one is chosen, opens the way to the conditions. With a notice text
// the notice lives just as long as the selection, so it is gone before the panel appears.
bool IntegratedForm::chooseListUnit()
{
    bool chosen = false;
    if (m_views.noticeText.isEmpty()) {
        chosen = selectListUnit();
    } else {
        ui::TjfmNotice notice(m_views.noticeText, this);
        chosen = selectListUnit();
    }
    if (chosen && Panel3)
        Panel3->show();
    return chosen;
}

// The counterpart of chooseListUnit for units ticked in the picker's tree, without a notice.
bool IntegratedForm::chooseCheckedUnits()
{
    if (!selectCheckedUnits())
        return false;
    if (Panel3)
        Panel3->show();
    return true;
}

// Common way into the detail list. The totals are read inside the list callback with the same
// scope, so both cover the same units. The members are replaced after success: if either read
// fails, the earlier totals and sources stay, and reopenDetail can still use them.
bool IntegratedForm::openDetail(const ListSource &list, const std::function<IntegratedTotals(const UnitScope &)> &totals,
                                const std::function<QString(const IntegratedTotals &)> &text)
{
    useList(0);
    IntegratedTotals read;
    if (!openList([&](const UnitScope &scope) {
            // Read into a local, since the list may still fail to open after this.
            read = totals(scope);
            return list(scope);
        }))
        return false;
    m_totals = read;
    m_totalsRead = true;
    m_lastList = list;
    m_lastTotals = totals;
    m_lastText = text;
    setStatusText(text(read));
    detailOpened();
    return true;
}

// Runs the last successful detail again with the criteria captured at that time. Returns false
// before the first list and after setDesign.
bool IntegratedForm::reopenDetail()
{
    if (!m_lastList)
        return false;
    // copies: openDetail replaces the members it reads from
    const ListSource list = m_lastList;
    const auto totals = m_lastTotals;
    const auto text = m_lastText;
    return openDetail(list, totals, text);
}

// Does nothing without a comparison list. List 0 is made current again and the chart refilled even
// when opening fails, so later calls work on the detail and the chart matches what the comparison
// holds.
bool IntegratedForm::openComparison(const ListSource &list)
{
    if (!DBGrid2)
        return false;
    useList(1);
    const bool opened = openList(list);
    useList(0);
    fillChart();
    return opened;
}

// Runs the query in order: detail with totals, comparison with chart, then the vehicle names. A
// failed detail stops it; a failed comparison doesn't change the result, which stands for the
// detail.
bool IntegratedForm::startQuery()
{
    if (Label18)
        Label18->clear();
    // Captured by value below, so reopenDetail repeats this query even after the operator has
    // edited the inputs.
    const IntegratedCriteria c = criteria();
    const bool listed = openDetail(
        [this, c](const UnitScope &scope) { return IntegratedList(db(), session(), scope, m_design, c); },
        [this, c](const UnitScope &scope) { return IntegratedTotalsOf(db(), session(), scope, m_design, c); },
        [this](const IntegratedTotals &t) { return statusText(t, false); });
    if (!listed)
        return false;
    if (DBGrid2)
        openComparison([&](const UnitScope &scope) { return IntegratedComparison(db(), session(), scope, m_design, c); });
    // The names are shown just for a motor-vehicle query with a class filled in. If reading them
    // fails, the list stays empty and so does the label.
    if (Label18 && c.motorVehicles && !c.texts.value(m_design.motorVehicleInput).isEmpty()) {
        QStringList names;
        run([&] { names = MotorVehicleExclusions(db()); });
        QString text;
        for (const QString &name : names)
            text += name + u"  "_s;
        Label18->setText(text);
    }
    queryDone();
    return true;
}

void IntegratedForm::queryDone()
{
    if (m_views.hidesPanelAfterQuery && Panel3)
        Panel3->hide();
}

// Empties the inputs named in the views; other conditions, the price and the sort order stay as
// they are.
void IntegratedForm::clearConditions()
{
    for (const QString &input : m_views.clearedInputs) {
        QWidget *widget = m_inputs.value(input);
        // Setting a combo box to empty text works if it is editable or has an empty item;
        // otherwise its choice remains. If the class box changes this way, its signal also hides
        // and unticks CheckBox2.
        if (auto *date = qobject_cast<ui::DateInput *>(widget))
            date->setDateText(QString());
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->clear();
        else if (auto *box = qobject_cast<QComboBox *>(widget))
            box->setCurrentText(QString());
    }
}

// Returns false without touching the list while the picker has no current unit.
bool IntegratedForm::showClickedUnit()
{
    const QString unit = PageControl1->units->currentUnitCode();
    if (unit.isEmpty())
        return false;
    return openUnit(unit);
}

bool IntegratedForm::openUnit(const QString &unitCode)
{
    // Fetched once and captured, so list and totals are limited in the same way, also when
    // reopened.
    const SqlCondition filter = classFilter();
    return openDetail([this, unitCode, filter](const UnitScope &scope) { return UnitCards(scope, m_design, unitCode, filter); },
                      [this, unitCode, filter](const UnitScope &scope) {
                          return UnitCardTotals(db(), scope, m_design, unitCode, filter);
                      },
                      [this](const IntegratedTotals &t) { return statusText(t, false); });
}

// One set of totals, two wordings: hover is false after a query or click and true once the mouse
// moves over the list.
QString IntegratedForm::statusText(const IntegratedTotals &totals, bool hover) const
{
    return hover ? HoverStatusText(totals) : QueryStatusText(totals);
}

void IntegratedForm::setStatusText(const QString &text)
{
    StB_sb->setText(text);
}

QStringList IntegratedForm::listedUnits() const
{
    return ui::ListedUnits(listModel());
}

// Prints or previews the detail, whichever list was used last, with the totals openDetail stored.
// No open list gives a message instead of an empty report.
bool IntegratedForm::showList(const IntegratedDesign &design, bool print)
{
    useList(0);
    if (!isListOpen()) {
        inform(report::noRecordsMessage());
        return false;
    }
    report::ReportLayout layout;
    const QStringList units = listedUnits();
    if (!run([&] { layout = IntegratedListLayout(db(), session(), design, units, m_totals); }))
        return false;
    return showRows(layout, print ? Output::Printer : Output::Preview);
}

void IntegratedForm::showPicker(QWidget *picker, QWidget *anchor)
{
    // The point (0, height) is the anchor's lower left corner, so the picker opens directly under
    // a tool button. Without an anchor it keeps its position.
    if (anchor)
        picker->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    picker->show();
    picker->raise();
}

// The preview action comes from the caller; the other tools have the same actions on each form.
// The export title is captured by value because the tool outlives this call.
QList<IntegratedForm::Tool> IntegratedForm::listTools(const std::function<void()> &preview, const QString &exportTitle)
{
    return {
        {u"ToolButton5"_s, u"预览"_s, preview},
        {u"ToolButton4"_s, u"打印"_s, [this] { printList(); }},
        {u"ToolButton11"_s, u"动态设置"_s, [this] { showColumnChoice(); }},
        {u"ToolButton10"_s, u"动态预览"_s, [this] { printGrid(); }},
        {u"ToolButton2"_s, u"导Excel"_s, [this, exportTitle] { askAndExport(exportTitle); }},
        {u"ToolButton6"_s, u"退出"_s, [this] { close(); }},
    };
}

void IntegratedForm::addShortcut(const QKeySequence &keys, const std::function<void()> &handler)
{
    // Owned by the form, which deletes it together with its handler.
    auto *shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [handler] { handler(); });
}

void IntegratedForm::askAndExport(const QString &title)
{
    useList(0);
    // Checked before the dialog, so no path is asked for when there is nothing to export. An empty
    // path below means the operator cancelled.
    if (!hasRows())
        return;
    const QString path = ui::AskExcelSavePath(this, title + u".xlsx"_s);
    if (!path.isEmpty())
        exportTo(path);
}

bool IntegratedForm::previewList()
{
    return showList(m_design, false);
}

bool IntegratedForm::printList()
{
    return showList(m_design, true);
}

bool IntegratedForm::printGrid()
{
    useList(0);
    return printListGrid(m_design.gridTitle, QString(), 10, 10, u"横打"_s, u"A3"_s);
}

void IntegratedForm::showColumnChoice()
{
    useList(0);
    Pan_listcaption->show();
    fillColumnChoice(CheckListBox1, assets::ListedFields(m_design.columns));
    detailOpened();
}

bool IntegratedForm::exportTo(const QString &path)
{
    useList(0);
    ui::ExcelExportOptions options;
    // Written as numbers, codes would lose their leading zeros: 0012 would show as 12.
    options.everyValueAsText = true;
    options.openAfterSave = false;
    return exportList(path, options);
}

QStringList IntegratedForm::chartCategories() const
{
    return DBChart1 ? DBChart1->chartData().categories : QStringList();
}

int IntegratedForm::chartPageCount() const
{
    // An empty chart counts as 0 pages, whatever the view itself reports.
    if (!DBChart1 || DBChart1->wholeData().categories.isEmpty())
        return 0;
    return DBChart1->pageCount();
}

int IntegratedForm::chartPage() const
{
    return DBChart1 ? DBChart1->page() : 0;
}

// Every unit of the comparison charted, shown a page of bars at a time from the first.
void IntegratedForm::fillChart()
{
    // Past this point DBGrid2 exists too, because buildViews makes the chart just when there is a
    // comparison list.
    if (!DBChart1)
        return;
    ui::ChartData data;
    data.title = u"汇总分析"_s;
    data.legend = false;
    data.barsPerPage = kBarsPerPage;
    ui::ChartSeries amounts;
    amounts.name = u"金额"_s;
    // The comparison may name its own amount field; otherwise the detail's is used.
    const QString amountField = m_design.comparisonAmount.isEmpty() ? m_design.amountColumn : m_design.comparisonAmount;
    ui::GridModel *model = DBGrid2->gridModel();
    if (model && model->isOpen()) {
        // All rows must be loaded first: the total and the bars both go by rowCount().
        model->fetchAll();
        // each bar shows its share of the whole comparison, every page's units together
        double total = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            total += model->rawValue(row, amountField).toDouble();
        for (int row = 0; row < model->rowCount(); ++row) {
            data.categories << model->rawValue(row, u"dwname"_s).toString().trimmed();
            const double amount = model->rawValue(row, amountField).toDouble();
            amounts.values << amount;
            // Amounts of 30, 50 and 120 make a total of 200 and the labels 15.0%, 25.0% and 60.0%.
            // A total of 0 gives empty labels and avoids the division.
            data.barLabels << (total == 0 ? QString() : u"%1%"_s.arg(amount * 100 / total, 0, 'f', 1));
        }
        data.barsOwnColours = true;
    }
    // no bars while the comparison holds no unit
    if (!amounts.values.isEmpty())
        data.series = {amounts};
    // Called with no series too, so that the bars of an earlier query disappear.
    DBChart1->setData(data);
}

// Returns true after the file is written. A chart that gives no image and a path that can't be
// written end in the same message.
bool IntegratedForm::saveChart(const QString &path)
{
    if (!DBChart1)
        return false;
    const QImage image = DBChart1->toImage();
    if (image.isNull() || !image.save(path)) {
        inform(u"统计图无法保存：%1"_s.arg(path));
        return false;
    }
    inform(ui::SavedFileText(path));
    return true;
}

bool IntegratedForm::printChart()
{
    if (!DBChart1)
        return false;
    return print(ChartDocument(DBChart1->toImage()));
}

bool IntegratedForm::eventFilter(QObject *watched, QEvent *event)
{
    // Waits for m_totalsRead, or hovering before the first list would show totals nobody has read.
    // The event still goes on to the base class, so the grid's own mouse handling is kept.
    if (event->type() == QEvent::MouseMove && watched == DBGrid1->viewport() && m_totalsRead && isListOpen())
        setStatusText(statusText(m_totals, true));
    return assets::QueryFormBase::eventFilter(watched, event);
}

}  // namespace quorin::summary

#include "moc_IntegratedForm.cpp"
