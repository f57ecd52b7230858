/*
 * One tab class serves animals and plants, clothing and relics; the kind given at construction
 * picks the fields, class tree, card table and captions. The fields are built from a column list,
 * so loading, clearing and saving all work by column name. A save takes the typed texts once,
 * checks them, asks the user and then writes, with check and write each going through the base
 * tab's guarded run. For clothing only, the amount follows unit price and quantity, and m_filling
 * suspends this while a card is loaded or the fields are cleared.
 */
#include "assets/other/forms/OtherItemTab.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "assets/other/forms/Frm_qtgl.h"
#include "assets/other/logic/OtherClassTrees.h"
#include "assets/other/logic/OtherRegister.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// What sets the three tabs apart on screen: the key of their component names, their class tree,
// the caption of the unit chosen from the unit's list.
struct ItemTabLook {
    QString key;
    OtherTree tree;
    QString unitCaption;
};

// Takes the kind as an argument instead of reading m_kind, because the constructor needs the key
// for the base class before m_kind is set.
ItemTabLook lookOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Thing:
        return {u"dzw"_s, OtherTree::Things, u"管理单位："_s};
    case ItemKind::Clothing:
        return {u"bf"_s, OtherTree::Clothing, u"使用单位："_s};
    case ItemKind::Relic:
        break;
    }
    return {u"ww"_s, OtherTree::Relics, u"管理部门："_s};
}


}  // namespace

// The order matters. The fields must exist before clearFields, which reads the operator field
// through the base, and the clear must come before modeEntered, which for clothing and relics
// writes a proposed number into the code field that a later clear would wipe.
OtherItemTab::OtherItemTab(TFrm_qtgl &form, ItemKind kind, QWidget *parent)
    : OtherTab(form, lookOf(kind).key, parent), m_kind(kind)
{
    setClassTree(OtherClassTree(lookOf(kind).tree));
    buildFields();
    optiondate->setDate(QDate::currentDate());
    accountdate->setDate(QDate::currentDate());
    qobject_cast<QComboBox *>(field(u"units"_s))->setCurrentText(kind == ItemKind::Thing ? u"只"_s : u"件"_s);
    num->setValue(1);
    clearFields();
    modeEntered(Mode::New);
}

OtherItemTab::~OtherItemTab() = default;

