/*
 * Builds the land card's input page and its depreciation page and moves card data between them and
 * the land logic. A loaded row is spread over the field list, two small grids, a check box and the
 * depreciation page. On the way back typedTexts() gathers the inputs, depreciation apart, into one
 * map from column to text, which adding, saving as, modifying and printing share. Depreciation is
 * saved separately, at the request of its own page, against the base stored for the card's key;
 * m_loadedBase remembers what was found at loading and is dropped when the fields are cleared.
 */
#include "assets/other/forms/LandTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/common/forms/CardPanels.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/forms/GridCells.h"
#include "assets/other/forms/Frm_qtgl.h"
#include "assets/other/logic/LandPrints.h"
#include "assets/other/logic/OtherCards.h"
#include "assets/other/logic/OtherClassTrees.h"
#include "assets/other/logic/OtherRegister.h"
#include "core/util/Text.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

const QString kLandKey = u"td"_s;
const QString kDepreciating = u"该设备正在计提折旧中"_s;

// Widget names end in the tab's key, so the column "code" gives "code_td".
QString suffixed(const QString &column)
{
    return column + u"_"_s + kLandKey;
}

// A money cell of a loaded card as the funding grid shows it.
QString fundText(const assets::CardValues &card, const QString &column)
{
    return DecimalText(card.value(column).toDouble(), 2);
}

}  // namespace

// Both pages must be built before connectRules(), which uses code, name, total and the
// depreciation page, and before clearFields(), which empties the funding grid.
LandTab::LandTab(TFrm_qtgl &form, QWidget *parent) : OtherTab(form, kLandKey, parent)
{
    setObjectName(u"LandTab"_s);
    setClassTree(OtherClassTree(OtherTree::Land));
    PageControl_td = new QTabWidget;
    PageControl_td->setObjectName(u"PageControl_td"_s);
    PageControl_td->addTab(buildBasicPage(), u"基本资料"_s);
    PageControl_td->addTab(buildDepreciationPage(), u"折旧信息"_s);
    setFieldsPage(PageControl_td);
    connectRules();
    // Today is set once, here: both dates are marked as kept in the field list, so the clearing
    // below and later ones leave them standing.
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    clearFields();
}

LandTab::~LandTab() = default;

// ---------------------------------------------------------------------------------- building

