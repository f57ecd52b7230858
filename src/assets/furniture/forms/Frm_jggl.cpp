/*
 * Runs the window in which furniture cards are entered, changed, copied, deleted and printed, on
 * top of the shared card editor base. One table of card columns yields the input widgets, and the
 * same list later clears them, loads a stored card and hands back the typed texts. Signal rules
 * keep unit price, quantity, original value and the funding grid in step, and are held off while a
 * card loads or the form writes grid cells itself. Saving takes a snapshot of the texts, checks
 * it, asks the clerk and then writes, with database work wrapped in the base's run, whose result
 * decides whether to go on.
 */
#include "assets/furniture/forms/Frm_jggl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/common/forms/CardFields.h"
#include "assets/common/forms/CardPanels.h"
#include "assets/common/forms/GridCells.h"
#include "assets/common/forms/PicturePanel.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/FundingGrid.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/furniture/logic/FurnitureNumbering.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::furniture {

using assets::FieldText;
using assets::SetFieldText;

namespace {

// Given to the state field as the value it takes when the card is cleared.
const QString kJgglInUse = QStringLiteral("在用");
// Written as number, dot and name. The button beside the department field puts this text in, since
// that field accepts no typing.
const QString kJgglOwnUnit = QStringLiteral("00000.本单位");

// A free function, because its result is an argument of the base constructor and is needed before
// any member of this form exists.
assets::CardEditorBase::CardKind jgglKind()
{
    assets::CardEditorBase::CardKind kind{FurnitureKind(), QStringLiteral("请选择家具！"), QStringLiteral("该家具无修改记录")};
    kind.statusBar = QStringLiteral("StB_jggl");
    kind.logCommand = QStringLiteral("SpeedButton4");
    kind.logCaption = QStringLiteral("日志查看");
    kind.logPanel = QStringLiteral("Panel2");
    kind.logExit = QStringLiteral("SpeedButton1");
    kind.printCaption = QStringLiteral("打卡片");
    return kind;
}

}  // namespace

// The order of the steps counts. The fields and popup windows come first, because filling the
// choosers and connecting the rules use their pointers; the lists are filled before the rules are
// connected, so filling them sets off none of those rules. Clearing and the entry into New come
// last, when all they touch exists.
TFrm_jggl::TFrm_jggl(const ui::FormContext &context, QWidget *parent) : CardEditorBase(context, jgglKind(), parent)
{
    setObjectName(QStringLiteral("Frm_jggl"));
    setWindowTitle(QStringLiteral("家具登记"));

    buildFields();
    setCataloguePage(buildTree());
    // The numbering row becomes the second item of the base's layout. That layout has to be a
    // QVBoxLayout: buildNumbering runs only inside this branch, and proposeNumber and typedSave
    // use its widgets without testing them for null.
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertWidget(1, buildNumbering());
    buildPicturePanel();

    // the three cards of the values on screen, each in the preview until it closes
    addPrintMenu({{"N1", QStringLiteral("资产清查卡片"), [this] { printCard(FurniturePrint::InventoryCard); }},
                  {"N2", QStringLiteral("家具卡片"), [this] { printCard(FurniturePrint::ManagementCard); }},
                  {"N3", QStringLiteral("家具增加单"), [this] { printCard(FurniturePrint::AdditionVoucher); }}});
    connect(addCommand(QStringLiteral("SpeedButton10"), QStringLiteral("家具查询")), &QPushButton::clicked, this,
            &TFrm_jggl::openQuery);
    connect(addCommand(QStringLiteral("SpeedButton9"), QStringLiteral("图像浏览")), &QPushButton::clicked, this,
            &TFrm_jggl::showPicture);

    cardListModel()->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
                                  {QStringLiteral("fitmentno"), QStringLiteral("家具编号")},
                                  {QStringLiteral("name"), QStringLiteral("家具名称")}});
    cardList()->setColumnVisible(QStringLiteral("id"), false);
    cardList()->setColumnVisible(QStringLiteral("buydate"), false);
    setMainList(cardList());

    addGuidance({QStringLiteral("1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"),
                 QStringLiteral("2.(1)新增：选择家具所属类型，输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)保存结果。")});

    // Comes before clearFields, which gives the condition and the store their standard values
    // after the lists are in place.
    fillChoosers();
    connectRules();
    // Clearing leaves these fields as they are, so their opening values are given once here: 台,
    // 购置, ten years and, below, today's date. After that the last entry carries over from card to
    // card.
    units->setCurrentText(QStringLiteral("台"));
    src->setCurrentText(QStringLiteral("购置"));
    Service_nx->setValue(10);
    for (ui::DateInput *date : {buydate, accountdate, optiondate})
        date->setDate(QDate::currentDate());
    // Clearing already proposes a number. modeEntered then brings the buttons into the state for
    // New and proposes once more.
    clearFields();
    modeEntered(Mode::New);
}

TFrm_jggl::~TFrm_jggl() = default;

// ---------------------------------------------------------------------------------- building

