// The budget form's pages of the sending and review and of the spreadsheet import: the form keeps
// the pages (page_send, page_second, page_review, page_import) and opens them from its menu; their
// contents are built here. The operator and his level come from the login.
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/forms/Tfrm_cgys.h"
#include "workflow/logic/BudgetEntry.h"
#include "workflow/logic/BudgetImport.h"
#include "workflow/logic/BudgetReview.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

using Columns = QList<QPair<QString, QString>>;

// Fields and captions in display order, shared by the send list and the second-level list, so both
// queries have to deliver these field names. budget_opera is more than a caption: the click
// handler in buildReviewList compares the clicked field with it.
const Columns &SendColumns()
{
    static const Columns columns = {
        {u"budget_no"_s, u"指标文书"_s},       {u"dm_unit"_s, u"预算单位"_s},      {u"dtname"_s, u"品目名称"_s},
        {u"sjname"_s, u"预算科目"_s},          {u"imname"_s, u"预算项目"_s},       {u"budget_inputsum"_s, u"录入金额"_s},
        {u"budget_currsum"_s, u"当前金额"_s}, {u"budget_type"_s, u"指标类型"_s},  {u"budget_year"_s, u"数据年度"_s},
        {u"budget_opera"_s, u"操作"_s}};
    return columns;
}

// The second-level review of one budget: its one row. The budget unit's names stay empty, as the
// review list carries none.
const Columns &SecondBudgetColumns()
{
    // The order fixes the column indexes of grid_secondBudget: buildReviewPages hides index 0 and
    // actOnReviewRow fills index 0 with a running number, so serial has to stay first.
    static const Columns columns = {
        {u"serial"_s, u"序号"_s},               {u"budget_no"_s, u"指标文书"_s},
        {u"dm_unit"_s, u"预算单位"_s},          {u"dm_master"_s, u"主管部门名称"_s},
        {u"dtname"_s, u"品目名称"_s},           {u"sjname"_s, u"预算科目"_s},
        {u"imname"_s, u"预算项目"_s},           {u"budget_inputsum"_s, u"预算金额（万元）"_s},
        {u"budget_type"_s, u"指标类型"_s},      {u"budget_year"_s, u"数据年度"_s},
        {u"budget_state"_s, u"指标状态"_s},     {u"budget_date"_s, u"日期"_s}};
    return columns;
}

// A stored date (a date, a date-time or their text) as yyyy-mm-dd.
QString DayText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate);
    // Text keeps its first ten characters, so "2024-03-05 14:20:00" becomes "2024-03-05"; a null
    // value gives an empty text.
    return value.toString().left(10);
}

// The review list's rows carry auditing_ names where the other two lists have budget_ names. That
// is why actOnReviewRow picks the number's field by list and the click handler knows two action
// fields.
const Columns &ReviewColumns()
{
    static const Columns columns = {
        {u"auditing_no"_s, u"指标文书"_s},   {u"dtname"_s, u"品目名称"_s},
        {u"sjname"_s, u"预算科目"_s},        {u"imname"_s, u"预算项目"_s},
        {u"auditing_inputsum"_s, u"预算金额（单位：万元）"_s},
        {u"auditing_type"_s, u"指标类型"_s}, {u"auditing_year"_s, u"数据年度"_s},
        {u"auditing_opera"_s, u"操作"_s}};
    return columns;
}

// The last two fields are the row's commands. actOnStagedFile tells import from delete by these
// field names, so renaming one here means renaming it there.
const Columns &ImportColumns()
{
    static const Columns columns = {{u"if_filename"_s, u"上传文件名称"_s}, {u"if_date"_s, u"上传时间"_s},
                                    {u"if_no"_s, u"预算指标文书"_s},       {u"if_opera_in"_s, u"操作| 导入"_s},
                                    {u"if_opera_del"_s, u"操作| 删除"_s}};
    return columns;
}

