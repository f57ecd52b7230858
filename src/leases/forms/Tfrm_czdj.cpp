/*
 * Registers, changes and deletes leases of a unit's assets, working out rent figures as the clerk
 * types. The mode radios decide whether the form holds a new document or browses stored ones. The
 * item panel is a draft: addItem() checks it and copies it to the one line of SGrid1, and saving,
 * printing and the rent schedule take the item from that line through shownItem(), while the
 * header is read from its boxes. Programmatic filling sets m_filling, which stops the choosers'
 * change slots from looking things up. The database reads and writes go through run(), and its
 * result decides whether the form is touched.
 */
#include "leases/forms/Tfrm_czdj.h"

#include <QCheckBox>
#include <algorithm>
#include <functional>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "leases/forms/Tfrm_zdtze.h"
#include "leases/forms/Tfrm_zjmxb.h"
#include "leases/logic/LeaseSheet.h"
#include "leases/logic/RentScheduleArgs.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/EntryLinesGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The figures computed in this form for Edit4, Edit7, T_PRICE and dr_price all pass through here,
// so they are rounded the same way before being shown.
QString CzdjMoneyText(double value)
{
    return DecimalText(RoundHalfAway(value, 2), 2);
}

// The payment mode's text without the prefix "对": the period unit of the count.
QString CzdjPeriodUnit(const QString &mode)
{
    // "对季度" gives "季度", which is the matching item of Edit10. A text without the prefix, the empty
    // one included, comes back unchanged.
    return mode.startsWith(u'对') ? mode.mid(1) : mode;
}

// A line edit whose text the program fills (a figure computed from others).
QLineEdit *CzdjShownEdit(const char *name, QWidget *parent)
{
    QLineEdit *edit = ui::NamedLineEdit(name, parent);
    // A disabled edit cannot take the focus, but the program can still set its text and read it
    // back with the rest of the item.
    edit->setEnabled(false);
    return edit;
}

// An editable box can hold a text that is not among its items, which lets a stored name be shown
// even when the current list lacks it.
QComboBox *CzdjEditableBox(const char *name, QWidget *parent, const QStringList &items = {})
{
    QComboBox *box = ui::NamedComboBox(name, parent, items);
    box->setEditable(true);
    return box;
}

// One field takes two grid columns, the label at column * 2 and the widget beside it. With column
// 0 and span 3 the label is in grid column 0 and the widget starts in 1 and covers 3 * 2 - 1 = 5
// columns, up to grid column 5.
void CzdjAddField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *widget, int span = 1)
{
    // The label goes under the widget's own parent, so the two share a panel.
    auto *label = new QLabel(caption, widget->parentWidget());
    label->setBuddy(widget);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(widget, row, column * 2 + 1, 1, span * 2 - 1);
}

// Gives a row per map with its cells in the order of fields. A key the map lacks becomes an
// invalid value, so the rows keep the same width and the columns stay aligned.
QList<QVariantList> CzdjRowsOf(const QList<QVariantMap> &maps, const QStringList &fields)
{
    QList<QVariantList> rows;
    for (const QVariantMap &map : maps) {
        QVariantList row;
        for (const QString &field : fields)
            row << map.value(field);
        rows << row;
    }
    return rows;
}

// Hands the model back through the pointer argument, because the form later sets rows on it
// directly. The grid is the model's parent and deletes it.
ui::DataGrid *CzdjListGrid(const char *name, QWidget *parent, ui::RowsGridModel **model, const QHash<QString, QString> &captions)
{
    auto *grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    *model = new ui::RowsGridModel(grid);
    (*model)->setCaptions(captions);
    grid->setModel(*model);
    return grid;
}

// The order is the column order of DBGrid2, and a click on a title uses the column number as an
// index into this list. Captions are matched by name, so reordering here needs no change there.
const QStringList kCzdjDocumentFields{u"hth"_s,    u"czkh"_s,   u"zrbm"_s, u"name"_s, u"djdate"_s,
                                  u"zruser"_s, u"xmname"_s, u"zrdw"_s, u"djh"_s};
// The code is given to the grid but its column is hidden after each listing.
const QStringList kCzdjAssetFields{u"name"_s, u"code"_s, u"num"_s};
const QStringList kCzdjEarlierFields{u"zrdw"_s, u"zrbm"_s, u"zruser"_s, u"name"_s, u"address"_s, u"units"_s, u"num"_s};

// How a field of the item panel is shown.
enum class ItemWidget {
    Line,       // typed
    Days,       // typed, up to four digits
    Shown,      // computed by the program, not typed
    Editable,   // a chooser the clerk may type into
    Choice,     // a chooser of its items only
    Date,
    Hidden,     // carried with the item, not shown
};

// A field of the item panel: its component, caption, widget, the item's text it shows (none: a
// figure of the panel only), and the form's pointer it is kept in. Shown fields are laid out four
// to a row in the table's order, each under its caption; a field beside the previous one shares
// its place ("计算方式": the count and its period unit).
struct ItemPanelField {
    const char *name;
    QString caption;
    ItemWidget widget;
    QString LeasedItem::*field = nullptr;
    std::function<void(QWidget *)> keep;
    QStringList items = {};
    bool besidePrevious = false;
    int span = 1;
};

// Makes the function that stores a created widget in a member of the form. The member is captured
// by reference, so it is set when the function is called, not here. If a table row asks for a
// widget kind that does not fit the member's type, qobject_cast gives null and the member stays
// null.
template <typename W>
std::function<void(QWidget *)> KeptIn(W *&slot)
{
    return [&slot](QWidget *widget) { slot = qobject_cast<W *>(widget); };
}

QWidget *ItemPanelWidget(const ItemPanelField &f, QWidget *panel)
{
    switch (f.widget) {
    case ItemWidget::Line:
        return ui::NamedLineEdit(f.name, panel);
    case ItemWidget::Days: {
        QLineEdit *edit = ui::NamedLineEdit(f.name, panel);
        // Limits typing to 0 to 9999 and lets the box be empty, which toInt() later reads as 0. A
        // minus sign cannot be typed, so typed counts and extra days do not go below zero.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}"_s), edit));
        return edit;
    }
    case ItemWidget::Shown:
        return CzdjShownEdit(f.name, panel);
    case ItemWidget::Editable:
        return CzdjEditableBox(f.name, panel, f.items);
    case ItemWidget::Choice:
        return ui::NamedComboBox(f.name, panel, f.items);
    case ItemWidget::Date:
        return ui::NamedDateInput(f.name, panel, f.caption);
    case ItemWidget::Hidden: {
        QLineEdit *edit = ui::NamedLineEdit(f.name, panel);
        edit->hide();
        return edit;
    }
    }
    // The cases above cover the whole enum, so this is reached only by a value outside it.
    return nullptr;
}

}  // namespace

