/*
 * Builds and runs a card editor for equipment whose fields, pages and titles come from a Setup, so
 * that several registers can share it. The constructor creates the widgets first, then fills their
 * lists, connects them and starts on a new card. A card is read through readCard() and laid into
 * the fields by loadCard(); a save goes the other way, through typedCard(), the checks, the
 * operator's answers and the write. m_loadedBase remembers the depreciation base as last read for
 * the card, and m_proposedNumber the number last offered, and both go into later saves.
 */
#include "assets/equipment/forms/EquipmentEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/common/forms/DepartmentSharesPanel.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/forms/PicturePanel.h"
#include "assets/common/logic/DepreciationCard.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/CardSearch.h"
#include "assets/equipment/logic/Depreciation.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

namespace {

const QString kInUse = QStringLiteral("在用");
const QString kOtherStore = QStringLiteral("其他");

// Fills the item and then its children depth first; each child is created under its parent, which
// owns it. The code kept under Qt::UserRole is what chooseGroup() receives when the item becomes
// current.
QTreeWidgetItem *addNode(QTreeWidgetItem *item, const EquipmentEditor::CatalogueNode &node)
{
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.code);
    for (const EquipmentEditor::CatalogueNode &child : node.children)
        addNode(new QTreeWidgetItem(item), child);
    return item;
}

}  // namespace

// The order of the steps matters: buildFields() creates TabSheet4 and sets the widget pointers
// that the tabs, lists and connections below use. During construction C++ runs this class's
// versions of virtual methods, so a subclass cannot change these steps by overriding them.
EquipmentEditor::EquipmentEditor(const ui::FormContext &context, const Setup &setup, QWidget *parent)
    : CardEditorBase(context, {DepreciationKind(), QStringLiteral("请选择设备！"), QStringLiteral("该设备无修改记录")}, parent),
      m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.title);
    // Only stores how to reach the purchasing database; nothing is opened until searchPurchases()
    // calls it, so an editor starts even where that database is not configured.
    m_procurement = [this]() -> const db::Database & { return this->data().database(QStringLiteral("vrk_cggl")); };

    buildFields();
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(TabSheet4, QStringLiteral("基本资料"));
    PageControl2->addTab(buildDepreciationTab(), QStringLiteral("折旧资料"));
    setCardPages(PageControl2);
    Pan_image = new assets::PicturePanel(QStringLiteral("设备照片"), QStringLiteral("sbtx"), this);
    setCataloguePage(buildCataloguePages());

    connect(addCommand(QStringLiteral("SpeedButton1"), QStringLiteral("附 件")), &QPushButton::clicked, this,
            &EquipmentEditor::openAccessories);
    connect(addCommand(QStringLiteral("SpeedButton7"), QStringLiteral("设备查询")), &QPushButton::clicked, this,
            &EquipmentEditor::openQuery);

    // the list's columns under the register's captions
    cardListModel()->setCaptions(EquipmentCardTable().captions());
    cardList()->setColumnVisible(QStringLiteral("id"), false);

    fillCodeLists();
    fillCatalogueTree();
    bindFields();
    connectCouplings();
    // The panel exists only when the setup asks for the depreciation extras. connectShares()
    // copies the departments out of edlydw, so fillCodeLists() must have run by now.
    if (shares)
        connectShares();
    // Runs after the connections are made, so that a number it proposes also reaches Pan_image
    // through the text change of code.
    clearFields();
    // a new card is bought today unless the operator says otherwise
    buydate->setDate(QDate::currentDate());
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    modeEntered(Mode::New);
}

EquipmentEditor::~EquipmentEditor() = default;

// ---------------------------------------------------------------------------------- building

namespace {

// The leading digit carries the meaning: under fundingNumberOnly, typedCard() keeps just the first
// character on every save but save-as. "2.自筹" is stored as "2", and an item numbered 10 would be
// stored as "1".
const QStringList &fundingItems()
{
    static const QStringList items{QStringLiteral("1.基建"), QStringLiteral("2.自筹"), QStringLiteral("3.贷款"),
                                   QStringLiteral("4.损赠"), QStringLiteral("5.其他")};
    return items;
}

const QStringList &vehicleUseItems()
{
    static const QStringList items{QStringLiteral("领导用车"), QStringLiteral("公务用车"), QStringLiteral("专业用车"),
                                   QStringLiteral("生活用车"), QStringLiteral("接待用车"), QStringLiteral("其它用车")};
    return items;
}

// The other-information columns, carried with a card on the hidden panel unless a page shows them.
const QStringList &otherInformationColumns()
{
    // A name added here gets a plain line edit from fieldCatalogue() and a place on the hidden
    // panel from buildFields(), unless the setup puts it on the page. For a member pointer to it,
    // the table at the end of buildFields() needs an entry too.
    static const QStringList columns =
        QStringLiteral("country,countryno,factoryno,factorydate,scientificno,movedate,assetno,outlay,fixno,cp,pql,xslc,"
                       "lx,zsy,fdjh,cjh,zzl,hzsl,hzzk,qbs,cpxh,ys,zp,nc,yp,pmgg,xdfs")
            .split(QLatin1Char(','));
    return columns;
}

}  // namespace

