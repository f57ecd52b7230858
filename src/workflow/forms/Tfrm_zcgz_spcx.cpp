/*
 * Shows the approval results of asset declarations in a read-only grid beside a pane for choosing
 * units. The constructor runs no query; clicking tbStat calls statistics, which builds SQL from
 * the chosen units, loads it into the model and then sets the visible columns. kColumns supplies
 * both the titles and the list of fields to show.
 */
#include "workflow/forms/Tfrm_zcgz_spcx.h"

#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/forms/DeclarationUnitPane.h"
#include "workflow/logic/DeclarationLists.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The columns of the list, in order, with their titles.
const QList<QPair<QString, QString>> kColumns = {
    {u"yl1"_s, u"单据编号"_s},
    {u"yl3"_s, u"审批状态"_s},
    {u"yl2"_s, u"申报日期"_s},
    {u"state"_s, u"申报事项"_s},
    {u"wh"_s, u"审批文号"_s},
    {u"zgspyj"_s, u"审批意见"_s},
    {u"zgshdate"_s, u"审核日期"_s},
    {u"czspyj"_s, u"管理局审批意见"_s},
    {u"sjgspdate"_s, u"审批日期"_s},
    {u"spr"_s, u"审批(核）人"_s},
    {u"code"_s, u"资产信息|资产大类"_s},
    {u"classifyno"_s, u"资产信息|资产类别"_s},
    {u"fixtureno"_s, u"资产信息|资产编号"_s},
    {u"name"_s, u"资产信息|资产名称"_s},
    {u"price"_s, u"资产信息|资产价值|帐面价值"_s},
    {u"jz"_s, u"资产信息|资产价值|资产净值"_s},
};

}  // namespace

Tfrm_zcgz_spcx::Tfrm_zcgz_spcx(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zcgz_spcx"_s);
    setWindowTitle(u"资产报废审批查询"_s);
    auto *outer = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    tbStat = ui::TextBarButton(ToolBar1, "tbStat", u"统  计"_s);
    tbPrint = ui::TextBarButton(ToolBar1, "tbPrint", u"打 印"_s);
    tbExit = ui::TextBarButton(ToolBar1, "tbExit", u"   退  出   "_s);
    outer->addWidget(ToolBar1);

    auto *body = new QSplitter(this);
    PageControl1 = new DeclarationUnitPane(*this, body);
    DBGridEh1 = new ui::DataGrid(body);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new ui::SqlGridModel(DBGridEh1);
    // Titles are tied to field names and not to positions, so they can be set before any query has
    // run.
    for (const auto &column : kColumns)
        m_model->setCaption(column.first, column.second);
    DBGridEh1->setModel(m_model);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The footer label stands under the opinion column, and the totals under the two amount
    // columns.
    DBGridEh1->setFooterCaption(u"zgspyj"_s, u"合  计："_s);
    DBGridEh1->setSumFields({u"price"_s, u"jz"_s});
    body->addWidget(PageControl1);
    body->addWidget(DBGridEh1);
    // Index 1 is the grid, which gets the extra width when the window grows.
    body->setStretchFactor(1, 1);
    body->setSizes({DeclarationUnitPane::kWidth, 1000});
    outer->addWidget(body, 1);
    setMainList(DBGridEh1);
    resize(1200, 680);

    connect(tbStat, &QToolButton::clicked, this, [this] { statistics(); });
    connect(tbExit, &QToolButton::clicked, this, &QDialog::reject);
}

// Returns what run reports, so a caller can tell whether the list was loaded.
bool Tfrm_zcgz_spcx::statistics()
{
    return run([&] {
        const ListQuery list = ApprovalQueryList(chosenUnits(), unitScopeOfVisibleUnits());
        m_model->setQuery(db(), list.sql, list.params);
        QStringList shown;
        for (const auto &column : kColumns)
            shown << column.first;
        // The visible columns are set again after each query, limited to the fields of kColumns.
        DBGridEh1->showOnlyFields(shown);
        // Both fields belong to kColumns, so they have to be hidden after showOnlyFields, which
        // would otherwise show them again.
        DBGridEh1->setColumnVisible(u"zgshdate"_s, false);
        DBGridEh1->setColumnVisible(u"czspyj"_s, false);
    });
}

}  // namespace quorin::workflow

#include "moc_Tfrm_zcgz_spcx.cpp"
