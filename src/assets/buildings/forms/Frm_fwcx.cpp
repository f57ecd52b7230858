/*
 * Lists the building cards of one unit under composed conditions and prints them in several forms.
 * runQuery() is the centre: it reads the list and then its totals, and stores the totals and the
 * condition label that printList() and printApplication() use later. listClosed() is its
 * counterpart, called when a query fails or another unit is highlighted, so that printing does not
 * work on a list that no longer applies. The field settings load and save the grid's columns under
 * layoutName(), the same name runQuery() restores them from.
 */
#include "assets/buildings/forms/Frm_fwcx.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/buildings/forms/QueryFormSupport.h"
#include "assets/common/forms/QueryConditionPanel.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridLayouts.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::buildings {

namespace {

const QString kFwcxTitle = QStringLiteral("房屋综合查询");

}  // namespace

Tfrm_fwcx::Tfrm_fwcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("frm_fwcx"), kFwcxTitle)
{
    // the query covers the whole database: every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    build();
}

void Tfrm_fwcx::build()
{
    auto *outer = new QVBoxLayout(this);
    // The menu is built first because it creates actPrintSettings, which is disabled further down
    // and in listClosed().
    buildMenu(outer);

    auto *toolbar = new QHBoxLayout;
    addTools(toolbar, {
        {QStringLiteral("btnQuery"), QStringLiteral("查询"), [this] { showConditionPanel(); }},
        {QStringLiteral("btnPreview"), QStringLiteral("预览 [&V]"), [this] { previewList(); }},
        {QStringLiteral("btnPrint"), QStringLiteral("打印 [&P]"), [this] { printList(); }},
        {QStringLiteral("btnScrapping"), QStringLiteral("报废（损）申报审批表"),
         [this] { printApplication(assets::DisposalApplication::Scrapping); }},
        {QStringLiteral("btnTransfer"), QStringLiteral("转让申报审核表"), [this] { printApplication(assets::DisposalApplication::Transfer); }},
        {QStringLiteral("btnDisposal"), QStringLiteral("处置申报审批表"), [this] { printApplication(assets::DisposalApplication::Disposal); }},
        {QStringLiteral("btnExit"), QStringLiteral("退出 [&X]"), [this] { close(); }},
    });
    outer->addLayout(toolbar);

    // This call sets units and takes the rest of the body from the callback. The callback must
    // create pnlQuery, the grid and pnlFields, since the code after it uses them all.
    QSplitter *body = buildUnitListBody(units, [this] {
        pnlQuery = buildQueryPanel();
        assets::ListColumns columns = HouseListColumns()
                                      + assets::ListColumns{{QStringLiteral("code"), QStringLiteral("房屋编号")},
                                                            {QStringLiteral("name"), QStringLiteral("房屋名称")},
                                                            {QStringLiteral("structure"), QStringLiteral("房屋结构")},
                                                            {QStringLiteral("housecard"), QStringLiteral("房产证号")},
                                                            {QStringLiteral("total"), QStringLiteral("金额")},
                                                            {QStringLiteral("glclass"), QStringLiteral("管理级别")}};
        // The decimals are set after the shared and the own columns are joined, so an area column
        // that comes from HouseListColumns() gets them too.
        const QStringList areasAndAmounts{"engrossarea", "buildarea", "usearea", "total"};
        for (assets::ListColumn &column : columns)
            if (areasAndAmounts.contains(column.field))
                column.decimals = 2;
        buildList(columns, this);
        // Several rows can be selected with Ctrl or Shift; printApplication() offers to print just
        // those.
        DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // the row key and the unit (read for the printed unit) are never shown; 管理级别 only when a
        // saved layout shows it
        DBGrid1->setColumnVisible(QStringLiteral("id"), false);
        // Hiding leaves the field in the model, where code can still read it. showFieldSettings()
        // leaves out the same two fields, so keep both places in step.
        DBGrid1->setColumnVisible(QStringLiteral("dwbm"), false);
        DBGrid1->setColumnVisible(QStringLiteral("glclass"), false);
        // The cast is valid because buildFieldsPanel() creates a QGroupBox and returns it as a
        // plain QWidget. Changing the panel's type there would break it.
        pnlFields = static_cast<QGroupBox *>(buildFieldsPanel());
        return listSide({pnlQuery}, pnlFields);
    });
    outer->addWidget(body, 1);

    // The label has to exist before the unit list is followed, because the callback below clears
    // it.
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);
    // the cards listed are those of the unit queried: another unit highlighted takes them and their
    // totals off the screen
    followUnitList(units, [this] {
        listClosed();
        StatusBar1->clear();
    });

    pnlQuery->hide();
    pnlFields->hide();
    actPrintSettings->setEnabled(false);

    // The unit is opened last, when everything the callback above touches has been created, so a
    // change of the current unit during loading finds the label and the print action in place.
    run([&] {
        units->openUnit(session().CurUnitCode);
        units->units().last();
    });
}

