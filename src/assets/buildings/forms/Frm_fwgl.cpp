#include "assets/buildings/forms/Frm_fwgl.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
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
#include "assets/common/forms/CardFields.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/forms/StoredPicturesPanel.h"
#include "assets/common/logic/DepreciationCard.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "core/util/Text.h"

namespace quorin::buildings {

using assets::FieldText;
using assets::SetFieldText;

namespace {

const QString kFwglOwnUnit = QStringLiteral("00000.本单位");

// A field with a button beside it (the button's name is the field's with "Button").
QWidget *fwglWithButton(QWidget *field, QPushButton **button)
{
    auto *pair = new QWidget;
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    *button = ui::CommandButton(field->objectName() + QStringLiteral("Button"), QStringLiteral("…"), pair);
    (*button)->setMaximumWidth(32);
    layout->addWidget(*button);
    return pair;
}

QSpinBox *fwglSpinBox(const char *name, QWidget *parent, int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QGroupBox *fwglPanel(const char *name, const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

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

void fwglToggle(QWidget *panel)
{
    panel->setVisible(!panel->isVisible());
}

}  // namespace

TFrm_fwgl::TFrm_fwgl(const ui::FormContext &context, QWidget *parent)
    : CardEditorBase(context, {HouseKind(), QStringLiteral("请选择设备！"), QStringLiteral("无修改记录")},
                     parent)
{
    setObjectName(QStringLiteral("Frm_fwgl"));
    setWindowTitle(QStringLiteral("房屋登记"));
    if (auto *bar = findChild<QStatusBar *>())
        bar->setObjectName(QStringLiteral("StB_fwgl"));

    buildBasicPage();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("基本资料"));
    PageControl1->addTab(buildDepreciationPage(), QStringLiteral("折旧资料"));
    setCardPages(PageControl1);
    buildPicturePanel();
    setCataloguePage(buildCataloguePages());
    buildCommands();

    cardListModel()->setCaptions({{QStringLiteral("code"), QStringLiteral("房屋编号")},
                                  {QStringLiteral("name"), QStringLiteral("房屋名称")}});
    cardList()->showOnlyFields({QStringLiteral("code"), QStringLiteral("name")});

    bindColumns();
    fillCodeLists();
    applyGridLayouts();
    connectRules();

    // the dates of a new card: today, the construction date as the form keeps it
    ui::SetDateText(buildyear, QStringLiteral("1999-10-24"));
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    clearFields();
    modeEntered(Mode::New);
}

TFrm_fwgl::~TFrm_fwgl() = default;

// ---------------------------------------------------------------------------------- building

void TFrm_fwgl::buildBasicPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *outer = new QVBoxLayout(TabSheet1);
    auto *fieldsPage = new QWidget(TabSheet1);
    QWidget *p = fieldsPage;

