/*
 * Registers book cards on the shared card editor frame. The constructor builds the fields, the
 * class tree and the entry-kind row, fills the choosers, and only then connects the rules that let
 * one field follow another. The fields and the funding grid together are the working copy: loading
 * a card writes into them, and saving and printing read them back through typedTexts. Every save
 * goes through checkThenWrite, which checks, asks, then writes. Funding amounts move between grid
 * and card through one shared column map, so loading and saving must both keep to it.
 */
#include "assets/books/forms/Frm_tsgl.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/books/logic/BookCards.h"
#include "assets/common/forms/CardFields.h"
#include "assets/common/forms/ClassTreeItems.h"
#include "assets/common/forms/CardPanels.h"
#include "assets/common/forms/GridCells.h"
#include "core/util/Text.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

const QString kTsglOwnUnit = u"00000.本单位"_s;
// The caption does double duty: buildFields gives it to the amount field and then finds that
// field's label by this same text. A different literal in either place would leave Label_total
// unset, and the entry-kind switch writes to that label.
const QString kBatchCaption = u"金    额："_s;
const QString kSingleCaption = u"单    价："_s;

// A free function because its result goes into the base constructor's arguments, before any member
// of the form exists.
assets::CardEditorBase::CardKind tsglKind()
{
    assets::CardEditorBase::CardKind kind{BookKind(), u"请选择设备！"_s, u"无修改记录"_s};
    kind.statusBar = u"StB_tsgl"_s;
    kind.logCommand = u"SpeedButton4"_s;
    kind.logCaption = u"日志查看"_s;
    kind.logPanel = u"Panel2"_s;
    kind.logExit = u"SpeedButton1"_s;
    kind.printCaption = u"打卡片"_s;
    return kind;
}

}  // namespace

TFrm_tsgl::TFrm_tsgl(const ui::FormContext &context, QWidget *parent) : CardEditorBase(context, tsglKind(), parent)
{
    setObjectName(u"Frm_tsgl"_s);
    setWindowTitle(u"图书登记"_s);

    // The fields come first: buildEntryKind's switch changes Label_total, and connectRules later
    // hangs on the field pointers and on m_enterFields, both of which are set in buildFields.
    buildFields();
    setCataloguePage(buildTree());
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertWidget(1, buildEntryKind());

    // the three cards of the values on screen, each in the preview
    addPrintMenu({{"N1", u"资产清查卡片"_s, [this] { printCard(BookPrint::InventoryCard); }},
                  {"N2", u"图书管理卡"_s, [this] { printCard(BookPrint::ManagementCard); }},
                  {"N3", u"图书增加单"_s, [this] { printCard(BookPrint::AdditionNote); }}});

    // the book shown put to operating use: its contracts
    connect(addCommand(u"Button_fzj"_s, u"非转经"_s), &QPushButton::clicked, this, [this] { openOperatingUse(); });

    // The id column is hidden, not left out, because a chosen row is read back by its id in
    // cardListRowChosen.
    cardListModel()->setCaptions({{u"code"_s, u"编号"_s}, {u"name"_s, u"图书名称"_s}});
    cardList()->setColumnVisible(u"id"_s, false);
    setMainList(cardList());

    addGuidance({u"1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"_s,
                 u"2.(1)新增：输入新增数据；(2)删除/修改：在左列表中选择要删除/修改的记录；(3)保存结果。"_s});

    // Filled before the defaults are set, so that a default is put into a chooser that already has
    // its list.
    fillChoosers();
    connectRules();
    classify->setCurrentText(u"中文图书"_s);
    ComboBox_mode->setCurrentText(u"新购"_s);
    zd3->setCurrentText(u"无产权"_s);
    for (ui::DateInput *date : {buydate, accountdate, optiondate})
        date->setDate(QDate::currentDate());
    // This comes after the defaults because book kind, way of acquisition, property form and dates
    // are among the fields that clearing keeps. The call also puts the first proposed number into
    // the form.
    clearFields();
    modeEntered(Mode::New);
}

TFrm_tsgl::~TFrm_tsgl() = default;

// ---------------------------------------------------------------------------------- building

