#include "assets/equipment/forms/EquipmentEditor.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/equipment/forms/DepartmentSharesPanel.h"
#include "assets/equipment/forms/DepreciationCardPrint.h"
#include "assets/equipment/forms/DepreciationPage.h"
#include "assets/equipment/forms/Frm_sbdxcx.h"
#include "assets/equipment/forms/Frm_sbfj.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/ui/forms/Widgets.h"
#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/Depreciation.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/settings/Settings.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridPrinting.h"
#include "core/ui/grid/SqlGridModel.h"
#include "core/ui/preview/Frmmypreview.h"

namespace quorin::equipment {

namespace {

const QString kInUse = QStringLiteral("在用");
const QString kOtherStore = QStringLiteral("其他");
const QString kDepreciationKind = QStringLiteral("设备");

// The columns of apparatus a card search may match.
const QStringList &searchableColumns()
{
    static const QStringList columns{QStringLiteral("classifyno"), QStringLiteral("fixtureno"), QStringLiteral("name"),
                                     QStringLiteral("code")};
    return columns;
}

QTreeWidgetItem *addNode(QTreeWidgetItem *item, const EquipmentEditor::CatalogueNode &node)
{
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.code);
    for (const EquipmentEditor::CatalogueNode &child : node.children)
        addNode(new QTreeWidgetItem(item), child);
    return item;
}

}  // namespace

QString FieldText(const QWidget *field)
{
    if (auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (auto *d = qobject_cast<const QDateEdit *>(field))
        return ui::DateText(d);
    if (auto *b = qobject_cast<const QComboBox *>(field))
        return b->currentText();
    if (auto *s = qobject_cast<const QSpinBox *>(field))
        return QString::number(s->value());
    if (auto *m = qobject_cast<const QPlainTextEdit *>(field))
        return m->toPlainText();
    return {};
}

void SetFieldText(QWidget *field, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setText(text);
    else if (auto *d = qobject_cast<QDateEdit *>(field))
        ui::SetDateText(d, text);
    else if (auto *b = qobject_cast<QComboBox *>(field))
        b->setCurrentText(text);
    else if (auto *s = qobject_cast<QSpinBox *>(field))
        s->setValue(qMax(s->minimum(), text.toInt()));
    else if (auto *m = qobject_cast<QPlainTextEdit *>(field))
        m->setPlainText(text);
}

EquipmentEditor::EquipmentEditor(TDataM1 &data, Session &session, const Setup &setup, QWidget *parent)
    : CardEditorBase(data, session, QStringLiteral("Q_s_sb"),
                     {QStringLiteral("设备"), QStringLiteral("请选择设备！"), QStringLiteral("该设备无修改记录")}, parent),
      m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.title);
    m_procurement = [this]() -> const db::Database & { return this->data().database(QStringLiteral("vrk_cggl")); };

    buildFields();
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(TabSheet4, QStringLiteral("基本资料"));
    PageControl2->addTab(buildDepreciationTab(), QStringLiteral("折旧资料"));
    setCardPages(PageControl2);
    buildPicturePanel();
    setCataloguePage(buildCataloguePages());

    connect(addCommand(QStringLiteral("SpeedButton1"), QStringLiteral("附 件")), &QPushButton::clicked, this,
            &EquipmentEditor::openAccessories);
    connect(addCommand(QStringLiteral("SpeedButton7"), QStringLiteral("设备查询")), &QPushButton::clicked, this,
            &EquipmentEditor::openQuery);
    m_printCommand = addCommand(QStringLiteral("ToolButton1"), QStringLiteral("打印卡片"));
    m_printCommand->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_printCommand, &QPushButton::clicked, this, [this] {
        if (m_defaultPrint)
            showDocument(GeneralCardDocument(m_defaultPrint()));
    });

    cardListModel()->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
                                  {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
                                  {QStringLiteral("name"), QStringLiteral("设备名称")}});
    cardList()->setColumnVisible(QStringLiteral("id"), false);

    fillCodeLists();
    fillCatalogueTree();
    bindFields();
    connectCouplings();
    if (shares)
        connectShares();
    clearFields();
    ui::SetDateText(buydate, QStringLiteral("1999-12-11"));
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    modeEntered(Mode::New);
}

EquipmentEditor::~EquipmentEditor() = default;

// ---------------------------------------------------------------------------------- building

