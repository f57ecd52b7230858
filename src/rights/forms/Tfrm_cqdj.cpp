/*
 * Builds the registration form and moves a unit's record between the database and the sheet. The
 * unit list drives it: a highlighted unit makes UnitFigures call loadSheet(), which sets what may
 * be edited, fills the boxes, remembers the unit, year and rows loaded, and emits unitShown for
 * the detail lists. Saving uses those remembered values rather than the current selection or year
 * box. One table that maps database columns to sheet fields serves loading, saving and enabling,
 * so the three stay consistent. The widgets are built in the constructor, but the database is
 * first read for the list and counts when the form is shown.
 */
#include "rights/forms/Tfrm_cqdj.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "core/settings/Settings.h"
#include "office/DesktopOpen.h"
#include "rights/forms/AnnualCheckSheet.h"
#include "rights/forms/RegistrationDetailPages.h"
#include "rights/logic/RightsTables.h"
#include "ui/grid/DataGrid.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "rights/forms/RegistrationSummaryCommands.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

// the registration lists the units of every year by their level codes
constexpr annualworkbench::UnitListOrder kByLevelCode = annualworkbench::UnitListOrder::ByLevelCode;

// The order is that of the enum Page in the header, since the tab index is used as the page
// number: index 0 is SheetPage and index 6 is LeasePage.
const QStringList kRegistrationPageCaptions = {u"产权登记"_s,     u"土地明细"_s,   u"房屋明细"_s, u"交通工具明细"_s,
                                   u"专用设备明细"_s, u"对外投资表"_s, u"出租表"_s};

// The sheet's field of each column of a registration row: item k's declared, verified and approved
// figures in e5.., t3.., d5..; the dates, opinions, officers and remark; the particulars typed.
const QHash<QString, QString> &RegistrationFieldOfColumn()
{
    // The table is built on the first call and shared afterwards. A column missing from it maps to
    // an empty field name, so a new column needs an entry here before it can be loaded or saved.
    static const QHash<QString, QString> fields = [] {
        QHash<QString, QString> f = {
            {u"addr"_s, u"e2"_s},     {u"post"_s, u"d2"_s},     {u"unitmaster"_s, u"d1"_s}, {u"bzmens"_s, u"d4"_s},
            {u"opendate"_s, u"e4"_s}, {u"zgremark"_s, u"e18"_s}, {u"zgagent"_s, u"e19"_s}, {u"zgmaster"_s, u"e20"_s},
            {u"zgdate1"_s, u"e21"_s}, {u"gzremark"_s, u"t16"_s}, {u"gzagent"_s, u"t17"_s}, {u"gzmaster"_s, u"t18"_s},
            {u"gzdate1"_s, u"t19"_s}, {u"remarkgz"_s, u"e22"_s},
        };
        // Each set of figures starts at its own number and counts up from there. The tenth column,
        // k = 9, lands in e14 for the declared set, t12 for the verified one and d14 for the
        // approved one.
        const int first[] = {5, 3, 5};
        const QString prefix[] = {u"e"_s, u"t"_s, u"d"_s};
        for (int set = 0; set < 3; ++set) {
            const QStringList columns = RegistrationFigureColumns(set);
            for (int k = 0; k < columns.size(); ++k)
                f.insert(columns.at(k), prefix[set] + QString::number(first[set] + k));
        }
        return f;
    }();
    return fields;
}

// The names come back in the order of the columns given.
QStringList RegistrationFieldsOfColumns(const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names << RegistrationFieldOfColumn().value(column);
    return names;
}

QToolButton *RegistrationToolButton(QToolBar *bar, const QString &name, const QString &caption)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

}  // namespace