void TFrm_tsgl::buildFields()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    auto *page = new QWidget;
    page->setObjectName(u"TabSheet1"_s);
    // A spin box holds its value within its range, so with a minimum of 1 a card can never be
    // entered with a quantity of zero, even when the operator types 0.
    Field quantity{u"num"_s, u"num"_s, u"数    量："_s, W::Spin, {}, false, u"1"_s};
    quantity.minimum = 1;
    quantity.maximum = 100000000;
    // In the page's order; then the columns carried with the card, not shown. Clearing keeps the
    // book kind, book type, way of acquisition, property-right form, storage place, procurement
    // and dates; the quantity returns to 1.
    buildFieldList(
        BookCardTable(),
        {
            Field{u"classifyno"_s, u"classifyno"_s, u"分 类 号："_s},
            Field{u"name"_s, u"name"_s, u"书    名："_s},
            Field{u"code"_s, u"code"_s, u"编    号："_s},
            Field{u"classify"_s, u"classify"_s, u"图书分类："_s, W::Chooser,
                  {u"中文图书"_s, u"港台版图书"_s, u"外文图书"_s, u"中文报刊"_s, u"港台版报刊"_s, u"外文报刊"_s,
                   u"音像资料"_s, u"微缩资料"_s, u"光盘资料"_s},
                  true},
            Field{u"version"_s, u"version"_s, u"版    本："_s, W::Chooser, {u"原版"_s}},
            Field{u"tsdx"_s, u"tsdx"_s, u"图书类型："_s, W::Chooser, {u"学生图书"_s, u"教师图书"_s, u"电子图书"_s, u"其他"_s}, true},
            Field{u"mode"_s, u"ComboBox_mode"_s, u"取得方式："_s, W::Chooser,
                  {u"购置"_s, u"调拨"_s, u"捐赠"_s, u"划拨"_s, u"置换"_s, u"其他"_s}, true},
            quantity,
            Field{u"total"_s, u"total"_s, kBatchCaption},
            Field{u"buydate"_s, u"buydate"_s, u"购置日期："_s, W::ByKind, {}, true},
            Field{u"optiondate"_s, u"optiondate"_s, u"登记日期："_s, W::ByKind, {}, true},
            Field{u"office"_s, u"office"_s, u"使用部门："_s, W::Chooser},
            Field{u"username"_s, u"username"_s, u"购 置 人："_s},
            Field{u"dutyman"_s, u"dutyman"_s, u"保 管 人："_s},
            Field{u"depotno"_s, u"depotno"_s, u"验 收 人："_s},
            Field{u"voucher"_s, u"voucher"_s, u"凭 证 号："_s},
            Field{u"invoice"_s, u"invoice"_s, u"发 票 号："_s},
            Field{u"field1"_s, u"field1"_s, u"著    者："_s},
            Field{u"field2"_s, u"field2"_s, u"出 版 者："_s},
            Field{u"field3"_s, u"field3"_s, u"页    数："_s},
            Field{u"account"_s, u"account"_s, u"现    状："_s, W::Chooser,
                  {u"在用"_s, u"未使用"_s, u"不需用"_s, u"有帐无物(盘亏)"_s, u"有物无帐(盘盈)"_s, u"未验收入库"_s}},
            Field{u"zd2"_s, u"zd2"_s, u"存放位置："_s, W::ByKind, {}, true},
            Field{u"zd3"_s, u"zd3"_s, u"产权形式："_s, W::Chooser, {u"无产权"_s, u"有产权"_s}, true},
            Field{u"purchase_name"_s, u"Purchase_name"_s, u"采购项目名称："_s, W::ByKind, {}, true},
            Field{u"abstract"_s, u"abstract"_s, u"摘    要："_s, W::Memo},
            Field{u"accountdate"_s, u"accountdate"_s, {}, W::ByKind, {}, true},
            Field{u"field4"_s, u"field4"_s, {}},
            Field{u"zd1"_s, u"zd1"_s, {}},
            Field{u"classifyno_qt"_s, u"classifyno_qt"_s, {}},
            Field{u"purchase_code"_s, u"Purchase_code"_s, {}, W::ByKind, {}, true},
            Field{u"purchase_type"_s, u"Purchase_type"_s, {}, W::Chooser,
                  {u"政府集中采购"_s, u"部门集中采购"_s, u"分散采购"_s, u"其他"_s}, true},
        },
        page);
    // The members are shortcuts to editors the field list created. The lookup goes by the first
    // name of a Field, the column, not by the widget's object name: the way of acquisition is
    // found under "mode" although its widget is ComboBox_mode. The type asked for must match the
    // widget kind given in the list above.
    const assets::CardFieldList &fields = fieldList();
    classifyno = fields.as<QLineEdit>(u"classifyno"_s);
    name = fields.as<QLineEdit>(u"name"_s);
    code = fields.as<QLineEdit>(u"code"_s);
    classify = fields.as<QComboBox>(u"classify"_s);
    version = fields.as<QComboBox>(u"version"_s);
    tsdx = fields.as<QComboBox>(u"tsdx"_s);
    ComboBox_mode = fields.as<QComboBox>(u"mode"_s);
    num = fields.as<QSpinBox>(u"num"_s);
    num->setSuffix(u" 册"_s);
    total = fields.as<QLineEdit>(u"total"_s);
    // Keeps signs, commas and letters out of what is typed. Text set by the program, as when a
    // card is loaded, is not held back by a validator.
    total->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), total));
    buydate = fields.as<ui::DateInput>(u"buydate"_s);
    optiondate = fields.as<ui::DateInput>(u"optiondate"_s);
    office = fields.as<QComboBox>(u"office"_s);
    // chosen from the unit's departments (or set to the own unit by its button), not typed
    office->lineEdit()->setReadOnly(true);
    username = fields.as<QComboBox>(u"username"_s);
    dutyman = fields.as<QComboBox>(u"dutyman"_s);
    depotno = fields.as<QComboBox>(u"depotno"_s);
    voucher = fields.as<QLineEdit>(u"voucher"_s);
    invoice = fields.as<QLineEdit>(u"invoice"_s);
    field1 = fields.as<QLineEdit>(u"field1"_s);
    field2 = fields.as<QLineEdit>(u"field2"_s);
    field3 = fields.as<QLineEdit>(u"field3"_s);
    account = fields.as<QComboBox>(u"account"_s);
    zd2 = fields.as<QLineEdit>(u"zd2"_s);
    zd3 = fields.as<QComboBox>(u"zd3"_s);
    Purchase_name = fields.as<QLineEdit>(u"purchase_name"_s);
    abstract = fields.as<QPlainTextEdit>(u"abstract"_s);
    accountdate = fields.as<ui::DateInput>(u"accountdate"_s);
    field4 = fields.as<QComboBox>(u"field4"_s);
    zd1 = fields.as<QComboBox>(u"zd1"_s);
    classifyno_qt = fields.as<QLineEdit>(u"classifyno_qt"_s);
    Purchase_code = fields.as<QLineEdit>(u"purchase_code"_s);
    Purchase_type = fields.as<QComboBox>(u"purchase_type"_s);
    // Finds the amount's label by its caption, because that label changes its text with the entry
    // kind and must be reachable later. This has to happen before anything renames it.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == kBatchCaption) {
            Label_total = label;
            label->setObjectName(u"Label_total"_s);
        }
    }
    // The fields in which Enter moves on to the next input. The number field is missing here
    // because connectRules gives it the same filter separately. A field outside both places keeps
    // its own handling of Enter, which the multi-line memo needs for new lines.
    m_enterFields = {name,  classifyno, classify, version, num,      voucher,  invoice,  field1,
                     field2, field3,    ComboBox_mode, buydate, optiondate, username, dutyman, depotno, account};

    assets::CardFieldList &list = fieldList();
    connect(list.addButton(u"total"_s, u"…"_s), &QPushButton::clicked, this, [this] {
        // The button opens and closes the panel. It is placed anew at each opening, so it does not
        // depend on where it stood before.
        Panel_fund->setVisible(!Panel_fund->isVisible());
        if (Panel_fund->isVisible())
            assets::PlacePanel(Panel_fund);
    });
    connect(list.addButton(u"purchase_name"_s, u"…"_s), &QPushButton::clicked, this, [this] {
        Panel_purchase->setVisible(!Panel_purchase->isVisible());
        if (Panel_purchase->isVisible())
            assets::PlacePanel(Panel_purchase);
    });
    // The line edit is read-only, but that blocks only typing: setCurrentText still works, and an
    // editable combo box accepts a text that is not in its list. So the own unit can be set
    // without being one of the departments.
    connect(list.addButton(u"office"_s, u"…"_s), &QPushButton::clicked, this, [this] { office->setCurrentText(kTsglOwnUnit); });

    // BookFundingCellColumns is the single map between grid cells and card columns. It decides
    // here which cells can be edited and cleared, and later where loadCard writes and what
    // typedTexts reads. A column added to the map is therefore picked up in all these places.
    const assets::FundingPanel funding = assets::BuildFundingPanel(
        page, "Panel_fund", "StringGrid1", "Button_fundok",
        assets::LoadGridLayoutFile(BookFundingLayoutFile(), DefaultBookFundingLayout(), BookFundingCellColumns()),
        assets::EditableCells(BookFundingCellColumns()));
    Panel_fund = funding.panel;
    StringGrid1 = funding.grid;
    clearGridWithFields(StringGrid1, assets::EditableCells(BookFundingCellColumns()));
    // The panel is handed the three procurement editors themselves, so they must have been
    // assigned from the field list by now.
    Panel_purchase = assets::BuildPurchasePanel(page, Purchase_code, Purchase_type, Purchase_name);
    setCardPages(page);
}