void OtherItemTab::buildFields()
{
    using Field = assets::CardFieldList::Field;
    using W = assets::CardFieldList::Widget;
    const QString k = u"_"_s + key();
    const bool batch = m_kind != ItemKind::Thing;
    const bool relic = m_kind == ItemKind::Relic;
    auto *page = new QWidget;
    page->setObjectName(u"Panel_fields"_s + k);

    Field quantity{u"num"_s, u"num"_s + k, u"数    量："_s, W::Spin, {}, relic, u"1"_s};
    quantity.minimum = 1;
    quantity.maximum = 10000;
    Field units{u"units"_s, u"units"_s + k, {}, W::Chooser,
                m_kind == ItemKind::Thing ? QStringList{u"只"_s, u"匹"_s, u"头"_s, u"株"_s}
                                          : QStringList{u"件"_s, u"套"_s, u"条"_s, QString()},
                true};
    units.besidePrevious = true;

    QList<Field> fields{
        Field{u"classifyno"_s, u"classifyno"_s + k, u"分 类 号："_s},
        Field{u"classifyno_qt"_s, u"classifyno_qt"_s + k, u"内部分类："_s, W::Line, {}, true},
        Field{u"code"_s, u"code"_s + k, u"编    号："_s},
        Field{u"name"_s, u"name"_s + k, u"名    称："_s},
        quantity,
        units,
    };
    // A clothing or relic card can stand for several pieces, so it has a unit price. A thing card
    // stands for one head or plant, so its column total is itself the price and carries the unit
    // price caption.
    if (batch)
        fields << Field{u"price"_s, u"price"_s + k, u"单    价："_s, W::Line};
    else
        fields << Field{u"total"_s, u"total"_s + k, u"单    价："_s, W::Line};
    if (m_kind == ItemKind::Clothing)
        fields << Field{u"total"_s, u"total"_s + k, u"金    额："_s, W::Line};
    fields << Field{u"voucher"_s, u"voucher"_s + k, u"凭 证 号："_s} << Field{u"invoice"_s, u"invoice"_s + k, u"发 票 号："_s}
           << Field{u"account"_s, u"account"_s + k, u"现    状："_s, W::Chooser,
                    {u"在用"_s, u"未使用"_s, u"不需用"_s, u"有物无帐(盘盈)"_s, u"有帐无物(盘亏)"_s, u"未验收入库"_s}}
           << Field{u"optioner"_s, u"optioner"_s + k, u"录 入 员："_s, W::Line, {}, true}
           << Field{u"optiondate"_s, u"optiondate"_s + k, u"登记日期："_s, W::ByKind, {}, true}
           << Field{u"accountdate"_s, u"accountdate"_s + k, u"启用时间："_s, W::ByKind, {}, true}
           << Field{u"office"_s, u"office"_s + k, lookOf(m_kind).unitCaption, W::Chooser, {}, true};
    if (relic) {
        fields << Field{u"cfdd"_s, u"cfdd"_s + k, u"存放地点："_s, W::Line} << Field{u"zldd"_s, u"zldd"_s + k, u"坐落地点："_s}
               << Field{u"office_2"_s, u"office_2"_s + k, u"管理单位："_s} << Field{u"usefx"_s, u"usefx"_s + k, u"使用方向："_s};
    } else {
        fields << Field{u"cfdd"_s, u"cfdd"_s + k, u"存放地点："_s, W::Chooser, {}, true};
    }
    fields << Field{u"abstract"_s, u"abstract"_s + k, u"摘    要："_s, W::Memo}
           // carried, not shown: the second-level department and the free field
           << Field{u"field1"_s, u"field1"_s + k, {}, W::Chooser} << Field{u"field2"_s, u"field2"_s + k, {}};
    cardFields().build(ItemCardTable(m_kind), fields, page);

    code = cardFields().as<QLineEdit>(u"code"_s);
    num = cardFields().as<QSpinBox>(u"num"_s);
    optioner = cardFields().as<QLineEdit>(u"optioner"_s);
    optioner->setReadOnly(true);
    optiondate = cardFields().as<ui::DateInput>(u"optiondate"_s);
    accountdate = cardFields().as<ui::DateInput>(u"accountdate"_s);
    office = cardFields().as<QComboBox>(u"office"_s);

    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // Both radio buttons stay null for the other kinds, so readers must test the pointer first, as
    // typedSave does.
    if (m_kind == ItemKind::Clothing) {
        auto *type = new QGroupBox(u"选择管理类型："_s, holder);
        type->setObjectName(u"GroupBox_type_bf"_s);
        auto *line = new QHBoxLayout(type);
        RB_batch = new QRadioButton(u"批管理"_s, type);
        RB_batch->setObjectName(u"RB_batch_bf"_s);
        RB_single = new QRadioButton(u"单台件"_s, type);
        RB_single->setObjectName(u"RB_single_bf"_s);
        RB_batch->setChecked(true);
        line->addWidget(RB_batch);
        line->addWidget(RB_single);
        line->addStretch(1);
        column->addWidget(type);
        // the amount follows unit price × quantity as they are typed, and entering it fills it
        cardFields().widget(u"total"_s)->installEventFilter(this);
        // Connected for clothing only, because followAmount writes to total, which on a thing card
        // is the typed price and on a relic card has no field.
        connect(num, &QSpinBox::valueChanged, this, &OtherItemTab::followAmount);
        connect(cardFields().as<QLineEdit>(u"price"_s), &QLineEdit::textChanged, this, &OtherItemTab::followAmount);
    }
    column->addWidget(page, 1);
    setFieldsPage(holder);

    QList<QWidget *> inputs;
    for (const auto &[name, widget] : cardFields().columns()) {
        // The memo is left out because Enter must start a new line there, the operator field
        // because nothing can be typed into it.
        if (!qobject_cast<QPlainTextEdit *>(widget) && widget != optioner)
            inputs << widget;
    }
    moveOnEnter(inputs);
}

