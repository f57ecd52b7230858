/*
 * Runs the register form for house cards: adding, copying, changing, deleting and printing them,
 * with their depreciation base and pictures. The field list holds one input per column and two
 * grids hold further columns in their cells; typedTexts() joins both into the texts that are
 * checked, saved and printed. Choosing a list row in the delete or modify mode reads the card
 * again, and loadHouse() spreads it over fields, grids and depreciation page. Card commands check
 * first, ask the operator next and write last. Signals keep the dependent parts in step, so every
 * widget is built before connectRules() and the first clearFields().
 */
#include "assets/buildings/forms/Frm_fwgl.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/buildings/logic/HouseClasses.h"
#include "assets/buildings/logic/HouseDepreciation.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/forms/CardFields.h"
#include "assets/common/forms/GridCells.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/forms/StoredPicturesPanel.h"
#include "assets/common/logic/DepreciationCard.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "core/util/Text.h"

namespace quorin::buildings {

using assets::FieldText;
using assets::SetFieldText;

namespace {

const QString kFwglOwnUnit = QStringLiteral("00000.本单位");

QGroupBox *fwglPanel(const char *name, const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    // The panels lie over the fields of the page, which would show through without a filled
    // background.
    box->setAutoFillBackground(true);
    box->hide();
    return box;
}

// Fields of a panel under their captions, its button last.
void fwglPanelFields(QGroupBox *box, const QList<QPair<QString, QWidget *>> &fields, QPushButton *ok)
{
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < fields.size(); ++i) {
        QWidget *field = fields.at(i).second;
        // setParent() hides a widget, so show() has to follow it; the field still appears only
        // when its box does. Most of these fields were made by the field list on the basic page
        // and are moved into the panel here.
        field->setParent(box);
        field->show();
        grid->addWidget(new QLabel(fields.at(i).first, box), i, 0);
        grid->addWidget(field, i, 1);
    }
    // The number of fields is the first free row: three fields take rows 0 to 2 and the button
    // goes to row 3.
    grid->addWidget(ok, int(fields.size()), 1);
}

// Adds a level of classes and calls itself for the children. A null parent puts the nodes at the
// top of the tree. The bare code goes into Qt::UserRole because the visible text also holds the
// name, and the selection handlers need the code alone.
void fwglAddNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<HouseClassNode> &nodes)
{
    for (const HouseClassNode &n : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.code + QLatin1Char(' ') + n.name);
        item->setData(0, Qt::UserRole, n.code);
        fwglAddNodes(item, tree, n.children);
    }
}

// A page of the left area holding a class tree.
QTreeWidget *fwglClassPage(const char *pageName, const char *treeName, const QList<HouseClassNode> &nodes, QVBoxLayout **layout)
{
    // The page has no parent until the caller puts it into a tab widget, and the caller reaches it
    // through the tree's parentWidget(). The tree is not yet in the layout either: the caller adds
    // it with the stretch it wants.
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    *layout = new QVBoxLayout(page);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    auto *tree = new QTreeWidget(page);
    tree->setObjectName(QString::fromLatin1(treeName));
    tree->setHeaderHidden(true);
    fwglAddNodes(nullptr, tree, nodes);
    return tree;
}

}  // namespace

TFrm_fwgl::TFrm_fwgl(const ui::FormContext &context, QWidget *parent)
    : CardEditorBase(context, {HouseKind(), QStringLiteral("请选择设备！"), QStringLiteral("无修改记录")},
                     parent)
{
    setObjectName(QStringLiteral("Frm_fwgl"));
    setWindowTitle(QStringLiteral("房屋登记"));
    // Looked up before the pages are built, while the form has only the children the base class
    // made, so no widget added below can be found instead.
    if (auto *bar = findChild<QStatusBar *>())
        bar->setObjectName(QStringLiteral("StB_fwgl"));

    // The order of the building steps matters. The basic page makes the field list, whose code and
    // name fields the later steps use; the bindings need the grids and the depreciation page;
    // connectRules() needs the picture panel too.
    buildBasicPage();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("基本资料"));
    PageControl1->addTab(buildDepreciationPage(), QStringLiteral("折旧资料"));
    setCardPages(PageControl1);
    PageControl1->installEventFilter(this);
    buildPicturePanel();
    setCataloguePage(buildCataloguePages());
    buildCommands();

    cardList()->showOnlyFields({QStringLiteral("code"), QStringLiteral("name")});

    bindOtherColumns();
    fillCodeLists();
    applyGridLayouts();
    connectRules();

    // the dates of a new card: today, the construction date as the form keeps it
    ui::SetDateText(buildyear, QStringLiteral("1999-10-24"));
    // Set after the construction date, since both dates follow that one: the other way round,
    // setting 1999-10-24 would put it in place of today.
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    // With the rules connected, this also proposes the first free number and passes it on to the
    // depreciation page and the picture panel.
    clearFields();
    modeEntered(Mode::New);
}

TFrm_fwgl::~TFrm_fwgl() = default;

// ---------------------------------------------------------------------------------- building

