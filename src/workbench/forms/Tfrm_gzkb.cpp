#include "workbench/forms/Tfrm_gzkb.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/RowsGridModel.h"
#include "workbench/forms/DepartmentStatusPages.h"
#include "workbench/forms/InventoryUnitsPage.h"
#include "workbench/forms/QuickReportSummaryWindow.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

const QString kSummaryData = u"汇总数据"_s;
const QString kAnalysis = u"分析查询"_s;
const QStringList kQuarters = {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
// The green of the class tables' total rows.
const QColor kTotalGreen(0, 255, 64);

// A sheet's rows in the program's grid, the total row of a class table in green.
class SheetModel : public ui::RowsGridModel {
public:
    using ui::RowsGridModel::RowsGridModel;
    int greenRow = -1;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.row() == greenRow)
            return kTotalGreen;
        return ui::RowsGridModel::data(index, role);
    }
};

QStringList FieldsOf(int columns)
{
    QStringList fields;
    for (int c = 0; c < columns; ++c)
        fields << u"c%1"_s.arg(c);
    return fields;
}

void ShowGrid(ui::RowsGridModel *model, const SheetGrid &grid)
{
    const QStringList fields = FieldsOf(int(grid.captions.size()));
    for (int c = 0; c < fields.size(); ++c)
        model->setCaption(fields.at(c), grid.captions.at(c));
    QList<QVariantList> rows;
    for (const QStringList &cells : grid.rows) {
        QVariantList row;
        for (int c = 0; c < fields.size(); ++c)
            row << cells.value(c);
        rows << row;
    }
    model->setRows(fields, rows);
}

QToolButton *ToolButton(QToolBar *bar, const char *name, const QString &caption)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // a toolbar shows and hides its widgets through their actions
    button->setProperty("toolAction", QVariant::fromValue(bar->addWidget(button)));
    return button;
}

void ShowTool(QToolButton *button, bool shown)
{
    if (auto *action = button->property("toolAction").value<QAction *>())
        action->setVisible(shown);
}

QFrame *Panel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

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
    run([&] {
        quarter = CurrentQuarter(db());
        own = OwnUnitList(db(), unitScopeOfVisibleUnits());
    });
    m_loading = true;
    if (!quarter.yearText.isEmpty() && ndnow->findText(quarter.yearText) < 0)
        ndnow->addItem(quarter.yearText);
    if (!quarter.yearText.isEmpty())
        ndnow->setCurrentText(quarter.yearText);
    if (kQuarters.contains(quarter.quarter))
        jdnow->setCurrentText(quarter.quarter);
    m_state.yearText = ndnow->currentText();
    m_state.periodYear = m_state.yearText.left(4);
    m_state.periodQuarter = jdnow->currentText();
    m_loading = false;
    applyMode();

    plugReceivingCommands();
    if (analysisMode())
        plugTrackingSheets(own.rows.isEmpty() ? QString() : own.rows.first().a7,
                           own.rows.isEmpty() ? QString() : own.rows.first().a1);

    m_listSource = [this] { return OwnUnitList(db(), unitScopeOfVisibleUnits()); };
    showUnits(own);
    if (!own.rows.isEmpty()) {
        makeCurrent(own.rows.first());
        m_state.dataKind = own.rows.first().dataKind;
        m_state.shownUnitList = {own.rows.first().a7};
        UnitList children;
        run([&] { children = ChildUnitList(db(), unitScopeOfVisibleUnits(), own.rows.first().a7); });
        for (const UnitRow &r : children.rows)
            m_state.shownUnitList << r.a7;
        computeStatistics();
    }
    updateStatisticsButton();
    TabControl1->setCurrentIndex(SheetCover);
    showChosenSheet(false);
}

