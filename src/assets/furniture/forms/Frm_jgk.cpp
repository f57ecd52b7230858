/*
 * Lets the user pick furniture cards by department, registration period or number range, lists
 * them in a grid and previews prints made from the listed rows. query() copies the controls into
 * an AcceptanceSelection, and AcceptanceCards makes the SQL from it for the unit in scope. Each
 * query passes through setResultOpen(), which closes the old list first and sets the list and
 * label buttons again once the new one is open. The print methods check that there is something to
 * print, take a layout from AcceptancePrints and hand it to showRows().
 */
#include "assets/furniture/forms/Frm_jgk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "assets/furniture/logic/AcceptancePrints.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::furniture {

namespace {

// Passed to periodCriterion for both ends of the registration period, so start and end are given
// the same day.
const QDate kAcceptanceDate(1999, 12, 25);

// The first text of each entry is a column of fitment, so it must match the table. The query
// selects every column, and the card layouts also name some that have no entry here, such as dj,
// specs, field1 and field2.
const assets::ListColumns &acceptanceColumns()
{
    using assets::ListColumn;
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const assets::ListColumns columns{
        {QStringLiteral("fitmentno"), QStringLiteral("家具编号")},
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("name"), QStringLiteral("设备名称")},
        {QStringLiteral("specify"), QStringLiteral("型号规格")},
        ListColumn::unlisted(QStringLiteral("code"), QStringLiteral("名称代号")),
        {QStringLiteral("office"), QStringLiteral("使用部门")},
        ListColumn::amount(QStringLiteral("num"), QStringLiteral("数量"), 0),
        {QStringLiteral("units"), QStringLiteral("计量单位")},
        ListColumn::amount(QStringLiteral("price"), QStringLiteral("金额"), 2),
        ListColumn::unlisted(QStringLiteral("glclass"), QStringLiteral("管理级别")),
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("invoice"), QStringLiteral("发票号")},
        ListColumn::unlisted(QStringLiteral("officeno"), QStringLiteral("使用单位")),
        ListColumn::unlisted(QStringLiteral("depotno"), QStringLiteral("仓库名称")),
        {QStringLiteral("usedirection"), QStringLiteral("使用方向")},
        {QStringLiteral("factory"), QStringLiteral("厂家")},
        {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("buydate"), QStringLiteral("购买日期")},
        {QStringLiteral("username"), QStringLiteral("购置人")},
        {QStringLiteral("account"), QStringLiteral("验收人")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},
        {QStringLiteral("optioner"), QStringLiteral("录入员")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},
        {QStringLiteral("class6"), QStringLiteral("对应6类")},
        {QStringLiteral("accountdate"), QStringLiteral("启用日期")},
    };
    return columns;
}

}  // namespace

TFrm_jgk::TFrm_jgk(const ui::FormContext &context, QWidget *parent)
    : assets::CardPrintFormBase(context, parent, QStringLiteral("Frm_jgk"), QStringLiteral("家具验收清单和卡片"))
{
    // the cards of the unit the pages name
    setReach(assets::ListReach::CurrentUnit);
    build();
    // Must follow build(), because it enables and disables buttons that build() creates.
    setResultOpen(false);
    ui::RefreshWhenShownOrActivated(this, [this] { loadDepartments(); });
}

