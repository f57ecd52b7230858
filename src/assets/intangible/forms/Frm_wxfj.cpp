/*
 * Runs the follow-up form as two flows through the same boxes. In the add mode, Enter in the asset
 * group fills the asset list, and a chosen asset gives its values to the fields and locks the
 * group; in the other modes the same key fills the item list, and a chosen item is loaded into the
 * fields. The two choices are held as ids in m_asset and m_item, where 0 means none, and clearing
 * the fields resets both. Adding and modifying check the typed values first, then ask, then write.
 */
#include "assets/intangible/forms/Frm_wxfj.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "assets/common/forms/CardFields.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// The three leading members stay empty: this form loads its items into the fields and saves them
// through its own methods, and names just the status bar here.
assets::CardEditorBase::CardKind wxfjKind()
{
    assets::CardEditorBase::CardKind kind{{}, {}, {}};
    kind.statusBar = u"StatusBar1"_s;
    return kind;
}

}  // namespace

TFrm_wxfj::TFrm_wxfj(const ui::FormContext &context, QWidget *parent) : CardEditorBase(context, wxfjKind(), parent)
{
    setObjectName(u"Frm_wxfj"_s);
    setWindowTitle(u"无形资产后续管理"_s);
    // The boxes come first: clearFields and the choice of an asset both work on them, and the
    // filter that starts a search is installed on them here.
    buildFields();
    setCataloguePage(buildAssetList());
    // items are neither copied nor logged
    logCommand()->hide();
    if (auto *saveAs = findChild<QPushButton *>(u"SpeedButton5"_s))
        saveAs->hide();

    cardListModel()->setCaptions(
        {{u"classifyno"_s, u"分类号"_s}, {u"fixtureno"_s, u"编号"_s}, {u"fixturename"_s, u"名称"_s}, {u"name"_s, u"附件名称"_s}});
    cardList()->setColumnVisible(u"id"_s, false);
    setMainList(cardList());
    addGuidance({u"操作指南："_s, u"1.首先请选择您要进行的操作：新增、删除、修改；窗体打开，即为新增状态。"_s,
                 u"2.(1)新增：先定位设备，输入新增附件数据；(2)删除/修改：在左列表中单击选择要删除/修改的记录；(3)保存结果。"_s});
    // Set before clearFields, which leaves the date alone. The date is set just once here, so one
    // typed for an item stands for the next item too.
    optiondate->setDate(QDate::currentDate());
    clearFields();
    // The frame's constructor cannot reach this class's override, so the first mode is entered
    // here by hand. It closes m_assets, which buildAssetList must have made by then.
    modeEntered(Mode::New);
}

TFrm_wxfj::~TFrm_wxfj() = default;

void TFrm_wxfj::buildFields()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    auto *page = new QWidget;
    page->setObjectName(u"Panel1"_s);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(new QLabel(u"在下列框中输入要定位的头期项目："_s, page));
    auto *fields = new QWidget(page);
    fields->setObjectName(u"GroupBox1"_s);
    pageLayout->addWidget(fields, 1);
    // The asset group, then the item's fields; the asset's number, name and department are carried,
    // not shown. Clearing keeps the date.
    buildFieldList(FollowUpItemTable(),
                   {
                       Field{u"classifyno"_s, u"classifyno"_s, u"分 类 号："_s},
                       Field{u"fixtureno"_s, u"fixtureno"_s, u"编    号："_s},
                       Field{u"wxname"_s, u"wxname"_s, u"资产类型："_s},
                       Field{u"name"_s, u"name"_s, u"名    称："_s},
                       Field{u"price"_s, u"price"_s, u"价    值："_s},
                       Field{u"specify"_s, u"specify"_s, u"附件编号："_s},
                       Field{u"optiondate"_s, u"optiondate"_s, u"登记日期："_s, W::Date, {}, true},
                       Field{u"voucher"_s, u"voucher"_s, u"凭 证 号："_s},
                       Field{u"bz"_s, u"bz"_s, u"摘    要："_s, W::Memo},
                       Field{u"office2"_s, u"office2"_s, {}, W::Line, {}, true},
                       Field{u"code"_s, u"code"_s, {}},
                       Field{u"fixturename"_s, u"fixturename"_s, {}},
                   },
                   fields);
    const assets::CardFieldList &list = fieldList();
    classifyno = list.as<QLineEdit>(u"classifyno"_s);
    fixtureno = list.as<QLineEdit>(u"fixtureno"_s);
    wxname = list.as<QLineEdit>(u"wxname"_s);
    name = list.as<QLineEdit>(u"name"_s);
    price = list.as<QLineEdit>(u"price"_s);
    // the value takes digits and the point only
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), price));
    specify = list.as<QLineEdit>(u"specify"_s);
    optiondate = list.as<ui::DateInput>(u"optiondate"_s);
    voucher = list.as<QLineEdit>(u"voucher"_s);
    bz = list.as<QPlainTextEdit>(u"bz"_s);
    // The memo bz is left out on purpose of the handling of Enter: there the key has to start a
    // new line, not move to the next field.
    for (QWidget *field : std::initializer_list<QWidget *>{classifyno, fixtureno, wxname, name, price, specify, optiondate, voucher})
        field->installEventFilter(this);
    setCardPages(page);
}