void Tfrm_gzkb::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    auto *bar = new QToolBar(this);
    bar->setObjectName(u"ToolBar1"_s);
    ToolButton1 = ToolButton(bar, "ToolButton1", u"   统  计  "_s);
    ToolButton19 = ToolButton(bar, "ToolButton19", u"全屏浏览"_s);
    ToolButton5 = ToolButton(bar, "ToolButton5", u"删除单位"_s);
    ToolButton17 = ToolButton(bar, "ToolButton17", u"打  印"_s);
    ToolButton18 = ToolButton(bar, "ToolButton18", u"预  览"_s);
    ToolButton16 = ToolButton(bar, "ToolButton16", u"导EXCEL"_s);
    ToolButton2 = ToolButton(bar, "ToolButton2", u"数据接收"_s);
    ToolButton14 = ToolButton(bar, "ToolButton14", u"数据汇总"_s);
    ToolButton11 = ToolButton(bar, "ToolButton11", u"整   理"_s);
    ToolButton10 = ToolButton(bar, "ToolButton10", u"退   出"_s);
    Button8 = ToolButton(bar, "Button8", u"编辑清查单位"_s);
    ToolButton4 = ToolButton(bar, "ToolButton4", u"保存当前页"_s);
    ToolButton6 = ToolButton(bar, "ToolButton6", u"增加行"_s);
    ToolButton7 = ToolButton(bar, "ToolButton7", u"减少行"_s);
    outer->addWidget(bar);

    banner = Panel("Panel1", this);
    auto *bannerRow = new QHBoxLayout(banner);
    auto *title = new QLabel(u"国有资产快报数据分析"_s, banner);
    title->setObjectName(u"Label1"_s);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    bannerRow->addWidget(title);
    bannerRow->addStretch();
    bannerRow->addWidget(new QLabel(u"年度："_s, banner));
    ndnow = new QComboBox(banner);
    ndnow->setObjectName(u"ndnow"_s);
    for (int year = 2007; year <= std::max(2012, QDate::currentDate().year()); ++year)
        ndnow->addItem(QString::number(year) + u"年"_s);
    bannerRow->addWidget(ndnow);
    bannerRow->addWidget(new QLabel(u"季度："_s, banner));
    jdnow = new QComboBox(banner);
    jdnow->setObjectName(u"jdnow"_s);
    jdnow->addItems(kQuarters);
    bannerRow->addWidget(jdnow);
    ndnow->setEnabled(false);
    jdnow->setEnabled(false);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"修改"_s, banner);
    bannerRow->addWidget(BitBtn1);
    CheckBox1 = new QCheckBox(u"时时统计"_s, banner);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    bannerRow->addWidget(CheckBox1);
    RadioButton1 = new QRadioButton(u"汇总"_s, banner);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"明细"_s, banner);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    bannerRow->addWidget(RadioButton1);
    bannerRow->addWidget(RadioButton2);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"····"_s, banner);
    bannerRow->addWidget(BitBtn2);
    outer->addWidget(banner);

    auto *middle = new QHBoxLayout;
    outer->addLayout(middle, 1);

    // the unit list
    unitPanel = Panel("Panel2", this);
    auto *left = new QVBoxLayout(unitPanel);
    auto *locate = new QHBoxLayout;
    cx_dwname = new QLineEdit(unitPanel);
    cx_dwname->setObjectName(u"cx_dwname"_s);
    cx_dwname->setPlaceholderText(u"单位名称"_s);
    btLocate = ui::CommandButton(u"btLocate"_s, u"回车"_s, unitPanel);
    btUp = ui::CommandButton(u"btUp"_s, u"上  级"_s, unitPanel);
    btDown = ui::CommandButton(u"btDown"_s, u"下  级"_s, unitPanel);
    locate->addWidget(cx_dwname, 1);
    locate->addWidget(btLocate);
    left->addLayout(locate);
    auto *walk = new QHBoxLayout;
    walk->addWidget(btUp);
    walk->addWidget(btDown);
    left->addLayout(walk);
    DBGrid3 = new QTableWidget(0, 3, unitPanel);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setHorizontalHeaderLabels({u"编号"_s, u"单位名称"_s, u"单位编码"_s});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid3->verticalHeader()->hide();
    DBGrid3->horizontalHeader()->setStretchLastSection(true);
    DBGrid3->setColumnWidth(0, 50);
    DBGrid3->setColumnWidth(1, 200);
    left->addWidget(DBGrid3, 1);
    for (auto [label, name] : {std::pair{&Label206, "Label206"}, {&Label205, "Label205"}, {&Label207, "Label207"}}) {
        *label = new QLabel(unitPanel);
        (*label)->setObjectName(QString::fromLatin1(name));
        left->addWidget(*label);
    }
    Panel12 = Panel("Panel12", unitPanel);
    auto *position = new QHBoxLayout(Panel12);
    position->addWidget(new QLabel(u"单位位置调整"_s, Panel12));
    Label208 = new QLabel(Panel12);
    Label208->setObjectName(u"Label208"_s);
    position->addWidget(Label208, 1);
    btPosition = ui::CommandButton(u"btPosition"_s, u"设置位置"_s, Panel12);
    position->addWidget(btPosition);
    left->addWidget(Panel12);
    middle->addWidget(unitPanel, 2);

    // the sheets
    auto *right = new QVBoxLayout;
    middle->addLayout(right, 5);
    auto *current = new QHBoxLayout;
    current->addWidget(new QLabel(u"单位编码："_s, this));
    dwdm = new QLineEdit(this);
    dwdm->setObjectName(u"dwdm"_s);
    dwdm->setReadOnly(true);
    current->addWidget(dwdm);
    current->addWidget(new QLabel(u"单位名称："_s, this));
    dwname = new QLineEdit(this);
    dwname->setObjectName(u"dwname"_s);
    dwname->setReadOnly(true);
    current->addWidget(dwname, 1);
    updwdm = new QLineEdit(this);
    updwdm->setObjectName(u"updwdm"_s);
    updwdm->hide();
    hzdwname = new QLineEdit(this);
    hzdwname->setObjectName(u"hzdwname"_s);
    hzdwname->hide();
    right->addLayout(current);
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(u"TabControl1"_s);
    TabControl1->setExpanding(false);
    right->addWidget(TabControl1);
    Panel8 = new QLabel(u"正在处理数据........."_s, this);
    Panel8->setObjectName(u"Panel8"_s);
    Panel8->hide();
    right->addWidget(Panel8);

    m_stack = new QStackedWidget(this);
    right->addWidget(m_stack, 1);
    advfmb = sheetGrid(SheetCover, "advfmb");
    ScrollBox1 = new QScrollArea(m_stack);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setWidget(buildBasicSituationPage());
    ScrollBox1->setWidgetResizable(true);
    m_stack->addWidget(ScrollBox1);
    ADV11ZJ = sheetGrid(SheetElevenClass, "ADV11ZJ");
    adv6zj = sheetGrid(SheetSixClass, "adv6zj");
    advaddmx = sheetGrid(SheetAdditions, "advaddmx");
    advmxlose = sheetGrid(SheetDisposals, "advmxlose");
    advbdk = sheetGrid(SheetAdjustments, "advbdk");
    adbearth = sheetGrid(SheetLand, "adbearth");
    advhouse = sheetGrid(SheetBuildings, "advhouse");
    advjt = sheetGrid(SheetVehicles, "advjt");
    advapparatus = sheetGrid(SheetEquipment, "advapparatus");
    advuser = new QTableWidget(0, 6, m_stack);
    advuser->setObjectName(u"advuser"_s);
    advuser->setHorizontalHeaderLabels(ClearedSheet(SheetContacts).captions);
    advuser->horizontalHeader()->setStretchLastSection(true);
    m_stack->addWidget(advuser);
    // the tracking sheets' placeholders, until their parts lay in their pages
    const QList<std::pair<const char *, const char *>> tracking = {
        {"adv_qcfmb", "Panel13"}, {"adv_hzfmbqc", "Panel14"}, {"DB_HZ116", "Panel15"}};
    for (int i = 0; i < tracking.size(); ++i) {
        auto *page = Panel(tracking.at(i).second, m_stack);
        auto *box = new QVBoxLayout(page);
        auto *grid = new QTableWidget(page);
        grid->setObjectName(QString::fromLatin1(tracking.at(i).first));
        box->addWidget(grid);
        m_stack->addWidget(page);
        m_tracking.insert(SheetUnreportedUnits + i, page);
    }
    DBBMC = new ui::DataGrid(m_stack);
    DBBMC->setObjectName(u"DBBMC"_s);
    m_summaryModel = new ui::RowsGridModel(DBBMC);
    DBBMC->setModel(m_summaryModel);
    ShowGrid(m_summaryModel, SheetGrid{ChildSummaryCaptions(), {}, 0});
    m_stack->addWidget(DBBMC);
    setMainList(DBGrid3);

    // the sheet list
    Panel9 = Panel("Panel9", this);
    Panel9->setFrameShape(QFrame::Box);
    auto *listBox = new QVBoxLayout(Panel9);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"×"_s, Panel9);
    listBox->addWidget(BitBtn3, 0, Qt::AlignRight);
    ListBox1 = new QListWidget(Panel9);
    ListBox1->setObjectName(u"ListBox1"_s);
    listBox->addWidget(ListBox1);
    Panel9->resize(260, 360);
    Panel9->hide();

    bottomPanel = Panel("Panel3", this);
    auto *bottom = new QHBoxLayout(bottomPanel);
    bottom->addWidget(new QLabel(u"提示：单击左侧单位查看其快报，红色单位下有下级单位。"_s, bottomPanel));
    outer->addWidget(bottomPanel);

    connect(ToolButton1, &QToolButton::clicked, this, [this] { computeStatistics(); });
    connect(ToolButton19, &QToolButton::clicked, this, [this] { toggleFullScreen(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { deleteUnit(); });
    connect(ToolButton17, &QToolButton::clicked, this, [this] { previewPage(); });
    connect(ToolButton18, &QToolButton::clicked, this, [this] { previewPage(); });
    connect(ToolButton16, &QToolButton::clicked, this, [this] { exportToExcel(); });
    connect(ToolButton10, &QToolButton::clicked, this, &QDialog::reject);
    connect(ToolButton4, &QToolButton::clicked, this, [this] { saveCurrentPage(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { addRow(); });
    connect(ToolButton7, &QToolButton::clicked, this, [this] { removeRow(); });
    for (QToolButton *b : {ToolButton2, ToolButton14, ToolButton11, Button8})
        connect(b, &QToolButton::clicked, this, [this, b] { runTool(b->objectName()); });
    connect(DBGrid3, &QTableWidget::cellClicked, this, [this](int row, int) { DBGrid3CellClick(row); });
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int, int) { goDown(); });
    connect(btDown, &QPushButton::clicked, this, [this] { goDown(); });
    connect(btUp, &QPushButton::clicked, this, [this] { goUp(); });
    connect(btLocate, &QPushButton::clicked, this, [this] { locateUnits(); });
    connect(cx_dwname, &QLineEdit::returnPressed, this, [this] { locateUnits(); });
    connect(btPosition, &QPushButton::clicked, this, [this] { setUnitPosition(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { editOrConfirmPeriod(); });
    connect(ndnow, &QComboBox::currentIndexChanged, this, [this] { periodChanged(); });
    connect(jdnow, &QComboBox::currentIndexChanged, this, [this] { periodChanged(); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int sheet) { TabControl1Change(sheet); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListBox1Click(item); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Panel9->move(unitPanel->x() + 65, banner->geometry().bottom() + 4);
        Panel9->setVisible(!Panel9->isVisible());
        Panel9->raise();
    });
    connect(BitBtn3, &QPushButton::clicked, Panel9, &QWidget::hide);
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { computeStatistics(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { computeStatistics(); });
}

QWidget *Tfrm_gzkb::buildBasicSituationPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // three column groups: amounts (lines 1 to 33), quantities (34 to 66), amounts (67 to 99)
    const QStringList heads = {u"金额"_s, u"数量"_s, u"金额"_s};
    for (int group = 0; group < 3; ++group) {
        grid->addWidget(new QLabel(group == 0 ? u"项              目"_s : u"项                  目"_s, page), 0, group * 3);
        grid->addWidget(new QLabel(u"行次"_s, page), 0, group * 3 + 1);
        grid->addWidget(new QLabel(heads.at(group), page), 0, group * 3 + 2);
        grid->addWidget(new QLabel(u"栏次"_s, page), 1, group * 3);
        grid->addWidget(new QLabel(QString::number(group + 1), page), 1, group * 3 + 2);
    }
    for (const BasicSituationLine &line : BasicSituationLines()) {
        const int group = (line.line - 1) / 33;
        const int row = 2 + (line.line - 1) % 33;
        grid->addWidget(new QLabel(line.caption, page), row, group * 3);
        grid->addWidget(new QLabel(QString::number(line.line), page), row, group * 3 + 1);
        const bool box = !line.column.isEmpty() || (line.line >= 54 && line.line <= 59);
        if (!box)
            continue;
        auto *edit = new QLineEdit(page);
        edit->setObjectName(u"ed"_s + (line.column.isEmpty() ? QString::number(line.line) : line.column));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(u"0"_s) * 16);
        grid->addWidget(edit, row, group * 3 + 2);
        if (!line.column.isEmpty())
            m_boxes.insert(line.column, edit);
    }
    return page;
}

ui::DataGrid *Tfrm_gzkb::sheetGrid(int sheet, const char *name)
{
    auto *grid = new ui::DataGrid(m_stack);
    grid->setObjectName(QString::fromLatin1(name));
    auto *model = new SheetModel(grid);
    if (sheet == SheetElevenClass)
        model->greenRow = 11;
    if (sheet == SheetSixClass)
        model->greenRow = 6;
    grid->setModel(model);
    m_grids.insert(sheet, grid);
    m_models.insert(sheet, model);
    m_stack->addWidget(grid);
    if (sheet == SheetCover) {
        SheetGrid cover{{u"项    目"_s, u"内    容"_s}, {}, 0};
        for (const QString &caption : CoverCaptions())
            cover.rows << QStringList{caption, QString()};
        showSheetGrid(SheetCover, cover);
        grid->setColumnWidth(u"c0"_s, 300);
        grid->setColumnWidth(u"c1"_s, 420);
    } else {
        showSheetGrid(sheet, ClearedSheet(sheet));
    }
    return grid;
}

void Tfrm_gzkb::showSheetGrid(int sheet, const SheetGrid &grid)
{
    m_shown.insert(sheet, grid);
    ShowGrid(m_models.value(sheet), grid);
}

void Tfrm_gzkb::showContacts(const SheetGrid &grid)
{
    advuser->setRowCount(0);
    advuser->setRowCount(int(grid.rows.size()) + 1);
    for (int r = 0; r < grid.rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            advuser->setItem(r, c, new QTableWidgetItem(grid.rows.at(r).value(c)));
    typedDataSaved();
}

void Tfrm_gzkb::applyMode()
{
    TabControl1->blockSignals(true);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    const int sheets = analysisMode() ? 15 : 12;
    for (int sheet = 0; sheet < sheets; ++sheet)
        TabControl1->addTab(SheetCaptions().at(sheet));
    TabControl1->blockSignals(false);
    ListBox1->clear();
    ListBox1->addItems(SheetListItems().mid(0, sheets));
    RadioButton1->setChecked(analysisMode());
    RadioButton2->setChecked(!analysisMode());
    for (QWidget *w : {static_cast<QWidget *>(Label206), static_cast<QWidget *>(Label205),
                       static_cast<QWidget *>(Label207), static_cast<QWidget *>(Panel12)})
        w->setVisible(analysisMode());
}

const UnitRow *Tfrm_gzkb::currentListRow() const
{
    const int row = m_units.current;
    return row >= 0 && row < m_units.rows.size() ? &m_units.rows.at(row) : nullptr;
}

int Tfrm_gzkb::currentSheet() const
{
    return TabControl1->currentIndex();
}

void Tfrm_gzkb::showUnits(const UnitList &list)
{
    m_units = list;
    DBGrid3->setRowCount(int(list.rows.size()));
    for (int r = 0; r < list.rows.size(); ++r) {
        const UnitRow &unit = list.rows.at(r);
        const QStringList cells = {unit.shenh, unit.a1, unit.dwdm};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (unit.hasChildren)
                item->setForeground(Qt::red);
            DBGrid3->setItem(r, c, item);
        }
    }
    if (!list.rows.isEmpty())
        DBGrid3->setCurrentCell(list.current, 0);
}

void Tfrm_gzkb::openUnits(const std::function<UnitList()> &source)
{
    UnitList list;
    if (!run([&] { list = source(); }))
        return;
    m_listSource = source;
    showUnits(list);
}

void Tfrm_gzkb::makeCurrent(const UnitRow &row)
{
    m_state.currentUnit = row.a7;
    m_state.currentUnitName = row.a1;
    m_state.currentParent = row.updwdm;
    dwdm->setText(row.a7);
    dwname->setText(row.a1);
    updwdm->setText(row.updwdm);
}

void Tfrm_gzkb::DBGrid3CellClick(int row)
{
    if (row < 0 || row >= m_units.rows.size())
        return;
    m_units.current = row;
    const UnitRow unit = m_units.rows.at(row);
    Label208->setText(unit.shenh);
    m_state.summaryUnitText = unit.a7 + u"&"_s + unit.a1;
    hzdwname->setText(m_state.summaryUnitText);
    makeCurrent(unit);
    m_state.dataKind = unit.dataKind;
    ReachedUnits reached;
    reached.units = {unit.a7};
    run([&] {
        reached = WalkReceivedUnits(db(), unitScopeOfVisibleUnits(), unit.a7, m_state.periodYear, m_state.periodQuarter);
    });
    m_state.shownUnitList = reached.units;
    if (m_summaryWindow)
        m_summaryWindow->followUnit(unit.a7, unit.a1);
    Label206->setText(u"直属厅局单位："_s + QString::number(reached.direct) + u"  家"_s);
    Label205->setText(u"带主管单位户数："_s + QString::number(reached.summaryUnits) + u"  家"_s);
    Label207->setText(u"主管全部单位："_s + QString::number(reached.reportingUnits) + u"  家"_s);
    if (CheckBox1->isChecked())
        computeStatistics();
}

void Tfrm_gzkb::goDown()
{
    const UnitRow *row = currentListRow();
    if (!row)
        return;
    const QString parent = row->a7;
    UnitList children;
    if (!run([&] { children = ChildUnitList(db(), unitScopeOfVisibleUnits(), parent); }) || children.rows.isEmpty())
        return;
    m_listSource = [this, parent] { return ChildUnitList(db(), unitScopeOfVisibleUnits(), parent); };
    showUnits(children);
}

void Tfrm_gzkb::goUp()
{
    const UnitRow *row = currentListRow();
    if (!row) {
        inform(u"请先选择单位"_s);
        return;
    }
    const UnitRow from = *row;
    const QString loggedIn = session().CurUnitCode;
    openUnits([this, loggedIn, from] { return UnitListUp(db(), unitScopeOfVisibleUnits(), loggedIn, from); });
}

void Tfrm_gzkb::locateUnits()
{
    const QString text = cx_dwname->text();
    openUnits([this, text] { return UnitsNamed(db(), unitScopeOfVisibleUnits(), text); });
}

void Tfrm_gzkb::setUnitPosition()
{
    const UnitRow *row = currentListRow();
    if (!row) {
        inform(u"请先选择单位"_s);
        return;
    }
    QString answer;
    if (!context().prompts.askText || !context().prompts.askText(this, u"提  示！"_s, u"请输入单位所在位置："_s, answer)
        || answer.isEmpty())
        return;
    const QString unit = row->a7;
    const int at = m_units.current;
    if (run([&] { SetUnitPosition(db(), unitScopeOfVisibleUnits(), unit, answer); })) {
        openUnits(m_listSource);
        m_units.current = std::min<int>(at, int(m_units.rows.size()) - 1);
    }
}

void Tfrm_gzkb::editOrConfirmPeriod()
{
    if (BitBtn1->text() == u"修改"_s) {
        if (!run([&] { RecomputeDataKinds(db()); }))
            return;
        ndnow->setEnabled(true);
        jdnow->setEnabled(true);
        BitBtn1->setText(u"确定"_s);
    } else {
        ndnow->setEnabled(false);
        jdnow->setEnabled(false);
        BitBtn1->setText(u"修改"_s);
        emit periodConfirmed();
    }
}

bool Tfrm_gzkb::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        emit windowActivated();
    return ui::Form::event(event);
}

void Tfrm_gzkb::periodChanged()
{
    if (m_loading)
        return;
    if (const UnitRow *row = currentListRow())
        m_state.dataKind = row->dataKind;
    m_state.yearText = ndnow->currentText();
    m_state.periodYear = m_state.yearText.left(4);
    m_state.periodQuarter = jdnow->currentText();
    updateStatisticsButton();
    computeStatistics();
}

void Tfrm_gzkb::updateStatisticsButton()
{
    if (m_state.dataKind == kSummaryData)
        return;
    bool closed = false;
    run([&] { closed = QuarterClosed(db(), ndnow->currentText(), jdnow->currentText()); });
    ToolButton1->setEnabled(!closed);
}

bool Tfrm_gzkb::summaryView() const
{
    return m_state.dataKind == kSummaryData && RadioButton1->isChecked();
}

void Tfrm_gzkb::clearSheets()
{
    for (int sheet = SheetElevenClass; sheet < SheetContacts; ++sheet)
        showSheetGrid(sheet, ClearedSheet(sheet));
    showContacts(ClearedSheet(SheetContacts));
    m_summaries.clear();
}

void Tfrm_gzkb::computeStatistics()
{
    for (const auto &step : m_statisticsSteps)
        step();
    Panel8->show();
    DBGrid3->setEnabled(false);
    clearSheets();
    if (const UnitRow *row = currentListRow())
        m_state.dataKind = row->dataKind;
    SheetRequest request;
    request.unit = m_state.currentUnit;
    request.listUnit = currentListRow() ? currentListRow()->a7 : m_state.currentUnit;
    request.yearText = m_state.yearText;
    request.quarter = m_state.periodQuarter;
    request.dataKind = m_state.dataKind;
    request.shownUnits = m_state.shownUnitList;
    request.summaryChecked = RadioButton1->isChecked();
    LoadedSheets loaded;
    if (!request.unit.isEmpty() && run([&] { loaded = LoadQuickReportSheets(db(), unitScopeOfVisibleUnits(), request); })) {
        if (loaded.coverFound) {
            SheetGrid cover{{u"项    目"_s, u"内    容"_s}, {}, 0};
            for (int i = 0; i < CoverCaptions().size(); ++i)
                cover.rows << QStringList{CoverCaptions().at(i), loaded.cover.value(i)};
            showSheetGrid(SheetCover, cover);
        }
        for (auto it = loaded.grids.begin(); it != loaded.grids.end(); ++it) {
            if (it.key() == SheetContacts)
                showContacts(it.value());
            else
                showSheetGrid(it.key(), it.value());
        }
        m_summaries = loaded.childSummaries;
        m_contactsLoaded = {request.unit, m_state.periodYear, m_state.periodQuarter, loaded.contactsAsLoaded};
        for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
            it.value()->setText(loaded.basicSituation.value(it.key()));
    }
    DBGrid3->setEnabled(true);
    Panel8->hide();
    if (IsLedgerSheet(currentSheet()))
        showChosenSheet(false);
}

void Tfrm_gzkb::TabControl1Change(int sheet)
{
    Q_UNUSED(sheet);
    showChosenSheet(false);
}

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
    if (IsLedgerSheet(sheet) && summaryView()) {
        const SheetGrid grid = m_summaries.value(sheet, SheetGrid{ChildSummaryCaptions(), {}, 0});
        ShowGrid(m_summaryModel, grid);
        m_stack->setCurrentWidget(DBBMC);
        return;
    }
    if (sheet >= SheetUnreportedUnits && m_tracking.value(sheet))
        m_stack->setCurrentWidget(m_tracking.value(sheet));
    else if (sheet >= 0 && sheet < SheetUnreportedUnits)
        m_stack->setCurrentIndex(sheet);
}

