/*
 * Runs the budget window: a menu swaps the pages of one stacked widget, with a path label above
 * them and status panels below. The lists get their SQL and parameters from the workflow logic,
 * set them on a SqlGridModel, and ShowColumns then picks and captions the fields. A change starts
 * with a click in the modify list, which copies the row into the entry page and into m_loaded;
 * saveBudget passes both the entered values and m_loaded on to SaveBudget. The text of Label_path
 * is shared state, because resetEntry reads it to tell a change from a new entry. Database work
 * goes through run, whose result tells the caller whether to go on.
 */
#include "workflow/forms/Tfrm_cgys.h"

#include <QAction>
#include <QEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "workflow/logic/BudgetEntry.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The prefix of the paths shown above the pages; the openers append their own page title to it.
const QString kRoot = u"预算指标管理>>"_s;
// More than a caption: actOnRow sets this path and resetEntry compares pagePath() with it to see
// that a budget is being changed. Both must keep using this one constant, or a save in modify mode
// would forget which budget it belongs to.
const QString kModifyPath = u"预算指标管理>>预算指标修改列表>>修改数据"_s;

// The lists' columns and captions: the modify, delete and send lists.
const QList<QPair<QString, QString>> &OwnListColumns()
{
    // budget_opera is the column that takes the click: buildOwnList compares the clicked field
    // with this name before it calls actOnRow, so a rename has to be made in both places.
    static const QList<QPair<QString, QString>> columns = {
        {u"budget_no"_s, u"指标文书"_s},       {u"dtname"_s, u"品目名称"_s},
        {u"sjname"_s, u"预算科目"_s},          {u"imname"_s, u"预算项目"_s},
        {u"budget_inputsum"_s, u"录入金额"_s}, {u"budget_currsum"_s, u"当前金额"_s},
        {u"budget_type"_s, u"指标类型"_s},     {u"budget_year"_s, u"数据年度"_s},
        {u"budget_opera"_s, u"操作"_s}};
    return columns;
}

const QList<QPair<QString, QString>> &QueryColumns()
{
    // Partly the same fields as in the own lists but with other captions, for example
    // budget_inputsum, which is captioned here with its unit 万元. There is no budget_opera, as rows
    // of this list are not acted on.
    static const QList<QPair<QString, QString>> columns = {
        {u"budget_no"_s, u"指标文书"_s},          {u"dm_unit"_s, u"部门名称"_s},
        {u"dm_master"_s, u"单位名称"_s},          {u"budget_goodsno"_s, u"品目编码"_s},
        {u"dtname"_s, u"品目名称"_s},             {u"sjname"_s, u"预算科目"_s},
        {u"imname"_s, u"预算项目"_s},             {u"budget_inputsum"_s, u"预算金额（万元）"_s},
        {u"budget_year"_s, u"预算年度"_s},        {u"budget_type"_s, u"预算类型"_s}};
    return columns;
}

// Called after setQuery in every list, so that the captions and the field choice are applied to
// the result just loaded. Fields of the query that are not named in columns stay out of the grid,
// yet code can still read them from the model with rawValue.
void ShowColumns(ui::DataGrid *grid, ui::SqlGridModel *model, const QList<QPair<QString, QString>> &columns)
{
    QStringList fields;
    for (const auto &column : columns) {
        model->setCaption(column.first, column.second);
        fields << column.first;
    }
    grid->showOnlyFields(fields);
}

// The current year can be preselected because listYears runs at least up to it.
QComboBox *YearList(const char *name, QWidget *parent)
{
    QComboBox *box = ui::NamedChoiceBox(name, parent, Tfrm_cgys::listYears());
    box->setCurrentText(QString::number(QDate::currentDate().year()));
    return box;
}

}  // namespace

// build() has to come first, since the bindings, the status panels and the pick lists below all
// use widgets it creates. The review page is opened last and replaces the entry page, which the
// stack would otherwise show because it was added first.
Tfrm_cgys::Tfrm_cgys(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_cgys"_s);
    setWindowTitle(u"预算管理系统"_s);
    setWindowState(windowState() | Qt::WindowMaximized);
    build();
    // a refusal puts the focus on the field it names
    const QList<QPair<QString, QWidget *>> fields{
        {u"sjname"_s, ed_subject},     {u"imname"_s, ed_item}, {u"dtname"_s, ed_goods},
        {u"budget_inputsum"_s, ed_amount}, {u"budget_type"_s, cb_type}, {u"if_no"_s, ed_ifno},
        {u"if_filename"_s, ed_ifname}};
    for (const auto &field : fields)
        bindField(field.first, field.second);
    // the operator, the current budget unit and the dictionaries, then the review page
    StatusPanels[3]->setText(operatorName());
    // Without a current budget unit the first three panels stay blank and m_unitNumber keeps its
    // initial value; the form opens all the same.
    run([&] {
        const std::optional<BudgetUnit> unit = CurrentBudgetUnit(db());
        if (unit) {
            m_unitNumber = unit->number;
            StatusPanels[0]->setText(QString::number(unit->number));
            StatusPanels[1]->setText(unit->department);
            StatusPanels[2]->setText(unit->unit);
        }
    });
    // Fills the three pick lists once at the start; openPick reads them again at each opening, so
    // names added meanwhile turn up there.
    for (PickPanel *pick : {&subjectPick, &itemPick, &goodsPick})
        searchPick(*pick);
    openReviewPage();
}