QWidget *TFrm_tsgl::buildEntryKind()
{
    auto *row = new QWidget(this);
    row->setObjectName(u"Panel_kind"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    RadioButton4 = new QRadioButton(u"单台件"_s, row);
    RadioButton4->setObjectName(u"RadioButton4"_s);
    RadioButton5 = new QRadioButton(u"批管理"_s, row);
    RadioButton5->setObjectName(u"RadioButton5"_s);
    // Checked before the connection below is made, and the label already has the batch caption, so
    // label and button agree from the start.
    RadioButton5->setChecked(true);
    line->addWidget(RadioButton4);
    line->addWidget(RadioButton5);
    line->addStretch(1);
    // One signal is enough: the two buttons share a parent and exclude each other, so choosing
    // either one toggles RadioButton4. True shows the unit price caption, false the batch amount.
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool single) {
        Label_total->setText(single ? kSingleCaption : kBatchCaption);
    });
    return row;
}

QWidget *TFrm_tsgl::buildTree()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"TabSheet3"_s);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(panel);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    // A double click must not open an editor on a node, since chooseClass looks up the internal
    // class by the node's caption.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->addTopLevelItem(assets::ClassTreeItem(BookClassTree(), false));
    TreeView1->expandToDepth(1);
    layout->addWidget(TreeView1, 1);
    assets::OnClassChosen(TreeView1, [this](const QString &code, const QString &caption) { chooseClass(code, caption); });
    return panel;
}