void TFrm_jggl::buildFields()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    // Has no parent yet; it is handed to setCardPages at the end, once the fields and the popup
    // windows stand on it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    const QStringList measures{QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("套")};
    const QStringList sources{QStringLiteral("购置"), QStringLiteral("调拨"), QStringLiteral("捐赠"),
                              QStringLiteral("划拨"), QStringLiteral("置换"), QStringLiteral("其他")};
    // In the page's order; then the columns carried with the card, not shown. Clearing keeps the
    // measuring unit, the way of acquisition, brand, procurement, warranty, years of use, dates
    // and the other class; the condition returns to 在用, the store to 其他, the quantity to 1.
    Field quantity{QStringLiteral("num"), QStringLiteral("num"), QStringLiteral("数    量："), W::Spin, {}, false,
                   QStringLiteral("1")};
    // With at least 1 here, the product of unit price and quantity can't become zero through the
    // quantity.
    quantity.minimum = 1;
    quantity.maximum = 10000;
    Field measure{QStringLiteral("units"), QStringLiteral("units"), {}, W::Chooser, measures, true};
    // The caption argument is left empty although this field is shown: it shares the row of the
    // quantity and gets its label separately. Keep it directly after quantity in the list below,
    // or it lands beside another field.
    measure.besidePrevious = true;
    measure.label = QStringLiteral("计量单位");
    Field years{QStringLiteral("service_nx"), QStringLiteral("Service_nx"), QStringLiteral("使用年限："), W::Spin, {}, true};
    years.minimum = 1;
    years.maximum = 10000;
    // The arguments of a Field are, in order, the card column, the object name, the caption, the
    // kind of widget, the fixed choices, whether clearing keeps the content, and the value
    // clearing puts in. So 现状 is not kept and returns to 在用, while 取得方式 is kept and needs no such
    // value.
    buildFieldList(
        FurnitureCardTable(),
        {
            Field{QStringLiteral("classifyno"), QStringLiteral("classifyno"), QStringLiteral("分 类 号：")},
            Field{QStringLiteral("name"), QStringLiteral("edname"), QStringLiteral("家具名称：")},
            Field{QStringLiteral("fitmentno"), QStringLiteral("fitmentno"), QStringLiteral("家具编号：")},
            Field{QStringLiteral("factory"), QStringLiteral("factory"), QStringLiteral("厂    家：")},
            Field{QStringLiteral("specify"), QStringLiteral("specify"), QStringLiteral("型    号：")},
            Field{QStringLiteral("brand_name"), QStringLiteral("Brand_name"), QStringLiteral("品    牌："), W::ByKind, {}, true},
            Field{QStringLiteral("specs"), QStringLiteral("specs"), QStringLiteral("规    格：")},
            Field{QStringLiteral("voucher"), QStringLiteral("voucher"), QStringLiteral("凭 证 号：")},
            Field{QStringLiteral("invoice"), QStringLiteral("invoice"), QStringLiteral("发 票 号：")},
            quantity,
            measure,
            Field{QStringLiteral("src"), QStringLiteral("src"), QStringLiteral("取得方式："), W::Chooser, sources, true},
            Field{QStringLiteral("dj"), QStringLiteral("dj"), QStringLiteral("单    价：")},
            Field{QStringLiteral("usedirection"), QStringLiteral("usedirection"), QStringLiteral("使用方向：")},
            Field{QStringLiteral("price"), QStringLiteral("price"), QStringLiteral("原    值：")},
            Field{QStringLiteral("purchase_name"), QStringLiteral("Purchase_name"), QStringLiteral("采购项目名"), W::ByKind, {}, true},
            Field{QStringLiteral("field2"), QStringLiteral("field2"), QStringLiteral("存放地点：")},
            Field{QStringLiteral("username"), QStringLiteral("username"), QStringLiteral("购 置 人：")},
            Field{QStringLiteral("state"), QStringLiteral("state"), QStringLiteral("现    状："), W::ByKind, {}, false, kJgglInUse},
            Field{QStringLiteral("account"), QStringLiteral("account"), QStringLiteral("验 收 人：")},
            Field{QStringLiteral("accountdate"), QStringLiteral("accountdate"), QStringLiteral("启用日期："), W::ByKind, {}, true},
            Field{QStringLiteral("dutyman"), QStringLiteral("dutyman"), QStringLiteral("保 管 人：")},
            Field{QStringLiteral("buydate"), QStringLiteral("buydate"), QStringLiteral("购置日期："), W::ByKind, {}, true},
            Field{QStringLiteral("field1"), QStringLiteral("field1"), QStringLiteral("二级单位：")},
            Field{QStringLiteral("optiondate"), QStringLiteral("optiondate"), QStringLiteral("登记日期："), W::ByKind, {}, true},
            Field{QStringLiteral("guarantee_date"), QStringLiteral("Guarantee_date"), QStringLiteral("保修截止日期"), W::ByKind, {}, true},
            Field{QStringLiteral("office"), QStringLiteral("office"), QStringLiteral("使用部门："), W::Chooser},
            years,
            Field{QStringLiteral("abstract"), QStringLiteral("Eabstract"), QStringLiteral("摘    要："), W::Memo},
            Field{QStringLiteral("code"), QStringLiteral("code"), {}},
            Field{QStringLiteral("classifyno_qt"), QStringLiteral("classifyno_qt"), {}},
            Field{QStringLiteral("glclass"), QStringLiteral("glclass"), {}},
            Field{QStringLiteral("depotno"), QStringLiteral("depotno"), {}, W::ByKind, {}, false, QStringLiteral("其他")},
            Field{QStringLiteral("zd1"), QStringLiteral("zd1"), {}},
            Field{QStringLiteral("qt_class"), QStringLiteral("qt_class"), {}, W::ByKind, {}, true},
            Field{QStringLiteral("purchase_code"), QStringLiteral("Purchase_code"), {}, W::ByKind, {}, true},
            Field{QStringLiteral("purchase_type"), QStringLiteral("Purchase_type"), {}, W::Chooser,
                  {QStringLiteral("政府集中采购"), QStringLiteral("部门集中采购"), QStringLiteral("分散采购"), QStringLiteral("其他")}, true},
            // the education flag and class go with the card they were loaded with, never into the next
            Field{QStringLiteral("zb_classifyno"), QStringLiteral("zb_classifyno"), {}},
            Field{QStringLiteral("zb_true"), QStringLiteral("zb_true"), {}, W::ByKind, {}, false, QStringLiteral("0")},
        },
        page);
    // Widgets are looked up by card column, not by object name, and the two can differ: edname
    // comes from "name" and Eabstract from "abstract". The type asked for must fit the widget the
    // list made, as some pointers are used at once.
    const assets::CardFieldList &fields = fieldList();
    classifyno = fields.as<QLineEdit>(QStringLiteral("classifyno"));
    edname = fields.as<QLineEdit>(QStringLiteral("name"));
    fitmentno = fields.as<QLineEdit>(QStringLiteral("fitmentno"));
    factory = fields.as<QLineEdit>(QStringLiteral("factory"));
    specify = fields.as<QLineEdit>(QStringLiteral("specify"));
    Brand_name = fields.as<QLineEdit>(QStringLiteral("brand_name"));
    specs = fields.as<QLineEdit>(QStringLiteral("specs"));
    voucher = fields.as<QLineEdit>(QStringLiteral("voucher"));
    invoice = fields.as<QLineEdit>(QStringLiteral("invoice"));
    num = fields.as<QSpinBox>(QStringLiteral("num"));
    units = fields.as<QComboBox>(QStringLiteral("units"));
    src = fields.as<QComboBox>(QStringLiteral("src"));
    dj = fields.as<QLineEdit>(QStringLiteral("dj"));
    // Lets through digits and dots only, but says nothing about their arrangement: an empty text
    // or "1.2.3" passes. The methods that calculate with the unit price therefore test it with
    // IsNumberStr first.
    dj->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), dj));
    usedirection = fields.as<QComboBox>(QStringLiteral("usedirection"));
    price = fields.as<QLineEdit>(QStringLiteral("price"));
    Purchase_name = fields.as<QLineEdit>(QStringLiteral("purchase_name"));
    field2 = fields.as<QLineEdit>(QStringLiteral("field2"));
    username = fields.as<QComboBox>(QStringLiteral("username"));
    state = fields.as<QComboBox>(QStringLiteral("state"));
    account = fields.as<QComboBox>(QStringLiteral("account"));
    accountdate = fields.as<ui::DateInput>(QStringLiteral("accountdate"));
    dutyman = fields.as<QComboBox>(QStringLiteral("dutyman"));
    buydate = fields.as<ui::DateInput>(QStringLiteral("buydate"));
    field1 = fields.as<QComboBox>(QStringLiteral("field1"));
    optiondate = fields.as<ui::DateInput>(QStringLiteral("optiondate"));
    Guarantee_date = fields.as<QLineEdit>(QStringLiteral("guarantee_date"));
    office = fields.as<QComboBox>(QStringLiteral("office"));
    // chosen from the unit's departments (or set to the own unit by its button), not typed; a
    // loaded card shows its department as stored
    office->lineEdit()->setReadOnly(true);
    Service_nx = fields.as<QSpinBox>(QStringLiteral("service_nx"));
    Eabstract = fields.as<QPlainTextEdit>(QStringLiteral("abstract"));
    code = fields.as<QLineEdit>(QStringLiteral("code"));
    classifyno_qt = fields.as<QLineEdit>(QStringLiteral("classifyno_qt"));
    glclass = fields.as<QComboBox>(QStringLiteral("glclass"));
    depotno = fields.as<QComboBox>(QStringLiteral("depotno"));
    zd1 = fields.as<QComboBox>(QStringLiteral("zd1"));
    qt_class = fields.as<QComboBox>(QStringLiteral("qt_class"));
    Purchase_code = fields.as<QLineEdit>(QStringLiteral("purchase_code"));
    Purchase_type = fields.as<QComboBox>(QStringLiteral("purchase_type"));
    zb_classifyno = fields.as<QLineEdit>(QStringLiteral("zb_classifyno"));
    zb_true = fields.as<QLineEdit>(QStringLiteral("zb_true"));
    // the labels of the fields a card must have are red
    for (QLabel *label : page->findChildren<QLabel *>()) {
        // Labels are found by their exact caption, inner spaces included. A caption changed in the
        // field list needs the same change here, or its label stays uncoloured. This list only
        // colours; it doesn't make a save refuse anything.
        static const QStringList required{QStringLiteral("分 类 号："), QStringLiteral("家具名称："), QStringLiteral("家具编号："),
                                          QStringLiteral("单    价："), QStringLiteral("原    值："), QStringLiteral("现    状："),
                                          QStringLiteral("使用方向："), QStringLiteral("使用部门：")};
        if (required.contains(label->text()))
            label->setStyleSheet(QStringLiteral("color: red"));
    }
    // The fields that get the key filter in connectRules. Eabstract is left out, so that filter
    // doesn't take the Return key from the memo, where it starts a new line.
    m_fieldsInOrder = {classifyno, edname,  fitmentno, factory, specify, Brand_name, specs, voucher, invoice, num,
                       units,      src,     dj,        usedirection, price, Purchase_name, field2, username, state,
                       account,    accountdate, dutyman, buydate, field1, optiondate, Guarantee_date, office, Service_nx};

    assets::CardFieldList &list = fieldList();
    connect(list.addButton(QStringLiteral("price"), QStringLiteral("…")), &QPushButton::clicked, this, &TFrm_jggl::showFunding);
    connect(list.addButton(QStringLiteral("factory"), QStringLiteral("…")), &QPushButton::clicked, this,
            &TFrm_jggl::showManufacturer);
    // This button toggles: a second click hides the box again, and it is placed only when it has
    // just become visible. The panel is built further down, which is fine because the pointer is
    // read at the click.
    connect(list.addButton(QStringLiteral("purchase_name"), QStringLiteral("…")), &QPushButton::clicked, this, [this] {
        Panel_purchase->setVisible(!Panel_purchase->isVisible());
        if (Panel_purchase->isVisible())
            assets::PlacePanel(Panel_purchase);
    });
    connect(list.addButton(QStringLiteral("office"), QStringLiteral("…")), &QPushButton::clicked, this,
            [this] { office->setCurrentText(kJgglOwnUnit); });

    // Built after the pointers above are set, since the purchase box is given Purchase_code,
    // Purchase_type and Purchase_name. The funding window sets StringGrid1, which connectRules and
    // the cell helpers rely on.
    buildFundingWindow(page);
    buildManufacturerWindow(page);
    buildPurchaseBox(page);
    setCardPages(page);
}