// The name under which own budgets are listed, saved and deleted, so these three work on the same
// operator.
QString Tfrm_cgys::operatorName() const
{
    return session().CurUserName;
}

// The years run from 2000 to the current year, but at least to 2020. In 2018 that gives 2000 to
// 2020, 21 entries; in 2026 it gives 2000 to 2026, 27 entries.
QStringList Tfrm_cgys::listYears()
{
    QStringList years;
    for (int year = 2000; year <= std::max(2020, QDate::currentDate().year()); ++year)
        years << QString::number(year);
    return years;
}

void Tfrm_cgys::build()
{
    auto *outer = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    QMenu *menu = MainMenu1->addMenu(u"预算管理"_s);
    // Creates a menu entry and stores it in the member passed by reference. Entries made with
    // shown false exist and can be connected like the others; they are just not visible in the
    // menu.
    const auto action = [&](QAction *&into, const char *name, const QString &caption, bool shown) {
        into = menu->addAction(caption);
        into->setObjectName(QString::fromLatin1(name));
        into->setVisible(shown);
    };
    action(N_entry, "N_entry", u"预算录入"_s, false);
    action(N_modify, "N_modify", u"预算修改"_s, false);
    action(N_delete, "N_delete", u"预算删除"_s, false);
    menu->addSeparator()->setVisible(false);
    action(N_send, "N_send", u"基层预算审核发送"_s, false);
    action(N_second, "N_second", u"二级预算审核"_s, false);
    action(N_review, "N_review", u"审核"_s, true);
    menu->addSeparator();
    action(N_query, "N_query", u"预算查询"_s, true);
    menu->addSeparator();
    action(N_table, "N_table", u"政府采购预算表"_s, false);
    action(N_import, "N_import", u"预算导入"_s, true);
    action(N_carry, "N_carry", u"预算结转"_s, true);
    action(N_payment, "N_payment", u"政府采购资金支付执行情况查询"_s, false);
    action(N_yearStart, "N_yearStart", u"政府采购年初预算执行情况查询"_s, false);
    action(N_added, "N_added", u"政府采购追加预算执行情况查询"_s, false);
    outer->setMenuBar(MainMenu1);
    connect(N_entry, &QAction::triggered, this, &Tfrm_cgys::openEntryPage);
    connect(N_modify, &QAction::triggered, this, &Tfrm_cgys::openModifyList);
    connect(N_delete, &QAction::triggered, this, &Tfrm_cgys::openDeleteList);
    connect(N_send, &QAction::triggered, this, &Tfrm_cgys::openSendList);
    connect(N_second, &QAction::triggered, this, &Tfrm_cgys::openSecondLevelList);
    connect(N_review, &QAction::triggered, this, &Tfrm_cgys::openReviewPage);
    connect(N_query, &QAction::triggered, this, &Tfrm_cgys::openQueryPage);
    connect(N_import, &QAction::triggered, this, &Tfrm_cgys::openImportPage);
    connect(N_carry, &QAction::triggered, this, &Tfrm_cgys::carryOver);
    connect(N_table, &QAction::triggered, this, &Tfrm_cgys::openTablePage);
    connect(N_payment, &QAction::triggered, this, &Tfrm_cgys::openPaymentQuery);
    // The order matters: openPaymentQuery ends in showPage, which makes the path label visible for
    // this page, so hiding it first would have no effect.
    connect(N_yearStart, &QAction::triggered, this, [this] {
        openPaymentQuery();
        Label_path->hide();   // the year-start query shows no path
    });

    auto *splitter = new QSplitter(this);
    TreeView1 = new ui::UnitCheckTree(splitter);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    Label_path = new QLabel(kRoot, right);
    Label_path->setObjectName(u"Label_path"_s);
    rightLayout->addWidget(Label_path);
    Pages = new QStackedWidget(right);
    Pages->setObjectName(u"Pages"_s);
    rightLayout->addWidget(Pages, 1);
    splitter->addWidget(TreeView1);
    splitter->addWidget(right);
    // Gives the extra width of the window to the right side, index 1, while the unit tree keeps
    // its own width.
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);

    auto *status = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(u"StatusPanel%1"_s.arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        // The fifth panel takes the spare width of the status row; the others stay as wide as
        // their text needs.
        status->addWidget(panel, i == 4 ? 1 : 0);
        StatusPanels << panel;
    }
    outer->addLayout(status);

    // The order in which pages join the stack has no meaning for the menu, because showPage
    // selects a page by its pointer and not by an index.
    buildEntryPage();
    buildOwnList(modifyList, u"page_modify"_s, u"修改"_s);
    buildOwnList(deleteList, u"page_delete"_s, u"删除"_s);
    buildQueryPage();
    buildTablePage();
    buildPaymentPages();
    // Walks over the addresses of the page members, so that each new widget lands in its own
    // member. These pages have to exist before they are named below and before buildReviewPages
    // runs.
    for (QWidget **page : {&page_send, &page_second, &page_review, &page_import}) {
        *page = new QWidget(Pages);
        Pages->addWidget(*page);
    }
    page_send->setObjectName(u"page_send"_s);
    page_second->setObjectName(u"page_second"_s);
    page_review->setObjectName(u"page_review"_s);
    page_import->setObjectName(u"page_import"_s);
    buildReviewPages();
    setMainList(modifyList.grid);
}