// Shows the list with its captions.
void SetList(ui::DataGrid *grid, ui::SqlGridModel *model, const db::Database &db, const ListQuery &query,
             const Columns &columns)
{
    if (query.isEmpty())   // a list the operator's level has none of stays as it is
        return;
    // Callers run this inside run(), since setting the query reads from the database.
    model->setQuery(db, query.sql, query.params);
    QStringList fields;
    for (const auto &column : columns) {
        model->setCaption(column.first, column.second);
        fields << column.first;
    }
    grid->showOnlyFields(fields);
}

// The explicit hide() keeps the panel closed when its page is shown later; it opens only by its
// own show(). The filled background matters for a panel lying over other widgets, which would
// otherwise show through.
QWidget *Panel(const QString &name, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

QLineEdit *Edit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// "选择>>" beside an opinion: opens two buttons that write their word into the opinion and close.
void AddOpinionChooser(QHBoxLayout *row, QLineEdit *opinion, const QString &name, const QStringList &words)
{
    // The opinion field must already have its parent, because the button and the words are created
    // beside it in the same panel.
    QWidget *parent = opinion->parentWidget();
    auto *choose = ui::CommandButton(name, u"选择>>"_s, parent);
    auto *choices = new QWidget(parent);
    // closeReviewChooser finds this container by its name, the button's name with "_words" added;
    // for btn_reviewChoose that is "btn_reviewChoose_words".
    choices->setObjectName(name + u"_words"_s);
    auto *layout = new QHBoxLayout(choices);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < words.size(); ++i) {
        auto *word = ui::CommandButton(name + u"_word"_s + QString::number(i), words.at(i), choices);
        layout->addWidget(word);
        // The word is copied into the lambda, because the words list is the caller's temporary and
        // is gone by the time of a click. The word only fills the text; the decision is made by
        // the buttons for pass and return.
        QObject::connect(word, &QPushButton::clicked, choices, [opinion, choices, text = words.at(i)] {
            opinion->setText(text);
            choices->hide();
        });
    }
    choices->hide();
    // isHidden() reads the container's own flag, so each click on the button turns the words on or
    // off.
    QObject::connect(choose, &QPushButton::clicked, choices, [choices] { choices->setVisible(choices->isHidden()); });
    row->addWidget(choose);
    row->addWidget(choices);
}

// A Qt progress bar with the range 0 to 0 shows a busy animation, so a total of 0 is raised to 1
// and the bar stands at 0%. With 3 of 12 rows done it shows 25%.
void ShowProgress(QProgressBar *bar, int done, int total)
{
    bar->setRange(0, qMax(total, 1));
    bar->setValue(done);
}

}  // namespace

// repaint() draws the label before it returns. A plain setText() would wait for the event loop,
// which does not run while the upload works in the same call.
void Tfrm_cgys::showProgressText(const QString &text)
{
    StatusPanels[4]->setText(text);
    StatusPanels[4]->repaint();
}

// Fills the list's widgets and model on a page that already has its object name and has no layout
// yet. The children's names are built from the page's name, and the layout made here is the one
// buildReviewPages later adds the panels to.
void Tfrm_cgys::buildReviewList(OwnList &list, QWidget *page)
{
    list.page = page;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    const QString name = page->objectName();
    list.number = Edit(name + u"_no"_s, page);
    list.year = ui::NamedChoiceBox("", page, listYears());
    list.year->setObjectName(name + u"_year"_s);
    // Preselects the current year, so a query made without touching the box is limited to that
    // year.
    list.year->setCurrentText(QString::number(QDate::currentDate().year()));
    list.query = ui::CommandButton(name + u"_query"_s, u"查询"_s, page);
    list.refresh = ui::CommandButton(name + u"_refresh"_s, u"刷新"_s, page);
    row->addWidget(new QLabel(u"指标文号"_s, page));
    row->addWidget(list.number);
    row->addWidget(new QLabel(u"年度"_s, page));
    row->addWidget(list.year);
    row->addWidget(list.query);
    row->addWidget(list.refresh);
    row->addStretch();
    layout->addLayout(row);
    list.grid = new ui::DataGrid(page);
    list.grid->setObjectName(name + u"_grid"_s);
    list.model = new ui::SqlGridModel(list.grid);
    list.grid->setModel(list.model);
    layout->addWidget(list.grid, 1);
    // The lambda keeps the address of the list, which must therefore be a member of the form and
    // not a local. actOnReviewRow also recognises the list by this address.
    OwnList *target = &list;
    connect(list.grid, &QAbstractItemView::clicked, this, [this, target](const QModelIndex &index) {
        // The field is looked up from the model at the click, so the test holds whatever position
        // the action column has. Clicks on other columns do nothing here.
        const QString field = target->model->field(index.column());
        if (field == u"budget_opera"_s || field == u"auditing_opera"_s)
            actOnReviewRow(*target, index.row());
    });
}