void Tfrm_gzkb::ListBox1Click(QListWidgetItem *item)
{
    const int sheet = item ? SheetOfListItem(item->text()) : -1;
    if (sheet < 0 || sheet >= TabControl1->count())
        return;
    Panel9->hide();
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(sheet);
    TabControl1->blockSignals(false);
    showChosenSheet(true);
}

void Tfrm_gzkb::toggleFullScreen()
{
    m_fullScreen = !m_fullScreen;
    for (QWidget *w : {banner, unitPanel, bottomPanel})
        w->setVisible(!m_fullScreen);
    ToolButton19->setText(m_fullScreen ? u"退出全屏"_s : u"全屏浏览"_s);
}

void Tfrm_gzkb::deleteUnit()
{
    const UnitRow *row = currentListRow();
    if (!row || m_state.currentUnit.isEmpty()) {
        inform(u"请先选择单位"_s);
        return;
    }
    const QString question = u"确定要删除 "_s + m_state.currentUnitName + u" 的"_s + m_state.yearText
                             + m_state.periodQuarter + u"数据吗？"_s;
    if (!confirm(ui::Question::Remove, question))
        return;
    const QString unit = m_state.currentUnit;
    if (!run([&] { DeleteReceivedQuarter(db(), unitScopeOfVisibleUnits(), unit, m_state.periodYear, m_state.periodQuarter); }))
        return;
    openUnits(m_listSource);
    computeStatistics();
    inform(u"初始化完成！"_s);
}