void EquipmentEditor::buildFields()
{
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    QWidget *page = TabSheet4;
    classifyno = ui::NamedLineEdit("classifyno", page);
    edname = ui::NamedLineEdit("edname", page);
    factory = ui::NamedLineEdit("factory", page);
    Edit2 = ui::NamedLineEdit("Edit2", page);
    price = ui::NamedLineEdit("price", page);
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), price));
    num = new QSpinBox(page);
    num->setObjectName(QStringLiteral("num"));
    num->setRange(1, 10000);
    units = ui::NamedComboBox("units", page, m_setup.units);
    units->setCurrentText(m_setup.defaultUnit);
    user = ui::NamedComboBox("user", page);
    edzlr = ui::NamedComboBox("edzlr", page);
    buydate = ui::NamedDateEdit("buydate", page);
    edsyfx = ui::NamedComboBox("edsyfx", page);
    code = ui::NamedLineEdit("code", page);
    specify = ui::NamedLineEdit("specify", page);
    specs = ui::NamedLineEdit("specs", page);
    voucher = ui::NamedLineEdit("voucher", page);
    invoice = ui::NamedLineEdit("invoice", page);
    edyqxz = ui::NamedComboBox("edyqxz", page);
    account = ui::NamedComboBox("account", page);
    edlydw = ui::NamedComboBox("edlydw", page);
    optiondate = ui::NamedDateEdit("optiondate", page);
    accountdate = ui::NamedDateEdit("accountdate", page);
    Eabstract = new QPlainTextEdit(page);
    Eabstract->setObjectName(QStringLiteral("Eabstract"));
    Eabstract->setTabChangesFocus(true);

    edit1 = ui::NamedComboBox("edit1", page);
    edck = ui::NamedComboBox("edck", page);
    namecode = ui::NamedLineEdit("namecode", page);
    glclass = ui::NamedComboBox("glclass", page);
    officeno = ui::NamedComboBox("officeno", page);
    for (QWidget *hidden : std::initializer_list<QWidget *>{edit1, edck, namecode, glclass, officeno})
        hidden->hide();
    buildOtherPanel();
}

void EquipmentEditor::buildOtherPanel()
{
    Panel2 = new QWidget(TabSheet4);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->hide();
    country = ui::NamedLineEdit("country", Panel2);
    countryno = ui::NamedLineEdit("countryno", Panel2);
    factoryno = ui::NamedLineEdit("factoryno", Panel2);
    factorydate = ui::NamedLineEdit("factorydate", Panel2);
    scientificno = ui::NamedLineEdit("scientificno", Panel2);
    movedate = ui::NamedLineEdit("movedate", Panel2);
    fixno = ui::NamedLineEdit("fixno", Panel2);
    outlay = ui::NamedComboBox("outlay", Panel2,
                           {QStringLiteral("1.基建"), QStringLiteral("2.自筹"), QStringLiteral("3.贷款"),
                            QStringLiteral("4.损赠"), QStringLiteral("5.其他")});
    assetno = ui::NamedComboBox("assetno", Panel2,
                            {QStringLiteral("领导用车"), QStringLiteral("公务用车"), QStringLiteral("专业用车"),
                             QStringLiteral("生活用车"), QStringLiteral("接待用车"), QStringLiteral("其它用车")});
    for (auto [edit, name] : std::initializer_list<std::pair<QLineEdit **, const char *>>{
             {&lx, "lx"}, {&cp, "cp"}, {&pql, "pql"}, {&xslc, "xslc"}, {&zsy, "zsy"}, {&fdjh, "fdjh"},
             {&cjh, "cjh"}, {&zzl, "zzl"}, {&hzsl, "hzsl"}, {&hzzk, "hzzk"}, {&qbs, "qbs"}, {&cpxh, "cpxh"},
             {&ys, "ys"}, {&zp, "zp"}, {&nc, "nc"}, {&yp, "yp"}, {&pmgg, "pmgg"}, {&xdfs, "xdfs"}})
        *edit = ui::NamedLineEdit(name, Panel2);
}

void EquipmentEditor::setBasicFields(const QList<BasicField> &fields)
{
    layOutPage(TabSheet4, fields, Eabstract);
}

void EquipmentEditor::layOutPage(QWidget *page, const QList<BasicField> &fields, QWidget *remarks)
{
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(fields.at(i).first, page), row, column);
        QWidget *field = fields.at(i).second;
        if (field->parentWidget() != page)
            field->setParent(page);
        field->show();
        grid->addWidget(field, row, column + 1);
    }
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("摘    要："), page), last, 0);
    grid->addWidget(remarks, last, 1, 1, 3);
    grid->setRowStretch(last, 1);
}

QWidget *EquipmentEditor::sideBySide(QWidget *first, QWidget *second)
{
    auto *pair = new QWidget;
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return pair;
}

QStringList EquipmentEditor::measuringUnits()
{
    return {QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"), QStringLiteral("把"),
            QStringLiteral("根"), QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"),
            QStringLiteral("个"), QStringLiteral("米"), QStringLiteral("公斤"), QString()};
}