// The build order matters: ConnectSummaryCommands() needs the tool buttons,
// RegistrationDetailPages needs the pages, and trackTypedData() needs the sheet. The unit list's
// callbacks also use the sheet, and the form first fills that list in showEvent(), when everything
// exists.
Tfrm_cqdj::Tfrm_cqdj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_cqdj"_s);
    setWindowTitle(u"行政事业单位产权登记"_s);

    auto *layout = new QVBoxLayout(this);
    buildToolBar();
    ConnectSummaryCommands(*this);
    layout->addWidget(ToolBar1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(u"Splitter1"_s);
    auto *panel = new QWidget(Splitter1);
    panel->setObjectName(u"Panel1"_s);
    buildUnitPanel(panel);
    PageControl1 = new QTabWidget(Splitter1);
    PageControl1->setObjectName(u"PageControl1"_s);
    buildPages();
    // the detail lists on their pages, their prints and the certificate
    new RegistrationDetailPages(*this);
    Splitter1->addWidget(panel);
    Splitter1->addWidget(PageControl1);
    // Extra width goes to the pages, while the unit panel keeps its own when the window grows.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({260, 1000});
    layout->addWidget(Splitter1, 1);

    setMainList(DBGrid3);
    trackTypedData(sheet);
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tfrm_cqdj::~Tfrm_cqdj() = default;

void Tfrm_cqdj::buildUnitPanel(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *searchRow = new QHBoxLayout;
    auto *searchLabel = new QLabel(u"模糊查询"_s, panel);
    select_dw = new QLineEdit(panel);
    select_dw->setObjectName(u"select_dw"_s);
    searchLabel->setBuddy(select_dw);
    Button7 = new QPushButton(u"回车"_s, panel);
    Button7->setObjectName(u"Button7"_s);
    Button7->setAutoDefault(false);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(select_dw, 1);
    searchRow->addWidget(Button7);
    layout->addLayout(searchRow);

    auto *yearRow = new QHBoxLayout;
    auto *yearLabel = new QLabel(u"操作年度"_s, panel);
    sb_years = new QComboBox(panel);
    sb_years->setObjectName(u"sb_years"_s);
    // The box is editable, so the year can be text that is not among the entries; year() only
    // trims it.
    sb_years->setEditable(true);
    ui::FillYears(sb_years, 2008, QString());   // to this year
    yearLabel->setBuddy(sb_years);
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(sb_years, 1);
    layout->addLayout(yearRow);

    ui::UnitListSource source;
    source.shownFields = {u"xx_1"_s, u"a1"_s};
    source.summaryField = u"tblx"_s;
    source.summaryValue = QString::fromUtf16(kSummaryUnitKind);
    // The scope and the year are read when the step runs and not when the panel is built, so a
    // step uses the year then standing in the box. The step down passes on the result of
    // OpenChildUnits(), whereas the step up reports true regardless.
    source.up = [this](SharedQuery &units, const Session &) {
        annualworkbench::OpenParentUnits(units, unitScopeOfVisibleUnits(), year(), kByLevelCode);
        return true;
    };
    source.down = [this](SharedQuery &units, const Session &) {
        return annualworkbench::OpenChildUnits(units, unitScopeOfVisibleUnits(), year(), kByLevelCode);
    };
    m_units = new ui::UnitListPanel(db(), session(), source, panel);
    m_units->setObjectName(u"UnitList"_s);
    m_units->model()->setCaptions({{u"xx_1"_s, u"序号"_s}, {u"a1"_s, u"单位名称"_s}});
    // The buttons and the grid belong to the panel; the form only keeps pointers to them and gives
    // the buttons their names.
    BitBtn6 = m_units->upButton();
    BitBtn6->setObjectName(u"BitBtn6"_s);
    BitBtn7 = m_units->downButton();
    BitBtn7->setObjectName(u"BitBtn7"_s);
    DBGrid3 = m_units->grid();
    layout->addWidget(m_units, 1);

    Label2 = new QLabel(panel);
    Label2->setObjectName(u"Label2"_s);
    Label3 = new QLabel(panel);
    Label3->setObjectName(u"Label3"_s);
    Label_support = new QLabel(u"技术支持：请与本单位资产管理系统管理员联系。"_s, panel);
    Label_support->setObjectName(u"Label_support"_s);
    Label_support->setWordWrap(true);
    for (QLabel *label : {Label2, Label3, Label_support})
        layout->addWidget(label);

    // the panel's own buttons step the list; the sheet follows the step
    disconnect(BitBtn6, &QPushButton::clicked, m_units, nullptr);
    // A null slot drops all connections from this signal to the panel. Any the panel had made
    // would otherwise step the list a second time beside the form's own handler.
    disconnect(BitBtn7, &QPushButton::clicked, m_units, nullptr);
    disconnect(DBGrid3, &QAbstractItemView::doubleClicked, m_units, nullptr);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrm_cqdj::drillUp);
    connect(BitBtn7, &QPushButton::clicked, this, &Tfrm_cqdj::drillDown);
    connect(Button7, &QPushButton::clicked, this, &Tfrm_cqdj::searchUnits);
    connect(select_dw, &QLineEdit::returnPressed, this, &Tfrm_cqdj::searchUnits);
    // the unit highlighted (a click, the keys, a step or a search of the list) is the unit whose
    // sheet shows, and a click on it loads its sheet again (of the year chosen since, say); a list
    // that highlights none shows none
    m_figures = new ui::UnitFigures(*this);
    m_figures->follow(m_units, {.clear =
                                    [this] {
                                        // clearSheet() does not emit unitShown, so it is emitted
                                        // here; the show callback below leaves that to
                                        // loadSheet(), which emits it itself.
                                        clearSheet();
                                        emit unitShown();
                                    },
                                .show =
                                    [this](const QString &) {
                                        loadSheet();
                                        // loadSheet() has already told m_figures which unit the
                                        // sheet now holds, so this hands back the unit as just
                                        // set.
                                        return m_figures->shown();
                                    }});
    // A new year refreshes only the two count labels. The sheet and m_loadedYear keep the year
    // they were loaded for until a unit is loaded again. The test of m_opened holds back counting
    // before the form is first shown.
    connect(sb_years, &QComboBox::currentTextChanged, this, [this] {
        if (m_opened)
            showCounts();
    });
}