// Every field an equipment editor may have, by card column: its component name and widget; the
// dates, the unit of measure, the condition and the store keep or take their own text on clearing.
QList<assets::CardFieldList::Field> EquipmentEditor::fieldCatalogue() const
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    // Each entry starts with the card column and then the component name, and the two can cross:
    // the column code is edited by the widget namecode, while the widget code edits the column
    // fixtureno. Look fields up by column, as buildFields() does.
    QList<Field> fields{
        {QStringLiteral("classifyno"), QStringLiteral("classifyno")},
        {QStringLiteral("name"), QStringLiteral("edname")},
        {QStringLiteral("factory"), QStringLiteral("factory")},
        {QStringLiteral("field2"), QStringLiteral("Edit2")},
        {QStringLiteral("price"), QStringLiteral("price")},
        {QStringLiteral("num"), QStringLiteral("num"), {}, W::Spin, {}, false, QStringLiteral("1"), false, 1, 10000},
        {QStringLiteral("units"), QStringLiteral("units"), {}, W::Chooser, m_setup.units, true},
        {QStringLiteral("username"), QStringLiteral("user"), {}, W::Chooser},
        {QStringLiteral("dutyman"), QStringLiteral("edzlr"), {}, W::Chooser},
        {QStringLiteral("buydate"), QStringLiteral("buydate"), {}, W::Date, {}, true},
        {QStringLiteral("usedirection"), QStringLiteral("edsyfx"), {}, W::Chooser},
        {QStringLiteral("fixtureno"), QStringLiteral("code")},
        {QStringLiteral("specify"), QStringLiteral("specify")},
        {QStringLiteral("specs"), QStringLiteral("specs")},
        {QStringLiteral("voucher"), QStringLiteral("voucher")},
        {QStringLiteral("invoice"), QStringLiteral("invoice")},
        {QStringLiteral("state"), QStringLiteral("edyqxz"), {}, W::Chooser, {}, false, kInUse},
        {QStringLiteral("account"), QStringLiteral("account"), {}, W::Chooser},
        {QStringLiteral("office"), QStringLiteral("edlydw"), {}, W::Chooser},
        {QStringLiteral("optiondate"), QStringLiteral("optiondate"), {}, W::Date, {}, true},
        {QStringLiteral("accountdate"), QStringLiteral("accountdate"), {}, W::Date, {}, true},
        {QStringLiteral("abstract"), QStringLiteral("Eabstract"), {}, W::Memo},
        {QStringLiteral("field1"), QStringLiteral("edit1"), {}, W::Chooser},
        {QStringLiteral("depotno"), QStringLiteral("edck"), {}, W::Chooser, {}, false, kOtherStore},
        {QStringLiteral("code"), QStringLiteral("namecode")},
        {QStringLiteral("glclass"), QStringLiteral("glclass"), {}, W::Chooser},
        {QStringLiteral("officeno"), QStringLiteral("officeno"), {}, W::Chooser},
    };
    // outlay and assetno get choosers with fixed items; the remaining columns of the list are free
    // text.
    for (const QString &column : otherInformationColumns()) {
        if (column == QLatin1String("outlay"))
            fields << Field{column, column, {}, W::Chooser, fundingItems()};
        else if (column == QLatin1String("assetno"))
            fields << Field{column, column, {}, W::Chooser, vehicleUseItems()};
        else
            fields << Field{column, column, {}, W::Line};
    }
    return fields;
}

// Makes one widget for each catalogue column, whether the page shows it or not, and then fetches
// the member pointers by column. The rest of the class uses these pointers without testing them,
// so a column dropped from the catalogue must also lose its pointer and its uses.
void EquipmentEditor::buildFields()
{
    using Field = assets::CardFieldList::Field;
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    const QList<Field> catalogue = fieldCatalogue();
    // Returns a copy, so giving it the page's caption below leaves the catalogue entry as it was.
    auto known = [&catalogue](const QString &column) -> std::optional<Field> {
        for (const Field &f : catalogue) {
            if (f.column == column)
                return f;
        }
        return std::nullopt;
    };
    // the page's fields in its order (a field without a caption beside the one before), then the
    // memo, then every other field carried with the card, not shown
    QList<Field> fields;
    QStringList placed;
    for (const auto &[column, caption] : m_setup.basicPage) {
        // A column the setup names but the catalogue does not know becomes a chooser whose
        // component name is the column name.
        Field f = known(column).value_or(Field{column, column, {}, assets::CardFieldList::Widget::Chooser});
        f.label = caption;
        f.besidePrevious = caption.isEmpty();
        fields << f;
        placed << column;
    }
    // Taken by value because the label is changed. Columns already placed are skipped, so none
    // gets two widgets; of the rest only the memo receives a caption.
    for (Field f : catalogue) {
        if (placed.contains(f.column))
            continue;
        if (f.column == QLatin1String("abstract"))
            f.label = QStringLiteral("摘    要：");
        fields << f;
    }
    buildFieldList(EquipmentCardTable(), fields, TabSheet4);

    const assets::CardFieldList &list = fieldList();
    auto line = [&list](const char *column) { return list.as<QLineEdit>(QString::fromLatin1(column)); };
    auto chooser = [&list](const char *column) { return list.as<QComboBox>(QString::fromLatin1(column)); };
    auto date = [&list](const char *column) { return list.as<ui::DateInput>(QString::fromLatin1(column)); };
    classifyno = line("classifyno");
    edname = line("name");
    factory = line("factory");
    Edit2 = line("field2");
    price = line("price");
    // Limits the characters, not the form of the number: "1.2.3" or an empty text gets past it.
    // The text itself goes to CheckCardInput() before a card is saved.
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), price));
    num = list.as<QSpinBox>(QStringLiteral("num"));
    units = chooser("units");
    // Set by hand because clearing leaves the unit of measure alone; without this the first card
    // would start without the setup's default.
    units->setCurrentText(m_setup.defaultUnit);
    user = chooser("username");
    edzlr = chooser("dutyman");
    buydate = date("buydate");
    edsyfx = chooser("usedirection");
    code = line("fixtureno");
    specify = line("specify");
    specs = line("specs");
    voucher = line("voucher");
    invoice = line("invoice");
    edyqxz = chooser("state");
    account = chooser("account");
    edlydw = chooser("office");
    optiondate = date("optiondate");
    accountdate = date("accountdate");
    Eabstract = list.as<QPlainTextEdit>(QStringLiteral("abstract"));
    edit1 = chooser("field1");
    edck = chooser("depotno");
    namecode = line("code");
    glclass = chooser("glclass");
    officeno = chooser("officeno");

    // the other-information panel holds its fields that no page shows
    Panel2 = new QWidget(TabSheet4);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->hide();
    // Moving a widget under the hidden panel takes it out of sight only. It stays in the field
    // list, so its column is still loaded with a card and given back by typedCard(), and a save
    // does not lose it.
    for (const QString &column : otherInformationColumns()) {
        if (!placed.contains(column))
            list.widget(column)->setParent(Panel2);
    }
    outlay = chooser("outlay");
    assetno = chooser("assetno");
    // Pairs the address of each member with its column. Only columns built as plain line edits
    // belong here; outlay and assetno are choosers and are fetched above.
    for (auto [edit, column] : std::initializer_list<std::pair<QLineEdit **, const char *>>{
             {&country, "country"}, {&countryno, "countryno"}, {&factoryno, "factoryno"}, {&factorydate, "factorydate"},
             {&scientificno, "scientificno"}, {&movedate, "movedate"}, {&fixno, "fixno"},
             {&lx, "lx"}, {&cp, "cp"}, {&pql, "pql"}, {&xslc, "xslc"}, {&zsy, "zsy"}, {&fdjh, "fdjh"},
             {&cjh, "cjh"}, {&zzl, "zzl"}, {&hzsl, "hzsl"}, {&hzzk, "hzzk"}, {&qbs, "qbs"}, {&cpxh, "cpxh"},
             {&ys, "ys"}, {&zp, "zp"}, {&nc, "nc"}, {&yp, "yp"}, {&pmgg, "pmgg"}, {&xdfs, "xdfs"}})
        *edit = line(column);
}