    classifyno = ui::NamedLineEdit("classifyno", p);
    edname = ui::NamedLineEdit("edname", p);
    code = ui::NamedLineEdit("code", p);
    structure = ui::NamedComboBox("structure", p);
    floor = fwglSpinBox("floor", p, 1, 100, 1);
    ts = fwglSpinBox("ts", p, 1, 100, 1);
    housecard = ui::NamedLineEdit("housecard", p);
    voucher = ui::NamedLineEdit("voucher", p);
    engrossarea = ui::NamedLineEdit("engrossarea", p);
    buildarea = ui::NamedLineEdit("buildarea", p);
    usearea = ui::NamedLineEdit("usearea", p);
    lendarea = ui::NamedLineEdit("lendarea", p);
    total = ui::NamedLineEdit("total", p);
    usestate = ui::NamedComboBox("usestate", p,
                                 {QStringLiteral("在用"), QStringLiteral("未使用"), QStringLiteral("不需用"),
                                  QStringLiteral("危房不能用"), QStringLiteral("有物无帐(盘盈)"), QStringLiteral("有帐无物(盘亏)")});
    qd_type = ui::NamedComboBox("qd_type", p,
                                {QStringLiteral("购置"), QStringLiteral("调拨"), QStringLiteral("捐赠"), QStringLiteral("划拨"),
                                 QStringLiteral("置换"), QStringLiteral("其他")});
    njlh = ui::NamedComboBox("njlh", p);
    Purchase_name = ui::NamedLineEdit("Purchase_name", p);
    Service_nx = fwglSpinBox("Service_nx", p, 1, 10000, 10);
    use = ui::NamedComboBox("use", p);
    Edit2 = ui::NamedLineEdit("Edit2", p);
    dutyman = ui::NamedComboBox("dutyman", p);
    outlaysource = ui::NamedComboBox("outlaysource", p);
    optiondate = ui::NamedDateEdit("optiondate", p);
    buildyear = ui::NamedDateEdit("buildyear", p);
    accountdate = ui::NamedDateEdit("accountdate", p);
    edit1 = ui::NamedComboBox("edit1", p);
    useoffice = ui::NamedLineEdit("useoffice", p);
    Eabstract = new QPlainTextEdit(p);
    Eabstract->setObjectName(QStringLiteral("Eabstract"));
    Eabstract->setTabChangesFocus(true);
    qt_class = ui::NamedComboBox("qt_class", p);
    classifyno_qt = ui::NamedLineEdit("classifyno_qt", TabSheet1);
    account = ui::NamedComboBox("account", TabSheet1);
    glclass = ui::NamedComboBox("glclass", TabSheet1);
    id = ui::NamedLineEdit("id", TabSheet1);
    for (QWidget *hidden : std::initializer_list<QWidget *>{classifyno_qt, account, glclass, id})
        hidden->hide();

    QPushButton *housecardButton = nullptr;
    QPushButton *useareaButton = nullptr;
    QPushButton *totalButton = nullptr;
    QPushButton *purchaseButton = nullptr;
    QPushButton *officeButton = nullptr;
    QWidget *housecardPair = fwglWithButton(housecard, &housecardButton);
    QWidget *useareaPair = fwglWithButton(usearea, &useareaButton);
    QWidget *totalPair = fwglWithButton(total, &totalButton);
    QWidget *purchasePair = fwglWithButton(Purchase_name, &purchaseButton);
    QWidget *officePair = fwglWithButton(useoffice, &officeButton);

    assets::LayOutCardPage(fieldsPage,
                           {
                               {QStringLiteral("分 类 号："), classifyno},    {QStringLiteral("房屋名称："), edname},
                               {QStringLiteral("房屋编号："), code},          {QStringLiteral("房屋结构："), structure},
                               {QStringLiteral("层    数："), floor},         {QStringLiteral("套数"), ts},
                               {QStringLiteral("房产证号："), housecardPair}, {QStringLiteral("凭 证 号："), voucher},
                               {QStringLiteral("占地面积："), engrossarea},   {QStringLiteral("建筑面积："), buildarea},
                               {QStringLiteral("使用面积："), useareaPair},   {QStringLiteral("出租面积："), lendarea},
                               {QStringLiteral("房屋造价："), totalPair},     {QStringLiteral("现    状："), usestate},
                               {QStringLiteral("取得方式："), qd_type},       {QStringLiteral("耐久类型："), njlh},
                               {QStringLiteral("采购项目名"), purchasePair},  {QStringLiteral("使用年限："), Service_nx},
                               {QStringLiteral("用    途："), use},           {QStringLiteral("座落地址："), Edit2},
                               {QStringLiteral("责 任 人："), dutyman},       {QStringLiteral("经费来源："), outlaysource},
                               {QStringLiteral("登记日期："), optiondate},    {QStringLiteral("建筑时间："), buildyear},
                               {QStringLiteral("竣工日期："), accountdate},   {QStringLiteral("二级单位："), edit1},
                               {QStringLiteral("使用部门："), officePair},    {QStringLiteral("其他分类："), qt_class},
                           },
                           Eabstract);
    outer->addWidget(fieldsPage, 1);
    outer->addWidget(buildPanels());
    outer->addWidget(new QLabel(QStringLiteral("(计量单位：平方米、元)"), TabSheet1));
    outer->addWidget(new QLabel(QStringLiteral("1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"), TabSheet1));
    outer->addWidget(new QLabel(
        QStringLiteral("2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)单击保存按钮，保存结果。"), TabSheet1));

