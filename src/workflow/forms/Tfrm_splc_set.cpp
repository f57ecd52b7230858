/*
 * Builds a form with a navigation tree, two list pages and three floating panels, and carries
 * parameter sets and warnings between grids, input boxes and database. A tree click sets the level
 * or warning type that later loads and saves use. An edit click copies the row into a panel and
 * keeps its id and listed values in members; the save passes both on, and an empty id stands for a
 * new record. The class tree serves two callers, told apart by m_classTarget. Database work goes
 * through run: a false result leaves an open panel as it is, while a successful change reloads the
 * list.
 */
#include "workflow/forms/Tfrm_splc_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "workflow/forms/WorkflowGrids.h"
#include "workflow/logic/ApprovalParameters.h"
#include "workflow/logic/ClassTreeFile.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The names serve twice: as the fields of the grid and as the keys of the row snapshot that
// clickSetCell builds for editing and deleting. xg and sc are the cells whose clicks start the
// edit and the delete.
const QStringList kSetFields{u"id"_s,      u"name"_s,    u"ywlx"_s,    u"dwxz"_s, u"xy"_s, u"zclb"_s,
                             u"zclb_no"_s, u"zgtotal"_s, u"dwtotal"_s, u"xg"_s,   u"sc"_s};
// Used like kSetFields, but for warnings: a field left out here is missing from the grid and also
// from the snapshot handed to SaveWarning, DeleteWarning and ToggleWarning. A click on qidomh
// starts the toggle.
const QStringList kWarningFields{u"id"_s,   u"name"_s,      u"dwxz"_s, u"xy"_s, u"zclb"_s, u"ylje"_s,
                                 u"jczq"_s, u"setupflag"_s, u"xg"_s,   u"sc"_s, u"qidomh"_s};

// Replaces the whole list, so earlier ticks are lost unless their texts are passed in checked. A
// checked text that matches no item is ignored.
void FillCheckList(QListWidget *list, const QStringList &items, const QStringList &checked = {})
{
    list->clear();
    for (const QString &item : items) {
        // The constructor appends the item to the list, which then owns it.
        auto *entry = new QListWidgetItem(item, list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so unticked items need the
        // call too. On a list whose signals are not blocked this emits itemChanged.
        entry->setCheckState(checked.contains(item) ? Qt::Checked : Qt::Unchecked);
    }
}

// The texts come back in list order, not in the order of ticking; with nothing ticked the result
// is empty.
QStringList CheckedItems(const QListWidget *list)
{
    QStringList checked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->text();
    return checked;
}

// Each item whose state really changes emits itemChanged, which matters for lists connected by
// FollowAllItem.
void CheckAll(QListWidget *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Splits the comma-joined text of a grid cell so that it can be matched against list items: "A, B"
// gives "A" and "B". Empty parts are kept, so an empty text gives one empty string and not an
// empty list.
QStringList TrimmedCommaList(const QString &text)
{
    QStringList items;
    for (const QString &item : text.split(u','))
        items << item.trimmed();
    return items;
}

// While "全部" is checked, any change of a check mark checks the whole list.
void FollowAllItem(QListWidget *list)
{
    // Item 0 is taken as the all-item, so it must stay first. While it is ticked, unticking item 3
    // ticks item 3 again; to choose single items, item 0 has to be unticked first, which leaves
    // the other ticks as they are.
    QObject::connect(list, &QListWidget::itemChanged, list, [list](QListWidgetItem *) {
        if (list->count() == 0 || list->item(0)->checkState() != Qt::Checked)
            return;
        // Without the blocker, each state that CheckAll changes would call this handler again.
        const QSignalBlocker block(list);
        CheckAll(list, true);
    });
}

// Adds the nodes depth first; a null parent makes them top-level items of the tree. The items are
// not auto-tristate, so ticking a parent leaves its children unticked, and takeCheckedClasses
// judges each node by its own tick.
void AddClassNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<UnitTreeNode> &nodes)
{
    for (const UnitTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        AddClassNodes(item, tree, node.children);
    }
}

}  // namespace

