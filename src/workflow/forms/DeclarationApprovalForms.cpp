/*
 * Builds the four windows of the older disposal approval and joins them to the logic functions
 * that read and write the declarations. In the approval windows a click on a unit loads its
 * declarations into a scratch run, a click on a mark cell changes that run, and approving works on
 * the same run, so unit, run and grid have to stay in step. The receipt window hands a folder and
 * a unit to the import, and the query window fills two models that its four pages share. Apart
 * from the scratch clean-up in the destructor, database work goes through run(), and a false
 * result leaves the lists as they were.
 */
#include "workflow/forms/DeclarationApprovalForms.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/common/FileDialog.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"
#include "workflow/forms/WorkflowGrids.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The work list's columns in display order. wid and id have no caption because showWorkRows hides
// them, but wid has to stay in the list: toggleMark reads it back from the grid to name the row it
// marks.
const QStringList kWorkFields{u"wid"_s,      u"id"_s,       u"code"_s,     u"name"_s,        u"classifyno"_s,
                              u"num"_s,      u"price"_s,    u"total"_s,    u"optiondate"_s,  u"username"_s,
                              u"dutyman"_s,  u"buydate"_s,  u"accountdate"_s, u"zgsh"_s,     u"abstract"_s,
                              u"specify"_s};

// One caption table serves both the work list and the query pages, so it also holds fields that
// kWorkFields lacks, such as fileno, ps_data and spyj. A field added to either list needs its
// caption here.
const QHash<QString, QString> kFieldCaptions{
    {u"code"_s, u"编号"_s},
    {u"name"_s, u"名称"_s},         {u"classifyno"_s, u"分类号"_s},  {u"num"_s, u"数量"_s},
    {u"price"_s, u"单价"_s},        {u"total"_s, u"金额"_s},         {u"optiondate"_s, u"登记日期"_s},
    {u"username"_s, u"使用人"_s},   {u"dutyman"_s, u"保管人"_s},     {u"buydate"_s, u"购置日期"_s},
    {u"accountdate"_s, u"入账日期"_s}, {u"zgsh"_s, u"审核"_s},       {u"abstract"_s, u"备注"_s},
    {u"specify"_s, u"规格型号"_s},  {u"fileno"_s, u"批准文号"_s},    {u"ps_data"_s, u"审批日期"_s},
    {u"spyj"_s, u"审批意见"_s},     {u"sb_data"_s, u"申报日期"_s},   {u"dwbm"_s, u"单位编码"_s},
    {u"cxsj"_s, u"处置时间"_s},     {u"cxtj"_s, u"处置途径"_s}};

// The captions of the declarations' columns, the card number of either register among them.
QHash<QString, QString> Captions()
{
    // The shared table is const, so the key columns go into a copy. Their names come from
    // DeclarationKeyColumn and may differ by kind, yet both read "编号", as the code column does.
    QHash<QString, QString> captions = kFieldCaptions;
    for (DeclarationKind kind : {DeclarationKind::Equipment, DeclarationKind::Furniture})
        captions.insert(DeclarationKeyColumn(kind), u"编号"_s);
    return captions;
}

// The unit list's steps "上级" (BitBtn6) and "下级" (BitBtn7) and its red summary units, or (not
// navigable) the list as it was opened, uncoloured.
void ShapeUnitList(ui::UnitListPanel *units, bool navigable)
{
    // The step buttons are hidden rather than left out when the list is not navigable, so
    // upButton() and downButton() can be used in both cases.
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    units->upButton()->setVisible(navigable);
    units->downButton()->setVisible(navigable);
    if (!navigable)
        units->model()->setSummaryMark({}, {});
}

// The plain list, without a search box, for the approval windows. The receipt and query windows
// take SearchableUnitList instead; both go through ShapeUnitList, so the buttons' names and
// colouring follow the same rule.
ui::UnitListPanel *UnitList(const db::Database &db, const Session &session, QWidget *parent, bool navigable)
{
    auto *units = new ui::UnitListPanel(db, session, parent);
    ShapeUnitList(units, navigable);
    return units;
}

