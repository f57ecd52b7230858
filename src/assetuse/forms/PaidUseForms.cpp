/*
 * Implements the query forms that set a unit panel beside one or more result grids. The base form
 * builds the toolbar, the panel and an empty list area, and each derived constructor then adds its
 * buttons and grids. In the forms that run a query, listsRowsOf ties the grids to the unit list, a
 * click on the statistics button reads the rows for the chosen units, and rowsListed then records
 * which unit the figures belong to. A query that fails leaves the grids untouched.
 */
#include "assetuse/forms/PaidUseForms.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "assetuse/forms/ListedRowsGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

PanelQueryForm::PanelQueryForm(const ui::FormContext &context, QWidget *parent, const QString &name,
                               const QString &title, const UnitPanelVariant &variant)
    : ui::Form(context, parent)
{
    setObjectName(name);
    setWindowTitle(title);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    m_panel = new QWidget(this);
    m_panel->setObjectName(u"Panel1"_s);
    auto *left = new QVBoxLayout(m_panel);
    left->setContentsMargins(0, 0, 0, 0);
    m_unitPanel = new UnitSelectionPanel(db(), session(), chosenUnits(), variant, context.prompts, m_panel);
    left->addWidget(m_unitPanel, 1);
    m_lists = new QWidget(this);
    auto *right = new QVBoxLayout(m_lists);
    right->setContentsMargins(0, 0, 0, 0);
    auto *body = new QHBoxLayout;
    // The stretch factors 1 and 3 give the lists about three quarters of the width, roughly 900 of
    // the initial 1200 pixels.
    body->addWidget(m_panel, 1);
    body->addWidget(m_lists, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addLayout(body, 1);
    resize(1200, 640);
    // The derived form's grids and figures don't exist yet, so opening the unit list here can't
    // reach the clearing callback set up in listsRowsOf.
    m_unitPanel->openList();
}

PanelQueryForm::~PanelQueryForm() = default;

// Call this once the grids exist and before the first rowsListed, which uses the figures object
// created here. The callback keeps plain pointers to the lists, so they must still exist whenever
// it runs. It empties them through show({}), which goes back to the columns given at construction.
void PanelQueryForm::listsRowsOf(const QList<ListedRowsGrid *> &lists, std::function<void()> cleared)
{
    figures = new ui::UnitFigures(*this);
    figures->follow(m_unitPanel->list(), {.clear = [lists, cleared] {
                                              for (ListedRowsGrid *list : lists)
                                                  list->show({});
                                              // The extra step is optional, and calling an empty
                                              // std::function would throw.
                                              if (cleared)
                                                  cleared();
                                          }});
}

// Belongs after a successful query, when the grids already hold the new rows; it ties the figures
// to the one unit chosen at that moment.
void PanelQueryForm::rowsListed()
{
    figures->setUnits({figures->chosenUnit()});
}

QToolButton *PanelQueryForm::addBarButton(const char *name, const QString &caption)
{
    return ui::TextBarButton(ToolBar1, name, caption);
}

void PanelQueryForm::addQuitButton(const char *name)
{
    connect(addBarButton(name, u"   退  出   "_s), &QToolButton::clicked, this, &QDialog::reject);
}

Tfrm_wbsy_sy::Tfrm_wbsy_sy(const ui::FormContext &context, QWidget *parent)
    : PanelQueryForm(context, parent, u"frm_wbsy_sy"_s, u"资产有偿使用情况综合管理"_s)
{
    // The mode arrives as text and is matched against the mode table. A text that matches no entry
    // leaves m_mode as it was, and if two entries shared a text the later one would win, so the
    // texts must differ.
    const QString modeText = args().value(u"sel_ntype"_s).toString();
    for (const PaidUseModeInfo &info : PaidUseModes())
        if (info.modeText == modeText)
            m_mode = info.mode;
    const PaidUseModeInfo &mode = PaidUseModeOf(m_mode);

    QToolButton *statistics = addBarButton("ToolButton3", u"统  计"_s);
    QToolButton *print = addBarButton("ToolButton4", u"打 印"_s);
    addQuitButton("ToolButton2");
    sel_ntype = ui::NamedLineEdit("sel_ntype", this);
    sel_ntype->setText(mode.modeText);
    sel_ntype->hide();

    // The unique_ptr owns only the wrapper. The grid widget inside belongs to its Qt parent, which
    // changes when the grid is put into a tab or a layout below.
    m_contracts = std::make_unique<ListedRowsGrid>(u"DBGridEh1"_s, this, PaidUseContractColumns(m_mode));
    m_declarations = std::make_unique<ListedRowsGrid>(u"DBGridEh3"_s, this, PaidUseDeclarationColumns());
    m_assets = std::make_unique<ListedRowsGrid>(u"DBGridEh2"_s, this, PaidUseAssetColumns());
    PageControl1 = new QTabWidget(m_lists);
    PageControl1->setObjectName(u"PageControl1"_s);
    if (mode.declarations)
        PageControl1->addTab(m_declarations->grid(), u"申报表"_s);
    if (mode.contracts)
        PageControl1->addTab(m_contracts->grid(), u"对外使用情况表"_s);
    GroupBox1 = new QGroupBox(u"资产名称"_s, m_lists);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    (new QVBoxLayout(GroupBox1))->addWidget(m_assets->grid());
    // the pages not shown in the mode stay out of sight
    for (ListedRowsGrid *list : {m_contracts.get(), m_declarations.get()})
        if (PageControl1->indexOf(list->grid()) < 0)
            list->grid()->hide();
    // The pages and the asset box exclude each other: mode.assets alone decides which is seen,
    // even if pages were added above.
    PageControl1->setVisible(!mode.assets);
    GroupBox1->setVisible(mode.assets);

    Panel6 = new QGroupBox(u"纸张格式"_s, m_lists);
    Panel6->setObjectName(u"Panel6"_s);
    auto *paper = new QHBoxLayout(Panel6);
    npage = ui::NamedComboBox("npage", Panel6, {u"A4"_s, u"A3"_s});
    nle = ui::NamedComboBox("nle", Panel6, {u"横打"_s, u"竖打"_s});
    QPushButton *previewButton = ui::NamedButton(u"Button3"_s, u"打 印 预 览"_s, Panel6);
    QPushButton *cancel = ui::NamedButton(u"Button4"_s, u"取 消"_s, Panel6);
    paper->addWidget(new QLabel(u"纸张大小："_s, Panel6));
    paper->addWidget(npage);
    paper->addWidget(new QLabel(u"打印方式："_s, Panel6));
    paper->addWidget(nle);
    paper->addWidget(previewButton);
    paper->addWidget(cancel);
    Panel6->hide();

    // The cast relies on the base constructor having given m_lists a QVBoxLayout; it is needed
    // because QLayout::addWidget takes no stretch factor.
    auto *lists = static_cast<QVBoxLayout *>(m_lists->layout());
    lists->addWidget(PageControl1, 1);
    lists->addWidget(GroupBox1, 1);
    lists->addWidget(Panel6);

    listsRowsOf({m_assets.get(), m_declarations.get(), m_contracts.get()});
    connect(statistics, &QToolButton::clicked, this, &Tfrm_wbsy_sy::runStatistics);
    connect(print, &QToolButton::clicked, Panel6, &QWidget::show);
    connect(cancel, &QPushButton::clicked, Panel6, &QWidget::hide);
}

// Defined here, where ListedRowsGrid is a complete type, as deleting the unique_ptr members
// requires. The same goes for the other forms that hold one.
Tfrm_wbsy_sy::~Tfrm_wbsy_sy() = default;

void Tfrm_wbsy_sy::runStatistics()
{
    // A local object, so the notice lasts through the query and the filling of the grids and ends
    // on the early return too.
    const ui::TjfmNotice notice(u"正在统计设备明细数据！！"_s, this);
    PaidUseLists lists;
    // The result goes into a local first, so a failed run returns with the earlier rows still
    // listed.
    if (!run([&] { lists = PaidUseStatistics(db(), session(), chosenUnits(), m_mode); }))
        return;
    m_assets->show(lists.assets);
    m_declarations->show(lists.declarations);
    // The columns are asked for again instead of reusing those from construction, so titles or
    // visibility changed since then would show. The assets and declarations keep their first
    // columns and are filled even when the mode hides them.
    if (PaidUseModeOf(m_mode).contracts)
        m_contracts->show(lists.contracts, PaidUseContractColumns(m_mode));
    rowsListed();
}

Tfrm_dwsy_ywcx::Tfrm_dwsy_ywcx(const ui::FormContext &context, QWidget *parent)
    : PanelQueryForm(context, parent, u"frm_dwsy_ywcx"_s, u"资产有偿使用业务登记查询"_s)
{
    QToolButton *statistics = addBarButton("ToolButton1", u" 统 计 "_s);
    addBarButton("ToolButton2", u"导Excel"_s);
    addQuitButton("ToolButton3");
    // the menu: three headings without commands and " 退 出 ", which closes the form
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(u"MainMenu1"_s);
    for (const QString &heading : {u" 文 件 "_s, u" 编 辑 "_s, u" 帮 助 "_s})
        menuBar->addMenu(heading);
    QAction *N4 = menuBar->addAction(u" 退 出 "_s);
    N4->setObjectName(u"N4"_s);
    connect(N4, &QAction::triggered, this, &QDialog::reject);
    // The form is a dialog without a menu bar area of its own, so the layout has to reserve the
    // space above the toolbar.
    layout()->setMenuBar(menuBar);
    m_contracts = std::make_unique<ListedRowsGrid>(u"DBGridEh1"_s, m_lists, ContractRegisterColumns());
    m_lists->layout()->addWidget(m_contracts->grid());
    listsRowsOf({m_contracts.get()});
    connect(statistics, &QToolButton::clicked, this, [this] {
        QList<QVariantMap> rows;
        if (!run([&] { rows = PaidUseContracts(db(), session(), chosenUnits()); }))
            return;
        m_contracts->show(rows);
        rowsListed();
    });
}

Tfrm_dwsy_ywcx::~Tfrm_dwsy_ywcx() = default;

Tfrm_zcsy_sjcx::Tfrm_zcsy_sjcx(const ui::FormContext &context, QWidget *parent)
    : PanelQueryForm(context, parent, u"frm_zcsy_sjcx"_s, u"资产收益上缴统计查询"_s)
{
    QToolButton *statistics = addBarButton("ToolButton3", u"统  计"_s);
    addBarButton("ToolButton4", u"打 印"_s);
    addQuitButton("ToolButton2");
    // The hidden field is the working state here: each click reads the mode text back from it,
    // whereas Tfrm_wbsy_sy queries by m_mode and only mirrors its text in the field.
    sel_ntype = ui::NamedLineEdit("sel_ntype", this);
    sel_ntype->setText(args().value(u"sel_ntype"_s).toString());
    sel_ntype->hide();
    m_incomes = std::make_unique<ListedRowsGrid>(u"DBGridEh1"_s, m_lists, IncomeHandoverColumns());
    m_lists->layout()->addWidget(m_incomes->grid());
    listsRowsOf({m_incomes.get()});
    connect(statistics, &QToolButton::clicked, this, [this] {
        QList<QVariantMap> rows;
        if (!run([&] { rows = IncomeHandovers(db(), session(), chosenUnits(), sel_ntype->text()); }))
            return;
        m_incomes->show(rows);
        rowsListed();
    });
}

Tfrm_zcsy_sjcx::~Tfrm_zcsy_sjcx() = default;

Tfrm_zcsy_hztj::Tfrm_zcsy_hztj(const ui::FormContext &context, QWidget *parent)
    : PanelQueryForm(context, parent, u"frm_zcsy_hztj"_s, u"资产收益情况汇总表"_s)
{
    addBarButton("ToolButton3", u"统  计"_s);
    addBarButton("ToolButton4", u"打 印"_s);
    addQuitButton("ToolButton2");
    // These columns carry titles only. ListedRowsGrid names a column without a field by its
    // position, such as _column2 for the third, so equal or blank titles still stay apart.
    QList<GridColumn> columns;
    for (const QString &title : IncomeSummaryTitles())
        columns << GridColumn{{}, title.isEmpty() ? u" "_s : title};
    m_layout = std::make_unique<ListedRowsGrid>(u"DBGridEh1"_s, m_lists, columns);
    m_lists->layout()->addWidget(m_layout->grid());
}

Tfrm_zcsy_hztj::~Tfrm_zcsy_hztj() = default;

}  // namespace quorin::assetuse