// Builds the form for new and changed budgets alike. What differs is ed_budgetno and m_loaded:
// both are empty for a new budget and filled by actOnRow for a change.
void Tfrm_cgys::buildEntryPage()
{
    page_entry = new QWidget(Pages);
    page_entry->setObjectName(u"page_entry"_s);
    Pages->addWidget(page_entry);
    auto *layout = new QVBoxLayout(page_entry);
    auto *fields = new QFormLayout;
    cb_type = ui::NamedChoiceBox("cb_type", page_entry, BudgetKinds());
    fields->addRow(u"指标类型："_s, cb_type);
    // Invisible fields that carry the numbers belonging to the picked names, and the number of the
    // budget being changed. They are created before the pick panels because buildPick stores the
    // pointer it is given.
    const auto hidden = [&](const char *name) {
        QLineEdit *edit = ui::NamedLineEdit(name, page_entry);
        edit->hide();
        return edit;
    };
    ed_subjectno = hidden("ed_subjectno");
    ed_itemno = hidden("ed_itemno");
    ed_goodsno = hidden("ed_goodsno");
    ed_budgetno = hidden("ed_budgetno");
    // Adds one picked value as two form rows: the read-only field with its remove button, and
    // below it the pick panel, which stays hidden until the field is clicked. The field is created
    // before buildPick is called, which copies its pointer into the panel.
    const auto picked = [&](const char *name, const QString &caption, QLineEdit *&field, PickPanel &pick,
                            QLineEdit *number, const QString &panelName) {
        field = ui::NamedLineEdit(name, page_entry);
        // a value is picked, never typed
        field->setReadOnly(true);
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        pick = buildPick(panelName, field, number, page_entry);
        row->addWidget(pick.remove);
        fields->addRow(caption, row);
        fields->addRow(QString(), pick.panel);
    };
    picked("ed_subject", u"预算科目："_s, ed_subject, subjectPick, ed_subjectno, u"subject"_s);
    picked("ed_item", u"预算项目："_s, ed_item, itemPick, ed_itemno, u"item"_s);
    picked("ed_goods", u"品目："_s, ed_goods, goodsPick, ed_goodsno, u"goods"_s);
    ed_amount = ui::NamedLineEdit("ed_amount", page_entry);
    fields->addRow(u"预算资金性质：其他自有资金（单位：万元）"_s, ed_amount);
    layout->addLayout(fields);
    // Connecting waits until the three members have been assigned, since connectPick keeps their
    // addresses in its handlers.
    for (PickPanel *pick : {&subjectPick, &itemPick, &goodsPick}) {
        connectPick(*pick);
        // searching and naming new dictionary entries is no budget typed
        ignoreTypedInput(pick->panel);
    }
    // Escape asks before a typed, unsaved budget is dropped
    trackTypedData(page_entry);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_save = ui::CommandButton(u"btn_save"_s, u"保存"_s, page_entry);
    btn_reset = ui::CommandButton(u"btn_reset"_s, u"重置"_s, page_entry);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_reset);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    connect(btn_save, &QPushButton::clicked, this, &Tfrm_cgys::saveBudget);
    connect(btn_reset, &QPushButton::clicked, this, &Tfrm_cgys::resetEntry);
}

// Returns the pick by value and makes no connections: a handler bound to this local variable would
// point to a dead object after the return. connectPick does that later on the member that received
// the copy.
Tfrm_cgys::PickPanel Tfrm_cgys::buildPick(const QString &name, QLineEdit *field, QLineEdit *number, QWidget *page)
{
    PickPanel pick;
    pick.field = field;
    pick.number = number;
    pick.panel = new QWidget(page);
    pick.panel->setObjectName(u"panel_"_s + name);
    auto *layout = new QVBoxLayout(pick.panel);
    pick.list = new QTableWidget(0, 2, pick.panel);
    pick.list->setObjectName(u"list_"_s + name);
    pick.list->setHorizontalHeaderLabels({u"编号"_s, u"名称"_s});
    // The number column is hidden but needed: pickRow copies it into the number field together
    // with the visible name.
    pick.list->setColumnHidden(0, true);
    pick.list->horizontalHeader()->setStretchLastSection(true);
    pick.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pick.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(pick.list);
    auto *row = new QHBoxLayout;
    pick.search = new QLineEdit(pick.panel);
    pick.search->setObjectName(u"ed_"_s + name + u"Search"_s);
    pick.newName = new QLineEdit(pick.panel);
    pick.newName->setObjectName(u"ed_"_s + name + u"New"_s);
    pick.add = ui::CommandButton(u"btn_"_s + name + u"Add"_s, u"新增"_s, pick.panel);
    row->addWidget(new QLabel(u"搜索"_s, pick.panel));
    row->addWidget(pick.search);
    row->addWidget(new QLabel(u"新建"_s, pick.panel));
    row->addWidget(pick.newName);
    row->addWidget(pick.add);
    layout->addLayout(row);
    pick.panel->hide();
    pick.remove = ui::CommandButton(u"btn_"_s + name + u"Remove"_s, u"－"_s, page);
    return pick;
}