// DBGrid1 is created by buildSetPage, so that call has to come before setMainList. The tree's
// click handler uses pages and models created further down, which works because a click can arrive
// only after construction.
Tfrm_splc_set::Tfrm_splc_set(const ui::FormContext &context, QWidget *parent)
    : Form(context, parent)
{
    setObjectName(u"Tfrm_splc_set"_s);
    setWindowTitle(u"预警及审批流程参数设置"_s);
    auto *layout = new QHBoxLayout(this);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(220);
    // The node texts are also keys: a click hands the text to chooseNode, which looks it up with
    // LevelOfNode and WarningTypeOfNode. A text changed here has to be changed in those lookups as
    // well.
    auto *root = new QTreeWidgetItem(TreeView1, {u"参数设置"_s});
    auto *warnings = new QTreeWidgetItem(root, {u"预警参数配置"_s});
    new QTreeWidgetItem(warnings, {u"指标预警"_s});
    new QTreeWidgetItem(warnings, {u"时间预警"_s});
    auto *flow = new QTreeWidgetItem(warnings, {u"流程预警"_s});
    for (const QString &type : {u"资产购置"_s, u"资产处置"_s})
        new QTreeWidgetItem(flow, {type});
    auto *use = new QTreeWidgetItem(flow, {u"资产使用"_s});
    for (const QString &type : {u"资产出租"_s, u"资产出借"_s, u"资产担保"_s, u"资产对外投资"_s})
        new QTreeWidgetItem(use, {type});
    auto *levels = new QTreeWidgetItem(root, {u"流程审批参数配置"_s});
    for (const QString &level : {u"国家级"_s, u"省级"_s, u"市级"_s, u"县级"_s, u"乡级"_s})
        new QTreeWidgetItem(levels, {level});
    TreeView1->expandAll();
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { chooseNode(item->text(0)); });
    layout->addWidget(TreeView1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->addTab(buildSetPage(), u"审批参数设置"_s);
    PageControl1->addTab(buildWarningPage(), u"流程预警"_s);
    layout->addWidget(PageControl1, 1);
    // The panels are children of the form but not part of its layout, so they float over the pages
    // at the place setGeometry gives them. They also lie outside PageControl1, whose input is
    // ignored below.
    buildSetDialog();
    buildWarningDialog();

    buildClassPanel();
    setMainList(DBGrid1);
    // a set or a warning typed in its panel is asked about before Escape drops it with the window;
    // the search's boxes are no data
    trackTypedData();
    ignoreTypedInput(PageControl1);
    resize(1000, 640);
}