// The last entry is empty, so the operator can also pick no unit of measure.
QStringList EquipmentEditor::measuringUnits()
{
    return {QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("条"), QStringLiteral("把"),
            QStringLiteral("根"), QStringLiteral("辆"), QStringLiteral("艘"), QStringLiteral("吨"),
            QStringLiteral("个"), QStringLiteral("米"), QStringLiteral("公斤"), QString()};
}

// Without a purchase page the tree page itself is returned, and catalogueTabs and the purchase
// widgets are not created; code that uses them must go by the setup first.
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
    // Clearing the tree, as setCatalogue() does, can report a null current item, hence the test.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            chooseGroup(item->data(0, Qt::UserRole).toString());
    });
    // the click and the keyboard take one path, which a subclass may extend
    connect(DBGrid3, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        if (!m_fillingCatalogue)
            chooseCatalogueRow(row);
    });
    // A click on the row that is already current changes no row, so it needs its own connection to
    // copy the entry again. A click that does move the row may call chooseCatalogueRow() twice,
    // which sets the same two texts.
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
    Button1 = ui::CommandButton(QStringLiteral("Button1"), QStringLiteral("查询"), purchases);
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
    // Only a click takes a line over. Moving through the grid with the keyboard leaves the card as
    // it is, which matters because choosePurchaseLine() overwrites several fields and appends to
    // the memo.
    connect(DBGrid6, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { choosePurchaseLine(index.row()); });
    return purchases;
}

namespace {

// A scrolled page is laid out by its scroll area only while shown; laid out once now, its fields
// and buttons have their places while the page is behind another (a refusal focusing them, a
// command run from elsewhere).
void layOutScrolled(QWidget *content)
{
    // The size has to be set first, since activate() places the children within the size the
    // widget has at that moment.
    content->resize(content->sizeHint());
    content->layout()->activate();
}

}  // namespace

// Puts the depreciation page into a scroll area and, when the setup asks for the extras, adds the
// print button and the department shares below it. Without them BitBtn4 and shares are not
// created, which is why the constructor tests shares before connecting it.
QWidget *EquipmentEditor::buildDepreciationTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet6"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The page scrolls rather than grows: the department shares open inside the form's room.
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("DepreciationScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageLayout->addWidget(scroll);
    auto *tab = new QWidget;
    scroll->setWidget(tab);
    auto *layout = new QVBoxLayout(tab);
    assets::DepreciationPageSetup pageSetup;
    pageSetup.kind = DepreciationKind();
    depreciation = new DepreciationPage(pageSetup, tab);
    depreciation->setObjectName(QStringLiteral("DepreciationPage"));
    layout->addWidget(depreciation);
    connect(depreciation, &DepreciationPage::saveRequested, this, &EquipmentEditor::saveDepreciation);
    if (!m_setup.depreciationExtras) {
        // Both ways out of the method lay the content out, and only after its last widget has been
        // added.
        layOutScrolled(tab);
        return page;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn4 = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("打折旧卡 "), tab);
    buttons->addWidget(BitBtn4);
    layout->addLayout(buttons);
    shares = new DepartmentSharesPanel(*this, tab);
    shares->setObjectName(QStringLiteral("DepartmentShares"));
    layout->addWidget(shares, 1);
    // the shares come into view when they open
    connect(shares->CheckBox2, &QCheckBox::clicked, scroll, [this, scroll] {
        // The zero timer waits for the next turn of the event loop, when the opened panel has its
        // new height; scrolling at once would work with the old one. With scroll as its context,
        // the call is dropped if the scroll area is destroyed first.
        QTimer::singleShot(0, scroll, [this, scroll] { scroll->ensureWidgetVisible(shares, 0, 0); });
    });
    connect(BitBtn4, &QPushButton::clicked, this, &EquipmentEditor::printDepreciationCard);
    layOutScrolled(tab);
    return page;
}

