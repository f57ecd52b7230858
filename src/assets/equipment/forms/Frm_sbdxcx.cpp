/*
 * Runs a card query on one criterion and shows the hits in a list with their count and price
 * total. The chosen criterion decides whether a text value or a date range is offered. A query
 * packs the inputs into a selection, opens the list through the base class and then rewrites the
 * count label. Printing reuses that label, so it carries the figures of the last query that
 * succeeded.
 */
#include "assets/equipment/forms/Frm_sbdxcx.h"

#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/EquipmentQuery.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

namespace {

const QString kQueryTitle = QStringLiteral("设备单项查询");

// The field names are keys into the query's result; totalValue looks up "price" by the same name,
// so the two must stay in step.
const assets::ListColumns &singleQueryColumns()
{
    static const assets::ListColumns columns{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
        {QStringLiteral("name"), QStringLiteral("设备名称")},
        {QStringLiteral("specify"), QStringLiteral("型号")},
        {QStringLiteral("specs"), QStringLiteral("规格")},
        {QStringLiteral("units"), QStringLiteral("计量单位")},
        assets::ListColumn::amount(QStringLiteral("price"), QStringLiteral("单价"), 2, true),
        {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},
        {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("field2"), QStringLiteral("存放地点")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
    };
    return columns;
}

}  // namespace

TFrm_sbdxcx::TFrm_sbdxcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_sbdxcx"), kQueryTitle)
{
    // the query covers the whole database: every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    build();
}

void TFrm_sbdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(SingleQueryCriteria());
    Edit1 = ui::NamedLineEdit("Edit1", this);
    // The range starts as the current year to date: opened on 15 May, it runs from 1 January to 15
    // May of that year.
    const ui::PeriodRow period =
        ui::PeriodInputs(this, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(),
                         {QStringLiteral("起始日期"), QStringLiteral("终止日期")},
                         {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2")});
    DateTimePicker1 = period.start;
    DateTimePicker2 = period.end;
    row->addWidget(new QLabel(QStringLiteral("查询条件："), this));
    row->addWidget(ComboBox1);
    row->addWidget(Edit1, 1);
    row->addWidget(DateTimePicker1);
    row->addWidget(DateTimePicker2);
    row->addWidget(commandButton(QStringLiteral("Button1"), QStringLiteral("查 询"), [this] { query(); }));
    outer->addLayout(row);
    outer->addWidget(buildList(singleQueryColumns(), this), 1);

    // Enter in the value queries and never presses a button
    auto *bottom = new QHBoxLayout;
    Label_count = new QLabel(this);
    Label_count->setObjectName(QStringLiteral("Label_count"));
    bottom->addWidget(Label_count, 1);
    bottom->addWidget(commandButton(QStringLiteral("Button2"), QStringLiteral("打 印"), [this] { printList(); }));
    bottom->addWidget(commandButton(QStringLiteral("Button3"), QStringLiteral("导 出"), [this] { askAndExportList(kQueryTitle); }));
    bottom->addWidget(commandButton(QStringLiteral("Button4"), QStringLiteral("退 出"), [this] { close(); }));
    outer->addLayout(bottom);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrm_sbdxcx::showDateRange);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrm_sbdxcx::query);
    // addItems has already selected the first criterion before the signal was connected, so the
    // first switch between text and dates must be made by hand. Without it the text field and both
    // dates would show together.
    showDateRange();
}

void TFrm_sbdxcx::showDateRange()
{
    // The combo box index is also the criterion's number, here and in query, so the entries must
    // keep the order SingleQueryCriteria gives them.
    const bool dates = IsDateCriterion(ComboBox1->currentIndex());
    Edit1->setVisible(!dates);
    DateTimePicker1->setVisible(dates);
    DateTimePicker2->setVisible(dates);
}

bool TFrm_sbdxcx::query()
{
    // Text and dates are both handed over, whichever are visible; the index tells which criterion
    // was meant.
    const SingleQuerySelection selection{ComboBox1->currentIndex(), Edit1->text(), ui::DateText(DateTimePicker1),
                                         ui::DateText(DateTimePicker2)};
    // A list that does not open leaves the label with the figures of the query before it.
    if (!openList([&](const UnitScope &scope) { return SingleQueryCards(scope, selection); }))
        return false;
    Label_count->setText(QStringLiteral("共 %1 条记录，金额合计：%2").arg(rowCount()).arg(NumberText(totalValue())));
    return true;
}

// Sums the price column of the open list and gives 0 while no list is open. Rows priced 1200 and
// 800.5 give 2000.5.
double TFrm_sbdxcx::totalValue()
{
    if (!isListOpen())
        return 0;
    return listModel()->columnSum(listModel()->fieldIndex(QStringLiteral("price"))).toDouble();
}

bool TFrm_sbdxcx::printList()
{
    // The label is empty until a first query has succeeded.
    return printListGrid(kQueryTitle, Label_count->text());
}

}  // namespace quorin::equipment

#include "moc_Frm_sbdxcx.cpp"
