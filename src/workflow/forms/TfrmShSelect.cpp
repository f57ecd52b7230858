/*
 * Lists disposal declarations on four tabs, one for each stage of approval, and opens the review
 * form on one of them or for a new one. A single grid and model sit below the tabs; each tab holds
 * just its filters, and queryPage fills the grid again from the active tab, its filters and the
 * units chosen in the left pane. A click stores the row's number and unit in members, which
 * showDetails passes on to the review form. Opening the review form either way is followed by a
 * new query, so the list shows the state after it.
 */
#include "workflow/forms/TfrmShSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/db/Database.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/forms/DeclarationUnitPane.h"
#include "workflow/forms/TfrmShenHe.h"
#include "workflow/logic/Declarations.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The tabs are added and m_filters is filled in this order, and activePage looks a tab's index up
// here. Changing the order therefore moves tabs and filters together, but a page added elsewhere
// than in this list would not be found.
const QList<DeclarationPage> kPages = {DeclarationPage::AwaitingSupervisor, DeclarationPage::AwaitingBureau,
                                       DeclarationPage::Approved, DeclarationPage::Refused};
// The annual report's columns, shown on "已通过申请" only.
const QStringList kReportedFields = {u"nnum"_s, u"nprice"_s, u"ce"_s};

// The annual report's columns are read from the report, never typed here: drawn grey.
class ReportedColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, background included, so the grey has to
        // be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = QColor(224, 224, 224);
    }
};

}  // namespace

// Builds the whole form and reads the first list. The tabs come before the grid, so nothing may
// query while they are being added: m_model doesn't exist until buildGrid has run.
TfrmShSelect::TfrmShSelect(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"TfrmShSelect"_s);
    setWindowTitle(u"申报审核查询(处置流程)"_s);
    auto *outer = new QVBoxLayout(this);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    MainMenu1->addMenu(u"文  件"_s)->setObjectName(u"N1"_s);
    QMenu *edit = MainMenu1->addMenu(u" 编  辑 "_s);
    edit->setObjectName(u"N2"_s);
    edit->addAction(u"新  增"_s, this, [this] { addDocument(); })->setObjectName(u"N3"_s);
    MainMenu1->addAction(u"退  出"_s, this, &QDialog::reject)->setObjectName(u"N4"_s);
    outer->setMenuBar(MainMenu1);

    auto *body = new QSplitter(this);
    PageControl1 = new DeclarationUnitPane(*this, body);
    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(right);
    PageControl2->setObjectName(u"PageControl2"_s);
    for (DeclarationPage page : kPages)
        PageControl2->addTab(buildPage(page), DeclarationPageCaption(page));
    rightLayout->addWidget(PageControl2);
    buildGrid(right);
    rightLayout->addWidget(DBGridEh1, 1);
    BitBtnXx = ui::NamedButton(u"BitBtnXx"_s, u"详         细"_s, right);
    BitBtnXx->hide();
    rightLayout->addWidget(BitBtnXx);
    // Fixes the order in the splitter, units on the left and pages on the right. The stretch
    // factor for index 1 and the two sizes below depend on it: extra width goes to the pages.
    body->addWidget(PageControl1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({DeclarationUnitPane::kWidth, 1000});
    outer->addWidget(body, 1);
    setMainList(DBGridEh1);
    resize(1280, 700);

    connect(BitBtnXx, &QPushButton::clicked, this, [this] { showDetails(); });
    connect(PageControl1, &DeclarationUnitPane::unitsPicked, this, [this] { queryPage(); });
    // Qt reports the first click of a double-click before the double-click itself, so gridClicked
    // has already stored the row's number and unit when showDetails runs below.
    connect(DBGridEh1, &QAbstractItemView::clicked, this, &TfrmShSelect::gridClicked);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_model->rowCount() > 0)
            showDetails();
    });

    // Documents received from units that now exceed the self-approval limit go to the bureau; a
    // failure of this marking leaves the lists as they are and says nothing.
    try {
        // Runs before the first query, because it can change which page a document belongs to.
        m_marked = RunFinanceLevelPass(db(), unitScopeOfVisibleUnits());
    } catch (const std::exception &) {
        m_marked = 0;
    }
    PageControl2->setCurrentIndex(0);
    queryPage();
    // Connected last on purpose. QTabWidget also reports a change when its first tab is added,
    // which would query before the model exists, and the first page has just been read by the call
    // above.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { queryPage(); });
}