QWidget *TFrm_jggl::buildNumbering()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("Panel_number"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("支持末尾数字位数："), row));
    ComboBox1 = ui::NamedComboBox("ComboBox1", row,
                                  {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // Stands only until proposeNumber replaces it with the digit count from the settings.
    ComboBox1->setCurrentText(QStringLiteral("4"));
    line->addWidget(ComboBox1);
    Button1 = ui::CommandButton(QStringLiteral("Button1"), QStringLiteral(".."), row);
    Button1->setMaximumWidth(32);
    line->addWidget(Button1);
    CheckBox1 = new QCheckBox(QStringLiteral("8位编号"), row);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    line->addWidget(CheckBox1);
    line->addSpacing(16);
    // The two radio buttons share the parent row, which makes them exclude each other. typedSave
    // asks only RadioButton4: checked means single items, otherwise the save is a batch.
    RadioButton4 = new QRadioButton(QStringLiteral("单台件"), row);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton5 = new QRadioButton(QStringLiteral("批管理"), row);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    RadioButton5->setChecked(true);
    line->addWidget(RadioButton4);
    line->addWidget(RadioButton5);
    line->addStretch(1);
    // Choosing another digit count affects this window only; it goes into the settings when this
    // button is pressed.
    connect(Button1, &QPushButton::clicked, this, &TFrm_jggl::saveDigitCount);
    return row;
}

QWidget *TFrm_jggl::buildTree()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("TabSheet3"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("家具设备类"), panel));
    TreeView1 = new QTreeWidget(panel);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each node carries what a card needs from its class: the caption as text, the class number
    // under UserRole and the industry code under UserRole + 1. choose reads them back from the
    // same places.
    for (const FurnitureClass &c : FurnitureClasses()) {
        auto *item = new QTreeWidgetItem(TreeView1);
        item->setText(0, c.caption);
        item->setData(0, Qt::UserRole, c.classifyno);
        item->setData(0, Qt::UserRole + 1, c.industryCode);
    }
    layout->addWidget(TreeView1, 1);
    // a node chosen by a click (the chosen one again too) or by the keys
    auto choose = [this](QTreeWidgetItem *item) {
        // The current item is null when the tree loses it, for example when it is emptied; the
        // card then keeps its class.
        if (!item)
            return;
        classifyno->setText(item->data(0, Qt::UserRole).toString());
        edname->setText(item->text(0));
        classifyno_qt->setText(item->data(0, Qt::UserRole + 1).toString());
    };
    // Both signals pass the item first, and Qt drops the second argument the lambda doesn't take.
    // A click on a new node sends both, so the same three texts are set twice, with no further
    // effect.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, choose);
    connect(TreeView1, &QTreeWidget::itemClicked, this, choose);
    return panel;
}