    connect(housecardButton, &QPushButton::clicked, this, [this] { fwglToggle(rz_housecard); });
    connect(useareaButton, &QPushButton::clicked, this, [this] { fwglToggle(rz_usearea); });
    connect(purchaseButton, &QPushButton::clicked, this, [this] { fwglToggle(rzgroup_cg); });
    connect(totalButton, &QPushButton::clicked, this, [this] {
        ToolWindow971->show();
        ToolWindow971->raise();
    });
    connect(officeButton, &QPushButton::clicked, this, [this] { useoffice->setText(kFwglOwnUnit); });
    m_enterMovesOn = {account, glclass, engrossarea, structure, use,    dutyman,     optiondate, floor,      voucher,
                      buildarea, lendarea, Edit2, outlaysource, usestate, buildyear, accountdate, edit1, Service_nx};
}

QWidget *TFrm_fwgl::buildPanels()
{
    auto *panels = new QWidget(TabSheet1);
    auto *row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);

    auto addFields = [](QGroupBox *box, const QList<QPair<QString, QWidget *>> &fields, QPushButton *ok) {
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < fields.size(); ++i) {
            grid->addWidget(new QLabel(fields.at(i).first, box), i, 0);
            grid->addWidget(fields.at(i).second, i, 1);
        }
        grid->addWidget(ok, int(fields.size()), 1);
    };

    rz_housecard = fwglPanel("rz_housecard", QStringLiteral("【产权信息】"), panels);
    syqr = ui::NamedLineEdit("syqr", rz_housecard);
    fzrq = ui::NamedLineEdit("fzrq", rz_housecard);
    zshm = ui::NamedLineEdit("zshm", rz_housecard);
    QPushButton *bitBtn3 = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("确  定"), rz_housecard);
    addFields(rz_housecard, {{QStringLiteral("所有权人："), syqr}, {QStringLiteral("发证日期："), fzrq}, {QStringLiteral("证书号码："), zshm}},
              bitBtn3);
    connect(bitBtn3, &QPushButton::clicked, this, [this] { fwglToggle(rz_housecard); });

    rz_usearea = fwglPanel("rz_usearea", QStringLiteral("【使用面积明细】"), panels);
    JZ_bangsmj = ui::NamedLineEdit("JZ_bangsmj", rz_usearea);
    JZ_huiysmj = ui::NamedLineEdit("JZ_huiysmj", rz_usearea);
    JZ_chekmj = ui::NamedLineEdit("JZ_chekmj", rz_usearea);
    JZ_shitmj = ui::NamedLineEdit("JZ_shitmj", rz_usearea);
    JZ_peidsmj = ui::NamedLineEdit("JZ_peidsmj", rz_usearea);
    JZ_jifmj = ui::NamedLineEdit("JZ_jifmj", rz_usearea);
    QPushButton *bitBtn4 = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("确  定"), rz_usearea);
    addFields(rz_usearea,
              {{QStringLiteral("办公室："), JZ_bangsmj}, {QStringLiteral("会议室："), JZ_huiysmj}, {QStringLiteral("车  库："), JZ_chekmj},
               {QStringLiteral("食  堂："), JZ_shitmj}, {QStringLiteral("配电室："), JZ_peidsmj}, {QStringLiteral("机  房："), JZ_jifmj}},
              bitBtn4);
    connect(bitBtn4, &QPushButton::clicked, this, [this] { fwglToggle(rz_usearea); });

    rzgroup_cg = fwglPanel("rzgroup_cg", QStringLiteral("采购项目信息"), panels);
    Purchase_code = ui::NamedLineEdit("Purchase_code", rzgroup_cg);
    Purchase_name1 = ui::NamedLineEdit("Purchase_name1", rzgroup_cg);
    Purchase_type = ui::NamedComboBox("Purchase_type", rzgroup_cg,
                                      {QStringLiteral("政府集中采购"), QStringLiteral("部门集中采购"), QStringLiteral("分散采购"),
                                       QStringLiteral("其他")});
    QPushButton *bitBtn7 = ui::CommandButton(QStringLiteral("BitBtn7"), QStringLiteral("确  定"), rzgroup_cg);
    addFields(rzgroup_cg,
              {{QStringLiteral("采购编号："), Purchase_code}, {QStringLiteral("采购项目名："), Purchase_name1},
               {QStringLiteral("采购组织形式："), Purchase_type}},
              bitBtn7);
    connect(bitBtn7, &QPushButton::clicked, this, [this] { fwglToggle(rzgroup_cg); });

    ToolWindow971 = fwglPanel("ToolWindow971", QStringLiteral("经费来源明细"), panels);
    auto *funding = new QVBoxLayout(ToolWindow971);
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

    Panel13 = fwglPanel("Panel13", QStringLiteral(" 其他信息输入："), panels);
    auto *other = new QVBoxLayout(Panel13);
    adv_qt_earprice = new QTableWidget(Panel13);
    adv_qt_earprice->setObjectName(QStringLiteral("adv_qt_earprice"));
    other->addWidget(adv_qt_earprice, 1);
    QPushButton *bitBtn5 = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("确  定"), Panel13);
    other->addWidget(bitBtn5, 0, Qt::AlignRight);
    connect(bitBtn5, &QPushButton::clicked, this, [this] { fwglToggle(Panel13); });

    for (QWidget *panel : std::initializer_list<QWidget *>{rz_housecard, rz_usearea, rzgroup_cg, ToolWindow971, Panel13})
        row->addWidget(panel, 1);
    return panels;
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

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            classifyno->setText(item->data(0, Qt::UserRole).toString());
    });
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
    Pan_picture = new QGroupBox(QStringLiteral("房屋照片"), this);
    Pan_picture->setObjectName(QStringLiteral("Pan_picture"));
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
    setCardPages(Pan_picture);

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = ui::AskOpenFileName(
            this, {QStringLiteral("picture"), QStringLiteral("选择房屋图片"),
                   QStringLiteral("图片文件 (*.jpg *.jpeg *.png *.bmp *.gif);;所有文件 (*)")});
        if (!file.isEmpty())
            adv_tx->setText(file);
    });
    connect(closeButton, &QPushButton::clicked, Pan_picture, &QWidget::hide);
    // a chosen file is shown; a file that is no picture shows nothing
    connect(adv_tx, &QLineEdit::textChanged, this, [this](const QString &file) {
        const QPixmap picture(file.trimmed());
        Ima_tx->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(240, 180, Qt::KeepAspectRatio));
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
    connect(addCommand(QStringLiteral("SpeedButton14"), QStringLiteral("其他信息")), &QPushButton::clicked, this, [this] {
        Panel13->show();
        Panel13->raise();
    });
    QPushButton *prints = addCommand(QStringLiteral("ToolButton1"), QStringLiteral("打卡片"));
    auto *menu = new QMenu(prints);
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
        const BuildingPrint kind = item.kind;
        connect(action, &QAction::triggered, this, [this, kind] { printCard(kind); });
    }
    prints->setMenu(menu);
    connect(addCommand(QStringLiteral("SpeedButton10"), QStringLiteral("房屋查询")), &QPushButton::clicked, this,
            [this] { openOther(QStringLiteral("N51"), false); });
    connect(addCommand(QStringLiteral("SpeedButton9"), QStringLiteral("图像浏览")), &QPushButton::clicked, this,
            &TFrm_fwgl::showPictures);
}

