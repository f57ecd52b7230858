/*
 * Lists leases, rent items, settled items, other payments, leased assets and receipts, opened from
 * one selection: a unit, a lessee, ticked filter boxes, a document or a combined filter. The
 * choosing methods build a LeaseSelection and pass it to openLists(), which fills the models and
 * remembers it for reopening after a termination. Actions on a lease or item take the current row
 * as a field map through rowOf(), and changes to stored data run under run() after a confirmation.
 * The overdue page has its own query outside the selection. Page numbers follow the order in which
 * the tabs are added.
 */
#include "leases/forms/Tfrm_zpcx.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/common/forms/QueryConditionPanel.h"
#include "core/data/CodeLists.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "leases/forms/RentCollectionCommands.h"
#include "leases/forms/YearlyCardPanel.h"
#include "leases/logic/Contacts.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

// A list whose rows may be drawn red: terminated leases, and the open items of terminated leases.
class LeaseListModel : public ui::SqlGridModel {
public:
    using SqlGridModel::SqlGridModel;
    // A document row carries its own termination date, while an item row does not decide alone: it
    // is looked up by document number in the terminated list.
    enum class Red { TerminatedDocument, OpenItemOfTerminated };
    Red red = Red::TerminatedDocument;
    QStringList terminated;   // the terminated documents, for the items

    // In item mode both conditions must hold. With terminated holding "A1", an item of A1 in state
    // 未结清 is red, while an item of A1 in another state, or an open item of "B2", keeps the normal
    // colour.
    bool isRed(int row) const
    {
        if (red == Red::TerminatedDocument)
            return IsTerminated(SqlText(rawValue(row, u"zzdate"_s)));
        return SqlText(rawValue(row, u"start"_s)) == u"未结清"_s && terminated.contains(SqlText(rawValue(row, u"djh"_s)));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the text colour is answered here. The validity check comes before isRed(), which
        // needs a real row, and the other roles go to the base model.
        if (role == Qt::ForegroundRole && index.isValid() && isRed(index.row()))
            return QColor(Qt::red);
        return SqlGridModel::data(index, role);
    }
};

namespace {

// The unit chosen last, kept for the program's run.
QString &RememberedUnit()
{
    // Handed out by reference so that chooseUnit() can write to it. It is empty until a unit is
    // chosen, and a form opened later starts with the last choice.
    static QString unit;
    return unit;
}

// A list's columns: field and caption, in order.
using Columns = QList<std::pair<QString, QString>>;

const Columns &DocumentColumns()
{
    static const Columns columns{
        {u"djh"_s, u"单据号"_s},        {u"hth"_s, u"合同号"_s},         {u"djdate"_s, u"单据日期"_s},
        {u"zrbm"_s, u"产权单位"_s},     {u"zruser"_s, u"责任人"_s},      {u"czkh"_s, u"承租客户"_s},
        {u"tel"_s, u"联系电话"_s},      {u"name"_s, u"资产名称"_s},      {u"address"_s, u"地址"_s},
        {u"htprice"_s, u"合同金额"_s},  {u"startdate"_s, u"起租日期"_s}, {u"enddate"_s, u"止租日期"_s},
        {u"zzdate"_s, u"终止日期"_s},   {u"czlx"_s, u"出租类别"_s},      {u"xmname"_s, u"项目名称"_s},
        {u"znjbz"_s, u"滞纳金标准"_s},  {u"yjprice"_s, u"押金实收额"_s}, {u"bzjprice"_s, u"保证金"_s},
        {u"yskprice"_s, u"预收款"_s},   {u"qtprice"_s, u"其他"_s},       {u"tyjprice"_s, u"押金退还额"_s},
        {u"tbzjprice"_s, u"退保证金"_s}, {u"tyskprice"_s, u"退预收款"_s}, {u"tqtprice"_s, u"退其他"_s},
        {u"zclb"_s, u"资产类别"_s},     {u"bz"_s, u"备 注"_s}};
    return columns;
}

// "start" holds the item's state, not a date: isRed() and collectItem() compare it with 未结清.
// Columns left out here can still be read from a row, as collectItem() does with czkh.
const Columns &ItemColumns()
{
    static const Columns columns{
        {u"zrbm"_s, u"产权单位"_s},     {u"name"_s, u"资产名称"_s},      {u"djh"_s, u"单据号"_s},
        {u"hth"_s, u"合同号"_s},        {u"start"_s, u"现状"_s},         {u"startdate"_s, u"起租日期"_s},
        {u"enddate"_s, u"止租日期"_s},  {u"jkqx"_s, u"缴款限期"_s},      {u"price"_s, u"租金额"_s},
        {u"ysje"_s, u"已收金额"_s},     {u"wsje"_s, u"未收金额"_s},      {u"zprice"_s, u"滞纳金额"_s},
        {u"zhtprice"_s, u"合同总额"_s}, {u"bz"_s, u"备注"_s},            {u"zclb"_s, u"资产类别"_s}};
    return columns;
}

const Columns &SettledColumns()
{
    static const Columns columns{
        {u"zrbm"_s, u"产权单位"_s},      {u"djh"_s, u"单据号"_s},         {u"hth"_s, u"合同号"_s},
        {u"name"_s, u"资产名称"_s},      {u"jsrq"_s, u"交款日期"_s},      {u"username"_s, u"收款人"_s},
        {u"czkh"_s, u"交款人"_s},        {u"startdate"_s, u"起租日期"_s}, {u"enddate"_s, u"止租日期"_s},
        {u"jkqx"_s, u"缴款限期"_s},      {u"price"_s, u"租金标准"_s},     {u"zprice"_s, u"已收滞纳金额"_s},
        {u"tprice"_s, u"已收调整金额"_s}, {u"jmprice"_s, u"减免额"_s},     {u"hsprice"_s, u"实收金额"_s},
        {u"bz"_s, u"备注"_s},            {u"zclb"_s, u"资产类别"_s}};
    return columns;
}

// Filled by the same query as the document list, so this picks a different set of columns from the
// same rows. A field added here has to come from that document query.
const Columns &OtherPaymentColumns()
{
    static const Columns columns{
        {u"zrbm"_s, u"产权单位"_s},      {u"djh"_s, u"单据号"_s},          {u"hth"_s, u"合同号"_s},
        {u"username"_s, u"收款人"_s},    {u"czkh"_s, u"交款人"_s},         {u"jsrq"_s, u"收款日期"_s},
        {u"zruser"_s, u"责任人"_s},      {u"yjprice"_s, u"押金实收额"_s},  {u"tyjprice"_s, u"押金退还额"_s},
        {u"bzjprice"_s, u"实收保证金"_s}, {u"tbzjprice"_s, u"退保证金"_s}, {u"yskprice"_s, u"预收款"_s},
        {u"tyskprice"_s, u"退预算款"_s}, {u"qtprice"_s, u"其他"_s},        {u"tqtprice"_s, u"退其他款"_s},
        {u"yjbz"_s, u"押金收取状态"_s},  {u"zclb"_s, u"资产类别"_s}};
    return columns;
}

const Columns &LeasedColumns()
{
    static const Columns columns{{u"zrbm"_s, u"产权单位"_s}, {u"type"_s, u"资产类型"_s},   {u"code"_s, u"设备编号"_s},
                                 {u"name"_s, u"资产名称"_s}, {u"units"_s, u"计量单位"_s},  {u"num"_s, u"出租数量"_s},
                                 {u"q_data"_s, u"起租日期"_s}, {u"z_data"_s, u"截止日期"_s}, {u"jsfs"_s, u"出租方式"_s}};
    return columns;
}

// The receipt's id is not among the shown columns, but the query has to deliver it, because
// deleteReceipt() reads it from the current row.
const Columns &ReceiptColumns()
{
    static const Columns columns{{u"zrbm"_s, u"产权单位"_s},      {u"type"_s, u"收款类型"_s}, {u"djh"_s, u"单据号"_s},
                                 {u"optiondate"_s, u"收款日期"_s}, {u"skr"_s, u"收款人"_s},    {u"jkkf"_s, u"缴款客户"_s},
                                 {u"price"_s, u"缴款金额"_s},     {u"bz"_s, u"备注"_s}};
    return columns;
}

const Columns &OverdueColumns()
{
    static const Columns columns{{u"zrbm"_s, u"产权单位"_s},  {u"djh"_s, u"单据号"_s},       {u"hth"_s, u"合同号"_s},
                                 {u"zruser"_s, u"责任人"_s},  {u"czkh"_s, u"承租客户"_s},    {u"tel"_s, u"客户联系电话"_s},
                                 {u"name"_s, u"资产名称"_s},  {u"address"_s, u"资产所在地址"_s}, {u"jkqx"_s, u"缴款期限"_s},
                                 {u"price"_s, u"应缴金额"_s}};
    return columns;
}

// A list page's grid over its model: the columns shown in order with their captions, the first
// ones frozen, the money columns summed with the footer's captions.
ui::DataGrid *ListGrid(const QString &name, ui::SqlGridModel *model, const Columns &columns, int frozen,
                       const QStringList &sums, const QList<std::pair<QString, QString>> &footers,
                       const QString &countField, QWidget *parent)
{
    auto *grid = new ui::DataGrid(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setModel(model);
    for (const auto &column : columns)
        model->setCaption(column.first, column.second);
    for (const QString &field : sums)
        model->setDecimals(field, 2);
    // The field order is stored on the grid itself, because the choice of columns is applied again
    // after a query or refresh. The lambda is called on the spot, so the property holds a plain
    // list and no reference to columns.
    grid->setProperty("shownFields", [&columns] {
        QStringList fields;
        for (const auto &column : columns)
            fields << column.first;
        return fields;
    }());
    grid->setFrozenColumns(frozen);
    grid->setSumFields(sums);
    for (const auto &footer : footers)
        grid->setFooterCaption(footer.first, footer.second);
    // An empty name means that the grid gets no row count in its footer.
    if (!countField.isEmpty())
        grid->setCountField(countField);
    return grid;
}

QStringList ShownFields(const ui::DataGrid *grid)
{
    // Reads back what ListGrid() stored. A grid built in another way has no such property and
    // gives an empty list.
    return grid->property("shownFields").toStringList();
}

QWidget *Page(QWidget *content, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 1);
    return page;
}

QAction *MenuAction(QWidget *owner, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    return action;
}

}  // namespace