void TFrm_jgk::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(bannerLabel(QStringLiteral("家具验收清单和卡片"), 16));

    auto *criteria = new QGridLayout;
    auto radio = [this](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("按部门"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("按登记时间"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("按家具编号"));
    // The three radio buttons share this form as parent, so Qt keeps them exclusive, and checking
    // one here means query() finds a choice from the start.
    RadioButton2->setChecked(true);
    office = ui::NamedComboBox("office", this);
    const PeriodCriterion period =
        periodCriterion(this, QStringLiteral("开始日期"), QStringLiteral("结束日期"), kAcceptanceDate, kAcceptanceDate);
    startdate = period.start;
    enddate = period.end;
    startfix = ui::NamedLineEdit("startfix", this);
    endfix = ui::NamedLineEdit("endfix", this);
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addWidget(office, 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addLayout(period.row, 1, 1);
    criteria->addWidget(RadioButton3, 2, 0);
    criteria->addLayout(rangeRow(startfix, endfix, true), 2, 1);
    criteria->setColumnStretch(1, 1);
    outer->addLayout(criteria);

    buildList(acceptanceColumns(), this, true);
    pickWholeRows();
    outer->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    Button_query = commandButton(QStringLiteral("Button_query"), QStringLiteral("查询(&S)"), [this] { query(); });
    Button_list = commandButton(QStringLiteral("Button_list"), QStringLiteral("打印验收单"), [this] { printAcceptanceList(); });
    Button_label = commandButton(QStringLiteral("Button_label"), QStringLiteral("打印标签"), [this] { printLabels(); });
    Button_card1 = commandButton(QStringLiteral("Button_card1"), QStringLiteral("打印(卡1)"), [this] { printCard1(); });
    Button_card2 = commandButton(QStringLiteral("Button_card2"), QStringLiteral("打印(卡2)"), [this] { printCard2(); });
    Button_card3 = commandButton(QStringLiteral("Button_card3"), QStringLiteral("打印(卡3)"), [this] { printCard3(); });
    QPushButton *exit = commandButton(QStringLiteral("Button_exit"), QStringLiteral("退出(&X)"), [this] { close(); });
    for (QPushButton *b : {Button_query, Button_list, Button_label, Button_card1, Button_card2, Button_card3, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // The two names are the ones AcceptanceCards gives CheckedDate for the start and the end date,
    // so a change of name has to be made in both places.
    bindField(QStringLiteral("startdate"), startdate);
    bindField(QStringLiteral("enddate"), enddate);
}

// Runs again whenever the form is shown or activated, so a department picked earlier is dropped
// and has to be chosen anew before the next query by department.
void TFrm_jgk::loadDepartments()
{
    QStringList entries;
    run([&] { entries = assets::DepartmentTexts(db(), session().CurUnitCode); });
    office->clear();
    office->addItems(entries);
    // Qt selects the first entry when items are added to an empty chooser. Without this reset, a
    // department nobody picked would go into the selection.
    office->setCurrentIndex(-1);
    office->setEditText(QString());
}

// Copies every control into the selection, whichever criterion is chosen; AcceptanceCards reads
// just the fields of that criterion. Dates go over as text and are checked there, while the list
// is being opened.
bool TFrm_jgk::query()
{
    // Closing first means that a refused query leaves no rows of the previous one behind to be
    // printed.
    setResultOpen(false);
    AcceptanceSelection selection;
    // The registration period is the fallback: it applies when neither the department nor the
    // number button is checked.
    selection.criterion = RadioButton1->isChecked()   ? AcceptanceCriterion::Department
                          : RadioButton3->isChecked() ? AcceptanceCriterion::Numbers
                                                      : AcceptanceCriterion::RegistrationDates;
    selection.department = office->currentText();
    selection.startDate = ui::DateText(startdate);
    selection.endDate = ui::DateText(enddate);
    selection.firstNumber = startfix->text();
    selection.lastNumber = endfix->text();
    if (!openList([&](const UnitScope &scope) { return AcceptanceCards(scope, selection); }))
        return false;
    setResultOpen(true);
    return true;
}

// Labels need an open result, the acceptance list also needs at least one row. For true, call it
// after the list has been opened, since hasRows() is asked here. The card buttons are not
// switched, so their methods ask hasRows() themselves.
void TFrm_jgk::setResultOpen(bool open)
{
    if (!open)
        closeList();
    Button_label->setEnabled(open);
    Button_list->setEnabled(open && hasRows());
}

// The button's state serves as the guard, so a direct call obeys the same rule as a click. The
// unit line is worked out after the guard, and m_listUnit carries it over to later prints.
bool TFrm_jgk::printAcceptanceList()
{
    if (!Button_list->isEnabled())
        return false;
    return showRows(FurnitureAcceptanceListLayout(unitLine(m_listUnit)), Output::Preview);
}

bool TFrm_jgk::printLabels()
{
    if (!Button_label->isEnabled())
        return false;
    return showRows(FurnitureLabelLayout(), Output::Preview);
}

// The card has its own m_card1Unit, apart from the lines of the list and of card 2, so printing
// one kind does not replace the text kept for another.
bool TFrm_jgk::printCard1()
{
    if (!hasRows())
        return false;
    return showRows(FurnitureCardLayout1(unitLine(m_card1Unit)), Output::Preview);
}

bool TFrm_jgk::printCard2()
{
    if (!hasRows())
        return false;
    return showRows(FurnitureCardLayout2(unitLine(m_card2Unit)), Output::Preview);
}

bool TFrm_jgk::printCard3()
{
    if (!hasRows())
        return false;
    // card 1's unit line is read; the list prints the one it keeps
    unitLine(m_card1Unit);
    return showRows(FurnitureAcceptanceListLayout(m_listUnit), Output::Preview);
}

}  // namespace quorin::furniture

#include "moc_Frm_jgk.cpp"