QList<QStringList> Tfrm_gzkb::contactRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < advuser->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << (advuser->item(r, c) ? advuser->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

void Tfrm_gzkb::saveCurrentPage()
{
    if (m_state.currentUnit.isEmpty()) {
        inform(u"请先选择单位"_s);
        return;
    }
    ContactsRequest request{m_state.currentUnit, m_state.currentUnitName, m_state.currentParent, m_state.periodYear,
                            m_state.periodQuarter, contactRows(), {}};
    // the rows of another unit or period than those loaded were not seen: none are expected
    const ContactsLoaded &loaded = m_contactsLoaded;
    if (loaded.unit == request.unit && loaded.year == request.year && loaded.quarter == request.quarter)
        request.loaded = loaded.rows;
    QStringList problems;
    QList<QStringList> saved;
    if (!run([&] { problems = SaveContacts(db(), unitScopeOfVisibleUnits(), request, &saved); }))
        return;
    m_contactsLoaded = {request.unit, request.year, request.quarter, saved};
    typedDataSaved();
    for (const QString &problem : problems)
        inform(problem);
    inform(u"保存完成！"_s);
}

void Tfrm_gzkb::addRow()
{
    advuser->setRowCount(advuser->rowCount() + 1);
}

void Tfrm_gzkb::removeRow()
{
    // the grid counts its heading as a row: at least one data row stays
    if (advuser->rowCount() + 1 >= 3)
        advuser->setRowCount(advuser->rowCount() - 1);
}

QList<QStringList> Tfrm_gzkb::sheetRows(int sheet) const
{
    if (sheet == SheetContacts)
        return contactRows();
    if (sheet < 0) {
        QList<QStringList> rows;
        for (int r = 0; r < m_summaryModel->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m_summaryModel->columnCount(); ++c)
                cells << m_summaryModel->rawValue(r, c).toString();
            rows << cells;
        }
        return rows;
    }
    return m_shown.value(sheet).rows;
}