Tfrm_zpcx::Tfrm_zpcx(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zpcx"_s);
    setWindowTitle(u"租赁明细查询"_s);

    // left: the unit tree, the lessees of the chosen unit and the lessee box
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new ui::UnitCheckTree(left);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    leftLayout->addWidget(TreeView1, 2);
    DBGrid4 = new ui::DataGrid(left);
    DBGrid4->setObjectName(u"DBGrid4"_s);
    DBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lesseeModel = new ui::RowsGridModel(DBGrid4);
    m_lesseeModel->setCaptions({{u"bh"_s, u"编号"_s}, {u"name"_s, u"承租客户"_s}});
    DBGrid4->setModel(m_lesseeModel);
    leftLayout->addWidget(DBGrid4, 1);
    edit_kh = ui::NamedLineEdit("edit_kh", left);
    edit_kh->setPlaceholderText(u"输入后回车查询"_s);
    leftLayout->addWidget(edit_kh);

    // the filter boxes
    auto *filterBox = new QGroupBox(this);
    auto *filterGrid = new QGridLayout(filterBox);
    // The order of the rows counts. Index 3 is used as the owning unit's box and index 5 as the
    // lessee's, and chooseDocument() fills boxes 0 to 5 by number. A further box belongs at the
    // end.
    const struct {
        const char *box;
        const char16_t *caption;
        const char *edit;
        const char16_t *column;
    } boxes[] = {{"CH_DJH", u"单据号", "djh_edit", u"djh"},     {"Ch_HTH", u"合同号", "HTH_edit", u"hth"},
                 {"CH_NAME", u"资产名称", "NAME_edit", u"name"}, {"CH_CQDW", u"产权单位", "CQDW_EDIT", u"zrbm"},
                 {"Ch_ZRR", u"责任人", "ZRR_EDIT", u"zruser"},    {"CH_CZKH", u"承租户", "CZKH_EDIT", u"czkh"},
                 {"CheckBox1", u"地址", "address", u"address"}};
    QList<QPair<QCheckBox *, QWidget *>> criteria;
    for (const auto &b : boxes) {
        // The third value is the field name that runFilter() pairs with the typed text.
        FilterBox filter{ui::NamedCheckBox(b.box, QString::fromUtf16(b.caption), filterBox),
                         ui::NamedLineEdit(b.edit, filterBox), QString::fromUtf16(b.column)};
        m_filters << filter;
        criteria << qMakePair(filter.box, static_cast<QWidget *>(filter.edit));
    }
    ui::LayCriteria(filterGrid, criteria, 4);
    CQDW_EDIT = m_filters.at(3).edit;
    CZKH_EDIT = m_filters.at(5).edit;
    QPushButton *BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"查询统计"_s, filterBox);
    filterGrid->addWidget(BitBtn1, 0, 8);

    // the lists
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    m_documents = new LeaseListModel(this);
    m_payments = new ui::SqlGridModel(this);
    m_items = new LeaseListModel(this);
    // m_documents keeps the default rule and judges by its own date. The item list needs the other
    // one, together with the terminated numbers set in openLists().
    m_items->red = LeaseListModel::Red::OpenItemOfTerminated;
    m_settled = new ui::SqlGridModel(this);
    m_leased = new ui::SqlGridModel(this);
    m_receipts = new ui::SqlGridModel(this);
    m_overdue = new ui::SqlGridModel(this);
    const QStringList documentSums{u"htprice"_s, u"yjprice"_s, u"bzjprice"_s, u"yskprice"_s, u"qtprice"_s,
                                   u"tyjprice"_s, u"tbzjprice"_s, u"tyskprice"_s, u"tqtprice"_s};
    // Five frozen columns are djh, hth, djdate, zrbm and zruser, the first five of
    // DocumentColumns(). Moving a column across that border changes what stays in view when
    // scrolling.
    DBGridEh3 = ListGrid(u"DBGridEh3"_s, m_documents, DocumentColumns(), 5, documentSums, {{u"hth"_s, u"合  计"_s}},
                         u"djdate"_s, this);
    DBGridEh2 = ListGrid(u"DBGridEh2"_s, m_items, ItemColumns(), 5,
                         {u"price"_s, u"ysje"_s, u"wsje"_s, u"zprice"_s, u"zhtprice"_s},
                         {{u"name"_s, u"合  计"_s}, {u"djh"_s, u"笔  数"_s}}, u"hth"_s, this);
    DBGridEh1 = ListGrid(u"DBGridEh1"_s, m_settled, SettledColumns(), 4,
                         {u"price"_s, u"zprice"_s, u"tprice"_s, u"jmprice"_s, u"hsprice"_s}, {{u"hth"_s, u"合    计"_s}},
                         u"name"_s, this);
    // Several settled items can be marked at once for undoSettlements(), which works on the
    // selected rows. The refund and the reversal use the current row alone.
    DBGridEh1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid5 = ListGrid(u"DBGrid5"_s, m_payments, OtherPaymentColumns(), 0, {}, {}, {}, this);
    DBGridEh4 = ListGrid(u"DBGridEh4"_s, m_leased, LeasedColumns(), 0, {}, {}, {}, this);
    DBGridEh5 = ListGrid(u"DBGridEh5"_s, m_receipts, ReceiptColumns(), 3, {u"price"_s}, {}, {}, this);
    DBGridEh6 = ListGrid(u"DBGridEh6"_s, m_overdue, OverdueColumns(), 0, {}, {}, {}, this);
    // Later code addresses the pages by number: 0 documents, 1 rent items, 2 settled items, 3
    // other payments, 5 receipts. Inserting a tab before these shifts the numbers in
    // pageChanged(), refresh(), currentDocument() and the methods that jump to the receipts.
    PageControl1->addTab(Page(DBGridEh3, PageControl1), u"租赁单列表"_s);
    PageControl1->addTab(Page(DBGridEh2, PageControl1), u"出租应收列表"_s);
    PageControl1->addTab(Page(DBGridEh1, PageControl1), u"租金已收列表"_s);
    PageControl1->addTab(Page(DBGrid5, PageControl1), u"其他款项查询"_s);
    PageControl1->addTab(Page(DBGridEh4, PageControl1), u"出租资产列表"_s);
    PageControl1->addTab(Page(DBGridEh5, PageControl1), u"收款明细"_s);
    // the overdue page: its day and its notice
    auto *overduePage = new QWidget(PageControl1);
    auto *overdueLayout = new QVBoxLayout(overduePage);
    overdueLayout->setContentsMargins(0, 0, 0, 0);
    auto *overdueBar = new QHBoxLayout;
    m_dueToday = new QRadioButton(u"截止今天已到期"_s, overduePage);
    m_dueToday->setObjectName(u"RadioButton1"_s);
    m_dueToday->setChecked(true);
    // Needs no member of its own. The two buttons share a parent and exclude each other, so
    // m_dueToday being unchecked means that this one is set.
    auto *dueLater = new QRadioButton(u"差"_s, overduePage);
    dueLater->setObjectName(u"RadioButton2"_s);
    Edit9 = ui::NamedLineEdit("Edit9", overduePage);
    Edit9->setText(u"1"_s);
    QPushButton *queryOverdue = ui::CommandButton(u"Button10"_s, u"查  询"_s, overduePage);
    QPushButton *notice = ui::CommandButton(u"Button11"_s, u"打印催交通知书"_s, overduePage);
    overdueBar->addWidget(m_dueToday);
    overdueBar->addWidget(dueLater);
    overdueBar->addWidget(Edit9);
    overdueBar->addWidget(new QLabel(u"天后到期"_s, overduePage));
    overdueBar->addWidget(queryOverdue);
    overdueBar->addWidget(notice);
    overdueBar->addStretch(1);
    overdueLayout->addLayout(overdueBar);
    overdueLayout->addWidget(DBGridEh6, 1);
    PageControl1->addTab(overduePage, u"租金到期未缴客户"_s);
    setMainList(DBGridEh3);
    bindField(u"Edit9"_s, Edit9);

    // the yearly rent card, hidden until asked for
    m_card = new YearlyCardPanel(*this, this);
    m_card->setObjectName(u"YearlyCardPanel"_s);
    m_card->hide();

    // the bottom bar
    auto *bottom = new QHBoxLayout;
    Button3 = ui::CommandButton(u"Button3"_s, u"租凭应收明细表"_s, this);
    Button4 = ui::CommandButton(u"Button4"_s, u"押金明细"_s, this);
    Button12 = ui::CommandButton(u"Button12"_s, u"资产明细卡"_s, this);
    QPushButton *Button7 = ui::CommandButton(u"Button7"_s, u"刷   新"_s, this);
    QPushButton *Button8 = ui::CommandButton(u"Button8"_s, u"退  出"_s, this);
    QPushButton *Button9 = ui::CommandButton(u"Button9"_s, u"动态浏览"_s, this);
    Button18 = ui::CommandButton(u"Button18"_s, u"删除该收益"_s, this);
    Button18->setToolTip(u"可以按住Ctrl键，可选择多条记录"_s);
    // The three order buttons end up under one parent, so one is checked at a time. No signal is
    // attached to them: a new order takes effect when the document list is opened the next time.
    RadioButton3 = new QRadioButton(u"合同号"_s, this);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(u"产权名称"_s, this);
    RadioButton4->setObjectName(u"RadioButton4"_s);
    RadioButton5 = new QRadioButton(u"交款人"_s, this);
    RadioButton5->setObjectName(u"RadioButton5"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{Button3, Button4, Button12, Button7, Button9, Button18,
                                                       RadioButton3, RadioButton4, RadioButton5})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(Button8);

    auto *status = new QStatusBar(this);
    status->setObjectName(u"StatusBar1"_s);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(u"操作员："_s + session().CurUserName, status));
    status->addWidget(new QLabel(u"操作日期："_s + TodayText(), status));
    status->addWidget(new QLabel(u"操作说明："_s, status), 1);

    auto *right = new QVBoxLayout;
    right->addWidget(filterBox);
    right->addWidget(PageControl1, 1);
    right->addWidget(m_card);
    right->addLayout(bottom);
    auto *rightWidget = new QWidget(this);
    rightWidget->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(rightWidget);
    split->setStretchFactor(1, 4);
    split->setSizes({220, 1100});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(status);

    // the context menus
    QAction *combined = MenuAction(this, u"N_zhsx"_s, u"组合筛选"_s);
    QAction *single = MenuAction(this, u"N_dxsx"_s, u"单项筛选"_s);
    single->setEnabled(false);
    QAction *collect = MenuAction(this, u"N_kxsq"_s, u"款项收取"_s);
    QList<QAction *> refunds;
    // mid(1) leaves the first refund type out of the document menu. The action captures the type
    // by value, since the loop's string no longer exists when the menu is used.
    for (const QString &type : RefundTypes().mid(1)) {
        QAction *refund = MenuAction(this, u"N_"_s + type, type);
        connect(refund, &QAction::triggered, this, [this, type] { refundFromDocument(type); });
        refunds << refund;
    }
    QAction *terminate = MenuAction(this, u"N_zzht"_s, u"终止租赁合同"_s);
    // Both grids share the same action objects. The handlers cannot tell from the action which
    // grid was clicked and find the row through currentDocument(), which goes by the open page.
    for (ui::DataGrid *grid : {DBGridEh3, DBGrid5}) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addActions(QList<QAction *>{combined, single, collect} + refunds + QList<QAction *>{terminate});
    }
    QAction *refundItem = MenuAction(this, u"N_tkdj"_s, u"退款登记"_s);
    QAction *reverse = MenuAction(this, u"N_fjz"_s, u"反结帐"_s);
    DBGridEh1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridEh1->addActions({refundItem, reverse});
    QAction *deleteOne = MenuAction(this, u"N_zjsc"_s, u"直接删除(不做计算)"_s);
    DBGridEh5->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridEh5->addAction(deleteOne);
    connect(combined, &QAction::triggered, this, &Tfrm_zpcx::showCombinedFilter);
    connect(collect, &QAction::triggered, this, &Tfrm_zpcx::collectForDocument);
    connect(terminate, &QAction::triggered, this, &Tfrm_zpcx::terminateLease);
    connect(refundItem, &QAction::triggered, this, &Tfrm_zpcx::refundFromSettledItem);
    connect(reverse, &QAction::triggered, this, &Tfrm_zpcx::reverseSettlement);
    connect(deleteOne, &QAction::triggered, this, &Tfrm_zpcx::deleteReceipt);

    // the refund window
    tool_skmx_dj = new QDialog(this, Qt::Tool);
    tool_skmx_dj->setObjectName(u"tool_skmx_dj"_s);
    tool_skmx_dj->setWindowTitle(u"已收租金退款明细登记"_s);
    auto *refundGrid = new QGridLayout(tool_skmx_dj);
    db_zrbm = ui::NamedLineEdit("db_zrbm", tool_skmx_dj);
    db_djh = ui::NamedLineEdit("db_djh", tool_skmx_dj);
    db_name = ui::NamedLineEdit("db_name", tool_skmx_dj);
    for (QLineEdit *shown : {db_zrbm, db_djh, db_name})
        shown->setReadOnly(true);
    tk_user = ui::NamedLineEdit("tk_user", tool_skmx_dj);
    tk_Skr = ui::NamedComboBox("tk_Skr", tool_skmx_dj);
    tk_Optiondate = ui::NamedDateInput("tk_Optiondate", tool_skmx_dj, u"退款日期"_s);
    tk_Price = ui::NamedLineEdit("tk_Price", tool_skmx_dj);
    tk_bz = ui::NamedLineEdit("tk_bz", tool_skmx_dj);
    tk_type = ui::NamedChoiceBox("tk_type", tool_skmx_dj, RefundTypes());
    t_yprice = ui::NamedCheckBox("t_yprice", u"全 额 退 款"_s, tool_skmx_dj);
    const QList<std::pair<QString, QWidget *>> refundFields{
        {u"产权单位"_s, db_zrbm}, {u"单据号"_s, db_djh},          {u"出租资产"_s, db_name},
        {u"退款人"_s, tk_user},   {u"经办人"_s, tk_Skr},          {u"退款日期"_s, tk_Optiondate},
        {u"退款金额"_s, tk_Price}, {u"备 注"_s, tk_bz},           {u"退款类型"_s, tk_type}};
    int at = 0;
    for (const auto &field : refundFields) {
        auto *label = new QLabel(field.first, tool_skmx_dj);
        label->setBuddy(field.second);
        refundGrid->addWidget(label, at, 0);
        refundGrid->addWidget(field.second, at, 1);
        ++at;
    }
    // The nine fields take rows 0 to 8, which leaves at at 9. The check box goes to row 9 and the
    // increment puts the buttons on row 10, across both columns.
    refundGrid->addWidget(t_yprice, at++, 1);
    auto *refundButtons = new QHBoxLayout;
    QPushButton *refundOk = ui::CommandButton(u"BitBtn3"_s, u"确   定"_s, tool_skmx_dj);
    QPushButton *refundCancel = ui::CommandButton(u"BitBtn4"_s, u"取  消"_s, tool_skmx_dj);
    refundButtons->addWidget(refundOk);
    refundButtons->addWidget(refundCancel);
    refundGrid->addLayout(refundButtons, at, 0, 1, 2);
    for (QWidget *field : std::initializer_list<QWidget *>{tk_user, tk_Skr, tk_Price, tk_type, tk_Optiondate})
        bindField(field->objectName(), field);
    // Follows a change of type while the window is open. The tick of the hidden box stays as it
    // was, which is why confirmRefund() looks at the visibility as well.
    connect(tk_type, &QComboBox::currentTextChanged, this,
            [this](const QString &type) { t_yprice->setVisible(type != RentRefundType()); });
    connect(refundOk, &QPushButton::clicked, this, &Tfrm_zpcx::confirmRefund);
    connect(refundCancel, &QPushButton::clicked, tool_skmx_dj, &QDialog::hide);

    // the combined filter's panel
    m_conditionsWindow = new QDialog(this, Qt::Tool);
    m_conditionsWindow->setObjectName(u"Panel_zhcx"_s);
    m_conditionsWindow->setWindowTitle(u"租赁单组合查询"_s);
    QList<assets::QueryField> fields;
    // When the fields cannot be read the list stays empty, and the form opens with a combined
    // filter that has no fields to offer.
    run([&] { fields = LeaseQueryFields(db()); });
    m_conditions = new assets::QueryConditionPanel(this, fields, NewLeaseConditions().rules(), QString(),
                                                   m_conditionsWindow);
    // Entry i is taken to be field i, so the panel has to list the fields in the order given. A
    // field djh with the caption 单据号 then reads "单据号  djh".
    for (int i = 0; i < fields.size(); ++i)
        m_conditions->cboCOFields->setItemText(i, fields.at(i).caption + u"  "_s + fields.at(i).fieldName);
    m_conditions->cboOper->setCurrentText(u"like"_s);
    // every condition joins the ones before with "and"; the form offers no parentheses
    for (const char *hidden : {"rdoRelation", "btnOpen", "btnClose"})
        m_conditions->findChild<QWidget *>(QString::fromLatin1(hidden))->hide();
    // The panel's buttons are reached by object name. The names must match those set in
    // QueryConditionPanel, since findChild() returns null for an unknown one and the result is
    // used directly.
    m_conditions->findChild<QPushButton *>(u"btnAdd"_s)->setText(u"添加条件"_s);
    m_conditions->findChild<QPushButton *>(u"btnDelete"_s)->setText(u"删除条件"_s);
    m_conditions->findChild<QPushButton *>(u"btnClear"_s)->setText(u"清除条件"_s);
    auto *conditionsLayout = new QVBoxLayout(m_conditionsWindow);
    conditionsLayout->addWidget(m_conditions, 1);
    auto *conditionButtons = new QHBoxLayout;
    QPushButton *query = ui::CommandButton(u"btnQuery"_s, u"查   询"_s, m_conditionsWindow);
    QPushButton *cancelQuery = ui::CommandButton(u"btnCancel"_s, u"取   消"_s, m_conditionsWindow);
    conditionButtons->addStretch(1);
    conditionButtons->addWidget(query);
    conditionButtons->addWidget(cancelQuery);
    conditionsLayout->addLayout(conditionButtons);
    connect(query, &QPushButton::clicked, this, &Tfrm_zpcx::runCombinedFilter);
    connect(cancelQuery, &QPushButton::clicked, m_conditionsWindow, &QDialog::hide);

    // the print options: paper and direction, both to be chosen before it closes
    m_printOptions = new QDialog(this, Qt::Tool);
    m_printOptions->setObjectName(u"Panel_dtll"_s);
    m_printOptions->setWindowTitle(u"打印选项"_s);
    PaperSize = new QComboBox(m_printOptions);
    PaperSize->setObjectName(u"PaperSize"_s);
    PaperSize->addItems({QString(), u"A3"_s, u"A4"_s});
    PaperSize->setCurrentText(u"A3"_s);
    PrintDirection = new QComboBox(m_printOptions);
    PrintDirection->setObjectName(u"PrintDirection"_s);
    PrintDirection->addItems({QString(), u"横打"_s, u"竖打"_s});
    PrintDirection->setCurrentText(u"横打"_s);
    auto *optionsLayout = new QGridLayout(m_printOptions);
    optionsLayout->addWidget(new QLabel(u"纸张大小："_s, m_printOptions), 0, 0);
    optionsLayout->addWidget(PaperSize, 0, 1);
    optionsLayout->addWidget(new QLabel(u"打印方向："_s, m_printOptions), 1, 0);
    optionsLayout->addWidget(PrintDirection, 1, 1);
    QPushButton *optionsPreview = ui::CommandButton(u"btnPrintPreview"_s, u"预  浏"_s, m_printOptions);
    QPushButton *optionsCancel = ui::CommandButton(u"btnPrintCancel"_s, u"取  消"_s, m_printOptions);
    auto *optionsButtons = new QHBoxLayout;
    optionsButtons->addStretch(1);
    optionsButtons->addWidget(optionsPreview);
    optionsButtons->addWidget(optionsCancel);
    optionsLayout->addLayout(optionsButtons, 2, 0, 1, 2);
    connect(Button9, &QPushButton::clicked, m_printOptions, &QDialog::show);
    connect(optionsPreview, &QPushButton::clicked, this, &Tfrm_zpcx::closePrintOptions);
    connect(optionsCancel, &QPushButton::clicked, m_printOptions, &QDialog::hide);

    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &Tfrm_zpcx::chooseUnit);
    connect(DBGrid4, &QAbstractItemView::clicked, this, &Tfrm_zpcx::chooseLessee);
    connect(edit_kh, &QLineEdit::returnPressed, this, &Tfrm_zpcx::typedLessee);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_zpcx::runFilter);
    connect(DBGridEh3, &QAbstractItemView::doubleClicked, this, &Tfrm_zpcx::chooseDocument);
    // A double click sends clicked() as well, so the item's receipts are loaded before
    // collectItem() opens the collection.
    connect(DBGridEh2, &QAbstractItemView::clicked, this, [this] { showItemReceipts(false); });
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, &Tfrm_zpcx::collectItem);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { showItemReceipts(true); });
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this, &Tfrm_zpcx::showOtherPayments);
    // The card follows the current row even while it is hidden, so it already has the right
    // document when it is shown.
    connect(DBGridEh3, &ui::DataGrid::currentRowChanged, this,
            [this] { m_card->setDocument(SqlText(DBGridEh3->currentValue(u"djh"_s))); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrm_zpcx::pageChanged);
    connect(Button3, &QPushButton::clicked, this, &Tfrm_zpcx::printReceivables);
    connect(Button4, &QPushButton::clicked, this, &Tfrm_zpcx::printDeposits);
    connect(Button12, &QPushButton::clicked, this, &Tfrm_zpcx::showCard);
    connect(Button7, &QPushButton::clicked, this, &Tfrm_zpcx::refresh);
    connect(Button8, &QPushButton::clicked, this, &Tfrm_zpcx::reject);
    connect(Button18, &QPushButton::clicked, this, &Tfrm_zpcx::undoSettlements);
    connect(queryOverdue, &QPushButton::clicked, this, &Tfrm_zpcx::listOverdue);
    connect(notice, &QPushButton::clicked, this, &Tfrm_zpcx::printOverdueNotice);

    // the tree, the collectors, and the lists of the unit chosen last (every unit before any)
    run([this] {
        // Both reads share one run(): if the tree cannot be loaded, the collector names are not
        // filled in either.
        TreeView1->setUnits({OperatorWorkingTree(db(), session())});
        tk_Skr->addItems(CodeListNames(db(), u"领/管员"_s));
    });
    m_unitName = RememberedUnit();
    CQDW_EDIT->setText(m_unitName);
    {
        QList<QVariantMap> lessees;
        // No unit code is passed here, so the lessees of all visible units are listed, even when a
        // unit is remembered. chooseUnit() passes the code and narrows them.
        run([&] { lessees = LesseeContacts(db(), session(), unitScopeOfVisibleUnits()); });
        QList<QVariantList> rows;
        for (const QVariantMap &lessee : lessees)
            rows << QVariantList{lessee.value(u"bh"_s), lessee.value(u"name"_s)};
        m_lesseeModel->setRows({u"bh"_s, u"name"_s}, rows);
    }
    // Has to come after the grids, the card and the order buttons have been created, because
    // openLists() uses all of them.
    openLists({LeaseSelection::Kind::Unit, m_unitName}, true, true);
    // The first tab became current before currentChanged was connected, so the buttons that depend
    // on the page are set by hand once.
    pageChanged();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Contract order is what remains when neither of the other two buttons is set. The result goes
// into the document query alone; the other lists are built without it.
LeaseOrder Tfrm_zpcx::order() const
{
    return RadioButton5->isChecked() ? LeaseOrder::ByPayer
           : RadioButton4->isChecked() ? LeaseOrder::ByOwner
                                       : LeaseOrder::ByContract;
}

// Does no error handling of its own, so it belongs inside run(), where its callers put it.
void Tfrm_zpcx::openList(ui::SqlGridModel *model, const ListQuery &list)
{
    model->setQuery(db(), list.sql, list.params);
}

// Opens the lists for a selection. With documents false the document and other-payment lists keep
// their rows, with receipts false the receipt list does. All queries share one run(), so a failure
// part way leaves the lists before it replaced and those after it as they were. The result is then
// false and m_selection still holds the previous selection.
bool Tfrm_zpcx::openLists(const LeaseSelection &selection, bool documents, bool receipts)
{
    const bool opened = run([&] {
        const UnitScope scope = unitScopeOfVisibleUnits();
        if (documents) {
            // One query serves both models; the two pages differ in the columns they show.
            const ListQuery list = SelectedDocumentList(scope, selection, order());
            openList(m_documents, list);
            openList(m_payments, list);
        }
        // Set before the items are opened, so that the new rows are coloured by the terminated
        // documents of the same selection and not by the previous ones.
        m_items->terminated = TerminatedDocuments(db(), scope, selection);
        openList(m_items, RentItemList(scope, selection));
        openList(m_settled, SettledItemList(scope, selection));
        openList(m_leased, LeasedItemList(scope, selection));
        if (receipts)
            openList(m_receipts, ReceiptList(scope, selection));
        // Stands last in the block, so that only a selection whose lists all opened is remembered.
        m_selection = selection;
    });
    // The column choice is applied again after the queries, whether they succeeded or not, since
    // some of the lists may already have been replaced before a failure.
    for (ui::DataGrid *grid : {DBGridEh3, DBGridEh2, DBGridEh1, DBGrid5, DBGridEh4, DBGridEh5})
        grid->showOnlyFields(ShownFields(grid));
    // The current document may have changed with the list. The card is told here too instead of
    // relying on the row signal alone.
    m_card->setDocument(SqlText(DBGridEh3->currentValue(u"djh"_s)));
    return opened;
}

void Tfrm_zpcx::chooseUnit()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    const QString code = node->data(0, ui::UnitCheckTree::CodeRole).toString();
    // the tree waits under the notice until the unit's lists are open, also when a step fails
    ui::TjfmNotice notice(u"正在统计设备明细数据！！"_s, this);
    // Nothing may return between here and the enabling at the end, or the tree would stay locked.
    // A failed step is caught by run() and falls through to that line.
    TreeView1->setEnabled(false);
    QString name;
    QList<QVariantMap> lessees;
    run([&] {
        name = KnownUnitName(db(), code).value_or(QString()).left(100);
        lessees = LesseeContacts(db(), session(), unitScopeOfVisibleUnits(), code);
    });
    // An unknown unit or a failed lookup leaves the name empty, and the former unit, lessees and
    // lists stay. If the name was found but reading the lessees failed, the unit is still changed:
    // its lists open beside an empty lessee list.
    if (!name.isEmpty()) {
        m_unitName = name;
        RememberedUnit() = name;
        CQDW_EDIT->setText(name);
        QList<QVariantList> rows;
        for (const QVariantMap &lessee : lessees)
            rows << QVariantList{lessee.value(u"bh"_s), lessee.value(u"name"_s)};
        m_lesseeModel->setRows({u"bh"_s, u"name"_s}, rows);
        openLists({LeaseSelection::Kind::Unit, name}, true, true);
    }
    TreeView1->setEnabled(true);
}

