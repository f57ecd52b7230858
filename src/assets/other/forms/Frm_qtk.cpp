/*
 * Prints cards and acceptance lists, with one page of criteria, list and buttons for each of the
 * four kinds. One index ties together the tab, the Page record in m_pages and the list chosen by
 * useList(). The base works on one list at a time, so query(), the two print methods and
 * listedCount() switch to their page's list, do their work and switch back to the shown page's.
 * query() turns the inputs into an OtherCardSelection, and the print methods use the rows it
 * opened.
 */
#include "assets/other/forms/Frm_qtk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "assets/other/logic/OtherCardPrints.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

TFrm_qtk::TFrm_qtk(const ui::FormContext &context, QWidget *parent)
    : assets::CardPrintFormBase(context, parent, u"Frm_qtk"_s, u"其他资产卡片打印"_s)
{
    // the cards of the unit the pages name
    setReach(assets::ListReach::CurrentUnit);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    outer->addWidget(PageControl1, 1);
    // Tab text and banner title are separate because they differ for two kinds: clothing has 被服管理卡
    // on the tab and 被服装具管理卡 as its banner, and relics likewise have a shorter tab text.
    const struct {
        OtherAsset kind;
        QString tab, title, numberCriterion;
    } kinds[] = {
        {OtherAsset::Land, u"土地管理卡"_s, u"土地管理卡"_s, u"按土地编号"_s},
        {OtherAsset::Thing, u"动植物管理卡"_s, u"动植物管理卡"_s, u"按牲畜编号"_s},
        {OtherAsset::Clothing, u"被服管理卡"_s, u"被服装具管理卡"_s, u"按被服编号"_s},
        {OtherAsset::Relic, u"文物及陈列品卡"_s, u"文物及陈列品管理卡"_s, u"按编号"_s},
    };
    for (const auto &k : kinds) {
        // The size before the append is the new page's index, 0 for land up to 3 for relics. The
        // record is appended before buildPage() runs because that method holds a reference into
        // m_pages, which a later append could invalidate.
        const int index = int(m_pages.size());
        m_pages.append(Page{});
        PageControl1->addTab(buildPage(index, k.kind, k.title, k.numberCriterion), k.tab);
    }
    // the grid the base works on is the shown page's
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { useList(index); });
    // The first addTab() made page 0 current before the connection above existed, so its list has
    // to be selected by hand.
    useList(0);
    setMainList(DBGrid1);   // the form opens sized for the first page's list
    // Only the land page has a department chooser, and loadDepartments() uses page.office without
    // a null test.
    loadDepartments(m_pages[0]);
    resize(1000, 620);
}