// The unit list under the quick search of unit names ("模糊查找", Edit_unitsearch and the button
// of the caption given); the search reopens the list on the units whose names hold the words.
ui::UnitPane *SearchableUnitList(ui::Form &form, QWidget *parent, bool navigable, const QString &searchCaption)
{
    // The pane carries the list and the search box together. Callers keep pane->units for the
    // current unit and place the pane itself in their layout.
    auto *pane = new ui::UnitPane(form.db(), form.session(), parent, u"PageControl_units"_s);
    ui::UnitPane::ListPage page;
    page.caption = u"单位"_s;
    page.pageName = u"TabSheet_units"_s;
    page.search = true;
    page.searchLabel = u"模糊查找"_s;
    page.searchEdit = u"Edit_unitsearch"_s;
    page.searchButton = u"Button_unitsearch"_s;
    page.searchCaption = searchCaption;
    ShapeUnitList(pane->addListPage(page), navigable);
    // The form is the connection's context object, so the slot is dropped when either the pane or
    // the form is destroyed, and the captured reference and pointer are not used after that.
    QObject::connect(pane, &ui::UnitPane::searchAsked, &form, [&form, pane] {
        QString message;
        bool found = false;
        // Three outcomes are kept apart. If run() fails, nothing more is said here; if units are
        // found, the list has already been reopened; if none are found, the operator sees the
        // message openByNames left, unless it is empty.
        if (form.run([&] { found = pane->units->openByNames(pane->searchEdit->text(), &message); }) && !found &&
            !message.isEmpty())
            form.inform(message);
    });
    return pane;
}

// The columns of a query page: the id, the columns of the kind, then the approval's own fields.
// The constructor and query() both take them from here, so the headings shown before the first
// query are the same as those of the result.
QStringList QueryFields(DeclarationKind kind)
{
    return QStringList{u"id"_s} + DeclarationColumns(kind) +
           QStringList{u"zgsh"_s, u"fileno"_s, u"ps_data"_s, u"spyj"_s, u"sb_data"_s};
}

}  // namespace