void TFrm_jggl::buildFundingWindow(QWidget *page)
{
    // The editable cells are given to the panel here and to clearGridWithFields below. Keep the
    // two sets alike when a cell is added or removed.
    const assets::FundingPanel funding = assets::BuildFundingPanel(
        page, "Panel_fund", "StringGrid1", "Button_fundok",
        assets::LoadGridLayoutFile(assets::FundingLayoutFile(), assets::DefaultFundingLayout(QStringLiteral("原值")),
                                   assets::FundingCellColumns(), {assets::kFundingValueCell}),
        assets::EditableCells(assets::FundingCellColumns(), {assets::kFundingValueCell}));
    Panel_fund = funding.panel;
    StringGrid1 = funding.grid;
    clearGridWithFields(StringGrid1, assets::EditableCells(assets::FundingCellColumns(), {assets::kFundingValueCell}));
}

void TFrm_jggl::buildManufacturerWindow(QWidget *page)
{
    // The contact fields come from a table of column names. contactFields keeps each widget under
    // its column, so filling, emptying and storing a manufacturer just walk through it, and a new
    // column needs only a new entry in the table.
    Panel_factory = assets::PopupPanel("Panel_factory", QStringLiteral("厂家信息"), page);
    auto *grid = new QGridLayout;
    const struct {
        const char *column;
        const char16_t *caption;
    } fields[] = {{"dw", u"单    位："},   {"name", u"联 系 人："}, {"xb", u"性    别："},   {"yb", u"邮    编："},
                  {"phone", u"电    话："}, {"call", u"身 份 证："}, {"sj", u"手    机："},   {"email", u"电子信箱："},
                  {"wz", u"网    址："},    {"zh", u"帐    号："},   {"address", u"地    址："}, {"czf", u"负 责 人："}};
    int i = 0;
    for (const auto &f : fields) {
        const QString column = QString::fromLatin1(f.column);
        QWidget *field = nullptr;
        // Held in a variable because constData points into it: the bytes must live until the
        // widget has been made.
        const QByteArray name = (QStringLiteral("Edit_") + column).toLatin1();
        // The company and the sex are choosers; other columns get a plain line. Edit_dw is kept
        // separately as well, since it is the key of the lookup.
        if (column == QLatin1String("dw")) {
            Edit_dw = ui::NamedComboBox(name.constData(), Panel_factory);
            field = Edit_dw;
        } else if (column == QLatin1String("xb")) {
            field = ui::NamedComboBox(name.constData(), Panel_factory, {QStringLiteral("男"), QStringLiteral("女")});
        } else {
            field = ui::NamedLineEdit(name.constData(), Panel_factory);
        }
        contactFields.insert(column, field);
        // Two fields to a row, each with a label and an input. "call" has i = 5, so it goes to row
        // 2 with its label in column 2 and its input in column 3; "phone" before it has i = 4 and
        // takes columns 0 and 1 of the same row.
        grid->addWidget(new QLabel(QString::fromUtf16(f.caption), Panel_factory), i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto *box = qobject_cast<QVBoxLayout *>(Panel_factory->layout());
    box->addLayout(grid);
    QPushButton *ok = ui::CommandButton(QStringLiteral("Button_factoryok"), QStringLiteral("确  定"), Panel_factory);
    box->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &TFrm_jggl::acceptManufacturer);
    // Sent for changes made by the program as well as by the clerk, so each new company text leads
    // to a lookup.
    connect(Edit_dw, &QComboBox::currentTextChanged, this, &TFrm_jggl::lookUpManufacturer);
}

void TFrm_jggl::buildPurchaseBox(QWidget *page)
{
    Panel_purchase = assets::BuildPurchasePanel(page, Purchase_code, Purchase_type, Purchase_name);
    // Found by object name inside the finished panel; the name has to match the one
    // BuildPurchasePanel gives.
    Purchase_name1 = Panel_purchase->findChild<QLineEdit *>(QStringLiteral("Purchase_name1"));
}

void TFrm_jggl::buildPicturePanel()
{
    Pan_image = new assets::PicturePanel(QStringLiteral("家具照片"), FurniturePictureFolder(), this);
    auto *row = new QWidget(Pan_image);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("图片文件："), row));
    // Holds the path that typedSave passes on as the picture file. The picture shown may also come
    // from the card's stored files, which leave this line untouched.
    Edit_picture = ui::NamedLineEdit("Edit_picture", row);
    line->addWidget(Edit_picture, 1);
    QPushButton *browse = ui::CommandButton(QStringLiteral("Edit_pictureButton"), QStringLiteral("…"), row);
    line->addWidget(browse);
    Pan_image->layout()->addWidget(row);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = ui::AskOpenFileName(this, {ui::FileKind::Picture, QStringLiteral("选择家具图片"),
                                                        QStringLiteral("*.gif;;图片文件 (*.jpg *.jpeg *.gif);;所有文件 (*)")});
        // An abandoned dialog returns an empty name, and the path chosen before stays.
        if (!file.isEmpty())
            Edit_picture->setText(file);
    });
    // a chosen file is shown; a file that is no picture is passed over
    connect(Edit_picture, &QLineEdit::textChanged, this, [this](const QString &file) {
        // Runs at every keystroke. A path typed halfway gives a null pixmap, so the former picture
        // stays until the path leads to a readable image. The picture is stretched to the present
        // size of the label, without regard to its proportions.
        const QPixmap picture(file.trimmed());
        if (!picture.isNull())
            Pan_image->Ima_picture->setPixmap(picture.scaled(Pan_image->Ima_picture->size(), Qt::IgnoreAspectRatio));
    });
}