void TFrm_fwgl::bindColumns()
{
    m_columnFields = {
        {QStringLiteral("classifyno"), classifyno},     {QStringLiteral("name"), edname},
        {QStringLiteral("code"), code},                 {QStringLiteral("structure"), structure},
        {QStringLiteral("floor"), floor},               {QStringLiteral("ts"), ts},
        {QStringLiteral("housecard"), housecard},       {QStringLiteral("voucher"), voucher},
        {QStringLiteral("engrossarea"), engrossarea},   {QStringLiteral("buildarea"), buildarea},
        {QStringLiteral("usearea"), usearea},           {QStringLiteral("lendarea"), lendarea},
        {QStringLiteral("total"), total},               {QStringLiteral("usestate"), usestate},
        {QStringLiteral("src"), qd_type},               {QStringLiteral("njlh"), njlh},
        {QStringLiteral("purchase_name"), Purchase_name}, {QStringLiteral("service_nx"), Service_nx},
        {QStringLiteral("uses"), use},                  {QStringLiteral("field2"), Edit2},
        {QStringLiteral("dutyman"), dutyman},           {QStringLiteral("outlaysource"), outlaysource},
        {QStringLiteral("optiondate"), optiondate},     {QStringLiteral("buildyear"), buildyear},
        {QStringLiteral("accountdate"), accountdate},   {QStringLiteral("field1"), edit1},
        {QStringLiteral("office"), useoffice},          {QStringLiteral("abstract"), Eabstract},
        {QStringLiteral("qt_class"), qt_class},         {QStringLiteral("classifyno_qt"), classifyno_qt},
        {QStringLiteral("account"), account},           {QStringLiteral("glclass"), glclass},
        {QStringLiteral("syqr"), syqr},                 {QStringLiteral("fzrq"), fzrq},
        {QStringLiteral("zshm"), zshm},                 {QStringLiteral("jz_bangsmj"), JZ_bangsmj},
        {QStringLiteral("jz_huiysmj"), JZ_huiysmj},     {QStringLiteral("jz_chekmj"), JZ_chekmj},
        {QStringLiteral("jz_shitmj"), JZ_shitmj},       {QStringLiteral("jz_peidsmj"), JZ_peidsmj},
        {QStringLiteral("jz_jifmj"), JZ_jifmj},         {QStringLiteral("purchase_code"), Purchase_code},
        {QStringLiteral("purchase_type"), Purchase_type},
    };
    for (const auto &f : m_columnFields)
        bindField(f.first, f.second);
    for (const GridCellColumn &c : FundingCellColumns())
        bindField(c.houseColumn, adv_qt_price);
    for (const GridCellColumn &c : OtherCellColumns())
        bindField(c.houseColumn, adv_qt_earprice);
    // the depreciation page names the card's number so
    bindField(QStringLiteral("fixtureno"), code);
    for (const QString &column : {QStringLiteral("source"), QStringLiteral("czl"), QStringLiteral("cz"), QStringLiteral("ljzj"),
                                  QStringLiteral("nzjl"), QStringLiteral("monthzje"), QStringLiteral("lastdate")})
        bindField(column, depreciation->fieldFor(column));
}

