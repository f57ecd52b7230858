/*
 * Builds the workbench window and keeps what its pages work from: the year, the open unit list
 * (m_units) and a copy of the unit whose figures are up (m_shownUnit). The year box, the search,
 * the step buttons and the tree reopen m_units while m_choice is kept quiet; afterStep then calls
 * reload, which copies the highlighted row, fills the covers and has the pages load in turn.
 * Highlighting another row reaches reload through m_choice and m_figures. The first year is opened
 * when the window is first shown, not in the constructor.
 */
#include "annualworkbench/forms/Tfrm_cqnb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "annualworkbench/forms/AssetAnalysisPage.h"
#include "annualworkbench/forms/ReportOperations.h"
#include "annualworkbench/forms/ScanViewer.h"
#include "annualworkbench/forms/WordReportActions.h"
#include "annualworkbench/logic/PrintedSets.h"
#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "report/GridTemplate.h"
#include "ui/units/UnitFigures.h"
#include "ui/common/FileDialog.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SharedQueryModel.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/HighlightedUnit.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

namespace {

const QString kSummaryUnit = u"汇总单位"_s;
const QString kCoverTemplate = u"lsexcel\\grd\\行政单位封面.grd"_s;
const QString kTransactionCoverTemplate = u"lsexcel\\grd\\进场交易执行封面表.grd"_s;
// Set on a tree item once its children have been asked for, so that opening it again doesn't add
// them a second time.
constexpr int kExpandedRole = Qt::UserRole + 2;
// Holds the node's code for treeItem's search. The queries take the code out of the item's text
// instead.
constexpr int kCodeRole = Qt::UserRole + 1;

QString Trimmed(const QVariant &value)
{
    return value.toString().trimmed();
}

// Counts the steps up to the top: 0 for a top item, 1 for its child, 2 for a grandchild.
int Depth(const QTreeWidgetItem *item)
{
    int depth = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

}  // namespace

// The unit list: summary units red; the unit on the cover in a bold blue name while the list holds
// more than one unit.
class WorkbenchUnitModel : public ui::SharedQueryModel {
public:
    using SharedQueryModel::SharedQueryModel;
    // The trimmed code of the marked unit, compared with the dwdm column; empty marks none.
    // Setting it announces nothing to the view, so showCover asks for the repaint itself.
    QString shownCode;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && (role == Qt::ForegroundRole || role == Qt::FontRole)) {
            // The row count comes first, so a list of one unit is never marked, and the row's code
            // is read just for the name column.
            const bool shownName = rowCount() > 1 && field(index.column()) == u"a1"_s && !shownCode.isEmpty()
                                   && Trimmed(rawValue(index.row(), u"dwdm"_s)) == shownCode;
            if (role == Qt::FontRole && shownName) {
                QFont font;
                font.setBold(true);
                font.setPointSize(10);
                return font;
            }
            // Blue is tested before red: a summary unit on the cover has its name in blue and its
            // other columns in red, while the other summary units are red throughout.
            if (role == Qt::ForegroundRole) {
                if (shownName)
                    return QColor(Qt::blue);
                if (Trimmed(rawValue(index.row(), u"tblx"_s)) == kSummaryUnit)
                    return QColor(Qt::red);
            }
        }
        return SharedQueryModel::data(index, role);
    }
};

// A panel of the tool window that saves the unit's attachment on a double click.
class AttachmentPanel : public QLabel {
public:
    AttachmentPanel(const QString &text, std::function<void()> onDoubleClick, QWidget *parent)
        : QLabel(text, parent), m_onDoubleClick(std::move(onDoubleClick))
    {
        setFrameShape(QFrame::Panel);
    }

protected:
    // The function must not be empty, since calling an empty std::function throws.
    void mouseDoubleClickEvent(QMouseEvent *) override { m_onDoubleClick(); }

private:
    std::function<void()> m_onDoubleClick;
};

// Describes the annual report window as data and functions. The functions run later, the actions
// when the tool bar is built and the pages when the tabs are.
WorkbenchKind Tfrm_cqnb::annualKind()
{
    WorkbenchKind kind;
    kind.objectName = u"frm_cqnb"_s;
    kind.title = u"岭东省直行政事业单位国有资产年度报表"_s;
    kind.pages = [](WorkbenchHost &host, QWidget *parent) {
        QList<WorkbenchPage *> pages;
        // Without an annual tables page the list starts with the statistics pages, so a page's
        // position can't be taken as fixed.
        if (WorkbenchPage *annual = MakeAnnualTablesPage(host, parent))
            pages << annual;
        return pages + MakeStatisticsPages(host, parent);
    };
    kind.actions = [] {
        // 收益导出 does nothing
        const WorkbenchAction income{u"N_syexport"_s, u"收益导出"_s, u"工具"_s, {}, {}};
        // No run function means runAction does nothing, and no enabled function means the item
        // stays enabled. The order of this sum doesn't settle the order of the named tools, which
        // buildActionMenus ranks by caption.
        return SummaryActions() + RepairActions() + FinanceFormatActions() + QueryListActions() + QList{income};
    };
    kind.reportSet = {WorkbenchPrintLines(), WorkbenchExportLines()};
    return kind;
}

Tfrm_cqnb::Tfrm_cqnb(const ui::FormContext &context, QWidget *parent) : Tfrm_cqnb(context, annualKind(), parent) {}