// Typing in the search boxes has no effect by itself: searchSets copies their texts into the
// filter when the search button is clicked.
QWidget *Tfrm_splc_set::buildSetPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"TabSheet1"_s);
    auto *layout = new QVBoxLayout(page);
    auto *criteria = new QGridLayout;
    Edit_name = ui::NamedLineEdit("Edit_name", page);
    ComboBox_ywlx = ui::NamedComboBox("ComboBox_ywlx", page, BusinessTypeChoices());
    ComboBox_ywlx->setCurrentText({});
    ComboBox_dwxz = ui::NamedComboBox("ComboBox_dwxz", page, UnitNatureChoices());
    ComboBox_dwxz->setCurrentText({});
    Edit_zclb = ui::NamedLineEdit("Edit_zclb", page);
    // The operator cannot type here; takeCheckedClasses fills the box with comma-joined class
    // names.
    Edit_zclb->setReadOnly(true);
    auto *pickClasses = ui::CommandButton(u"Button_zclb"_s, u"..."_s, page);
    connect(pickClasses, &QPushButton::clicked, this, [this] { showClassTree(ClassTarget::Search); });
    Edit_xy = ui::NamedLineEdit("Edit_xy", page);
    criteria->addWidget(new QLabel(u"名称："_s, page), 0, 0);
    criteria->addWidget(Edit_name, 0, 1);
    criteria->addWidget(new QLabel(u"业务类型："_s, page), 0, 2);
    criteria->addWidget(ComboBox_ywlx, 0, 3);
    criteria->addWidget(new QLabel(u"单位性质："_s, page), 0, 4);
    criteria->addWidget(ComboBox_dwxz, 0, 5);
    criteria->addWidget(new QLabel(u"资产类别："_s, page), 1, 0);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(Edit_zclb, 1);
    classRow->addWidget(pickClasses);
    criteria->addLayout(classRow, 1, 1);
    criteria->addWidget(new QLabel(u"行业："_s, page), 1, 2);
    criteria->addWidget(Edit_xy, 1, 3);
    layout->addLayout(criteria);
    auto *buttons = new QHBoxLayout;
    auto *search = ui::CommandButton(u"Button_search"_s, u"查  询"_s, page);
    auto *add = ui::CommandButton(u"Button_new"_s, u"新  增"_s, page);
    auto *exit = ui::CommandButton(u"Button_exit"_s, u"退  出"_s, page);
    connect(search, &QPushButton::clicked, this, [this] { searchSets(); });
    connect(add, &QPushButton::clicked, this, [this] { newSet(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    for (QPushButton *b : {search, add, exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    DBGrid1 = new ui::DataGrid(page);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_sets = new ui::RowsGridModel(DBGrid1);
    m_sets->setCaptions({{u"name"_s, u"流程名称"_s},    {u"ywlx"_s, u"业务类型"_s},   {u"dwxz"_s, u"单位性质"_s},
                         {u"xy"_s, u"行业"_s},          {u"zclb"_s, u"资产类别"_s},   {u"zclb_no"_s, u"类别编码"_s},
                         {u"zgtotal"_s, u"主管审批上限"_s}, {u"dwtotal"_s, u"单位自审批上限"_s},
                         {u"xg"_s, u"修改"_s},          {u"sc"_s, u"删除"_s}});
    DBGrid1->setModel(m_sets);
    // Showing an empty row list gives the grid its fields before a level is chosen, so that the id
    // column can be hidden right away. The id must remain a field, because clickSetCell reads it
    // from the row.
    ShowMapRows(*m_sets, kSetFields, {});
    DBGrid1->setColumnVisible(u"id"_s, false);
    // The click is passed on as a field name, so the handler does not depend on the order of the
    // columns.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        clickSetCell(index.row(), m_sets->field(index.column()));
    });
    layout->addWidget(DBGrid1, 1);
    return page;
}

// This page has no search: its rows depend on m_warningType alone, which chooseNode sets from the
// tree.
QWidget *Tfrm_splc_set::buildWarningPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"TabSheet2"_s);
    auto *layout = new QVBoxLayout(page);
    auto *add = ui::CommandButton(u"Button_yjnew"_s, u"新增"_s, page);
    connect(add, &QPushButton::clicked, this, [this] { newWarning(); });
    auto *row = new QHBoxLayout;
    row->addWidget(add);
    row->addStretch();
    layout->addLayout(row);
    DBGrid2 = new ui::DataGrid(page);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    m_warnings = new ui::RowsGridModel(DBGrid2);
    m_warnings->setCaptions({{u"name"_s, u"名称"_s},       {u"dwxz"_s, u"单位性质"_s}, {u"xy"_s, u"行业"_s},
                             {u"zclb"_s, u"资产类别"_s},   {u"ylje"_s, u"预留金额"_s}, {u"jczq"_s, u"检查周期"_s},
                             {u"setupflag"_s, u"状态"_s},  {u"xg"_s, u"修改"_s},       {u"sc"_s, u"删除"_s},
                             {u"qidomh"_s, u"启用/停用"_s}});
    DBGrid2->setModel(m_warnings);
    ShowMapRows(*m_warnings, kWarningFields, {});
    DBGrid2->setColumnVisible(u"id"_s, false);
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        clickWarningCell(index.row(), m_warnings->field(index.column()));
    });
    layout->addWidget(DBGrid2, 1);
    return page;
}