void TFrm_jggl::fillChoosers()
{
    FurnitureChoices c;
    QStringList departments;
    QStringList companies;
    // The three reads share one run. If one fails, those after it are skipped and their choosers
    // are filled with empty lists.
    run([&] {
        c = LoadFurnitureChoices(db());
        departments = assets::DepartmentTexts(db(), session().CurUnitCode);
        companies = ManufacturerNames(db());
    });
    // The purchaser, the accepting person and the custodian draw on the same list of persons.
    fieldList().fillCodeLists({{QStringLiteral("usedirection"), c.directions},
                               {QStringLiteral("field1"), c.secondLevel},
                               {QStringLiteral("state"), c.conditions},
                               {QStringLiteral("glclass"), c.levels},
                               {QStringLiteral("zd1"), c.fundings},
                               {QStringLiteral("depotno"), c.stores},
                               {QStringLiteral("qt_class"), c.otherClasses},
                               {QStringLiteral("username"), c.persons},
                               {QStringLiteral("account"), c.persons},
                               {QStringLiteral("dutyman"), c.persons},
                               {QStringLiteral("office"), departments}});
    ui::FillChooser(Edit_dw, companies);
    // The company box starts empty; showManufacturer puts the factory of the card into it.
    Edit_dw->setCurrentText(QString());
}

void TFrm_jggl::connectRules()
{
    // the start-of-use and registration dates follow the purchase date until they are typed
    ui::FollowDate(buydate, accountdate);
    // Same rule as for the start-of-use date, each date following on its own.
    ui::FollowDate(buydate, optiondate);
    // the custodian follows the purchaser the operator chose
    connect(username, &QComboBox::activated, this, [this] { dutyman->setCurrentText(username->currentText()); });
    // activated and textEdited are sent for the operator's actions only. Loading a card sets the
    // purchaser by program, so the stored custodian isn't overwritten by this rule.
    connect(username->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) { dutyman->setCurrentText(text); });
    // For the same reason a custodian filled in from the purchaser starts no search; only one
    // chosen or typed in this field does.
    connect(dutyman, &QComboBox::activated, this, [this] { custodianEdited(dutyman->currentText()); });
    connect(dutyman->lineEdit(), &QLineEdit::textEdited, this, &TFrm_jggl::custodianEdited);
    // textChanged also covers numbers set by program, so a proposed number looks for its picture
    // too.
    connect(fitmentno, &QLineEdit::textChanged, this, &TFrm_jggl::showCardPicture);
    connect(price, &QLineEdit::textChanged, this, &TFrm_jggl::valueChanged);
    connect(dj, &QLineEdit::textEdited, this, &TFrm_jggl::figuresTyped);
    // valueChanged is sent for program changes as well. The focus test keeps the calculation to
    // changes made by the clerk in this field, so clearing the quantity back to 1 doesn't work out
    // a new value.
    connect(num, &QSpinBox::valueChanged, this, [this] {
        if (num->hasFocus())
            figuresTyped();
    });
    // itemChanged doesn't tell typing from writing by the form; fundingCellTyped sorts this out
    // with m_settingCells.
    connect(StringGrid1, &QTableWidget::itemChanged, this, &TFrm_jggl::fundingCellTyped);
    // price is also in the list below. Installing the same filter on an object again doesn't make
    // Qt call it twice.
    price->installEventFilter(this);
    for (QWidget *field : m_fieldsInOrder) {
        field->installEventFilter(this);
        // In an editable combo box the keys go to its inner line edit, so the filter has to sit
        // there as well.
        if (auto *box = qobject_cast<QComboBox *>(field); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------------- keys and rules

bool TFrm_jggl::eventFilter(QObject *watched, QEvent *event)
{
    // Queued, so enterValue runs after the focus change is finished; it may move the focus on and
    // open a message, which must not happen inside this event. The event itself goes on to the
    // base below.
    if (watched == price && event->type() == QEvent::FocusIn && !isLoading())
        QMetaObject::invokeMethod(this, &TFrm_jggl::enterValue, Qt::QueuedConnection);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *field = qobject_cast<QWidget *>(watched);
            // A key caught in the line edit of a combo box counts as a key of the combo box, so
            // the comparisons below see the card field.
            if (auto *line = qobject_cast<QLineEdit *>(watched); line && qobject_cast<QComboBox *>(line->parentWidget()))
                field = line->parentWidget();
            // For a new card Return moves on to the next input, and from the unit price it does so
            // in every mode.
            if (mode() == Mode::New || field == dj) {
                ui::FocusNextInput(focusWidget());
                return true;
            }
            // Outside New, Return searches by class, number or name according to the field it was
            // pressed in. In the other filtered fields it does nothing, but is still taken here.
            if (field == classifyno)
                search(FurnitureSearch::Class, classifyno->text());
            else if (field == fitmentno)
                search(FurnitureSearch::Number, fitmentno->text());
            else if (field == edname)
                search(FurnitureSearch::Name, edname->text());
            return true;
        }
    }
    return CardEditorBase::eventFilter(watched, event);
}