// The order of the steps matters. The tool bar step fills m_actions and makes the menus that the
// last step uses, and the pages have to exist before the query list is connected to their grids.
Tfrm_cqnb::Tfrm_cqnb(const ui::FormContext &context, WorkbenchKind kind, QWidget *parent)
    : ui::Form(context, parent), m_kind(std::move(kind)), m_hostContext(context),
      m_units(u"temp_dw"_s, u"zcgl"_s, db())
{
    setObjectName(m_kind.objectName);
    setWindowTitle(m_kind.title);
    // the sheets are wide: the workbench takes the screen
    setWindowState(windowState() | Qt::WindowMaximized);
    m_year = ConfiguredWorkbenchYear();

    auto *layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    layout->addWidget(ToolBar1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(u"RzSizePanel1"_s);
    m_unitPanel = new QWidget(splitter);
    buildUnitPanel(m_unitPanel);
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(right);
    PageControl1->setObjectName(u"PageControl1"_s);
    rightLayout->addWidget(PageControl1, 1);
    Pan_hint = new QFrame(right);
    Pan_hint->setObjectName(u"Pan_hint"_s);
    auto *hintLayout = new QHBoxLayout(Pan_hint);
    m_hintText = new QLabel(Pan_hint);
    Pro_prosen = new QProgressBar(Pan_hint);
    Pro_prosen->setObjectName(u"Pro_prosen"_s);
    // An empty range makes the bar a busy indicator, as the length of a load isn't known.
    Pro_prosen->setRange(0, 0);
    hintLayout->addWidget(m_hintText);
    hintLayout->addWidget(Pro_prosen, 1);
    Pan_hint->hide();
    rightLayout->addWidget(Pan_hint);
    splitter->addWidget(m_unitPanel);
    splitter->addWidget(right);
    // Index 1 is the side with the pages, so it takes the room a wider window gives while the unit
    // panel keeps its width. The query list's panel, if there is one, becomes index 2 without
    // stretch.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    buildToolBar();
    buildPages();
    // a double-click on a detail row of a report list opens the row's scans
    OpenScansOnDoubleClick(PageControl1, this, m_hostContext, [this] { return m_year; });
    m_queryList = MakeQueryList(*this, this, m_kind.annualReport);
    if (m_queryList) {
        // the picked cells' list stands at the window's right edge, the result under the pages
        if (QWidget *picks = m_queryList->queryPanel()) {
            splitter->addWidget(picks);
            splitter->setStretchFactor(2, 0);
        }
        if (QWidget *result = m_queryList->resultPanel())
            rightLayout->addWidget(result);
        // every report grid's double-click goes to the query list, which knows what it picks
        for (QAbstractItemView *grid : PageControl1->findChildren<QAbstractItemView *>())
            connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid](const QModelIndex &index) {
                // The destructor drops the query list before the pages, so a grid could still send
                // its signal when the list is already gone.
                if (m_queryList)
                    m_queryList->cellDoubleClicked(grid, index);
            });
    }
    buildActionMenus();
}

// Left to themselves, the child widgets would be deleted by the base class, after this class's
// members are destroyed. The pages reach those members through their host reference, so they have
// to go here.
Tfrm_cqnb::~Tfrm_cqnb()
{
    // the pages and the query list still hold the window as their host until they go
    m_queryList.reset();
    qDeleteAll(m_pages);
    m_pages.clear();
}

void Tfrm_cqnb::buildUnitPanel(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(u"操作年度"_s, panel));
    sb_years = new QComboBox(panel);
    sb_years->setObjectName(u"sb_years"_s);
    // the years from the first annual report to this one; the window opens on the configured year
    ui::FillYears(sb_years, 2008, QString());
    // The filter keeps the keyboard from changing the year; see eventFilter.
    sb_years->installEventFilter(this);
    yearRow->addWidget(sb_years, 1);
    layout->addLayout(yearRow);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(u"模糊查找"_s, panel));
    select_dw = new QLineEdit(panel);
    select_dw->setObjectName(u"select_dw"_s);
    searchRow->addWidget(select_dw, 1);
    Button7 = new QPushButton(u"回车"_s, panel);
    Button7->setObjectName(u"Button7"_s);
    searchRow->addWidget(Button7);
    layout->addLayout(searchRow);

    auto *stepRow = new QHBoxLayout;
    BitBtn6 = new QPushButton(u"上级"_s, panel);
    BitBtn6->setObjectName(u"BitBtn6"_s);
    BitBtn7 = new QPushButton(u"下级"_s, panel);
    BitBtn7->setObjectName(u"BitBtn7"_s);
    // The form is a dialog, where Enter in the search line would also press an auto-default
    // button. Without this, one Enter could search and then step up or down.
    for (QPushButton *b : {Button7, BitBtn6, BitBtn7})
        b->setAutoDefault(false);
    stepRow->addWidget(BitBtn6);
    stepRow->addWidget(BitBtn7);
    layout->addLayout(stepRow);

    Label32 = new QLabel(u"  单位户数："_s, panel);
    Label32->setObjectName(u"Label32"_s);
    Label2 = new QLabel(u"  下级户数"_s, panel);
    Label2->setObjectName(u"Label2"_s);
    layout->addWidget(Label32);
    layout->addWidget(Label2);
    auto *contact = new QLabel(u"技术支持：请与本单位资产管理系统管理员联系。"_s, panel);
    contact->setObjectName(u"Label_lx"_s);
    contact->setWordWrap(true);
    layout->addWidget(contact);

    PageControl2 = new QTabWidget(panel);
    PageControl2->setObjectName(u"PageControl2"_s);
    auto *listPage = new QWidget(PageControl2);
    listPage->setObjectName(u"TabSheet1"_s);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_model = new WorkbenchUnitModel(m_units, this);
    m_model->setCaptions({{u"xx_1"_s, u"序号"_s}, {u"yl2"_s, u"序号"_s}, {u"a1"_s, u"单位名称"_s}});
    DBGrid3 = new ui::DataGrid(listPage);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setModel(m_model);
    DBGrid3->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    listLayout->addWidget(DBGrid3);
    PageControl2->addTab(listPage, u"单位列表"_s);

    auto *treePage = new QWidget(PageControl2);
    treePage->setObjectName(u"TabSheet2"_s);
    auto *treeLayout = new QVBoxLayout(treePage);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    rz_hztree = new QTreeWidget(treePage);
    rz_hztree->setObjectName(u"rz_hztree"_s);
    rz_hztree->setHeaderHidden(true);
    treeLayout->addWidget(rz_hztree, 1);
    auto *treeButtons = new QHBoxLayout;
    ch_xzhz = new QCheckBox(u"选择汇总临时"_s, treePage);
    ch_xzhz->setObjectName(u"ch_xzhz"_s);
    BitBtn2 = new QPushButton(u"统  计"_s, treePage);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setAutoDefault(false);
    treeButtons->addWidget(ch_xzhz);
    treeButtons->addWidget(BitBtn2);
    treeLayout->addLayout(treeButtons);
    PageControl2->addTab(treePage, u"单位树型"_s);
    layout->addWidget(PageControl2, 1);

    // Until the first show a change of the box does nothing, as showEvent opens the configured
    // year itself.
    connect(sb_years, &QComboBox::currentTextChanged, this, [this](const QString &year) {
        if (m_opened)
            openYear(year);
    });
    connect(Button7, &QPushButton::clicked, this, &Tfrm_cqnb::searchUnits);
    connect(select_dw, &QLineEdit::returnPressed, this, &Tfrm_cqnb::searchUnits);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrm_cqnb::drillUp);
    connect(BitBtn7, &QPushButton::clicked, this, &Tfrm_cqnb::drillDown);
    // the unit highlighted (a click, the keys) is the unit whose figures the pages show; the steps
    // that reopen the list load what they show themselves
    m_choice = new ui::HighlightedUnit(DBGrid3,
                                       {[this] { return listedUnit().a7().trimmed(); },
                                        [this](const QString &code) {
                                            // An empty code skips the search. It ends like a code
                                            // the list doesn't hold, with nothing highlighted and
                                            // false as the answer. If a code occurs twice, the
                                            // first row is taken.
                                            for (int r = 0; !code.isEmpty() && r < m_units.rowCount(); ++r)
                                                if (Trimmed(m_units.valueAt(r, u"a7"_s)) == code) {
                                                    DBGrid3->setCurrentRow(r);
                                                    return true;
                                                }
                                            // The view's selection and the query's current row are
                                            // cleared together; with a current row left,
                                            // listedUnit would still return a unit that isn't
                                            // highlighted.
                                            DBGrid3->selectionModel()->clear();
                                            m_units.clearCurrentRow();
                                            return false;
                                        }},
                                       this);
    // A new current row of the query is what starts a load: m_choice follows it and m_figures
    // calls showChosenUnit. The code that reopens the list wraps itself in quietly so as not to
    // load twice.
    connect(&m_units, &SharedQuery::currentRowChanged, m_choice, &ui::HighlightedUnit::follow);
    m_figures = new ui::UnitFigures(*this);
    m_figures->follow(m_choice, {.show = [this](const QString &) {
                                     showChosenUnit();
                                     return true;
                                 }});
    connect(rz_hztree, &QTreeWidget::itemExpanded, this, &Tfrm_cqnb::expandTreeItem);
    connect(rz_hztree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { showTreeUnit(item); });
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_cqnb::makeTemporarySummary);
}