void EquipmentEditor::addPictureCommand()
{
    // Added only on request: the constructor does not call this method, so an editor without the
    // call has no picture button.
    connect(addCommand(QStringLiteral("SpeedButton9"), QStringLiteral("图像浏览")), &QPushButton::clicked, this,
            &EquipmentEditor::showPicture);
}

void EquipmentEditor::fillCodeLists()
{
    // One read serves the three person choosers.
    const QStringList persons = assets::CodeListChoices(db(), QStringLiteral("领/管员"), assets::CodeListOrder::Stored);
    for (QComboBox *box : {user, edzlr, account})
        ui::FillChooser(box, persons);
    ui::FillChooser(edsyfx, assets::CodeListChoices(db(), QStringLiteral("使用方向"), assets::CodeListOrder::Name));
    ui::FillChooser(edyqxz, assets::CodeListChoices(db(), QStringLiteral("仪器现状"), assets::CodeListOrder::Code));
    ui::FillChooser(edit1, assets::CodeListChoices(db(), QStringLiteral("二级部门"), assets::CodeListOrder::Code));
    ui::FillChooser(edck, assets::CodeListChoices(db(), QStringLiteral("仓库"), assets::CodeListOrder::Name));
    ui::FillChooser(glclass, assets::CodeListChoices(db(), QStringLiteral("管理级别"), assets::CodeListOrder::Stored));
    // the departments a save accepts (those of the current unit and those of no unit)
    const QStringList departments = UnitDepartments(db(), session());
    ui::FillChooser(edlydw, departments);
    ui::FillChooser(officeno, departments);
}

void EquipmentEditor::fillCatalogueTree()
{
    // An empty catalogue text leaves the tree unfilled; setCatalogue() can then supply other
    // roots, several if need be.
    if (!m_setup.catalogue.text.isEmpty())
        setCatalogue({m_setup.catalogue});
}

void EquipmentEditor::setCatalogue(const QList<CatalogueNode> &roots)
{
    // The new roots replace the whole tree, they are not added to it.
    TreeView1->clear();
    for (const CatalogueNode &root : roots)
        addNode(new QTreeWidgetItem(TreeView1), root);
    TreeView1->expandAll();
}

void EquipmentEditor::bindFields()
{
    // the card's fields are bound by the field list; the depreciation page's here
    for (const char *column : {"source", "czl", "cz", "ljzj", "nzjl", "monthzje", "zgzl", "mygzl", "lastdate"})
        bindField(QString::fromLatin1(column), depreciation->fieldFor(QString::fromLatin1(column)));
}

// Connects fields that depend on each other. The pairs work one way only: choosing user changes
// edzlr and edlydw changes officeno, while a different person or department set in the second
// field stays there and does not travel back.
void EquipmentEditor::connectCouplings()
{
    connect(price, &QLineEdit::textChanged, depreciation, &DepreciationPage::followPrice);
    connect(code, &QLineEdit::textChanged, Pan_image, &assets::PicturePanel::showCard);
    // what the operator chooses or types follows into the paired field; a load does not
    auto follow = [this](QComboBox *from, QComboBox *to) {
        // The test of isLoading() keeps a card's two stored values apart: a card whose username
        // and dutyman differ must show both as stored.
        auto copy = [this, from, to] {
            if (!isLoading())
                to->setCurrentText(from->currentText());
        };
        connect(from, &QComboBox::activated, this, copy);
        // lineEdit() exists only on an editable chooser, so both pairs have to stay editable.
        // activated and textEdited come from the operator's own actions, so the text set in the
        // paired field starts no further copy.
        connect(from->lineEdit(), &QLineEdit::textEdited, this, copy);
    };
    follow(user, edzlr);
    follow(edlydw, officeno);
    // the registration date and the date taken into use follow the purchase date until typed, on a
    // new card only: a card loaded keeps the dates it was stored with
    const auto newCard = [this] { return loadedCard().id() == 0; };
    ui::FollowDate(buydate, optiondate, {}, newCard);
    ui::FollowDate(buydate, accountdate, {}, newCard);
    connect(price, &QLineEdit::returnPressed, this, [this] { invoice->setFocus(); });
}

void EquipmentEditor::followCardOnDepreciationPage()
{
    // loadCard() gives the page its number and name once; with these connections it also follows
    // each later change of the two fields. Both are read again each time, so either one may change
    // alone.
    auto mirror = [this] { depreciation->showCard(code->text(), edname->text()); };
    connect(code, &QLineEdit::textChanged, this, mirror);
    connect(edname, &QLineEdit::textChanged, this, mirror);
}

// Gives Enter in a field two meanings: in new mode it runs inNewMode, if there is one, and
// searches nothing; in the other modes it searches the live cards by the column. textOf supplies
// the text to look for when that is not simply what the field shows.
void EquipmentEditor::addSearch(QLineEdit *field, const QString &column, Match match,
                                const std::function<void()> &inNewMode, const std::function<QString()> &textOf)
{
    // The functions are captured by value because the connection outlives this call and its
    // reference parameters.
    connect(field, &QLineEdit::returnPressed, this, [=, this] {
        if (mode() == Mode::New) {
            if (inNewMode)
                inNewMode();
            return;
        }
        const QString text = (textOf ? textOf() : field->text()).trimmed();
        // For the text "A1" the prefix match looks for values that begin with A1, the other for
        // values that hold A1 anywhere.
        const QString pattern = match == Match::Prefix ? db::likePrefix(text) : db::likeContaining(text);
        searchLiveCards(column, pattern);
    });
}