void TFrm_jggl::enterValue()
{
    // The call was queued, so the focus may have moved on in the meantime.
    if (!price->hasFocus())
        return;
    const QString unitPrice = dj->text().trimmed();
    if (!IsNumberStr(unitPrice)) {
        // The focus leaves price before the message opens. When a dialog closes, the window gives
        // the focus back to the field that had it; were that price, this check would run again and
        // show the message anew.
        dj->setFocus();
        inform(QStringLiteral("单价输入错误，请重新输入！"));
        return;
    }
    // Worked out anew whenever price gains the focus outside loading: 12.5 for each of 4 pieces
    // gives 50, and an amount typed here earlier gives way to it.
    const QString value = NumberText(unitPrice.toDouble() * num->value());
    price->setText(value);
    price->selectAll();   // what the clerk types next replaces the value worked out, as on any field tabbed into
    // valueChanged has already done this if the text changed. When the product equals the text
    // already there, setText sends no signal, and this line still fills an empty cell.
    if (assets::HoldsNoAmount(cell(1, 2)))
        setCell(1, 2, value);
    // Replaced in any case, whereas valueChanged spares an amount in this cell that differs from
    // the last value.
    setCell(3, 0, value);
}

// Serves both the unit price and the quantity, so the original value follows while the clerk
// types.
void TFrm_jggl::figuresTyped()
{
    if (isLoading())
        return;
    const QString unitPrice = dj->text().trimmed();
    // When the text is not a number, the last value worked out stays.
    if (IsNumberStr(unitPrice))
        price->setText(NumberText(unitPrice.toDouble() * num->value()));
}

void TFrm_jggl::valueChanged(const QString &value)
{
    if (isLoading())
        return;
    // setCell marks the change as the form's own. This ends the circle in which a typed cell sets
    // price and price sets the cell.
    setCell(1, 0, value);
    // a cell that holds no amount, or the 原值 it was given last, follows the new one
    for (const assets::GridCell &c : {assets::GridCell{1, 2}, assets::GridCell{3, 0}}) {
        // With m_shownValue at 100, a cell holding 100 follows to 120 when price becomes 120,
        // while a cell set to 60 by the clerk keeps its 60. The comparison is by text, not by
        // amount.
        const QString held = cell(c.first, c.second);
        if (assets::HoldsNoAmount(held) || (!m_shownValue.isEmpty() && held == m_shownValue))
            setCell(c.first, c.second, value);
    }
    // Set after the loop, which still needs the former value to recognise the cells that were
    // following it.
    m_shownValue = value;
}

// Reacts only to cell (1, 0) and only to the clerk's input. Without the m_settingCells test, each
// value the form writes into the grid would come back here as if typed.
void TFrm_jggl::fundingCellTyped(QTableWidgetItem *item)
{
    // the 原值 typed in the funding window is the card's 原值
    if (m_settingCells || isLoading() || !item || item->row() != 0 || item->column() != 1)
        return;
    // A text that isn't a number leaves price alone. An equal one is skipped, and a new one goes
    // through price and so through valueChanged, which brings the other cells along.
    const QString value = item->text().trimmed();
    if (IsNumberStr(value) && value != price->text().trimmed())
        price->setText(value);
}

QString TFrm_jggl::cell(int column, int row) const
{
    // Cells are named column first, then row, the reverse of the order in QTableWidget's own
    // calls.
    return assets::TableCells(StringGrid1).value({column, row});
}

void TFrm_jggl::setCell(int column, int row, const QString &text)
{
    // The rollback restores the former value of the flag on every way out, also if the write
    // throws, so the grid can't be left deaf to typing.
    const QScopedValueRollback<bool> byTheForm(m_settingCells, true);
    assets::SetTableCell(StringGrid1, {column, row}, text);
}

void TFrm_jggl::showFunding()
{
    // valueChanged keeps still while a card loads, so a loaded card can arrive here with these
    // cells empty. They then receive the original value; amounts already present stay.
    for (const assets::GridCell &c : {assets::GridCell{1, 2}, assets::GridCell{3, 0}}) {
        if (assets::HoldsNoAmount(cell(c.first, c.second)))
            setCell(c.first, c.second, price->text());
    }
    assets::PlacePanel(Panel_fund);
}