void Tfrm_cqnb::buildToolBar()
{
    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setText(caption);
        return b;
    };
    ToolButton13 = button(u"ToolButton13"_s, u"     统     计    "_s);
    connect(ToolButton13, &QToolButton::clicked, this, &Tfrm_cqnb::reload);
    // A widget in a QToolBar is hidden through the action that addWidget returns, because the tool
    // bar's layout goes by the action. That is also why m_wordAction is kept, and not just the
    // button.
    ToolBar1->addWidget(ToolButton13)->setVisible(false);
    QToolButton *toolSum = button(u"tool_sum"_s, u"统  计(New)"_s);
    ToolBar1->addWidget(toolSum)->setVisible(false);

    // Kept as a member, since the menus are built from it later and enableMenuItems looks the
    // actions up in it by name. A kind without actions gets an empty list.
    m_actions = m_kind.actions ? m_kind.actions() : QList<WorkbenchAction>{};
    for (const WorkbenchAction &action : std::as_const(m_actions)) {
        if (action.place != u"工具栏"_s)
            continue;
        QToolButton *b = button(action.objectName, action.caption);
        connect(b, &QToolButton::clicked, this, [this, action] { runAction(action); });
        ToolBar1->addWidget(b);
        // Remembered with its action so that reload can set the button's state for each unit
        // shown.
        m_barButtons << qMakePair(b, action);
    }

    ToolButton15 = button(u"ToolButton15"_s, u"打印预览"_s);
    ToolBar1->addWidget(ToolButton15);
    tool_toword = button(u"tool_toword"_s, u"资产报告"_s);
    auto *wordMenu = new QMenu(tool_toword);
    wordMenu->setObjectName(u"PopupMenu2"_s);
    for (const WorkbenchAction &action : WordReportActions()) {
        QAction *item = wordMenu->addAction(action.caption);
        item->setObjectName(action.objectName);
        // The action is copied into the handler, as the list it comes from is gone once the loop
        // ends.
        connect(item, &QAction::triggered, this, [this, action] { runAction(action); });
    }
    tool_toword->setMenu(wordMenu);
    tool_toword->setPopupMode(QToolButton::InstantPopup);
    m_wordAction = ToolBar1->addWidget(tool_toword);
    ToolButton7 = button(u"ToolButton7"_s, u"  工  具  "_s);
    m_toolMenu = new QMenu(ToolButton7);
    m_toolMenu->setObjectName(u"PopupMenu_tools"_s);
    ToolButton7->setMenu(m_toolMenu);
    ToolButton7->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(ToolButton7);
    ToolButton10 = button(u"ToolButton10"_s, u"     退  出   "_s);
    connect(ToolButton10, &QToolButton::clicked, this, &QDialog::reject);
    ToolBar1->addWidget(ToolButton10);
    ToolBar1->addSeparator();

    date_types = new QComboBox(ToolBar1);
    date_types->setObjectName(u"date_types"_s);
    date_types->addItems({u"全部"_s, u"汇总"_s, u"明细"_s});
    ToolBar1->addWidget(date_types);
    chk_allzc = new QCheckBox(u"其他设备"_s, ToolBar1);
    chk_allzc->setObjectName(u"chk_allzc"_s);
    // a window without the annual report's own parts has the view-mode box only
    ToolBar1->addWidget(chk_allzc)->setVisible(m_kind.annualReport);
    date_dwzair = new QComboBox(ToolBar1);
    date_dwzair->setObjectName(u"date_dwzair"_s);
    date_dwzair->addItems({u"全部"_s, u"1.省会市区"_s, u"2.省会县区"_s, u"3.省会以外"_s, u"4.未填写"_s});
    ToolBar1->addWidget(date_dwzair)->setVisible(m_kind.annualReport);
    date_sjzair = new QComboBox(ToolBar1);
    date_sjzair->setObjectName(u"date_sjzair"_s);
    // The filters are passed on as the texts of these boxes, not as positions, so the empty second
    // entry arrives as an empty assetStatus.
    date_sjzair->addItems({u"全部"_s, QString(), u"1.在省会"_s, u"2.不在省会"_s});
    ToolBar1->addWidget(date_sjzair)->setVisible(m_kind.annualReport);
    // Connected after the boxes are filled: the first item added to a combo box becomes current
    // and sends currentIndexChanged, which would start a load before the pages exist.
    for (QComboBox *box : {date_types, date_dwzair, date_sjzair}) {
        box->installEventFilter(this);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    }
    connect(chk_allzc, &QCheckBox::toggled, this, [this] { reload(); });

    // 报表操作: the print choices are the printed set's; the panel that saves the attachment is here
    ToolWindow971 = new QFrame(this, Qt::Tool);
    ToolWindow971->setObjectName(u"ToolWindow971"_s);
    ToolWindow971->setWindowTitle(u"报表操作"_s);
    auto *toolLayout = new QVBoxLayout(ToolWindow971);
    auto *panel14 = new AttachmentPanel(u"双击保存单位附件"_s, [this] { saveAttachment(); }, ToolWindow971);
    panel14->setObjectName(u"Panel14"_s);
    auto *operations = new ReportOperations(
        m_hostContext, this, m_kind.reportSet,
        [this] {
            // Put together anew at each call, so a print takes the year, unit and filters of that
            // moment. The unit is the one whose figures are shown, and its name is read from the
            // cover, column 1 of row 0.
            SetRequest request;
            request.year = m_year;
            request.unit = shownUnit().record;
            request.unitName = adv_fmb->cell(1, 0).trimmed();
            const ViewFilters f = filters();
            request.viewMode = f.viewMode;
            request.unitStatus = f.unitStatus;
            request.assetStatus = f.assetStatus;
            return request;
        },
        [this] {
            QHash<QPoint, QString> cells;
            // The points are (column, row): the cell in column 3 of row 2, which also gives the
            // code for the cover's scans, is found under QPoint(3, 2).
            for (int c : {1, 3})
                for (int r = 0; r < adv_fmb->rowCount(); ++r)
                    cells.insert(QPoint(c, r), adv_fmb->cell(c, r));
            return cells;
        },
        ToolWindow971);
    toolLayout->addWidget(operations);
    toolLayout->addWidget(panel14);
    auto *cancel = new QPushButton(u"取  消"_s, ToolWindow971);
    cancel->setObjectName(u"Button5"_s);
    toolLayout->addWidget(cancel);
    ToolWindow971->hide();
    ToolWindow971->setMinimumWidth(260);
    connect(ToolButton15, &QToolButton::clicked, this, [this, operations] {
        // the tool window opens under the button that asked for it, on the preview of the page in front
        operations->reset();
        ToolWindow971->adjustSize();
        // A tool window is placed in screen coordinates, so the button's lower left corner has to
        // be converted from the button's own.
        ToolWindow971->move(ToolButton15->mapToGlobal(QPoint(0, ToolButton15->height())));
        ToolWindow971->show();
        ToolWindow971->raise();
    });
    connect(cancel, &QPushButton::clicked, ToolWindow971, &QWidget::hide);
}