// Carries a chosen class into three fields: the class number, the book kind and the internal
// class. A failed database lookup is caught here and does not undo the choice. The internal class
// is written in every case, empty if need be, so the one belonging to the class chosen before
// cannot remain on the card.
void TFrm_tsgl::chooseClass(const QString &classCode, const QString &caption)
{
    classifyno->setText(classCode);
    // the kind follows the class chosen (a higher node leaves it as it is)
    if (const QString kind = BookKindOfClass(classCode); !kind.isEmpty())
        classify->setCurrentText(kind);
    // the internal class of the catalogue row of the node's caption; none when it cannot be read
    QString internal;
    try {
        internal = assets::InternalClassOf(db(), caption);
    } catch (const db::DbError &) {
        internal.clear();
    }
    classifyno_qt->setText(internal);
}

void TFrm_tsgl::fillChoosers()
{
    // If the read fails, the choices stay empty and the lists are filled from that, so the form
    // still opens. One list of persons serves purchaser, custodian and receiver.
    BookChoices c;
    run([&] { c = LoadBookChoices(db(), session().CurUnitCode); });
    fieldList().fillCodeLists({{u"field4"_s, c.secondLevel},
                               {u"zd1"_s, c.fundings},
                               {u"username"_s, c.persons},
                               {u"dutyman"_s, c.persons},
                               {u"depotno"_s, c.persons},
                               {u"office"_s, c.departments}});
}