QWidget *TFrm_wxfj::buildAssetList()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"Panel_assets"_s);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = new ui::DataGrid(panel);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    m_assets = new ui::SqlGridModel(DBGrid2);
    DBGrid2->setModel(m_assets);
    m_assets->setCaptions({{u"classifyno"_s, u"分类号"_s}, {u"fixtureno"_s, u"编号"_s}, {u"name"_s, u"名称"_s}});
    // what a chosen asset gives the fields is read with it, not shown
    for (const QString &carried : {u"id"_s, u"code"_s, u"wxname"_s, u"office2"_s})
        DBGrid2->setColumnVisible(carried, false);
    layout->addWidget(DBGrid2, 1);
    // Moving by keyboard changes the current row without a click, so this signal is needed beside
    // clicked. A negative row, for a list with no current row, is passed over.
    connect(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            assetChosen(row);
    });
    // A click on the row that is already current changes no row, yet it must still choose the
    // asset, for instance after the fields were cleared. When both signals come for one click, the
    // second call just reads the same asset again.
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            assetChosen(index.row());
    });
    return panel;
}

// Read only still lets the key press through to eventFilter, so Enter in a locked box starts a
// search as before; what the lock prevents is typing over the number of the chosen asset.
// clearFields opens the group again.
void TFrm_wxfj::lockAssetGroup(bool locked)
{
    for (QLineEdit *box : {classifyno, fixtureno, wxname})
        box->setReadOnly(locked);
}

// Reads the asset anew by its id instead of trusting the row, which may be older than the data. If
// it is gone, the refusal leaves the fields, m_asset and the lock as they were.
void TFrm_wxfj::assetChosen(int row)
{
    if (mode() != Mode::New)
        return;
    std::optional<assets::CardValues> asset;
    const int id = DBGrid2->value(row, u"id"_s).toInt();
    if (!run([&] {
            asset = LoadFollowUpAsset(db(), unitScope(), id);
            if (!asset)
                throw Refusal(u"该无形资产已不存在，请重新查询！"_s);
        }))
        return;
    classifyno->setText(asset->text(u"classifyno"_s));
    fixtureno->setText(asset->text(u"fixtureno"_s));
    wxname->setText(asset->text(u"wxname"_s));
    // The asset's name goes to two places: this box, where it may be typed over with the item's
    // own name, and the carried fixturename below, which keeps the asset's name.
    name->setText(asset->text(u"name"_s));
    assets::SetFieldText(fieldList().widget(u"code"_s), asset->text(u"code"_s));
    assets::SetFieldText(fieldList().widget(u"fixturename"_s), asset->text(u"name"_s));
    assets::SetFieldText(fieldList().widget(u"office2"_s), asset->text(u"office2"_s));
    m_asset = id;
    lockAssetGroup(true);
}