QWidget *EquipmentEditor::buildCataloguePages()
{
    auto *tree = new QWidget;
    tree->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(tree);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(tree);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    layout->addWidget(TreeView1, 1);
    DBGrid3 = new ui::DataGrid(tree);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    m_catalogue = new ui::SqlGridModel(DBGrid3);
    m_catalogue->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
                              {QStringLiteral("name"), QStringLiteral("名称")}});
    DBGrid3->setModel(m_catalogue);
    layout->addWidget(DBGrid3, 1);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            chooseGroup(item->data(0, Qt::UserRole).toString());
    });
    // the click and the keyboard take one path, which a subclass may extend
    connect(DBGrid3, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        if (!m_fillingCatalogue)
            chooseCatalogueRow(row);
    });
    connect(DBGrid3, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { chooseCatalogueRow(index.row()); });
    if (!m_setup.purchasePage)
        return tree;

    catalogueTabs = new QTabWidget;
    catalogueTabs->setObjectName(QStringLiteral("Page_sb_tabs"));
    catalogueTabs->addTab(tree, QStringLiteral("设备分类"));
    catalogueTabs->addTab(buildPurchasePage(), QStringLiteral("采购数据调入"));
    return catalogueTabs;
}

QWidget *EquipmentEditor::buildPurchasePage()
{
    auto *purchases = new QWidget;
    purchases->setObjectName(QStringLiteral("TabSheet7"));
    auto *purchaseLayout = new QVBoxLayout(purchases);
    purchaseLayout->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("货品名称"), purchases));
    GoodName = ui::NamedLineEdit("GoodName", purchases);
    searchRow->addWidget(GoodName, 1);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("查询"), purchases);
    searchRow->addWidget(Button1);
    purchaseLayout->addLayout(searchRow);
    DBGrid6 = new ui::DataGrid(purchases);
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    DBGrid6->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_purchases = new ui::SqlGridModel(DBGrid6);
    m_purchases->setCaptions({{QStringLiteral("GoodName"), QStringLiteral("货品名称")},
                              {QStringLiteral("GoodCode"), QStringLiteral("货品编码")},
                              {QStringLiteral("GoodType"), QStringLiteral("类型")},
                              {QStringLiteral("GoodSpec"), QStringLiteral("规格")},
                              {QStringLiteral("GoodUnit"), QStringLiteral("计量单位")},
                              {QStringLiteral("GoodPrice"), QStringLiteral("单价")},
                              {QStringLiteral("GoodNum"), QStringLiteral("数量")},
                              {QStringLiteral("Money"), QStringLiteral("金额")},
                              {QStringLiteral("Remark"), QStringLiteral("备注")}});
    DBGrid6->setModel(m_purchases);
    purchaseLayout->addWidget(DBGrid6, 1);
    connect(Button1, &QPushButton::clicked, this, &EquipmentEditor::searchPurchases);
    connect(GoodName, &QLineEdit::returnPressed, this, &EquipmentEditor::searchPurchases);
    connect(DBGrid6, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { choosePurchaseLine(index.row()); });
    return purchases;
}

QWidget *EquipmentEditor::buildDepreciationTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet6"));
    auto *layout = new QVBoxLayout(tab);
    depreciation = new DepreciationPage(tab);
    depreciation->setObjectName(QStringLiteral("DepreciationPage"));
    layout->addWidget(depreciation);
    connect(depreciation, &DepreciationPage::saveRequested, this, &EquipmentEditor::saveDepreciation);
    if (!m_setup.depreciationExtras)
        return tab;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("打折旧卡 "), tab);
    buttons->addWidget(BitBtn4);
    layout->addLayout(buttons);
    shares = new DepartmentSharesPanel(tab);
    shares->setObjectName(QStringLiteral("DepartmentShares"));
    layout->addWidget(shares, 1);
    connect(BitBtn4, &QPushButton::clicked, this, &EquipmentEditor::printDepreciationCard);
    return tab;
}

void EquipmentEditor::buildPicturePanel()
{
    Pan_image = new QWidget(this, Qt::Tool);
    Pan_image->setObjectName(QStringLiteral("Pan_image"));
    Pan_image->setWindowTitle(QStringLiteral("设备照片"));
    auto *layout = new QVBoxLayout(Pan_image);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("设备照片"), Pan_image), 1);
    QPushButton *close = makeButton(QStringLiteral("SpeedButton8"), QStringLiteral("X"), Pan_image);
    top->addWidget(close);
    layout->addLayout(top);
    Ima_picture = new QLabel(Pan_image);
    Ima_picture->setObjectName(QStringLiteral("Ima_picture"));
    Ima_picture->setMinimumSize(240, 180);
    Ima_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(Ima_picture, 1);
    Pan_image->hide();
    connect(close, &QPushButton::clicked, this, &EquipmentEditor::hidePicture);
}

void EquipmentEditor::addPictureCommand()
{
    connect(addCommand(QStringLiteral("SpeedButton9"), QStringLiteral("图像浏览")), &QPushButton::clicked, this,
            &EquipmentEditor::showPicture);
}