// The four pages must exist before this runs. Each buildReviewList call comes before the panels of
// its page, because page_second->layout() and page_review->layout() are null until it has created
// them.
void Tfrm_cgys::buildReviewPages()
{
    buildReviewList(sendList, page_send);
    connect(sendList.query, &QPushButton::clicked, this, [this] { showSendList(true); });
    connect(sendList.refresh, &QPushButton::clicked, this, [this] { showSendList(false); });
    buildReviewList(secondList, page_second);
    connect(secondList.query, &QPushButton::clicked, this, [this] { showSecondLevelList(true); });
    connect(secondList.refresh, &QPushButton::clicked, this, [this] { showSecondLevelList(false); });
    buildReviewList(reviewList, page_review);
    connect(reviewList.query, &QPushButton::clicked, this, [this] { showReviewList(true); });
    connect(reviewList.refresh, &QPushButton::clicked, this, [this] { showReviewList(false); });

    // the second-level review of one budget
    panel_second = Panel(u"panel_second"_s, page_second);
    auto *second = new QVBoxLayout(panel_second);
    // The grid has exactly one row from the start; actOnReviewRow replaces the cells of row 0 for
    // each budget opened.
    grid_secondBudget = new QTableWidget(1, int(SecondBudgetColumns().size()), panel_second);
    grid_secondBudget->setObjectName(u"grid_secondBudget"_s);
    QStringList captions;
    for (const auto &column : SecondBudgetColumns())
        captions << column.second;
    grid_secondBudget->setHorizontalHeaderLabels(captions);
    grid_secondBudget->setColumnHidden(0, true);   // 序号
    grid_secondBudget->verticalHeader()->hide();
    grid_secondBudget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Limits the grid to three header heights, for example 72 pixels with a header of 24, which
    // leaves room for the header, the one row and a scroll bar.
    grid_secondBudget->setMaximumHeight(grid_secondBudget->horizontalHeader()->sizeHint().height() * 3);
    second->addWidget(grid_secondBudget);
    auto *secondRow = new QHBoxLayout;
    ed_secondOpinion = Edit(u"ed_secondOpinion"_s, panel_second);
    secondRow->addWidget(new QLabel(u"输入审核意见："_s, panel_second));
    secondRow->addWidget(ed_secondOpinion, 1);
    AddOpinionChooser(secondRow, ed_secondOpinion, u"btn_secondChoose"_s, {u"同意"_s, u"不同意"_s});
    btn_secondPass = ui::CommandButton(u"btn_secondPass"_s, u"通过"_s, panel_second);
    btn_secondReturn = ui::CommandButton(u"btn_secondReturn"_s, u"退回"_s, panel_second);
    btn_secondBack = ui::CommandButton(u"btn_secondBack"_s, u"返回"_s, panel_second);
    for (QPushButton *button : {btn_secondPass, btn_secondReturn, btn_secondBack})
        secondRow->addWidget(button);
    second->addLayout(secondRow);
    page_second->layout()->addWidget(panel_second);
    // Nothing is passed yet at this click: it opens the recipient list, and sendToRecipient does
    // the work once a recipient is confirmed.
    connect(btn_secondPass, &QPushButton::clicked, this, [this] { openRecipients(Sending::PassAtSecondLevel); });
    connect(btn_secondReturn, &QPushButton::clicked, this, &Tfrm_cgys::returnAtSecondLevel);
    // Reloading the list also closes this panel, since showSecondLevelList hides it and brings the
    // grid back.
    connect(btn_secondBack, &QPushButton::clicked, this, [this] { showSecondLevelList(false); });

    // the review page's opinion panel
    panel_opinion = Panel(u"panel_opinion"_s, page_review);
    auto *opinion = new QHBoxLayout(panel_opinion);
    ed_reviewOpinion = Edit(u"ed_reviewOpinion"_s, panel_opinion);
    opinion->addWidget(new QLabel(u"输入审核意见："_s, panel_opinion));
    opinion->addWidget(ed_reviewOpinion, 1);
    AddOpinionChooser(opinion, ed_reviewOpinion, u"btn_reviewChoose"_s, {u"通过"_s, u"拒绝"_s});
    btn_reviewPass = ui::CommandButton(u"btn_reviewPass"_s, u"通过"_s, panel_opinion);
    btn_reviewReturn = ui::CommandButton(u"btn_reviewReturn"_s, u"退回"_s, panel_opinion);
    btn_reviewBack = ui::CommandButton(u"btn_reviewBack"_s, u"返回"_s, panel_opinion);
    for (QPushButton *button : {btn_reviewPass, btn_reviewReturn, btn_reviewBack})
        opinion->addWidget(button);
    page_review->layout()->addWidget(panel_opinion);
    connect(btn_reviewPass, &QPushButton::clicked, this, [this] { openRecipients(Sending::PassOn); });
    connect(btn_reviewReturn, &QPushButton::clicked, this, &Tfrm_cgys::returnAtReview);
    // The words are closed as well as the panel: their own flag outlasts the hiding of the panel,
    // and they would be open again at the next budget.
    connect(btn_reviewBack, &QPushButton::clicked, this, [this] {
        closeReviewChooser();
        panel_opinion->hide();
    });

    // one recipient list, shown on the page it serves
    panel_recipients = Panel(u"panel_recipients"_s, this);
    auto *recipients = new QVBoxLayout(panel_recipients);
    list_recipients = new QTableWidget(0, 1, panel_recipients);
    list_recipients->setObjectName(u"list_recipients"_s);
    list_recipients->setHorizontalHeaderLabels({u"请选择要发送至的人"_s});
    list_recipients->horizontalHeader()->setStretchLastSection(true);
    list_recipients->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_recipients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recipients->addWidget(list_recipients);
    auto *recipientButtons = new QHBoxLayout;
    btn_recipientSend = ui::CommandButton(u"btn_recipientSend"_s, u"发送"_s, panel_recipients);
    btn_recipientCancel = ui::CommandButton(u"btn_recipientCancel"_s, u"取消"_s, panel_recipients);
    recipientButtons->addWidget(btn_recipientSend);
    recipientButtons->addWidget(btn_recipientCancel);
    recipients->addLayout(recipientButtons);
    ui::DragWithHandle(panel_recipients, panel_recipients);
    connect(btn_recipientSend, &QPushButton::clicked, this, &Tfrm_cgys::sendToRecipient);
    // Cancelling only hides the panel. The chosen budget stays set, and the next openRecipients
    // replaces the pending kind of sending.
    connect(btn_recipientCancel, &QPushButton::clicked, panel_recipients, &QWidget::hide);

    // import
    auto *import = new QVBoxLayout(page_import);
    grid_import = new ui::DataGrid(page_import);
    grid_import->setObjectName(u"grid_import"_s);
    model_import = new ui::SqlGridModel(grid_import);
    grid_import->setModel(model_import);
    btn_upload = ui::CommandButton(u"btn_upload"_s, u"上传文件"_s, page_import);
    import->addWidget(btn_upload, 0, Qt::AlignLeft);
    import->addWidget(grid_import, 1);
    // Created here but added to the layout after the upload panel, which puts it at the foot of
    // the page.
    pb_import = new QProgressBar(page_import);
    pb_import->setObjectName(u"pb_import"_s);
    pb_import->setValue(0);
    connect(btn_upload, &QPushButton::clicked, this, &Tfrm_cgys::openUpload);
    // Clicks on every column are passed on with their field name; actOnStagedFile ignores fields
    // that are no command.
    connect(grid_import, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        actOnStagedFile(index.row(), model_import->field(index.column()));
    });
    panel_upload = Panel(u"panel_upload"_s, page_import);
    auto *upload = new QVBoxLayout(panel_upload);
    // Adds one captioned row to the upload panel, so the order of the calls below is the order on
    // screen. The lambda captures locals by reference and must not be kept beyond this method.
    const auto line = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(caption, panel_upload));
        row->addWidget(field, 1);
        if (extra)
            row->addWidget(extra);
        upload->addLayout(row);
    };
    ed_ifname = Edit(u"ed_ifname"_s, panel_upload);
    ed_ifpath = Edit(u"ed_ifpath"_s, panel_upload);
    // The path can only be set through chooseSheet, which keeps it in step with the file name it
    // proposes.
    ed_ifpath->setReadOnly(true);
    btn_browse = ui::CommandButton(u"btn_browse"_s, u"浏览..."_s, panel_upload);
    ed_ifno = Edit(u"ed_ifno"_s, panel_upload);
    line(u"文件名称："_s, ed_ifname);
    line(u"文    件："_s, ed_ifpath, btn_browse);
    line(u"预算指标文号："_s, ed_ifno);
    pb_upload = new QProgressBar(panel_upload);
    pb_upload->setObjectName(u"pb_upload"_s);
    pb_upload->setValue(0);
    upload->addWidget(pb_upload);
    auto *uploadButtons = new QHBoxLayout;
    btn_uploadBack = ui::CommandButton(u"btn_uploadBack"_s, u"返回"_s, panel_upload);
    btn_uploadGo = ui::CommandButton(u"btn_uploadGo"_s, u"上传"_s, panel_upload);
    uploadButtons->addStretch();
    uploadButtons->addWidget(btn_uploadBack);
    uploadButtons->addWidget(btn_uploadGo);
    upload->addLayout(uploadButtons);
    import->addWidget(panel_upload);
    import->addWidget(pb_import);
    connect(btn_browse, &QPushButton::clicked, this, [this] {
        const QString path = ui::AskOpenFileName(
            this, {ui::FileKind::Spreadsheet, u"预算指标文件"_s, u"Excel 文件 (*.xls *.xlsx)"_s});
        // An empty path leaves the earlier choice as it is.
        if (!path.isEmpty())
            chooseSheet(path);
    });
    connect(btn_uploadBack, &QPushButton::clicked, panel_upload, &QWidget::hide);
    connect(btn_uploadGo, &QPushButton::clicked, this, &Tfrm_cgys::uploadSheet);
}