void TFrm_fwgl::buildBasicPage()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *outer = new QVBoxLayout(TabSheet1);
    auto *fieldsPage = new QWidget(TabSheet1);
    const QStringList conditions{QStringLiteral("在用"),       QStringLiteral("未使用"),         QStringLiteral("不需用"),
                                 QStringLiteral("危房不能用"), QStringLiteral("有物无帐(盘盈)"), QStringLiteral("有帐无物(盘亏)")};
    const QStringList manners{QStringLiteral("购置"), QStringLiteral("调拨"), QStringLiteral("捐赠"),
                              QStringLiteral("划拨"), QStringLiteral("置换"), QStringLiteral("其他")};
    const QStringList purchases{QStringLiteral("政府集中采购"), QStringLiteral("部门集中采购"), QStringLiteral("分散采购"),
                                QStringLiteral("其他")};
    // The basic page in its order, two to a row; then the columns carried with the card and the
    // fields of the panels, which the page does not show. The manner of acquisition, the
    // durability, the sets, the years of service, the dates and the procurement and property-right
    // panels stay when the fields are cleared; the storeys become 1, the use-area detail 0, the
    // condition 在用.
    buildFieldList(HouseCardTable(),
                   {
                       Field{QStringLiteral("classifyno"), QStringLiteral("classifyno"), QStringLiteral("分 类 号：")},
                       Field{QStringLiteral("name"), QStringLiteral("edname"), QStringLiteral("房屋名称：")},
                       Field{QStringLiteral("code"), QStringLiteral("code"), QStringLiteral("房屋编号：")},
                       Field{QStringLiteral("structure"), QStringLiteral("structure"), QStringLiteral("房屋结构：")},
                       Field{QStringLiteral("floor"), QStringLiteral("floor"), QStringLiteral("层    数："), W::Spin, {}, false, QStringLiteral("1")},
                       Field{QStringLiteral("ts"), QStringLiteral("ts"), QStringLiteral("套数"), W::Spin, {}, true},
                       Field{QStringLiteral("housecard"), QStringLiteral("housecard"), QStringLiteral("房产证号：")},
                       Field{QStringLiteral("voucher"), QStringLiteral("voucher"), QStringLiteral("凭 证 号：")},
                       Field{QStringLiteral("engrossarea"), QStringLiteral("engrossarea"), QStringLiteral("占地面积：")},
                       Field{QStringLiteral("buildarea"), QStringLiteral("buildarea"), QStringLiteral("建筑面积：")},
                       Field{QStringLiteral("usearea"), QStringLiteral("usearea"), QStringLiteral("使用面积：")},
                       Field{QStringLiteral("lendarea"), QStringLiteral("lendarea"), QStringLiteral("出租面积：")},
                       Field{QStringLiteral("total"), QStringLiteral("total"), QStringLiteral("房屋造价：")},
                       Field{QStringLiteral("usestate"), QStringLiteral("usestate"), QStringLiteral("现    状："), W::Chooser, conditions,
                             false, conditions.first()},
                       Field{QStringLiteral("src"), QStringLiteral("qd_type"), QStringLiteral("取得方式："), W::Chooser, manners, true},
                       Field{QStringLiteral("njlh"), QStringLiteral("njlh"), QStringLiteral("耐久类型："), W::ByKind, {}, true},
                       Field{QStringLiteral("purchase_name"), QStringLiteral("Purchase_name"), QStringLiteral("采购项目名"), W::ByKind, {}, true},
                       Field{QStringLiteral("service_nx"), QStringLiteral("Service_nx"), QStringLiteral("使用年限："), W::Spin, {}, true},
                       Field{QStringLiteral("uses"), QStringLiteral("use"), QStringLiteral("用    途：")},
                       Field{QStringLiteral("field2"), QStringLiteral("Edit2"), QStringLiteral("座落地址：")},
                       Field{QStringLiteral("dutyman"), QStringLiteral("dutyman"), QStringLiteral("责 任 人：")},
                       Field{QStringLiteral("outlaysource"), QStringLiteral("outlaysource"), QStringLiteral("经费来源：")},
                       Field{QStringLiteral("optiondate"), QStringLiteral("optiondate"), QStringLiteral("登记日期："), W::ByKind, {}, true},
                       Field{QStringLiteral("buildyear"), QStringLiteral("buildyear"), QStringLiteral("建筑时间："), W::ByKind, {}, true},
                       Field{QStringLiteral("accountdate"), QStringLiteral("accountdate"), QStringLiteral("竣工日期："), W::ByKind, {}, true},
                       Field{QStringLiteral("field1"), QStringLiteral("edit1"), QStringLiteral("二级单位：")},
                       Field{QStringLiteral("office"), QStringLiteral("useoffice"), QStringLiteral("使用部门：")},
                       Field{QStringLiteral("qt_class"), QStringLiteral("qt_class"), QStringLiteral("其他分类：")},
                       Field{QStringLiteral("abstract"), QStringLiteral("Eabstract"), QStringLiteral("摘    要："), W::Memo},
                       Field{QStringLiteral("classifyno_qt"), QStringLiteral("classifyno_qt"), {}},
                       Field{QStringLiteral("account"), QStringLiteral("account"), {}},
                       Field{QStringLiteral("glclass"), QStringLiteral("glclass"), {}},
                       Field{QStringLiteral("syqr"), QStringLiteral("syqr"), {}, W::ByKind, {}, true},
                       Field{QStringLiteral("fzrq"), QStringLiteral("fzrq"), {}, W::ByKind, {}, true},
                       Field{QStringLiteral("zshm"), QStringLiteral("zshm"), {}, W::ByKind, {}, true},
                       Field{QStringLiteral("jz_bangsmj"), QStringLiteral("JZ_bangsmj"), {}, W::ByKind, {}, false, QStringLiteral("0")},
                       Field{QStringLiteral("jz_huiysmj"), QStringLiteral("JZ_huiysmj"), {}, W::ByKind, {}, false, QStringLiteral("0")},
                       Field{QStringLiteral("jz_chekmj"), QStringLiteral("JZ_chekmj"), {}, W::ByKind, {}, false, QStringLiteral("0")},
                       Field{QStringLiteral("jz_shitmj"), QStringLiteral("JZ_shitmj"), {}, W::ByKind, {}, false, QStringLiteral("0")},
                       Field{QStringLiteral("jz_peidsmj"), QStringLiteral("JZ_peidsmj"), {}, W::ByKind, {}, false, QStringLiteral("0")},
                       Field{QStringLiteral("jz_jifmj"), QStringLiteral("JZ_jifmj"), {}, W::ByKind, {}, false, QStringLiteral("0")},
                       Field{QStringLiteral("purchase_code"), QStringLiteral("Purchase_code"), {}, W::ByKind, {}, true},
                       Field{QStringLiteral("purchase_type"), QStringLiteral("Purchase_type"), {}, W::Chooser, purchases, true},
                   },
                   fieldsPage);
    // The inputs are looked up by column, which often differs from the widget's name: edname is
    // the column name, qd_type is src, use is uses, Edit2 is field2, edit1 is field1 and useoffice
    // is office. A column renamed in the list above must be renamed here too.
    const assets::CardFieldList &fields = fieldList();
    classifyno = fields.as<QLineEdit>(QStringLiteral("classifyno"));
    edname = fields.as<QLineEdit>(QStringLiteral("name"));
    code = fields.as<QLineEdit>(QStringLiteral("code"));
    structure = fields.as<QComboBox>(QStringLiteral("structure"));
    floor = fields.as<QSpinBox>(QStringLiteral("floor"));
    // QSpinBox clamps a value to its range, so 0 would be shown as 1 and 120 as 100.
    floor->setRange(1, 100);
    ts = fields.as<QSpinBox>(QStringLiteral("ts"));
    ts->setRange(1, 100);
    housecard = fields.as<QLineEdit>(QStringLiteral("housecard"));
    voucher = fields.as<QLineEdit>(QStringLiteral("voucher"));
    engrossarea = fields.as<QLineEdit>(QStringLiteral("engrossarea"));
    buildarea = fields.as<QLineEdit>(QStringLiteral("buildarea"));
    usearea = fields.as<QLineEdit>(QStringLiteral("usearea"));
    lendarea = fields.as<QLineEdit>(QStringLiteral("lendarea"));
    total = fields.as<QLineEdit>(QStringLiteral("total"));
    usestate = fields.as<QComboBox>(QStringLiteral("usestate"));
    qd_type = fields.as<QComboBox>(QStringLiteral("src"));
    // Needed only once, as clearing the fields leaves the manner of acquisition alone;
    // prepareGrids() puts the same first choice back if the text is blank at a save.
    qd_type->setCurrentIndex(0);
    njlh = fields.as<QComboBox>(QStringLiteral("njlh"));
    Purchase_name = fields.as<QLineEdit>(QStringLiteral("purchase_name"));
    Service_nx = fields.as<QSpinBox>(QStringLiteral("service_nx"));
    Service_nx->setRange(1, 10000);
    // A starting value, not a default for each card: the field is left alone when the others are
    // cleared, so a new card begins with the years last shown.
    Service_nx->setValue(10);
    use = fields.as<QComboBox>(QStringLiteral("uses"));
    Edit2 = fields.as<QLineEdit>(QStringLiteral("field2"));
    dutyman = fields.as<QComboBox>(QStringLiteral("dutyman"));
    outlaysource = fields.as<QComboBox>(QStringLiteral("outlaysource"));
    optiondate = fields.as<ui::DateInput>(QStringLiteral("optiondate"));
    buildyear = fields.as<ui::DateInput>(QStringLiteral("buildyear"));
    accountdate = fields.as<ui::DateInput>(QStringLiteral("accountdate"));
    edit1 = fields.as<QComboBox>(QStringLiteral("field1"));
    useoffice = fields.as<QLineEdit>(QStringLiteral("office"));
    Eabstract = fields.as<QPlainTextEdit>(QStringLiteral("abstract"));
    qt_class = fields.as<QComboBox>(QStringLiteral("qt_class"));
    classifyno_qt = fields.as<QLineEdit>(QStringLiteral("classifyno_qt"));
    account = fields.as<QComboBox>(QStringLiteral("account"));
    glclass = fields.as<QComboBox>(QStringLiteral("glclass"));
    syqr = fields.as<QLineEdit>(QStringLiteral("syqr"));
    fzrq = fields.as<ui::DateInput>(QStringLiteral("fzrq"));
    zshm = fields.as<QLineEdit>(QStringLiteral("zshm"));
    JZ_bangsmj = fields.as<QLineEdit>(QStringLiteral("jz_bangsmj"));
    JZ_huiysmj = fields.as<QLineEdit>(QStringLiteral("jz_huiysmj"));
    JZ_chekmj = fields.as<QLineEdit>(QStringLiteral("jz_chekmj"));
    JZ_shitmj = fields.as<QLineEdit>(QStringLiteral("jz_shitmj"));
    JZ_peidsmj = fields.as<QLineEdit>(QStringLiteral("jz_peidsmj"));
    JZ_jifmj = fields.as<QLineEdit>(QStringLiteral("jz_jifmj"));
    Purchase_code = fields.as<QLineEdit>(QStringLiteral("purchase_code"));
    Purchase_type = fields.as<QComboBox>(QStringLiteral("purchase_type"));
    // Each of these five columns gets a button that is fetched again below by its column, so the
    // connections must come after this loop. Four of them open a panel and the one for the
    // department fills in the own unit.
    for (const QString &column : {QStringLiteral("housecard"), QStringLiteral("usearea"), QStringLiteral("total"),
                                  QStringLiteral("purchase_name"), QStringLiteral("office")})
        fieldList().addButton(column, QStringLiteral("…"));
    // the card's row id, carried with it
    id = ui::NamedLineEdit("id", TabSheet1);
    id->hide();

    outer->addWidget(fieldsPage, 1);
    outer->addWidget(new QLabel(QStringLiteral("(计量单位：平方米、元)"), TabSheet1));
    outer->addWidget(new QLabel(QStringLiteral("1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"), TabSheet1));
    outer->addWidget(new QLabel(
        QStringLiteral("2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)单击保存按钮，保存结果。"), TabSheet1));
    // Must follow the field list, because the panels take over inputs that it created, such as
    // syqr and JZ_bangsmj.
    buildPanels();

    connect(fields.button(QStringLiteral("housecard")), &QPushButton::clicked, this, [this] { togglePanel(rz_housecard, housecard); });
    connect(fields.button(QStringLiteral("usearea")), &QPushButton::clicked, this, [this] { togglePanel(rz_usearea, usearea); });
    connect(fields.button(QStringLiteral("purchase_name")), &QPushButton::clicked, this,
            [this] { togglePanel(rzgroup_cg, Purchase_name); });
    // Unlike the other three panels, this one is not closed by a second click; the click only puts
    // it back below the field. Its own button closes it.
    connect(fields.button(QStringLiteral("total")), &QPushButton::clicked, this, [this] {
        m_panelAnchors.insert(ToolWindow971, total);
        ToolWindow971->show();
        placePanel(ToolWindow971);
    });
    connect(fields.button(QStringLiteral("office")), &QPushButton::clicked, this, [this] { useoffice->setText(kFwglOwnUnit); });
    // connectRules() puts the event filter on these fields. In the new mode the filter consumes
    // Enter, so a field whose own returnPressed must still run, as with the dates below, cannot be
    // in this list.
    m_enterMovesOn = {account, glclass, engrossarea, structure, use, dutyman, floor, voucher,
                      buildarea, lendarea, Edit2, outlaysource, usestate, edit1, Service_nx};
    // Enter in a date first ends its typing (which the dates that follow it take), then moves on
    for (ui::DateInput *date : {optiondate, buildyear, accountdate}) {
        connect(date, &QLineEdit::returnPressed, this, [this] {
            if (mode() == Mode::New)
                ui::FocusNextInput(focusWidget());
        });
    }
}