void EquipmentEditor::fillCodeLists()
{
    const QStringList persons = CodeListNames(data(), QStringLiteral("Q_s_user"));
    for (QComboBox *box : {user, edzlr, account})
        ui::FillChooser(box, persons);
    ui::FillChooser(edsyfx, CodeListNames(data(), QStringLiteral("Q_s_syfx")));
    ui::FillChooser(edyqxz, CodeListNames(data(), QStringLiteral("Q_s_yqxz")));
    ui::FillChooser(edit1, CodeListNames(data(), QStringLiteral("Q_s_office")));
    ui::FillChooser(edck, CodeListNames(data(), QStringLiteral("Q_s_ck")));
    ui::FillChooser(glclass, CodeListNames(data(), QStringLiteral("Q_s_jb")));
    // the departments a save accepts (those of the current unit and those of no unit)
    const QStringList departments = UnitDepartments(db(), session());
    ui::FillChooser(edlydw, departments);
    ui::FillChooser(officeno, departments);
}

void EquipmentEditor::fillCatalogueTree()
{
    if (!m_setup.catalogue.text.isEmpty())
        setCatalogue({m_setup.catalogue});
}

void EquipmentEditor::setCatalogue(const QList<CatalogueNode> &roots)
{
    TreeView1->clear();
    for (const CatalogueNode &root : roots)
        addNode(new QTreeWidgetItem(TreeView1), root);
    TreeView1->expandAll();
}

QList<QPair<QString, QWidget *>> EquipmentEditor::columnFields() const
{
    return QList<QPair<QString, QWidget *>>{
        {QStringLiteral("classifyno"), classifyno}, {QStringLiteral("name"), edname},
        {QStringLiteral("code"), namecode},         {QStringLiteral("fixtureno"), code},
        {QStringLiteral("office"), edlydw},         {QStringLiteral("glclass"), glclass},
        {QStringLiteral("optiondate"), optiondate}, {QStringLiteral("voucher"), voucher},
        {QStringLiteral("invoice"), invoice},       {QStringLiteral("depotno"), edck},
        {QStringLiteral("usedirection"), edsyfx},   {QStringLiteral("factory"), factory},
        {QStringLiteral("buydate"), buydate},       {QStringLiteral("username"), user},
        {QStringLiteral("state"), edyqxz},          {QStringLiteral("account"), account},
        {QStringLiteral("dutyman"), edzlr},         {QStringLiteral("abstract"), Eabstract},
        {QStringLiteral("specify"), specify},       {QStringLiteral("accountdate"), accountdate},
        {QStringLiteral("units"), units},           {QStringLiteral("field1"), edit1},
        {QStringLiteral("field2"), Edit2},          {QStringLiteral("officeno"), officeno},
        {QStringLiteral("specs"), specs},
    } + (m_setup.otherInformation ? otherColumnFields() : QList<QPair<QString, QWidget *>>());
}

QList<QPair<QString, QWidget *>> EquipmentEditor::otherColumnFields() const
{
    return {
        {QStringLiteral("country"), country},
        {QStringLiteral("countryno"), countryno},   {QStringLiteral("factoryno"), factoryno},
        {QStringLiteral("factorydate"), factorydate}, {QStringLiteral("scientificno"), scientificno},
        {QStringLiteral("movedate"), movedate},     {QStringLiteral("assetno"), assetno},
        {QStringLiteral("outlay"), outlay},         {QStringLiteral("fixno"), fixno},
        {QStringLiteral("cp"), cp},   {QStringLiteral("pql"), pql},   {QStringLiteral("xslc"), xslc},
        {QStringLiteral("lx"), lx},   {QStringLiteral("zsy"), zsy},   {QStringLiteral("fdjh"), fdjh},
        {QStringLiteral("cjh"), cjh}, {QStringLiteral("zzl"), zzl},   {QStringLiteral("hzsl"), hzsl},
        {QStringLiteral("hzzk"), hzzk}, {QStringLiteral("qbs"), qbs}, {QStringLiteral("cpxh"), cpxh},
        {QStringLiteral("ys"), ys},   {QStringLiteral("zp"), zp},     {QStringLiteral("nc"), nc},
        {QStringLiteral("yp"), yp},   {QStringLiteral("pmgg"), pmgg}, {QStringLiteral("xdfs"), xdfs},
    };
}

void EquipmentEditor::bindFields()
{
    for (const auto &f : columnFields())
        bindField(f.first, f.second);
    bindField(QStringLiteral("price"), price);
    for (const char *column : {"source", "czl", "cz", "ljzj", "nzjl", "monthzje"})
        bindField(QString::fromLatin1(column), depreciation->fieldFor(QString::fromLatin1(column)));
}

void EquipmentEditor::connectCouplings()
{
    connect(price, &QLineEdit::textChanged, depreciation, &DepreciationPage::followPrice);
    connect(code, &QLineEdit::textChanged, this, &EquipmentEditor::loadPicture);
    // what the operator chooses or types follows into the paired field; a load does not
    auto follow = [this](QComboBox *from, QComboBox *to) {
        auto copy = [this, from, to] {
            if (!m_loading)
                to->setCurrentText(from->currentText());
        };
        connect(from, &QComboBox::activated, this, copy);
        connect(from->lineEdit(), &QLineEdit::textEdited, this, copy);
    };
    follow(user, edzlr);
    follow(edlydw, officeno);
    connect(buydate, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (m_loading)
            return;
        optiondate->setDate(date);
        accountdate->setDate(date);
    });
    connect(price, &QLineEdit::returnPressed, this, [this] { invoice->setFocus(); });
}