// Builds the window for one kind of declaration. The kind is fixed for the window's life: it sets
// Button2's caption here and is passed on with each load and approval.
DeclarationApprovalForm::DeclarationApprovalForm(const ui::FormContext &context, DeclarationKind kind, QWidget *parent)
    : Form(context, parent), m_kind(kind)
{
    setWindowTitle(u"汇总单位报损审核管理"_s);
    session().UnitCodeList.clear();
    auto *outer = new QVBoxLayout(this);
    auto *body = new QSplitter(this);
    units = UnitList(db(), session(), body, true);
    body->addWidget(units);
    DBGrid1 = new ui::DataGrid(body);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_rows = new ui::RowsGridModel(DBGrid1);
    m_rows->setCaptions(Captions());
    DBGrid1->setModel(m_rows);
    // An empty list gives the grid its headings before any unit is loaded. It has to come after
    // setModel, since showWorkRows works on both the model and DBGrid1.
    showWorkRows({});
    body->addWidget(DBGrid1);
    // Index 1 is the work list: it takes the extra width when the window grows, while the unit
    // list stays near its 260 pixels.
    body->setStretchFactor(1, 1);
    body->setSizes({260, 900});
    outer->addWidget(body, 1);
    setMainList(DBGrid1);

    auto *foot = new QHBoxLayout;
    foot->addWidget(new QLabel(u"审批日期:"_s, this));
    DateTimePicker1 = ui::NamedDateInput("DateTimePicker1", this, u"审批日期"_s);
    DateTimePicker1->setDate(QDate::currentDate());
    foot->addWidget(DateTimePicker1);
    foot->addStretch();
    // Only the caption depends on the kind; under either one the button approves just the marked
    // rows, and Button4 approves all of them.
    Button2 = ui::CommandButton(u"Button2"_s, kind == DeclarationKind::Equipment ? u"保存审批"_s : u"单次审批"_s, this);
    Button4 = ui::CommandButton(u"Button4"_s, u"全部审批"_s, this);
    auto *exit = ui::CommandButton(u"Button3"_s, u"退   出"_s, this);
    foot->addWidget(Button2);
    foot->addWidget(Button4);
    foot->addWidget(exit);
    outer->addLayout(foot);

    connect(Button2, &QPushButton::clicked, this, [this] { approve(false); });
    connect(Button4, &QPushButton::clicked, this, [this] { approve(true); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked index is ignored and the panel is asked for its current unit, so the code comes
    // from one place whichever cell of the row was hit.
    connect(units->grid(), &QAbstractItemView::clicked, this, [this] { loadUnit(units->currentUnitCode()); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The mark cell is recognised by its field name, not by its position, so kWorkFields can
        // be reordered without touching this handler.
        if (m_rows->field(index.column()) == u"zgsh"_s)
            toggleMark(index.row());
    });
    // Opening the unit only positions the list. No click is raised, so no declarations are loaded
    // and m_unit stays empty until the operator clicks a unit.
    run([this] { units->openUnit(session().CurUnitCode); });
    resize(1100, 640);
}

DeclarationApprovalForm::~DeclarationApprovalForm()
{
    // An empty run means there are no scratch rows to drop, as when the window is closed before a
    // unit was loaded.
    if (m_work.isEmpty())
        return;
    // A destructor is noexcept by default, so an exception leaving it would end the program. That
    // is why the failure is swallowed here and not passed on.
    try {
        DropScratchRun(db(), m_work);
    } catch (...) {
        // no connection: the rows go with the operator's next load two days on
    }
}

// Puts rows into the work list; the constructor, loadUnit, toggleMark and approve all come through
// here, so the two key columns are hidden again after each refill. Hidden columns remain in the
// model and can still be read by name.
void DeclarationApprovalForm::showWorkRows(const QList<QVariantMap> &rows)
{
    ShowMapRows(*m_rows, kWorkFields, rows);
    DBGrid1->setColumnVisible(u"wid"_s, false);
    DBGrid1->setColumnVisible(u"id"_s, false);
}

// Loads a unit's declarations into this window's scratch run and shows them. m_unit and the rows
// change together, and only after success: if unit A is shown and loading B fails, m_unit is still
// A and the grid still lists A's rows.
void DeclarationApprovalForm::loadUnit(const QString &unit)
{
    QList<QVariantMap> rows;
    if (!run([&] { rows = LoadWorkRows(db(), session(), unitScopeWithSubunits(), m_kind, unit, m_work); }))
        return;
    m_unit = unit;
    showWorkRows(rows);
}

// Flips one row's mark in the scratch run, then reads the whole run back, so the grid shows what
// is stored and not what was clicked. If either step fails, the grid keeps its former rows.
void DeclarationApprovalForm::toggleMark(int row)
{
    // The method is public, so the row need not come from a click; an index outside the model is
    // ignored.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const qint64 wid = DBGrid1->value(row, u"wid"_s).toLongLong();
    // Anything other than ApprovedMark counts as unmarked. A row with an empty zgsh gets the mark,
    // a second click gives the empty string again, and some other text would be replaced by the
    // mark.
    const QString mark = DBGrid1->value(row, u"zgsh"_s).toString() == ApprovedMark ? QString() : ApprovedMark;
    QList<QVariantMap> rows;
    if (run([&] {
            MarkWorkRow(db(), m_work, wid, mark);
            rows = WorkRows(db(), m_work);
        }))
        showWorkRows(rows);
}

// Approves the marked rows, or all rows when all is true, of the unit loaded last. The order is
// permission, number, opinion, then the write, so leaving at any earlier step changes nothing.
void DeclarationApprovalForm::approve(bool all)
{
    // Asked before the two questions, so that an operator who may not approve this unit does not
    // type answers in vain.
    if (!run([&] { RequireApprovalAllowed(db(), session(), unitScopeWithSubunits(), m_unit); }))
        return;
    const ui::FormPrompts &prompts = context().prompts;
    // Cancel on either question cancels the approval
    QString fileno;
    // A false result means the question was cancelled. An empty answer that was confirmed is not
    // stopped here and goes on as an empty string.
    if (!prompts.askText(this, u"提  示！"_s, u"请输入批文号："_s, fileno))
        return;
    QString opinion;
    if (!prompts.askText(this, u"提  示！"_s, u"请输入审批意见："_s, opinion))
        return;
    int approved = 0;
    if (!run([&] {
            // The date is read inside run() and ahead of ApproveWorkRows, so if checkedDate
            // throws, no row is approved.
            const ApprovalAnswers answers{fileno.trimmed(), opinion.trimmed(), DateTimePicker1->checkedDate()};
            approved = ApproveWorkRows(db(), session(), unitScopeWithSubunits(), m_kind, m_unit, answers, all, m_work);
        }))
        return;
    // The list is emptied and not reloaded, while m_unit is kept: the unit has to be clicked again
    // to show what is left. With three rows approved the message begins "已审批3条申报数据".
    showWorkRows({});
    inform(u"已审批%1条申报数据。数据保存完成！请重新更新未审核数据？"_s.arg(approved));
}

// The equipment variant: the base class does all the work, and this adds the kind and the object
// name.
Tfrm_bshs::Tfrm_bshs(const ui::FormContext &context, QWidget *parent)
    : DeclarationApprovalForm(context, DeclarationKind::Equipment, parent)
{
    setObjectName(u"Tfrm_bshs"_s);
}

// The furniture variant. The kind is fixed here, so the house and land commands, which open this
// same form, work with the furniture kind too.
Tfrm_bsjjhs::Tfrm_bsjjhs(const ui::FormContext &context, QWidget *parent)
    : DeclarationApprovalForm(context, DeclarationKind::Furniture, parent)
{
    setObjectName(u"Tfrm_bsjjhs"_s);
}

Tfrm_czsbjs::Tfrm_czsbjs(const ui::FormContext &context, QWidget *parent)
    : Form(context, parent)
{
    setObjectName(u"Tfrm_czsbjs"_s);
    setWindowTitle(u"资产处置申报接收"_s);
    session().UnitCodeList.clear();
    auto *outer = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(u"文件夹："_s, this));
    // A plain line edit holds the folder, so a path can be typed as well as picked. Label1 repeats
    // each change of its text, whichever way it came.
    DirectoryListBox1 = ui::NamedLineEdit("DirectoryListBox1", this);
    folderRow->addWidget(DirectoryListBox1, 1);
    auto *pick = ui::CommandButton(u"DriveComboBox1"_s, u"..."_s, this);
    folderRow->addWidget(pick);
    outer->addLayout(folderRow);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    outer->addWidget(Label1);
    // This list is navigable, since its current row decides which unit receives the declarations.
    ui::UnitPane *pane = SearchableUnitList(*this, this, true, u"查  询"_s);
    units = pane->units;
    outer->addWidget(pane, 1);
    setMainList(units->grid());
    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(u"接收单位"_s, this));
    Label3 = new QLabel(this);
    Label3->setObjectName(u"Label3"_s);
    unitRow->addWidget(Label3, 1);
    outer->addLayout(unitRow);
    Label_result = new QLabel(this);
    Label_result->setObjectName(u"Label_result"_s);
    outer->addWidget(Label_result);
    auto *foot = new QHBoxLayout;
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"删除原有数据"_s, this);
    foot->addWidget(CheckBox1);
    foot->addStretch();
    auto *equipment = ui::CommandButton(u"Button1"_s, u"设 备"_s, this);
    auto *furniture = ui::CommandButton(u"Button3"_s, u"家具"_s, this);
    auto *exit = ui::CommandButton(u"Button2"_s, u"退 出"_s, this);
    // no behaviour is known for "其 他": it stands in the row, not offered
    auto *other = ui::CommandButton(u"Button_other"_s, u"其 他"_s, this);
    other->setEnabled(false);
    // The layout order is set here, not by the order of creation: the disabled button stands
    // before the exit button although it was made after it.
    for (QPushButton *b : {equipment, furniture, other, exit})
        foot->addWidget(b);
    outer->addLayout(foot);

    connect(pick, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(DirectoryListBox1, &QLineEdit::textChanged, Label1, &QLabel::setText);
    connect(units, &ui::UnitListPanel::currentUnitChanged, Label3, &QLabel::setText);
    connect(equipment, &QPushButton::clicked, this, [this] { receive(DeclarationKind::Equipment); });
    connect(furniture, &QPushButton::clicked, this, [this] { receive(DeclarationKind::Furniture); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    run([this] { units->openUnit(session().CurUnitCode); });
    // Label3 otherwise changes only on currentUnitChanged. Setting it once by hand makes it right
    // even if opening the unit raised no such signal.
    Label3->setText(units->currentUnitCode());
    resize(700, 560);
}

void Tfrm_czsbjs::chooseFolder()
{
    // The dialog starts in the folder already entered, or in the program's start folder for
    // database files while the box is empty.
    const QString folder = QFileDialog::getExistingDirectory(
        this, u"选择处置申报表所在的文件夹"_s,
        DirectoryListBox1->text().isEmpty() ? ui::StartFolder(ui::FileKind::Database) : DirectoryListBox1->text());
    // A cancelled dialog returns an empty string; the folder entered before is then kept.
    if (!folder.isEmpty())
        DirectoryListBox1->setText(folder);
}

// Receives one kind of declaration table for the unit that is current in the list. The folder is
// only trimmed here; a blank or wrong one is passed on to ReceiveDeclarations as it is.
void Tfrm_czsbjs::receive(DeclarationKind kind)
{
    const QString folder = DirectoryListBox1->text().trimmed();
    const QString unit = units->currentUnitCode();
    const bool replaceAll = CheckBox1->isChecked();
    int received = 0;
    // Cleared before the attempt, so a failed receipt does not leave the count of an earlier one
    // on screen.
    Label_result->clear();
    ui::TjfmNotice notice(kind == DeclarationKind::Equipment ? u"正在接收设备处置申报"_s : u"正在接收家具处置申报"_s, this);
    // The callback holds the notice by reference. That works because the notice is declared first
    // and lives until receive returns, which is after ReceiveDeclarations has finished with the
    // callback.
    const auto progress = [&notice](const QString &step) { notice.step(step); };
    if (run([&] {
            received = ReceiveDeclarations(db(), unitScopeWithSubunits(), kind, folder, unit, replaceAll, progress);
        }))
        Label_result->setText(u"已接收%1条申报。"_s.arg(received));
}

// Builds the query window: the unit pane on the left, the criteria above, the four result pages
// below. No query runs here, so the pages start with headings and no rows.
Tfrm_czsbb::Tfrm_czsbb(const ui::FormContext &context, QWidget *parent)
    : Form(context, parent)
{
    setObjectName(u"Tfrm_czsbb"_s);
    setWindowTitle(u"处置审批查询"_s);
    session().UnitCodeList.clear();
    auto *body = new QHBoxLayout(this);
    // the current unit is shown; the query covers every unit the operator sees
    ui::UnitPane *pane = SearchableUnitList(*this, this, false, u"回车"_s);
    pane->setMaximumWidth(260);
    units = pane->units;
    body->addWidget(pane);
    auto *outer = new QVBoxLayout;
    body->addLayout(outer, 1);
    auto *criteria = new QGridLayout;
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"处置审批日期"_s, this);
    // Both periods start as today to today. They have no effect until their check box is ticked,
    // because query() reads the dates only then.
    const ui::PeriodRow approved = ui::PeriodInputs(this, QDate::currentDate(), QDate::currentDate(),
                                                    {u"处置审批日期"_s, u"处置审批日期"_s}, {u"sp_sdata"_s, u"sp_enddata"_s});
    sp_sdata = approved.start;
    sp_enddata = approved.end;
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"处置申报日期"_s, this);
    const ui::PeriodRow declared = ui::PeriodInputs(this, QDate::currentDate(), QDate::currentDate(),
                                                    {u"处置申报日期"_s, u"处置申报日期"_s}, {u"sb_sdata"_s, u"sb_enddata"_s});
    sb_sdata = declared.start;
    sb_enddata = declared.end;
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"审批文号"_s, this);
    pwh = ui::NamedLineEdit("pwh", this);
    criteria->addWidget(CheckBox1, 0, 0);
    criteria->addWidget(sp_sdata, 0, 1);
    criteria->addWidget(new QLabel(u"至"_s, this), 0, 2);
    criteria->addWidget(sp_enddata, 0, 3);
    criteria->addWidget(CheckBox2, 1, 0);
    criteria->addWidget(sb_sdata, 1, 1);
    criteria->addWidget(new QLabel(u"至"_s, this), 1, 2);
    criteria->addWidget(sb_enddata, 1, 3);
    criteria->addWidget(CheckBox3, 2, 0);
    criteria->addWidget(pwh, 2, 1, 1, 3);
    auto *search = ui::CommandButton(u"Button1"_s, u"查询"_s, this);
    auto *exit = ui::CommandButton(u"Button3"_s, u"退出"_s, this);
    auto *print = ui::CommandButton(u"Button_print"_s, u"处置审批表"_s, this);
    criteria->addWidget(search, 0, 4);
    criteria->addWidget(exit, 1, 4);
    criteria->addWidget(print, 2, 4);
    // no layout or voucher data is known for the approval document and the voucher: not offered
    auto *approvalPrint = ui::CommandButton(u"Button_approvalprint"_s, u"打印处置批文"_s, this);
    auto *voucherPrint = ui::CommandButton(u"Button_voucherprint"_s, u"打印记帐凭证"_s, this);
    for (QPushButton *inert : {approvalPrint, voucherPrint})
        inert->setEnabled(false);
    criteria->addWidget(approvalPrint, 0, 5);
    criteria->addWidget(voucherPrint, 1, 5);
    outer->addLayout(criteria);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Two models serve four grids. They belong to the form and not to a grid, since the furniture
    // model is shown by three pages.
    m_equipment = new ui::RowsGridModel(this);
    m_furniture = new ui::RowsGridModel(this);
    for (ui::RowsGridModel *model : {m_equipment, m_furniture})
        model->setCaptions(Captions());
    ShowMapRows(*m_equipment, QueryFields(DeclarationKind::Equipment), {});
    ShowMapRows(*m_furniture, QueryFields(DeclarationKind::Furniture), {});
    const QList<std::pair<QString, QString>> tabs{{u"TabSheet1"_s, u"设备处置审批查询"_s},
                                                  {u"TabSheet2"_s, u"家具处置审批查询"_s},
                                                  {u"TabSheet4"_s, u"房屋处置审批查询"_s},
                                                  {u"TabSheet5"_s, u"土地处置审批查询"_s}};
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(tabs.at(i).first);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new ui::DataGrid(page);
        // The first two grids have names of their own; the others take i + 2 to match their tab
        // sheets: i = 2 gives DBGrid4 on TabSheet4, i = 3 gives DBGrid5 on TabSheet5.
        grid->setObjectName(i == 0 ? u"DBGrid1"_s : i == 1 ? u"DBGrid2"_s : u"DBGrid"_s + QString::number(i + 2));
        // Appended in tab order, which printPage relies on when it uses the current tab's index to
        // find the grid.
        m_grids << grid;
        // the house and land pages show the furniture result
        grid->setModel(i == 0 ? m_equipment : m_furniture);
        pageLayout->addWidget(grid);
        PageControl1->addTab(page, tabs.at(i).second);
        if (i == 0)
            DBGrid1 = grid;
        else if (i == 1)
            DBGrid2 = grid;
    }
    outer->addWidget(PageControl1, 1);
    setMainList(DBGrid1);
    connect(search, &QPushButton::clicked, this, [this] { query(); });
    connect(print, &QPushButton::clicked, this, [this] { printPage(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    run([this] { units->openUnit(session().CurUnitCode); });
    resize(1300, 640);
}

// Prints the active page's grid as it stands, under the tab's caption as title; it runs no query
// first. The house and land pages therefore print the rows of the last furniture query.
void Tfrm_czsbb::printPage()
{
    const int page = PageControl1->currentIndex();
    ui::PrintDBGrid(m_grids.value(page), PageControl1->tabText(page), {}, previewHandler());
}

// Fills the active page with the approved declarations that meet the ticked criteria. A criterion
// left unticked is not set in the query: with only CheckBox1 ticked, approvedBetween gets its two
// dates and declaredBetween stays as constructed.
void Tfrm_czsbb::query()
{
    const int page = PageControl1->currentIndex();
    if (page > 1)
        return;   // the house and land pages run no query of their own
    const DeclarationKind kind = page == 0 ? DeclarationKind::Equipment : DeclarationKind::Furniture;
    ApprovalQuery q;
    if (CheckBox3->isChecked())
        q.fileno = pwh->text().trimmed();
    QList<QVariantMap> rows;
    // The dates are read inside run(), before the database is asked, so if checkedDate throws, no
    // query is made and the page keeps its former rows.
    if (!run([&] {
            if (CheckBox1->isChecked())
                q.approvedBetween = std::pair{sp_sdata->checkedDate(), sp_enddata->checkedDate()};
            if (CheckBox2->isChecked())
                q.declaredBetween = std::pair{sb_sdata->checkedDate(), sb_enddata->checkedDate()};
            rows = ApprovedDeclarations(db(), unitScopeOfVisibleUnits(), kind, q);
        }))
        return;
    // Only the model of the queried kind is refilled. An equipment query leaves the furniture rows
    // alone, while a furniture query changes the furniture, house and land pages at once.
    ShowMapRows(page == 0 ? *m_equipment : *m_furniture, QueryFields(kind), rows);
}

}  // namespace quorin::workflow

#include "moc_DeclarationApprovalForms.cpp"