// Makes the cover first, then the kind's pages in the order given, then the analysis page for the
// annual report alone. openYear returns to index 0 and so to the cover.
void Tfrm_cqnb::buildPages()
{
    auto *cover = new QWidget(PageControl1);
    cover->setObjectName(u"T_1"_s);
    auto *coverLayout = new QVBoxLayout(cover);
    adv_fmb = new ui::TemplateGrid("adv_fmb", cover);
    adv_fmb->installEventFilter(this);
    coverLayout->addWidget(adv_fmb, 1);
    // Has to exist before the kind's pages are made, because the market-transaction page looks it
    // up in the window and takes it over. It starts hidden, so with a kind that has no such page
    // it doesn't appear under the first cover.
    adv_jcjy_fmb = new ui::TemplateGrid("adv_jcjy_fmb", cover);
    adv_jcjy_fmb->hide();
    coverLayout->addWidget(adv_jcjy_fmb);
    BitBtn15 = new QPushButton(u"〖单位组织机构代码证和法人证书〗扫描件上传"_s, cover);
    BitBtn15->setObjectName(u"BitBtn15"_s);
    BitBtn15->setAutoDefault(false);
    coverLayout->addWidget(BitBtn15, 0, Qt::AlignLeft);
    // the cover's scans are those of the unit code the cover shows
    connect(BitBtn15, &QPushButton::clicked, this,
            [this] { ScanViewerOf(this, m_hostContext)->openCoverScans(m_year, adv_fmb->cell(3, 2)); });
    PageControl1->addTab(cover, u"封面信息表"_s);

    if (m_kind.pages)
        m_pages = m_kind.pages(*this, PageControl1);
    // The tab control becomes the pages' parent, while m_pages stays the list that loads, clears
    // and finally deletes them.
    for (WorkbenchPage *page : std::as_const(m_pages))
        PageControl1->addTab(page, page->windowTitle());

    if (!m_kind.annualReport)
        return;
    QWidget *analysis = MakeAssetAnalysisPage(*this, PageControl1);
    PageControl1->addTab(analysis, analysis->windowTitle());
}