QWidget *LandTab::buildBasicPage()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    auto *holder = new QWidget;
    holder->setObjectName(u"TabSheet_basic_td"_s);
    auto *column = new QVBoxLayout(holder);
    auto *page = new QWidget(holder);
    page->setObjectName(u"Panel_fields_td"_s);

    // Made ahead of the field list because its Field entry carries the finished widget instead of
    // asking for one to be made.
    sjgc = new QCheckBox(u"为省级公产"_s);
    sjgc->setObjectName(suffixed(u"sjgc"_s));
    // Shortens the common case: f("area", label, W::Line) makes a field for column "area" with the
    // widget name "area_td", no choices, and not kept when the card is cleared.
    auto f = [](const QString &column, const QString &label, W widget = W::ByKind, const QStringList &items = {},
                bool kept = false) { return Field{column, suffixed(column), label, widget, items, kept}; };
    // In the page's order; then the columns carried with the card, not shown, and those the
    // panels hold. Clearing keeps the use condition, using unit, use direction, voucher,
    // certificate area, procurement, certificate, dates and operator.
    const QList<Field> fields{
        f(u"classifyno"_s, u"分 类 号"_s),
        f(u"code"_s, u"编    号"_s),
        f(u"name"_s, u"名    称"_s),
        f(u"earthcard"_s, u"土地证号"_s),
        f(u"area"_s, u"使用面积"_s, W::Line),
        f(u"gyft"_s, u"共有分摊"_s, W::Line),
        f(u"usermj"_s, u"土地证面积"_s, W::Line, {}, true),
        f(u"total"_s, u"价    值"_s, W::Line),
        // the way of acquisition returns to its default, 购置
        Field{u"tdly"_s, suffixed(u"tdly"_s), u"取得方式"_s, W::Chooser,
              {u"购置"_s, u"调拨"_s, u"捐赠"_s, u"划拨"_s, u"置换"_s, u"其他"_s}, false, u"购置"_s},
        f(u"cqr"_s, u"产 权 人"_s),
        f(u"usekind"_s, u"使用方向"_s, W::Chooser, {u"经营"_s, u"其他"_s}, true),
        f(u"field3"_s, u"凭 证 号："_s, W::Line, {}, true),
        f(u"purchase_name"_s, u"采购项目名"_s, W::Line, {}, true),
        f(u"address"_s, u"地    址"_s),
        f(u"rjl"_s, u"容 积 率"_s, W::Line),
        f(u"jzmd"_s, u"建筑密度"_s, W::Line),
        f(u"field2"_s, u"土地用途"_s, W::Chooser,
          {u"生产用地"_s, u"交通邮电用地"_s, u"办公及业务用地"_s, u"市政公用设施用地"_s, u"生活及服务业用地"_s,
           u"科学研究用地"_s, u"文教、体育及医疗卫生用地"_s, u"特殊用地"_s, u"其他用地"_s}),
        f(u"zd1"_s, u"使用状况"_s, W::Chooser, {u"在用"_s, u"未使用"_s, u"不需用"_s}, true),
        f(u"zd2"_s, u"使用单位"_s, W::Chooser, {}, true),
        f(u"optioner"_s, u"录 入 员"_s, W::Line, {}, true),
        f(u"accountdate"_s, u"启用时间"_s, W::ByKind, {}, true),
        f(u"optiondate"_s, u"登记日期"_s, W::ByKind, {}, true),
        Field{u"sjgc"_s, suffixed(u"sjgc"_s), u" "_s, W::ByKind, {}, true, {}, false, 0, 100, sjgc},
        f(u"abstract"_s, u"摘    要"_s, W::Memo),
        // carried, not shown: the second-level department; the certificate and procurement panels'
        f(u"field1"_s, {}, W::Chooser),
        f(u"syqr"_s, {}, W::Line, {}, true),
        f(u"fzrq"_s, {}, W::Line, {}, true),
        f(u"zshm"_s, {}, W::Line, {}, true),
        f(u"purchase_code"_s, {}, W::Line, {}, true),
        f(u"purchase_type"_s, {}, W::Chooser, {u"政府集中采购"_s, u"部门集中采购"_s, u"分散采购"_s, u"其他"_s}, true),
    };
    // The widgets exist only from here on, so the typed members are looked up by column after this
    // call.
    cardFields().build(LandCardTable(), fields, page);
    code = cardFields().as<QLineEdit>(u"code"_s);
    name = cardFields().as<QLineEdit>(u"name"_s);
    total = cardFields().as<QLineEdit>(u"total"_s);
    optioner = cardFields().as<QLineEdit>(u"optioner"_s);
    // The name is not typed: activated() writes the session's user into it, and typedTexts()
    // leaves it out.
    optioner->setReadOnly(true);
    zd2 = cardFields().as<QComboBox>(u"zd2"_s);
    // chosen from the unit list, not typed
    zd2->lineEdit()->setReadOnly(true);
    usekind = cardFields().as<QComboBox>(u"usekind"_s);
    optiondate = cardFields().as<ui::DateInput>(u"optiondate"_s);
    accountdate = cardFields().as<ui::DateInput>(u"accountdate"_s);
    // the areas and the value take digits and a point only
    for (const QString &figure : {u"area"_s, u"gyft"_s, u"usermj"_s, u"total"_s}) {
        // The pattern governs characters, not form: "12.5", an empty text and "1.2.3" all match,
        // while a minus sign or an exponent cannot be typed.
        auto *edit = cardFields().as<QLineEdit>(figure);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), edit));
    }
    // Has to follow the field list's build, since the panels take over some of its inputs and hang
    // buttons on others.
    buildPanels(page);

    column->addWidget(new QLabel(u"(单位：平方米 、元)"_s, holder));
    column->addWidget(page, 1);
    auto *commands = new QHBoxLayout;
    Btn_other = ui::CommandButton(u"Btn_other_td"_s, u"其他信息"_s, holder);
    Btn_print = ui::CommandButton(u"Btn_print_td"_s, u"清查卡片"_s, holder);
    commands->addStretch(1);
    commands->addWidget(Btn_other);
    commands->addWidget(Btn_print);
    column->addLayout(commands);
    connect(Btn_other, &QPushButton::clicked, this, [this] { togglePanel(Panel_other); });
    connect(Btn_print, &QPushButton::clicked, this, &LandTab::printCard);

    QList<QWidget *> inputs;
    for (const auto &[columnName, widget] : cardFields().columns()) {
        // The memo and the read-only operator stay out of the Enter chain. isHidden() asks whether
        // a widget was itself hidden; isVisible() would be false for all of them here, because the
        // page is not on screen yet. The certificate inputs, shown explicitly inside their closed
        // panel, therefore still count.
        if (!qobject_cast<QPlainTextEdit *>(widget) && widget != optioner && !widget->isHidden())
            inputs << widget;
    }
    moveOnEnter(inputs);
    return holder;
}