void TFrm_fwgl::fillCodeLists()
{
    const struct {
        QList<QComboBox *> boxes;
        const char16_t *list;
    } lists[] = {
        {{structure, njlh}, u"房屋结构"}, {{use}, u"房屋用途"},  {{edit1}, u"二级部门"},   {{glclass}, u"管理级别"},
        {{account}, u"报帐"},             {{outlaysource}, u"经费来源"}, {{dutyman}, u"领/管员"}, {{qt_class}, u"其他分类"},
    };
    for (const auto &l : lists) {
        QStringList names;
        try {
            names = data().codeListNames(QString::fromUtf16(l.list));
        } catch (const db::DbError &) {
            names.clear();   // a list that cannot be read offers nothing; typed text is taken
        }
        for (QComboBox *box : l.boxes)
            ui::FillChooser(box, names);
    }
}

void TFrm_fwgl::applyGridLayouts()
{
    for (HouseGridKind kind : {HouseGridKind::Funding, HouseGridKind::Other}) {
        const GridLayout layout = LoadGridLayout(kind);
        QTableWidget *table = grid(kind);
        table->setColumnCount(layout.columns);
        table->setRowCount(layout.rows);
        table->setHorizontalHeaderLabels(layout.headers);
        const QList<GridCellColumn> &columns = kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns();
        QSet<GridCell> editable;
        for (const GridCellColumn &c : columns)
            editable.insert({c.column, c.row});
        if (kind == HouseGridKind::Funding)
            editable.insert(kFundingValueCell);
        for (int r = 0; r < layout.rows; ++r) {
            for (int c = 0; c < layout.columns; ++c) {
                auto *item = new QTableWidgetItem(layout.cells.value({c, r}));
                if (!editable.contains({c, r}))
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                table->setItem(r, c, item);
            }
        }
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void TFrm_fwgl::connectRules()
{
    connect(total, &QLineEdit::textChanged, this, &TFrm_fwgl::followValue);
    connect(buildyear, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        accountdate->setDate(date);
        optiondate->setDate(date);
    });
    connect(Purchase_name, &QLineEdit::textChanged, Purchase_name1, &QLineEdit::setText);
    connect(code, &QLineEdit::textChanged, this, [this](const QString &text) {
        depreciation->showCard(text, edname->text());
        Pan_image->setCard(text, edname->text());
    });
    connect(edname, &QLineEdit::textChanged, this, [this](const QString &text) { depreciation->showCard(code->text(), text); });
    // the list searches take the field's text as it stands after the key
    connect(code, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (mode() != Mode::New)
            searchBy(HouseSearch::Code, text);
    });
    connect(classifyno, &QLineEdit::textEdited, this, [this](const QString &text) { searchBy(HouseSearch::Classification, text); });
    connect(edname, &QLineEdit::returnPressed, this, [this] {
        if (mode() != Mode::New)
            searchBy(HouseSearch::Name, edname->text());
    });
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
    QTableWidget *table = grid(kind);
    GridCells cells;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (const QTableWidgetItem *item = table->item(r, c))
                cells.insert({c, r}, item->text());
        }
    }
    return cells;
}