void EquipmentEditor::followCardOnDepreciationPage()
{
    auto mirror = [this] { depreciation->showCard(code->text(), edname->text()); };
    connect(code, &QLineEdit::textChanged, this, mirror);
    connect(edname, &QLineEdit::textChanged, this, mirror);
}

void EquipmentEditor::addSearch(QLineEdit *field, const QString &column, Match match,
                                const std::function<void()> &inNewMode, const std::function<QString()> &textOf)
{
    connect(field, &QLineEdit::returnPressed, this, [=, this] {
        if (mode() == Mode::New) {
            if (inNewMode)
                inNewMode();
            return;
        }
        const QString text = (textOf ? textOf() : field->text()).trimmed();
        const QString pattern = match == Match::Prefix ? text + QLatin1Char('%')
                                                       : QLatin1Char('%') + text + QLatin1Char('%');
        searchLiveCards(column, pattern);
    });
}

void EquipmentEditor::addCardPrint(const QString &objectName, const QString &caption,
                                   const std::function<GeneralCardPrint()> &card)
{
    auto *action = new QAction(caption, m_printCommand);
    action->setObjectName(objectName);
    m_printCommand->addAction(action);
    connect(action, &QAction::triggered, this, [this, card] { showDocument(GeneralCardDocument(card())); });
    if (!m_defaultPrint)
        m_defaultPrint = card;
}

// ---------------------------------------------------------------------------------- modes and clearing

void EquipmentEditor::clearFields()
{
    m_loading = true;
    const QList<QWidget *> kept = keptByClearing();
    const QList<QWidget *> untouched{buydate, optiondate, accountdate, units};
    for (const auto &f : columnFields()) {
        if (!kept.contains(f.second) && !untouched.contains(f.second))
            SetFieldText(f.second, QString());
    }
    price->clear();
    num->setValue(1);
    edyqxz->setCurrentText(kInUse);
    edck->setCurrentText(kOtherStore);
    Panel2->hide();
    m_stored = EquipmentCard();
    for (QWidget *w : std::initializer_list<QWidget *>{classifyno, code, edname, namecode})
        w->setEnabled(true);
    m_loading = false;
    if (m_setup.numberProposal == NumberProposal::NextAfterClearing)
        prefillNumber();
}

void EquipmentEditor::modeEntered(Mode mode)
{
    num->setEnabled(mode == Mode::New);
    PageControl2->setCurrentWidget(cardPageInFront());
}