void LandTab::buildPanels(QWidget *page)
{
    Panel_other = assets::PopupPanel("Panel_other_td", u" 其他信息输入："_s, page);
    StringGrid_other = new QTableWidget(Panel_other);
    StringGrid_other->setObjectName(u"StringGrid_other_td"_s);
    const QList<assets::GridCellColumn> &otherCells = assets::OtherInformationCellColumns();
    // The same column list that lays out this grid and sets its editable cells also drives
    // loadRow(), typedTexts() and bindFields(), so a cell added to the list is loaded, saved and
    // bound together.
    assets::ApplyGridLayout(StringGrid_other,
                            assets::LoadGridLayoutFile(assets::OtherInformationLayoutFile(),
                                                       assets::DefaultOtherInformationLayout(), otherCells),
                            assets::EditableCells(otherCells));
    // the grid's six columns share the page's width, so the values' column stays in sight
    StringGrid_other->setMinimumWidth(0);
    Panel_other->layout()->addWidget(StringGrid_other);
    QPushButton *otherOk = ui::CommandButton(u"Button_otherok_td"_s, u"确  定"_s, Panel_other);
    Panel_other->layout()->addWidget(otherOk);
    // Confirming only hides the panel. The cells are read when the card is saved, whether the
    // panel is open or closed, so there is nothing to commit here.
    connect(otherOk, &QPushButton::clicked, Panel_other, &QWidget::hide);

    // The value cell is handed over besides the funding columns because it mirrors the card's
    // value: connectRules() and loadRow() fill it.
    const assets::FundingPanel funding = assets::BuildFundingPanel(
        page, "Panel_fund_td", "StringGrid_fund_td", "Button_fundok_td",
        assets::LoadGridLayoutFile(assets::ShortFundingLayoutFile(), assets::DefaultShortFundingLayout(),
                                   LandFundingCellColumns(), {assets::kFundingValueCell}),
        assets::EditableCells(LandFundingCellColumns()));
    Panel_fund = funding.panel;
    StringGrid_fund = funding.grid;

    Panel_cert = assets::PopupPanel("Panel_cert_td", u"权属信息"_s, page);
    auto *heading = new QLabel(u"权属证书"_s, Panel_cert);
    Panel_cert->layout()->addWidget(heading);
    auto *certificate = new QGridLayout;
    const QList<QPair<QString, QString>> certificateFields{
        {u"syqr"_s, u"所有权人："_s}, {u"fzrq"_s, u"发证日期："_s}, {u"zshm"_s, u"证书号码："_s}};
    for (int row = 0; row < certificateFields.size(); ++row) {
        QWidget *input = field(certificateFields.at(row).first);
        // The input was built with the other fields and moves here. Qt hides a widget whose parent
        // changes, so without the show() below it would stay invisible when the panel opens. The
        // field list still refers to the same widget.
        input->setParent(Panel_cert);
        input->show();
        certificate->addWidget(new QLabel(certificateFields.at(row).second, Panel_cert), row, 0);
        certificate->addWidget(input, row, 1);
    }
    // QLayout itself has no addLayout(), hence the cast; it relies on PopupPanel() giving the
    // panel a vertical box layout.
    qobject_cast<QVBoxLayout *>(Panel_cert->layout())->addLayout(certificate);
    QPushButton *certOk = ui::CommandButton(u"Button_certok_td"_s, u"确  定"_s, Panel_cert);
    Panel_cert->layout()->addWidget(certOk);
    connect(certOk, &QPushButton::clicked, Panel_cert, &QWidget::hide);

    // The panel works on the field list's own widgets, not on copies, so the procurement columns
    // are still read along with the other fields.
    Panel_purchase = assets::BuildPurchasePanel(page, cardFields().as<QLineEdit>(u"purchase_code"_s),
                                                cardFields().as<QComboBox>(u"purchase_type"_s),
                                                cardFields().as<QLineEdit>(u"purchase_name"_s));

    connect(cardFields().addButton(u"earthcard"_s, u"…"_s), &QPushButton::clicked, this, [this] { togglePanel(Panel_cert); });
    connect(cardFields().addButton(u"total"_s, u"…"_s), &QPushButton::clicked, this, [this] { togglePanel(Panel_fund); });
    connect(cardFields().addButton(u"purchase_name"_s, u"…"_s), &QPushButton::clicked, this,
            [this] { togglePanel(Panel_purchase); });
}