// The panels open over the basic page (not in its layout), so that opening them never grows the
// form; each keeps inside the page.
void TFrm_fwgl::buildPanels()
{
    QWidget *page = TabSheet1;
    rz_housecard = fwglPanel("rz_housecard", QStringLiteral("【产权信息】"), page);
    QPushButton *bitBtn3 = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("确  定"), rz_housecard);
    fwglPanelFields(rz_housecard,
                    {{QStringLiteral("所有权人："), syqr}, {QStringLiteral("发证日期："), fzrq}, {QStringLiteral("证书号码："), zshm}},
                    bitBtn3);
    // The button has nothing to copy: the inputs of the panel belong to the field list, so their
    // texts are part of the card as soon as they are typed.
    connect(bitBtn3, &QPushButton::clicked, rz_housecard, &QWidget::hide);

    rz_usearea = fwglPanel("rz_usearea", QStringLiteral("【使用面积明细】"), page);
    QPushButton *bitBtn4 = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("确  定"), rz_usearea);
    fwglPanelFields(rz_usearea,
                    {{QStringLiteral("办公室："), JZ_bangsmj}, {QStringLiteral("会议室："), JZ_huiysmj}, {QStringLiteral("车  库："), JZ_chekmj},
                     {QStringLiteral("食  堂："), JZ_shitmj}, {QStringLiteral("配电室："), JZ_peidsmj}, {QStringLiteral("机  房："), JZ_jifmj}},
                    bitBtn4);
    connect(bitBtn4, &QPushButton::clicked, rz_usearea, &QWidget::hide);

    rzgroup_cg = fwglPanel("rzgroup_cg", QStringLiteral("采购项目信息"), page);
    Purchase_name1 = ui::NamedLineEdit("Purchase_name1", rzgroup_cg);
    QPushButton *bitBtn7 = ui::CommandButton(QStringLiteral("BitBtn7"), QStringLiteral("确  定"), rzgroup_cg);
    fwglPanelFields(rzgroup_cg,
                    {{QStringLiteral("采购编号："), Purchase_code}, {QStringLiteral("采购项目名："), Purchase_name1},
                     {QStringLiteral("采购组织形式："), Purchase_type}},
                    bitBtn7);
    connect(bitBtn7, &QPushButton::clicked, rzgroup_cg, &QWidget::hide);

    ToolWindow971 = fwglPanel("ToolWindow971", QStringLiteral("经费来源明细"), page);
    auto *funding = new QVBoxLayout(ToolWindow971);
    // The table has neither rows nor columns here; applyGridLayouts() gives it its layout and
    // tells which cells can be edited.
    adv_qt_price = new QTableWidget(ToolWindow971);
    adv_qt_price->setObjectName(QStringLiteral("adv_qt_price"));
    funding->addWidget(adv_qt_price, 1);
    auto *fundingButtons = new QHBoxLayout;
    QPushButton *button3 = ui::CommandButton(QStringLiteral("Button3"), QStringLiteral("确  定"), ToolWindow971);
    // the depreciation is kept on its own page; this button of the window does nothing
    QPushButton *button4 = ui::CommandButton(QStringLiteral("Button4"), QStringLiteral("折旧信息"), ToolWindow971);
    fundingButtons->addStretch(1);
    fundingButtons->addWidget(button3);
    fundingButtons->addWidget(button4);
    funding->addLayout(fundingButtons);
    connect(button3, &QPushButton::clicked, ToolWindow971, &QWidget::hide);

    Panel13 = fwglPanel("Panel13", QStringLiteral(" 其他信息输入："), page);
    auto *other = new QVBoxLayout(Panel13);
    adv_qt_earprice = new QTableWidget(Panel13);
    adv_qt_earprice->setObjectName(QStringLiteral("adv_qt_earprice"));
    other->addWidget(adv_qt_earprice, 1);
    QPushButton *bitBtn5 = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("确  定"), Panel13);
    other->addWidget(bitBtn5, 0, Qt::AlignRight);
    // The panel is open when its button is clicked, so the toggle closes it.
    connect(bitBtn5, &QPushButton::clicked, this, [this] { togglePanel(Panel13, nullptr); });
    // Lets eventFilter() see the page change size and place the open panels again.
    page->installEventFilter(this);
}