void TFrm_fwgl::setCell(HouseGridKind kind, const GridCell &cell, const QString &text)
{
    QTableWidget *table = grid(kind);
    if (cell.first >= table->columnCount() || cell.second >= table->rowCount())
        return;
    if (QTableWidgetItem *item = table->item(cell.second, cell.first))
        item->setText(text);
    else
        table->setItem(cell.second, cell.first, new QTableWidgetItem(text));
}

HouseEntry TFrm_fwgl::entry() const
{
    HouseEntry e;
    for (const auto &f : m_columnFields)
        e.fields.insert(f.first, FieldText(f.second));
    e.funding = cells(HouseGridKind::Funding);
    e.other = cells(HouseGridKind::Other);
    return e;
}

void TFrm_fwgl::followValue(const QString &value)
{
    depreciation->followPrice(value);
    GridCells funding = cells(HouseGridKind::Funding);
    FollowValue(funding, m_previousTotal, value);
    for (const GridCell &cell : {kFundingValueCell, GridCell{1, 2}, GridCell{3, 0}})
        setCell(HouseGridKind::Funding, cell, funding.value(cell));
    m_previousTotal = value;
}

void TFrm_fwgl::prepareGrids()
{
    GridCells funding = cells(HouseGridKind::Funding);
    GridCells other = cells(HouseGridKind::Other);
    PrepareFundingCells(funding, total->text());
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
        m_proposedCode = numbering.next;
    }
}

void TFrm_fwgl::clearFields()
{
    for (QWidget *field : std::initializer_list<QWidget *>{classifyno, code, edname, structure, use, useoffice, outlaysource,
                                                           engrossarea, housecard, buildarea, dutyman, usearea, lendarea,
                                                           usestate, account, voucher, total, Eabstract, glclass, edit1, Edit2,
                                                           adv_tx, classifyno_qt})
        SetFieldText(field, QString());
    floor->setValue(1);
    for (QLineEdit *area : {JZ_bangsmj, JZ_huiysmj, JZ_chekmj, JZ_shitmj, JZ_peidsmj, JZ_jifmj})
        area->setText(QStringLiteral("0"));
    code->setEnabled(true);
    // the card the fields showed is let go with them: a later save never writes over a card that
    // is no longer on screen
    id->clear();
    m_loaded.clear();
    m_loadedBase.reset();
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
    if (m_loaded.isEmpty())
        return {};
    return {m_loaded.value(QStringLiteral("code")).toString(), session().CurUnitCode};
}