QWidget *LandTab::buildDepreciationPage()
{
    auto *holder = new QWidget;
    holder->setObjectName(u"TabSheet_zj_td"_s);
    auto *layout = new QVBoxLayout(holder);
    assets::DepreciationPageSetup setup;
    setup.kind = u"设备"_s;   // the page's captions: "设备编号：", "设备名称："
    setup.formats = LandDepreciationFormats();
    setup.recomputeOn << assets::DepreciationInput::Accrued;
    setup.departmentAccounting = false;
    depreciation = new assets::DepreciationPage(setup, holder);
    depreciation->setObjectName(u"DepreciationPage_td"_s);
    // Emptied first because addItems() appends: without it the land choices would follow whatever
    // the page already offers.
    depreciation->zjfs_combobox->clear();
    depreciation->zjfs_combobox->addItems({u"直接购入"_s, u"投资者投入"_s, u"融资租入"_s, u"调入"_s, u"接受捐赠"_s, u"盘盈"_s,
                                           u"重（评）估增值"_s, u"预入库"_s, u"自建"_s});
    Label_zjstate = new QLabel(holder);
    Label_zjstate->setObjectName(u"Label_zjstate_td"_s);
    Label_zjstate->setStyleSheet(u"color: blue"_s);
    layout->addWidget(Label_zjstate);
    layout->addWidget(depreciation, 1);
    // The page only asks for the save; the tab does it, since the key, the date, the department
    // and the class code come from the card's own fields.
    connect(depreciation, &assets::DepreciationPage::saveRequested, this, &LandTab::saveDepreciation);
    return holder;
}

void LandTab::connectRules()
{
    // the depreciation page shows the card's number and name, and its book value follows the value
    auto showCard = [this] { depreciation->showCard(code->text(), name->text()); };
    connect(code, &QLineEdit::textChanged, this, showCard);
    connect(name, &QLineEdit::textChanged, this, showCard);
    // textChanged fires for setText() as well as for typing, so loading or clearing a card also
    // runs this. That is why loadRow() turns to the stored depreciation only after the fields are
    // filled.
    connect(total, &QLineEdit::textChanged, this, [this](const QString &value) {
        depreciation->followPrice(value);
        setFundCell(assets::kFundingValueCell.first, assets::kFundingValueCell.second, value);
    });
}

// Keeps at most one of the four panels open: the others are closed first, then the asked one is
// closed if it was open and placed if it was not.
void LandTab::togglePanel(QWidget *panel)
{
    for (QWidget *other : {static_cast<QWidget *>(Panel_other), static_cast<QWidget *>(Panel_fund),
                           static_cast<QWidget *>(Panel_cert), static_cast<QWidget *>(Panel_purchase)}) {
        if (other != panel)
            other->hide();
    }
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    assets::PlacePanel(panel);
    // the other information takes the page's whole width, its six columns sharing it
    if (panel == Panel_other) {
        const QWidget *page = panel->parentWidget();
        // Set after PlacePanel() so that this geometry is the one that stays. The height is what
        // the panel wants, cut at the page's: a hint of 400 on a page 300 high gives 300.
        panel->setGeometry(0, 0, page->width(), qMin(panel->sizeHint().height(), page->height()));
    }
}