QString OtherItemTab::cardTable() const
{
    return ItemCardTable(m_kind).table;
}

// ---------------------------------------------------------------------------------- keys

bool OtherItemTab::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the field computes the amount afresh, so a figure typed over it lasts only until
    // the next entry with a valid price. The base still gets the event and handles Enter for the
    // same widget.
    if (event->type() == QEvent::FocusIn && m_kind == ItemKind::Clothing && watched == cardFields().widget(u"total"_s))
        fillAmount();
    return OtherTab::eventFilter(watched, event);
}

void OtherItemTab::fillAmount()
{
    const QString price = assets::FieldText(cardFields().widget(u"price"_s)).trimmed();
    if (price.isEmpty())
        return;
    bool ok = false;
    const double unitPrice = price.toDouble(&ok);
    if (!ok) {
        form().inform(u"单价输入无效"_s);
        return;
    }
    // Fifteen significant digits drop the binary remainder: 0.1 times 3 is 0.30000000000000004 as
    // a double and shows as 0.3.
    assets::SetFieldText(cardFields().widget(u"total"_s), QString::number(unitPrice * num->value(), 'g', 15));
}

// Runs at each change of price or quantity, so it says nothing about half-typed input; the old
// amount then stays. At price 12.5, raising the quantity from 4 to 5 turns 50 into 62.5.
void OtherItemTab::followAmount()
{
    const QString price = assets::FieldText(cardFields().widget(u"price"_s)).trimmed();
    bool ok = false;
    const double unitPrice = price.toDouble(&ok);
    if (m_filling || !ok)
        return;   // a unit price that is no number is told when the amount is entered or saved
    assets::SetFieldText(cardFields().widget(u"total"_s), QString::number(unitPrice * num->value(), 'g', 15));
}

// ---------------------------------------------------------------------------------- modes, clearing, loading

void OtherItemTab::clearFields()
{
    const QScopedValueRollback filling(m_filling, true);
    clearCardFields();
}

// Sets the operator from the session at each activation, because clearing and loading a card both
// keep whatever name the field holds.
void OtherItemTab::activated()
{
    optioner->setText(form().session().CurUserName);
    QStringList units;
    QStringList departments;
    form().run([&] {
        units = assets::DepartmentTexts(form().db(), form().session().CurUnitCode);
        departments = assets::CodeListChoices(form().db(), u"二级部门"_s, assets::CodeListOrder::Code);
    });
    ui::FillChooser(office, units);
    ui::FillChooser(cardFields().as<QComboBox>(u"field1"_s), departments);
}

// Called by applyMode, also on a plain prepareMode without a clear. Animals and plants get no
// proposed number, and their quantity is locked while a card is deleted or modified.
void OtherItemTab::modeEntered(Mode entered)
{
    // the quantity of an animal or plant is typed only for new cards (one card each)
    if (m_kind == ItemKind::Thing)
        num->setEnabled(entered == Mode::New);
    if (entered == Mode::New && m_kind != ItemKind::Thing)
        proposeNumber();
}

void OtherItemTab::written(Mode wrote)
{
    // a new batch or relic card is followed by the next number
    if (wrote == Mode::New && m_kind != ItemKind::Thing)
        enterMode(Mode::New);
}

void OtherItemTab::loadRow(int id)
{
    // A failed read and a vanished row both come back empty; the fields and the loaded card then
    // stay as they were.
    const std::optional<assets::CardValues> card =
        readRow([&] { return LoadItem(form().db(), form().listScope(), m_kind, id); }, ItemCardTable(m_kind).goneMessage);
    if (!card)
        return;
    {
        // a loaded card shows the amount it holds
        const QScopedValueRollback filling(m_filling, true);
        // Without the flag, a card holding price 10, quantity 3 and amount 25 could show 30,
        // depending on which field is filled last.
        showCard(*card);
    }
    // The checks, the update and the delete receive this copy as the stored card, so it must
    // change together with the fields; showCard does not set it.
    setLoadedCard(*card);
    form().typedDataSaved();
}