bool TFrm_fwgl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && mode() == Mode::New) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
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
    if (mode() == Mode::New || !cardListModel()->isOpen() || row < 0 || row >= cardListModel()->rowCount())
        return;
    const int cardId = cardList()->value(row, QStringLiteral("id")).toInt();
    std::optional<QVariantMap> house;
    if (!run([&] {
            house = LoadHouse(db(), unitScope(), cardId);
            if (!house)
                throw Refusal(QStringLiteral("该房屋已不存在，请重新查询！"));
        }))
        return;
    loadHouse(*house);
}

void TFrm_fwgl::loadHouse(const QVariantMap &row)
{
    clearFields();
    const HouseEntry stored = EntryOfHouse(row);
    const QStringList numbersOnly{QStringLiteral("ts"), QStringLiteral("service_nx")};
    const QStringList dates{QStringLiteral("buildyear"), QStringLiteral("accountdate"), QStringLiteral("optiondate")};
    for (const auto &f : m_columnFields) {
        const QString text = stored.field(f.first);
        if (dates.contains(f.first) || (numbersOnly.contains(f.first) && !IsNumberStr(text)))
            continue;
        SetFieldText(f.second, text);
    }
    // the construction date moves the other two; their own dates follow it
    for (const QString &date : dates)
        SetFieldText(fieldWidget(date), stored.field(date));
    // the value rule has run; the stored cells override it, the value under the value type last
    for (const GridCellColumn &c : FundingCellColumns()) {
        if (c.houseColumn != QLatin1String("price_jz"))
            setCell(HouseGridKind::Funding, {c.column, c.row}, stored.funding.value({c.column, c.row}));
    }
    setCell(HouseGridKind::Funding, {3, 0}, stored.funding.value({3, 0}));
    for (const GridCellColumn &c : OtherCellColumns())
        setCell(HouseGridKind::Other, {c.column, c.row}, stored.other.value({c.column, c.row}));
    m_loaded = row;
    id->setText(row.value(QStringLiteral("id")).toString());
    loadDepreciationBase();
}

void TFrm_fwgl::loadDepreciationBase()
{
    depreciation->showCard(code->text(), edname->text());
    run([&] {
        const assets::DepreciationKey key = HouseDepreciationKey(code->text(), edname->text(), session());
        const std::optional<assets::DepreciationBase> base = assets::LoadDepreciationBase(db(), key);
        m_loadedBase = assets::LoadedBase{key, base};
        depreciation->load(base);
    });
}

void TFrm_fwgl::firstShown()
{
    const QString houseCode = chosenCard().toString();
    if (houseCode.isEmpty())
        return;
    setMode(Mode::Modify);
    searchCards(HouseOfCode(houseCode, unitScope()));
    if (cardListModel()->isOpen() && cardListModel()->rowCount() > 0)
        cardListRowChosen(0);
}

void TFrm_fwgl::chooseIndustryRow(int row)
{
    if (!m_industry->isOpen() || row < 0 || row >= m_industry->rowCount())
        return;
    classifyno_qt->setText(m_industry->rawValue(row, QStringLiteral("classifyno")).toString());
    edname->setText(m_industry->rawValue(row, QStringLiteral("name")).toString());
    classifyno->setText(m_industry->rawValue(row, QStringLiteral("classify11")).toString());
}

// ---------------------------------------------------------------------------------- saving

bool TFrm_fwgl::checkPicture()
{
    const QString file = adv_tx->text().trimmed();
    return file.isEmpty() || run([&] { assets::CheckPictureFile(file); });
}

void TFrm_fwgl::afterInsert(const QString &houseCode)
{
    CopyHousePicture(adv_tx->text(), houseCode);
    // the list shows the unit's live cards again, the new one among them
    searchCards(UnitHouseList(unitScope()));
}