QString LandTab::cardTable() const
{
    return LandCardTable().table;
}

QString LandTab::otherCell(int column, int row) const
{
    // Cells are keyed column first, then row, the reverse of QTableWidget's own item(row, column).
    // A cell that is not in the map reads as an empty text.
    return assets::TableCells(StringGrid_other).value({column, row});
}

void LandTab::setOtherCell(int column, int row, const QString &text)
{
    assets::SetTableCell(StringGrid_other, {column, row}, text);
}

QString LandTab::fundCell(int column, int row) const
{
    return assets::TableCells(StringGrid_fund).value({column, row});
}

void LandTab::setFundCell(int column, int row, const QString &text)
{
    assets::SetTableCell(StringGrid_fund, {column, row}, text);
}

// ---------------------------------------------------------------------------------- modes, clearing, loading

void LandTab::clearFields()
{
    clearCardFields();
    // a card's funding never carries over to the next
    assets::ClearTableCells(StringGrid_fund, assets::EditableCells(LandFundingCellColumns()));
    // Without this, a base remembered from the previous card could still be offered to
    // saveDepreciation() as the one to write over.
    m_loadedBase.reset();
}

void LandTab::activated()
{
    optioner->setText(form().session().CurUserName);
    LandChoices choices;
    // Read at each activation for the unit the session is in at that moment, so the choices follow
    // a change of unit.
    form().run([&] { choices = LoadLandChoices(form().db(), form().session().CurUnitCode); });
    // the texts the choosers hold stay: a using unit chosen or loaded is kept
    ui::FillChooser(zd2, choices.usingUnits);
    ui::FillChooser(cardFields().as<QComboBox>(u"field1"_s), choices.secondLevel);
}

void LandTab::modeEntered(Mode entered)
{
    // The number is open for typing in whichever mode is entered, but only a new card gets one
    // proposed; the other modes keep the number shown.
    code->setEnabled(true);
    if (entered == Mode::New)
        proposeNumber();
}

void LandTab::written(Mode wrote)
{
    // a new card is followed by the next number
    if (wrote == Mode::New)
        enterMode(Mode::New);
}

void LandTab::loadRow(int id)
{
    const std::optional<assets::CardValues> card =
        readRow([&] { return LoadLand(form().db(), form().listScope(), id); }, LandCardTable().goneMessage);
    // When the row could not be read nothing has been touched yet, and the tab goes on showing
    // what it held.
    if (!card)
        return;
    showCard(*card);
    // Comes after showCard(), because the direction is shown in the form LandUseDirectionOf()
    // gives it, not as the raw stored text.
    usekind->setCurrentText(LandUseDirectionOf(card->text(u"usekind"_s)));
    // Only a stored "1" ticks the box; "0", an empty text or anything else leaves it clear.
    // typedTexts() writes the same two values back.
    sjgc->setChecked(card->text(u"sjgc"_s) == u"1"_s);
    for (const assets::GridCellColumn &c : assets::OtherInformationCellColumns())
        setOtherCell(c.column, c.row, card->text(c.cardColumn));
    for (const assets::GridCellColumn &c : LandFundingCellColumns()) {
        // Of the funding columns jiazlx alone is shown as its plain text; the others are amounts
        // and go through fundText() for two decimals.
        const bool amount = c.cardColumn != u"jiazlx"_s;
        setFundCell(c.column, c.row, amount ? fundText(*card, c.cardColumn) : card->text(c.cardColumn));
    }
    // Takes the value's text as it stands, without the two-decimal format, just as connectRules()
    // copies it while the value is being typed.
    setFundCell(assets::kFundingValueCell.first, assets::kFundingValueCell.second, card->text(u"total"_s));
    setLoadedCard(*card);
    loadDepreciation(*card);
    // Told last, after the fills above have changed the inputs, so that they do not count as the
    // operator's own typing.
    form().typedDataSaved();
}