void TFrm_fwgl::togglePanel(QWidget *panel, QWidget *anchor)
{
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    // The anchor has to be stored before placePanel(), which looks it up now and again each time
    // the page is resized.
    m_panelAnchors.insert(panel, anchor);
    panel->show();
    placePanel(panel);
}

// Below the field that opened it (the top of the page for the other information), as large as
// it asks to be, within the page.
void TFrm_fwgl::placePanel(QWidget *panel)
{
    QWidget *page = TabSheet1;
    // A panel without an anchor gives null here and goes to the top left corner of the page.
    QWidget *anchor = m_panelAnchors.value(panel);
    const QSize room = page->size();
    const QSize wanted = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    const QSize size(qMin(wanted.width(), room.width()), qMin(wanted.height(), room.height()));
    QPoint at = anchor ? anchor->mapTo(page, QPoint(0, anchor->height())) : QPoint(0, 0);
    // Moves the panel back inside the page when it would stick out. On a page of 800 by 600, a
    // panel of 300 by 200 opened at 650, 500 ends up at 500, 400. The inner qMax keeps the upper
    // bound from falling below zero, which qBound needs.
    at.setX(qBound(0, at.x(), qMax(0, room.width() - size.width())));
    at.setY(qBound(0, at.y(), qMax(0, room.height() - size.height())));
    panel->setGeometry(QRect(at, size));
    // The fields below are siblings of the panel, so it has to be brought to the front to cover
    // them.
    panel->raise();
}

QWidget *TFrm_fwgl::buildDepreciationPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(TabSheet2);
    assets::DepreciationPageSetup setup;
    setup.kind = HouseKind();
    setup.formats = HouseDepreciationFormats();
    setup.recomputeOn << assets::DepreciationInput::Accrued;
    depreciation = new assets::DepreciationPage(setup, TabSheet2);
    depreciation->setObjectName(QStringLiteral("DepreciationPage"));
    depreciation->code1->setObjectName(QStringLiteral("code11"));
    depreciation->name1->setObjectName(QStringLiteral("edname1"));
    // BitBtn3 already names the button of rz_housecard, so the page's button gets another name and
    // the two stay apart in a lookup by name.
    depreciation->BitBtn3->setObjectName(QStringLiteral("BitBtn1"));
    // a building's increase manners, and no depreciation until the operator chooses a method
    depreciation->zjfs_combobox->clear();
    depreciation->zjfs_combobox->addItems({QStringLiteral("直接购入"), QStringLiteral("投资者投入"), QStringLiteral("融资租入"),
                                           QStringLiteral("调入"), QStringLiteral("接受捐赠"), QStringLiteral("盘盈"),
                                           QStringLiteral("重（评）估增值"), QStringLiteral("预入库"), QStringLiteral("自建")});
    depreciation->load(std::nullopt);
    layout->addWidget(depreciation, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnPrint = ui::CommandButton(QStringLiteral("BitBtnPrint"), QStringLiteral("打折旧卡 "), TabSheet2);
    buttons->addWidget(BitBtnPrint);
    layout->addLayout(buttons);
    // The page only asks for the save. The key and two of the values stored come from the basic
    // page, so the form does the work.
    connect(depreciation, &assets::DepreciationPage::saveRequested, this, &TFrm_fwgl::saveDepreciation);
    connect(BitBtnPrint, &QPushButton::clicked, this, &TFrm_fwgl::printDepreciationCard);
    return TabSheet2;
}