Tfrm_czdj::Tfrm_czdj(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"frm_czdj"_s);
    setWindowTitle(u"资产出租登记管理"_s);

    // ---- the header (Panel1)
    auto *panel1 = new QFrame(this);
    panel1->setObjectName(u"Panel1"_s);
    auto *top = new QGridLayout(panel1);
    q_dw = CzdjEditableBox("q_dw", panel1);
    djh = ui::NamedLineEdit("djh", panel1);
    djdate = ui::NamedDateInput("djdate", panel1, u"单据日期"_s);
    office = ui::NamedLineEdit("office", panel1);
    office->setReadOnly(true);   // taken from the unit tree
    auto *button5 = ui::CommandButton(u"Button5"_s, u"...."_s, panel1);
    auto *officeRow = new QWidget(panel1);
    auto *officeLayout = new QHBoxLayout(officeRow);
    officeLayout->setContentsMargins(0, 0, 0, 0);
    officeLayout->addWidget(office, 1);
    officeLayout->addWidget(button5);
    zrr = CzdjEditableBox("zrr", panel1);
    tel1 = ui::NamedLineEdit("tel1", panel1);
    czuser = CzdjEditableBox("czuser", panel1);
    tel = ui::NamedLineEdit("tel", panel1);
    xmname = ui::NamedComboBox("xmname", panel1);
    hth = CzdjEditableBox("hth", panel1);
    czclass = ui::NamedComboBox("czclass", panel1);
    znjbz = ui::NamedLineEdit("znjbz", panel1);
    bz = ui::NamedLineEdit("bz", panel1);
    CzdjAddField(top, 0, 0, u"责任部门"_s, q_dw);
    CzdjAddField(top, 0, 1, u"单据号"_s, djh);
    CzdjAddField(top, 0, 2, u"单据日期"_s, djdate);
    CzdjAddField(top, 1, 0, u"产权单位"_s, officeRow);
    CzdjAddField(top, 1, 1, u"责任人"_s, zrr);
    CzdjAddField(top, 1, 2, u"联系电话"_s, tel1);
    CzdjAddField(top, 2, 0, u"承租客户"_s, czuser);
    CzdjAddField(top, 2, 1, u"联系电话"_s, tel);
    CzdjAddField(top, 2, 2, u"项目名称"_s, xmname);
    CzdjAddField(top, 3, 0, u"合同号"_s, hth);
    CzdjAddField(top, 3, 1, u"出租类别"_s, czclass);
    CzdjAddField(top, 3, 2, u"滞纳金标准(%/天)"_s, znjbz);
    CzdjAddField(top, 4, 0, u"备         注"_s, bz, 3);

    // ---- the leased item (Panel2), built from its field table
    auto *panel2 = new QFrame(this);
    panel2->setObjectName(u"Panel2"_s);
    auto *item = new QGridLayout(panel2);
    // The panel's members, such as Edit11 and cz_name, are null until this call. Everything below
    // that installs a filter on them, binds them or connects them depends on it having run.
    buildItemPanel(panel2, item);
    Edit11->installEventFilter(this);   // an amount's keys only
    auto *button1 = ui::CommandButton(u"Button1"_s, u"添加租赁资产"_s, panel2);
    // The item table fills rows 0 to 4 and ends in row 5 with the remark, which covers grid
    // columns 0 to 3. Cell (5, 7) is therefore free for the button; adding fields to the table can
    // move the last row and bring the two together.
    item->addWidget(button1, 5, 7);

    // the annual increase (Pan_n)
    auto *panN = new QFrame(this);
    panN->setObjectName(u"Pan_n"_s);
    Pan_n = panN;
    auto *increase = new QHBoxLayout(panN);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"年租金计算规律：前"_s, panN);
    Edit1 = ui::NamedLineEdit("Edit1", panN);
    Edit2 = ui::NamedLineEdit("Edit2", panN);
    Edit3 = ui::NamedLineEdit("Edit3", panN);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"其他标准情况"_s, panN);
    ch_qtbz = ui::NamedCheckBox("ch_qtbz", u"按其他标准"_s, panN);
    increase->addWidget(CheckBox2);
    increase->addWidget(Edit1);
    increase->addWidget(new QLabel(u"年，每年递增"_s, panN));
    increase->addWidget(Edit2);
    increase->addWidget(new QLabel(u"% 。后续年份，每年递增"_s, panN));
    increase->addWidget(Edit3);
    increase->addWidget(new QLabel(u"% 。"_s, panN));
    // These two boxes are created with the increase panel but laid out further down, in the row of
    // the rent buttons.
    auto *otherBoxes = new QWidget(panN);
    auto *otherLayout = new QHBoxLayout(otherBoxes);
    otherLayout->setContentsMargins(0, 0, 0, 0);
    otherLayout->addWidget(CheckBox1);
    otherLayout->addWidget(ch_qtbz);
    increase->addStretch(1);

    // the item grid and its buttons
    SGrid1 = new QTableWidget(1, LeaseItemCaptions().size(), this);
    SGrid1->setObjectName(u"SGrid1"_s);
    SGrid1->setHorizontalHeaderLabels(LeaseItemCaptions());
    SGrid1->verticalHeader()->hide();
    SGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid holds a single item, so its height is capped at the header, one row and 24 pixels
    // of slack.
    SGrid1->setMaximumHeight(SGrid1->horizontalHeader()->sizeHint().height() + SGrid1->verticalHeader()->defaultSectionSize() + 24);
    auto *gridButtons = new QHBoxLayout;
    auto *button6 = ui::CommandButton(u"Button6"_s, u"标准租金初始化"_s, this);
    auto *button7 = ui::CommandButton(u"Button7"_s, u"标准租金明细表"_s, this);
    auto *button14 = ui::CommandButton(u"Button14"_s, u"特殊租金明细"_s, this);
    gridButtons->addWidget(otherBoxes);
    gridButtons->addWidget(new QLabel(u"系统现在只支持单条数据出租管理"_s, this));
    gridButtons->addStretch(1);
    for (QPushButton *b : {button6, button7, button14})
        gridButtons->addWidget(b);

    // ---- the left (Panel8): the unit tree and the owning unit's assets
    auto *panel8 = new QFrame(this);
    panel8->setObjectName(u"Panel8"_s);
    auto *left = new QVBoxLayout(panel8);
    TreeView2 = new ui::UnitCheckTree(panel8);
    TreeView2->setObjectName(u"TreeView2"_s);
    TreeView2->setCheckable(false);
    auto *search = new QHBoxLayout;
    ComboBox1 = ui::NamedComboBox("ComboBox1", panel8, {u"设备"_s, u"房屋"_s, u"土地"_s});
    // Matches the type preset in type1 at the end of the constructor.
    ComboBox1->setCurrentText(u"房屋"_s);
    fixtureno = ui::NamedLineEdit("fixtureno", panel8);
    auto *button4 = ui::CommandButton(u"Button4"_s, u"查询"_s, panel8);
    search->addWidget(new QLabel(u"类型："_s, panel8));
    search->addWidget(ComboBox1);
    search->addWidget(new QLabel(u"编号："_s, panel8));
    search->addWidget(fixtureno, 1);
    search->addWidget(button4);
    DBGrid1 = CzdjListGrid("DBGrid1", panel8, &m_assetsModel, {{u"name"_s, u"名称"_s}, {u"code"_s, u"编号"_s}, {u"num"_s, u"数量"_s}});
    left->addWidget(TreeView2, 2);
    left->addLayout(search);
    left->addWidget(DBGrid1, 1);

    // ---- the modes, the side buttons and the document list
    auto *modes = new QHBoxLayout;
    RadioButton1 = new QRadioButton(u"新  增"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"删   除"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton3 = new QRadioButton(u"修 改"_s, this);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    // Checked before the radios are connected, so modeChanged() does not run while half of the
    // form is still missing. The constructor calls it later itself.
    RadioButton1->setChecked(true);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        modes->addWidget(b);
    modes->addStretch(1);
    auto *panel11 = new QHBoxLayout;
    auto *bitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"清  屏"_s, this);
    auto *button8 = ui::CommandButton(u"Button8"_s, u"保  存"_s, this);
    Button9 = ui::CommandButton(u"Button9"_s, u"上一张"_s, this);
    Button10 = ui::CommandButton(u"Button10"_s, u"下一张"_s, this);
    auto *bitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"打印预览"_s, this);
    auto *bitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"退  出"_s, this);
    for (QPushButton *b : {bitBtn2, button8, Button9, Button10, bitBtn1, bitBtn4})
        panel11->addWidget(b);
    modes->addLayout(panel11);
    DBGrid2 = CzdjListGrid("DBGrid2", this, &m_documentsModel,
                       {{u"hth"_s, u"合同号"_s},     {u"czkh"_s, u"承租客户"_s},   {u"zrbm"_s, u"责任部门"_s},
                        {u"name"_s, u"资产名称"_s},   {u"djdate"_s, u"登记日期"_s}, {u"zruser"_s, u"责任人"_s},
                        {u"xmname"_s, u"项目名称"_s}, {u"zrdw"_s, u"责任单位"_s},   {u"djh"_s, u"单据号"_s}});
    DBGrid2->hide();

    // ---- the floating windows, inside the form's room
    tool_zrbm = new QFrame(this);
    tool_zrbm->setObjectName(u"tool_zrbm"_s);
    tool_zrbm->setFrameShape(QFrame::Box);
    auto *zrbmLayout = new QVBoxLayout(tool_zrbm);
    zrbmLayout->addWidget(new QLabel(u"产权部门浏览"_s, tool_zrbm));
    // A second tree over the same units as TreeView2; a double click here chooses the owner and
    // closes the window.
    TreeView1 = new ui::UnitCheckTree(tool_zrbm);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    zrbmLayout->addWidget(TreeView1, 1);
    tool_zrbm->hide();
    ToolWindow971 = new QFrame(this);
    ToolWindow971->setObjectName(u"ToolWindow971"_s);
    ToolWindow971->setFrameShape(QFrame::Box);
    auto *earlierLayout = new QVBoxLayout(ToolWindow971);
    earlierLayout->addWidget(new QLabel(u"出租资产信息"_s, ToolWindow971));
    DBGrid3 = CzdjListGrid("DBGrid3", ToolWindow971, &m_earlierModel,
                       {{u"zrdw"_s, u"责任部门"_s}, {u"zrbm"_s, u"产权单位"_s}, {u"zruser"_s, u"责任人"_s},
                        {u"name"_s, u"资产名称"_s}, {u"address"_s, u"地址"_s}, {u"units"_s, u"计量单位"_s},
                        {u"num"_s, u"数量"_s}});
    earlierLayout->addWidget(DBGrid3, 1);
    ToolWindow971->hide();

    // ---- the particular amounts (Panel10)
    Panel10 = new QFrame(this);
    Panel10->setObjectName(u"Panel10"_s);
    Panel10->setFrameShape(QFrame::Box);
    auto *panel10 = new QVBoxLayout(Panel10);
    auto *amountFields = new QHBoxLayout;
    price = ui::NamedLineEdit("price", Panel10);
    DateTimePicker1 = ui::NamedDateInput("DateTimePicker1", Panel10, u"缴款期限"_s);
    qtbz = ui::NamedLineEdit("qtbz", Panel10);
    amountFields->addWidget(new QLabel(u"金额:"_s, Panel10));
    amountFields->addWidget(price);
    amountFields->addWidget(new QLabel(u"缴款期限:"_s, Panel10));
    amountFields->addWidget(DateTimePicker1);
    amountFields->addWidget(new QLabel(u"备注:"_s, Panel10));
    amountFields->addWidget(qtbz, 1);
    // The column order is a contract with addParticularAmount(), which appends date, amount,
    // person and remark in that order.
    SGrid2 = new ui::EntryLinesGrid({u"缴款期限"_s, u" 缴款金额 "_s, u"负责人"_s, u"备注"_s}, Panel10);
    SGrid2->setObjectName(u"SGrid2"_s);
    // room for a few amounts when the panel opens below the item
    SGrid2->setMinimumHeight(SGrid2->horizontalHeader()->sizeHint().height() + SGrid2->verticalHeader()->defaultSectionSize() * 6);
    auto *amountButtons = amountFields;   // beside the fields, above the amounts
    auto *button15 = ui::CommandButton(u"Button15"_s, u"添 加"_s, Panel10);
    auto *button16 = ui::CommandButton(u"Button16"_s, u"删  除"_s, Panel10);
    auto *button17 = ui::CommandButton(u"Button17"_s, u"保 存"_s, Panel10);
    auto *button18 = ui::CommandButton(u"Button18"_s, u"取  消"_s, Panel10);
    for (QPushButton *b : {button15, button16, button17, button18})
        amountButtons->addWidget(b);
    panel10->addLayout(amountFields);
    panel10->addWidget(SGrid2, 1);
    Panel10->hide();

    // ---- the status bar (StatusBar1)
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(u"操作员："_s, this));
    status->addWidget(new QLabel(session().CurUserName, this));
    status->addWidget(new QLabel(u"操作时间："_s, this));
    status->addWidget(new QLabel(TodayText(), this));
    status->addWidget(new QLabel(u"使用说明："_s, this));
    m_hint = new QLabel(this);
    m_hint->setObjectName(u"StatusBar1"_s);
    status->addWidget(m_hint, 1);
    // the hints of the other rent standards' boxes, cleared over their panel
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, ch_qtbz, panN})
        w->installEventFilter(this);

    // ---- the whole
    auto *right = new QVBoxLayout;
    right->addLayout(modes);
    right->addWidget(panel1);
    right->addWidget(panel2);
    right->addWidget(panN);
    right->addLayout(gridButtons);
    right->addWidget(SGrid1);
    right->addWidget(DBGrid2, 1);
    right->addWidget(Panel10, 1);
    right->addWidget(ToolWindow971, 1);
    right->addStretch(0);
    auto *rightWidget = new QWidget(this);
    rightWidget->setLayout(right);
    scroll = new QScrollArea(this);
    scroll->setObjectName(u"scroll"_s);
    scroll->setWidget(rightWidget);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    side->addWidget(panel8, 1);
    side->addWidget(tool_zrbm, 1);
    body->addLayout(side, 1);
    body->addWidget(scroll, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(status);

    // the refusals' fields
    for (QWidget *w : std::initializer_list<QWidget *>{q_dw,  djh,    djdate, office,  zrr,     czuser, hth,   cz_name,
                                                       cz_units, cz_num, address, Edit16, cz_qoptiondate, cz_zoptiondate,
                                                       jssl,  Edit11, bzprice, T_DATE, Edit14, Edit6, Edit1, Edit2, Edit3,
                                                       SGrid1, DBGrid2, price, DateTimePicker1})
        bindField(w->objectName(), w);
    bindField(u"T_PRICE"_s, T_PRICE);

    // ---- behaviour
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { ownerClicked(node); });
    connect(button5, &QPushButton::clicked, this, [this] { tool_zrbm->setVisible(!tool_zrbm->isVisible()); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        tool_zrbm->hide();
        ownerClicked(node);
    });
    // The button searches by the number typed, while choosing an owner calls the same function
    // with an empty text.
    connect(button4, &QPushButton::clicked, this, [this] { listAssets(fixtureno->text()); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, &Tfrm_czdj::assetChosen);
    connect(cz_name, &QComboBox::currentTextChanged, this, &Tfrm_czdj::assetNameTyped);
    connect(address, &QLineEdit::returnPressed, this, &Tfrm_czdj::findEarlierLeases);
    connect(DBGrid3, &QAbstractItemView::clicked, this, &Tfrm_czdj::earlierLeaseChosen);
    connect(czuser, &QComboBox::currentTextChanged, this, &Tfrm_czdj::lesseeChanged);
    connect(zrr, &QComboBox::currentTextChanged, this, &Tfrm_czdj::personChanged);
    connect(button1, &QPushButton::clicked, this, &Tfrm_czdj::addItem);
    connect(SGrid1, &QTableWidget::cellClicked, this, &Tfrm_czdj::itemClicked);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChanged();
        });
    // clicking "新  增" again clears the form for the next document
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        drawNumber();
        clearForm();
    });
    connect(DBGrid2, &QAbstractItemView::clicked, this, &Tfrm_czdj::documentChosen);
    // a click on a title orders the listed documents by its column
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString field = kCzdjDocumentFields.value(column);
        std::stable_sort(m_documents.begin(), m_documents.end(), [&field](const QVariantMap &a, const QVariantMap &b) {
            return a.value(field).toString() < b.value(field).toString();
        });
        m_documentsModel->setRows(kCzdjDocumentFields, CzdjRowsOf(m_documents, kCzdjDocumentFields));
        DBGrid2->setColumnVisible(u"djh"_s, false);
    });
    connect(djh, &QLineEdit::returnPressed, this, [this] {
        // In the new mode Enter does nothing here, as the number belongs to the document being
        // entered. The filter's four texts are, in order, the document number, the contract
        // number, the lessee and the owning unit's name; an empty one is left unused by this
        // caller.
        if (!RadioButton1->isChecked())
            listDocuments({djh->text(), {}, {}, {}});
    });
    connect(hth->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!RadioButton1->isChecked())
            listDocuments({{}, hth->currentText(), {}, {}});
    });
    connect(Button9, &QPushButton::clicked, this, [this] { moveDocument(-1); });
    connect(Button10, &QPushButton::clicked, this, [this] { moveDocument(1); });
    connect(bitBtn2, &QPushButton::clicked, this, &Tfrm_czdj::clearForm);
    connect(button8, &QPushButton::clicked, this, &Tfrm_czdj::save);
    connect(bitBtn1, &QPushButton::clicked, this, &Tfrm_czdj::previewSheet);
    connect(bitBtn4, &QPushButton::clicked, this, &Tfrm_czdj::reject);
    // The message appears only when a schedule was really generated.
    connect(button6, &QPushButton::clicked, this, [this] {
        if (generate())
            inform(u"租金初始化完成！"_s);
    });
    connect(button7, &QPushButton::clicked, this, &Tfrm_czdj::showSchedule);
    connect(button14, &QPushButton::clicked, this, &Tfrm_czdj::openParticularAmounts);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tfrm_czdj::openOtherStandards);
    connect(button15, &QPushButton::clicked, this, &Tfrm_czdj::addParticularAmount);
    connect(button16, &QPushButton::clicked, SGrid2, &ui::EntryLinesGrid::removeCurrent);
    connect(button17, &QPushButton::clicked, this, &Tfrm_czdj::saveParticularAmounts);
    // Cancelling just hides the panel. The lines are read from the database again the next time it
    // is opened, so what was typed is dropped then.
    connect(button18, &QPushButton::clicked, Panel10, &QWidget::hide);
    // the live term and contract amount
    connect(Edit11, &QLineEdit::textEdited, this, &Tfrm_czdj::rentChanged);
    connect(cz_qoptiondate, &ui::DateInput::dateEdited, this, [this] { datesChanged(false); });
    connect(cz_zoptiondate, &ui::DateInput::dateEdited, this, [this] { datesChanged(true); });
    connect(Edit16, &QComboBox::activated, this, &Tfrm_czdj::paymentModeChanged);
    connect(jssl, &QLineEdit::textEdited, this, &Tfrm_czdj::countChanged);
    connect(T_DATE, &QLineEdit::textEdited, this, &Tfrm_czdj::extraDaysChanged);
    // the increase, the termination and the other standards count in the contract amount too
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit6})
        connect(e, &QLineEdit::textEdited, this, [this] {
            showContractAmount();
            showAmountWithExtraDays();
        });
    // toggled also fires when the program sets the box, so loading a document with another setting
    // refreshes the figures too.
    connect(ch_qtbz, &QCheckBox::toggled, this, [this] {
        showContractAmount();
        showAmountWithExtraDays();
    });
    ui::FollowDate(cz_qoptiondate, djdate);

    // the lists, the unit trees, the first number
    LeaseChoices choices;
    QList<UnitTreeNode> units;
    run([&] {
        choices = LeaseChoicesOf(db(), session());
        const UnitTreeNode own = OperatorWorkingTree(db(), session());
        // Without a working unit for the operator, or after a failed read, both trees stay empty.
        if (!own.code.isEmpty())
            units << own;
    });
    TreeView2->setUnits(units);
    TreeView1->setUnits(units);
    // the number drawn and the form cleared (modeChanged), then the header lists with their presets
    modeChanged();
    // Filling an editable chooser changes its text, and zrr's change would start a telephone
    // lookup through personChanged(); the flag holds that back.
    m_filling = true;
    // the departments to choose from; no unit's name stands in for one
    ui::FillChooser(q_dw, choices.departments);
    q_dw->setCurrentIndex(-1);
    ui::FillChooser(xmname, choices.projects);
    if (!choices.projects.isEmpty())
        xmname->setCurrentIndex(choices.projects.size() - 1);
    ui::FillChooser(czclass, choices.categories);
    if (!choices.categories.isEmpty())
        czclass->setCurrentIndex(0);
    ui::FillChooser(zrr, choices.persons);
    m_filling = false;
    // An item typed by hand, without picking an asset from the list, keeps this type; picking an
    // asset replaces it.
    type1->setText(u"房屋"_s);
    T_DATE->setText(u"0"_s);
    jssl->setText(u"0"_s);
    // The end date before extra days is the base that extraDaysChanged() counts from, so it needs
    // a value before the first edit.
    m_endBeforeExtraDays = cz_zoptiondate->dateText();
    // Tracking covers the right side only and starts once the presets are in, so neither they nor
    // the asset search beside the unit tree count as typed data.
    trackTypedData(rightWidget);
    // a large form: on the whole screen a laptop's 1366x768 shows all of it without scrolling
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Builds the panel in two passes. The first creates the widgets, stores them in their members and
// records which item text each one carries; the second lays them out, which needs the whole list,
// as a place depends on whether the next field shares it.
void Tfrm_czdj::buildItemPanel(QWidget *panel, QGridLayout *grid)
{
    // The two lists run parallel, and each period unit is its mode without the leading "对".
    // paymentModeChanged() relies on this: the shortened text has to exist in Edit10, because a
    // fixed chooser ignores a text it does not have.
    const QStringList modes{QString(), u"对半年"_s, u"对季度"_s, u"对年"_s, u"对日"_s,
                            u"对双月"_s, u"对一次性"_s, u"对月"_s, u"对周"_s};
    const QStringList periodUnits{QString(), u"半年"_s, u"季度"_s, u"年"_s, u"日"_s,
                                  u"双月"_s, u"一次性"_s, u"月"_s, u"周"_s};
    using W = ItemWidget;
    using I = LeasedItem;
    // A null item field means the box is not part of the LeasedItem. The address, the count and
    // the deposit are read by header() instead, and Edit4 is a total that is only shown.
    const QList<ItemPanelField> fields{
        {"cz_name", u"资产名称"_s, W::Editable, &I::name, KeptIn(cz_name)},
        {"cz_units", u"计量单位"_s, W::Editable, &I::units, KeptIn(cz_units), {u"平方米"_s, u"间"_s, u"套"_s}},
        {"cz_num", u"数量(面积)"_s, W::Line, &I::num, KeptIn(cz_num)},
        {"address", u"地        址"_s, W::Line, nullptr, KeptIn(address)},
        {"Edit16", u"交租方式"_s, W::Choice, &I::mode, KeptIn(Edit16), modes},
        {"cz_qoptiondate", u"起租日期"_s, W::Date, &I::start, KeptIn(cz_qoptiondate)},
        {"cz_zoptiondate", u"终止日期"_s, W::Date, &I::end, KeptIn(cz_zoptiondate)},
        {"jssl", u"计算方式"_s, W::Days, nullptr, KeptIn(jssl)},
        {"Edit10", QString(), W::Choice, &I::periodUnit, KeptIn(Edit10), periodUnits, true},
        {"Edit11", u"租金标准"_s, W::Line, &I::rent, KeptIn(Edit11)},
        {"bzprice", u"保 证 金"_s, W::Line, nullptr, KeptIn(bzprice)},
        {"dr_price", u"单日标准"_s, W::Shown, &I::dailyRent, KeptIn(dr_price)},
        {"T_DATE", u"调整天数"_s, W::Days, &I::extraDays, KeptIn(T_DATE)},
        {"T_PRICE", u"调整金额"_s, W::Shown, &I::extraAmount, KeptIn(T_PRICE)},
        {"Edit4", u"合同金额"_s, W::Shown, nullptr, KeptIn(Edit4)},
        {"Edit7", QString(), W::Shown, &I::amount, KeptIn(Edit7), {}, true},
        {"Edit14", u"交款期限调整天数"_s, W::Line, &I::deadlineDays, KeptIn(Edit14)},
        {"Edit6", u"中止日期"_s, W::Line, &I::termination, KeptIn(Edit6)},
        {"Edit8", u"已核收合同额"_s, W::Shown, &I::collected, KeptIn(Edit8)},
        {"Edit15", u"逾期合同额"_s, W::Line, &I::overdue, KeptIn(Edit15)},
        {"Edit9", u"滞纳金余额"_s, W::Shown, &I::lateFee, KeptIn(Edit9)},
        {"Edit13", u"交租限期参照"_s, W::Line, &I::deadlineNote, KeptIn(Edit13)},
        {"Edit17", u"备         注"_s, W::Line, &I::remark, KeptIn(Edit17), {}, false, 2},
        {"code", QString(), W::Hidden, &I::code, KeptIn(code)},
        {"type1", QString(), W::Hidden, &I::type, KeptIn(type1)},
    };

    constexpr int kPerRow = 4;
    int row = 0;
    int column = 0;
    QList<QWidget *> widgets;
    for (const ItemPanelField &f : fields) {
        QWidget *widget = ItemPanelWidget(f, panel);
        f.keep(widget);
        // These pairs are what panelItem() and setItemFields() loop over, so a new item text needs
        // a table row and no further copying code.
        if (f.field)
            m_panelFields << PanelField{f.field, widget};
        widgets << widget;
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const ItemPanelField &f = fields.at(i);
        if (f.widget == ItemWidget::Hidden)
            continue;
        QWidget *place = widgets.at(i);
        // A field followed by a sharing one gets a container, and the inner loop takes in its
        // followers by advancing i, so the outer loop does not lay them out again. In this way
        // jssl stands with Edit10 and Edit4 with Edit7, under the first one's caption.
        if (i + 1 < fields.size() && fields.at(i + 1).besidePrevious) {
            place = new QWidget(panel);
            auto *pair = new QHBoxLayout(place);
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(widgets.at(i));
            while (i + 1 < fields.size() && fields.at(i + 1).besidePrevious)
                pair->addWidget(widgets.at(++i));
        }
        // Wraps when the field does not fit in what is left of the row. The fifth place, Edit16,
        // finds column at 4, and 4 + 1 > 4 moves it to row 1, column 0. The remark with span 2
        // moves down by the same test.
        if (column + f.span > kPerRow) {
            ++row;
            column = 0;
        }
        CzdjAddField(grid, row, column, f.caption, place, f.span);
        column += f.span;
    }
    // The hidden carriers sit in the last row, left of the button's column 7; as hidden widgets
    // they take up no room.
    grid->addWidget(code, row, 5);
    grid->addWidget(type1, row, 6);
}