QString Tfrm_gzkb::basicSituationBox(const QString &column) const
{
    const QLineEdit *box = m_boxes.value(column.toLower());
    return box ? box->text() : QString();
}

void Tfrm_gzkb::previewPage()
{
    const int sheet = currentSheet();
    const QString unit = m_state.currentUnit;
    const QList<QStringList> cover = m_shown.value(SheetCover).rows;
    const auto coverValue = [&cover](int row) { return cover.value(row - 1).value(1); };
    if (sheet == SheetCover) {
        QStringList values;
        for (int row = 1; row <= 13; ++row)
            values << coverValue(row);
        report::LaidOutDocument document;
        if (run([&] { document = CoverDocument(db(), unit, values); }))
            preview(document, true);
    } else if (sheet == SheetBasicSituation) {
        report::LaidOutDocument document;
        if (run([&] {
                document = BasicSituationDocument(db(), unitScopeOfVisibleUnits(), unit, m_state.periodYear,
                                                  m_state.periodQuarter);
            }))
            preview(document, true);
    } else if (sheet >= SheetElevenClass && sheet <= SheetContacts) {
        SheetGrid grid = sheet == SheetContacts ? ClearedSheet(SheetContacts) : m_shown.value(sheet);
        if (sheet == SheetContacts)
            grid.rows = contactRows();
        report::LaidOutDocument document;
        if (run([&] { document = SheetDocument(db(), unit, sheet, grid, coverValue(1), coverValue(10)); }))
            preview(document, true);
    } else if (const auto actions = m_trackingActions.value(sheet); actions.preview) {
        actions.preview();
    } else if (sheet == SheetUnreportedUnits) {
        // the inventory units its page lists, under the title of the unit list's current row
        ui::DataGrid *grid = trackingGrid(sheet);
        ui::GridModel *model = grid ? grid->gridModel() : nullptr;
        if (!model || !model->isOpen())
            return;
        model->fetchAll();
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (const char *field : {"a1", "dwdm", "a2", "a3", "a6"})
                cells << model->rawValue(r, QString::fromLatin1(field)).toString();
            rows << cells;
        }
        const QString title = UnreportedUnitsTitle(currentListRow() ? currentListRow()->a1 : m_state.currentUnitName,
                                                   m_state.periodQuarter);
        report::LaidOutDocument document;
        if (run([&] { document = UnreportedUnitsDocument(db(), unit, title, rows); }))
            preview(document, true);
    }
}