void Tfrm_zpcx::chooseLessee()
{
    const QString lessee = SqlText(DBGrid4->currentValue(u"name"_s));
    if (lessee.isEmpty())
        return;
    edit_kh->setText(lessee);
    // Fills in the text of the lessee filter without ticking its box, so a later runFilter() uses
    // it only if the operator ticks it. The search below goes by the lessee and the unit chosen
    // last.
    CZKH_EDIT->setText(lessee);
    openLists({LeaseSelection::Kind::Lessee, m_unitName, lessee}, true, true);
}

void Tfrm_zpcx::typedLessee()
{
    // Surrounding blanks are removed, and pressing Enter in an empty box changes nothing.
    const QString lessee = edit_kh->text().trimmed();
    if (lessee.isEmpty())
        return;
    CZKH_EDIT->setText(lessee);
    openLists({LeaseSelection::Kind::Lessee, m_unitName, lessee}, true, true);
}

void Tfrm_zpcx::runFilter()
{
    // Only ticked boxes count, whatever stands in the others. With 单据号 ticked and "12" typed, and
    // 合同号 filled but not ticked, contains holds the single pair (djh, "12"). A ticked box with no
    // text is still passed on, and with no box ticked the list of conditions is empty.
    LeaseSelection selection{LeaseSelection::Kind::Filter};
    for (const FilterBox &filter : m_filters)
        if (filter.box->isChecked())
            selection.contains << std::make_pair(filter.column, filter.edit->text());
    openLists(selection, true, true);
}