bool TFrm_fwgl::newCards()
{
    prepareGrids();
    HouseEntry e = entry();
    e.codeProposed = !m_proposedCode.isEmpty() && e.field(QStringLiteral("code")).trimmed() == m_proposedCode;
    if (!run([&] { CheckHouseEntry(db(), session(), e, HouseCommand::New); }) || !checkPicture())
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要增加该记录吗？")))
        return false;
    if (!run([&] {
            try {
                InsertHouse(db(), session(), e);
            } catch (const assets::ProposedCodeTaken &taken) {
                // the next free code takes the place of the one taken; the operator saves again
                code->setText(taken.nextCode());
                m_proposedCode = taken.nextCode();
                throw;
            }
        }))
        return false;
    afterInsert(e.field(QStringLiteral("code")).trimmed());
    return true;
}

bool TFrm_fwgl::saveAsCards()
{
    const HouseEntry e = entry();
    if (!run([&] { CheckHouseEntry(db(), session(), e, HouseCommand::SaveAs); }))
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要另存该记录吗？")))
        return false;
    if (!run([&] { SaveHouseAs(db(), session(), e); }))
        return false;
    // a copy takes no picture file
    searchCards(UnitHouseList(unitScope()));
    return true;
}

bool TFrm_fwgl::deleteCard()
{
    prepareGrids();
    if (m_loaded.isEmpty()) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？")))
        return false;
    return run([&] { DeleteHouse(db(), session(), m_loaded); });
}

bool TFrm_fwgl::modifyCard()
{
    prepareGrids();
    const HouseEntry e = entry();
    const int loadedId = m_loaded.value(QStringLiteral("id")).toInt();
    if (!run([&] { CheckHouseEntry(db(), session(), e, HouseCommand::Modify, loadedId); }) || !checkPicture())
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要修改该记录吗？")))
        return false;
    if (!run([&] { UpdateHouse(db(), session(), m_loaded, e); }))
        return false;
    CopyHousePicture(adv_tx->text(), e.field(QStringLiteral("code")).trimmed());
    return true;
}

// ---------------------------------------------------------------------------------- depreciation page

void TFrm_fwgl::saveDepreciation()
{
    const assets::DepreciationKey key = HouseDepreciationKey(code->text(), edname->text(), session());
    assets::DepreciationBase base = depreciation->base();
    base.qydate = ui::DateText(accountdate);
    base.office = useoffice->text();
    const assets::DepreciationFormats formats = depreciation->setup().formats;
    std::optional<assets::DepreciationBase> stored;
    if (!run([&] {
            assets::CheckDepreciationStorable(key, base);
            stored = assets::LoadDepreciationBase(db(), key);
        })) {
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
        if (!run([&] { assets::CheckDepreciationInput(depreciation->texts(), formats); }))
            return;
    } else {
        if (!run([&] { assets::CheckDepreciationInput(depreciation->texts(), formats); }))
            return;
        if (!confirm(ui::Question::Change, QStringLiteral("是否要保存折旧资料?")))
            return;
    }
    QString notice;
    assets::LoadedBase *loaded = m_loadedBase ? &*m_loadedBase : nullptr;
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
    run([&] { preview(assets::DepreciationCardDocument(db(), header)); });
}

// ---------------------------------------------------------------------------------- other commands

void TFrm_fwgl::showPictures()
{
    Pan_image->setCard(code->text(), edname->text());
    Pan_picture->show();
    Pan_picture->raise();
}

void TFrm_fwgl::printCard(BuildingPrint kind)
{
    QHash<QString, QString> texts = HouseColumnTexts(entry());
    run([&] { preview(BuildingPrintDocument(db(), session().CurUnitCode, kind, texts, session().CurUserName)); });
}

void TFrm_fwgl::openOther(const QString &command, bool closeFirst)
{
    if (closeFirst)
        close();
    openCommand(command);
    if (!closeFirst)
        refreshHint();
}

}  // namespace quorin::buildings