// Fills the record m_pages[index] and returns the finished page for the caller to add as a tab.
// Object names end in index + 1, so page 0 gets TabSheet1, DBGrid1 and Button_query1. Each
// criterion is a radio button paired through RadioCriteria with its input widget.
QWidget *TFrm_qtk::buildPage(int index, OtherAsset kind, const QString &title, const QString &numberCriterion)
{
    Page &p = m_pages[index];
    p.kind = kind;
    const QByteArray n = QByteArray::number(index + 1);
    // Returns a temporary, so the constData() pointers taken from it below are good only within
    // the same statement.
    auto named = [&n](const char *name) { return QByteArray(name) + n; };
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QString::fromLatin1(named("TabSheet")));
    auto *layout = new QVBoxLayout(page);
    QLabel *banner = bannerLabel(title, 16);
    banner->setObjectName(QString::fromLatin1(named("Label")));
    layout->addWidget(banner);

    auto *criteria = new QGridLayout;
    auto *choice = new assets::RadioCriteria(page);
    auto radio = [&](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, page);
        button->setObjectName(QString::fromLatin1(named(name)));
        return button;
    };
    auto range = [&](QWidget *from, QWidget *to, bool stretch) {
        auto *inputs = new QWidget(page);
        auto *row = rangeRow(from, to, stretch);
        row->setContentsMargins(0, 0, 0, 0);
        inputs->setLayout(row);
        inputs->setFocusProxy(from);   // a criterion chosen puts the cursor in its first input
        return inputs;
    };
    // The grid row of the next criterion, raised when its second cell is placed. Land uses 0 for
    // the department, 1 for the dates and 2 for the numbers; the other kinds start with the dates
    // at 0.
    int line = 0;
    // On the other pages byUnit and office are not created, and query() tests both for null.
    if (kind == OtherAsset::Land) {
        p.byUnit = radio("RadioButton_office", u"按使用部门"_s);
        p.office = ui::NamedComboBox(named("office").constData(), page);
        criteria->addWidget(p.byUnit, line, 0);
        criteria->addWidget(p.office, line++, 1);
        choice->add(p.byUnit, p.office);
    }
    p.byDate = radio("RadioButton_date", u"按录入时间"_s);
    // The suffix n is passed along because every page has a period of its own. The period starts
    // out as 1999-12-25 to today.
    const PeriodCriterion period =
        periodCriterion(page, u"开始日期"_s, u"结束日期"_s, QDate(1999, 12, 25), QDate::currentDate(), false, n);
    p.startdate = period.start;
    p.enddate = period.end;
    QWidget *dates = ui::PeriodField(page, period.row);
    dates->setFocusProxy(p.startdate);   // a criterion chosen puts the cursor in its first input
    criteria->addWidget(p.byDate, line, 0);
    criteria->addWidget(dates, line++, 1);
    choice->add(p.byDate, dates);
    p.byNumber = radio("RadioButton_code", numberCriterion);
    p.startcode = ui::NamedLineEdit(named("startcode").constData(), page);
    p.endcode = ui::NamedLineEdit(named("endcode").constData(), page);
    QWidget *numbers = range(p.startcode, p.endcode, true);
    criteria->addWidget(p.byNumber, line, 0);
    criteria->addWidget(numbers, line++, 1);
    choice->add(p.byNumber, numbers);
    // The number criterion is added last, so it is the one preselected: index 2 of three on the
    // land page, index 1 of two on the others.
    choice->choose(int(choice->radios().size()) - 1, false);
    criteria->setColumnStretch(1, 1);
    layout->addLayout(criteria);

    // One list is built per page, in page order, which is what lets useList() take the page index.
    ui::DataGrid *grid = buildList(OtherCardColumns(kind), page, true);
    grid->setObjectName(QString::fromLatin1(named("DBGrid")));
    pickWholeRows();
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    // The button lambdas capture the index and not the Page reference, since m_pages grows while
    // the later pages are built.
    p.query = commandButton(QString::fromLatin1(named("Button_query")), u"查询(&S)"_s, [this, index] { query(index); }, page);
    p.cards = commandButton(QString::fromLatin1(named("Button_card")), u"打印卡片"_s, [this, index] { printCards(index); }, page);
    p.list = commandButton(QString::fromLatin1(named("Button_list")), u"打印验收单"_s,
                           [this, index] { printAcceptanceList(index); }, page);
    QPushButton *exit = commandButton(QString::fromLatin1(named("Button_exit")), u"退出(&X)"_s, [this] { close(); }, page);
    for (QPushButton *b : {p.query, p.cards, p.list, exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    return page;
}

void TFrm_qtk::loadDepartments(Page &page)
{
    // If the read fails the entries stay empty, and the chooser is still cleared, so no
    // departments of an earlier load remain.
    QStringList entries;
    run([&] { entries = assets::DepartmentTexts(db(), session().CurUnitCode); });
    page.office->clear();
    page.office->addItems(entries);
}

// The page's own list is made current first, so the cards open there even when another page is
// shown.
bool TFrm_qtk::query(int index)
{
    const Page &p = m_pages.at(index);
    useList(index);
    OtherCardSelection selection;
    // Tested in the order department, dates, numbers; numbers is what remains when neither of the
    // others is checked. The null test lets pages without a department go straight on to the
    // dates.
    selection.criterion = p.byUnit && p.byUnit->isChecked() ? OtherCardCriterion::UsingUnit
                          : p.byDate->isChecked()           ? OtherCardCriterion::RegistrationDates
                                                            : OtherCardCriterion::Numbers;
    // Dates, numbers and department are all copied whichever criterion is checked;
    // selection.criterion says which one was chosen.
    selection.startDate = ui::DateText(p.startdate);
    selection.endDate = ui::DateText(p.enddate);
    selection.firstNumber = p.startcode->text();
    selection.lastNumber = p.endcode->text();
    if (p.office)
        selection.usingUnit = p.office->currentText();
    // a date refused is this page's
    bindField(u"startdate"_s, p.startdate);
    bindField(u"enddate"_s, p.enddate);
    const OtherAsset kind = p.kind;
    const bool opened = openList([&](const UnitScope &scope) { return OtherCardList(scope, kind, selection); });
    // Runs after a failed opening too. The result is held in a variable so that the switch back
    // can come before the return.
    useList(PageControl1->currentIndex());
    return opened;
}

bool TFrm_qtk::printCards(int index)
{
    Page &p = m_pages[index];
    useList(index);
    // hasRows() comes first, so with no cards listed neither the unit line nor the layout is made
    // and the result is false.
    const bool shown = hasRows() && showRows(OtherCardLayout(p.kind, unitLine(p.cardUnit)), Output::Preview);
    useList(PageControl1->currentIndex());
    return shown;
}

bool TFrm_qtk::printAcceptanceList(int index)
{
    Page &p = m_pages[index];
    useList(index);
    // There is no hasRows() test here, unlike in printCards(): whether anything is shown is left
    // to showRows().
    const bool shown = showRows(OtherAcceptanceListLayout(p.kind, unitLine(p.listUnit)), Output::Preview);
    useList(PageControl1->currentIndex());
    return shown;
}

int TFrm_qtk::listedCount(int index)
{
    useList(index);
    // Read before switching back, because rowCount() counts the list that is current at the time.
    const int rows = rowCount();
    useList(PageControl1->currentIndex());
    return rows;
}

}  // namespace quorin::other

#include "moc_Frm_qtk.cpp"