void Tfrm_cqnb::buildActionMenus()
{
    // 工具 in the order the clerks know: 查询分析, 数据验证, 代码整理, 收益导出, 负债表导出 (自动, 导至行政,
    // 自动修复), 批量验证, then what else the parts place there
    static const QStringList order = {u"查询分析"_s, u"数据验证"_s, u"代码整理"_s, u"收益导出"_s, u"负债表导出"_s,
                                      u"自动"_s,     u"导至行政"_s, u"自动修复"_s, u"批量验证"_s};
    // A caption is compared without its padding. One that isn't in the list gets the list's size
    // as its rank, here 9, and so comes after the nine known ones, 0 to 8.
    const auto rank = [](const QString &caption) {
        const qsizetype at = order.indexOf(caption.trimmed());
        return at < 0 ? order.size() : at;
    };
    struct Entry {
        qsizetype rank;
        WorkbenchAction action;   // none for the drop-down 负债表导出
    };
    QList<Entry> tools;
    QList<Entry> balanceExport;
    for (const WorkbenchAction &action : std::as_const(m_actions)) {
        if (action.place == u"工具"_s)
            tools << Entry{rank(action.caption), action};
        else if (action.place == u"工具/负债表导出"_s)
            balanceExport << Entry{rank(action.caption), action};
    }
    // Stands for the drop-down itself, at rank 4, and is added just when there is something to put
    // in it. Its action is left empty, which is how the loop below recognises it.
    if (!balanceExport.isEmpty())
        tools << Entry{rank(u"负债表导出"_s), {}};
    const auto byRank = [](const Entry &a, const Entry &b) { return a.rank < b.rank; };
    // The sort has to be stable, because the captions not named above all share one rank and
    // should keep the order in which the parts supplied them.
    std::stable_sort(tools.begin(), tools.end(), byRank);
    std::stable_sort(balanceExport.begin(), balanceExport.end(), byRank);
    const auto add = [this](QMenu *menu, const WorkbenchAction &action) {
        QAction *item = menu->addAction(action.caption);
        item->setObjectName(action.objectName);
        connect(item, &QAction::triggered, this, [this, action] { runAction(action); });
    };
    for (const Entry &entry : std::as_const(tools)) {
        // An empty object name means the drop-down, so a real action of this menu must have one.
        if (!entry.action.objectName.isEmpty()) {
            add(m_toolMenu, entry.action);
            continue;
        }
        QMenu *sub = m_toolMenu->addMenu(u"负债表导出"_s);
        sub->setObjectName(u"N_fzbdc"_s);
        for (const Entry &item : std::as_const(balanceExport))
            add(sub, item.action);
    }
    // What is allowed can change with the unit and the year, so the items are set each time the
    // menu opens.
    connect(m_toolMenu, &QMenu::aboutToShow, this, [this] { enableMenuItems(m_toolMenu); });

    auto *unitMenu = new QMenu(DBGrid3);
    unitMenu->setObjectName(u"PopupMenu_units"_s);
    for (const WorkbenchAction &action : std::as_const(m_actions)) {
        if (action.place != u"单位列表"_s)
            continue;
        QAction *item = unitMenu->addAction(action.caption);
        item->setObjectName(action.objectName);
        connect(item, &QAction::triggered, this, [this, action] { runAction(action); });
    }
    connect(unitMenu, &QMenu::aboutToShow, this, [this, unitMenu] { enableMenuItems(unitMenu); });
    connect(DBGrid3, &QWidget::customContextMenuRequested, this, [this, unitMenu](const QPoint &at) {
        // An empty menu isn't opened. For a scroll area such as this grid the signal's position is
        // in viewport coordinates, so the viewport does the conversion.
        if (!unitMenu->isEmpty())
            unitMenu->popup(DBGrid3->viewport()->mapToGlobal(at));
    });
}

// Pairs items and actions by object name. findChildren also goes into submenus, so the items of
// 负债表导出 are reached. An item that matches no action, as those of a drop-down itself, keeps its
// state.
void Tfrm_cqnb::enableMenuItems(QMenu *menu)
{
    for (QAction *item : menu->findChildren<QAction *>())
        for (const WorkbenchAction &action : std::as_const(m_actions))
            if (action.objectName == item->objectName())
                item->setEnabled(actionEnabled(action));
}

bool Tfrm_cqnb::actionEnabled(const WorkbenchAction &action) const
{
    return !action.enabled || action.enabled(*this);
}

void Tfrm_cqnb::runAction(const WorkbenchAction &action)
{
    // Checked again here, since an item's or button's state was set earlier and may no longer fit
    // the unit shown.
    if (action.run && actionEnabled(action))
        action.run(*this);
}

void Tfrm_cqnb::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (!m_opened) {
        // Set before the load, which repaints and may handle events: another show event in the
        // meantime must not open the year a second time.
        m_opened = true;
        openYear(m_year);
    }
}

