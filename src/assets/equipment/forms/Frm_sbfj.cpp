/*
 * Keeps the accessories of one equipment card: a card is chosen by number, its accessories are
 * listed, and a clicked row is read from the database into the fields. Two pieces of state steer
 * the commands, the chosen card and the accessory on screen, and both are handed to the logic
 * functions that check and write. Adding, modifying and deleting follow one path: check, ask,
 * write, then clear the fields and read the list again. A card has to be chosen before its
 * accessories can be listed.
 */
#include "assets/equipment/forms/Frm_sbfj.h"

#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "assets/common/logic/CodeLists.h"
#include "assets/equipment/logic/Lookups.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

TFrm_sbfj::TFrm_sbfj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_sbfj"));
    setWindowTitle(QStringLiteral("设备附件管理"));
    // build comes first because clearFields works on the widgets and buttons it creates.
    build();
    clearFields();
}

void TFrm_sbfj::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *cardRow = new QHBoxLayout;
    fixtureno = ui::NamedLineEdit("fixtureno", this);
    fixname = new QLabel(this);
    fixname->setObjectName(QStringLiteral("fixname"));
    QPushButton *find = ui::NamedButton(QStringLiteral("Button_query"), QStringLiteral("查 询"), this);
    cardRow->addWidget(new QLabel(QStringLiteral("设备编号："), this));
    cardRow->addWidget(fixtureno, 1);
    cardRow->addWidget(find);
    cardRow->addWidget(fixname, 2);
    outer->addLayout(cardRow);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is the model's parent, so the model is deleted along with it.
    m_list = new ui::SqlGridModel(DBGrid1);
    m_list->setCaptions({{QStringLiteral("accessoryno"), QStringLiteral("附件编号")},
                         {QStringLiteral("name"), QStringLiteral("附件名称")},
                         {QStringLiteral("specify"), QStringLiteral("型号")},
                         {QStringLiteral("specs"), QStringLiteral("规格")},
                         {QStringLiteral("num"), QStringLiteral("数量")},
                         {QStringLiteral("units"), QStringLiteral("计量单位")},
                         {QStringLiteral("price"), QStringLiteral("单价")},
                         {QStringLiteral("total"), QStringLiteral("金额")},
                         {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
                         {QStringLiteral("state"), QStringLiteral("现状")},
                         {QStringLiteral("dutyman"), QStringLiteral("保管人")},
                         {QStringLiteral("sign"), QStringLiteral("处置标志")}});
    DBGrid1->setModel(m_list);
    // The id is hidden from the operator but has to stay in the query, because loadRow uses it to
    // find the stored accessory.
    DBGrid1->setColumnVisible(QStringLiteral("id"), false);
    outer->addWidget(DBGrid1, 2);

    accessoryno = ui::NamedLineEdit("accessoryno", this);
    name = ui::NamedLineEdit("name", this);
    specify = ui::NamedLineEdit("specify", this);
    specs = ui::NamedLineEdit("specs", this);
    num = new QSpinBox(this);
    num->setObjectName(QStringLiteral("num"));
    // The quantity cannot go below 1 or above 100000; the spin box also forces values set by
    // loadRow into this range.
    num->setRange(1, 100000);
    units = ui::NamedComboBox("units", this,
                          {QStringLiteral("台"), QStringLiteral("件"), QStringLiteral("个"), QStringLiteral("套"),
                           QStringLiteral("只"), QStringLiteral("条"), QStringLiteral("把"), QStringLiteral("根"),
                           QStringLiteral("米"), QStringLiteral("公斤"), QString()});
    price = ui::NamedLineEdit("price", this);
    // Typing is limited to digits and the decimal point. Empty text passes as well, so the price
    // can be cleared.
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), price));
    total = ui::NamedLineEdit("total", this);
    total->setReadOnly(true);
    factory = ui::NamedLineEdit("factory", this);
    buydate = ui::NamedDateInput("buydate", this, QStringLiteral("购置日期"));
    optiondate = ui::NamedDateInput("optiondate", this, QStringLiteral("登记日期"));
    voucher = ui::NamedLineEdit("voucher", this);
    invoice = ui::NamedLineEdit("invoice", this);
    state = ui::NamedComboBox("state", this, assets::CodeListChoices(db(), QStringLiteral("仪器现状"), assets::CodeListOrder::Code));
    dutyman = ui::NamedComboBox("dutyman", this,
                                assets::CodeListChoices(db(), QStringLiteral("领/管员"), assets::CodeListOrder::Stored));
    abstract = new QPlainTextEdit(this);
    abstract->setObjectName(QStringLiteral("abstract"));
    // Without this, Tab would insert a tab character in the remark instead of moving on to the
    // next field.
    abstract->setTabChangesFocus(true);

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("附件编号："), accessoryno}, {QStringLiteral("附件名称："), name},
        {QStringLiteral("型    号："), specify},     {QStringLiteral("规    格："), specs},
        {QStringLiteral("数    量："), num},         {QStringLiteral("计量单位："), units},
        {QStringLiteral("单    价："), price},       {QStringLiteral("金    额："), total},
        {QStringLiteral("厂    家："), factory},     {QStringLiteral("现    状："), state},
        {QStringLiteral("购置日期："), buydate},     {QStringLiteral("登记日期："), optiondate},
        {QStringLiteral("凭 证 号："), voucher},     {QStringLiteral("发 票 号："), invoice},
        {QStringLiteral("保 管 人："), dutyman},
    };
    auto *grid = new QGridLayout;
    // Two fields share a grid row, each as a label and an editor. Field 3 gets row 1 with its
    // label in column 2 and its editor in column 3; field 14, the last, stands alone in row 7.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, this), i / 2, (i % 2) * 2);
        grid->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    // The first row below the fields, rounded up for an odd number of them: 15 fields give (15 +
    // 1) / 2 = 8, just after row 7. The remark's editor spans the remaining three columns.
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("摘    要："), this), last, 0);
    grid->addWidget(abstract, last, 1, 1, 3);
    grid->setRowStretch(last, 1);
    outer->addLayout(grid, 1);   // the remarks share the room with the list, which takes the larger part

    auto *buttons = new QHBoxLayout;
    QPushButton *add = ui::NamedButton(QStringLiteral("Button_add"), QStringLiteral("新 增"), this);
    m_modify = ui::NamedButton(QStringLiteral("Button_modify"), QStringLiteral("修 改"), this);
    m_delete = ui::NamedButton(QStringLiteral("Button_delete"), QStringLiteral("删 除"), this);
    QPushButton *clear = ui::NamedButton(QStringLiteral("Button_clear"), QStringLiteral("清 屏"), this);
    QPushButton *exit = ui::NamedButton(QStringLiteral("Button_exit"), QStringLiteral("退 出"), this);
    // Enter in the number chooses the card and never presses a button
    for (QPushButton *b : {find, add, m_modify, m_delete, clear, exit}) {
        // Push buttons in a dialog are auto-default, so Enter in a line edit would otherwise click
        // one of them besides sending returnPressed.
        b->setAutoDefault(false);
        // The query button already sits in the card row at the top and must not be added to a
        // second layout.
        if (b != find)
            buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Fields are bound under their object names; chooseCard names "fixtureno" this way when it
    // refuses a number.
    for (QWidget *w : std::initializer_list<QWidget *>{fixtureno, name, price, accessoryno})
        bindField(w->objectName(), w);

    connect(fixtureno, &QLineEdit::returnPressed, this, &TFrm_sbfj::chooseCard);
    connect(find, &QPushButton::clicked, this, &TFrm_sbfj::chooseCard);
    connect(add, &QPushButton::clicked, this, &TFrm_sbfj::addAccessory);
    connect(m_modify, &QPushButton::clicked, this, &TFrm_sbfj::modifyAccessory);
    connect(m_delete, &QPushButton::clicked, this, &TFrm_sbfj::deleteAccessory);
    connect(clear, &QPushButton::clicked, this, &TFrm_sbfj::clearFields);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(num, &QSpinBox::valueChanged, this, &TFrm_sbfj::updateTotal);
    connect(price, &QLineEdit::textChanged, this, &TFrm_sbfj::updateTotal);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { loadRow(index.row()); });
}