ui::DataGrid *Tfrm_gzkb::trackingGrid(int sheet) const
{
    const QString name = sheet == SheetUnreportedUnits ? u"adv_qcfmb"_s : u"DB_HZ116"_s;
    QWidget *page = sheet == SheetUnreportedUnits || sheet == SheetDepartments ? m_tracking.value(sheet) : nullptr;
    auto *grid = page ? qobject_cast<ui::DataGrid *>(page) : nullptr;
    if (page && (!grid || grid->objectName() != name))
        grid = page->findChild<ui::DataGrid *>(name);
    return grid;
}

void Tfrm_gzkb::exportToExcel()
{
    const QString path = ui::AskExcelSavePath(this);
    if (path.isEmpty())
        return;
    if (exportTo(path))
        inform(u"数据导出完成！"_s);
}

bool Tfrm_gzkb::exportTo(const QString &path)
{
    const int sheet = currentSheet();
    if (const auto actions = m_trackingActions.value(sheet); actions.exportTo)
        return actions.exportTo(path);
    // the inventory-unit sheet with its heading row, or the provincial departments under their
    // two heading rows with the rows from the third, as their pages show them in the program's grid
    ui::DataGrid *grid = trackingGrid(sheet);
    if (!grid)
        return false;
    QString error;
    ui::ExcelExportOptions options;
    options.openAfterSave = false;
    options.everyValueAsText = sheet == SheetUnreportedUnits;
    const bool written = sheet == SheetUnreportedUnits
                             ? ui::ExportGridToExcel(grid, path, options, &error)
                             : ui::ExportGridToExcelEx(grid, SheetCaptions().at(sheet), 1, path, options, &error);
    if (!written) {
        if (!error.isEmpty())
            showError(error);
        return false;
    }
    return true;
}