// Does two jobs for the watched widgets: it blocks keys that cannot belong to an amount in Edit11,
// and it changes the status hint when the mouse enters a box or the increase panel. Other events
// go on to the base class.
bool Tfrm_czdj::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit11 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter || key->key() == Qt::Key_Delete;
        const bool amountKey = text.size() == 1 && (text.at(0).isDigit() || text.at(0) == u'.');
        // Only printable characters are judged. Arrow keys carry no text and shortcuts give
        // control characters, so both pass, as do the editing keys named above. Returning true
        // swallows the key, so the character does not reach the box.
        if (!editing && !text.isEmpty() && text.at(0).isPrint() && !amountKey) {
            inform(u"请输入正确的金额格式！"_s);
            return true;
        }
    }
    if (event->type() == QEvent::Enter) {
        if (watched == CheckBox1)
            m_hint->setText(u"打钩可以设置其他标准情况的租金明细。"_s);
        else if (watched == ch_qtbz)
            m_hint->setText(u"租金明细默认将按其他标准设置的为主。"_s);
        else if (watched == Pan_n)
            m_hint->clear();
    }
    return ui::Form::eventFilter(watched, event);
}

LeaseMode Tfrm_czdj::mode() const
{
    // New is the fallback when neither the delete nor the modify radio is checked.
    return RadioButton2->isChecked() ? LeaseMode::Delete : RadioButton3->isChecked() ? LeaseMode::Modify : LeaseMode::New;
}