void TFrm_tsgl::connectRules()
{
    // the registration and booking dates follow the purchase date until they are typed
    ui::FollowDate(buydate, optiondate);
    // Both dates hang directly on the purchase date and not on each other, so typing a
    // registration date leaves the booking date following the purchase.
    ui::FollowDate(buydate, accountdate);
    // the custodian follows the purchaser the operator chose
    connect(username, &QComboBox::activated, this, [this] { dutyman->setCurrentText(username->currentText()); });
    // Both signals fire only on the operator's own action, not on setCurrentText. A loaded card
    // whose custodian differs from its purchaser therefore keeps both names. A custodian typed
    // first is replaced when the purchaser is changed afterwards.
    connect(username->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) { dutyman->setCurrentText(text); });
    // The fiscal appropriation takes the amount while it holds none or still the amount before:
    // the amount is typed key by key, and its first digit alone is no breakdown of the funds.
    connect(total, &QLineEdit::textChanged, this, [this](const QString &amount) {
        // Typing 12 into an empty amount gives "1" and then "12". At "1" the cell holds nothing
        // and takes it; at "12" the cell equals the amount before, "1", and takes "12". Had the
        // operator set the cell to 5 in between, it would match neither test and stay 5.
        const QString fiscal = cell(2, 2);
        if (!isLoading() && (assets::HoldsNoAmount(fiscal) || fiscal == m_amountBefore))
            setCell(2, 2, amount);
        // Remembered during loading too, so the first change after a card is loaded is compared
        // with that card's amount and not with an earlier one.
        m_amountBefore = amount;
    });
    for (QWidget *field : std::as_const(m_enterFields)) {
        // An editable combo box contains a line edit that can receive keys as well, so both get
        // the filter. A key taken at the first of them goes no further, and the search runs once.
        field->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(field); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
    code->installEventFilter(this);
}

// ---------------------------------------------------------------------------------- keys

bool TFrm_tsgl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // in the delete and modify modes Enter first finds the cards: by number in the number
            // field, by title in the others
            if (mode() != Mode::New) {
                if (watched == code)
                    search(BookSearch::Number, code->text());
                else
                    search(BookSearch::Title, name->text());
            }
            ui::FocusNextInput(focusWidget());
            // Enter ends here. Passed on, it would also be handled by the field or the widgets
            // around it.
            return true;
        }
    }
    return CardEditorBase::eventFilter(watched, event);
}

void TFrm_tsgl::search(BookSearch by, const QString &text)
{
    // The search uses the same unit scope as the reading of a chosen row. Widening one without the
    // other would list cards that then cannot be opened.
    searchCards(BookSearchList(by, text, unitScope()));
}

QString TFrm_tsgl::cell(int column, int row) const
{
    // The position is column first, then row, the reverse of QTableWidget's own calls. A position
    // without an entry gives an empty text.
    return assets::TableCells(StringGrid1).value({column, row});
}

void TFrm_tsgl::setCell(int column, int row, const QString &text)
{
    assets::SetTableCell(StringGrid1, {column, row}, text);
}

// ---------------------------------------------------------------------------------- modes, clearing, loading

void TFrm_tsgl::proposeNumber()
{
    // When the number cannot be read, the field keeps what it holds and its enabled state is left
    // alone.
    QString proposal;
    if (run([&] { proposal = ProposeBookNumber(db()); })) {
        code->setText(proposal);
        code->setEnabled(true);
    }
}

void TFrm_tsgl::clearFields()
{
    // The number is proposed after the clearing, which would otherwise empty the field again.
    clearLoadedCard();
    proposeNumber();
}

void TFrm_tsgl::modeEntered(Mode entered)
{
    // Modification concerns one existing card, so the batch kind is set: the amount is then
    // captioned as a total and typedSave passes Batch. The other modes leave the operator's choice
    // as it is.
    logCommand()->setVisible(entered == Mode::Modify);
    if (entered == Mode::Modify)
        RadioButton5->setChecked(true);
}

void TFrm_tsgl::loadCard(const assets::CardValues &card)
{
    clearFields();
    // The grid is filled inside loadFields, as part of the loading. The rule on the amount checks
    // isLoading, so that a loaded total does not replace the card's own fiscal share.
    loadFields(card, [&] {
        const QHash<QString, QString> texts{{u"jiazlx"_s, card.text(u"jiazlx"_s)}};
        QHash<QString, QString> cells = texts;
        for (const assets::GridCellColumn &c : BookFundingCellColumns()) {
            // All funding columns but jiazlx are amounts. They are shown with two decimals, 12.5
            // as 12.50, and a value that is no number becomes zero.
            if (c.cardColumn != QLatin1String("jiazlx"))
                cells.insert(c.cardColumn, DecimalText(card.value(c.cardColumn).toDouble(), 2));
        }
        const assets::GridCells grid = assets::GridCellsOf(BookFundingCellColumns(), cells);
        for (auto it = grid.cbegin(); it != grid.cend(); ++it)
            setCell(it.key().first, it.key().second, it.value());
    });
}