void Tfrm_gzkb::addTrackingPage(const QString &name, QWidget *page, const TrackingActions &actions)
{
    int sheet = SheetCaptions().indexOf(name);
    if (sheet < 0) {
        bool ok = false;
        sheet = name.toInt(&ok);
        if (!ok)
            return;
    }
    if (sheet < SheetUnreportedUnits || sheet > SheetDepartments || !page)
        return;
    if (QWidget *old = m_tracking.value(sheet)) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    m_stack->insertWidget(sheet, page);
    m_tracking.insert(sheet, page);
    m_trackingActions.insert(sheet, actions);
    if (currentSheet() == sheet)
        showChosenSheet(false);
}

QWidget *Tfrm_gzkb::trackingPage(int sheet) const
{
    return m_tracking.value(sheet);
}

void Tfrm_gzkb::addStatisticsStep(const std::function<void()> &step)
{
    m_statisticsSteps << step;
}

void Tfrm_gzkb::setToolCommand(const QString &button, const std::function<void()> &command)
{
    m_toolCommands.insert(button, command);
}

void Tfrm_gzkb::plugTrackingSheets(const QString &ownCode, const QString &ownName)
{
    auto *unreported = new InventoryUnitsPage(context(), m_state, m_stack);
    auto *status = new ReportingStatusPage(context(), m_state, m_stack);
    auto *departments = new DepartmentStatusPage(context(), m_state, m_stack);
    addTrackingPage(QString::number(SheetUnreportedUnits), unreported);
    addTrackingPage(QString::number(SheetUnreportedUnits + 1), status);
    addTrackingPage(QString::number(SheetDepartments), departments);
    status->setOwnUnit(ownCode, ownName);
    // the statistics count the departments and list the units not reported of the period
    addStatisticsStep([departments, unreported] {
        departments->reload();
        unreported->reload();
    });
    setToolCommand(u"Button8"_s, [unreported] { unreported->showUnitEditor(); });
    setToolCommand(u"ToolButton11"_s, [unreported] { unreported->tidy(); });
    connect(unreported, &InventoryUnitsPage::departmentCountsChanged, departments, &DepartmentStatusPage::reload);
    connect(unreported, &InventoryUnitsPage::unitListToOwnRowRequested, this,
            [this] { openUnits([this] { return OwnUnitList(db(), unitScopeOfVisibleUnits()); }); });
    connect(this, &Tfrm_gzkb::windowActivated, departments, &DepartmentStatusPage::reloadTable);
    connect(this, &Tfrm_gzkb::periodConfirmed, departments, &DepartmentStatusPage::reloadTable);
    connect(TabControl1, &QTabBar::currentChanged, unreported, &InventoryUnitsPage::hideNoteEditor);
}

void Tfrm_gzkb::plugReceivingCommands()
{
    setToolCommand(u"ToolButton2"_s, [this] { ReceiveQuickReports(*this); });
    setToolCommand(u"ToolButton14"_s, [this] {
        if (!m_summaryWindow)
            m_summaryWindow = new QuickReportSummaryWindow(context(), this);
        m_summaryWindow->followUnit(m_state.currentUnit, m_state.currentUnitName);
        m_summaryWindow->show();
        m_summaryWindow->raise();
    });
}

void Tfrm_gzkb::runTool(const QString &button)
{
    if (const auto command = m_toolCommands.value(button))
        command();
}

}  // namespace quorin::workbench

#include "moc_Tfrm_gzkb.cpp"