void LandTab::loadDepreciation(const assets::CardValues &card)
{
    // The key comes from the loaded card, not from the inputs, whereas saveDepreciation() builds
    // its key from the typed number and name.
    const assets::DepreciationKey key = LandDepreciationKey(card.code(), card.text(u"name"_s), card.unit());
    std::optional<assets::DepreciationBase> base;
    // A failed read returns before the page, the state label or m_loadedBase is changed.
    if (!runHere([&] { base = assets::LoadDepreciationBase(form().db(), key); }))
        return;
    depreciation->load(base);
    // With no stored base the page starts from the card's value. With one, its stored figures
    // stand.
    if (!base)
        depreciation->followPrice(total->text());
    Label_zjstate->setText(base ? kDepreciating : QString());
    // Recorded even when no base was found, so a later save can tell "none at loading" from
    // "nothing loaded".
    m_loadedBase = assets::LoadedBase{key, base};
}

void LandTab::classChosen(const QString &nodeCode, const QString &)
{
    // The tree's node code is turned into the class code first; choosing a class changes this one
    // field and saves nothing.
    cardFields().as<QLineEdit>(u"classifyno"_s)->setText(OtherClassCode(OtherTree::Land, nodeCode));
}

// ---------------------------------------------------------------------------------- saving

QHash<QString, QString> LandTab::typedTexts() const
{
    QHash<QString, QString> texts = cardFields().texts();
    // The operator is not passed on as typed data; the writing functions receive the session
    // instead.
    texts.remove(u"optioner"_s);
    texts.insert(u"sjgc"_s, sjgc->isChecked() ? u"1"_s : u"0"_s);
    for (const auto *columns : {&assets::OtherInformationCellColumns(), &LandFundingCellColumns()}) {
        // The lists are told apart by address, which works only while LandFundingCellColumns()
        // returns a reference to one and the same list at each call.
        const QTableWidget *grid = columns == &LandFundingCellColumns() ? StringGrid_fund : StringGrid_other;
        const QHash<QString, QString> cells = assets::GridColumnTexts(*columns, assets::TableCells(grid));
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            texts.insert(it.key(), it.value());
    }
    return texts;
}

void LandTab::bindFields()
{
    // Binding ties a column name to the widget that stands for it. A grid column leads to its
    // whole grid, since a cell is not a widget of its own.
    for (const auto &[column, widget] : cardFields().columns())
        form().bindField(column, widget);
    for (const assets::GridCellColumn &c : assets::OtherInformationCellColumns())
        form().bindField(c.cardColumn, StringGrid_other);
    for (const assets::GridCellColumn &c : LandFundingCellColumns())
        form().bindField(c.cardColumn, StringGrid_fund);
    // the depreciation page's refusals name its figures, and the card's number so
    form().bindField(u"fixtureno"_s, code);
    for (const QString &column : {u"source"_s, u"czl"_s, u"cz"_s, u"ljzj"_s, u"nzjl"_s, u"monthzje"_s, u"lastdate"_s})
        form().bindField(column, depreciation->fieldFor(column));
}

bool LandTab::checkThenWrite(LandCommand command, const QString &question,
                             const std::function<void(const QHash<QString, QString> &)> &write)
{
    // Taken once, so the check and the write see the same texts even though the question comes
    // between them. Both callbacks hold them by reference, so the base must run them before it
    // returns.
    const QHash<QString, QString> texts = typedTexts();
    return OtherTab::checkThenWrite([&] { CheckLandSave(form().db(), form().session(), texts, command, loadedCard()); },
                                    question, [&] { write(texts); });
}

bool LandTab::addCards()
{
    return checkThenWrite(LandCommand::Add, u"要增加该记录吗？"_s,
                          [this](const QHash<QString, QString> &texts) { AddLand(form().db(), form().session(), texts); });
}

bool LandTab::saveAsCards()
{
    // The loaded card takes part in the check but is not handed to the write, which gets the typed
    // texts alone.
    return checkThenWrite(LandCommand::SaveAs, u"要另存该记录吗？"_s,
                          [this](const QHash<QString, QString> &texts) { SaveLandAs(form().db(), form().session(), texts); });
}