void TFrm_jggl::showManufacturer()
{
    // Emptied first, because a lookup that finds nothing leaves the fields as they are and would
    // show the details of the company viewed before.
    for (QWidget *field : std::as_const(contactFields))
        SetFieldText(field, QString());
    assets::PlacePanel(Panel_factory);
    Edit_dw->setCurrentText(factory->text());
    // Called outright since setCurrentText sends no signal if the text stays the same, as with a
    // card that has no manufacturer.
    lookUpManufacturer();
}

void TFrm_jggl::lookUpManufacturer()
{
    std::optional<QHash<QString, QString>> contact;
    // If the read fails or the company is unknown, the details stay, so those typed for a new
    // company survive further edits of its name.
    if (!run([&] { contact = FindManufacturer(db(), Edit_dw->currentText()); }) || !contact)
        return;
    for (auto it = contact->cbegin(); it != contact->cend(); ++it) {
        // The company itself is skipped: writing it back would alter the text being typed and
        // could set off this lookup again.
        if (it.key() != QLatin1String("dw"))
            SetFieldText(contactFields.value(it.key()), it.value());
    }
}

void TFrm_jggl::acceptManufacturer()
{
    // An empty company skips the search and simply empties the factory field of the card.
    const QString company = Edit_dw->currentText().trimmed();
    if (!company.isEmpty()) {
        std::optional<QHash<QString, QString>> known;
        if (!run([&] { known = FindManufacturer(db(), company); }))
            return;
        // Only an unknown company can be added. For a known one, details edited in this window are
        // not written back, and if the clerk answers no the name still goes onto the card. A
        // failed read or write leaves the window open with its contents.
        if (!known && confirm(ui::Question::Change, QStringLiteral("数据库中找不到对应厂家信息。是否新增？"))) {
            QHash<QString, QString> contact;
            for (auto it = contactFields.cbegin(); it != contactFields.cend(); ++it)
                contact.insert(it.key(), FieldText(it.value()));
            if (!run([&] { AddManufacturer(db(), contact); }))
                return;
        }
    }
    factory->setText(Edit_dw->currentText());
    Panel_factory->hide();
}

void TFrm_jggl::custodianEdited(const QString &text)
{
    // While a new card is entered, the custodian is plain input; in the other modes it narrows the
    // card list within the chosen department.
    if (mode() == Mode::New || isLoading())
        return;
    searchCards(CustodianSearchList(office->currentText(), text, unitScope()));
}

void TFrm_jggl::search(FurnitureSearch by, const QString &text)
{
    if (mode() == Mode::New)
        return;
    searchCards(FurnitureSearchList(by, text, unitScope()));
}

// ---------------------------------------------------------------------------------- numbering and pictures

void TFrm_jggl::proposeNumber()
{
    // Read at every proposal, so a digit count chosen but not saved is set back to the stored one
    // here.
    const NumberSettings settings = ReadNumberSettings();
    ComboBox1->setCurrentText(settings.digitsText);
    // The setting can only take the tick away. With the year prefix allowed, a box the operator
    // has cleared stays clear.
    if (!settings.yearPrefix)
        CheckBox1->setChecked(false);
    NumberProposal proposal;
    if (!run([&] { proposal = ProposeFurnitureNumber(db(), unitScope(), DigitCountOf(ComboBox1->currentText()),
                                                     CheckBox1->isChecked()); }))
        return;
    // The proposal is made in every mode, but only New takes it over; elsewhere it would replace
    // the number of the card being worked on. Without a next number the field stays as it is.
    if (mode() == Mode::New && proposal.next)
        fitmentno->setText(*proposal.next);
}

void TFrm_jggl::saveDigitCount()
{
    // Nothing is shown on success; the text in error is used only when saving fails.
    QString error;
    if (!SaveDigitCount(ComboBox1->currentText(), &error))
        showError(error);
}

void TFrm_jggl::showCardPicture(const QString &number)
{
    // Without a number the present picture stays. Otherwise it is cleared first, so a card without
    // a picture doesn't show that of the card before.
    if (number.trimmed().isEmpty())
        return;
    Pan_image->Ima_picture->clear();
    // a card's ".gif" stands before its ".jpg"
    for (const QString &file : FurniturePictureFiles(number)) {
        // The loop doesn't stop at the first hit: if several files can be read, the last one in
        // the order of FurniturePictureFiles is the one that stays.
        const QPixmap picture(file);
        if (!picture.isNull())
            Pan_image->Ima_picture->setPixmap(picture.scaled(Pan_image->Ima_picture->size(), Qt::IgnoreAspectRatio));
    }
}

void TFrm_jggl::showPicture()
{
    Pan_image->openInside(this);
}

// ---------------------------------------------------------------------------------- modes, clearing, loading

void TFrm_jggl::clearFields()
{
    // The picture path is emptied along with the card, or typedSave would pass the last file on
    // with the next card.
    clearLoadedCard([this] {
        for (QLineEdit *e : {classifyno, fitmentno, code})
            e->setEnabled(true);
        Edit_picture->clear();
    });
    // Has to follow the clearing, which empties the number.
    proposeNumber();
    // Set by newCards after single items were stored. The number found here replaces the one just
    // proposed. The flag is dropped before the read, so it counts for one clearing only, and if
    // the read fails the proposal stands.
    if (m_afterSingleItems) {
        m_afterSingleItems = false;
        QString next;
        if (run([&] { next = NumberAfterSingleItems(db(), unitScope(), CheckBox1->isChecked()); }))
            fitmentno->setText(next);
    }
}

void TFrm_jggl::modeEntered(Mode mode)
{
    // The change log can be opened only from Modify.
    logCommand()->setVisible(mode == Mode::Modify);
    num->setEnabled(true);
    proposeNumber();
}

