/*
 * Assembles the bureau windows' unit pane and keeps its count label in step with the list.
 * Opening, searching and drilling all work on the one query held by the list panel, and the
 * current row of that query is what chosen() returns. The owning form is used for its database and
 * session and to show search messages.
 */
#include "annualreports/forms/BureauUnitList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "annualreports/logic/BureauUnits.h"
#include "core/data/SharedQuery.h"
#include "ui/forms/Form.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

BureauUnitList::BureauUnitList(ui::Form &form, const QString &searchName, const QString &countText, QWidget *parent)
    : QWidget(parent), m_form(form), m_countText(countText)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pane = new ui::UnitPane(form.db(), form.session(), this, u"PageControl2"_s);
    ui::UnitPane::ListPage page;
    page.caption = u"单位信息"_s;
    page.pageName = u"TabSheet1"_s;
    page.search = true;
    page.searchLabel = u"模糊查询"_s;
    page.searchEdit = searchName;
    // The code field identifies a unit but is not among the shown fields; chosen() reads the same
    // field.
    page.source.codeField = u"单位组织代码"_s;
    page.source.shownFields = {u"编号"_s, u"单位名称"_s};
    page.source.wideField = u"单位名称"_s;
    // The panel gets the drill steps as functions, so the bureau's own unit hierarchy stays out of
    // the general widget.
    page.source.up = &DrillUpBureauUnits;
    page.source.down = &DrillDownBureauUnits;
    units = pane->addListPage(page);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    search = pane->searchEdit;
    layout->addWidget(pane, 1);
    count = new QLabel(this);
    count->setObjectName(u"Label2"_s);
    layout->addWidget(count);

    // Connected before openTop can be called, so the first opening is counted too. The label shows
    // the rows listed at the moment, not all the bureau's units.
    connect(units, &ui::UnitListPanel::unitsReopened, this,
            [this] { count->setText(m_countText + QString::number(units->units().rowCount())); });
    connect(pane, &ui::UnitPane::searchAsked, this, &BureauUnitList::searchUnits);
    connect(pane, &ui::UnitPane::unitClicked, this, [this] {
        // A click on an empty list is swallowed, so receivers of the signal can rely on chosen()
        // naming a row.
        if (hasRows())
            emit unitClicked();
    });
}

void BureauUnitList::openTop()
{
    units->apply(&OpenBureauTopUnits);
}

void BureauUnitList::searchUnits()
{
    QString message;
    const QString text = search->text();
    // The lambda captures locals by reference and fills message, which is read right after apply
    // returns.
    units->apply([&](SharedQuery &query, const Session &session) {
        return OpenBureauUnitsBySearch(query, session, text, &message);
    });
    if (!message.isEmpty())
        m_form.inform(message);
}

bool BureauUnitList::hasRows() const
{
    // The open check comes first, because before openTop or a search there may be no result to ask
    // for a current row.
    return units->units().isOpen() && units->units().hasCurrentRow();
}

BureauUnitChoice BureauUnitList::chosen() const
{
    if (!hasRows())
        return {};
    const SharedQuery &q = units->units();
    // 标志 goes along with code and name, so the caller needs no second lookup of the unit.
    return {q.value(u"单位组织代码"_s).toString(), q.value(u"单位名称"_s).toString(), q.value(u"标志"_s).toString()};
}

}  // namespace quorin::annualreports

#include "moc_BureauUnitList.cpp"