void Tfrm_cqdj::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolButton13 = RegistrationToolButton(ToolBar1, u"ToolButton13"_s, u"   统      计    "_s);
    // A tool bar governs its widgets' visibility through their actions, so the action is hidden
    // and not the button. It is the last action only right after ToolButton13 was added, so this
    // line has to stay directly behind it.
    ToolBar1->actions().constLast()->setVisible(false);
    ToolButton7 = RegistrationToolButton(ToolBar1, u"ToolButton7"_s, u"产权核实"_s);
    PopupMenu1 = new QMenu(ToolButton7);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    N4 = PopupMenu1->addAction(u"保存当前产权核实表"_s);
    N4->setObjectName(u"N4"_s);
    PopupMenu1->addSeparator();
    N6 = PopupMenu1->addAction(u"自动核实(所有单位)"_s);
    N6->setObjectName(u"N6"_s);
    ToolButton7->setMenu(PopupMenu1);
    // A click opens the menu at once, so the work hangs on the actions N4 and N6 and not on the
    // button.
    ToolButton7->setPopupMode(QToolButton::InstantPopup);
    // never shown, so it stays out of the bar
    ToolButton3 = new QToolButton(ToolBar1);
    ToolButton3->setObjectName(u"ToolButton3"_s);
    ToolButton3->setText(u"接  收"_s);
    ToolButton3->hide();
    ToolButton4 = RegistrationToolButton(ToolBar1, u"ToolButton4"_s, u"数据汇总"_s);
    ToolButton2 = RegistrationToolButton(ToolBar1, u"ToolButton2"_s, u"数据修复"_s);
    ToolButton16 = RegistrationToolButton(ToolBar1, u"ToolButton16"_s, u"预览打印"_s);
    ToolButton5 = RegistrationToolButton(ToolBar1, u"ToolButton5"_s, u"相关文件"_s);
    ToolButton9 = RegistrationToolButton(ToolBar1, u"ToolButton9"_s, u"帮助手册"_s);
    ToolButton10 = RegistrationToolButton(ToolBar1, u"ToolButton10"_s, u"退  出"_s);
    date_types = new QComboBox(ToolBar1);
    date_types->setObjectName(u"date_types"_s);
    // The first entry is the choice at the start. A change here loads nothing by itself: the
    // detail lists read the text through listKind() the next time unitShown opens them.
    date_types->addItems({u"全部"_s, u"汇总"_s, u"明细"_s});
    ToolBar1->addWidget(date_types);

    connect(ToolButton13, &QToolButton::clicked, this, [this] { loadSheet(); });
    connect(N4, &QAction::triggered, this, &Tfrm_cqdj::saveSheet);
    connect(N6, &QAction::triggered, this, &Tfrm_cqdj::verifyAutomatically);
    connect(ToolButton5, &QToolButton::clicked, this,
            [this] { openHelp(u"岚曜国有资产年报软件相关文件说明"_s); });
    connect(ToolButton9, &QToolButton::clicked, this, [this] { openHelp(u"岚曜国有资产年报软件操作手册"_s); });
    connect(ToolButton10, &QToolButton::clicked, this, &QDialog::reject);
    // the hidden 接收: the upload console set to take property-rights data in
    connect(ToolButton3, &QToolButton::clicked, this, [this] { openCommand(u"产权数据接收"_s); });
}