// ---------------------------------------------------------------------------------- modes and clearing

void EquipmentEditor::clearFields()
{
    // the dates and the unit of measure stay; the condition is "在用", the store "其他"
    clearLoadedCard(
        [this] {
            Panel2->hide();
            // The remembered base belongs to the card being cleared; left in place, it would be
            // passed along with the next save of depreciation data as if it were that card's.
            m_loadedBase.reset();
            for (QWidget *w : std::initializer_list<QWidget *>{classifyno, code, edname, namecode})
                w->setEnabled(true);
        },
        NewEquipmentCard());
    // Has to follow the clearing, which would otherwise wipe the number just proposed.
    prefillNumber();
}

void EquipmentEditor::modeEntered(Mode mode)
{
    // The count goes into an insert as the number of cards to make, so it can be typed only while
    // entering new ones.
    num->setEnabled(mode == Mode::New);
    PageControl2->setCurrentWidget(cardPageInFront());
}

void EquipmentEditor::prefillNumber()
{
    if (mode() != Mode::New)
        return;
    // the next free number: the highest stored one is taken by definition
    run([this] {
        // When NextCardNumber() cannot give a following number, the highest stored one is shown as
        // a starting point for the operator. A database failure is told by run() and leaves the
        // number field as it was.
        const QString highest = MaxCardNumber(db());
        showProposedNumber(NextCardNumber(highest).value_or(highest));
    });
}

void EquipmentEditor::showProposedNumber(const QString &number)
{
    // Remembered so that numberIsProposal() can later tell an untouched offer from a number the
    // operator typed. Set before the text, so whatever reacts to the text change already finds the
    // right proposal.
    m_proposedNumber = number;
    code->setText(number);
}

bool EquipmentEditor::numberIsProposal(const QString &number) const
{
    // Spaces around the number do not count as an edit. With no proposal made the answer is false,
    // even for an empty number.
    return !m_proposedNumber.isEmpty() && number.trimmed() == m_proposedNumber.trimmed();
}

void EquipmentEditor::changeEvent(QEvent *event)
{
    CardEditorBase::changeEvent(event);
    // The event arrives on losing activation as well as on gaining it, hence the second test.
    // Branches the operator had collapsed open again each time the window comes to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TreeView1->expandAll();
}

QString EquipmentEditor::maxNumberHint() const
{
    return MaxCardNumberHint(db());
}

bool EquipmentEditor::runSave(CardCommand command, const std::function<void()> &call)
{
    // The refusal is reworded and thrown again inside run(), so it is told in the same way as
    // other failures. Other exceptions, such as db::DbError, pass the catch untouched.
    return run([&] {
        try {
            call();
        } catch (const Refusal &refusal) {
            throw shownRefusal(refusal, command);
        }
    });
}

// ---------------------------------------------------------------------------------- loading

void EquipmentEditor::firstShown()
{
    // An opener that names no card leaves the form as the constructor set it, on a new card.
    if (const QString number = chosenCard().toString(); !number.isEmpty())
        openOnCard(number);
}

void EquipmentEditor::openOnCard(const QString &number)
{
    // The opener's list may be a working copy: the card itself is the live row of that number.
    const std::optional<assets::CardValues> card = readCard([&] { return liveCardOf(number); });
    if (!card)
        return;
    // The mode changes only once the card has been found, so a number that is gone leaves the form
    // in its former state.
    setMode(Mode::Modify);
    loadCard(*card, LoadSource::Opener);
}

// A card read for loading or saving; a failure or a card gone is told, and nothing returned.
std::optional<assets::CardValues> EquipmentEditor::readCard(
    const std::function<std::optional<assets::CardValues>()> &read)
{
    std::optional<assets::CardValues> card;
    // A missing card is turned into a Refusal inside run(), so the operator hears of it just as of
    // a failed read. Callers need only test the optional and must not tell it again.
    run([&] {
        card = read();
        if (!card)
            throw Refusal(msg::cardGone());
    });
    return card;
}

std::optional<assets::CardValues> EquipmentEditor::liveCardOf(const QString &number) const
{
    return FindLiveCard(db(), searchScope(), number);
}

void EquipmentEditor::cardListRowChosen(int row)
{
    // The list supplies only the id, from a column that is hidden but still readable; the card is
    // read afresh, so the fields do not depend on how old the list is.
    const int id = cardList()->value(row, QStringLiteral("id")).toInt();
    if (const std::optional<assets::CardValues> card = readCard([&] { return LoadEquipmentCard(db(), id); }))
        loadCard(*card, LoadSource::CardList);
}

void EquipmentEditor::loadCard(const assets::CardValues &card, LoadSource source)
{
    // While this runs isLoading() is true, so filling user does not overwrite edzlr through the
    // coupled fields. The loaded card is set first and the widgets are filled after it.
    whileLoading([&] {
        setLoadedCard(card);
        fieldList().load(assets::CardValues::fromRow(EquipmentCardTable(), card.map()));
    });

    Q_UNUSED(source);
    // the card's stored depreciation base too, also for an opener's card: the page then never
    // shows another card's figures that its "保存" would write over the stored base
    depreciation->showCard(card.code(), card.text(QStringLiteral("name")));
    // Emptied before the read: if the read fails, no base of the card shown earlier remains to be
    // passed along with a save.
    m_loadedBase.reset();
    run([&] {
        const DepreciationKey key = DepreciationKeyOf(card);
        const std::optional<DepreciationBase> base = assets::LoadDepreciationBase(db(), key);
        // The key is kept even when there is no base, so "read, and there was none" stays distinct
        // from "not read", where m_loadedBase itself is empty.
        m_loadedBase = assets::LoadedBase{key, base};
        depreciation->load(base);
    });
}