// Collects the header as it stands on the screen, as plain text and without checks. Besides the
// top panel it takes the address, deposit, count and termination date from the item panel, so
// changes to those four count even when the item was not added to the grid again.
LeaseHeader Tfrm_czdj::header() const
{
    LeaseHeader h;
    h.zrdw = q_dw->currentText();
    h.djh = djh->text();
    h.djdate = djdate->dateText();
    h.office = office->text();
    // The unit's code is kept apart from the name shown in office and is set along with it by
    // chooseOwner() and loadDocument().
    h.ownerUnit = m_ownerCode;
    h.zruser = zrr->currentText();
    h.tel1 = tel1->text();
    h.czkh = czuser->currentText();
    h.tel = tel->text();
    h.xmname = xmname->currentText();
    h.hth = hth->currentText();
    h.czlx = czclass->currentText();
    h.znjbz = znjbz->text();
    h.bz = bz->text();
    h.address = address->text();
    h.bzjprice = bzprice->text();
    h.stnum = jssl->text();
    h.zzdate = Edit6->text();
    h.increaseRule = CheckBox2->isChecked();
    h.otherStandards = CheckBox1->isChecked();
    h.otherStandardsOnly = ch_qtbz->isChecked();
    h.increaseYears = Edit1->text();
    h.firstRate = Edit2->text();
    h.laterRate = Edit3->text();
    return h;
}