void Tfrm_fwcx::buildMenu(QVBoxLayout *outer)
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *operate = menuBar->addMenu(QStringLiteral("操作(&C)"));
    connect(operate->addAction(QStringLiteral("查询(&S)")), &QAction::triggered, this, &Tfrm_fwcx::showConditionPanel);
    connect(operate->addAction(QStringLiteral("退出(&Q)")), &QAction::triggered, this, &QDialog::close);
    QMenu *print = menuBar->addMenu(QStringLiteral("打印"));
    // The lambda supplies the kind of form, which the triggered signal cannot carry. The toolbar
    // buttons call the same method with the same kinds.
    connect(print->addAction(QStringLiteral("处置申报审批表")), &QAction::triggered, this,
            [this] { printApplication(assets::DisposalApplication::Disposal); });
    connect(print->addAction(QStringLiteral("报废(损)申报审批表")), &QAction::triggered, this,
            [this] { printApplication(assets::DisposalApplication::Scrapping); });
    connect(print->addAction(QStringLiteral("转让申报审核表")), &QAction::triggered, this,
            [this] { printApplication(assets::DisposalApplication::Transfer); });
    // This action alone is kept in a member, because its enabled state follows the list: on after
    // a successful runQuery(), off in listClosed().
    actPrintSettings = print->addAction(QStringLiteral("打印设置"));
    actPrintSettings->setObjectName(QStringLiteral("actPrintSettings"));
    connect(actPrintSettings, &QAction::triggered, this, &Tfrm_fwcx::showFieldSettings);
    outer->setMenuBar(menuBar);
}

QWidget *Tfrm_fwcx::buildQueryPanel()
{
    const CombinedQueryPanel built = buildCombinedQueryPanel(kHouseFieldsTable, HouseConditionRules(), QStringLiteral("office"),
                                                             {{QStringLiteral("rbSortCode"), QStringLiteral("房屋编号")},
                                                              {QStringLiteral("rbSortClass"), QStringLiteral("分类号")},
                                                              {QStringLiteral("rbSortDate"), QStringLiteral("登记日期")}},
                                                             [this] { runQuery(); });
    conditionPanel = built.conditions;
    // The buttons come back in the order of the entries passed above. If the entries for 分类号 and
    // 登记日期 were swapped without changing these indexes, rbSortClass would point to the date button
    // and sort() would return the wrong order.
    rbSortCode = built.sorts.at(0);
    rbSortClass = built.sorts.at(1);
    rbSortDate = built.sorts.at(2);
    return built.panel;
}

QWidget *Tfrm_fwcx::buildFieldsPanel()
{
    auto *panel = new QGroupBox(QStringLiteral(" 打印字段"), this);
    panel->setObjectName(QStringLiteral("pnlFields"));
    auto *layout = new QVBoxLayout(panel);
    chkFields = new QListWidget(panel);
    chkFields->setObjectName(QStringLiteral("chkFields"));
    layout->addWidget(chkFields);
    auto *row = new QHBoxLayout;
    QPushButton *save = ui::CommandButton(QStringLiteral("btnSaveFields"), QStringLiteral("保存设置"), panel);
    QPushButton *cancel = ui::CommandButton(QStringLiteral("btnCancelFields"), QStringLiteral("取消"), panel);
    row->addStretch();
    row->addWidget(save);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(save, &QPushButton::clicked, this, &Tfrm_fwcx::saveFieldSettings);
    // Cancelling only hides the panel. Ticks changed in it are not kept, because
    // showFieldSettings() clears and refills the list each time it opens.
    connect(cancel, &QPushButton::clicked, panel, &QWidget::hide);
    return panel;
}

void Tfrm_fwcx::showConditionPanel()
{
    pnlQuery->show();
}

// The building code is the fallback, so it also applies when no sort button is checked.
HouseSort Tfrm_fwcx::sort() const
{
    if (rbSortClass->isChecked())
        return HouseSort::ClassifyNo;
    if (rbSortDate->isChecked())
        return HouseSort::OptionDate;
    return HouseSort::Code;
}

// The stored totals and label keep their last values here. The print methods test the list before
// they use them, so they do not reach a document once the list is closed.
void Tfrm_fwcx::listClosed()
{
    closeList();
    actPrintSettings->setEnabled(false);
}

