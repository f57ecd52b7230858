/*
 * Builds a window that lists book cards picked by registration period or by number range and
 * prints the listed rows in two layouts. The constructor lays the controls out once; query()
 * copies them into a BookAcceptanceSelection and opens the list from it. Both print methods then
 * work on the rows of that list, so a criterion changed afterwards reaches paper only after the
 * next query.
 */
#include "assets/books/forms/Frm_tsk.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/books/logic/BookAcceptance.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

TFrm_tsk::TFrm_tsk(const ui::FormContext &context, QWidget *parent)
    : assets::CardPrintFormBase(context, parent, u"Frm_tsk"_s, u"图书验收清单和卡片"_s)
{
    // the cards of the unit the pages name
    setReach(assets::ListReach::CurrentUnit);
    build();
    resize(1000, 620);
}

void TFrm_tsk::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(bannerLabel(u"图书验收清单和卡片"_s, 16));

    auto *criteria = new QGridLayout;
    // The two radio buttons share the form as parent, which makes Qt treat them as exclusive:
    // checking one clears the other. query() can therefore read RadioButton2 alone.
    RadioButton1 = new QRadioButton(u"按录入时间"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"按图书编号"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton1->setChecked(true);
    const PeriodCriterion period = periodCriterion(this, u"开始日期"_s, u"结束日期"_s, QDate(1999, 12, 25), QDate::currentDate());
    startdate = period.start;
    enddate = period.end;
    startcode = ui::NamedLineEdit("startcode", this);
    endcode = ui::NamedLineEdit("endcode", this);
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addLayout(period.row, 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addLayout(rangeRow(startcode, endcode, true), 1, 1);
    criteria->setColumnStretch(1, 1);
    outer->addLayout(criteria);

    buildList(BookAcceptanceColumns(), this, true);
    pickWholeRows();
    outer->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    Button_query = commandButton(u"Button_query"_s, u"查询(&S)"_s, [this] { query(); });
    Button_list = commandButton(u"Button_list"_s, u"打印验收单"_s, [this] { printAcceptanceList(); });
    Button_card = commandButton(u"Button_card"_s, u"打印卡片"_s, [this] { printCards(); });
    QPushButton *exit = commandButton(u"Button_exit"_s, u"退出(&X)"_s, [this] { close(); });
    for (QPushButton *b : {Button_query, Button_list, Button_card, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // BookAcceptanceCards() gives these same two names with its date checks, so the spelling has
    // to stay equal in both places.
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
}

bool TFrm_tsk::query()
{
    BookAcceptanceSelection selection;
    // Both pairs of bounds are copied whichever is chosen; BookAcceptanceCards() reads one pair by
    // this flag, so the dates are not even checked when searching by number.
    selection.byNumbers = RadioButton2->isChecked();
    selection.startDate = ui::DateText(startdate);
    selection.endDate = ui::DateText(enddate);
    selection.firstNumber = startcode->text();
    selection.lastNumber = endcode->text();
    return openList([&](const UnitScope &scope) { return BookAcceptanceCards(scope, selection); });
}

bool TFrm_tsk::printAcceptanceList()
{
    return showRows(BookAcceptanceListLayout(unitLine(m_listUnit)), Output::Preview);
}

bool TFrm_tsk::printCards()
{
    // The acceptance list has headings to show without rows, but a card exists only per book, so
    // an empty list ends here.
    if (!hasRows())
        return false;
    return showRows(BookCardLayout(unitLine(m_cardUnit)), Output::Preview);
}

}  // namespace quorin::books

#include "moc_Frm_tsk.cpp"