// Reads the item back from the one grid line. Edits in the panel do not show up here until
// addItem() has copied them over.
LeasedItem Tfrm_czdj::shownItem() const
{
    // Column 1 holds the name, and a blank name means there is no item. This is how clearForm()
    // empties the item: it puts a blank cell there.
    const QTableWidgetItem *name = SGrid1->item(0, 1);
    if (!name || name->text().trimmed().isEmpty())
        return {};
    QStringList texts;
    // Column 0 is the line's number, so the item's texts start at 1. A missing cell adds an empty
    // text, which keeps the list in step with LeaseItemColumns(), as fromTexts() goes by position.
    for (int column = 1; column <= int(LeaseItemColumns().size()); ++column) {
        const QTableWidgetItem *cell = SGrid1->item(0, column);
        texts << (cell ? cell->text() : QString());
    }
    return LeasedItem::fromTexts(texts);
}

// The reverse of shownItem(): text 0 goes to column 1 and so on, and column 0 is left to the
// caller. The table owns its cells, and setItem() deletes the one it replaces.
void Tfrm_czdj::showItem(const LeasedItem &item)
{
    const QStringList texts = item.texts();
    for (qsizetype column = 0; column < texts.size(); ++column)
        SGrid1->setItem(0, int(column) + 1, new QTableWidgetItem(texts.at(column)));
}

// The item panel's fields: which box shows which text of the item.
namespace {

// Reads a panel widget by its actual kind, so the loops over m_panelFields need not know it. A
// widget of another kind gives an empty text.
QString FieldText(const QWidget *widget)
{
    if (const auto *date = qobject_cast<const ui::DateInput *>(widget))
        return date->dateText();
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    return {};
}

// The counterpart of FieldText(). A chooser that is not editable takes a text only if it is among
// its items; otherwise its choice stays as it was.
void SetFieldText(QWidget *widget, const QString &text)
{
    if (auto *date = qobject_cast<ui::DateInput *>(widget))
        date->setDateText(text);
    else if (auto *box = qobject_cast<QComboBox *>(widget))
        box->setCurrentText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
}

}  // namespace

LeasedItem Tfrm_czdj::panelItem() const
{
    LeasedItem item;
    // Each entry pairs a member of LeasedItem with its widget, so this one loop fills the item
    // from the boxes, hidden and computed ones included.
    for (const PanelField &f : m_panelFields)
        item.*f.field = FieldText(f.widget);
    return item;
}

void Tfrm_czdj::setItemFields(const LeasedItem &item)
{
    // Setting cz_name sends its change signal. Without the flag assetNameTyped() would look the
    // building up and could overwrite the item's own quantity and the address.
    m_filling = true;
    for (const PanelField &f : m_panelFields)
        SetFieldText(f.widget, item.*f.field);
    m_filling = false;
    // Edit4 is not an item text, so the loop does not fill it; it is worked out again from the
    // boxes just set.
    showAmountWithExtraDays();
}

void Tfrm_czdj::drawNumber()
{
    QString number;
    // When no number can be drawn the box keeps the one it had.
    if (run([&] { number = NextDocumentNumber(db(), session().CurUserID, TodayText()); }))
        djh->setText(number);
}

// Empties the form for another document and forgets the loaded one. The document number, its date
// and the department are left alone, so a caller that wants a new number calls drawNumber()
// itself.
void Tfrm_czdj::clearForm()
{
    // Clearing the choosers sends change signals. In the browsing modes lesseeChanged() would
    // answer by listing documents again, so the slots are held off.
    m_filling = true;
    for (QLineEdit *e : {cz_num, Edit7, Edit6, Edit8, Edit13, Edit15, Edit9, tel1, tel, bz, address, office, znjbz})
        e->clear();
    for (QComboBox *c : {cz_name, Edit16, czuser, xmname, hth, zrr, czclass})
        c->setCurrentText(QString());
    // Edit16 has an empty first item, so index 0 is its blank state. The projects and categories
    // come from the database lists, and -1 leaves nothing chosen in them.
    Edit16->setCurrentIndex(0);
    xmname->setCurrentIndex(-1);
    czclass->setCurrentIndex(-1);
    for (QLineEdit *e : {Edit11, Edit14, bzprice})
        e->setText(u"0"_s);
    m_ownerCode.clear();
    // the item line's columns up to the type; the daily standard and the extra days stay
    const int typeColumn = int(LeaseItemColumns().indexOf(u"type"_s)) + 1;
    // Column numbers are one higher than positions in LeaseItemColumns(), hence the + 1 above and
    // the loop that includes typeColumn. The fresh name cell is blank, which makes shownItem()
    // return no item.
    for (int column = 0; column <= typeColumn; ++column)
        SGrid1->setItem(0, column, new QTableWidgetItem);
    // With m_loaded reset, save() knows in the delete mode that no document is chosen.
    m_schedule = {};
    m_loaded = {};
    m_otherStandards.clear();
    // the panel's lines and the earlier leases were the cleared document's
    Panel10->hide();
    ToolWindow971->hide();
    m_filling = false;
    showAmountWithExtraDays();
    // Last, so that the clearing itself does not count as typed data.
    typedDataSaved();
}

