#include "annualreports/forms/BureauUnitList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "annualreports/logic/BureauUnits.h"
#include "core/data/SharedQuery.h"
#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

BureauUnitList::BureauUnitList(ui::Form &form, const char *searchName, const QString &countText, QWidget *parent)
    : QWidget(parent), m_form(form), m_countText(countText)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"单位信息"_s, this));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"模糊查询"_s, this));
    search = ui::NamedLineEdit(searchName, this);
    row->addWidget(search, 1);
    enter = ui::CommandButton(u"Button7"_s, u"回车"_s, this);
    row->addWidget(enter);
    layout->addLayout(row);

    ui::UnitListSource source;
    source.codeField = u"单位组织代码"_s;
    source.shownFields = {u"编号"_s, u"单位名称"_s};
    source.wideField = u"单位名称"_s;
    source.up = &DrillUpBureauUnits;
    source.down = &DrillDownBureauUnits;
    units = new ui::UnitListPanel(form.db(), form.session(), source, this);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    layout->addWidget(units, 1);
    count = new QLabel(this);
    count->setObjectName(u"Label2"_s);
    layout->addWidget(count);

    connect(units, &ui::UnitListPanel::unitsReopened, this,
            [this] { count->setText(m_countText + QString::number(units->units().rowCount())); });
    connect(enter, &QPushButton::clicked, this, &BureauUnitList::searchUnits);
    connect(search, &QLineEdit::returnPressed, this, &BureauUnitList::searchUnits);
    connect(units->grid(), &QAbstractItemView::clicked, this, [this] {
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
    units->apply([&](SharedQuery &query, const Session &session) {
        return OpenBureauUnitsBySearch(query, session, text, &message);
    });
    if (!message.isEmpty())
        m_form.inform(message);
}

bool BureauUnitList::hasRows() const
{
    return units->units().isOpen() && units->units().hasCurrentRow();
}

BureauUnitChoice BureauUnitList::chosen() const
{
    if (!hasRows())
        return {};
    const SharedQuery &q = units->units();
    return {q.value(u"单位组织代码"_s).toString(), q.value(u"单位名称"_s).toString(), q.value(u"标志"_s).toString()};
}

}  // namespace quorin::annualreports

#include "moc_BureauUnitList.cpp"