void TFrm_jggl::loadCard(const assets::CardValues &card)
{
    // Takes the traces of the former card away first, such as the picture path. A number proposed
    // on the way is overwritten by that of the card.
    clearFields();
    loadFields(card, [&] {
        // Only the success of the conversion matters here, not its result. An empty text or "5.0"
        // is no whole number for toInt, so the years of use become 10, the same as at opening.
        bool years = false;
        card.value(QStringLiteral("service_nx")).toString().trimmed().toInt(&years);
        if (!years)
            Service_nx->setValue(10);
        QHash<QString, QString> texts;
        for (const assets::GridCellColumn &c : assets::FundingCellColumns())
            texts.insert(c.cardColumn, card.text(c.cardColumn));
        // The funding cells are stored in columns of the card. The texts are gathered by column
        // and turned into cells; typedTexts goes the opposite way when saving.
        const assets::GridCells cells = assets::GridCellsOf(assets::FundingCellColumns(), texts);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            setCell(it.key().first, it.key().second, it.value());
        // valueChanged does nothing during loading, so the original value is put into its cell
        // here.
        setCell(1, 0, card.text(QStringLiteral("price")));
    });
    // Called outright, as textChanged is sent only if the number differs from the one already in
    // the field.
    showCardPicture(fitmentno->text());
}

void TFrm_jggl::cardListRowChosen(int row)
{
    // The list row supplies only the id; the card is read from the database again. If it can't be
    // had, nothing is loaded and the fields keep their content.
    const auto read = [this](int id) { return LoadFurniture(db(), unitScope(), id); };
    if (const std::optional<assets::CardValues> card = cardOfListRow(row, read, FurnitureCardTable().goneMessage))
        loadCard(*card);
}

void TFrm_jggl::firstShown()
{
    // Works the number out again, as cards may have been added since the constructor proposed one.
    proposeNumber();
}

QString TFrm_jggl::maxNumberHint() const
{
    // Reads without run, so a failure here is left to the caller.
    return HighestNumberHint(HighestFurnitureNumber(db(), unitScope(), CheckBox1->isChecked()));
}

// ---------------------------------------------------------------------------------- saving

QHash<QString, QString> TFrm_jggl::typedTexts() const
{
    // The field texts come first and the grid's are laid over them: for a column present in both,
    // the grid cell wins.
    QHash<QString, QString> texts = fieldList().texts();
    const QHash<QString, QString> cells = assets::GridColumnTexts(assets::FundingCellColumns(), assets::TableCells(StringGrid1));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        texts.insert(it.key(), it.value());
    return texts;
}

FurnitureSave TFrm_jggl::typedSave() const
{
    // Gathers everything a save needs from the widgets, so the check and the write work from this
    // one value and not from the screen.
    FurnitureSave save;
    save.texts = typedTexts();
    save.kind = RadioButton4->isChecked() ? EntryKind::SingleItems : EntryKind::Batch;
    save.digits = DigitCountOf(ComboBox1->currentText());
    save.pictureFile = Edit_picture->text();
    return save;
}

bool TFrm_jggl::checkThenWrite(FurnitureCommand command, ui::Question kind, const QString &question,
                               const std::function<void(const FurnitureSave &)> &write)
{
    // Taken once, before the check. The write gets the same snapshot the check has passed. A
    // refused check ends the command before any question is asked, and false means nothing further
    // was done, be it for a refusal, a no or a failed write.
    const FurnitureSave save = typedSave();
    if (!run([&] { CheckFurnitureSave(db(), session(), save, command, loadedCard()); }))
        return false;
    if (!confirm(kind, question))
        return false;
    return run([&] { write(save); });
}

bool TFrm_jggl::newCards()
{
    // Read before the question, so the flag below matches the kind of entry as it stood when the
    // command began.
    const bool single = RadioButton4->isChecked();
    if (!checkThenWrite(FurnitureCommand::New, ui::Question::Change, QStringLiteral("要增加该记录吗？"),
                        [this](const FurnitureSave &save) { InsertFurniture(db(), session(), save); }))
        return false;
    // Noted only after a successful write; the next clearFields uses it up.
    m_afterSingleItems = single;
    return true;
}

bool TFrm_jggl::saveAsCards()
{
    // Unlike a change or a deletion, this leaves the loaded card in place.
    return checkThenWrite(FurnitureCommand::SaveAs, ui::Question::Change, QStringLiteral("要另存该记录吗？"),
                          [this](const FurnitureSave &save) { SaveFurnitureAs(db(), session(), save); });
}

bool TFrm_jggl::modifyCard()
{
    if (!checkThenWrite(FurnitureCommand::Modify, ui::Question::Change, QStringLiteral("要修改该记录吗？"),
                        [this](const FurnitureSave &save) { UpdateFurniture(db(), session(), loadedCard(), save); }))
        return false;
    // Reached only once the change is written. After a refusal or a no the card stays loaded, and
    // the clerk can correct it and try again.
    dropLoadedCard();
    return true;
}

bool TFrm_jggl::deleteCard()
{
    if (!deleteLoadedCard(loadedCard().id(), [this] { DeleteFurniture(db(), session(), loadedCard()); }))
        return false;
    // The card no longer exists, so it must not remain the target of another change or deletion.
    dropLoadedCard();
    return true;
}

// ---------------------------------------------------------------------------------- prints and other forms

void TFrm_jggl::printCard(FurniturePrint kind)
{
    // A loaded card prints under its own unit, which may differ from the current one; id 0 means
    // none is loaded. The texts come from the screen, so changes not yet saved are printed too.
    const QString unit = loadedCard().id() != 0 ? loadedCard().unit() : session().CurUnitCode;
    const QHash<QString, QString> texts = typedTexts();
    report::LaidOutDocument document;
    // Without a finished document no preview opens.
    if (run([&] { document = FurniturePrintDocument(db(), unit, kind, texts, session().CurUserName); }))
        preview(document, true);
}

void TFrm_jggl::openQuery()
{
    openCommand(QStringLiteral("N39"));
    // Brings the hint up to date after the query has been opened.
    refreshHint();
}

}  // namespace quorin::furniture

#include "moc_Frm_jggl.cpp"