QWidget *TFrm_fwgl::buildCataloguePages()
{
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    QVBoxLayout *nationalLayout = nullptr;
    TreeView1 = fwglClassPage("TabSheet3", "TreeView1", HouseClassTree(), &nationalLayout);
    // Depth 0 is the top level, so two levels are opened and the third becomes visible.
    TreeView1->expandToDepth(1);
    nationalLayout->addWidget(TreeView1, 1);
    PageControl2->addTab(TreeView1->parentWidget(), QStringLiteral("国标分类"));

    QVBoxLayout *industryLayout = nullptr;
    TreeView3 = fwglClassPage("TabSheet4", "TreeView3", IndustryClassTree(), &industryLayout);
    QWidget *industry = TreeView3->parentWidget();
    TreeView3->expandAll();
    industryLayout->addWidget(TreeView3);
    industryLayout->addWidget(new QLabel(QStringLiteral("   此分类由\n\n 使用单位确定\n\n后再联系厂家更新"), industry));
    DBGrid2 = new ui::DataGrid(industry);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_industry = new ui::SqlGridModel(DBGrid2);
    m_industry->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")}, {QStringLiteral("name"), QStringLiteral("名称")}});
    DBGrid2->setModel(m_industry);
    DBGrid2->showOnlyFields({QStringLiteral("classifyno"), QStringLiteral("name")});
    industryLayout->addWidget(DBGrid2, 1);
    PageControl2->addTab(industry, QStringLiteral("行业分类"));
    // the industry classes are settled with each unit before they are offered
    PageControl2->setTabVisible(1, false);

    // setText() emits textChanged but not textEdited, so choosing a class fills the field without
    // starting the classification search of connectRules(). The item is null when the tree has no
    // current item any more, and the field then keeps its text.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            classifyno->setText(item->data(0, Qt::UserRole).toString());
    });
    // The choice of a class here fills no field yet: it lists the entries of the class in DBGrid2,
    // and a click on one of those goes to chooseIndustryRow().
    connect(TreeView3, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item)
            return;
        const ListQuery classes = IndustryClasses(item->data(0, Qt::UserRole).toString());
        run([&] { m_industry->setQuery(db(), classes.sql, classes.params); });
    });
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { chooseIndustryRow(index.row()); });
    return PageControl2;
}

void TFrm_fwgl::buildPicturePanel()
{
    // over the lower part of the pages, not below them: showing it never grows the form
    Pan_picture = new QGroupBox(QStringLiteral("房屋照片"), this);
    Pan_picture->setObjectName(QStringLiteral("Pan_picture"));
    Pan_picture->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(Pan_picture);
    Pan_image = new assets::StoredPicturesPanel(context(), HouseKind(), Pan_picture);
    Pan_image->setObjectName(QStringLiteral("Pan_image"));
    layout->addWidget(Pan_image, 1);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("图片文件："), Pan_picture));
    adv_tx = ui::NamedLineEdit("adv_tx", Pan_picture);
    fileRow->addWidget(adv_tx, 1);
    QPushButton *browse = ui::CommandButton(QStringLiteral("adv_txButton"), QStringLiteral("…"), Pan_picture);
    fileRow->addWidget(browse);
    QPushButton *closeButton = ui::CommandButton(QStringLiteral("SpeedButton8"), QStringLiteral("X"), Pan_picture);
    fileRow->addWidget(closeButton);
    layout->addLayout(fileRow);
    Ima_tx = new QLabel(Pan_picture);
    Ima_tx->setObjectName(QStringLiteral("Ima_tx"));
    Ima_tx->hide();
    layout->addWidget(Ima_tx);
    Pan_picture->hide();

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = ui::AskOpenFileName(
            this, {QStringLiteral("picture"), QStringLiteral("选择房屋图片"),
                   QStringLiteral("图片文件 (*.jpg *.jpeg *.png *.bmp *.gif);;所有文件 (*)")});
        // A cancelled dialog gives an empty name, and the file chosen before is then kept.
        if (!file.isEmpty())
            adv_tx->setText(file);
    });
    connect(closeButton, &QPushButton::clicked, Pan_picture, &QWidget::hide);
    // a chosen file is shown; a file that is no picture shows nothing
    connect(adv_tx, &QLineEdit::textChanged, this, [this](const QString &file) {
        // Runs at each change of the text, typed or browsed, so a path still being typed is tried
        // again with every key. A null picture hides the label instead of leaving an empty space.
        const QPixmap picture = QPixmap::fromImage(assets::PictureFileImage(file.trimmed(), QSize(240, 180)));
        Ima_tx->setPixmap(picture);
        Ima_tx->setVisible(!picture.isNull());
    });
}