bool LandTab::modifyCard()
{
    return checkThenWrite(LandCommand::Modify, u"要修改该记录吗？"_s, [this](const QHash<QString, QString> &texts) {
        // The write gets the card as it was loaded beside the new texts, so the row to change is
        // known even when the number was retyped.
        UpdateLand(form().db(), form().session(), loadedCard(), texts);
    });
}

bool LandTab::deleteCard()
{
    // Works from the loaded card alone; changes typed on the page since then play no part.
    return deleteLoaded(loadedCard().id(), [this] { DeleteLand(form().db(), form().session(), loadedCard()); });
}

// ---------------------------------------------------------------------------------- depreciation, print

QString LandTab::cardUnit() const
{
    // An id of 0 means that no card is loaded; a card still being entered then belongs to the
    // session's current unit.
    return loadedCard().id() != 0 ? loadedCard().unit() : form().session().CurUnitCode;
}

// Checks that a base can be stored and looks for an existing one, asks the operator, and only then
// writes. Each refusal or "否" leaves before SaveLandDepreciation(), with the stored base
// unchanged.
void LandTab::saveDepreciation()
{
    const assets::DepreciationKey key = LandDepreciationKey(code->text(), name->text(), cardUnit());
    assets::DepreciationBase base = depreciation->base();
    // The start date and the department are taken from the card's registration date and using
    // unit, replacing whatever the page's base holds for them.
    base.qydate = ui::DateText(optiondate);
    base.office = zd2->currentText();
    const assets::DepreciationFormats formats = depreciation->setup().formats;
    std::optional<assets::DepreciationBase> stored;
    if (!runHere([&] {
            // Both steps share one guarded run: a key or base that cannot be stored throws before
            // the database is asked.
            assets::CheckDepreciationStorable(key, base);
            stored = assets::LoadDepreciationBase(form().db(), key);
        })) {
        // A missing number has to be typed on the basic page, which is tab 0, so the operator is
        // taken there.
        if (key.drinum.isEmpty())
            PageControl_td->setCurrentIndex(0);
        return;
    }
    if (stored) {
        // "否" keeps the stored base as it is: no second base is written for the card
        if (!form().confirm(ui::Question::Change, u"要修改折旧资料吗？"_s)) {
            form().inform(assets::KeptBaseNotice(*stored));
            return;
        }
        // For a stored base the input is checked after the question, so "否" works even with
        // unfinished figures. A first base is checked before the question, so only acceptable
        // input is asked about.
        if (!runHere([&] { assets::CheckDepreciationInput(depreciation->texts(), formats); }))
            return;
    } else {
        if (!runHere([&] { assets::CheckDepreciationInput(depreciation->texts(), formats); }))
            return;
        if (!form().confirm(ui::Question::Change, u"是否要保存折旧资料?"_s))
            return;
    }
    // the base the tab loaded is the one a save writes over, while it is the same card's
    assets::LoadedBase *loaded = nullptr;
    // Number and unit must both match; the name is not compared. If card 1001 was loaded and the
    // number is now 1002, the remembered base is another card's and a null pointer is passed.
    if (m_loadedBase && m_loadedBase->key.drinum == key.drinum && m_loadedBase->key.dwbm == key.dwbm)
        loaded = &*m_loadedBase;
    const QString classCode = cardFields().as<QLineEdit>(u"classifyno"_s)->text();
    QString notice;
    if (!runHere([&] { notice = SaveLandDepreciation(form().db(), key, base, stored.has_value(), classCode, loaded); }))
        return;
    // Reached only after a successful save, so the label does not claim depreciation for a card
    // whose save was refused.
    Label_zjstate->setText(kDepreciating);
    if (!notice.isEmpty())
        form().inform(notice);
}

void LandTab::printCard()
{
    // Prints what the page shows now, edits not yet saved included. The preview opens only if the
    // document could be laid out.
    const QHash<QString, QString> texts = typedTexts();
    report::LaidOutDocument document;
    if (runHere([&] { document = LandInventoryCardDocument(texts); }))
        form().preview(document);
}

}  // namespace quorin::other

#include "moc_LandTab.cpp"