// The handlers keep a pointer to pick, so it must live as long as the form, as the three members
// do; a temporary or a local variable must not be passed.
void Tfrm_cgys::connectPick(PickPanel &pick)
{
    PickPanel *target = &pick;
    // The field is read-only and has no clicked signal, so a mouse press on it is caught in
    // eventFilter, which opens the panel.
    pick.field->installEventFilter(this);
    // textEdited reports the user's typing and not a setText or clear made by code, so the list is
    // searched again on each keystroke only.
    connect(pick.search, &QLineEdit::textEdited, this, [this, target] { searchPick(*target); });
    connect(pick.add, &QPushButton::clicked, this, [this, target] { addPickName(*target); });
    connect(pick.remove, &QPushButton::clicked, this, [this, target] { removePickName(*target); });
    connect(pick.list, &QTableWidget::cellClicked, this, [this, target](int row) { pickRow(*target, row); });
}

// Opens the panel of the pressed field and then passes the event on, so the press is not swallowed
// and the field still gets its focus and cursor handling.
bool Tfrm_cgys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (PickPanel *pick : {&subjectPick, &itemPick, &goodsPick})
            if (watched == pick->field)
                openPick(*pick);
    return ui::Form::eventFilter(watched, event);
}

// Builds the modify or the delete page from the same parts. The object names derive from name, for
// example page_modify gives page_modify_no, page_modify_year and page_modify_grid, so the two
// pages do not share names.
void Tfrm_cgys::buildOwnList(OwnList &list, const QString &name, const QString &label)
{
    list.label = label;
    list.page = new QWidget(Pages);
    list.page->setObjectName(name);
    Pages->addWidget(list.page);
    auto *layout = new QVBoxLayout(list.page);
    auto *row = new QHBoxLayout;
    list.number = new QLineEdit(list.page);
    list.number->setObjectName(name + u"_no"_s);
    // YearList takes a plain C string, while this name is put together at run time; the box is
    // therefore made with an empty one and named in the next step.
    list.year = YearList("", list.page);
    list.year->setObjectName(name + u"_year"_s);
    list.query = ui::CommandButton(name + u"_query"_s, u"查询"_s, list.page);
    list.refresh = ui::CommandButton(name + u"_refresh"_s, u"刷新"_s, list.page);
    row->addWidget(new QLabel(u"指标文号"_s, list.page));
    row->addWidget(list.number);
    row->addWidget(new QLabel(u"年度"_s, list.page));
    row->addWidget(list.year);
    row->addWidget(list.query);
    row->addWidget(list.refresh);
    row->addStretch();
    layout->addLayout(row);
    list.grid = new ui::DataGrid(list.page);
    list.grid->setObjectName(name + u"_grid"_s);
    list.model = new ui::SqlGridModel(list.grid);
    list.grid->setModel(list.model);
    layout->addWidget(list.grid, 1);
    // The handlers keep this pointer, so list has to be a member of the form and not a local
    // variable.
    OwnList *target = &list;
    connect(list.query, &QPushButton::clicked, this, [this, target] { showOwnList(*target, true); });
    connect(list.refresh, &QPushButton::clicked, this, [this, target] { showOwnList(*target, false); });
    // A click acts on the row just in the budget_opera column; in other columns it leaves the
    // budget alone, so a row can be selected without a question popping up.
    connect(list.grid, &QAbstractItemView::clicked, this, [this, target](const QModelIndex &index) {
        if (target->model->field(index.column()) == u"budget_opera"_s)
            actOnRow(*target, index.row());
    });
}

void Tfrm_cgys::buildQueryPage()
{
    page_query = new QWidget(Pages);
    page_query->setObjectName(u"page_query"_s);
    Pages->addWidget(page_query);
    auto *layout = new QVBoxLayout(page_query);
    auto *row = new QHBoxLayout;
    ed_qno = ui::NamedLineEdit("ed_qno", page_query);
    ed_qgoods = ui::NamedLineEdit("ed_qgoods", page_query);
    ed_qitem = ui::NamedLineEdit("ed_qitem", page_query);
    cb_qyear = YearList("cb_qyear", page_query);
    cb_qfund = ui::NamedChoiceBox("cb_qfund", page_query);
    for (const auto &field : QList<QPair<QString, QWidget *>>{{u"指标文书："_s, ed_qno},
                                                              {u"品目名称："_s, ed_qgoods},
                                                              {u"预算项目："_s, ed_qitem},
                                                              {u"年度："_s, cb_qyear},
                                                              {u"资金性质："_s, cb_qfund}}) {
        row->addWidget(new QLabel(field.first, page_query));
        row->addWidget(field.second);
    }
    btn_query = ui::CommandButton(u"btn_query"_s, u"查询"_s, page_query);
    btn_queryAll = ui::CommandButton(u"btn_queryAll"_s, u"刷新"_s, page_query);
    btn_export = ui::CommandButton(u"btn_export"_s, u"导出"_s, page_query);
    row->addWidget(btn_query);
    row->addWidget(btn_queryAll);
    row->addWidget(btn_export);
    layout->addLayout(row);
    grid_query = new ui::DataGrid(page_query);
    grid_query->setObjectName(u"grid_query"_s);
    model_query = new ui::SqlGridModel(grid_query);
    grid_query->setModel(model_query);
    layout->addWidget(grid_query, 1);
    connect(btn_query, &QPushButton::clicked, this, [this] { queryBudgets(true); });
    connect(btn_queryAll, &QPushButton::clicked, this, [this] { queryBudgets(false); });
    // The lambda is needed because clicked carries a bool, which exportQuery cannot take; called
    // without a path, exportQuery asks for one.
    connect(btn_export, &QPushButton::clicked, this, [this] { exportQuery(); });
}