void TFrm_fwgl::buildCommands()
{
    // the change log is this editor's "日志查看", offered in the modify mode only
    logCommand()->setObjectName(QStringLiteral("SpeedButton12"));
    logCommand()->setText(QStringLiteral("日志查看"));

    connect(addCommand(QStringLiteral("SpeedButton1"), QStringLiteral("房 间")), &QPushButton::clicked, this,
            [this] { openOther(QStringLiteral("N1"), true); });
    connect(addCommand(QStringLiteral("SpeedButton4"), QStringLiteral("扩 建")), &QPushButton::clicked, this,
            [this] { openOther(QStringLiteral("N9"), true); });
    // Opens the panel without an anchor, so it lies at the top of the page. A second click places
    // it again and does not close it.
    connect(addCommand(QStringLiteral("SpeedButton14"), QStringLiteral("其他信息")), &QPushButton::clicked, this, [this] {
        m_panelAnchors.insert(Panel13, nullptr);
        Panel13->show();
        placePanel(Panel13);
    });
    QPushButton *prints = addCommand(QStringLiteral("ToolButton1"), QStringLiteral("打卡片"));
    auto *menu = new QMenu(prints);
    // The names are object names of menu actions. N1 here has nothing to do with the command N1
    // that the room button passes to openOther().
    const struct {
        const char *name;
        const char16_t *caption;
        BuildingPrint kind;
    } items[] = {
        {"N4", u"资产清查卡片", BuildingPrint::InventoryCard},
        {"N1", u"房屋管理卡", BuildingPrint::ManagementCard},
        {"N2", u"房屋增加单", BuildingPrint::AdditionSlip},
    };
    for (const auto &item : items) {
        QAction *action = menu->addAction(QString::fromUtf16(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // Copied for the lambda, because the table is local and gone by the time the operator
        // picks an entry.
        const BuildingPrint kind = item.kind;
        connect(action, &QAction::triggered, this, [this, kind] { printCard(kind); });
    }
    prints->setMenu(menu);
    connect(addCommand(QStringLiteral("SpeedButton10"), QStringLiteral("房屋查询")), &QPushButton::clicked, this,
            [this] { openOther(QStringLiteral("N51"), false); });
    connect(addCommand(QStringLiteral("SpeedButton9"), QStringLiteral("图像浏览")), &QPushButton::clicked, this,
            &TFrm_fwgl::showPictures);
}

// The field list binds the fields to their columns; the grids' cells and the depreciation page
// are bound here, so that a refusal naming one of their columns focuses them.
void TFrm_fwgl::bindOtherColumns()
{
    // All columns of a grid lead to the same widget, so a refusal focuses the grid as a whole and
    // not the cell concerned.
    for (const GridCellColumn &c : FundingCellColumns())
        bindField(c.cardColumn, adv_qt_price);
    for (const GridCellColumn &c : OtherCellColumns())
        bindField(c.cardColumn, adv_qt_earprice);
    // the depreciation page names the card's number so
    bindField(QStringLiteral("fixtureno"), code);
    for (const QString &column : {QStringLiteral("source"), QStringLiteral("czl"), QStringLiteral("cz"), QStringLiteral("ljzj"),
                                  QStringLiteral("nzjl"), QStringLiteral("monthzje"), QStringLiteral("lastdate")})
        bindField(column, depreciation->fieldFor(column));
}

// Each chooser offers the code list its column names in the register.
void TFrm_fwgl::fillCodeLists()
{
    const QHash<QString, QString> lists = fieldList().codeLists();
    QHash<QString, QStringList> choices;
    // Each list is read in its own try block, so one that fails is left empty and the others are
    // still offered.
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        QStringList names;
        try {
            names = assets::CodeListNames(db(), it.value());
        } catch (const db::DbError &) {
            names.clear();   // a list that cannot be read offers nothing; typed text is taken
        }
        choices.insert(it.key(), names);
    }
    fieldList().fillCodeLists(choices);
}

void TFrm_fwgl::applyGridLayouts()
{
    for (HouseGridKind kind : {HouseGridKind::Funding, HouseGridKind::Other}) {
        assets::ApplyGridLayout(grid(kind), LoadGridLayout(kind), EditableCells(kind));
        // Registers the cells to be emptied together with the fields, so this has to happen before
        // clearFields() is first called.
        clearGridWithFields(grid(kind), EditableCells(kind));
    }
}

void TFrm_fwgl::connectRules()
{
    // Any change of the total counts, also one made by loading or clearing a card, and not just
    // typing. loadHouse() relies on this order and writes the stored cells afterwards.
    connect(total, &QLineEdit::textChanged, this, &TFrm_fwgl::followValue);
    // the registration and completion dates follow the construction date until they are typed
    ui::FollowDate(buildyear, optiondate);
    ui::FollowDate(buildyear, accountdate);
    connect(Purchase_name, &QLineEdit::textChanged, Purchase_name1, &QLineEdit::setText);
    // The picture panel gets the name only when the code changes, while the depreciation page
    // follows both fields; showPictures() passes the name again before the panel opens.
    connect(code, &QLineEdit::textChanged, this, [this](const QString &text) {
        depreciation->showCard(text, edname->text());
        Pan_image->setCard(text, edname->text());
    });
    connect(edname, &QLineEdit::textChanged, this, [this](const QString &text) { depreciation->showCard(code->text(), text); });
    // the list searches take the field's text as it stands after the key
    connect(code, &QLineEdit::textEdited, this, [this](const QString &text) {
        // In the new mode the code typed is the number of the card being entered, so it is not
        // searched for.
        if (mode() != Mode::New)
            searchBy(HouseSearch::Code, text);
    });
    // This search runs in the new mode as well. It only changes the list, and cardListRowChosen()
    // ignores rows in that mode, so the card being entered is not overwritten.
    connect(classifyno, &QLineEdit::textEdited, this, [this](const QString &text) { searchBy(HouseSearch::Classification, text); });
    connect(edname, &QLineEdit::returnPressed, this, [this] {
        if (mode() != Mode::New)
            searchBy(HouseSearch::Name, edname->text());
    });
    // An editable combo box holds a line edit of its own, and a filter on the box does not see
    // events sent to that inner widget, so it gets the filter too.
    for (QWidget *field : m_enterMovesOn) {
        field->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(field); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------------- fields and grids

QTableWidget *TFrm_fwgl::grid(HouseGridKind kind) const
{
    return kind == HouseGridKind::Funding ? adv_qt_price : adv_qt_earprice;
}

GridCells TFrm_fwgl::cells(HouseGridKind kind) const
{
    return assets::TableCells(grid(kind));
}

void TFrm_fwgl::setCell(HouseGridKind kind, const GridCell &cell, const QString &text)
{
    assets::SetTableCell(grid(kind), cell, text);
}

HouseTexts TFrm_fwgl::typedTexts() const
{
    // The cell texts are inserted after the field texts, so for a column found in both the grid
    // decides.
    HouseTexts texts = fieldList().texts();
    for (HouseGridKind kind : {HouseGridKind::Funding, HouseGridKind::Other}) {
        const HouseTexts cellTexts = GridColumnTexts(kind, cells(kind));
        for (auto it = cellTexts.cbegin(); it != cellTexts.cend(); ++it)
            texts.insert(it.key(), it.value());
    }
    return texts;
}

bool TFrm_fwgl::typedValues(HouseCommand command, assets::CardValues *values)
{
    const HouseTexts texts = typedTexts();
    // Conversion and check share one step, so an exception from either gives false. The values may
    // already be filled when the check refuses them, so callers must use them only after true.
    return run([&] {
        *values = TypedHouse(texts, command, loadedCard());
        CheckHouse(db(), session(), *values, command, loadedCard());
    });
}

void TFrm_fwgl::followValue(const QString &value)
{
    depreciation->followPrice(value);
    GridCells funding = cells(HouseGridKind::Funding);
    // Works on a copy of the cells and gets the old total beside the new one, which is why
    // m_previousTotal is replaced only at the end.
    FollowValue(funding, m_previousTotal, value);
    // Only these three cells are written back, so the operator's texts in the other funding cells
    // are not touched from here.
    for (const GridCell &cell : {kFundingValueCell, GridCell{1, 2}, GridCell{3, 0}})
        setCell(HouseGridKind::Funding, cell, funding.value(cell));
    m_previousTotal = value;
}

void TFrm_fwgl::prepareGrids()
{
    // Both grids are copied, completed from the total and the funding source, and written back, so
    // that typedTexts() reads the completed cells afterwards. That is why the commands call this
    // before they collect the values.
    GridCells funding = cells(HouseGridKind::Funding);
    GridCells other = cells(HouseGridKind::Other);
    PrepareFundingCells(funding, total->text(), outlaysource->currentText());
    PrepareOtherCells(other);
    for (auto it = funding.cbegin(); it != funding.cend(); ++it)
        setCell(HouseGridKind::Funding, it.key(), it.value());
    for (auto it = other.cbegin(); it != other.cend(); ++it)
        setCell(HouseGridKind::Other, it.key(), it.value());
    if (qd_type->currentText().trimmed().isEmpty())
        qd_type->setCurrentText(QStringLiteral("购置"));
}

void TFrm_fwgl::showNextCode()
{
    HouseNumbering numbering;
    try {
        numbering = NumberHouses(db(), session());
    } catch (const db::DbError &) {
        return;   // the hint tells the failure
    }
    if (mode() == Mode::New) {
        code->setText(numbering.next);
        // Remembered so that newCards() can tell a number proposed by the form from one the
        // operator typed.
        m_proposedCode = numbering.next;
    }
}

void TFrm_fwgl::clearFields()
{
    // the card the fields showed is let go with them: a later save never writes over a card that
    // is no longer on screen
    // (the kit empties the cells of the two grids; the value they followed goes with them)
    clearLoadedCard([this] {
        m_previousTotal.clear();
        adv_tx->clear();
        code->setEnabled(true);
        id->clear();
        m_loadedBase.reset();
    });
    // Comes after the clearing, which would wipe out the number just proposed. Outside the new
    // mode it leaves the code empty.
    showNextCode();
}

void TFrm_fwgl::modeEntered(Mode mode)
{
    logCommand()->setVisible(mode == Mode::Modify);
}

QString TFrm_fwgl::maxNumberHint() const
{
    return HouseNumberHint(NumberHouses(db(), session()));
}

assets::CardEditorBase::CardKey TFrm_fwgl::loadedCardKey() const
{
    // Id 0 stands for no loaded card, and the empty key says so.
    if (loadedCard().id() == 0)
        return {};
    return {loadedCard().code(), session().CurUnitCode};
}

bool TFrm_fwgl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == TabSheet1) {
            // Closed panels are skipped, since each is placed when it opens.
            for (QWidget *panel : std::initializer_list<QWidget *>{rz_housecard, rz_usearea, rzgroup_cg, ToolWindow971, Panel13})
                if (panel->isVisible())
                    placePanel(panel);
        } else if (watched == PageControl1 && Pan_picture->isVisible()) {
            placePicturePanel();
        }
    }
    // In the new mode Enter moves to the next input and is consumed, so the watched field does not
    // see it. In the other modes it goes on to the field.
    if (event->type() == QEvent::KeyPress && mode() == Mode::New) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::FocusNextInput(focusWidget());
            return true;
        }
    }
    return CardEditorBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------- loading and searching