void Tfrm_zpcx::chooseDocument()
{
    const QVariantMap document = rowOf(DBGridEh3, DBGridEh3->currentRow());
    if (document.isEmpty())
        return;
    LeaseSelection selection{LeaseSelection::Kind::Document};
    selection.djh = SqlText(document.value(u"djh"_s));
    // The document list itself is not reopened, so the operator can go on to another document,
    // while the item, settled, leased and receipt lists narrow to this one.
    openLists(selection, false, true);
    // The numbers are positions in m_filters, so 4 with zruser means the fifth box. The address
    // box at 6 keeps its text, and no box is ticked or unticked.
    const QList<std::pair<int, const char *>> fills{{0, "djh"}, {1, "hth"}, {4, "zruser"}, {3, "zrbm"},
                                                    {2, "name"},  {5, "czkh"}};
    for (const auto &fill : fills)
        m_filters.at(fill.first).edit->setText(SqlText(document.value(QString::fromLatin1(fill.second))));
}

// rentOnly decides both the source grid and the kind of receipts: true stands for the settled
// list, false for the item list. From the settled list the form jumps to the receipts page, while
// a click in the item list loads them without leaving the page.
void Tfrm_zpcx::showItemReceipts(bool rentOnly)
{
    ui::DataGrid *grid = rentOnly ? DBGridEh1 : DBGridEh2;
    const QVariantMap item = rowOf(grid, grid->currentRow());
    if (item.isEmpty())
        return;
    // Replaces the receipt list alone. m_selection stays, so the receipts may now cover less than
    // the other lists do until the next selection is opened.
    run([&] { openList(m_receipts, ItemReceiptList(unitScopeOfVisibleUnits(), item, rentOnly)); });
    DBGridEh5->showOnlyFields(ShownFields(DBGridEh5));
    if (rentOnly)
        PageControl1->setCurrentIndex(5);
}