void Tfrm_cqdj::buildPages()
{
    for (qsizetype i = 0; i < kRegistrationPageCaptions.size(); ++i) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(u"TabSheet"_s + QString::number(i + 1));
        // Each page gets a layout even though only the first is filled here, because
        // RegistrationDetailPages adds its grids through page->layout().
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        PageControl1->addTab(page, kRegistrationPageCaptions.at(i));
    }
    m_sheetPage = PageControl1->widget(SheetPage);
    // the active tab stands out in a pale cyan
    PageControl1->setStyleSheet(u"QTabBar::tab:selected { background: rgb(211, 245, 245); }"_s);
    sheet = new AnnualCheckSheet(AnnualCheckSheet::Variant::Registration, m_sheetPage);
    sheet->setObjectName(u"Sheet"_s);
    m_sheetPage->layout()->addWidget(sheet);
    for (auto it = RegistrationFieldOfColumn().cbegin(); it != RegistrationFieldOfColumn().cend(); ++it)
        bindField(it.key(), sheet->field(it.value()));

    // as built: the particulars but d4, the figures and the authority's opinion closed; the
    // particulars and the code boxes read the unit's record and take no typing
    QStringList closed = {u"e1"_s, u"e2"_s, u"e3"_s, u"t1"_s, u"d1"_s, u"d2"_s, u"t2"_s, u"d3"_s,
                          u"e18"_s, u"t16"_s, u"t17"_s, u"t18"_s};
    // All the figures start closed, and applyEnabling() opens those that the unit on show allows.
    closed += RegistrationFieldsOfColumns(RegistrationFigures());
    sheet->setFieldsEnabled(closed, false);
    // The code boxes are read-only rather than disabled, so their text can still be selected and
    // copied.
    for (QLineEdit *box : sheet->codeBoxes())
        box->setReadOnly(true);
    connect(sheet, &AnnualCheckSheet::fieldTextChanged, this, &Tfrm_cqdj::fieldChanged);
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrm_cqdj::pageChanged);
}

void Tfrm_cqdj::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_opened)
        return;
    // Everything below belongs to the first showing; when the form is hidden and shown again, the
    // list and the sheet stay as they were.
    m_opened = true;
    {
        // m_opened is already true, so setting the year unblocked would count the registrations
        // here and again in showCounts() below.
        const QSignalBlocker block(sb_years);
        sb_years->setCurrentText(AnnualReportYear(QString()));
    }
    // This has to be known before openOwnUnit() brings up the first sheet, since applyEnabling()
    // bases the editable fields and commands on it.
    run([&] { m_ownIsSummary = OwnDatabaseIsSummary(db()); });
    showCounts();
    PageControl1->setCurrentIndex(SheetPage);
    openOwnUnit();
    pageChanged(PageControl1->currentIndex());
}