// The panel is built once and reused: newSet and clickSetCell fill its boxes, and m_setId tells
// the save whether a stored set is being edited.
void Tfrm_splc_set::buildSetDialog()
{
    Panel_set = new QGroupBox(u"添加流程参数"_s, this);
    Panel_set->setObjectName(u"Panel_set"_s);
    auto *outer = new QVBoxLayout(Panel_set);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    Edit_setname = ui::NamedLineEdit("Edit_setname", Panel_set);
    ComboBox_setywlx = ui::NamedComboBox("ComboBox_setywlx", Panel_set, BusinessTypeChoices());
    ComboBox_setdwxz = ui::NamedComboBox("ComboBox_setdwxz", Panel_set, UnitNatureChoices());
    CheckListBox1 = new QListWidget(Panel_set);
    CheckListBox1->setObjectName(u"CheckListBox1"_s);
    auto *allOn = ui::CommandButton(u"Button_all"_s, u"全选"_s, Panel_set);
    auto *allOff = ui::CommandButton(u"Button_none"_s, u"全清"_s, Panel_set);
    connect(allOn, &QPushButton::clicked, this, [this] { CheckAll(CheckListBox1, true); });
    connect(allOff, &QPushButton::clicked, this, [this] { CheckAll(CheckListBox1, false); });
    Edit_classes = ui::NamedLineEdit("Edit_classes", Panel_set);
    Edit_classes->setReadOnly(true);
    // Runs in step with Edit_classes: the code at position n belongs to the name at position n.
    // Code that writes one of the two boxes must write the other as well, since the save splits
    // both at the commas.
    Edit_classcodes = ui::NamedLineEdit("Edit_classcodes", Panel_set);
    Edit_classcodes->hide();
    auto *choose = ui::CommandButton(u"Button_choose"_s, u"选择"_s, Panel_set);
    connect(choose, &QPushButton::clicked, this, [this] { showClassTree(ClassTarget::Dialog); });
    Edit_zgtotal = ui::NamedLineEdit("Edit_zgtotal", Panel_set);
    Edit_dwtotal = ui::NamedLineEdit("Edit_dwtotal", Panel_set);
    bindField(u"Name"_s, Edit_setname);
    bindField(u"Ywlx"_s, ComboBox_setywlx);
    bindField(u"Dwxz"_s, ComboBox_setdwxz);
    bindField(u"Zclb"_s, Edit_classes);
    bindField(u"ZgTotal"_s, Edit_zgtotal);
    bindField(u"DwTotal"_s, Edit_dwtotal);
    form->addRow(u"流程名称："_s, Edit_setname);
    form->addRow(u"业务类型："_s, ComboBox_setywlx);
    form->addRow(u"单位性质："_s, ComboBox_setdwxz);
    auto *checks = new QHBoxLayout;
    checks->addWidget(allOn);
    checks->addWidget(allOff);
    form->addRow(u"行业："_s, CheckListBox1);
    form->addRow(QString(), checks);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(Edit_classes, 1);
    classRow->addWidget(choose);
    form->addRow(u"资产类别："_s, classRow);
    form->addRow(u"主管审批上限："_s, Edit_zgtotal);
    form->addRow(u"单位自审批上限："_s, Edit_dwtotal);
    QPushButton *leave = nullptr;
    const ui::DialogButtons buttons =
        ui::AddButtonRow(Panel_set, outer, u"保   存"_s, u"Button_save"_s, u"Button_leave"_s, u"退   出"_s);
    Button_save = buttons.accept;
    leave = buttons.cancel;
    connect(Button_save, &QPushButton::clicked, this, [this] { saveSetOrTakeClasses(); });
    connect(leave, &QPushButton::clicked, this, [this] { leaveSetDialog(); });
    connect(ComboBox_setdwxz, &QComboBox::currentTextChanged, this, [this](const QString &text) { fillIndustries(text); });
    // The signal above reports later changes only, so the first fill is done by hand.
    fillIndustries(ComboBox_setdwxz->currentText());
    Panel_set->setGeometry(240, 40, 520, 560);
    // A child widget lets its parent's surface show through by default; the filled background
    // keeps the page beneath from being seen between the boxes.
    Panel_set->setAutoFillBackground(true);
    Panel_set->hide();
}