// Runs on changes of quantity or price, whether typed or set by loadRow and clearFields, so the
// amount follows both.
void TFrm_sbfj::updateTotal()
{
    total->setText(AccessoryAmountText(num->value(), price->text()));
}

// Returns the form to a new entry: quantity 1, the first unit, the state "在用", and no accessory
// chosen. The card, the list and the two dates stay as they are.
void TFrm_sbfj::clearFields()
{
    for (QLineEdit *e : {accessoryno, name, specify, specs, price, factory, voucher, invoice})
        e->clear();
    num->setValue(1);
    units->setCurrentIndex(0);
    state->setCurrentText(QStringLiteral("在用"));
    dutyman->setCurrentText(QString());
    abstract->clear();
    // Called directly because the signals fire only on a change. When the form opens, the quantity
    // is already 1 and the price already empty, so neither would trigger the first calculation.
    updateTotal();
    m_accessory = {};
    // loadRow disables both buttons for a disposed accessory; with none on screen they are enabled
    // again and the checks in the logic decide.
    m_modify->setEnabled(true);
    m_delete->setEnabled(true);
}

// Looks up the typed number and makes the card found the current one. If the lookup itself fails,
// the earlier card and its list are left alone; if it finds nothing, the card is replaced by an
// empty one and the list closed, so no accessories of an earlier card stay in view.
bool TFrm_sbfj::chooseCard()
{
    std::optional<assets::CardValues> found;
    if (!run([&] { found = FindLiveCard(db(), unitScope(), fixtureno->text()); }))
        return false;
    if (!found) {
        m_card = NewEquipmentCard();
        fixname->clear();
        m_list->close();
        refuse(QStringLiteral("没有找到该设备，请输入在用设备的编号！"), QStringLiteral("fixtureno"));
        return false;
    }
    // The card must be set before the list is read, since listAccessories builds its query from
    // it.
    m_card = *found;
    fixname->setText(m_card.text(QStringLiteral("name")));
    clearFields();
    listAccessories();
    return true;
}