void TFrm_tsgl::cardListRowChosen(int row)
{
    const auto read = [this](int id) { return LoadBook(db(), unitScope(), id); };
    // Without a card, nothing is cleared or loaded, so the form keeps what it shows.
    if (const std::optional<assets::CardValues> card = cardOfListRow(row, read, BookCardTable().goneMessage))
        loadCard(*card);
}

// ---------------------------------------------------------------------------------- saving

QHash<QString, QString> TFrm_tsgl::typedTexts() const
{
    QHash<QString, QString> texts = fieldList().texts();
    // The reverse of the filling in loadCard. The cells are inserted after the field texts, so if
    // both ever supplied the same column, the cell's value would win.
    const QHash<QString, QString> cells = assets::GridColumnTexts(BookFundingCellColumns(), assets::TableCells(StringGrid1));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        texts.insert(it.key(), it.value());
    return texts;
}

BookSave TFrm_tsgl::typedSave() const
{
    BookSave save;
    save.texts = typedTexts();
    save.kind = RadioButton4->isChecked() ? BookEntry::SingleItems : BookEntry::Batch;
    return save;
}

bool TFrm_tsgl::checkThenWrite(BookCommand command, const QString &question, const std::function<void(const BookSave &)> &write)
{
    // The values are taken once, so what is written is exactly what was checked. The check comes
    // before the question, so the operator is not asked to confirm a save that would be refused. A
    // refusal, a "no" and a failed write all return false.
    const BookSave save = typedSave();
    if (!run([&] { CheckBookSave(db(), session(), save, command, loadedCard()); }))
        return false;
    if (!confirm(ui::Question::Change, question))
        return false;
    return run([&] { write(save); });
}

bool TFrm_tsgl::newCards()
{
    return checkThenWrite(BookCommand::New, u"要增加该记录吗？"_s,
                          [this](const BookSave &save) { InsertBooks(db(), session(), save); });
}

bool TFrm_tsgl::saveAsCards()
{
    return checkThenWrite(BookCommand::SaveAs, u"要另存该记录吗？"_s,
                          [this](const BookSave &save) { SaveBooksAs(db(), session(), save); });
}

bool TFrm_tsgl::modifyCard()
{
    if (!checkThenWrite(BookCommand::Modify, u"要修改该记录吗？"_s,
                        [this](const BookSave &save) { UpdateBook(db(), session(), loadedCard(), save); }))
        return false;
    // Dropped only after a successful write. After a refusal the card stays loaded with the typed
    // changes and can be corrected and saved again.
    dropLoadedCard();
    return true;
}

bool TFrm_tsgl::deleteCard()
{
    if (!deleteLoadedCard(loadedCard().id(), [this] { DeleteBook(db(), session(), loadedCard()); }))
        return false;
    // The card is needed until the deletion has succeeded, since both the id and the card passed
    // to DeleteBook come from it.
    dropLoadedCard();
    return true;
}

void TFrm_tsgl::openOperatingUse()
{
    // Taken from the fields on screen, not from the loaded card, so a card need not be loaded;
    // spaces alone count as empty.
    const QString classNo = classifyno->text().trimmed();
    const QString bookName = name->text().trimmed();
    const QString bookCode = code->text().trimmed();
    if (classNo.isEmpty() || bookName.isEmpty() || bookCode.isEmpty()) {
        inform(u"请选择要非转经的资产！"_s);
        return;
    }
    // The key "classify" carries the class number here, not the book kind shown in the chooser of
    // that name.
    openCommand(u"非转经资产管理"_s,
                {{u"classify"_s, classNo}, {u"name"_s, bookName}, {u"code"_s, bookCode}, {u"kind"_s, u"图书"_s}});
}

// ---------------------------------------------------------------------------------- prints

void TFrm_tsgl::printCard(BookPrint kind)
{
    // Id 0 means no card is loaded, and the current unit stands in. The texts come from the
    // screen, so changes not yet saved are printed too.
    const QString unit = loadedCard().id() != 0 ? loadedCard().unit() : session().CurUnitCode;
    const QHash<QString, QString> texts = typedTexts();
    report::LaidOutDocument document;
    if (run([&] { document = BookPrintDocument(db(), unit, kind, texts, session().CurUserName); }))
        preview(document, true);
}

}  // namespace quorin::books

#include "moc_Frm_tsgl.cpp"