void Tfrm_splc_set::buildWarningDialog()
{
    Panel_warning = new QGroupBox(u"新增审批金额预警配置"_s, this);
    Panel_warning->setObjectName(u"Panel_warning"_s);
    auto *outer = new QVBoxLayout(Panel_warning);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    Edit_yjname = ui::NamedLineEdit("Edit_yjname", Panel_warning);
    ComboBox_yjdwxz = ui::NamedChoiceBox("ComboBox_yjdwxz", Panel_warning, UnitNatureChoices());
    CheckListBox_xy = new QListWidget(Panel_warning);
    CheckListBox_xy->setObjectName(u"CheckListBox_xy"_s);
    // Filled before FollowAllItem connects, so the handler does not run during this first fill.
    FillCheckList(CheckListBox_xy, WarningIndustryChoices());
    FollowAllItem(CheckListBox_xy);
    CheckListBox_zclb = new QListWidget(Panel_warning);
    CheckListBox_zclb->setObjectName(u"CheckListBox_zclb"_s);
    FillCheckList(CheckListBox_zclb, WarningCategoryChoices());
    FollowAllItem(CheckListBox_zclb);
    Edit_ylje = ui::NamedLineEdit("Edit_ylje", Panel_warning);
    Edit_ylje->setText(u"0"_s);
    Edit_jczq = ui::NamedLineEdit("Edit_jczq", Panel_warning);
    Edit_jczq->setText(u"0"_s);
    CheckBox_qd = new QCheckBox(u"是否启动："_s, Panel_warning);
    CheckBox_qd->setObjectName(u"CheckBox_qd"_s);
    form->addRow(u"名称："_s, Edit_yjname);
    form->addRow(u"单位性质："_s, ComboBox_yjdwxz);
    form->addRow(u"行业："_s, CheckListBox_xy);
    form->addRow(u"资产类别："_s, CheckListBox_zclb);
    form->addRow(u"预留金额："_s, Edit_ylje);
    form->addRow(u"检查周期："_s, Edit_jczq);
    form->addRow(QString(), CheckBox_qd);
    const ui::DialogButtons buttons =
        ui::AddButtonRow(Panel_warning, outer, u"保存"_s, u"Button_yjsave"_s, u"Button_yjclose"_s, u"关闭"_s);
    connect(buttons.accept, &QPushButton::clicked, this, [this] { saveWarning(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        typedDataSaved();   // dropped on purpose
        Panel_warning->hide();
    });
    Panel_warning->setGeometry(240, 20, 520, 600);
    Panel_warning->setAutoFillBackground(true);
    Panel_warning->hide();
}

void Tfrm_splc_set::buildClassPanel()
{
    // the set dialog takes the ticked classes with its own "确  定" and "退   出"; the search's
    // class box has the panel's buttons
    Panel_class = new QWidget(this);
    Panel_class->setObjectName(u"Panel_class"_s);
    Panel_class->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(Panel_class);
    TreeView_class = new QTreeWidget(Panel_class);
    TreeView_class->setObjectName(u"TreeView_class"_s);
    TreeView_class->setHeaderHidden(true);
    layout->addWidget(TreeView_class, 1);
    // The two buttons share a widget so that showClassTree can hide or show them in one step.
    m_classButtons = new QWidget(Panel_class);
    auto *buttons = new QHBoxLayout(m_classButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *take = ui::CommandButton(u"Button_classok"_s, u"确定"_s, m_classButtons);
    auto *leave = ui::CommandButton(u"Button_classexit"_s, u"退出"_s, m_classButtons);
    buttons->addStretch();
    buttons->addWidget(take);
    buttons->addWidget(leave);
    layout->addWidget(m_classButtons);
    connect(take, &QPushButton::clicked, this, [this] { takeCheckedClasses(); });
    connect(leave, &QPushButton::clicked, this, [this] { hideClassTree(); });
    Panel_class->hide();
}

// Resetting the target gives the set dialog's two buttons their normal meaning back. The caption
// of Button_save is not restored here; the callers that serve the dialog do that.
void Tfrm_splc_set::hideClassTree()
{
    Panel_class->hide();
    m_classTarget = ClassTarget::None;
}

// A level node sets m_level and shows the first page, a warning type sets m_warningType and shows
// the second. A text that gives neither keeps the page and both values, but still drops the search
// filter and reloads the sets.
void Tfrm_splc_set::chooseNode(const QString &text)
{
    const int level = LevelOfNode(text);
    if (level > 0)
        m_level = level;
    m_filter = {};
    reloadSets();
    if (level > 0)
        PageControl1->setCurrentIndex(0);
    const int type = WarningTypeOfNode(text);
    if (type == 0)
        return;
    m_warningType = type;
    reloadWarnings();
    PageControl1->setCurrentIndex(1);
}

// Level 0 means that none has been chosen yet; the grid is then emptied without a query. The
// filter outlives the call, so the reload after a save or delete keeps the last search.
void Tfrm_splc_set::reloadSets()
{
    run([this] {
        ShowMapRows(*m_sets, kSetFields, m_level == 0 ? QList<QVariantMap>{} : ParameterSetRows(db(), m_level, m_filter));
    });
}

void Tfrm_splc_set::reloadWarnings()
{
    run([this] { ShowMapRows(*m_warnings, kWarningFields, WarningRows(db(), m_warningType)); });
}

void Tfrm_splc_set::searchSets()
{
    if (m_level == 0) {
        inform(ChooseLevelFirstText());
        return;
    }
    // The filter is filled by position: name, business type, unit nature, industry, asset class.
    // It is a copy, so later typing does not alter the list until the next search.
    m_filter = {Edit_name->text(), ComboBox_ywlx->currentText(), ComboBox_dwxz->currentText(), Edit_xy->text(),
                Edit_zclb->text()};
    reloadSets();
}

void Tfrm_splc_set::newSet()
{
    for (QLineEdit *edit : {Edit_setname, Edit_classes, Edit_classcodes})
        edit->clear();
    ComboBox_setywlx->setCurrentText({});
    ComboBox_setdwxz->setCurrentText({});
    // Has to follow the change of nature, which may refill the list. When the blank nature brings
    // no list of its own, the old items stay and this call removes their ticks.
    CheckAll(CheckListBox1, false);
    Edit_zgtotal->setText(u"0"_s);
    Edit_dwtotal->setText(u"0"_s);
    if (m_level == 0) {
        inform(ChooseLevelFirstText());
        return;
    }
    // Without an id and a loaded row, the next save stands for a new set and not for the one
    // edited before.
    m_setId.reset();
    m_loadedSet.clear();
    // Comes after the boxes got their starting values, so that these do not count as typed data.
    typedDataSaved();
    Panel_set->show();
    Panel_set->raise();
}

// A nature without a list of its own leaves the present items and ticks in place; otherwise the
// list is rebuilt with nothing ticked.
void Tfrm_splc_set::fillIndustries(const QString &nature)
{
    if (const std::optional<QStringList> industries = IndustriesOfNature(nature))
        FillCheckList(CheckListBox1, *industries);
}

void Tfrm_splc_set::showClassTree(ClassTarget target)
{
    // The classes are read before anything on screen changes, so a failed read leaves the panel,
    // the target and the caption as they were.
    QList<UnitTreeNode> nodes;
    if (!run([&nodes] { nodes = ReadClassTree(); }))
        return;
    // The tree is rebuilt at each opening, so classes picked earlier come up unticked.
    TreeView_class->clear();
    AddClassNodes(nullptr, TreeView_class, nodes);
    m_classTarget = target;
    // The cast gives both branches a common type, since QGroupBox and QTabWidget pointers do not
    // convert to each other.
    QWidget *over = target == ClassTarget::Dialog ? static_cast<QWidget *>(Panel_set) : PageControl1;
    // Both widgets are siblings of Panel_class, so their coordinates can be used directly. Over
    // the set dialog at (240, 40), sized 520 by 560, the panel lands at (260, 80), sized 480 by
    // 460. The 60 pixels left free at the bottom keep the dialog's own buttons within reach.
    Panel_class->setGeometry(over->geometry().adjusted(20, 40, -20, -60));
    m_classButtons->setVisible(target == ClassTarget::Search);
    Panel_class->show();
    Panel_class->raise();
    // While the tree is open over the dialog, this button takes the classes instead of saving;
    // saveSetOrTakeClasses makes the same distinction.
    if (target == ClassTarget::Dialog)
        Button_save->setText(u"确  定"_s);
}

void Tfrm_splc_set::takeCheckedClasses()
{
    QStringList names;
    QStringList codes;
    // A std::function lets the lambda call itself. Children are visited even when their parent is
    // unticked. A ticked node without a class entry is skipped, so names and codes keep the same
    // length.
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        if (item->checkState(0) == Qt::Checked)
            if (const std::optional<ClassEntry> entry = ClassOfNode(item->text(0))) {
                names << entry->name;
                codes << entry->code;
            }
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < TreeView_class->topLevelItemCount(); ++i)
        walk(TreeView_class->topLevelItem(i));
    // The target must be read before hideClassTree resets it. The search takes just the names,
    // while the dialog needs the codes too.
    if (m_classTarget == ClassTarget::Dialog) {
        Edit_classes->setText(names.join(u','));
        Edit_classcodes->setText(codes.join(u','));
        Button_save->setText(u"保   存"_s);
    } else {
        Edit_zclb->setText(names.join(u','));
    }
    hideClassTree();
}

void Tfrm_splc_set::saveSetOrTakeClasses()
{
    // With the tree open for the dialog, the click only takes the ticked classes; a second click
    // is needed to store the set.
    if (TreeView_class->isVisible() && m_classTarget == ClassTarget::Dialog) {
        takeCheckedClasses();
        return;
    }
    ParameterSet set;
    set.name = Edit_setname->text().trimmed();
    set.businessType = ComboBox_setywlx->currentText().trimmed();
    set.nature = ComboBox_setdwxz->currentText().trimmed();
    set.industries = CheckedItems(CheckListBox1);
    // Splitting an empty text would give one empty name, so a set without classes keeps both lists
    // empty. With names "A,B" and codes "1,2" the lists pair A with 1 and B with 2.
    if (!Edit_classes->text().isEmpty()) {
        set.classNames = Edit_classes->text().split(u',');
        set.classCodes = Edit_classcodes->text().split(u',');
    }
    set.supervisorLimit = Edit_zgtotal->text();
    set.unitLimit = Edit_dwtotal->text();
    // The set is saved under the level chosen at this moment. m_loadedSet carries the row as it
    // was listed when the edit began. On failure the panel stays open with the typed data.
    if (!run([this, set] { SaveParameterSet(db(), set, m_level, m_setId, m_loadedSet); }))
        return;
    typedDataSaved();
    Panel_set->hide();
    // the list shows the sets as stored: a row kept from before the save would be refused as
    // changed by another operator at its next edit or delete
    reloadSets();
}

// Leaves one layer at a time: the first click closes an open class tree without taking its ticks,
// the next one closes the dialog.
void Tfrm_splc_set::leaveSetDialog()
{
    if (TreeView_class->isVisible() && m_classTarget == ClassTarget::Dialog) {
        hideClassTree();
        Button_save->setText(u"保 存"_s);
        return;
    }
    typedDataSaved();   // dropped on purpose
    Panel_set->hide();
}

void Tfrm_splc_set::clickSetCell(int row, const QString &field)
{
    if (row < 0 || row >= m_sets->rowCount())
        return;
    // The whole listed row is collected, not just the fields shown in the dialog, because saving
    // and deleting pass it on as the row the operator saw.
    QVariantMap values;
    for (const QString &f : kSetFields)
        values.insert(f, DBGrid1->value(row, f));
    const qint64 id = values.value(u"id"_s).toLongLong();
    if (field == u"xg"_s) {
        // From here on a save refers to this stored set, until newSet or another edit click
        // replaces the id.
        m_setId = id;
        m_loadedSet = values;
        Edit_setname->setText(values.value(u"name"_s).toString());
        ComboBox_setywlx->setCurrentText(values.value(u"ywlx"_s).toString());
        ComboBox_setdwxz->setCurrentText(values.value(u"dwxz"_s).toString());
        // Called directly because setCurrentText emits no signal when the text stays the same. It
        // must come before the ticks below, since a refill would remove them.
        fillIndustries(values.value(u"dwxz"_s).toString());
        const QStringList checked = TrimmedCommaList(values.value(u"xy"_s).toString());
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(checked.contains(CheckListBox1->item(i)->text()) ? Qt::Checked
                                                                                                   : Qt::Unchecked);
        Edit_classes->setText(values.value(u"zclb"_s).toString());
        Edit_classcodes->setText(values.value(u"zclb_no"_s).toString());
        Edit_zgtotal->setText(values.value(u"zgtotal"_s).toString());
        Edit_dwtotal->setText(values.value(u"dwtotal"_s).toString());
        typedDataSaved();
        Panel_set->show();
        Panel_set->raise();
    } else if (field == u"sc"_s) {
        if (!confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
            return;
        // The list is reloaded only when the delete went through; otherwise it stays as it is.
        if (run([this, id, values] { DeleteParameterSet(db(), id, values); }))
            reloadSets();
    }
}

// Clears the id and row of an earlier edit, so that the save does not refer to the warning edited
// before.
void Tfrm_splc_set::newWarning()
{
    m_warningId.reset();
    m_loadedWarning.clear();
    typedDataSaved();
    Panel_warning->show();
    Panel_warning->raise();
}

void Tfrm_splc_set::saveWarning()
{
    Warning warning;
    warning.name = Edit_yjname->text();
    warning.nature = ComboBox_yjdwxz->currentText();
    warning.industries = CheckedItems(CheckListBox_xy);
    warning.categories = CheckedItems(CheckListBox_zclb);
    warning.reservedAmount = Edit_ylje->text();
    warning.checkPeriod = Edit_jczq->text();
    warning.active = CheckBox_qd->isChecked();
    // The type comes from the last warning node clicked in the tree, not from a box in the panel.
    // On failure the panel stays open and its input still counts as unsaved.
    if (!run([this, warning] { SaveWarning(db(), warning, m_warningType, m_warningId, m_loadedWarning); }))
        return;
    typedDataSaved();
    reloadWarnings();
    Panel_warning->hide();
}

void Tfrm_splc_set::clickWarningCell(int row, const QString &field)
{
    if (row < 0 || row >= m_warnings->rowCount())
        return;
    const qint64 id = DBGrid2->value(row, u"id"_s).toLongLong();
    // This snapshot serves all three actions: the edit keeps it for the later save, while delete
    // and toggle pass it on at once.
    QVariantMap listed;
    for (const QString &f : kWarningFields)
        listed.insert(f, DBGrid2->value(row, f));
    if (field == u"xg"_s) {
        m_warningId = id;
        m_loadedWarning = listed;
        Edit_yjname->setText(DBGrid2->value(row, u"name"_s).toString());
        ComboBox_yjdwxz->setCurrentText(DBGrid2->value(row, u"dwxz"_s).toString());
        Edit_ylje->setText(DBGrid2->value(row, u"ylje"_s).toString());
        Edit_jczq->setText(DBGrid2->value(row, u"jczq"_s).toString());
        // The state is stored in the grid as text: exactly "启用" ticks the box, and another text
        // leaves it unticked.
        CheckBox_qd->setChecked(DBGrid2->value(row, u"setupflag"_s).toString() == u"启用"_s);
        // Refilling emits itemChanged for each entry. Unblocked, a row with "全部" ticked would have
        // its other entries ticked by the FollowAllItem handler, and the panel would no longer
        // show the row's own marks.
        const QSignalBlocker blockXy(CheckListBox_xy);
        const QSignalBlocker blockZclb(CheckListBox_zclb);
        FillCheckList(CheckListBox_xy, WarningIndustryChoices(), TrimmedCommaList(DBGrid2->value(row, u"xy"_s).toString()));
        FillCheckList(CheckListBox_zclb, WarningCategoryChoices(),
                      TrimmedCommaList(DBGrid2->value(row, u"zclb"_s).toString()));
        typedDataSaved();
        Panel_warning->show();
        Panel_warning->raise();
    } else if (field == u"sc"_s) {
        if (!confirm(ui::Question::Remove, u"确定要删除？"_s))
            return;
        if (run([this, id, listed] { DeleteWarning(db(), id, listed); }))
            reloadWarnings();
    } else if (field == u"qidomh"_s) {
        // Toggling runs without a question, unlike the delete above; the reload then shows the new
        // state.
        if (run([this, id, listed] { ToggleWarning(db(), id, listed); }))
            reloadWarnings();
    }
}

Tfrm_clsjsh::Tfrm_clsjsh(const ui::FormContext &context, QWidget *parent)
    : Form(context, parent)
{
    setObjectName(u"Tfrm_clsjsh"_s);
    setWindowTitle(u"数据审核："_s);
    auto *layout = new QVBoxLayout(this);
    // The stretch takes up the free height, which keeps the button at the bottom of the window.
    layout->addStretch();
    auto *exit = ui::CommandButton(u"Button_exit"_s, u"退  出"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(480, 320);
}

}  // namespace quorin::workflow

#include "moc_Tfrm_splc_set.cpp"