void EquipmentEditor::showPicture()
{
    Pan_image->openInside(PageControl2);
}

void EquipmentEditor::hidePicture()
{
    Pan_image->hide();
}

bool EquipmentEditor::hasPicture() const
{
    return Pan_image->hasPicture();
}

// ---------------------------------------------------------------------------------- catalogue and searches

void EquipmentEditor::chooseGroup(const QString &groupCode)
{
    const ListQuery entries = CatalogueEntries(groupCode);
    // Raised for the refill only. run() tells a failed query instead of letting it out, so the
    // flag comes down again after a failure too and later row changes are heeded.
    m_fillingCatalogue = true;
    run([&] { m_catalogue->setQuery(db(), entries.sql, entries.params); });
    m_fillingCatalogue = false;
}

void EquipmentEditor::chooseCatalogueRow(int row)
{
    // An empty grid reports row -1; such a row leaves the number and name as they are.
    if (!m_catalogue->isOpen() || row < 0 || row >= m_catalogue->rowCount())
        return;
    classifyno->setText(m_catalogue->rawValue(row, QStringLiteral("classifyno")).toString());
    edname->setText(m_catalogue->rawValue(row, QStringLiteral("name")).toString());
}

void EquipmentEditor::searchLiveCards(const QString &column, const QString &pattern)
{
    std::optional<ListQuery> search;
    // The query is built inside run(), so a failure in building it is told and the card list keeps
    // its contents.
    if (run([&] { search = LiveCardSearch(column, pattern, searchScope()); }) && search)
        searchCards(*search);
}

UnitScope EquipmentEditor::searchScope() const
{
    return unitScopeOfVisibleUnits();
}

void EquipmentEditor::searchPurchases()
{
    const db::Database *procurement = nullptr;
    try {
        // The first point at which the purchasing database is reached. A failure here means it is
        // unavailable and gets its own plain message, while a failure of the query itself is told
        // by run() below. The pointer carries the reference out of the try block.
        procurement = &m_procurement();
    } catch (const db::DbError &) {
        inform(QStringLiteral("未配置采购数据库，无法调入采购数据。"));
        return;
    }
    const ListQuery lines = PurchaseLines(GoodName->text());
    run([&] { m_purchases->setQuery(*procurement, lines.sql, lines.params); });
}

void EquipmentEditor::choosePurchaseLine(int row)
{
    if (!m_purchases->isOpen() || row < 0 || row >= m_purchases->rowCount())
        return;
    QVariantMap line;
    for (const char *field : {"GoodName", "GoodCode", "GoodType", "GoodSpec", "GoodUnit", "GoodPrice", "GoodNum", "Remark"})
        line.insert(QString::fromLatin1(field), m_purchases->rawValue(row, QString::fromLatin1(field)));
    specify->setText(line.value(QStringLiteral("GoodType")).toString());
    // The goods code takes the place of a proposed card number, so numberIsProposal() then says
    // no, unless the two are equal.
    code->setText(line.value(QStringLiteral("GoodCode")).toString());
    edname->setText(line.value(QStringLiteral("GoodName")).toString());
    specs->setText(line.value(QStringLiteral("GoodSpec")).toString());
    units->setCurrentText(line.value(QStringLiteral("GoodUnit")).toString());
    price->setText(NumberText(line.value(QStringLiteral("GoodPrice")).toDouble()));
    // A quantity of 0, or one that is no number, becomes 1, as a save makes at least one card.
    num->setValue(qMax(1, line.value(QStringLiteral("GoodNum")).toInt()));
    const QString remark = line.value(QStringLiteral("Remark")).toString();
    // The remark goes below what the memo already holds, so typed text is kept.
    if (!remark.isEmpty())
        Eabstract->appendPlainText(remark);
    // Sent last, when the fields are filled, so a receiver may adjust them without being
    // overwritten.
    emit purchaseLineCopied(line);
}

// ---------------------------------------------------------------------------------- saving

assets::CardValues EquipmentEditor::typedCard(const assets::CardValues &carried, CardCommand command) const
{
    // the fields' texts over the carried card; the save checks each by its column's kind
    assets::CardValues c = carried;
    // Starting from the carried card keeps the columns that have no field, such as id, dwbm and
    // vrk_guid. Typed values whose key is no column of the card table, for instance fields bound
    // for the depreciation page, are left out.
    const QHash<QString, QString> typed = fieldList().texts();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        if (EquipmentCardTable().column(it.key()))
            c.set(it.key(), it.value());
    }
    // the new-card save keeps the funding's number ("1.基建" -> "1"); save-as the whole text
    if (m_setup.fundingNumberOnly && command != CardCommand::SaveAs)
        c.set(QStringLiteral("outlay"), c.text(QStringLiteral("outlay")).left(1));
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

Refusal EquipmentEditor::shownRefusal(const Refusal &refusal, CardCommand command) const
{
    Q_UNUSED(command);
    // runSave() sends each refusal through here before it is told; this version changes nothing.
    return refusal;
}

// The page's figures are checked with the card when the editor stores its base with the card.
void EquipmentEditor::checkDepreciation() const
{
    // Applies only when the base is written along with the card and the page holds something to
    // store; otherwise its figures must not block saving the card.
    if (m_setup.depreciationWithCard && !depreciation->storesNothing())
        assets::CheckDepreciationInput(depreciation->texts(), depreciation->setup().formats);
}