// Builds one tab with its filter widgets and appends them to m_filters. Object names end in the
// page's value plus one, so the page with value 0 gets TabSheet1, cbCategory1 and so on, and the
// names stay distinct between tabs.
QWidget *TfrmShSelect::buildPage(DeclarationPage page)
{
    const int n = int(page) + 1;
    const auto name = [n](const QString &stem) { return stem + QString::number(n); };
    auto *tab = new QWidget(PageControl2);
    tab->setObjectName(name(u"TabSheet"_s));
    auto *grid = new QGridLayout(tab);
    PageFilters f;
    f.category = new QComboBox(tab);
    f.category->setObjectName(name(u"cbCategory"_s));
    // The empty first entry is selected at the start, so filterOf passes an empty category until
    // the operator picks one. The kind list below works the same way.
    f.category->addItems(QStringList{QString()} + DeclarationCategories());
    f.unitName = new QLineEdit(tab);
    f.unitName->setObjectName(name(u"edUnitName"_s));
    f.kind = new QComboBox(tab);
    f.kind->setObjectName(name(u"cbKind"_s));
    f.kind->addItems({QString(), u"报损"_s, u"报废"_s});
    f.fromChecked = new QCheckBox(tab);
    f.fromChecked->setObjectName(name(u"ckFrom"_s));
    f.toChecked = new QCheckBox(tab);
    f.toChecked->setObjectName(name(u"ckTo"_s));
    const ui::PeriodRow period = ui::PeriodInputs(tab, QDate::currentDate(), QDate::currentDate(),
                                                  {u"查询时间"_s, u"查询时间"_s}, {name(u"dtFrom"_s), name(u"dtTo"_s)});
    f.from = period.start;
    f.to = period.end;
    f.query = ui::NamedButton(name(u"btnQuery"_s),
                              page == DeclarationPage::AwaitingSupervisor ? u"查    询"_s : u"查询"_s, tab);
    connect(f.query, &QPushButton::clicked, this, [this] { queryPage(); });

    grid->addWidget(new QLabel(u"设备类别："_s, tab), 0, 0);
    grid->addWidget(f.category, 0, 1);
    grid->addWidget(new QLabel(u"查询单位："_s, tab), 0, 2);
    grid->addWidget(f.unitName, 0, 3);
    grid->addWidget(new QLabel(u"查询类别："_s, tab), 0, 4);
    grid->addWidget(f.kind, 0, 5);
    grid->addWidget(new QLabel(u"查询时间："_s, tab), 1, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(f.fromChecked);
    dates->addWidget(f.from);
    dates->addWidget(new QLabel(u"到"_s, tab));
    dates->addWidget(f.toChecked);
    dates->addWidget(f.to);
    grid->addLayout(dates, 1, 1, 1, 3);
    // Next free column of the second row, after the dates in columns 1 to 3. On the approved page
    // the label takes 4, the number box 5 and the query button 6; on the supervisor's page the
    // query button takes 4 and the add button 5; on the other two the query button takes 4. Column
    // 7 is thus free on all of them and can take the stretch.
    int column = 4;
    if (page == DeclarationPage::Approved) {
        f.approvalNumber = new QLineEdit(tab);
        f.approvalNumber->setObjectName(u"edApprovalNumber"_s);
        grid->addWidget(new QLabel(u"批准文号："_s, tab), 1, column++);
        grid->addWidget(f.approvalNumber, 1, column++);
    }
    grid->addWidget(f.query, 1, column++);
    if (page == DeclarationPage::AwaitingSupervisor) {
        btnAdd = ui::NamedButton(u"btnAdd"_s, u"新    增"_s, tab);
        connect(btnAdd, &QPushButton::clicked, this, [this] { addDocument(); });
        grid->addWidget(btnAdd, 1, column++);
    }
    // the room left over lies beyond the last filter of any page, so no filter box stretches
    grid->setColumnStretch(7, 1);
    // Stores pointers only; the widgets belong to the tab. The approval number box is created for
    // the approved page alone, so code using these filters must test that pointer first.
    m_filters << f;
    return tab;
}

// Sets up the one grid shared by all tabs. Captions are given for the fields of every page at
// once; queryPage later hides those that don't apply. The list is read-only, and the footer sums
// the quantity and the amount behind the caption placed under the declaration date.
void TfrmShSelect::buildGrid(QWidget *parent)
{
    DBGridEh1 = new ui::DataGrid(parent);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new ui::SqlGridModel(DBGridEh1);
    m_model->setCaptions({{u"dwname"_s, u"单位名称"_s},
                          {u"yl1"_s, u"单据号"_s},
                          {u"code"_s, u"类型"_s},
                          {u"sh"_s, u"审核"_s},
                          {u"xxc"_s, u"详细"_s},
                          {u"yl2"_s, u"申报日期"_s},
                          {u"yl3"_s, u"审批情况"_s},
                          {u"optiondate"_s, u"审批日期"_s},
                          {u"znum"_s, u"数量"_s},
                          {u"zje"_s, u"总额(万元)"_s},
                          {u"nnum"_s, u"年报报废|数量"_s},
                          {u"nprice"_s, u"年报报废|金额"_s},
                          {u"ce"_s, u"年报报废|差额"_s},
                          {u"wh"_s, u"批文号"_s},
                          {u"yl4"_s, u"单位申报原因"_s},
                          {u"zgspyj"_s, u"主管审核意见"_s},
                          {u"czspyj"_s, u"管理局审批意见"_s},
                          {u"optioner"_s, u"操作人"_s}});
    m_model->setDecimals(u"ce"_s, 2);
    // Created once, with the grid as its parent, and reused for all three annual report columns,
    // since setItemDelegateForColumn doesn't take ownership.
    m_reported = new ReportedColumn(DBGridEh1);
    DBGridEh1->setModel(m_model);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setFooterCaption(u"yl2"_s, u"合计："_s);
    DBGridEh1->setSumFields({u"znum"_s, u"zje"_s});
    DBGridEh1->setFrozenColumns(5);
}

DeclarationPage TfrmShSelect::activePage() const
{
    // value() returns the supervisor's page when the index is out of range, such as -1 for no
    // current tab.
    return kPages.value(PageControl2->currentIndex(), DeclarationPage::AwaitingSupervisor);
}

// Collects the tab's widgets into a plain filter, so the query logic doesn't depend on the form.
// Empty boxes are passed on as empty text.
DeclarationFilter TfrmShSelect::filterOf(DeclarationPage page) const
{
    const PageFilters &f = filters(page);
    DeclarationFilter filter;
    filter.category = f.category->currentText();
    filter.unitName = f.unitName->text();
    filter.kind = f.kind->currentText();
    if (f.fromChecked->isChecked()) {
        filter.from = f.from->date();
        filter.to = f.to->date();
    }
    if (f.approvalNumber)
        filter.approvalNumber = f.approvalNumber->text();
    return filter;
}

// Reads the active page's list into the shared grid and returns false when building or running the
// query fails. Column visibility is set again after each query, because the grid serves pages with
// different columns.
bool TfrmShSelect::queryPage()
{
    const DeclarationPage page = activePage();
    const DeclarationFilter filter = filterOf(page);
    return run([&] {
        const ListQuery list = DeclarationPageList(chosenUnits(), unitScopeOfVisibleUnits(), page, filter);
        m_model->setQuery(db(), list.sql, list.params);
        // Hidden but still part of the result: gridClicked reads the document number from yl1 and
        // the unit code from dwbm, so neither may be dropped from the query.
        DBGridEh1->setColumnVisible(u"yl1"_s, false);
        DBGridEh1->setColumnVisible(u"dwbm"_s, false);
        DBGridEh1->setColumnVisible(u"yl5"_s, false);
        for (const QString &field : kReportedFields) {
            DBGridEh1->setColumnVisible(field, page == DeclarationPage::Approved);
            // A query without the field gives -1, and no delegate is set then. The column is
            // looked up each time, as its position can differ between queries.
            if (const int column = m_model->fieldIndex(field); column >= 0)
                DBGridEh1->setItemDelegateForColumn(column, m_reported);
        }
    });
}

// Stores the row's document and unit on a click in any column, then opens the details if the
// column was the review or the details one. Values are fetched by field name, so the column order
// doesn't matter.
void TfrmShSelect::gridClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_number = DBGridEh1->value(index.row(), u"yl1"_s).toString();
    m_unitCode = DBGridEh1->value(index.row(), u"dwbm"_s).toString();
    m_unitName = DBGridEh1->value(index.row(), u"dwname"_s).toString();
    const QString field = m_model->field(index.column());
    if (field == u"xxc"_s || field == u"sh"_s)
        showDetails();
}

// Works on the members that gridClicked stored, not on the grid's current row, so a click has to
// come first. They are kept when the list is read again.
bool TfrmShSelect::showDetails()
{
    const bool opened = openCommand(TfrmShenHe::commandName(),
                                    {{u"yl1"_s, m_number}, {u"dwbm"_s, m_unitCode}, {u"dwname"_s, m_unitName}});
    // The review may have moved the document to another page, so the list is read again whether or
    // not the form opened. The result tells about the opening, not about this query.
    queryPage();
    return opened;
}

// Opens the review form in its "new" mode for the unit current in the left pane, without using the
// row last clicked. The menu entry and the button on the supervisor's page both come here.
bool TfrmShSelect::addDocument()
{
    const bool opened = openCommand(TfrmShenHe::commandName(), {{u"mode"_s, u"new"_s},
                                                                {u"dwbm"_s, PageControl1->currentUnitCode()},
                                                                {u"dwname"_s, PageControl1->currentUnitName()}});
    queryPage();
    return opened;
}

}  // namespace quorin::workflow

#include "moc_TfrmShSelect.cpp"