void Tfrm_zpcx::showOtherPayments()
{
    const QString djh = SqlText(DBGrid5->currentValue(u"djh"_s));
    if (djh.isEmpty())
        return;
    // Looks the receipts up by the document number, since a row of this page stands for a lease
    // and not for a rent item.
    run([&] { openList(m_receipts, OtherPaymentReceiptList(unitScopeOfVisibleUnits(), djh)); });
    DBGridEh5->showOnlyFields(ShownFields(DBGridEh5));
    PageControl1->setCurrentIndex(5);
}

void Tfrm_zpcx::collectForDocument()
{
    const QVariantMap document = currentDocument();
    if (document.isEmpty())
        return;
    openCommand(RentCollectionCommand(), {{CollectionUnitArg(), document.value(u"zrdw"_s)}});
}

void Tfrm_zpcx::collectItem()
{
    const QVariantMap item = rowOf(DBGridEh2, DBGridEh2->currentRow());
    // Covers the case without a current row too: the map is then empty, and its state does not
    // equal 未结清.
    if (SqlText(item.value(u"start"_s)) != u"未结清"_s)
        return;
    // An open item hands over its unit, lessee and document. collectForDocument() passes the unit
    // alone and takes it from zrdw, not from zrbm as here.
    openCommand(RentCollectionCommand(), {{CollectionUnitArg(), item.value(u"zrbm"_s)},
                                          {CollectionLesseeArg(), item.value(u"czkh"_s)},
                                          {CollectionDocumentArg(), item.value(u"djh"_s)}});
}

