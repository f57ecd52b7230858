/*
 * Runs a combined query over the book cards and previews or prints its result. The condition panel
 * supplies the conditions, runQuery() opens the list with them and then reads matching totals for
 * the status line. The label of the conditions is kept with the list, and the printed heading is
 * made from it.
 */
#include "assets/books/forms/Frm_tscx.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/books/logic/BookQueries.h"
#include "assets/common/forms/QueryConditionPanel.h"
#include "ui/grid/DataGrid.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

Tfrm_tscx::Tfrm_tscx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"frm_tscx"_s, u"图书资料组合查询"_s)
{
    // the cards of every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    build();
    // room for the result's columns beside the conditions
    resize(1000, 660);
}

void Tfrm_tscx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    addTools(toolbar, {
        {u"btnPreview"_s, u"预览 [&V]"_s, [this] { previewList(); }},
        {u"btnPrint"_s, u"打印 [&P]"_s, [this] { printList(); }},
        {u"btnExit"_s, u"退出 [&X]"_s, [this] { close(); }},
        {u"btnConditions"_s, u"设置查询条件"_s, [this] { showConditionPanel(); }},
    });
    outer->addLayout(toolbar);

    const CombinedQueryPanel built =
        buildCombinedQueryPanel(kBookFieldsTable, BookConditionRules(), u"office"_s, {}, [this] { runQuery(); });
    pnlQuery = built.panel;
    conditionPanel = built.conditions;
    // no operator is chosen at first
    conditionPanel->cboOper->insertItem(0, QString());
    // Inserting above the existing entries leaves the selection on the entry it was on, so the
    // blank one has to be made current explicitly.
    conditionPanel->cboOper->setCurrentIndex(0);
    outer->addWidget(pnlQuery);
    pnlQuery->hide();

    auto *result = new QGroupBox(u"查询结果："_s, this);
    result->setObjectName(u"GroupBox1"_s);
    auto *resultLayout = new QVBoxLayout(result);
    buildList(CombinedColumns(), result, true);
    pickWholeRows();
    resultLayout->addWidget(DBGrid1);
    outer->addWidget(result, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);
}

void Tfrm_tscx::showConditionPanel()
{
    pnlQuery->show();
}

bool Tfrm_tscx::runQuery()
{
    const assets::QueryConditions &conditions = conditionPanel->conditions();
    bool reread = false;
    if (!openComposedList([&](const UnitScope &scope) { return CombinedBooks(scope, conditions); }, &reread))
        return false;
    // Without a re-read the list already answers these conditions, so the totals and the label
    // from the last run still hold.
    if (!reread)
        return true;
    BookTotals totals;
    if (!run([&] { totals = CombinedTotals(db(), unitScopeOfVisibleUnits(), conditions); })) {
        // If the totals fail, the fresh list is closed too, so its rows never stand beside the
        // totals of an earlier query.
        closeList();
        return false;
    }
    // Stored only once both list and totals have succeeded. Conditions edited in the panel
    // afterwards do not reach the printed heading until they are run.
    m_listedConditions = conditions.label();
    StatusBar1->setText(CombinedStatusText(totals));
    return true;
}

bool Tfrm_tscx::showList(Output output)
{
    if (!hasRows())
        return false;
    return showRows(CombinedListLayout(m_listedConditions, unitLine(m_unitLine)), output);
}

bool Tfrm_tscx::previewList()
{
    return showList(Output::Preview);
}

bool Tfrm_tscx::printList()
{
    return showList(Output::Printer);
}

}  // namespace quorin::books

#include "moc_Frm_tscx.cpp"