std::optional<BaseWithCards> EquipmentEditor::baseWithCards() const
{
    if (!m_setup.depreciationWithCard || depreciation->storesNothing())
        return std::nullopt;
    // Starts with replaceStored false: a stored base may be overwritten only after
    // confirmStoredBase() has the operator's yes. An empty result means that the save leaves
    // depreciation alone.
    return BaseWithCards{depreciation->base(), false};
}

// A base that the save would write over is replaced only when the operator says so; No saves the
// card and keeps the stored base. The answer travels with the save, which writes both at once.
bool EquipmentEditor::confirmStoredBase(CardCommand command, BaseWithCards *with, const std::function<bool()> &storesOver,
                                        bool *kept)
{
    *kept = false;
    if (!with)
        return true;
    bool stored = false;
    // False from this method means that the check failed and the save must stop. A "no" from the
    // operator is not a failure and gives true.
    if (!runSave(command, [&] { stored = storesOver(); }))
        return false;
    // With a stored base, yes gives replaceStored true and kept false, and no gives false and
    // true. Without one the question is not asked and both are false, so the base is written as
    // new.
    with->replaceStored = stored && confirm(ui::Question::Change, QStringLiteral("要修改折旧资料吗？"));
    *kept = stored && !with->replaceStored;
    return true;
}

// After a save that kept a stored base ("否"): the base does not follow the card's new figures, so
// the operator is told what it still holds (the first of the saved numbers that has one).
void EquipmentEditor::tellKeptBase(const QStringList &numbers, const QString &name, const QString &unit)
{
    std::optional<DepreciationBase> kept;
    run([&] {
        for (const QString &number : numbers) {
            // The return leaves only the lambda and ends the search at the first number that has a
            // base. If none has one, or the read fails, nothing is told.
            if ((kept = assets::LoadDepreciationBase(db(), DepreciationKeyOf(number, name, unit))))
                return;
        }
    });
    if (kept)
        inform(assets::KeptBaseNotice(*kept));
}

// Runs an insert in fixed steps: check the input, ask the operator, settle what happens to a
// stored base, write, then tell of a base that was kept. Each step that fails or is declined ends
// it with false before anything is written, so the fields stay ready for another try.
bool EquipmentEditor::insertCards(const assets::CardValues &card, CardCommand command, const QString &question)
{
    if (!runSave(command, [&] {
            CheckCardInput(card, priceText(), command);
            checkDepreciation();
        }))
        return false;
    if (!confirm(ui::Question::Change, question))
        return false;
    // The last value marks a number that the form itself proposed and the operator left unchanged.
    // It is set for new cards only; a save-as never counts its number as a proposal.
    NewCards request{card, cardCount(), saveOptions(), baseWithCards(),
                     command == CardCommand::New && numberIsProposal(card.code())};
    bool keptBase = false;
    if (!confirmStoredBase(command, request.depreciation ? &*request.depreciation : nullptr,
                           [&] { return StoresOverDepreciation(db(), session(), request); }, &keptBase))
        return false;
    QStringList numbers;
    if (!runSave(command, [&] {
            try {
                numbers = InsertCards(db(), session(), request);
            } catch (const ProposedNumberTaken &taken) {
                // the next free number takes the place of the one taken; the operator saves again
                showProposedNumber(taken.nextNumber());
                // Thrown on so that runSave() tells it and the insert counts as failed. The field
                // already shows the next number when the operator reads the message.
                throw;
            }
        }))
        return false;
    // Reached only after the insert succeeded. The numbers come from InsertCards(), and the unit
    // is worked out as for a new card, since the typed card may not carry one.
    if (keptBase)
        tellKeptBase(numbers, card.text(QStringLiteral("name")), NewCardUnit(session(), saveOptions()));
    return true;
}

bool EquipmentEditor::newCards()
{
    return insertCards(typedCard(NewEquipmentCard(), CardCommand::New), CardCommand::New,
                       QStringLiteral("要增加该记录吗？"));
}

bool EquipmentEditor::saveAsCards()
{
    assets::CardValues card = typedCard(loadedCard(), CardCommand::SaveAs);
    // The copy keeps the loaded card's other columns but not its identity: with id 0 and the unit
    // and vrk_guid empty, it goes in as a new card and is not taken for the one it came from.
    card.set(QStringLiteral("id"), 0);
    card.set(QStringLiteral("dwbm"), QString());
    card.set(QStringLiteral("vrk_guid"), QString());
    return insertCards(card, CardCommand::SaveAs, QStringLiteral("要另存该记录吗？"));
}