void Tfrm_zpcx::refresh()
{
    const int page = PageControl1->currentIndex();
    // The first three pages can be refreshed. On any other page the model is null and the button
    // does nothing.
    ui::SqlGridModel *model = page == 0 ? m_documents : page == 1 ? m_items : page == 2 ? m_settled : nullptr;
    if (!model)
        return;
    run([model] { model->refresh(); });
}

// A button is shown on the page whose grid it works on: the receivables print on page 1, the
// deposit print and the card on page 0, the removal of settlements on page 2.
void Tfrm_zpcx::pageChanged()
{
    const int page = PageControl1->currentIndex();
    Button3->setVisible(page == 1);
    Button4->setVisible(page == 0);
    Button12->setVisible(page == 0);
    Button18->setVisible(page == 2);
}

void Tfrm_zpcx::listOverdue()
{
    run([&] {
        // The day is worked out inside run() as well, so a failure over the typed number of days
        // is handled like a failed query and the old list stays.
        const QString day = OverdueDay(m_dueToday->isChecked(), Edit9->text(), QDate::currentDate());
        openList(m_overdue, OverdueItemList(unitScopeOfVisibleUnits(), day));
    });
    DBGridEh6->showOnlyFields(ShownFields(DBGridEh6));
}

void Tfrm_zpcx::printReceivables()
{
    run([this] {
        // Prints the rows of the item list as selected at the moment, in full and not just the
        // visible or marked ones.
        preview(ReceivablesDocument(db(), session(), unitScopeOfVisibleUnits(), rowsOf(DBGridEh2), QDate::currentDate()),
                true);
    });
}