bool Tfrm_cqnb::eventFilter(QObject *watched, QEvent *event)
{
    // the year box, the cover and the filter boxes are chosen from, never typed into; Escape still
    // closes the window and Tab still moves on
    if (event->type() == QEvent::KeyPress
        && (watched == sb_years || watched == adv_fmb || watched == date_types || watched == date_dwzair
            || watched == date_sjzair)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, arrows and letters included, so the keyboard can't step
        // through a box and set off a load with each press.
        return key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    return ui::Form::eventFilter(watched, event);
}

// The copy made by the last reload, not the row highlighted now. The two differ while the list is
// being reopened, and after a standing temporary summary.
ShownUnit Tfrm_cqnb::shownUnit() const
{
    return m_shownUnit;
}

// The highlighted row as a unit, or an empty one when the list is closed or has no current row;
// reload takes an empty unit as the order to clear the pages.
ShownUnit Tfrm_cqnb::listedUnit() const
{
    ShownUnit shown;
    if (m_units.isOpen() && m_units.hasCurrentRow()) {
        shown.record = m_units.currentRow();
        shown.own = ListsOwnUnit(m_units);
    }
    return shown;
}

ViewFilters Tfrm_cqnb::filters() const
{
    ViewFilters f;
    f.viewMode = date_types->currentText();
    f.unitStatus = date_dwzair->currentText();
    f.assetStatus = date_sjzair->currentText();
    f.otherEquipment = chk_allzc->isChecked();
    return f;
}

// Goes through the nested tab controls too, and so reaches tab_4, which lies inside the finance
// statistics page. The name is that of the tab's widget; an unknown name changes nothing.
void Tfrm_cqnb::setTabShown(const QString &pageName, bool shown)
{
    for (QTabWidget *tabs : findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == pageName)
                tabs->setTabVisible(i, shown);
}

// Sets everything that depends on the year, in order: the tabs and captions, the pages' own
// settings, the blank covers, the start unit with its figures, and last the tree.
void Tfrm_cqnb::openYear(const QString &year)
{
    // a year chosen in the box stays the year of the run
    m_year = year.left(4);
    {
        // Without the blocker, setting the text would call openYear again from the box's handler.
        // A year outside the box's range, such as a configured one, is added first so that it can
        // be selected.
        const QSignalBlocker block(sb_years);
        if (sb_years->findText(m_year) < 0)
            sb_years->addItem(m_year);
        sb_years->setCurrentText(m_year);
    }
    const YearLayout layout = YearLayoutOf(m_year);
    m_model->setCaption(layout.listedByFinanceCode ? u"yl2"_s : u"xx_1"_s, u"序号"_s);
    if (m_kind.annualReport) {
        setTabShown(u"T_page3"_s, layout.statisticsShown);
        setTabShown(u"T_page5"_s, layout.decouplingShown);
        for (int i = 0; i < PageControl1->count(); ++i) {
            const QString name = PageControl1->widget(i)->objectName();
            if (name == u"T_page2"_s)
                PageControl1->setTabText(i, layout.transactionsCaption);
            else if (name == u"T_page3"_s)
                PageControl1->setTabText(i, layout.statisticsCaption);
        }
    }
    for (WorkbenchPage *page : std::as_const(m_pages))
        page->yearChosen(m_year);
    // Comes after the pages have taken the year, so that this choice of tabs is the last one made.
    if (m_kind.annualReport) {
        // the attached, supplementary and other-income tabs are kept for the prints, never shown
        setTabShown(u"tab_4"_s, false);
        setTabShown(u"tab_6"_s, false);
        setTabShown(u"tab_sy"_s, false);
        const bool annualOnly = AnnualReportOnly();
        setTabShown(u"T_ZCBB"_s, !annualOnly);
        m_wordAction->setVisible(!annualOnly);
    }
    enableMenuItems(m_toolMenu);

    // The covers have to be blank and in place before afterStep, whose reload writes the unit's
    // values into their cells.
    loadGridTemplates();
    showCounts();
    bool started = false;
    // If the query fails, started stays false and the window goes on with whatever the list then
    // holds. The loading is left to afterStep, hence quietly.
    m_choice->quietly([&] { run([&] { started = OpenStartUnit(m_units, unitScopeOfVisibleUnits(), m_year); }); });
    PageControl1->setCurrentIndex(0);
    afterStep();

    // Clearing also drops the marks of items already opened, so the new year's branches are
    // fetched afresh.
    rz_hztree->clear();
    WorkbenchNode root;
    run([&] { root = StartUnitNode(db(), unitScopeOfVisibleUnits(), m_year, m_kind.treeByFinanceCode); });
    if (!started) {
        // the operator of a unit below the own one whose unit the year's list does not hold: said,
        // not left as an empty window
        const QString unit = session().CurUnitName.trimmed().isEmpty() ? session().CurUnitCode : session().CurUnitName;
        const QString note = unit.trimmed().isEmpty() ? u"请先选择默认单位！"_s
                                                      : u"%1年的年报单位中没有本单位（%2），请先接收本单位的年报数据。"_s
                                                            .arg(m_year, unit.trimmed());
        // Put off until the event loop runs again, so that the window and its tree are finished
        // before the message stands over them. With this as the context, the message is dropped if
        // the window goes first.
        QTimer::singleShot(0, this, [this, note] { inform(note); });
    }
    if (!root.text.isEmpty()) {
        auto *item = new QTreeWidgetItem(rz_hztree, {root.text});
        item->setData(0, kCodeRole, root.code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // Opening the item sends itemExpanded, by which expandTreeItem fetches the first level.
        // The item's text and arrow therefore have to be set before this.
        item->setExpanded(true);
    }
}

// The figures are for the whole year, not the open list, so they are counted when a year opens and
// after a temporary summary, but not at each step through the units.
void Tfrm_cqnb::showCounts()
{
    AnnualUnitCounts counts;
    run([&] { counts = CountAnnualUnits(db(), unitScopeOfVisibleUnits(), m_year); });
    Label32->setText(u"  主管部门："_s + QString::number(counts.supervising) + u"  单位数："_s +
                     QString::number(counts.reporting));
}

void Tfrm_cqnb::loadGridTemplates()
{
    run([&] {
        adv_fmb->loadTemplate(report::LoadGridTemplate(kCoverTemplate));
        // A missing transaction cover is accepted and leaves that grid as it is, whereas the first
        // template is loaded without a test.
        if (report::GridTemplateExists(kTransactionCoverTemplate))
            adv_jcjy_fmb->loadTemplate(report::LoadGridTemplate(kTransactionCoverTemplate));
    });
}

// Writes the shown unit's fields into both cover grids and marks that unit in the list. The mark
// is taken away first, so an empty unit leaves blank covers and no marked row.
void Tfrm_cqnb::showCover()
{
    const ShownUnit shown = shownUnit();
    m_model->shownCode = QString();
    if (shown.isEmpty()) {
        adv_fmb->clearValues();
        adv_jcjy_fmb->clearValues();
        adv_fmb->setToolTip(QString());
        return;
    }
    for (const CoverCellField &c : CoverCellFields())
        adv_fmb->setValue(c.column, c.row, shown.value(c.field).trimmed());
    for (const CoverCellField &c : TransactionCoverCellFields())
        adv_jcjy_fmb->setValue(c.column, c.row, shown.value(c.field).trimmed());
    // the list marks the shown unit by its code, the column it compares
    m_model->shownCode = shown.code().trimmed();
    const QString finance = shown.value("yl2").trimmed();
    // The tooltip holds the unit's finance code, and 000 is treated as having none.
    adv_fmb->setToolTip(finance == u"000"_s ? QString() : finance);
    // The model sends no change signal for the mark, so the old and the new row are redrawn by
    // repainting the list.
    DBGrid3->viewport()->update();
}

void Tfrm_cqnb::reload()
{
    // the figures shown from here on are the highlighted unit's, and so are the prints and commands
    m_shownUnit = listedUnit();
    // Tells m_figures which unit the pages now belong to. This must go with m_shownUnit, since
    // several callers come here without a change of highlight.
    m_figures->setUnits({m_shownUnit.a7()});
    const ShownUnit shown = shownUnit();
    const QString task = u"正在生成〖"_s + shown.name().trimmed() + u"〗报表数"_s;
    ui::TjfmNotice notice(task, this);
    // showStep writes to m_notice while the pages load, and the notice is a local variable. The
    // guard is declared after it and so runs before it is destroyed, on each way out; an outer
    // notice is put back rather than lost.
    ui::TjfmNotice *const outer = std::exchange(m_notice, &notice);
    const auto forget = qScopeGuard([this, outer] { m_notice = outer; });
    notice.step(u"正在提取数据，请稍后...."_s);
    m_hintText->setText(u"正在提取数据，请稍后...."_s);
    Pan_hint->show();
    showCover();
    // the summary button serves summary units only, and the view mode follows the unit's kind
    {
        // A change of the box would otherwise call reload from within reload. A reporting unit
        // turns 汇总 into 明细 and a summary unit the reverse, while 全部 is kept for both.
        const QSignalBlocker block(date_types);
        if (!shown.isSummary() && date_types->currentText() == u"汇总"_s)
            date_types->setCurrentText(u"明细"_s);
        else if (shown.isSummary() && date_types->currentText() == u"明细"_s)
            date_types->setCurrentText(u"汇总"_s);
    }
    for (const auto &[button, action] : std::as_const(m_barButtons))
        button->setEnabled(shown.isSummary() && actionEnabled(action));
    for (WorkbenchPage *page : std::as_const(m_pages)) {
        notice.step(u"正在提取〖"_s + PageControl1->tabText(PageControl1->indexOf(page)).trimmed() + u"〗..."_s);
        bool done = false;
        try {
            // Each page is run on its own. An exception that run lets through is reported below
            // and leaves done false, just as a failure run handles itself.
            done = run([&] {
                if (shown.isEmpty())
                    page->clearFigures();
                else
                    page->loadUnit(*this);
            });
        } catch (const std::exception &e) {
            showError(QString::fromUtf8(e.what()));
        }
        // The first page that fails ends the loop, so one fault doesn't bring a message for each
        // remaining page. Those pages aren't asked to load.
        if (!done)
            break;
    }
    Pan_hint->hide();
}

// Shows a step in the hint line, and in the notice as well while a load is running. Without a
// notice the label repaints itself at once, as the event loop may not run before the work is done.
void Tfrm_cqnb::showStep(const QString &text)
{
    m_hintText->setText(text);
    if (m_notice)
        m_notice->step(text);   // repaints the form, processing what waits to be painted
    else
        m_hintText->repaint();
}

void Tfrm_cqnb::clearEveryPage()
{
    for (WorkbenchPage *page : std::as_const(m_pages))
        page->clearFigures();
    adv_fmb->clearValues();
    adv_jcjy_fmb->clearValues();
}

// The common end of the steps that reopen the list. They run quietly, so this is where the figures
// get loaded; an empty or closed list has its pages cleared first.
void Tfrm_cqnb::afterStep()
{
    if (!m_units.isOpen() || m_units.isEmpty())
        clearEveryPage();
    reload();
    const YearLayout layout = YearLayoutOf(m_year);
    if (m_units.isOpen()) {
        // One of the two number columns is shown, depending on the year. Widths are set for both,
        // so this needn't know which one it is.
        DBGrid3->showOnlyFields({layout.listedByFinanceCode ? u"yl2"_s : u"xx_1"_s, u"a1"_s});
        DBGrid3->setColumnWidth(u"yl2"_s, 40);
        DBGrid3->setColumnWidth(u"xx_1"_s, 70);
        // the name takes the rest of the panel, so a click never scrolls the codes out of sight
        DBGrid3->horizontalHeader()->setStretchLastSection(true);
    }
    // The steps hide the panel before they reopen the list, so each of them has to come through
    // here to get it back.
    m_unitPanel->show();
}

void Tfrm_cqnb::listClicked(int row)
{
    if (!m_units.isOpen() || row < 0 || row >= m_units.rowCount())
        return;
    // Moving the query's current row is enough: its signal leads to m_choice and from there to the
    // load. A row outside the list is ignored.
    m_units.setCurrentIndex(row);
}

// Called through m_figures when another unit is highlighted. The children are counted by the a7
// code of the list's current row, after the pages have loaded.
void Tfrm_cqnb::showChosenUnit()
{
    reload();
    int children = 0;
    run([&] { children = CountChildUnits(db(), unitScopeOfVisibleUnits(), m_year, Trimmed(m_units.value(u"a7"_s))); });
    Label2->setText(u"  下级户数："_s + QString::number(children));
}

void Tfrm_cqnb::drillDown()
{
    m_unitPanel->hide();
    // No unit is passed, just the list itself: its current row is where the step starts, and its
    // rows are replaced by the result.
    m_choice->quietly([&] { run([&] { OpenChildUnits(m_units, unitScopeOfVisibleUnits(), m_year); }); });
    afterStep();
}

void Tfrm_cqnb::drillUp()
{
    m_unitPanel->hide();
    m_choice->quietly([&] { run([&] { OpenParentUnits(m_units, unitScopeOfVisibleUnits(), m_year); }); });
    afterStep();
}

void Tfrm_cqnb::searchUnits()
{
    m_unitPanel->hide();
    const QString text = select_dw->text();
    m_choice->quietly([&] { run([&] { OpenUnitsBySearch(m_units, unitScopeOfVisibleUnits(), m_year, text); }); });
    afterStep();
}

// Searches the items made so far. Branches are fetched when they are first opened, so a null
// answer doesn't mean that the year has no such unit.
QTreeWidgetItem *Tfrm_cqnb::treeItem(const QString &code) const
{
    for (QTreeWidgetItemIterator it(rz_hztree); *it; ++it)
        if ((*it)->data(0, kCodeRole).toString() == code)
            return *it;
    return nullptr;
}

void Tfrm_cqnb::expandTreeItem(QTreeWidgetItem *item)
{
    if (!item || item->data(0, kExpandedRole).toBool())
        return;
    // Marked before the query, so an item is asked for its children once, until openYear builds
    // the tree anew.
    item->setData(0, kExpandedRole, true);
    QList<WorkbenchNode> children;
    run([&] {
        children = ChildNodes(db(), unitScopeOfVisibleUnits(), m_year, CodeOfWorkbenchNode(item->text(0)),
                              m_kind.treeByFinanceCode);
    });
    for (const WorkbenchNode &node : std::as_const(children)) {
        auto *child = new QTreeWidgetItem(item, {node.text});
        child->setData(0, kCodeRole, node.code);
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        child->setCheckState(0, Qt::Unchecked);
        // An item without children would show no arrow and couldn't be opened to fetch them, so
        // each new one shows an arrow until its own query finds nothing.
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (children.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void Tfrm_cqnb::showTreeUnit(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_unitPanel->hide();
    m_choice->quietly(
        [&] { run([&] { OpenAnnualUnit(m_units, unitScopeOfVisibleUnits(), m_year, CodeOfWorkbenchNode(item->text(0))); }); });
    afterStep();
}

// Passes the tree on as a flat list in display order, with the depth telling what lies under what:
// an item of depth 2 that follows one of depth 1 is its child. Branches never opened aren't in the
// list. The result is 0 when the saving fails, and the caller then treats it as nothing chosen.
int Tfrm_cqnb::saveCheckedTopUnits()
{
    QList<CheckedNode> nodes;
    for (QTreeWidgetItemIterator it(rz_hztree); *it; ++it)
        nodes << CheckedNode{CodeOfWorkbenchNode((*it)->text(0)), Depth(*it), (*it)->checkState(0) == Qt::Checked};
    int count = 0;
    run([&] { count = SaveCheckedTopUnits(db(), session(), unitScopeOfVisibleUnits(), nodes, chosenUnits()); });
    return count;
}

void Tfrm_cqnb::makeTemporarySummary()
{
    // The checked units are stored first, because the summary is made from what is stored under
    // chosenUnits() and not from the tree.
    if (saveCheckedTopUnits() == 0) {
        inform(u"请选择要汇总的单位"_s);
        return;
    }
    TemporarySummaryRequest request;
    request.year = m_year;
    request.standing = ch_xzhz->isChecked();
    request.operatingAssets = m_kind.operatingAssetSummary;
    request.chosen = chosenUnits();
    if (!request.standing) {
        QString name;
        // A cancelled question and a window without a way to ask both end with an empty name,
        // which is refused just below. A standing summary isn't asked for a name.
        if (!m_hostContext.prompts.askText || !m_hostContext.prompts.askText(this, u"提示:"_s, u"请输入临时汇总单位名称"_s, name))
            name.clear();
        if (name.trimmed().isEmpty()) {
            inform(u"临时汇总单位名称不能为空！"_s);
            return;
        }
        request.name = name;
    }
    TemporarySummary made;
    bool done = false;
    {
        // The inner block ends this notice before the result is opened, so it doesn't stand beside
        // the one that reload shows.
        ui::TjfmNotice notice(u"正在汇总临时汇总单位"_s, this);
        done = run([&] {
            made = MakeTemporarySummary(db(), session(), unitScopeOfVisibleUnits(), request,
                                        [&](const QString &step) { notice.step(step); });
        });
    }
    if (!done)
        return;
    m_choice->quietly([&] {
        run([&] { OpenTemporarySummary(m_units, unitScopeOfVisibleUnits(), m_year, made.code, request.standing); });
    });
    // Copies the new summary into m_shownUnit. The copy is why the pages can keep its figures when
    // the list below returns to the start unit.
    reload();
    if (request.standing) {
        // the list goes back to the own unit while the pages keep the summary, which the list no
        // longer holds: no unit is highlighted over its figures
        m_choice->quietly([&] { run([&] { OpenStartUnit(m_units, unitScopeOfVisibleUnits(), m_year); }); });
        m_choice->highlight({});
    }
    showCounts();
}

void Tfrm_cqnb::saveAttachment()
{
    const ShownUnit shown = shownUnit();
    if (shown.isEmpty())
        return;
    QByteArray content;
    // The attachment is read before the clerk is asked for a file, so a failed read ends here
    // without a pointless choice of name.
    if (!run([&] { content = UnitAttachment(db(), unitScopeOfVisibleUnits(), m_year, shown.code(), shown.own); }))
        return;
    ui::FileDialogRequest ask;
    ask.kind = ui::FileKind::Picture;
    ask.title = u"保存单位附件"_s;
    ask.suggestedName = AttachmentFileName(shown.name());
    const QString path = ui::AskSaveFileName(this, ask);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit. If opening, writing in
    // full or committing fails, a file already at that path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        showError(u"附件无法保存：%1"_s.arg(file.errorString()));
        return;
    }
    inform(ui::SavedFileText(path));
}

// Runs the list's query again and loads once, so that the shown copy takes over the row's new
// values.
void Tfrm_cqnb::requeryUnits()
{
    m_choice->quietly([&] { run([&] { RequeryUnits(m_units); }); });
    reload();
}

}  // namespace quorin::annualworkbench

#include "moc_Tfrm_cqnb.cpp"