void Tfrm_cgys::buildTablePage()
{
    page_table = new QWidget(Pages);
    page_table->setObjectName(u"page_table"_s);
    Pages->addWidget(page_table);
    auto *layout = new QVBoxLayout(page_table);
    // A header cell here has no grouping, so the levels of a heading are stacked with line breaks:
    // the first one shows 科目编码, then 类, then the column number 1.
    const QStringList titles{u"科目编码\n类\n1"_s,   u"科目编码\n款\n2"_s, u"科目名称\n3"_s,
                             u"单位代码\n4"_s,         u"部门名称\n5"_s,      u"单位名称\n6"_s,
                             u"采购项目\n支出项目编码\n7"_s, u"采购项目\n支出项目名称\n7"_s};
    grid_table = new QTableWidget(0, int(titles.size()), page_table);
    grid_table->setObjectName(u"grid_table"_s);
    grid_table->setHorizontalHeaderLabels(titles);
    layout->addWidget(grid_table, 1);
}

// Builds two pages: the criteria and the result. queryPayments reads the first and moves to the
// second when the query has succeeded.
void Tfrm_cgys::buildPaymentPages()
{
    page_payment = new QWidget(Pages);
    page_payment->setObjectName(u"page_payment"_s);
    Pages->addWidget(page_payment);
    auto *layout = new QVBoxLayout(page_payment);
    auto *box = new QGroupBox(u"查询条件"_s, page_payment);
    box->setObjectName(u"GroupBox_payment"_s);
    auto *form = new QFormLayout(box);
    QStringList years;
    for (const QString &year : listYears())
        years << year + u"年"_s;
    // The entries carry the suffix 年, for example 2000年, so the preselected text needs it too; the
    // bare year would match no entry. queryPayments passes the text on with the suffix.
    cb_pyear = ui::NamedChoiceBox("cb_pyear", box, years);
    cb_pyear->setCurrentText(QString::number(QDate::currentDate().year()) + u"年"_s);
    form->addRow(u"指标年度："_s, cb_pyear);
    // the plan period opens empty: plans of any time
    const ui::PeriodRow period = ui::PeriodRangeRow(box, QDate(), QDate(), {}, u"至"_s, {u"计划时间"_s, u"计划时间"_s},
                                                    {u"ed_pfrom"_s, u"ed_pto"_s});
    ed_pfrom = period.start;
    ed_pto = period.end;
    form->addRow(u"计划时间："_s, period.row);
    cb_poffice = ui::NamedChoiceBox("cb_poffice", box, {u"业务处"_s, u"行政政法处"_s});
    form->addRow(u"业务处室："_s, cb_poffice);
    ed_punit = ui::NamedLineEdit("ed_punit", box);
    ed_psubject = ui::NamedLineEdit("ed_psubject", box);
    ed_pitem = ui::NamedLineEdit("ed_pitem", box);
    ed_pgoods = ui::NamedLineEdit("ed_pgoods", box);
    form->addRow(u"预算单位："_s, ed_punit);
    form->addRow(u"预算科目："_s, ed_psubject);
    form->addRow(u"采购项目："_s, ed_pitem);
    form->addRow(u"采购品目："_s, ed_pgoods);
    auto *buttons = new QHBoxLayout;
    btn_pquery = ui::CommandButton(u"btn_pquery"_s, u"查询"_s, box);
    btn_preset = ui::CommandButton(u"btn_preset"_s, u"重置"_s, box);
    buttons->addStretch();
    buttons->addWidget(btn_pquery);
    buttons->addWidget(btn_preset);
    buttons->addStretch();
    form->addRow(buttons);
    // Centred horizontally, the box keeps its natural width instead of being stretched across the
    // page.
    layout->addWidget(box, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(btn_pquery, &QPushButton::clicked, this, &Tfrm_cgys::queryPayments);
    connect(btn_preset, &QPushButton::clicked, this, &Tfrm_cgys::resetPaymentQuery);

    page_paymentResult = new QWidget(Pages);
    page_paymentResult->setObjectName(u"page_paymentResult"_s);
    Pages->addWidget(page_paymentResult);
    auto *result = new QVBoxLayout(page_paymentResult);
    // Four heading lines above the result: the first in heading style, the last aligned to the
    // right. They stay empty until queryPayments fills them.
    for (int i = 0; i < 4; ++i) {
        auto *label = i == 0 ? ui::HeadingLabel(QString(), page_paymentResult) : new QLabel(page_paymentResult);
        label->setObjectName(u"Label_payment%1"_s.arg(i));
        if (i == 3)
            label->setAlignment(Qt::AlignRight);
        result->addWidget(label);
        PaymentHeading << label;
    }
    grid_payment = new ui::DataGrid(page_paymentResult);
    grid_payment->setObjectName(u"grid_payment"_s);
    model_payment = new ui::SqlGridModel(grid_payment);
    grid_payment->setModel(model_payment);
    result->addWidget(grid_payment, 1);
}

void Tfrm_cgys::openTablePage()
{
    Pages->setCurrentWidget(page_table);
    Label_path->hide();
}

// Starts with empty text criteria at each opening, while the year, the plan period and the office
// keep what was chosen before.
void Tfrm_cgys::openPaymentQuery()
{
    resetPaymentQuery();
    showPage(page_payment, kRoot + u"政府采购资金支付执行情况查询"_s);
}

void Tfrm_cgys::resetPaymentQuery()
{
    for (QLineEdit *edit : {ed_punit, ed_psubject, ed_pitem, ed_pgoods})
        edit->clear();
}

// Gathers the criteria, loads the grid and shows the result page as the last step. If anything
// inside run fails, the criteria page stays in front with its input, ready to be corrected.
void Tfrm_cgys::queryPayments()
{
    PaymentQuery query;
    query.year = cb_pyear->currentText();
    query.office = cb_poffice->currentText();
    query.unit = ed_punit->text().trimmed();
    query.subject = ed_psubject->text().trimmed();
    query.item = ed_pitem->text().trimmed();
    query.goods = ed_pgoods->text().trimmed();
    const bool shown = run([&] {
        // The dates are read inside run, ahead of setQuery, so a failure on either of them ends
        // the work before the result grid is touched.
        query.from = ed_pfrom->checkedDateText(true);
        query.to = ed_pto->checkedDateText(true);
        const ListQuery list = PaymentRows(query);
        model_payment->setQuery(db(), list.sql, list.params);
        const QList<QPair<QString, QString>> columns{
            {u"oper"_s, u"业务处室"_s},           {u"dm_unit"_s, u"部门名称"_s},
            {u"dm_master"_s, u"单位名称"_s},      {u"class"_s, u"类名称"_s},
            {u"sjname"_s, u"科目名称"_s},         {u"imname"_s, u"采购项目|项目名称"_s},
            {u"goodsno"_s, u"采购项目|品目编码"_s}, {u"dtname"_s, u"采购项目|品目名称"_s},
            {u"accfx"_s, u"资金来源|预算内"_s},   {u"accfy"_s, u"资金来源|预算外"_s},
            {u"buyfx"_s, u"采购预算数|预算内"_s}, {u"buyfy"_s, u"采购预算数|预算外"_s}};
        ShowColumns(grid_payment, model_payment, columns);
        // Five columns, oper to sjname in the list above, stay in place when the grid is scrolled
        // sideways. Adding or moving a column before sjname means adjusting this number.
        grid_payment->setFrozenColumns(5);
        grid_payment->setSumFields({u"accfx"_s, u"accfy"_s, u"buyfx"_s, u"buyfy"_s});
        grid_payment->setFooterCaption(u"oper"_s, u"总计："_s);
        grid_payment->refreshSums();
    });
    if (!shown)
        return;
    // The namespace is spelled out because the member PaymentHeading, the list of labels, hides
    // the function of the same name inside this class.
    const QStringList heading = workflow::PaymentHeading(QDate::currentDate());
    // value(i) gives an empty string past the end, so a shorter heading blanks the remaining
    // labels instead of leaving old text or reading out of range.
    for (int i = 0; i < PaymentHeading.size(); ++i)
        PaymentHeading[i]->setText(heading.value(i));
    showPage(page_paymentResult, kRoot + u"政府采购资金支付执行情况查询"_s);
}

// Runs at every show event and not just the first, so the unit tree is read again each time. The
// session's list is cleared before fillUnitTree, which hands the session to UnitRecordTree.
void Tfrm_cgys::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // the program-wide unit list is the form's own while it is shown
    session().UnitCodeList.clear();
    fillUnitTree();
}