void Tfrm_czdj::ownerClicked(QTreeWidgetItem *node)
{
    if (!node)
        return;
    chooseOwner(node->data(0, ui::UnitCheckTree::CodeRole).toString());
}

// Makes a unit the owner: its name and code are taken over, the choosers are refilled from it, and
// then the list that suits the mode is shown. If the read fails, the earlier owner stays complete.
void Tfrm_czdj::chooseOwner(const QString &unitCode)
{
    OwnerChoices owner;
    if (!run([&] { owner = OwnerChoicesOf(db(), session(), unitScopeWithSubunits(), unitCode); }))
        return;
    m_ownerCode = unitCode;
    // Refilling the choosers changes their texts several times, and each change would otherwise
    // start a lookup or a listing. The flag is dropped before the final listing.
    m_filling = true;
    office->setText(owner.name);
    // the lists become the unit's; a lessee and an asset name typed before stay, a department
    // stays while the unit has it
    const QString department = q_dw->currentText();
    const QString lessee = czuser->currentText();
    const QString asset = cz_name->currentText();
    ui::FillChooser(q_dw, owner.departments);
    // findText() gives -1 for a department the unit does not have, and that leaves the chooser
    // without a choice.
    q_dw->setCurrentIndex(q_dw->findText(department));
    ui::FillChooser(hth, owner.contracts);
    ui::FillChooser(zrr, owner.persons);
    // The last person is preselected, and the telephone set just below is that person's. It has to
    // be set here because personChanged() is held off.
    if (!owner.persons.isEmpty())
        zrr->setCurrentIndex(owner.persons.size() - 1);
    tel1->setText(owner.lastPersonTel);
    ui::FillChooser(czuser, owner.lessees);
    czuser->setCurrentText(lessee);
    ui::FillChooser(cz_name, owner.buildings);
    cz_name->setCurrentText(asset);
    m_filling = false;
    // A new document needs an asset to let, so the unit's assets are listed; in the other modes
    // its documents are.
    if (RadioButton1->isChecked())
        listAssets({});
    else
        listDocuments({{}, {}, {}, owner.name});
}

void Tfrm_czdj::listAssets(const QString &codeText)
{
    QList<QVariantMap> assets;
    if (!run([&] {
            assets = LeasableAssets(db(), unitScopeWithSubunits(), ComboBox1->currentText(), m_ownerCode, codeText);
        }))
        return;
    // The grid's rows and m_assets stay in the same order, because assetChosen() uses the row
    // number as an index.
    m_assets = assets;
    m_assetsModel->setRows(kCzdjAssetFields, CzdjRowsOf(m_assets, kCzdjAssetFields));
    DBGrid1->setColumnVisible(u"code"_s, false);
}

void Tfrm_czdj::assetChosen()
{
    const int row = DBGrid1->currentRow();
    // Guards against no current row and against a row number beyond the kept list.
    if (row < 0 || row >= m_assets.size())
        return;
    const QVariantMap &asset = m_assets.at(row);
    // Only the name is set under the flag, since it is the one that would trigger
    // assetNameTyped(). The quantity and address come from the chosen asset, not from a lookup by
    // name.
    m_filling = true;
    cz_name->setCurrentText(asset.value(u"name"_s).toString());
    m_filling = false;
    cz_num->setText(asset.value(u"num"_s).toString());
    cz_units->setCurrentText(asset.value(u"units"_s).toString());
    code->setText(asset.value(u"code"_s).toString());
    address->setText(asset.value(u"address"_s).toString());
    type1->setText(ComboBox1->currentText());
}

// Runs on each change of the name, so also while it is still being typed. An unknown name finds
// nothing and leaves the quantity and address alone.
void Tfrm_czdj::assetNameTyped(const QString &name)
{
    if (m_filling)
        return;
    QVariantMap building;
    // The result of run() needs no check: after a failure the map is still empty, and the next
    // test leaves.
    run([&] { building = LetBuilding(db(), unitScopeWithSubunits(), name); });
    if (building.isEmpty())
        return;
    cz_num->setText(building.value(u"num"_s).toString());
    address->setText(building.value(u"address"_s).toString());
}

void Tfrm_czdj::findEarlierLeases()
{
    QList<QVariantMap> leases;
    // With a failure or no match, an earlier list and its window stay as they are.
    if (!run([&] { leases = EarlierLeases(db(), unitScopeWithSubunits(), address->text()); }) || leases.isEmpty())
        return;
    m_earlier = leases;
    m_earlierModel->setRows(kCzdjEarlierFields, CzdjRowsOf(m_earlier, kCzdjEarlierFields));
    ToolWindow971->show();
}

void Tfrm_czdj::earlierLeaseChosen()
{
    const int row = DBGrid3->currentRow();
    if (row < 0 || row >= m_earlier.size())
        return;
    const QVariantMap lease = m_earlier.at(row);
    QString owner;
    run([&] { owner = OwnerUnitCode(db(), unitScopeWithSubunits(), lease.value(u"zrbm"_s).toString()); });
    // The owner comes first, because chooseOwner() refills the choosers and preselects its last
    // person. The department, person and asset name of the earlier lease are then set over those
    // presets.
    if (!owner.isEmpty())
        chooseOwner(owner);
    m_filling = true;
    q_dw->setCurrentText(lease.value(u"zrdw"_s).toString());
    zrr->setCurrentText(lease.value(u"zruser"_s).toString());
    cz_name->setCurrentText(lease.value(u"name"_s).toString());
    m_filling = false;
    address->setText(lease.value(u"address"_s).toString());
    cz_units->setCurrentText(lease.value(u"units"_s).toString());
    cz_num->setText(lease.value(u"num"_s).toString());
    ToolWindow971->hide();
}

// Follows the lessee chooser: the telephone is looked up and, in the browsing modes, the lessee's
// documents are listed. When nothing is found the telephone is blanked, so the number of the
// lessee shown before does not remain.
void Tfrm_czdj::lesseeChanged(const QString &name)
{
    if (m_filling)
        return;
    QString phone;
    run([&] { phone = LesseeTel(db(), unitScopeWithSubunits(), name); });
    tel->setText(phone);
    if (!RadioButton1->isChecked())
        listDocuments({{}, {}, name, {}});
}

void Tfrm_czdj::personChanged(const QString &name)
{
    // Programmatic changes of the person bring their own telephone, so the lookup is skipped for
    // them.
    if (m_filling)
        return;
    QString phone;
    run([&] { phone = PersonTel(db(), name); });
    tel1->setText(phone);
}

void Tfrm_czdj::addItem()
{
    LeasedItem item;
    // The address is passed separately because it is not one of the item's texts. If the check
    // refuses, the grid line stays as it was.
    if (!run([&] { item = CheckedItem(panelItem(), address->text()); }))
        return;
    // The checked item may carry another amount than the panel, so its amount is written back to
    // keep the two equal.
    Edit7->setText(item.amount);
    SGrid1->setItem(0, 0, new QTableWidgetItem(u"1"_s));
    showItem(item);
}

// Copies the grid line back into the panel for changing. Clicking an empty line does nothing, so a
// draft in the panel is not wiped.
void Tfrm_czdj::itemClicked()
{
    const LeasedItem item = shownItem();
    if (!item.isEmpty())
        setItemFields(item);
}

// Sets the form up for the chosen mode. Deleting and modifying share the browsing state, with the
// document list and the previous and next buttons. Going back to new draws a number and clears the
// form.
void Tfrm_czdj::modeChanged()
{
    const bool browsing = !RadioButton1->isChecked();
    DBGrid2->setVisible(browsing);
    Button9->setEnabled(browsing);
    Button10->setEnabled(browsing);
    if (browsing) {
        // An empty filter asks for the documents without narrowing them.
        listDocuments({});
    } else {
        drawNumber();
        clearForm();
    }
}

