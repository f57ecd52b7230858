/*
 * Lets the operator pick equipment cards by one of four criteria, lists them in a grid and
 * previews them in four printed forms. query() drops the old result, gathers every input into one
 * selection and opens the list through the base class. setResultOpen() then decides which of the
 * list and label buttons may be used. The prints take their rows from that open list, so a
 * successful query has to come before them. The second card print also reads accessory sums from
 * the database first.
 */
#include "assets/equipment/forms/Frm_yqk.h"

#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/equipment/logic/AcceptanceLists.h"
#include "assets/equipment/logic/Lookups.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"

namespace quorin::equipment {

namespace {

// Start of the period offered when the form opens; the end is the current date.
const QDate kAcceptanceFrom(1998, 1, 1);

// The grid's columns in order; the rest of the card's columns stay hidden.
const assets::ListColumns &acceptanceColumns()
{
    using assets::ListColumn;
    // Built once, on the first call, so the returned reference stays valid. The first string of
    // each pair is also a lookup key: printCard2() asks the list's model for "fixtureno" by that
    // name.
    static const assets::ListColumns columns{
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")}, {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("name"), QStringLiteral("设备名称")},      {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("num"), QStringLiteral("数量")},           {QStringLiteral("units"), QStringLiteral("计量单位")},
        {QStringLiteral("price"), QStringLiteral("单价")},         {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},     {QStringLiteral("invoice"), QStringLiteral("发票号")},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向")}, {QStringLiteral("factory"), QStringLiteral("厂家")},
        {QStringLiteral("buydate"), QStringLiteral("购买日期")},   {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("username"), QStringLiteral("购置人")},    {QStringLiteral("account"), QStringLiteral("验收人")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},     {QStringLiteral("optioner"), QStringLiteral("录入人")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},      {QStringLiteral("specify"), QStringLiteral("型号")},
        {QStringLiteral("specs"), QStringLiteral("规格")},         {QStringLiteral("class6"), QStringLiteral("对应6类")},
        {QStringLiteral("accountdate"), QStringLiteral("启用日期")},
        ListColumn::unlisted(QStringLiteral("code"), QStringLiteral("名称代号")),
        ListColumn::unlisted(QStringLiteral("glclass"), QStringLiteral("管理级别")),
        ListColumn::unlisted(QStringLiteral("officeno"), QStringLiteral("使用单位")),
        ListColumn::unlisted(QStringLiteral("depotno"), QStringLiteral("仓库名称")),
    };
    return columns;
}

}  // namespace

TFrm_yqk::TFrm_yqk(const ui::FormContext &context, QWidget *parent)
    : assets::CardPrintFormBase(context, parent, QStringLiteral("Frm_yqk"), QStringLiteral("设备验收清单和卡片"))
{
    // the query covers the whole database: every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    // The widgets must exist before setResultOpen() runs, because it uses Button_label and
    // Button_list, which are null until build() has set them.
    build();
    setResultOpen(false);
    ui::RefreshWhenShownOrActivated(this, [this] { loadDepartments(); });
}

void TFrm_yqk::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    auto radio = [this](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("按登记时间"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("按部门"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("按分类号"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("按设备编号"));
    // The four buttons share this form as parent, so Qt treats them as one exclusive group.
    // Checking one here means a criterion is chosen before the first query.
    RadioButton1->setChecked(true);
    const PeriodCriterion period =
        periodCriterion(this, QStringLiteral("起始日期"), QStringLiteral("终止日期"), kAcceptanceFrom, QDate::currentDate());
    startdate = period.start;
    enddate = period.end;
    office = ui::NamedComboBox("office", this);
    classifyno = ui::NamedLineEdit("classifyno", this);
    startfixno = ui::NamedLineEdit("startfixno", this);
    endfixno = ui::NamedLineEdit("endfixno", this);
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addLayout(period.row, 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addWidget(office, 1, 1);
    criteria->addWidget(RadioButton3, 2, 0);
    criteria->addWidget(classifyno, 2, 1);
    criteria->addWidget(RadioButton4, 3, 0);
    criteria->addLayout(rangeRow(startfixno, endfixno), 3, 1);
    outer->addLayout(criteria);

    buildList(acceptanceColumns(), this, true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The stretch of 1 gives the grid the spare height, while the criteria and the buttons keep
    // theirs.
    outer->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    Button_query = commandButton(QStringLiteral("Button_query"), QStringLiteral("查询(&S)"), [this] { query(); });
    Button_list = commandButton(QStringLiteral("Button_list"), QStringLiteral("打印验收单"), [this] { printAcceptanceList(); });
    Button_label = commandButton(QStringLiteral("Button_label"), QStringLiteral("打印(标签)"), [this] { printLabels(); });
    Button_card1 = commandButton(QStringLiteral("Button_card1"), QStringLiteral("打印(卡1)"), [this] { printCard1(); });
    Button_card2 = commandButton(QStringLiteral("Button_card2"), QStringLiteral("打印(卡2)"), [this] { printCard2(); });
    QPushButton *exit = commandButton(QStringLiteral("Button_exit"), QStringLiteral("退出(&X)"), [this] { close(); });
    for (QPushButton *b : {Button_query, Button_list, Button_label, Button_card1, Button_card2, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
}

void TFrm_yqk::loadDepartments()
{
    QStringList entries;
    // When the read fails, entries is still empty, so the chooser ends up empty instead of keeping
    // names from an earlier fill.
    run([&] { entries = EveryDepartment(db()); });
    office->clear();
    office->addItems(entries);
    // Qt selects the first entry when items are added to an empty combo box. Index -1 and the
    // blank text undo that, so no department counts as chosen until the operator picks or types
    // one.
    office->setCurrentIndex(-1);
    office->setEditText(QString());
}

bool TFrm_yqk::query()
{
    // Closing first means a refused query leaves no rows of the previous one on show and no print
    // button enabled for them.
    setResultOpen(false);
    AcceptanceSelection selection;
    // Registration dates are the fallback of this chain, so RadioButton1 itself is not tested.
    selection.criterion = RadioButton2->isChecked()   ? AcceptanceCriterion::Department
                          : RadioButton3->isChecked() ? AcceptanceCriterion::ClassNumber
                          : RadioButton4->isChecked() ? AcceptanceCriterion::CardNumbers
                                                      : AcceptanceCriterion::RegistrationDates;
    // The inputs of all four criteria are handed over, whatever is checked; text left in another
    // criterion's field travels along, and only the criterion value tells which input is meant.
    selection.startDate = ui::DateText(startdate);
    selection.endDate = ui::DateText(enddate);
    selection.department = office->currentText();
    selection.classNumber = classifyno->text();
    selection.firstNumber = startfixno->text();
    selection.lastNumber = endfixno->text();
    // openList() supplies the unit scope, which follows the reach set in the constructor. On
    // failure the form simply stays in the closed state set above.
    if (!openList([&](const UnitScope &scope) { return AcceptanceCards(db(), scope, selection); }))
        return false;
    setResultOpen(true);
    return true;
}

// Labels need only an open result, the acceptance list also needs a row: after a query that finds
// no cards, Button_label is enabled and Button_list is not. The two card buttons are not switched
// here, because their methods test hasRows() themselves.
void TFrm_yqk::setResultOpen(bool open)
{
    if (!open)
        closeList();
    Button_label->setEnabled(open);
    Button_list->setEnabled(open && hasRows());
}

bool TFrm_yqk::printAcceptanceList()
{
    // The button's state is the condition, so a direct call of this public method obeys the same
    // rule as a click.
    if (!Button_list->isEnabled())
        return false;
    return showRows(AcceptanceListLayout(unitLine(m_unitLabel)), Output::Preview);
}

bool TFrm_yqk::printLabels()
{
    // An open result without rows passes this test; the answer then comes from showRows().
    if (!Button_label->isEnabled())
        return false;
    return showRows(LabelSheetLayout(), Output::Preview);
}

bool TFrm_yqk::printCard1()
{
    if (!hasRows())
        return false;
    return showRows(EquipmentCardLayout1(unitLine(m_unitLabel)), Output::Preview);
}

bool TFrm_yqk::printCard2()
{
    if (!hasRows())
        return false;
    // Called for its effect on m_unitLabel, which the layout below reads; the returned line is not
    // needed here.
    unitLine(m_unitLabel);
    // every card's accessories are read before the layout, so a failure shows no half-made cards
    QStringList numbers;
    const ui::GridModelRows rows(listModel());
    for (int row = 0; row < rows.rowCount(); ++row)
        numbers << rows.value(row, QStringLiteral("fixtureno")).toString();
    // One read covers the numbers of the whole grid, instead of one read per card while the layout
    // is made.
    QHash<QString, AccessorySums> sums;
    if (!run([&] { sums = ReadAccessorySums(db(), unitScopeOfVisibleUnits(), numbers); }))
        return false;
    // The lambda holds its own copy of the sums, so it does not depend on this method's local
    // variable. A number without an entry yields a default-made AccessorySums, not an error.
    return showRows(EquipmentCardLayout2(m_unitLabel, [sums](const QString &number) { return sums.value(number); }),
                    Output::Preview);
}

}  // namespace quorin::equipment

#include "moc_Frm_yqk.cpp"