void Tfrm_cgys::fillUnitTree()
{
    run([&] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

// The common way to change pages. The path text is set even for the review page, where the label
// is hidden, so pagePath() does not keep the path of the page left behind.
void Tfrm_cgys::showPage(QWidget *page, const QString &path)
{
    Pages->setCurrentWidget(page);
    Label_path->setText(path);
    Label_path->setVisible(page != page_review);
}

// Reads the label's text whether or not the label is visible; resetEntry relies on it to recognise
// modify mode.
QString Tfrm_cgys::pagePath() const
{
    return Label_path->text();
}

// Drops the number and the loaded row that an earlier change may have left, as resetEntry keeps
// both in modify mode. Without this, entering a new budget after a change would be saved with the
// old number.
void Tfrm_cgys::openEntryPage()
{
    ed_budgetno->clear();
    m_loaded.clear();
    showPage(page_entry, kRoot + u"预算录入"_s);
}

// The page is shown first and then loaded without a filter, so the list is fresh at each opening
// even if number or year were filled in earlier.
void Tfrm_cgys::openModifyList()
{
    showPage(modifyList.page, kRoot + u"预算指标修改列表"_s);
    showOwnList(modifyList, false);
}

void Tfrm_cgys::openDeleteList()
{
    showPage(deleteList.page, kRoot + u"预算指标删除列表"_s);
    showOwnList(deleteList, false);
}

// Shows the page without running a query: the grid keeps its last result until 查询 or 刷新 is
// clicked.
void Tfrm_cgys::openQueryPage()
{
    showPage(page_query, kRoot + u"预算指标查询列表"_s);
}

// Tells the picks apart by their field pointer. Anything that is neither subject nor item counts
// as goods, so a further dictionary needs its own test before the last return.
BudgetDictionary Tfrm_cgys::dictionaryOf(const PickPanel &pick) const
{
    if (pick.field == ed_subject)
        return BudgetDictionary::Subject;
    if (pick.field == ed_item)
        return BudgetDictionary::Item;
    return BudgetDictionary::Goods;
}

// Closes the other panels so that one at most is open, then searches again with the text still in
// the search field before showing the list.
void Tfrm_cgys::openPick(PickPanel &pick)
{
    for (PickPanel *other : {&subjectPick, &itemPick, &goodsPick})
        if (other != &pick)
            other->panel->hide();
    searchPick(pick);
    pick.panel->show();
}

void Tfrm_cgys::searchPick(PickPanel &pick)
{
    QList<DictionaryName> names;
    // When the search fails the list keeps its former rows. An empty result is different: it sets
    // the row count to 0 and clears the list.
    if (!run([&] { names = DictionaryNames(db(), dictionaryOf(pick), pick.search->text()); }))
        return;
    pick.list->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        pick.list->setItem(row, 0, new QTableWidgetItem(QString::number(names[row].number)));
        pick.list->setItem(row, 1, new QTableWidgetItem(names[row].name));
    }
}

void Tfrm_cgys::addPickName(PickPanel &pick)
{
    run([&] { AddDictionaryName(db(), dictionaryOf(pick), pick.newName->text()); });
    searchPick(pick);
    pick.newName->clear();
}

// Removes the name shown in the field from the dictionary itself, not merely from this form. Field
// and number are emptied after a successful removal; otherwise the picked value stays.
void Tfrm_cgys::removePickName(PickPanel &pick)
{
    if (run([&] { RemoveDictionaryName(db(), dictionaryOf(pick), pick.field->text()); })) {
        pick.field->clear();
        pick.number->clear();
    }
    searchPick(pick);
}

// Name and number come from the same row, so the two fields keep belonging together. The cells can
// be read without a null test because searchPick fills both columns of every row it creates.
void Tfrm_cgys::pickRow(PickPanel &pick, int row)
{
    if (row < 0 || row >= pick.list->rowCount())
        return;
    pick.field->setText(pick.list->item(row, 1)->text());
    pick.number->setText(pick.list->item(row, 0)->text());
    pick.panel->hide();
}

// Checks the input, asks if an existing budget is to be changed, saves, reports and clears the
// form. An empty ed_budgetno means a new budget, for which no question is asked. A refusal or
// failure returns false and leaves the fields as they are.
bool Tfrm_cgys::saveBudget()
{
    BudgetInput input{ed_budgetno->text(), cb_type->currentText(), ed_subject->text(), ed_item->text(),
                      ed_goods->text(),    ed_amount->text()};
    // the fields are checked before the question, so a refusal does not follow an OK
    if (!run([&] { CheckBudgetInput(input); }))
        return false;
    if (!input.number.isEmpty() && !confirm(ui::Question::Change, u"确定要修改该对象吗？"_s))
        return false;
    SavedBudget saved;
    if (!run([&] { saved = SaveBudget(db(), operatorName(), input, m_loaded, QDate::currentDate()); }))
        return false;
    // In modify mode the number stays after the save, so m_loaded has to follow the stored row. If
    // the amount goes from 5 to 8 and then to 9, the second save is checked against 8; with the
    // old row it would be compared with 5, which is no longer stored.
    if (!saved.added)
        run([&] { m_loaded = BudgetRow(db(), saved.number); });
    inform(saved.added ? u"预算增加成功"_s : u"预算修改成功"_s);
    resetEntry();
    return true;
}

// Serves both the 重置 button and the end of a save. The budget type is left as chosen, which helps
// when several budgets of one kind are entered in a row.
void Tfrm_cgys::resetEntry()
{
    for (QLineEdit *edit : {ed_subject, ed_subjectno, ed_item, ed_itemno, ed_goods, ed_goodsno, ed_amount})
        edit->clear();
    // Comes after the clearing, so that the emptied form no longer counts as holding unsaved input
    // when Escape is pressed.
    typedDataSaved();
    // repeated saves in modify mode keep changing the same budget
    if (pagePath() != kModifyPath) {
        ed_budgetno->clear();
        m_loaded.clear();
    }
}

// Loads the operator's budgets. With filtered false the default filter is used and the number and
// year fields are ignored, although they keep showing their contents.
void Tfrm_cgys::showOwnList(OwnList &list, bool filtered)
{
    BudgetFilter filter;
    if (filtered)
        filter = {list.number->text().trimmed(), list.year->currentText()};
    run([&] {
        const ListQuery query = OwnBudgets(operatorName(), filter, list.label);
        list.model->setQuery(db(), query.sql, query.params);
        ShowColumns(list.grid, list.model, OwnListColumns());
    });
}

// Takes raw values and not the displayed text, so the later comparison with the stored row does
// not depend on number formatting. The column set comes from ListedBudgetColumns, so delete and
// change work with the same keys.
QVariantMap Tfrm_cgys::listedRow(const OwnList &list, int row) const
{
    QVariantMap listed;
    for (const QString &column : ListedBudgetColumns())
        listed.insert(column, list.model->rawValue(row, column));
    return listed;
}

// Handles a click in either list: the delete list removes the budget after a question, the modify
// list loads it into the entry page. A row without a budget number is ignored.
void Tfrm_cgys::actOnRow(OwnList &list, int row)
{
    const QString number = list.model->rawValue(row, u"budget_no"_s).toString();
    if (number.isEmpty())
        return;
    if (&list == &deleteList) {
        if (!confirm(ui::Question::Remove, u"确定要删除该对象吗？"_s))
            return;
        // The listed values go along with the number, so DeleteBudget receives the row as the
        // operator saw it. They are read before the list is reloaded, after which the row index
        // could mean another budget.
        if (run([&] { DeleteBudget(db(), operatorName(), number, listedRow(list, row)); }))
            inform(u"指标文书: "_s + number + u"删除成功"_s);
        // Reloads after a failure as well, so the operator sees the current state; the reload is
        // unfiltered.
        showOwnList(list, false);
        return;
    }
    if (!confirm(ui::Question::Change, u"确定要修改该对象吗？"_s))
        return;
    // the entry shows the row as listed, so the save checks it against that
    m_loaded = listedRow(list, row);
    // Sets the path that marks modify mode; from here on resetEntry keeps the number and the
    // loaded row.
    showPage(page_entry, kModifyPath);
    ed_budgetno->setText(number);
    cb_type->setCurrentText(list.model->rawValue(row, u"budget_type"_s).toString());
    // The amount is shown formatted as in the list, whereas m_loaded holds the raw value.
    ed_amount->setText(list.model->displayText(list.model->fieldIndex(u"budget_inputsum"_s),
                                               list.model->rawValue(row, u"budget_inputsum"_s)));
    const QList<QPair<PickPanel *, QString>> names{{&subjectPick, u"sjname"_s}, {&itemPick, u"imname"_s},
                                                   {&goodsPick, u"dtname"_s}};
    // The list holds names, so each number is looked up again in its dictionary. If a name is not
    // found, or the lookup fails, its number field is left empty while the name is still shown.
    for (const auto &name : names) {
        const QString text = list.model->rawValue(row, name.second).toString();
        name.first->field->setText(text);
        std::optional<int> number;
        run([&] { number = DictionaryNumber(db(), dictionaryOf(*name.first), text); });
        name.first->number->setText(number ? QString::number(*number) : QString());
    }
}

// With filtered false an empty query is passed, so the criteria on the page, the preselected year
// included, are ignored.
void Tfrm_cgys::queryBudgets(bool filtered)
{
    BudgetQuery query;
    if (filtered)
        query = {ed_qno->text().trimmed(), ed_qgoods->text().trimmed(), ed_qitem->text().trimmed(),
                 cb_qyear->currentText()};
    run([&] {
        const ListQuery list = QueryBudgets(query);
        model_query->setQuery(db(), list.sql, list.params);
        ShowColumns(grid_query, model_query, QueryColumns());
    });
}

// Returns true just when a file was written. Nothing queried yet, an empty result and a cancelled
// file dialog return false without a message; a failed export shows its error. A path passed in
// skips the dialog.
bool Tfrm_cgys::exportQuery(const QString &path)
{
    if (!model_query->isOpen() || model_query->totalRowCount() == 0)
        return false;
    const QString file = path.isEmpty() ? ui::AskExcelSavePath(this, u"预算指标"_s) : path;
    if (file.isEmpty())
        return false;
    ui::ExcelExportOptions options;
    options.openAfterSave = false;
    // As text, budget numbers and goods codes keep leading zeros in Excel; the amounts arrive as
    // text too, so formulas there need them converted first.
    options.everyValueAsText = true;
    // Limits the file to the fields that ShowColumns left visible, the ones from QueryColumns.
    options.shownColumnsOnly = true;
    QString error;
    if (!ui::ExportGridToExcel(grid_query, file, options, &error)) {
        showError(error);
        return false;
    }
    inform(u"数据导出完成！"_s);
    return true;
}

// Asks twice: first whether to carry over at all, then, once the year has been determined, with a
// question built for that year. Declining either one, or finding no year to carry, ends before
// CarryOverBudgets is called.
void Tfrm_cgys::carryOver()
{
    if (!confirm(ui::Question::Change, u"确定要结转预算指标文件？"_s))
        return;
    std::optional<QString> year;
    // A failed lookup and a missing year are kept apart: after a failure the method just ends,
    // while an empty year gets its own message that there is nothing to carry over.
    if (!run([&] { year = BudgetYearToCarry(db()); }))
        return;
    if (!year) {
        inform(u"没有需要结转的预算指标。"_s);
        return;
    }
    if (!confirm(ui::Question::Change, CarryOverQuestion(*year, QDate::currentDate())))
        return;
    if (run([&] { CarryOverBudgets(db(), *year); }))
        inform(u"结转成功"_s);
}

}  // namespace quorin::workflow

#include "moc_Tfrm_cgys.cpp"