void EquipmentEditor::prefillNumber()
{
    if (mode() != Mode::New)
        return;
    try {
        const QString highest = MaxCardNumber(db());
        code->setText(m_setup.numberProposal == NumberProposal::NextAfterClearing
                          ? NextCardNumber(highest).value_or(highest)
                          : highest);
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void EquipmentEditor::changeEvent(QEvent *event)
{
    CardEditorBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (m_setup.numberProposal == NumberProposal::HighestOnActivation)
            prefillNumber();
        TreeView1->expandAll();
    }
}

QString EquipmentEditor::maxNumberHint() const
{
    return MaxCardNumberHint(db());
}

ui::CardEditorBase::CardKey EquipmentEditor::loadedCardKey() const
{
    if (m_stored.id == 0)
        return {};
    return {m_stored.fixtureno, m_stored.dwbm};
}

void EquipmentEditor::refuseOutcome(const Outcome &outcome)
{
    refuse(outcome.message, outcome.field);
}

// ---------------------------------------------------------------------------------- loading

void EquipmentEditor::firstShown()
{
    if (session().EquipCardMode == 2)
        openOnListRow();
    if (m_setup.numberProposal == NumberProposal::HighestOnActivation)
        prefillNumber();
}

void EquipmentEditor::openOnListRow()
{
    SharedQuery *query = listQuery();
    if (!query || !query->isOpen() || !query->hasCurrentRow())
        return;
    // The opener's list is a working copy: the card itself is the live row of that number.
    const QString number = query->value(QStringLiteral("fixtureno")).toString();
    const std::optional<EquipmentCard> card = readCard([&] { return liveCardOf(number); });
    if (!card)
        return;
    setMode(Mode::Modify);
    loadCard(*card, LoadSource::Opener);
}

// A card read for loading or saving; a failure or a card gone is told, and nothing returned.
std::optional<EquipmentCard> EquipmentEditor::readCard(const std::function<std::optional<EquipmentCard>()> &read)
{
    try {
        if (std::optional<EquipmentCard> card = read())
            return card;
        inform(msg::cardGone());
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    return std::nullopt;
}

std::optional<EquipmentCard> EquipmentEditor::liveCardOf(const QString &number) const
{
    // numbers are unique over the whole table
    const QVariantMap row =
        db().row(QStringLiteral("select * from apparatus where fixtureno=? and isnull(sign,'')<>'1'"), {number});
    if (row.isEmpty())
        return std::nullopt;
    return EquipmentCard::fromRow(row);
}

void EquipmentEditor::cardListRowChosen(int row)
{
    const int id = cardList()->value(row, QStringLiteral("id")).toInt();
    if (const std::optional<EquipmentCard> card = readCard([&] { return EquipmentCard::load(db(), id); }))
        loadCard(*card, LoadSource::CardList);
}

void EquipmentEditor::loadCard(const EquipmentCard &card, LoadSource source)
{
    m_loading = true;
    m_stored = card;
    for (const auto &f : columnFields())
        SetFieldText(f.second, card.value(f.first).toString());
    price->setText(NumberText(card.price));
    num->setValue(qMax(1, card.num));
    m_loading = false;

    Q_UNUSED(source);
    // the card's stored depreciation base too, also for an opener's card: the page then never
    // shows another card's figures that its "保存" would write over the stored base
    depreciation->showCard(card.fixtureno, card.name);
    try {
        depreciation->load(LoadDepreciationBase(db(), DepreciationKey::of(card)));
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void EquipmentEditor::loadPicture()
{
    const QString number = code->text().trimmed();
    // a number is a file name here, never a path
    if (number.isEmpty() || number.contains(QLatin1Char('/')) || number.contains(QLatin1Char('\\'))
        || number.startsWith(QLatin1Char('.')))
        return;
    const QString file = ProgramPath(QStringLiteral("sbtx/") + number + QStringLiteral(".bmp"));
    if (!QFileInfo::exists(file))
        return;
    QPixmap picture(file);
    if (!picture.isNull())
        Ima_picture->setPixmap(picture);
}

void EquipmentEditor::showPicture()
{
    Pan_image->show();
    Pan_image->raise();
}

void EquipmentEditor::hidePicture()
{
    Pan_image->hide();
}

bool EquipmentEditor::hasPicture() const
{
    return !Ima_picture->pixmap().isNull();
}

// ---------------------------------------------------------------------------------- catalogue and searches

void EquipmentEditor::chooseGroup(const QString &groupCode)
{
    QString prefix = groupCode;
    if (prefix.size() == 1)
        prefix.prepend(QLatin1Char('0'));
    m_fillingCatalogue = true;
    try {
        m_catalogue->setQuery(db(), QStringLiteral("select classifyno, name from classname where classifyno like ? "
                                                   "order by classifyno"),
                              {prefix + QLatin1Char('%')});
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    m_fillingCatalogue = false;
}

void EquipmentEditor::chooseCatalogueRow(int row)
{
    if (!m_catalogue->isOpen() || row < 0 || row >= m_catalogue->rowCount())
        return;
    classifyno->setText(m_catalogue->rawValue(row, QStringLiteral("classifyno")).toString());
    edname->setText(m_catalogue->rawValue(row, QStringLiteral("name")).toString());
}

void EquipmentEditor::searchLiveCards(const QString &column, const QString &pattern)
{
    if (!searchableColumns().contains(column))
        return;
    const SqlCondition scope = searchScope();
    QVariantList params{pattern};
    params += scope.params;
    searchCards(QStringLiteral("select id, classifyno, fixtureno, name from apparatus where ") + column
                    + QStringLiteral(" like ? and isnull(sign,'')<>'1'") + scope.text + QStringLiteral(" order by fixtureno"),
                params);
}

SqlCondition EquipmentEditor::searchScope() const
{
    return BarredUnitFilter(session(), QStringLiteral("dwbm"));
}

void EquipmentEditor::searchPurchases()
{
    const db::Database *procurement = nullptr;
    try {
        procurement = &m_procurement();
    } catch (const db::DbError &) {
        inform(QStringLiteral("未配置采购数据库，无法调入采购数据。"));
        return;
    }
    try {
        m_purchases->setQuery(*procurement, QStringLiteral("select * from T_StockBillDetail where GoodName like ?"),
                              {QLatin1Char('%') + GoodName->text().trimmed() + QLatin1Char('%')});
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void EquipmentEditor::choosePurchaseLine(int row)
{
    if (!m_purchases->isOpen() || row < 0 || row >= m_purchases->rowCount())
        return;
    QVariantMap line;
    for (const char *field : {"GoodName", "GoodCode", "GoodType", "GoodSpec", "GoodUnit", "GoodPrice", "GoodNum", "Remark"})
        line.insert(QString::fromLatin1(field), m_purchases->rawValue(row, QString::fromLatin1(field)));
    specify->setText(line.value(QStringLiteral("GoodType")).toString());
    code->setText(line.value(QStringLiteral("GoodCode")).toString());
    edname->setText(line.value(QStringLiteral("GoodName")).toString());
    specs->setText(line.value(QStringLiteral("GoodSpec")).toString());
    units->setCurrentText(line.value(QStringLiteral("GoodUnit")).toString());
    price->setText(NumberText(line.value(QStringLiteral("GoodPrice")).toDouble()));
    num->setValue(qMax(1, line.value(QStringLiteral("GoodNum")).toInt()));
    const QString remark = line.value(QStringLiteral("Remark")).toString();
    if (!remark.isEmpty())
        Eabstract->appendPlainText(remark);
    emit purchaseLineCopied(line);
}

// ---------------------------------------------------------------------------------- saving

EquipmentCard EquipmentEditor::typedCard(const EquipmentCard &carried, CardCommand command) const
{
    EquipmentCard c = carried;
    for (const auto &f : columnFields())
        c.setValue(f.first, FieldText(f.second));
    c.num = num->value();
    c.price = price->text().trimmed().toDouble();
    // the new-card save keeps the funding's number ("1.基建" -> "1"); save-as the whole text
    if (m_setup.otherInformation && command != CardCommand::SaveAs)
        c.outlay = c.outlay.left(1);
    return c;
}

int EquipmentEditor::cardCount() const
{
    return num->value();
}

QString EquipmentEditor::priceText() const
{
    return price->text();
}

void EquipmentEditor::refuseSave(const Outcome &outcome, CardCommand command)
{
    Q_UNUSED(command);
    refuseOutcome(outcome);
}

bool EquipmentEditor::checkInput(const EquipmentCard &card, CardCommand command)
{
    const Outcome check = CheckCardInput(card, priceText(), command);
    if (!check)
        refuseSave(check, command);
    return check.ok;
}

bool EquipmentEditor::insertCards(const EquipmentCard &card, CardCommand command, const QString &question)
{
    if (!checkInput(card, command) || !checkDepreciation() || !confirm(question))
        return false;
    const InsertResult stored = InsertCards(db(), session(), card, cardCount(), saveOptions());
    if (!stored) {
        refuseSave(stored, command);
        return false;
    }
    storeDepreciation(stored.numbers, card, newCardUnit());
    return true;
}

bool EquipmentEditor::newCards()
{
    return insertCards(typedCard(EquipmentCard(), CardCommand::New), CardCommand::New, QStringLiteral("要增加该记录吗？"));
}

bool EquipmentEditor::saveAsCards()
{
    EquipmentCard card = typedCard(m_stored, CardCommand::SaveAs);
    card.id = 0;
    card.dwbm.clear();
    card.vrk_guid.clear();
    return insertCards(card, CardCommand::SaveAs, QStringLiteral("要另存该记录吗？"));
}

bool EquipmentEditor::deleteCard()
{
    if (m_stored.id == 0) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(QStringLiteral("要删除该记录吗？")))
        return false;
    const Outcome deleted = DeleteCard(db(), m_stored);
    if (!deleted)
        inform(deleted.message);
    return deleted.ok;
}

bool EquipmentEditor::modifyCard()
{
    if (m_stored.id == 0) {
        inform(QStringLiteral("请选择要修改的设备！"));
        return false;
    }
    const std::optional<EquipmentCard> stored = readCard([this] { return EquipmentCard::load(db(), m_stored.id); });
    if (!stored)
        return false;
    const EquipmentCard card = typedCard(*stored, CardCommand::Modify);
    bool duplicate = false;
    try {
        duplicate = db().scalar(QStringLiteral("select count(*) from apparatus where fixtureno=? and id<>?"),
                                {card.fixtureno.trimmed(), m_stored.id})
                        .toInt()
                    > 0;
    } catch (const db::DbError &e) {
        inform(e.message());
        return false;
    }
    if (!checkInput(card, CardCommand::Modify))
        return false;
    if (duplicate) {
        refuseSave(Outcome::refuse(msg::duplicateNumber(), QStringLiteral("fixtureno")), CardCommand::Modify);
        return false;
    }
    if (!checkDepreciation() || !confirm(QStringLiteral("要修改该记录吗？")))
        return false;
    const UpdateResult updated = UpdateCard(db(), session(), *stored, card, changeTable(), saveOptions());
    if (!updated) {
        refuseSave(updated, CardCommand::Modify);
        return false;
    }
    storeDepreciation({card.fixtureno}, card, stored->dwbm);
    return true;
}

// ---------------------------------------------------------------------------------- depreciation page

QString EquipmentEditor::newCardUnit() const
{
    // a register that stamps its new cards with the current unit keeps their bases under it too
    return saveOptions().generalRegister ? session().CurUnitCode : QString();
}

QString EquipmentEditor::cardUnit() const
{
    return m_stored.id != 0 ? m_stored.dwbm : newCardUnit();
}

bool EquipmentEditor::checkDepreciation()
{
    if (!m_setup.depreciationWithCard || depreciation->storesNothing())
        return true;
    const Outcome check = CheckDepreciationInput(depreciation->texts());
    if (!check)
        refuseOutcome(check);
    return check.ok;
}

void EquipmentEditor::storeDepreciation(const QStringList &numbers, const EquipmentCard &card, const QString &unit)
{
    if (!m_setup.depreciationWithCard || depreciation->storesNothing())
        return;
    DepreciationBase base = depreciation->base();
    base.qydate = card.accountdate;
    try {
        base.office = ResolveOffice(db(), session(), card.office).office;
        for (const QString &number : numbers) {
            const DepreciationKey key{number.trimmed(), card.name, unit};
            // a new card's base goes with the card's own confirmation; a stored base is replaced
            // only when the operator says so
            if (LoadDepreciationBase(db(), key) && !confirm(QStringLiteral("要修改折旧资料吗？")))
                continue;
            const Outcome saved = SaveDepreciationBase(db(), key, base, [](const QString &) { return true; });
            if (!saved)
                inform(saved.message);
        }
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void EquipmentEditor::saveDepreciation()
{
    const QString number = code->text().trimmed();
    if (!depreciation->storesNothing() && !number.isEmpty()) {
        const Outcome check = CheckDepreciationInput(depreciation->texts());
        if (!check) {
            refuseOutcome(check);
            return;
        }
    }
    DepreciationBase base = depreciation->base();
    base.qydate = ui::DateText(accountdate);
    try {
        base.office = ResolveOffice(db(), session(), edlydw->currentText()).office;
        const Outcome saved = SaveDepreciationBase(db(), {number, edname->text(), cardUnit()}, base,
                                                   [this](const QString &question) { return confirm(question); });
        if (saved)
            inform(saved.message);
        else
            refuseOutcome(saved);
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void EquipmentEditor::printDepreciationCard()
{
    DepreciationCardHeader header = DepreciationCardHeaderFrom(*depreciation, m_setup.depreciationCardTitle,
                                                               code->text().trimmed(), edname->text(),
                                                               session().CurUserName);
    if (m_stored.id != 0)
        header.dwbm = m_stored.dwbm;
    try {
        showDocument(DepreciationCardDocument(db(), header));
    } catch (const db::DbError &e) {
        inform(e.message());
    }
}

void EquipmentEditor::connectShares()
{
    shares->setSources([this]() -> const db::Database & { return db(); },
                       [this] {
                           SharedCard card{code->text().trimmed(), edname->text(), classifyno->text().trimmed(),
                                           price->text(), {}};
                           card.dwbm = cardUnit();
                           return card;
                       },
                       [this] { return depreciation->rzyz_edit->text(); });
    QStringList departments;
    for (int i = 0; i < edlydw->count(); ++i)
        departments << edlydw->itemText(i);
    shares->setDepartments(departments);
    shares->setPrompts(ui::CardPrompts::standard(this));
}

void EquipmentEditor::setPrompts(const ui::CardPrompts &prompts)
{
    CardEditorBase::setPrompts(prompts);
    if (shares)
        shares->setPrompts(prompts);
}

// ---------------------------------------------------------------------------------- prints and other forms

GeneralCardPrint EquipmentEditor::basicCardPrint(const CardCaptions &captions) const
{
    GeneralCardPrint card;
    card.title = captions.title;
    card.layoutName = captions.layoutName;
    card.fields = {
        {QStringLiteral("分 类 号"), classifyno->text()},      {captions.number, code->text()},
        {QStringLiteral("使用方向"), edsyfx->currentText()},   {captions.name, edname->text()},
        {QStringLiteral("购置日期"), ui::DateText(buydate)},       {QStringLiteral("型    号"), specify->text()},
        {QStringLiteral("规    格"), specs->text()},           {QStringLiteral("厂    家"), factory->text()},
        {captions.office, edlydw->currentText()},              {QStringLiteral("现    状"), edyqxz->currentText()},
        {QStringLiteral("登记日期"), ui::DateText(optiondate)},    {QStringLiteral("凭 证 号"), voucher->text()},
        {QStringLiteral("发票号"), invoice->text()},           {QStringLiteral("数    量"), QString::number(num->value())},
        {QStringLiteral("计  量"), units->currentText()},      {QStringLiteral("金    额"), price->text()},
        {QStringLiteral("购 置 人"), user->currentText()},     {QStringLiteral("验收人"), account->currentText()},
        {QStringLiteral("保 管 人"), edzlr->currentText()},    {QStringLiteral("存放地点"), Edit2->text()},
    };
    card.abstract = Eabstract->toPlainText();
    card.unitLine = printedUnitLine();
    card.operatorName = session().CurUserName;
    return card;
}

QString EquipmentEditor::printedUnitLine() const
{
    const QString unitName = ui::PrintedUnitName(db());
    return unitName.isEmpty() ? QString() : QStringLiteral("单位：") + unitName;
}

void EquipmentEditor::showDocument(const report::LaidOutDocument &document)
{
    if (m_preview)
        m_preview(document);
    else
        ui::TFrmmypreview::showPreview(document, this);
}

void EquipmentEditor::openAccessories()
{
    TFrm_sbfj form(ui::FormContext{&data(), &session()}, this);
    form.exec();
    refreshHint();
}

void EquipmentEditor::openQuery()
{
    TFrm_sbdxcx form(ui::FormContext{&data(), &session()}, this);
    form.exec();
    refreshHint();
}

}  // namespace quorin::equipment