// Sets the page directly because this page shows no path line. The operator's level is read again
// at each opening. The list has its own run() call, so it is loaded whatever the result of reading
// the level.
void Tfrm_cgys::openReviewPage()
{
    Pages->setCurrentWidget(page_review);
    Label_path->hide();
    run([&] { StatusPanels[6]->setText(BudgetOperatorLevel(db(), session())); });
    showReviewList(false);
}

void Tfrm_cgys::openSendList()
{
    showPage(page_send, u"预算指标管理>>预算指标审核列表"_s);
    showSendList(false);
}

void Tfrm_cgys::openSecondLevelList()
{
    showPage(page_second, u"预算指标管理>>预算指标审核列表"_s);
    showSecondLevelList(false);
}

void Tfrm_cgys::openImportPage()
{
    showPage(page_import, u"预算指标管理>>预算指标导入列表"_s);
    showStagedFiles();
}

// Unfiltered, the default filter is passed and the number and year boxes are not read, though they
// keep their contents. The label given to OwnBudgets is the word for sending, where the modify and
// delete lists have their own.
void Tfrm_cgys::showSendList(bool filtered)
{
    BudgetFilter filter;
    if (filtered)
        filter = {sendList.number->text().trimmed(), sendList.year->currentText()};
    run([&] { SetList(sendList.grid, sendList.model, db(), OwnBudgets(operatorName(), filter, u"发送"_s), SendColumns()); });
}