void TFrm_sbfj::listAccessories()
{
    const ListQuery list = CardAccessories(unitScope(), m_card);
    run([&] { m_list->setQuery(db(), list.sql, list.params); });
}

// Reads the clicked accessory by id instead of copying the row, because the fields include values
// the captioned columns lack, such as factory and voucher. A row out of range, a failed read or a
// record no longer found leaves the fields as they were.
void TFrm_sbfj::loadRow(int row)
{
    if (!m_list->isOpen() || row < 0 || row >= m_list->rowCount())
        return;
    std::optional<StoredAccessory> stored;
    if (!run([&] { stored = ReadAccessory(db(), unitScope(), m_list->rawValue(row, QStringLiteral("id")).toInt()); }) || !stored)
        return;
    const AccessoryEntry &e = stored->entry;
    accessoryno->setText(e.accessoryno);
    name->setText(e.name);
    specify->setText(e.specify);
    specs->setText(e.specs);
    num->setValue(e.num);
    units->setCurrentText(e.units);
    price->setText(e.price);
    factory->setText(e.factory);
    ui::SetDateText(buydate, e.buydate);
    ui::SetDateText(optiondate, e.optiondate);
    voucher->setText(e.voucher);
    invoice->setText(e.invoice);
    state->setCurrentText(e.state);
    dutyman->setCurrentText(e.dutyman);
    abstract->setPlainText(e.abstract);
    // Remembers which stored accessory the fields stand for; the modify and delete commands act on
    // this, not on the typed number.
    m_accessory = stored->chosen;
    m_modify->setEnabled(!m_accessory.disposed);
    m_delete->setEnabled(!m_accessory.disposed);
}

AccessoryEntry TFrm_sbfj::typedEntry() const
{
    // The values are positional, so their order must match the members of AccessoryEntry. Several
    // neighbours are plain texts, and swapping two of them would still compile.
    return {accessoryno->text(),   name->text(),           specify->text(),
            specs->text(),         num->value(),           units->currentText(),
            price->text(),         factory->text(),        ui::DateText(buydate),
            ui::DateText(optiondate), voucher->text(),     invoice->text(),
            state->currentText(),  dutyman->currentText(), abstract->toPlainText()};
}

// Takes the outcome of a write. After a failure the typed values stay in the fields, so the
// operator can correct them and try again.
bool TFrm_sbfj::written(bool done)
{
    if (done) {
        clearFields();
        listAccessories();
    }
    return done;
}

bool TFrm_sbfj::addAccessory()
{
    // The entry is taken once, so what is checked is exactly what is written after the question.
    const AccessoryEntry entry = typedEntry();
    // A failed check ends the command before the question is asked. The accessory on screen plays
    // no part in adding, so the values of a loaded one can serve as the start of another.
    if (!run([&] { CheckNewAccessory(db(), m_card, entry); }) || !confirm(ui::Question::Change, QStringLiteral("要增加该记录吗？")))
        return false;
    return written(run([&] { AddAccessory(db(), session(), unitScope(), m_card, entry); }));
}

bool TFrm_sbfj::modifyAccessory()
{
    const AccessoryEntry entry = typedEntry();
    // The check gets both the remembered accessory and the typed entry, while writing waits for
    // the operator's yes.
    if (!run([&] { CheckAccessoryChange(db(), m_card, m_accessory, entry); }) || !confirm(ui::Question::Change, QStringLiteral("要修改该记录吗？")))
        return false;
    return written(run([&] { ModifyAccessory(db(), unitScope(), m_card, m_accessory, entry); }));
}

bool TFrm_sbfj::deleteAccessory()
{
    // Deletion goes by the remembered accessory alone; edits made in the fields have no influence
    // on it.
    if (!run([&] { CheckAccessoryDeletion(m_accessory); }) || !confirm(ui::Question::Remove, QStringLiteral("要删除该记录吗？")))
        return false;
    return written(run([&] { DeleteAccessory(db(), unitScope(), m_card, m_accessory); }));
}

}  // namespace quorin::equipment

#include "moc_Frm_sbfj.cpp"