// An empty map stands for "no unit", and callers test for that before they read a field.
QVariantMap Tfrm_cqdj::selectedUnit() const
{
    const SharedQuery &units = m_units->units();
    return units.hasCurrentRow() ? units.currentRow() : QVariantMap();
}

QString Tfrm_cqdj::year() const
{
    return sb_years->currentText().trimmed();
}

int Tfrm_cqdj::currentPage() const
{
    return PageControl1->currentIndex();
}

QWidget *Tfrm_cqdj::page(int index) const
{
    return PageControl1->widget(index);
}

QString Tfrm_cqdj::sheetUnitName() const
{
    return sheet->text(u"e1"_s);
}

QString Tfrm_cqdj::listKind() const
{
    return date_types->currentText();
}

void Tfrm_cqdj::reloadSheet()
{
    loadSheet();
}

void Tfrm_cqdj::openOwnUnit()
{
    // The list is changed through the panel, and the sheet then follows the newly highlighted unit
    // by way of m_figures; the same holds for searchUnits().
    m_units->apply([this](SharedQuery &units, const Session &) {
        // the own unit, or the unit of an operator barred from it
        annualworkbench::OpenStartUnit(units, unitScopeOfVisibleUnits(), year());
        return true;
    });
}

void Tfrm_cqdj::drillUp()
{
    m_units->drillUp();
}

void Tfrm_cqdj::drillDown()
{
    // a unit without children keeps the list, and its sheet
    m_units->drillDown();
}

void Tfrm_cqdj::searchUnits()
{
    // The text is passed on exactly as typed, neither trimmed nor refused when empty.
    const QString text = select_dw->text();
    m_units->apply([this, text](SharedQuery &units, const Session &) {
        annualworkbench::OpenUnitsBySearch(units, unitScopeOfVisibleUnits(), year(), text, kByLevelCode);
        return true;
    });
}

void Tfrm_cqdj::showCounts()
{
    RegistrationCounts counts;
    const QString y = year();
    // The result of run is not tested, so the labels are rewritten even after a failed count and
    // do not keep the text of the year before.
    run([&] { counts = CountRegistrations(db(), unitScopeOfVisibleUnits(), y); });
    Label2->setText(RegisteredCountText(counts));
    Label3->setText(AnnualCountText(counts));
}

void Tfrm_cqdj::loadSheet()
{
    const QVariantMap unit = selectedUnit();
    // With no unit highlighted, the sheet is emptied and unitShown still goes out, so that the
    // detail lists close as well.
    if (unit.isEmpty()) {
        clearSheet();
        emit unitShown();
        return;
    }
    // Enabling, particulars and the remembered unit come before the database is read, so they
    // already fit the new unit if the load fails.
    applyEnabling(unit);
    showUnitParticulars(unit);
    // saveSheet() writes to this unit and to m_loadedYear. If the sheet was loaded for 2023 and
    // the box is then changed to 2024, a save still goes to 2023.
    m_loadedUnit = unit;
    m_figures->setUnits({SqlText(unit.value(u"a7"_s))});
    m_loadedYear = year();
    // a load that fails leaves the sheet as far as it came, without a message
    try {
        m_loaded = LoadRegistration(db(), unitScopeOfVisibleUnits(), unit, m_loadedYear);
        showRegistration(m_loaded.shown);
    } catch (const db::DbError &) {
        // Dropping the rows keeps those of the unit shown before from serving as the basis of this
        // unit's next save.
        m_loaded = {};
    }
    // a box set to the text it had tells nobody: item 10 follows the boxes as they now stand
    followDeclaredOtherAssets();
    // This comes after the last box is filled, so that text put in by the load does not count as
    // typed by the operator. The signal below goes out after a failed load too.
    typedDataSaved();
    emit unitShown();
}