// Also the way back from the review of one budget: the panel is closed and the grid shown before
// the query runs, so the page returns to its list even if the query fails.
void Tfrm_cgys::showSecondLevelList(bool filtered)
{
    panel_second->hide();
    secondList.grid->show();
    run([&] {
        SetList(secondList.grid, secondList.model, db(),
                filtered ? SecondLevelBudgets(session(), secondList.number->text().trimmed(), secondList.year->currentText())
                         : SecondLevelBudgets(session()),
                SendColumns());
    });
}

// The two cases come from different queries: ReviewInbox with number and year, ReviewLevelList for
// the operator's level. Both have to deliver the auditing_ fields, which the columns and
// actOnReviewRow rely on.
void Tfrm_cgys::showReviewList(bool filtered)
{
    run([&] {
        SetList(reviewList.grid, reviewList.model, db(),
                filtered ? ReviewInbox(session(), reviewList.number->text().trimmed(), reviewList.year->currentText())
                         : ReviewLevelList(db(), session()),
                ReviewColumns());
    });
}

// One handler for three lists. The review list opens the opinion panel, the send list goes
// straight to the recipients, and the second-level list opens the one-budget panel. In each case
// the budget is only remembered here; the change to it follows from a later button.
void Tfrm_cgys::actOnReviewRow(OwnList &list, int row)
{
    const QString number =
        list.model->rawValue(row, &list == &reviewList ? u"auditing_no"_s : u"budget_no"_s).toString();
    // A row without a number names no budget, so the click is dropped before any question is
    // asked.
    if (number.isEmpty())
        return;
    // The list is told by its address. This branch leaves m_chosenLoaded alone, as PassBudgetOn
    // and ReturnBudgetAtLevel take only the number.
    if (&list == &reviewList) {
        if (!confirm(ui::Question::Change, u"确定要上报： "_s + number + u" 数据吗？"_s))
            return;
        m_chosen = number;
        ed_reviewOpinion->clear();
        panel_opinion->show();
        return;
    }
    if (!confirm(ui::Question::Change, u"该预算指标是否发送？"_s))
        return;
    m_chosen = number;
    // Has to be read before the list is reloaded below, because row is a position in the model as
    // it stands now.
    m_chosenLoaded = listedRow(list, row);
    if (&list == &sendList) {
        // The recipient panel is not modal: this call returns as soon as it is shown, and the
        // reload runs behind it. The sending itself starts from the panel's button.
        openRecipients(Sending::ToSecondLevel);
        showSendList(false);
        return;
    }
    Label_path->setText(u"预算指标管理>>其他预算指标列表"_s);
    const Columns &columns = SecondBudgetColumns();
    // Three fields need their own text: the date is cut to the day, the amount is formatted as the
    // list shows it, and column 0 gets the row's position counted from 1, so row 4 gives "5". The
    // rest is plain text, empty where the value is null.
    for (int c = 0; c < columns.size(); ++c) {
        const QString &field = columns.at(c).first;
        const QVariant value = list.model->rawValue(row, field);
        QString text;
        if (field == u"budget_date"_s)
            text = DayText(value);
        else if (field == u"budget_inputsum"_s)
            text = list.model->displayText(list.model->fieldIndex(field), value);
        else if (c == 0)
            text = QString::number(row + 1);
        else
            text = value.toString();
        // The table takes ownership of the new item and deletes the one it replaces.
        grid_secondBudget->setItem(0, c, new QTableWidgetItem(text));
    }
    ed_secondOpinion->clear();
    secondList.grid->hide();
    panel_second->show();
}