void Tfrm_zpcx::printDeposits()
{
    run([this] { preview(DepositsDocument(db(), session(), rowsOf(DBGridEh3)), true); });
}

void Tfrm_zpcx::printOverdueNotice()
{
    const QVariantMap row = rowOf(DBGridEh6, DBGridEh6->currentRow());
    if (row.isEmpty())
        return;
    // Needs no run(): the notice is built from the row already in memory, without reading the
    // database.
    preview(OverdueNoticeDocument(row), true);
}

void Tfrm_zpcx::showCard()
{
    m_card->setDocument(SqlText(DBGridEh3->currentValue(u"djh"_s)));
    m_card->show();
}

// Takes the other-payment grid on page 3 and the document grid on any other page. Without a
// current row the map is empty, which the callers use to do nothing.
QVariantMap Tfrm_zpcx::currentDocument() const
{
    const ui::DataGrid *grid = PageControl1->currentIndex() == 3 ? DBGrid5 : DBGridEh3;
    return rowOf(grid, grid->currentRow());
}

void Tfrm_zpcx::showRefundWindow(const QString &type, const QVariantMap &row, bool isItem, const QString &payee)
{
    if (row.isEmpty())
        return;
    // The window does not block the form, so the current row may change while it is open. The
    // refund therefore works on this copy and not on whatever row is current when it is confirmed.
    m_refundRow = row;
    m_refundIsItem = isItem;
    db_zrbm->setText(SqlText(row.value(u"zrbm"_s)));
    db_djh->setText(SqlText(row.value(u"djh"_s)));
    db_name->setText(SqlText(row.value(u"name"_s)));
    tk_type->setCurrentText(type);
    // Repeats what the type's signal does, because setting the type that is already chosen sends
    // no signal. The tick is cleared so that it does not carry over from the previous refund.
    t_yprice->setVisible(type != RentRefundType());
    t_yprice->setChecked(false);
    tk_user->setText(payee);
    tk_Price->setText(u"0"_s);
    tk_bz->clear();
    tk_Optiondate->setDate(QDate::currentDate());
    tool_skmx_dj->show();
}

void Tfrm_zpcx::refundFromDocument(const QString &type)
{
    const QVariantMap document = currentDocument();
    // The lessee is only the suggested payee; the name can be typed over before confirming.
    showRefundWindow(type, document, false, SqlText(document.value(u"czkh"_s)));
}

void Tfrm_zpcx::refundFromSettledItem()
{
    const QVariantMap item = rowOf(DBGridEh1, DBGridEh1->currentRow());
    showRefundWindow(RentRefundType(), item, true, SqlText(item.value(u"czkh"_s)));
}

// Runs in the order check, question, registration, refresh. If the check or the registration
// fails, the window stays open with everything typed, so it can be corrected and confirmed again.
// A "no" to the question closes it without registering anything.
void Tfrm_zpcx::confirmRefund()
{
    RefundRequest request;
    request.row = m_refundRow;
    request.rowIsItem = m_refundIsItem;
    request.type = tk_type->currentText();
    request.amount = tk_Price->text();
    request.payee = tk_user->text();
    request.handler = tk_Skr->currentText();
    request.date = tk_Optiondate->dateText();
    request.bz = tk_bz->text();
    // A hidden box does not count. If full refund was ticked for another type and the type was
    // then changed to the rent refund, the box is still checked but no longer visible, so full is
    // false.
    request.full = t_yprice->isVisible() && t_yprice->isChecked();
    if (!run([&] { CheckRefund(request); }))
        return;
    if (!confirm(ui::Question::Change, u"确定要对该单据做部分退款吗？"_s)) {
        tool_skmx_dj->hide();
        return;
    }
    QString done;
    if (!run([&] { done = RegisterRefund(db(), session(), unitScopeOfVisibleUnits(), request); }))
        return;
    // A refund from a document shows up in that document's amounts, so both lists that share its
    // query are read again. A rent refund concerns the settled list instead.
    if (request.type != RentRefundType()) {
        run([this] {
            m_documents->refresh();
            m_payments->refresh();
        });
        DBGridEh3->showOnlyFields(ShownFields(DBGridEh3));
        DBGrid5->showOnlyFields(ShownFields(DBGrid5));
    } else {
        // the item's received amount as now stored: a reversal or undoing of it right after checks
        // the item as its list shows it
        run([this] { m_settled->refresh(); });
        DBGridEh1->showOnlyFields(ShownFields(DBGridEh1));
    }
    if (!done.isEmpty())
        inform(done);
    tool_skmx_dj->hide();
}