void TFrm_fwgl::searchBy(HouseSearch by, const QString &text)
{
    searchCards(HouseSearchList(by, text, unitScope()));
}

void TFrm_fwgl::cardListRowChosen(int row)
{
    // Rows are ignored in the new mode, so a click in the list cannot replace a card being
    // entered. The other tests cover a closed list and a row outside it.
    if (mode() == Mode::New || !cardListModel()->isOpen() || row < 0 || row >= cardListModel()->rowCount())
        return;
    // The card is read from the database by its id rather than taken from the list row, which may
    // be older; a card that is gone gives the message instead.
    const auto read = [this](int id) { return LoadHouse(db(), unitScope(), id); };
    if (const std::optional<assets::CardValues> house = cardOfListRow(row, read, QStringLiteral("该房屋已不存在，请重新查询！")))
        loadHouse(*house);
}

void TFrm_fwgl::loadHouse(const assets::CardValues &card)
{
    // Comes first because it also lets go of the loaded card, the depreciation base and the grid
    // cells; called later it would undo the steps below.
    clearFields();
    // the years of service and the sets are whole numbers; another stored text leaves the field
    assets::CardValues shown = card;
    for (const QString &column : {QStringLiteral("ts"), QStringLiteral("service_nx")}) {
        // A stored text such as 10年 does not fit a spin box, so it is taken out of the copy that
        // is shown. The card itself keeps it.
        if (!IsNumberStr(shown.text(column)))
            shown.remove(column);
    }
    fieldList().load(shown);
    // the value rule has run; the stored cells override it
    HouseTexts stored;
    // Takes the texts from the card and not from the reduced copy; GridCellsOf() then turns those
    // that belong to a grid into its cells.
    for (const QString &column : HouseCardTable().columnNames())
        stored.insert(column, card.text(column));
    for (HouseGridKind kind : {HouseGridKind::Funding, HouseGridKind::Other}) {
        const GridCells gridCells = GridCellsOf(kind, stored);
        for (auto it = gridCells.cbegin(); it != gridCells.cend(); ++it)
            setCell(kind, it.key(), it.value());
    }
    // The card is kept as it was read, with the texts the spin boxes could not show, because
    // checks, changes and deletion get it as the stored state.
    setLoadedCard(card);
    id->setText(QString::number(card.id()));
    loadDepreciationBase();
}

void TFrm_fwgl::loadDepreciationBase()
{
    depreciation->showCard(code->text(), edname->text());
    run([&] {
        const assets::DepreciationKey key = HouseDepreciationKey(code->text(), edname->text(), session());
        const std::optional<assets::DepreciationBase> base = assets::LoadDepreciationBase(db(), key);
        // The key is kept together with the result, also when no base was found. If the read
        // throws, this line is not reached and m_loadedBase stays empty, as clearFields() left it.
        m_loadedBase = assets::LoadedBase{key, base};
        depreciation->load(base);
    });
}

void TFrm_fwgl::firstShown()
{
    const QString houseCode = chosenCard().toString();
    if (houseCode.isEmpty())
        return;
    // The mode has to change before the row is chosen, since cardListRowChosen() does nothing in
    // the new mode. This path is taken only when the form was opened for a given card; otherwise
    // it stays ready for a new one.
    setMode(Mode::Modify);
    searchCards(HouseOfCode(houseCode, unitScope()));
    if (cardListModel()->isOpen() && cardListModel()->rowCount() > 0)
        cardListRowChosen(0);
}

void TFrm_fwgl::chooseIndustryRow(int row)
{
    if (!m_industry->isOpen() || row < 0 || row >= m_industry->rowCount())
        return;
    // The row's own class number goes to classifyno_qt, while the visible classifyno takes the
    // column classify11. Being set by code, these texts start no list search.
    classifyno_qt->setText(m_industry->rawValue(row, QStringLiteral("classifyno")).toString());
    edname->setText(m_industry->rawValue(row, QStringLiteral("name")).toString());
    classifyno->setText(m_industry->rawValue(row, QStringLiteral("classify11")).toString());
}

// ---------------------------------------------------------------------------------- saving

bool TFrm_fwgl::checkPicture()
{
    const QString file = adv_tx->text().trimmed();
    // No file is fine, as a card needs no picture. The file is checked before the operator is
    // asked, because it is copied only after the card is written and a refusal would then come too
    // late.
    return file.isEmpty() || run([&] { assets::CheckPictureFile(file); });
}

void TFrm_fwgl::afterInsert(const QString &houseCode)
{
    // Copied once the insert has succeeded, under the code of the new card, so a refused card
    // leaves no picture behind.
    CopyHousePicture(adv_tx->text(), houseCode);
    // the list shows the unit's live cards again, the new one among them
    searchCards(UnitHouseList(unitScope()));
}

// Each save says that it is done, as the equipment editors do.
void TFrm_fwgl::tellSaved(const QString &text)
{
    inform(text);
}