// Picks the level whose operators are offered, then loads and shows them. Sending from the send
// list asks for level 2, passing at the second level for level 3, and passing on for the
// operator's own level plus one: an operator of level 3 gets the names of level 4.
void Tfrm_cgys::openRecipients(Sending sending)
{
    QString level = u"2"_s;
    if (sending == Sending::PassAtSecondLevel)
        level = u"3"_s;
    QStringList names;
    // The level and the names are both read inside run(). If that fails, the panel and the pending
    // kind of sending stay as they were.
    if (!run([&] {
            if (sending == Sending::PassOn)
                level = QString::number(BudgetOperatorLevel(db(), session()).toInt() + 1);
            names = BudgetRecipients(db(), level);
        }))
        return;
    m_sending = sending;
    list_recipients->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        list_recipients->setItem(i, 0, new QTableWidgetItem(names.at(i)));
    // The first name is preselected, so the send button has a recipient without a further click.
    if (!names.isEmpty())
        list_recipients->setCurrentCell(0, 0);
    // The size must be settled before the move, as the centring uses it: a panel 300 wide in a
    // form 1000 wide lands at x = 350.
    panel_recipients->adjustSize();
    panel_recipients->move((width() - panel_recipients->width()) / 2, (height() - panel_recipients->height()) / 2);
    // The panel is a sibling of the form's other widgets and could lie under them without this.
    panel_recipients->raise();
    panel_recipients->show();
}