// The counterpart of assetChosen for stored items. m_item is set after the fields are loaded, so a
// failed read keeps the earlier item together with its values, and a save or deletion still means
// the item on screen.
void TFrm_wxfj::cardListRowChosen(int row)
{
    if (mode() == Mode::New)
        return;
    const int id = cardList()->value(row, u"id"_s).toInt();
    std::optional<assets::CardValues> item;
    if (!run([&] {
            item = LoadFollowUpItem(db(), unitScope(), id);
            if (!item)
                throw Refusal(FollowUpItemTable().goneMessage);
        }))
        return;
    fieldList().load(*item);
    m_item = id;
}

bool TFrm_wxfj::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // the asset group's boxes search; the item's fields move on
            if (watched == classifyno)
                search(FollowUpSearch::Class, classifyno->text());
            else if (watched == fixtureno)
                search(FollowUpSearch::Number, fixtureno->text());
            else if (watched == wxname)
                search(FollowUpSearch::Name, name->text());
            else
                ui::FocusNextInput(focusWidget());
            return true;
        }
    }
    return CardEditorBase::eventFilter(watched, event);
}

// The mode decides what is looked for: assets to add an item to, or items already stored. Both
// lists are narrowed by the same unit scope.
void TFrm_wxfj::search(FollowUpSearch by, const QString &text)
{
    if (mode() == Mode::New)
        run([&] {
            const ListQuery query = FollowUpAssetList(by, text, unitScope());
            m_assets->setQuery(db(), query.sql, query.params);
        });
    else
        searchCards(FollowUpItemList(by, text, unitScope()));
}

// With m_item at 0, modifyCard and deleteCard refuse until a row of the item list is chosen again.
void TFrm_wxfj::clearFields()
{
    fieldList().clear();
    m_asset = 0;
    m_item = 0;
    lockAssetGroup(false);
}

// Rows found in one mode do not stay for the next; Enter in the asset group fills the list which
// that mode uses.
void TFrm_wxfj::modeEntered(Mode)
{
    // both lists start closed in every mode
    m_assets->close();
    closeCardList();
}

assets::CardValues TFrm_wxfj::typedItem() const
{
    assets::CardValues item(&FollowUpItemTable());
    const QHash<QString, QString> texts = fieldList().texts();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        item.set(it.key(), it.value());
    // Set after the loop, so it has the last word over the texts. In the add mode the id is 0 even
    // if m_item still held a number.
    item.set(u"id"_s, mode() == Mode::New ? 0 : m_item);
    return item;
}

bool TFrm_wxfj::newCards()
{
    // Taken once, before the question, so the values checked are the values written.
    const assets::CardValues item = typedItem();
    if (!run([&] { CheckFollowUpItem(db(), unitScope(), item); }))
        return false;
    if (!confirm(ui::Question::Change, u"要增加该记录吗？"_s))
        return false;
    return run([&] { AddFollowUpItem(db(), session(), item); });
}

bool TFrm_wxfj::modifyCard()
{
    const assets::CardValues item = typedItem();
    if (!run([&] {
            // An id of 0 means that no item was chosen from the list. This is tested inside run,
            // ahead of the check of the values, so both refusals are reported the same way.
            if (item.id() == 0)
                throw Refusal(u"请先定位附件！"_s, u"classifyno"_s);
            CheckFollowUpItem(db(), unitScope(), item);
        }))
        return false;
    if (!confirm(ui::Question::Change, u"要修改该记录吗？"_s))
        return false;
    return run([&] { ModifyFollowUpItem(db(), session(), item); });
}

bool TFrm_wxfj::deleteCard()
{
    if (m_item == 0) {
        // The lambda does nothing but throw, so that run reports this refusal like the others; its
        // result is not needed, as the deletion ends here in either case.
        run([] { throw Refusal(u"请先定位附件的主设备！"_s, u"classifyno"_s); });
        return false;
    }
    if (!confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
        return false;
    return run([&] { DeleteFollowUpItem(db(), session(), m_item); });
}

}  // namespace quorin::intangible

#include "moc_Frm_wxfj.cpp"