void Tfrm_czdj::listDocuments(const LeaseDocumentFilter &filter)
{
    QList<QVariantMap> documents;
    if (!run([&] { documents = LeaseDocumentRows(db(), unitScopeWithSubunits(), filter); }))
        return;
    // m_documents and the grid are replaced together, as documentChosen() and moveDocument() index
    // the one by the other's row.
    m_documents = documents;
    m_documentsModel->setRows(kCzdjDocumentFields, CzdjRowsOf(m_documents, kCzdjDocumentFields));
    // The number column is hidden again after the rows are set; the number itself is read from
    // m_documents.
    DBGrid2->setColumnVisible(u"djh"_s, false);
}

void Tfrm_czdj::documentChosen()
{
    const int row = DBGrid2->currentRow();
    if (row >= 0 && row < m_documents.size())
        loadDocument(m_documents.at(row).value(u"djh"_s).toString());
}

void Tfrm_czdj::loadDocument(const QString &number)
{
    LeaseDocument document;
    QString owner;
    QList<OtherRentStandard> standards;
    // The three reads come before the form is touched, so a failure leaves the document shown
    // before in place.
    if (!run([&] {
            document = LoadLeaseDocument(db(), unitScopeWithSubunits(), number);
            owner = OwnerUnitCode(db(), unitScopeWithSubunits(), document.header.value(u"zrbm"_s).toString());
            standards = OtherRentStandardsOf(db(), unitScopeWithSubunits(), number);
        }))
        return;
    // Clearing has to come before the assignments below, because it resets m_otherStandards,
    // m_ownerCode and m_loaded.
    clearForm();
    m_otherStandards = standards;
    const QVariantMap &h = document.header;
    // A column missing from the header or holding null gives an empty text, and stored padding is
    // trimmed.
    const auto text = [&h](const char16_t *column) { return h.value(QString::fromUtf16(column)).toString().trimmed(); };
    // Without the flag, setting the lessee would list documents again and replace the list the
    // clerk is moving through.
    m_filling = true;
    m_ownerCode = owner;
    q_dw->setCurrentText(text(u"zrdw"));
    djh->setText(text(u"djh"));
    djdate->setDateText(text(u"djdate"));
    office->setText(text(u"zrbm"));
    zrr->setCurrentText(text(u"zruser"));
    czclass->setCurrentText(text(u"czlx"));
    czuser->setCurrentText(text(u"czkh"));
    xmname->setCurrentText(text(u"xmname"));
    hth->setCurrentText(text(u"hth"));
    znjbz->setText(text(u"znjbz"));
    bz->setText(text(u"bz"));
    // A deposit that is not a figure is shown as 0, the same value clearForm() gives the box.
    bzprice->setText(FigureIn(text(u"bzjprice")) ? NumberText(h.value(u"bzjprice"_s).toDouble()) : u"0"_s);
    tel->setText(text(u"tel"));
    tel1->setText(text(u"tel1"));
    jssl->setText(text(u"stnum"));
    address->setText(text(u"address"));
    Edit1->setText(text(u"ed_num1"));
    Edit2->setText(text(u"ed_num2"));
    Edit3->setText(text(u"ed_num3"));
    CheckBox2->setChecked(text(u"ck_num1") == u"1"_s);
    CheckBox1->setChecked(text(u"ck_num2") == u"1"_s);
    ch_qtbz->setChecked(text(u"ck_num3") == u"1"_s);
    m_filling = false;
    // The form handles one item, so the first is taken. A document without items leaves the line
    // blank, as clearForm() made it.
    if (!document.items.isEmpty()) {
        const QVariantMap &first = document.items.first();
        // Column 0 takes the stored id here, while addItem() writes "1" there.
        SGrid1->setItem(0, 0, new QTableWidgetItem(first.value(u"id"_s).toString()));
        QStringList texts;
        for (const QString &column : LeaseItemColumns())
            texts << first.value(column).toString();
        const LeasedItem item = LeasedItem::fromTexts(texts);
        showItem(item);
        setItemFields(item);
    }
    // Must follow setItemFields(), which writes the item's own termination text into the same box;
    // the header's value is the one that stays.
    Edit6->setText(text(u"zzdate"));
    m_loaded = document;
    typedDataSaved();
}

// Moves by one document up or down. If currentRow() is -1, the next button gives -1 + 1 = 0 and
// loads the first document, while the previous button gives -2 and is refused. Moving past either
// end does nothing.
void Tfrm_czdj::moveDocument(int step)
{
    const int row = DBGrid2->currentRow() + step;
    if (row < 0 || row >= m_documents.size())
        return;
    DBGrid2->setCurrentRow(row);
    // Setting the current row from code sends no clicked signal, so the document is loaded
    // explicitly.
    loadDocument(m_documents.at(row).value(u"djh"_s).toString());
}

// Gathers the request once, with both the document as loaded and the form's present state, and
// then follows the mode. A refusal, a failure or a cancelled question returns early and leaves the
// form as it is.
void Tfrm_czdj::save()
{
    LeaseRequest request;
    request.mode = mode();
    request.loaded = m_loaded;
    request.header = header();
    request.item = shownItem();
    if (request.mode == LeaseMode::Delete) {
        // without a document chosen the save says so; with one it asks first
        if (!m_loaded.header.isEmpty() && !confirm(ui::Question::Remove, u"确定要删除该记录吗？"_s))
            return;
        if (!run([&] { SaveLease(db(), session(), unitScopeWithSubunits(), request); }))
            return;
        clearForm();
        listDocuments({});
        return;
    }
    // The check runs before the question, so the clerk is not asked to confirm a lease that would
    // then be refused.
    if (!run([&] { CheckLease(db(), session(), unitScopeWithSubunits(), request); }))
        return;
    // cancelling keeps what was typed, for the clerk to change or save later
    if (!confirm(ui::Question::Change, u"确定要保存记录吗？"_s))
        return;
    if (!run([&] { SaveLease(db(), session(), unitScopeWithSubunits(), request); }))
        return;
    inform(u"完成！"_s);
    // After a new lease the form is ready for the next one under a fresh number. After a change
    // the list is read again, so it shows the stored values.
    if (request.mode == LeaseMode::New) {
        drawNumber();
        clearForm();
    } else {
        clearForm();
        listDocuments({});
    }
}

// Works the rent schedule out from the header and the grid line, and keeps it for showSchedule().
// Returns false on failure, with the former schedule and amounts untouched.
bool Tfrm_czdj::generate()
{
    RentSchedule schedule;
    // The terms are built inside run() as well, so a failure in reading them is handled like one
    // in generating.
    const bool done = run([&] {
        LeaseTerms terms = LeaseTermsOf(header(), shownItem());
        schedule = GenerateLeaseSchedule(db(), unitScopeWithSubunits(), terms);
    });
    if (!done)
        return false;
    m_schedule = schedule;
    Edit7->setText(CzdjMoneyText(schedule.contractAmount));
    // The new amount goes into the grid line too, because save() and previewSheet() take it from
    // there and not from Edit7.
    if (LeasedItem item = shownItem(); !item.isEmpty()) {
        item.amount = Edit7->text();
        showItem(item);
    }
    showAmountWithExtraDays();
    return true;
}

void Tfrm_czdj::showSchedule()
{
    // The schedule is generated afresh each time, so changes made since the last one are included;
    // without a valid schedule nothing is opened.
    if (!generate())
        return;
    const LeasedItem item = shownItem();
    ShownSchedule shown;
    shown.djh = djh->text().trimmed();
    shown.code = item.code;
    shown.name = item.name;
    shown.bz = item.remark;
    shown.schedule = m_schedule;
    openCommand(Tfrm_zjmxb::commandName(), ScheduleArgs(shown));
}

// Connected to clicked, which a user's click sends and setChecked() does not, so loading a
// document with the box ticked does not open the other form.
void Tfrm_czdj::openOtherStandards(bool ticked)
{
    if (!ticked)
        return;
    openCommand(Tfrm_zdtze::commandName(), {{Tfrm_zdtze::djhArg(), djh->text().trimmed()},
                                            {Tfrm_zdtze::nameArg(), cz_name->currentText()},
                                            {Tfrm_zdtze::priceArg(), Edit11->text()},
                                            {Tfrm_zdtze::startArg(), cz_qoptiondate->dateText()},
                                            {Tfrm_zdtze::endArg(), cz_zoptiondate->dateText()}});
    // The standards are read again once openCommand() returns, because the contract amount counts
    // them in.
    loadOtherStandards();
}