// Carries out what openRecipients recorded in m_sending, on the budget in m_chosen. When a
// question is declined or the database call fails, the method returns with the panel still open,
// so the operator can choose again or cancel. Only after success is the panel hidden and the list
// reloaded.
void Tfrm_cgys::sendToRecipient()
{
    const QTableWidgetItem *item = list_recipients->currentItem();
    // With no current row the recipient is an empty text.
    const QString recipient = item ? item->text() : QString();
    switch (m_sending) {
    case Sending::ToSecondLevel:
        if (!confirm(ui::Question::Change, u"该预算指标是否发送？"_s))
            return;
        if (!run([&] { SendBudget(db(), session(), m_chosen, m_chosenLoaded, recipient); }))
            return;
        inform(u"发送成功"_s);
        panel_recipients->hide();
        showSendList(false);
        return;
    case Sending::PassAtSecondLevel:
        if (!confirm(ui::Question::Change, u"该预算指标确定要发送？"_s))
            return;
        if (!run([&] {
                // The opinion is read at this moment, so edits made while the recipient list is
                // open still count.
                PassBudgetAtSecondLevel(db(), session(), m_chosen, m_chosenLoaded, ed_secondOpinion->text(), recipient);
            }))
            return;
        inform(u"发送成功"_s);
        panel_recipients->hide();
        showSecondLevelList(false);
        return;
    case Sending::PassOn:
        // No question here: actOnReviewRow asked it before opening the opinion panel.
        if (!run([&] { PassBudgetOn(db(), session(), m_chosen, ed_reviewOpinion->text(), recipient); }))
            return;
        inform(u"发送上报成功"_s);
        panel_recipients->hide();
        panel_opinion->hide();
        showReviewList(false);
        return;
    // The value before any recipient list has been opened; there is nothing to send.
    case Sending::None:
        break;
    }
}

void Tfrm_cgys::returnAtSecondLevel()
{
    if (!confirm(ui::Question::Change, u"确定要将此该预算指标退回？"_s))
        return;
    // On failure the panel stays with its budget and opinion; on success the reload closes it.
    if (run([&] { ReturnBudgetAtSecondLevel(db(), session(), m_chosen, m_chosenLoaded); }))
        showSecondLevelList(false);
}