void OtherItemTab::classChosen(const QString &nodeCode, const QString &nodeName)
{
    cardFields().as<QLineEdit>(u"classifyno"_s)->setText(OtherClassCode(lookOf(m_kind).tree, nodeCode));
    // the internal class of the catalogue row of the node's name; left as it is when it cannot be read
    try {
        cardFields().as<QLineEdit>(u"classifyno_qt"_s)->setText(assets::InternalClassOf(form().db(), nodeName));
    } catch (const db::DbError &) {
    }
}

// ---------------------------------------------------------------------------------- saving

QHash<QString, QString> OtherItemTab::typedTexts() const
{
    QHash<QString, QString> texts = cardFields().texts();
    texts.remove(u"optioner"_s);
    // On a clothing card total is the amount, on a thing card the price. The extra key marks the
    // clothing figure; total stays in the texts too.
    if (m_kind == ItemKind::Clothing)
        texts.insert(u"amount"_s, texts.value(u"total"_s));
    return texts;
}

ItemSave OtherItemTab::typedSave() const
{
    ItemSave save;
    save.kind = m_kind;
    save.texts = typedTexts();
    save.singlePieces = RB_single && RB_single->isChecked();
    return save;
}

// runHere calls this before each run. The tabs share column names such as code and name, so the
// binding is renewed for the tab that is about to work.
void OtherItemTab::bindFields()
{
    for (const auto &[column, widget] : cardFields().columns())
        form().bindField(column, widget);
}

// Puts the number at which a run of numbers stopped into the code field. The rethrow is needed: a
// swallowed stop would look like success, and the save would go on to the question or count as
// written. The call is captured by value because the wrapper outlives the parameter.
std::function<void()> OtherItemTab::showingStop(const std::function<void()> &call)
{
    return [this, call] {
        try {
            call();
        } catch (const ItemNumberStop &stop) {
            code->setText(stop.number());
            throw;
        }
    };
}

bool OtherItemTab::checkThenWrite(ItemCommand command, const QString &question,
                                  const std::function<void(const ItemSave &)> &write)
{
    // One snapshot serves both check and write, so what is written is what was checked, although
    // the user answers a question in between. Capturing it by reference works because the base
    // runs both calls before it returns.
    const ItemSave save = typedSave();
    return OtherTab::checkThenWrite(
        showingStop([&] { CheckItemSave(form().db(), form().session(), save, command, loadedCard()); }), question,
        showingStop([&] { write(save); }));
}

bool OtherItemTab::addCards()
{
    return checkThenWrite(ItemCommand::Add, u"要增加该记录吗？"_s,
                          [this](const ItemSave &save) { AddItems(form().db(), form().session(), save); });
}

bool OtherItemTab::saveAsCards()
{
    // The loaded card goes to the check alone; the new card is written from the typed texts.
    return checkThenWrite(ItemCommand::SaveAs, u"要另存该记录吗？"_s,
                          [this](const ItemSave &save) { SaveItemAs(form().db(), form().session(), save); });
}

bool OtherItemTab::modifyCard()
{
    return checkThenWrite(ItemCommand::Modify, u"要修改该记录吗？"_s,
                          [this](const ItemSave &save) { UpdateItem(form().db(), form().session(), loadedCard(), save); });
}

bool OtherItemTab::deleteCard()
{
    // Works from the loaded card, so edits in the fields play no part. An id of 0 is turned down
    // by deleteLoaded before the question.
    return deleteLoaded(loadedCard().id(), [this] { DeleteItem(form().db(), form().session(), m_kind, loadedCard()); });
}

}  // namespace quorin::other

#include "moc_OtherItemTab.cpp"