void Tfrm_czdj::loadOtherStandards()
{
    QList<OtherRentStandard> standards;
    if (run([&] { standards = OtherRentStandardsOf(db(), unitScopeWithSubunits(), djh->text()); }))
        m_otherStandards = standards;
    // The figures are refreshed even when the read failed, using the standards kept from before.
    showContractAmount();
    showAmountWithExtraDays();
}

void Tfrm_czdj::openParticularAmounts()
{
    QList<QVariantMap> rows;
    if (!run([&] { rows = ParticularAmountRows(db(), unitScopeWithSubunits(), djh->text().trimmed()); }))
        return;
    // The rows are kept as read, since saving passes them along with the edited lines.
    m_particulars = rows;
    SGrid2->setLines(ParticularAmountLines(rows));
    Panel10->show();
    // The panel opens low in the scrolled area and could otherwise appear out of sight.
    scroll->ensureWidgetVisible(SGrid2);
}

void Tfrm_czdj::addParticularAmount()
{
    // A line without an amount is not added; the due date, the person and the remark are taken as
    // they stand.
    if (price->text().trimmed().isEmpty())
        return;
    SGrid2->appendLine({DateTimePicker1->dateText(), price->text().trimmed(), zrr->currentText(), qtbz->text()});
}

void Tfrm_czdj::saveParticularAmounts()
{
    ParticularAmountsRequest request{djh->text(), m_particulars, SGrid2->lines(), zrr->currentText(),
                                     czuser->currentText(), hth->currentText()};
    QList<QVariantMap> stored;
    // On failure the panel stays open with the typed lines, and m_particulars still matches what
    // was read.
    if (!run([&] { stored = SaveParticularAmounts(db(), unitScopeWithSubunits(), request); }))
        return;
    m_particulars = stored;
    Panel10->hide();
}

// Prints the lease as it stands in the form, saved or not: the header from its boxes and the item
// from the grid line. No change is made to the document.
void Tfrm_czdj::previewSheet()
{
    const LeasedItem item = shownItem();
    LeaseSheetInput input;
    // The braces fill the header by position, so this order must match the declaration of the
    // input structure; the same holds for the item below.
    input.header = {q_dw->currentText(), office->text(),      czuser->currentText(), tel->text(),
                    zrr->currentText(),  tel1->text(),        czclass->currentText(), xmname->currentText(),
                    bz->text(),          djh->text().trimmed(), djdate->dateText(),   znjbz->text(),
                    hth->currentText(),  bzprice->text()};
    input.item = {item.code, item.units,  item.num,  item.start,  item.end,
                  item.periodUnit, item.rent, item.mode, item.amount, item.remark};
    report::LaidOutDocument document;
    if (run([&] { document = LeaseSheetDocument(db(), unitScopeWithSubunits(), input); }))
        preview(document, true);
}

// Computes the figures from the panel's live texts, not from the grid line, so they follow the
// typing before the item is added. The arguments are positional. Since the daily standard and
// extra amount are read from their boxes, callers must update those boxes before asking for
// figures that depend on them.
ItemPanelFigures Tfrm_czdj::itemFigures() const
{
    return ItemPanelFiguresOf({Edit16->currentText(), cz_qoptiondate->dateText(), cz_zoptiondate->dateText(), Edit11->text(),
                               jssl->text(), dr_price->text(), T_DATE->text(), T_PRICE->text(), Edit1->text(),
                               Edit2->text(), Edit3->text(), Edit6->text(), m_otherStandards, ch_qtbz->isChecked()});
}

// Shows the contract amount without the total of Edit4, which callers refresh separately.
void Tfrm_czdj::showContractAmount()
{
    Edit7->setText(CzdjMoneyText(itemFigures().contractAmount));
}

void Tfrm_czdj::rentChanged()
{
    // The daily standard is written first, because the calls below read it back from dr_price.
    // When none can be worked out, the box keeps its text.
    if (const std::optional<double> standard = itemFigures().dailyStandard)
        dr_price->setText(CzdjMoneyText(*standard));
    showContractAmount();
    extraDaysChanged();
}

// A typed end date becomes the new base for extra days and clears the termination date. A new
// start date moves the end through countChanged() when the payment mode counts periods; otherwise
// just the amounts are refreshed.
void Tfrm_czdj::datesChanged(bool endChanged)
{
    if (endChanged) {
        Edit6->clear();
        m_endBeforeExtraDays = cz_zoptiondate->dateText();
    }
    const PaymentMode m = PaymentModeOf(Edit16->currentText());
    if (!endChanged && EndFollowsCount(m))
        countChanged();
    else
        showContractAmount();
    showAmountWithExtraDays();
}

// Resets the panel for another way of paying. The count starts again at 0, the period unit follows
// the mode, and then the amounts are worked out through rentChanged().
void Tfrm_czdj::paymentModeChanged()
{
    const QString text = Edit16->currentText();
    const PaymentMode m = PaymentModeOf(text);
    m_filling = true;
    jssl->setText(u"0"_s);
    // Text that is not a number is replaced by 0, so the figures computed below have a rent to
    // start from.
    if (!IsNumberStr(Edit11->text()))
        Edit11->setText(u"0"_s);
    Edit10->setCurrentText(CzdjPeriodUnit(text));
    // Either the count drives the end date or the clerk types it. The count and the extra days are
    // therefore enabled exactly when the end date is not.
    const bool counted = EndFollowsCount(m);
    jssl->setEnabled(counted);
    T_DATE->setEnabled(counted);
    jssl->setStyleSheet(counted ? u"color: red"_s : u"color: silver"_s);
    cz_zoptiondate->setEnabled(!counted);
    if (!counted)
        T_DATE->setText(u"0"_s);
    // For these modes the end goes back to the start date, in line with the count just set to 0.
    if (m == PaymentMode::Yearly || m == PaymentMode::HalfYearly || m == PaymentMode::Weekly)
        cz_zoptiondate->setDateText(cz_qoptiondate->dateText());
    m_endBeforeExtraDays = cz_zoptiondate->dateText();
    m_filling = false;
    rentChanged();
}

// Works out the end date from the start and the number of periods. An empty count reads as 0.
void Tfrm_czdj::countChanged()
{
    const int periods = jssl->text().toInt();
    const PaymentMode m = PaymentModeOf(Edit10->currentText());
    // Extra days belonged to the old end date, so a new count drops them.
    T_DATE->setText(u"0"_s);
    showContractAmount();
    if (EndFollowsCount(m)) {
        const QString start = cz_qoptiondate->dateText();
        // Zero periods put the end on the start date, while a count of 3 asks EndAfterPeriods()
        // for the end after three periods. An empty answer leaves the end date alone.
        const QString end = periods == 0 ? start : EndAfterPeriods(m, start, periods);
        if (!end.isEmpty())
            cz_zoptiondate->setDateText(end);
    }
    // Must be set before extraDaysChanged(), which writes the end date as this base plus the extra
    // days.
    m_endBeforeExtraDays = cz_zoptiondate->dateText();
    extraDaysChanged();
}

// Turns the extra days into an amount and, in the counted modes, into a later end date.
void Tfrm_czdj::extraDaysChanged()
{
    // Without a daily standard there is nothing to price the days with, so only the total is
    // refreshed and the end date stays.
    if (dr_price->text().isEmpty()) {
        showAmountWithExtraDays();
        return;
    }
    const int days = T_DATE->text().toInt();
    T_PRICE->setText(CzdjMoneyText(itemFigures().extraAmount.value_or(0)));
    if (EndFollowsCount(PaymentModeOf(Edit16->currentText()))) {
        // The days are added to the kept base and not to the date shown, so successive keystrokes
        // do not pile up. With a base of 30 June, typing 1 gives 1 July, and going on to 12 gives
        // 12 July. An unreadable base leaves the end date alone.
        const QDate before = QDate::fromString(m_endBeforeExtraDays, Qt::ISODate);
        if (before.isValid())
            cz_zoptiondate->setDateText(before.addDays(days).toString(Qt::ISODate));
    }
    showAmountWithExtraDays();
}

// Callers run this last, once the boxes itemFigures() reads have their new texts.
void Tfrm_czdj::showAmountWithExtraDays()
{
    Edit4->setText(CzdjMoneyText(itemFigures().total));
}

}  // namespace quorin::leases

#include "moc_Tfrm_czdj.cpp"