void Tfrm_cqdj::applyEnabling(const QVariantMap &unit)
{
    // Two facts decide: whether the own database is a summary unit's, and whether the selected
    // unit is one. The second changes with the selection, so this runs at each load.
    const SheetEnabling enabling = EnablingOf(m_ownIsSummary, IsSummaryUnit(unit));
    sheet->setFieldsEnabled(RegistrationFieldsOfColumns(RegistrationFigureColumns(1)), enabling.verifiedFigures);
    sheet->setFieldsEnabled({u"e18"_s, u"e19"_s, u"e20"_s}, enabling.supervisorOpinion);
    if (enabling.declaredOther)
        sheet->setFieldsEnabled({u"e17"_s}, true);
    // once closed, the remark stays closed while the form is open
    m_remarkClosed = m_remarkClosed || enabling.remarkClosed;
    // If one unit closes the remark and the next would allow it, m_remarkClosed is still true from
    // the first, and e22 stays closed.
    if (m_remarkClosed)
        sheet->setFieldsEnabled({u"e22"_s}, false);
    // Both buttons are set for the unit now shown, in either direction, unlike the remark above.
    ToolButton4->setEnabled(enabling.summaryCommand);
    ToolButton7->setEnabled(enabling.verifyCommand);
}

void Tfrm_cqdj::showUnitParticulars(const QVariantMap &unit)
{
    // A key that the unit's record lacks yields an empty QVariant, which goes through SqlText()
    // like any other value.
    const auto value = [&unit](const char16_t *key) { return SqlText(unit.value(QString::fromUtf16(key))); };
    const QString code = value(u"dwdm");
    // For d3 the first five characters of a12 are cut off: "12345abc" shows as "abc", and a value
    // of five characters or fewer shows as empty. Edit1 receives the whole code.
    sheet->setTexts({{u"e1"_s, value(u"a1")},
                     {u"e2"_s, value(u"a4")},
                     {u"e3"_s, value(u"bank")},
                     {u"t1"_s, value(u"zh")},
                     {u"d1"_s, value(u"a2")},
                     {u"d2"_s, value(u"xx_5")},
                     {u"t2"_s, value(u"a14")},
                     {u"d3"_s, value(u"a12").mid(5).trimmed()},
                     {u"Edit1"_s, code}});
    // Only the first nine characters go to the code boxes; a shorter code is passed whole.
    sheet->setCode(code.left(9));
}

void Tfrm_cqdj::showRegistration(const QVariantMap &row)
{
    QMap<QString, QString> texts;
    // The columns addr, post and unitmaster share the boxes e2, d2 and d1 with the unit's
    // particulars, so they are skipped to keep what showUnitParticulars() has just put there. A
    // column the row lacks gives an empty text, which clears what the former unit left in its box.
    for (const QString &column : RegistrationFigures() + RegistrationTextColumns())
        if (column != u"addr"_s && column != u"post"_s && column != u"unitmaster"_s)
            texts.insert(RegistrationFieldOfColumn().value(column), row.value(column).toString());
    // the supervising department's box shows what was stored, so that a save keeps it
    texts.insert(u"d4"_s, row.value(u"bzmens"_s).toString());
    // Dates are shown in ISO form, such as 2024-03-05, after RegistrationDateOrToday() has read
    // the stored text. A save sends the date shown in the box, not the text that was stored.
    for (const QString &column : RegistrationDateColumns())
        texts.insert(RegistrationFieldOfColumn().value(column),
                     RegistrationDateOrToday(row.value(column).toString()).toString(Qt::ISODate));
    sheet->setTexts(texts);
}

void Tfrm_cqdj::clearSheet()
{
    // An empty m_loadedUnit is what makes saveSheet() do nothing, so m_loadedYear may keep its old
    // value. The total is worked out after the boxes are cleared, and typedDataSaved() comes last
    // so that neither change counts as typing. Callers emit unitShown themselves.
    m_loadedUnit.clear();
    m_figures->setUnits({});
    m_loaded = {};
    sheet->clear();
    followDeclaredOtherAssets();
    typedDataSaved();
}