bool EquipmentEditor::deleteCard()
{
    // An id of 0 stands for no loaded card here, in modifyCard(), in cardUnit() and in the
    // coupling of the dates.
    if (loadedCard().id() == 0) {
        inform(QStringLiteral("请选择要删除的记录！"));
        return false;
    }
    if (!confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？")))
        return false;
    return run([this] { DeleteCard(db(), session(), loadedCard()); });
}

bool EquipmentEditor::modifyCard()
{
    if (loadedCard().id() == 0) {
        inform(QStringLiteral("请选择要修改的设备！"));
        return false;
    }
    // The card as loaded, not as stored now: the save compares the two, so that it never writes
    // over (or records as this operator's) what another workstation changed in the meantime.
    CardUpdate request{loadedCard(), typedCard(loadedCard(), CardCommand::Modify), changeTable(), saveOptions(), std::nullopt};
    // All checks come before the question, so the operator is not asked to confirm input that
    // would then be refused. The loaded card's own id goes to CheckNumberFree(), so a card that
    // keeps its number does not clash with itself.
    if (!runSave(CardCommand::Modify, [&] {
            CheckCardInput(request.typed, priceText(), CardCommand::Modify);
            CheckNumberFree(db(), request.typed.code(), loadedCard().id());
            checkDepreciation();
        }))
        return false;
    if (!confirm(ui::Question::Change, QStringLiteral("要修改该记录吗？")))
        return false;
    // Hands the save two things about depreciation: the figures now on the page and, as loaded,
    // the base last read for this card. The second stays empty if that read failed.
    request.depreciation = baseWithCards();
    if (request.depreciation)
        request.depreciation->loaded = m_loadedBase;
    bool keptBase = false;
    if (!confirmStoredBase(CardCommand::Modify, request.depreciation ? &*request.depreciation : nullptr,
                           [&] { return StoresOverDepreciation(db(), request); }, &keptBase))
        return false;
    if (!runSave(CardCommand::Modify, [&] { UpdateCard(db(), session(), request); }))
        return false;
    // The base is looked up under the number and name as just typed, but under the unit of the
    // stored card, which the form does not let the operator type.
    if (keptBase)
        tellKeptBase({request.typed.code().trimmed()}, request.typed.text(QStringLiteral("name")),
                     request.stored.unit());
    return true;
}

// ---------------------------------------------------------------------------------- depreciation page

QString EquipmentEditor::cardUnit() const
{
    // A loaded card keeps the unit it was stored with, whatever unit is current; a new one takes
    // the unit an insert would give it. The depreciation key and the shares both rely on this.
    return loadedCard().id() != 0 ? loadedCard().unit() : NewCardUnit(session(), saveOptions());
}

// Saves the depreciation page alone, without the card. The key comes from the number and name in
// the fields and from cardUnit(); the date comes from accountdate and the department from edlydw,
// because both stand on the basic page.
void EquipmentEditor::saveDepreciation()
{
    const QString number = code->text().trimmed();
    const DepreciationKey key = DepreciationKeyOf(number, edname->text(), cardUnit());
    DepreciationBase base = depreciation->base();
    base.qydate = ui::DateText(accountdate);
    bool stored = false;
    if (!run([&] {
            // The figures are checked only when there are some and a number to store them under;
            // CheckDepreciationStorable() then runs in either case. All of this happens before the
            // question is put.
            if (!depreciation->storesNothing() && !number.isEmpty())
                assets::CheckDepreciationInput(depreciation->texts(), depreciation->setup().formats);
            base.office = FindOffice(db(), session().CurUnitCode, edlydw->currentText()).value_or(QString());
            assets::CheckDepreciationStorable(key, base);
            // Decides which question is asked and is passed on to the save, so that what is
            // written matches what the operator agreed to.
            stored = assets::HasDepreciationBase(db(), key);
        }))
        return;
    if (!confirm(ui::Question::Change, stored ? QStringLiteral("要修改折旧资料吗？") : QStringLiteral("是否要保存折旧资料?")))
        return;
    QString notice;
    // Null when no base has been read for a loaded card, as on a new one. Otherwise it points into
    // m_loadedBase itself, not at a copy.
    assets::LoadedBase *loaded = m_loadedBase ? &*m_loadedBase : nullptr;
    if (run([&] { notice = assets::SaveDepreciationBase(db(), key, base, stored, {}, loaded); }) && !notice.isEmpty())
        inform(notice);
}

void EquipmentEditor::printDepreciationCard()
{
    assets::DepreciationCardHeader header = depreciation->cardHeader(
        m_setup.depreciationCardTitle, code->text().trimmed(), edname->text(), session().CurUserName);
    // A loaded card prints for the unit it belongs to; for a new one the header keeps what the
    // page put there.
    if (loadedCard().id() != 0)
        header.dwbm = loadedCard().unit();
    run([&] { preview(assets::DepreciationCardDocument(db(), header)); });
}

void EquipmentEditor::connectShares()
{
    // The panel receives functions, not values, so it reads number, name, price and unit as they
    // stand when it asks, including edits made after the panel was connected.
    shares->setSources(
        [this] {
            return assets::SharedCard{code->text().trimmed(), edname->text(), classifyno->text().trimmed(), price->text(),
                                      cardUnit()};
        },
        [this] { return depreciation->rzyz_edit->text(); });
    // Copied once from the chooser; departments added to edlydw later do not reach the panel
    // unless this runs again.
    QStringList departments;
    for (int i = 0; i < edlydw->count(); ++i)
        departments << edlydw->itemText(i);
    shares->setDepartments(departments);
}

// ---------------------------------------------------------------------------------- prints and other forms

assets::CardPrint EquipmentEditor::cardPrint(EquipmentCardKind kind) const
{
    // Starts from an empty new card, so the print shows what stands in the fields and nothing else
    // of the loaded card. The qualified call takes this class's typedCard() even where a subclass
    // has its own; a subclass with other values can use the overload below.
    return cardPrint(kind, {EquipmentEditor::typedCard(NewEquipmentCard(), CardCommand::New), price->text()});
}

assets::CardPrint EquipmentEditor::cardPrint(EquipmentCardKind kind, const CardPrintValues &values) const
{
    // The unit line follows the session's current unit, not the unit stored on the card.
    return EquipmentCardPrint(kind, values, PrintedUnitOf(db(), session().CurUnitCode).line(), session().CurUserName);
}

void EquipmentEditor::openAccessories()
{
    openCommand(QStringLiteral("设备附件管理"));
    // Cards may have changed by the time openCommand() returns, so the hint is built again;
    // openQuery() does the same.
    refreshHint();
}

void EquipmentEditor::openQuery()
{
    openCommand(QStringLiteral("设备单项查询"));
    refreshHint();
}

}  // namespace quorin::equipment

#include "moc_EquipmentEditor.cpp"