void Tfrm_zpcx::reverseSettlement()
{
    const QVariantMap item = rowOf(DBGridEh1, DBGridEh1->currentRow());
    if (item.isEmpty() || !confirm(ui::Question::Remove, u"确定要反结帐吗！将删除对应的收益记录吗？"_s))
        return;
    // The row goes over as the list shows it. The lists are not refreshed here; the message asks
    // the operator to do so.
    if (run([&] { ReverseSettlement(db(), unitScopeOfVisibleUnits(), item); }))
        inform(u"反结帐完成！请重新刷新数据！"_s);
}

void Tfrm_zpcx::undoSettlements()
{
    if (!confirm(ui::Question::Remove, u"确定要删除该租金收益吗？"_s))
        return;
    QList<QVariantMap> items;
    // The selected rows are copied into maps first, before the refresh below replaces the rows
    // they were read from. They all go into one call.
    for (const QModelIndex &index : DBGridEh1->selectionModel()->selectedRows())
        items << rowOf(DBGridEh1, index.row());
    if (!run([&] { UndoSettlements(db(), unitScopeOfVisibleUnits(), items); }))
        return;
    run([this] {
        // The casts give the list one element type, which a braced list in a range for needs:
        // LeaseListModel and SqlGridModel pointers do not mix there.
        for (ui::SqlGridModel *model : {static_cast<ui::SqlGridModel *>(m_documents), m_payments,
                                        static_cast<ui::SqlGridModel *>(m_items), m_receipts, m_settled, m_leased})
            model->refresh();
    });
    for (ui::DataGrid *grid : {DBGridEh3, DBGridEh2, DBGridEh1, DBGrid5, DBGridEh4, DBGridEh5})
        grid->showOnlyFields(ShownFields(grid));
}

void Tfrm_zpcx::deleteReceipt()
{
    // Read before the question is asked, and null when no receipt is current, in which case
    // nothing is asked or deleted.
    const QVariant id = DBGridEh5->currentValue(u"id"_s);
    if (id.isNull() || !confirm(ui::Question::Remove, u"确定删除该款项明细吗？"_s))
        return;
    // Only the receipt list is read again after the deletion; the other lists keep what they show.
    if (run([&] { DeleteReceipt(db(), unitScopeOfVisibleUnits(), id.toInt()); })) {
        run([this] { m_receipts->refresh(); });
        DBGridEh5->showOnlyFields(ShownFields(DBGridEh5));
    }
}

void Tfrm_zpcx::terminateLease()
{
    // The lease is fixed before the questions, so the one confirmed is the one that gets
    // terminated. Two confirmations and a date stand before the change, and leaving at any of them
    // stores nothing.
    const QVariantMap document = currentDocument();
    if (document.isEmpty() || !confirm(ui::Question::Remove, u"确定要终止该租赁合同吗？"_s))
        return;
    QString date;
    if (!context().prompts.askText(this, u"提  示！"_s, u"请输入终止日期(YYYY-MM-DD)："_s, date))
        return;
    // Called for its check alone: the result is dropped and the text as typed is passed on.
    // Checking here stops a wrong date before the second question.
    if (!run([&] { CheckedTerminationDate(date); }))
        return;
    if (!confirm(ui::Question::Remove, u"再次确认。终止后将删除其余的应收款？"_s))
        return;
    if (!run([&] { TerminateLease(db(), unitScopeOfVisibleUnits(), document, date); }))
        return;
    // Reopens what was on screen, with one exception. If a single document had been chosen,
    // reopening the document list with that selection would shrink it to this one lease. It is
    // therefore skipped here and refreshed below with its own former query. The receipts are not
    // reopened in either case.
    openLists(m_selection, m_selection.kind != LeaseSelection::Kind::Document, false);
    if (m_selection.kind == LeaseSelection::Kind::Document) {
        run([this] {
            m_documents->refresh();
            m_payments->refresh();
        });
        DBGridEh3->showOnlyFields(ShownFields(DBGridEh3));
        DBGrid5->showOnlyFields(ShownFields(DBGrid5));
    }
}

void Tfrm_zpcx::showCombinedFilter()
{
    m_conditionsWindow->show();
    // The window may already be open behind another one, where show() alone would not bring it
    // forward.
    m_conditionsWindow->raise();
}

void Tfrm_zpcx::runCombinedFilter()
{
    LeaseSelection selection;
    // The conditions are joined with the unit chosen last. If they cannot be turned into a
    // selection, the lists do not change and the window stays open for correction.
    if (!run([&] { selection = CombinedSelection(m_unitName, m_conditions->conditions()); }))
        return;
    // The receipt list is left as it was. The window closes only when the lists have opened, so a
    // failing condition can still be changed.
    if (openLists(selection, true, false))
        m_conditionsWindow->hide();
}

// Copies a row into a map of all the model's fields, hidden ones included. A row outside the list,
// such as -1 when none is current, or a grid without a model gives an empty map, which callers
// test for.
QVariantMap Tfrm_zpcx::rowOf(const ui::DataGrid *grid, int row)
{
    QVariantMap values;
    const ui::GridModel *model = grid->gridModel();
    if (!model || row < 0 || row >= model->rowCount())
        return values;
    const QStringList fields = model->fields();
    // Keys are put in lower case, so ZRBM from the query is found as "zrbm". Of two fields that
    // differ only in case, the later one wins.
    for (int column = 0; column < fields.size(); ++column)
        values.insert(fields.at(column).toLower(), model->rawValue(row, column));
    return values;
}

QList<QVariantMap> Tfrm_zpcx::rowsOf(const ui::DataGrid *grid)
{
    QList<QVariantMap> rows;
    ui::GridModel *model = grid->gridModel();
    if (!model)
        return rows;
    // Comes before the loop so that rowCount() covers the whole result and not just the rows
    // fetched so far; otherwise a print could end early.
    model->fetchAll();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << rowOf(grid, row);
    return rows;
}

void Tfrm_zpcx::closePrintOptions()
{
    if (PaperSize->currentText().isEmpty() || PrintDirection->currentText().isEmpty()) {
        inform(u"请设置好打印选项!"_s);
        return;
    }
    m_printOptions->hide();
}

}  // namespace quorin::leases

#include "moc_Tfrm_zpcx.cpp"