bool TFrm_fwgl::newCards()
{
    prepareGrids();
    assets::CardValues typed;
    if (!typedValues(HouseCommand::New, &typed) || !checkPicture())
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要增加该记录吗？")))
        return false;
    // With 00012 proposed, a typed 00012 counts as proposed and 00013 does not. The first test
    // keeps an empty code from counting as proposed when no number could be read.
    const bool proposed = !m_proposedCode.isEmpty() && typed.code() == m_proposedCode;
    if (!run([&] {
            try {
                InsertHouse(db(), session(), typed, proposed);
            } catch (const assets::ProposedCodeTaken &taken) {
                // the next free code takes the place of the one taken; the operator saves again
                code->setText(taken.nextCode());
                // Kept in step with the field, so the next attempt counts as proposed again and
                // can be given another number in the same way.
                m_proposedCode = taken.nextCode();
                // Thrown on so that run() still fails: the command ends without the picture copy
                // and the success message, with the new number already in the field.
                throw;
            }
        }))
        return false;
    afterInsert(typed.code());
    tellSaved(QStringLiteral("保存成功!"));
    return true;
}

bool TFrm_fwgl::saveAsCards()
{
    assets::CardValues typed;
    // Checked under its own command, so the rules for a copy can differ from those for a new or
    // changed card.
    if (!typedValues(HouseCommand::SaveAs, &typed))
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要另存该记录吗？")))
        return false;
    if (!run([&] { SaveHouseAs(db(), session(), typed); }))
        return false;
    // a copy takes no picture file
    searchCards(UnitHouseList(unitScope()));
    tellSaved(QStringLiteral("保存成功!"));
    return true;
}

bool TFrm_fwgl::deleteCard()
{
    prepareGrids();
    // Only a loaded card can be deleted; a code typed into the field is not enough.
    if (loadedCard().id() == 0) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？")))
        return false;
    // Gets the card as it was loaded, so changes typed into the fields have no influence on which
    // card is deleted.
    if (!run([&] { DeleteHouse(db(), session(), loadedCard()); }))
        return false;
    tellSaved(QStringLiteral("删除成功!"));
    return true;
}

bool TFrm_fwgl::modifyCard()
{
    prepareGrids();
    assets::CardValues typed;
    if (!typedValues(HouseCommand::Modify, &typed) || !checkPicture())
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要修改该记录吗？")))
        return false;
    // Gets the loaded card beside the typed one, so the stored state and the new one are both at
    // hand for the change.
    if (!run([&] { UpdateHouse(db(), session(), loadedCard(), typed); }))
        return false;
    // Uses the code as typed, so the picture goes with the number the card has after the change.
    CopyHousePicture(adv_tx->text(), typed.code());
    tellSaved(QStringLiteral("修改成功!"));
    return true;
}

// ---------------------------------------------------------------------------------- depreciation page

void TFrm_fwgl::saveDepreciation()
{
    const assets::DepreciationKey key = HouseDepreciationKey(code->text(), edname->text(), session());
    assets::DepreciationBase base = depreciation->base();
    // These two values are not taken from the depreciation page: the completion date and the
    // department of the basic page are stored with the base.
    base.qydate = ui::DateText(accountdate);
    base.office = useoffice->text();
    const assets::DepreciationFormats formats = depreciation->setup().formats;
    std::optional<assets::DepreciationBase> stored;
    // Finds out whether the card already has a base, which decides the question asked and whether
    // the save replaces a row or adds one.
    if (!run([&] {
            assets::CheckDepreciationStorable(key, base);
            stored = assets::LoadDepreciationBase(db(), key);
        })) {
        // Without a card number nothing can be stored, so the basic page with its code field is
        // brought to the front.
        if (key.drinum.isEmpty())
            PageControl1->setCurrentIndex(0);
        return;
    }
    if (stored) {
        // Cancel keeps the stored base as it is; no second row is written for the card
        if (!confirm(ui::Question::Change, QStringLiteral("要修改折旧资料吗？"))) {
            inform(assets::KeptBaseNotice(*stored));
            return;
        }
        // Checked only after the operator agrees to the change, since keeping the stored base
        // needs no valid input. For a first base the check comes before the question.
        if (!run([&] { assets::CheckDepreciationInput(depreciation->texts(), formats); }))
            return;
    } else {
        if (!run([&] { assets::CheckDepreciationInput(depreciation->texts(), formats); }))
            return;
        if (!confirm(ui::Question::Change, QStringLiteral("是否要保存折旧资料?")))
            return;
    }
    QString notice;
    // Points to the member itself, or is null when no base has been read for the card shown.
    assets::LoadedBase *loaded = m_loadedBase ? &*m_loadedBase : nullptr;
    // A notice is shown only after a save that succeeded and had something to tell.
    if (run([&] { notice = assets::SaveDepreciationBase(db(), key, base, stored.has_value(), formats, loaded); })
        && !notice.isEmpty())
        inform(notice);
}

void TFrm_fwgl::printDepreciationCard()
{
    assets::DepreciationCardHeader header =
        depreciation->cardHeader(QStringLiteral("房屋及构筑物折旧卡"), code->text().trimmed(), edname->text(), session().CurUserName);
    header.dwbm = session().CurUnitCode;
    header.monthlyRateDecimals = 2;
    // Document and preview are in one step, so a failed read is reported and no preview opens.
    run([&] { preview(assets::DepreciationCardDocument(db(), header)); });
}

// ---------------------------------------------------------------------------------- other commands

void TFrm_fwgl::showPictures()
{
    // The name may have changed since the code last did, so both are passed again before the panel
    // is shown.
    Pan_image->setCard(code->text(), edname->text());
    Pan_picture->show();
    placePicturePanel();
}

// Over the lower part of the pages, as tall as it asks to be (at least half of them).
void TFrm_fwgl::placePicturePanel()
{
    const QRect pages = PageControl1->geometry();
    // With pages 600 high at y 40, a panel asking for 200 gets 300 and starts at y 340; one asking
    // for 700 gets 600 and covers the pages.
    const int height = qBound(pages.height() / 2, Pan_picture->sizeHint().height(), pages.height());
    Pan_picture->setGeometry(pages.x(), pages.y() + pages.height() - height, pages.width(), height);
    Pan_picture->raise();
}

void TFrm_fwgl::printCard(BuildingPrint kind)
{
    // Prints what the form shows at the moment, including changes not yet saved; no check and no
    // save comes before it.
    const HouseTexts texts = typedTexts();
    run([&] { preview(BuildingPrintDocument(db(), session().CurUnitCode, kind, texts, session().CurUserName)); });
}

void TFrm_fwgl::openOther(const QString &command, bool closeFirst)
{
    // With closeFirst the form is gone from the screen before the other window opens. Otherwise it
    // stays, and its hint is refreshed once openCommand() returns.
    if (closeFirst)
        close();
    openCommand(command);
    if (!closeFirst)
        refreshHint();
}

}  // namespace quorin::buildings

#include "moc_Frm_fwgl.cpp"