// Of the three addends, only e17 is opened for typing by this form, so it is the one watched.
// Writing the total to e14 does not match the test, so the update cannot set itself off again.
void Tfrm_cqdj::fieldChanged(const QString &name)
{
    if (name == u"e17"_s)
        followDeclaredOtherAssets();
}

// The sum is taken from the texts in the boxes, so this must run after they are filled: 2, 3 and 5
// in e15 to e17 make a total of 10 in e14.
void Tfrm_cqdj::followDeclaredOtherAssets()
{
    // declared item 10 is the sum of items 11 to 13
    sheet->setText(u"e14"_s, DeclaredOperatingTotal(sheet->text(u"e15"_s), sheet->text(u"e16"_s), sheet->text(u"e17"_s)));
}

void Tfrm_cqdj::pageChanged(int index)
{
    // The test looks at the name on the sheet and not at the selection, so a unit whose name is
    // blank is held on the sheet page too.
    if (index != SheetPage && sheetUnitName().trimmed().isEmpty()) {
        // Turning back to the sheet page would emit currentChanged and enter this method again, so
        // the signal is blocked for the switch.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(SheetPage);
        inform(QString::fromUtf16(kNoUnitText));
    }
}

void Tfrm_cqdj::saveSheet()
{
    // The command can be chosen from any page, but it saves only while the sheet is in front and
    // holds a unit; otherwise it ends without a message.
    if (currentPage() != SheetPage || m_loadedUnit.isEmpty())
        return;
    RegistrationSave save;
    save.unit = m_loadedUnit;
    save.year = m_loadedYear;
    // The rows as loaded go along with the new values, so that the save can be judged against what
    // the operator started from.
    save.loaded = m_loaded.loaded;
    // Every mapped box is sent, the closed ones included, so whatever a box shows becomes part of
    // the save.
    for (auto it = RegistrationFieldOfColumn().cbegin(); it != RegistrationFieldOfColumn().cend(); ++it)
        save.values.insert(it.key(), sheet->text(it.value()));
    QList<QVariantMap> stored;
    // After a failed save the typed text still counts as unsaved and the old basis stays, so the
    // operator can try again.
    if (!run([&] { stored = SaveRegistration(db(), unitScopeOfVisibleUnits(), save); }))
        return;
    // The rows just stored become the basis of the next save. Without this, a second save would be
    // compared with the rows from before the first one.
    m_loaded.loaded = stored;
    typedDataSaved();
    inform(QString::fromUtf16(kRegistrationSavedText));
}

void Tfrm_cqdj::verifyAutomatically()
{
    // The verification covers the year in the box, and the reload below reads the same box, so the
    // sheet then shows that year even if it was loaded for another.
    const QString y = year();
    if (!run([&] { VerifyDeclaredFigures(db(), unitScopeOfVisibleUnits(), y); }))
        return;
    // the shown sheet as the verification left it, so that its next save is not refused as changed
    reloadSheet();
    showCounts();
}

void Tfrm_cqdj::openHelp(const QString &documentName)
{
    // The suffix is tried in both cases because some file systems tell them apart, with the PDF
    // last. A file that exists but cannot be opened moves the search on to the next suffix, and
    // the message appears once all three have failed.
    for (const QString &suffix : {u".CHM"_s, u".chm"_s, u".pdf"_s}) {
        const QString path = ProgramPath(u"help/"_s + documentName + suffix);
        if (QFileInfo(path).isFile() && office::openWithDesktop(path, session().ExcelProgID))
            return;
    }
    inform(u"没有找到帮助文件“"_s + documentName + u"”，请将它放到程序目录的help文件夹中。"_s);
}

}  // namespace quorin::rights

#include "moc_Tfrm_cqdj.cpp"