bool Tfrm_fwcx::runQuery()
{
    pnlQuery->hide();
    const assets::QueryConditions &conditions = conditionPanel->conditions();
    // The unit code is read once, so the list and the totals below are taken for the same unit.
    const QString unitCode = units->currentUnitCode();
    HouseTotals totals;
    bool reread = false;
    if (!openComposedList([&](const UnitScope &scope) { return CombinedHouseList(scope, conditions, unitCode, sort()); }, &reread)) {
        listClosed();
        return false;
    }
    // nothing changed since the list was read: it stands
    if (!reread)
        return true;
    // The totals come from a second read with the same conditions. If it fails the list is closed
    // again, since its rows would otherwise stand beside the totals of an earlier query.
    if (!runOnConditions([&] { totals = CombinedHouseTotals(db(), unitScopeOfVisibleUnits(), conditions, unitCode); })) {
        listClosed();
        return false;
    }
    // The members change only after both reads have succeeded. The label is stored now because the
    // conditions can be edited afterwards, while a printout must describe the list on screen.
    m_totals = totals;
    m_conditionLabel = conditions.label();
    m_totalsText = HouseTotalsText(totals);
    StatusBar1->setText(m_totalsText);
    figures().setUnits({unitCode});
    actPrintSettings->setEnabled(true);
    // The saved column layout is applied after the first successful query only, so later queries
    // do not undo what the operator rearranged. The flag is set before loading, so a failed load
    // is not repeated.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        run([&] { ui::LoadGridLayout(db(), DBGrid1, layoutName()); });
    }
    return true;
}

bool Tfrm_fwcx::previewList()
{
    return printListGrid(layoutName(), QString());
}

bool Tfrm_fwcx::printList()
{
    if (!hasRows())
        return false;
    // The rows printed are those held by the list, while m_totals was read by runQuery() and is
    // not summed again from them.
    const QList<QVariantMap> houses = GridRows(listModel());
    return print(CombinedHouseReport(houses, m_conditionLabel, PrintedUnitOfRows(this, houses).line(), m_totals));
}

void Tfrm_fwcx::showFieldSettings()
{
    if (!isListOpen())
        return;
    pnlFields->show();
    // Without clearing, each opening would append the captions a second time.
    chkFields->clear();
    // The stored layout is loaded before the ticks are set, so the panel starts from what was last
    // saved.
    run([&] { ui::LoadGridLayout(db(), DBGrid1, layoutName()); });
    QHeaderView *header = DBGrid1->horizontalHeader();
    // Columns are walked in the order shown, not in model order. If the column with logical index
    // 5 was dragged to the front, visual index 0 yields 5 and its caption heads the list.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (listModel()->field(logical) == QLatin1String("id") || listModel()->field(logical) == QLatin1String("dwbm"))
            continue;
        auto *item = new QListWidgetItem(listModel()->caption(logical), chkFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(header->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
    }
}

// The panel closes whether or not saving worked. The result is true only when run() succeeded and
// the save itself reported success.
bool Tfrm_fwcx::saveFieldSettings()
{
    bool saved = false;
    const bool ok = run([&] { saved = ui::SaveGridEhLayout(db(), DBGrid1, chkFields, layoutName()); });
    pnlFields->hide();
    return ok && saved;
}

// Prints either the selected cards or the whole list. With 40 cards listed and 3 selected,
// confirming prints those 3 with totals computed from them; declining prints all 40 with the
// totals of the query. With nothing selected the question is not asked.
bool Tfrm_fwcx::printApplication(assets::DisposalApplication kind)
{
    if (!isListOpen())
        return false;
    QList<QVariantMap> houses;
    QString totals = m_totalsText;
    const QList<int> ids = selectedListIds();
    if (!ids.isEmpty()
        && confirm(ui::Question::Change, QStringLiteral("系统检测到有一条或多条记录被选中！\n是否以多选记录做打印记录"))) {
        // the chosen cards as they are stored now, by their row ids
        if (!run([&] { houses = HousesByIds(db(), unitScopeOfVisibleUnits(), ids, sort()); }))
            return false;
        totals = HouseTotalsText(TotalsOf(houses));
    } else {
        houses = GridRows(listModel());
    }
    // The status bar shows the totals of the cards just printed. m_totalsText stays as the query
    // set it, so a later printout of the whole list still gets the full totals.
    StatusBar1->setText(totals);
    preview(HouseApplicationDocument(kind, houses, PrintedUnitOfRows(this, houses).shownName(), totals));
    return true;
}

}  // namespace quorin::buildings

#include "moc_Frm_fwcx.cpp"