void Tfrm_cgys::closeReviewChooser()
{
    // The search goes by the object name set in AddOpinionChooser; if either name changes alone,
    // the words are no longer found and stay open.
    if (auto *words = panel_opinion->findChild<QWidget *>(u"btn_reviewChoose_words"_s))
        words->hide();
}

void Tfrm_cgys::returnAtReview()
{
    closeReviewChooser();
    if (run([&] { ReturnBudgetAtLevel(db(), session(), m_chosen, ed_reviewOpinion->text()); }))
        inform(u"发送退回成功"_s);
}

void Tfrm_cgys::showStagedFiles()
{
    run([&] { SetList(grid_import, model_import, db(), StagedBudgetFiles(), ImportColumns()); });
}

// Starts each upload with empty fields, so no path or number of an earlier file is carried over.
void Tfrm_cgys::openUpload()
{
    Label_path->setText(u"预算指标管理>>预算导入>>预算指标文件上传"_s);
    for (QLineEdit *edit : {ed_ifname, ed_ifpath, ed_ifno})
        edit->clear();
    panel_upload->show();
}

void Tfrm_cgys::chooseSheet(const QString &path)
{
    ed_ifpath->setText(path);
    // Proposes the name without its folder, "budget.xls" for "/data/budget.xls". The name field
    // stays editable, so the operator may store the file under another name.
    ed_ifname->setText(QFileInfo(path).fileName());
}

void Tfrm_cgys::uploadSheet()
{
    if (!confirm(ui::Question::Change, u"确定要上传该文件吗？"_s))
        return;
    // Name and number lose their outer blanks; the path is passed exactly as chosen.
    const BudgetUpload upload{ed_ifname->text().trimmed(), ed_ifpath->text(), ed_ifno->text().trimmed()};
    showProgressText(u"正在打开excel,请稍等..."_s);
    const bool uploaded = run([&] {
        // The callback runs during the upload. A call with done at 0 changes the status text from
        // starting Excel to opening the file; every call moves the bar.
        UploadBudgetSheet(db(), upload, QDate::currentDate(), [this](int done, int total) {
            if (done == 0)
                showProgressText(u"正在打开文件,请稍等...."_s);
            ShowProgress(pb_upload, done, total);
        });
    });
    // Text and bar are cleared before the result is tested, so a failed upload leaves no stale
    // progress.
    showProgressText({});
    pb_upload->setValue(0);
    // After a failure the panel stays open with its entries for another attempt.
    if (!uploaded)
        return;
    panel_upload->hide();
    showStagedFiles();
}

void Tfrm_cgys::actOnStagedFile(int row, const QString &field)
{
    const QString number = model_import->rawValue(row, u"if_no"_s).toString();
    // Both number and upload time must be present for a row to count as a staged file; otherwise
    // the click is ignored.
    if (number.isEmpty() || model_import->rawValue(row, u"if_date"_s).toString().isEmpty())
        return;
    if (field == u"if_opera_del"_s) {
        if (!confirm(ui::Question::Remove, u"确定要删除该预算指标文件？"_s))
            return;
        if (run([&] { DeleteStagedBudgetFile(db(), number); }))
            inform(u"删除成功"_s);
        // Reloads after a failed delete too, so the list shows what is stored now. Declining the
        // question returns earlier, without a reload.
        showStagedFiles();
    } else if (field == u"if_opera_in"_s) {
        if (!confirm(ui::Question::Change, u"确定要导入该预算指标文件？"_s))
            return;
        // The result is not tested: the list is reloaded after success and failure alike. The file
        // is identified by its number alone, and its progress goes to the page's own bar.
        run([&] {
            ImportStagedBudgetFile(db(), session(), number, QDate::currentDate(),
                                   [this](int done, int total) { ShowProgress(pb_import, done, total); });
        });
        showStagedFiles();
    }
}

}  // namespace quorin::workflow
