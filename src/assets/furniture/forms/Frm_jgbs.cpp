/*
 * Finds a furniture card, loads it and saves either a disposal or one of three adjustments. A
 * lookup fills the lists, a picked row is read again from the store into m_card, and showCard()
 * copies it into the fields of both modes. Saving hands m_card and the typed texts to the logic
 * functions inside run(); when run() returns false the method stops and the fields keep what was
 * typed. A finished disposal empties m_card, a finished adjustment reloads it by its id. An empty
 * m_card means that no card is picked.
 */
#include "assets/furniture/forms/Frm_jgbs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabWidget>

#include "assets/common/forms/RowGrid.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::furniture {

namespace {

// The static list is built on the first call and lives until the program ends, so the returned
// reference stays valid for every caller.
const QList<QPair<QString, QString>> &jgbsCardColumns()
{
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("fitmentno"), QStringLiteral("家具编号")},
        {QStringLiteral("name"), QStringLiteral("家具名称")},
        {QStringLiteral("office"), QStringLiteral("使用部门")},
    };
    return columns;
}

// The first half of each pair is the key search() reads from a declaration's map, so it must match
// the names FurnitureDeclarations() gives its values. A key that is not in the map shows as an
// empty cell.
const QList<QPair<QString, QString>> &jgbsDeclarationColumns()
{
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("fixtureno"), QStringLiteral("资产编号")},
        {QStringLiteral("name"), QStringLiteral("资产名称")},
    };
    return columns;
}

QLineEdit *jgbsEdit(const char *objectName, QWidget *parent, bool readOnly = false)
{
    QLineEdit *edit = ui::NamedLineEdit(objectName, parent);
    edit->setReadOnly(readOnly);
    return edit;
}

// Lays label and input pairs row by row, each pair taking two grid columns. With columns = 2,
// field 3 lands in row 3 / 2 = 1 and column (3 % 2) * 2 = 2: its label in column 2, its input in
// column 3.
void jgbsAddRows(QGridLayout *grid, QWidget *parent, const QList<QPair<QString, QWidget *>> &fields, int columns = 1)
{
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / columns;
        const int column = (i % columns) * 2;
        grid->addWidget(new QLabel(fields.at(i).first, parent), row, column);
        grid->addWidget(fields.at(i).second, row, column + 1);
    }
    // Inputs sit in the odd grid columns, so for two pairs a row the loop visits columns 1 and 3.
    for (int c = 1; c < columns * 2; c += 2)
        grid->setColumnStretch(c, 1);   // the inputs take the room
}

// A column the card lacks gives an empty string, because value() then returns an invalid QVariant.
QString jgbsText(const QVariantMap &card, const char *column)
{
    return card.value(QString::fromLatin1(column)).toString();
}

QString jgbsNumber(const QVariant &value)
{
    return value.isNull() ? QString() : NumberText(value.toDouble());
}

}  // namespace

TFrm_jgbs::TFrm_jgbs(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalFormBase(context, parent, QStringLiteral("Frm_jgbs"), QStringLiteral("家具设备处置"), FurnitureCardTable())
{
    build();
    // each time the form becomes active: today's disposal date (unless typed), the receiving
    // departments anew
    ui::RefreshWhenShownOrActivated(this, [this] {
        if (!optiondate->isTyped())
            optiondate->setDate(QDate::currentDate());
        // Refilling the chooser can change its current text, so the text is saved before and put
        // back after. A receiving department already entered therefore survives switching to
        // another window and back.
        const QString typed = account->currentText();
        ui::FillChooser(account, FurnitureDepartmentNames(db(), session()));
        account->setCurrentText(typed);
        showStatus();
    });
}

void TFrm_jgbs::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *manners = new QGroupBox(this);
    manners->setObjectName(QStringLiteral("RadioGroup1"));
    auto *mannerRow = new QHBoxLayout(manners);
    addManners(mannerRow, manners, QStringLiteral("调拔"));
    mannerRow->addStretch(1);
    outer->addWidget(manners);

    auto *body = new QHBoxLayout;
    auto *page = new QTabWidget(this);
    page->setObjectName(QStringLiteral("PageControl1"));
    auto *values = new QWidget;
    values->setObjectName(QStringLiteral("TabSheet1"));
    auto *columns = new QHBoxLayout(values);

    auto *left = new QVBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("待报废数据"), values);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    left->addWidget(CheckBox1);
    // The page order is fixed by the CheckBox1 handler below: index 0 is the card list, index 1
    // the declarations in DBGrid2.
    auto *lists = new QStackedWidget(values);
    lists->addWidget(buildCardList(jgbsCardColumns(), lists));
    DBGrid2 = assets::NewRowGrid(QStringLiteral("DBGrid2"), jgbsDeclarationColumns(), lists);
    lists->addWidget(DBGrid2);
    left->addWidget(lists, 1);
    columns->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(buildLookup());
    // The disposal fields and the adjustment panel share this column. The panel starts hidden,
    // which matches the disposal mode the form opens in; mannerEntered() later swaps the two.
    m_disposalFields = buildDisposalFields();
    right->addWidget(m_disposalFields);
    adjustPanel = buildAdjustmentPage();
    adjustPanel->hide();
    right->addWidget(adjustPanel);
    right->addStretch(1);
    columns->addLayout(right, 1);
    page->addTab(values, QStringLiteral("查询值"));
    body->addWidget(page, 1);
    body->addWidget(buildCommandPanel(this));
    outer->addLayout(body, 1);

    auto *guide = new QLabel(QStringLiteral("操作指南：\n"
                                            "1.首先请选择您要进行的操作：报损报废、调拔、变卖、出售；窗体打开，即为报损报废状态。\n"
                                            "2.(1)先定位要处置的家具，根据屏幕输入数据；(2)在左列表中单击选择要处置的记录；(3)保存结果。"),
                             this);
    guide->setWordWrap(true);
    outer->addWidget(guide);
    StB_jgbs = buildStatusLine(QStringLiteral("StB_jgbs"), this);
    outer->addWidget(StB_jgbs);

    // Ticking the box changes only which list is in view. Both lists are filled by search(), so no
    // lookup runs here.
    connect(CheckBox1, &QCheckBox::toggled, lists, [lists](bool on) { lists->setCurrentIndex(on ? 1 : 0); });
    connect(classifyno, &QLineEdit::returnPressed, this, [this] { search(DisposalLookup::Classifyno); });
    connect(fitmentno, &QLineEdit::returnPressed, this, [this] { search(DisposalLookup::Number); });
    connect(name, &QLineEdit::returnPressed, this, [this] { search(DisposalLookup::Name); });
    // The three line edits search on Enter, but the department searches on each change of its
    // text, including one made by code. Code that sets this chooser after this point starts a
    // lookup unless it blocks the signals.
    connect(office, &QComboBox::currentTextChanged, this, [this] { search(DisposalLookup::Office); });
    // Enter moves on in the typed fields
    for (QLineEdit *e : {voucher, pgje, czje, fileno, account->lineEdit(), Eabstract})
        connect(e, &QLineEdit::returnPressed, this, [this] { ui::FocusNextInput(focusWidget()); });
    // Connected after buildDisposalFields() has set the first value, so that call does not reach
    // quantityChanged(). Later resets to 1 block the signal themselves.
    connect(num, &QSpinBox::valueChanged, this, &TFrm_jgbs::quantityChanged);

    // These field names equal the widgets' object names, so findChild() can find them. It returns
    // null for a name with no widget yet, which is why the binding waits until all the pages are
    // built.
    for (const char *field : {"fitmentno", "account", "fileno", "pgje", "czje", "optiondate", "voucher", "dutyman", "num"})
        bindField(QString::fromLatin1(field), findChild<QWidget *>(QString::fromLatin1(field)));
    // From here on the field names are not all equal to the object names, so the widget is given
    // directly. Eabstract, for example, is bound as "abstract" and tz_case as "memo".
    bindField(QStringLiteral("abstract"), Eabstract);
    for (QWidget *w : std::initializer_list<QWidget *>{tz_newtotal, DateTimePicker1, ly_num, ly_price, ly_total, ly_fitmentno})
        bindField(w->objectName(), w);
    bindField(QStringLiteral("memo"), tz_case);
    bindField(QStringLiteral("office"), bd_newoffice);
    bindField(QStringLiteral("newoffice"), bd_newoffice);
    bindField(QStringLiteral("dutyman"), bd_newman);
    bindField(QStringLiteral("newman"), bd_newman);
    bindField(QStringLiteral("depotno"), ly_store);
    bindField(QStringLiteral("username"), ly_man);
}

QWidget *TFrm_jgbs::buildLookup()
{
    auto *box = new QGroupBox(QStringLiteral("请输入要处置的家具："), this);
    auto *grid = new QGridLayout(box);
    classifyno = jgbsEdit("classifyno", box);
    fitmentno = jgbsEdit("fitmentno", box);
    name = jgbsEdit("name", box);
    office = ui::NamedComboBox("office", box, FurnitureDepartmentItems(db(), session()));
    {
        const QSignalBlocker quiet(office);
        // Starts with no department, so the first entry of the list does not look like a choice
        // the operator made.
        office->setCurrentText(QString());
    }
    jgbsAddRows(grid, box,
                {{QStringLiteral("分 类 号："), classifyno},
                 {QStringLiteral("家具编号："), fitmentno},
                 {QStringLiteral("家具名称："), name},
                 {QStringLiteral("所在处室："), office}},
                2);
    return box;
}

QWidget *TFrm_jgbs::buildDisposalFields()
{
    auto *fields = new QWidget(this);
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    voucher = jgbsEdit("voucher", fields);
    dutyman = ui::NamedComboBox("dutyman", fields, FurnitureKeeperNames(db()));
    dutyman->setCurrentText(QString());
    // kcnum, dj and price are read-only: showCard() fills them from the card, and
    // quantityChanged() works out price again from the other two.
    kcnum = jgbsEdit("kcnum", fields, true);
    num = new QSpinBox(fields);
    num->setObjectName(QStringLiteral("num"));
    // At least one item must go in a disposal, so the spin box never holds 0. The upper end is
    // only the widget's limit; the stock of the picked card is checked in quantityChanged().
    num->setRange(1, 100000);
    num->setValue(1);
    // Without a card there is no stock to compare with, so the quantity stays locked until
    // showCard() enables it.
    num->setEnabled(false);
    dj = jgbsEdit("dj", fields, true);
    price = jgbsEdit("price", fields, true);
    pgje = jgbsEdit("pgje", fields);
    czje = jgbsEdit("czje", fields);
    fileno = jgbsEdit("fileno", fields);
    // Left without entries here; the refresh handler in the constructor fills it each time the
    // form is shown or activated.
    account = ui::NamedComboBox("account", fields);
    optiondate = ui::NamedDateInput("optiondate", fields, QStringLiteral("处置日期"));
    Eabstract = jgbsEdit("Eabstract", fields);
    // clearDisposalFields() leaves this text alone, so the default, or whatever replaced it,
    // carries over to the next disposal.
    Eabstract->setText(QStringLiteral("家具处置"));
    jgbsAddRows(grid, fields,
                {{QStringLiteral("凭 证 号："), voucher},
                 {QStringLiteral("保 管 人："), dutyman},
                 {QStringLiteral("库存数量："), kcnum},
                 {QStringLiteral("处置数量："), num},
                 {QStringLiteral("单    价："), dj},
                 {QStringLiteral("金    额："), price},
                 {QStringLiteral("评估金额："), pgje},
                 {QStringLiteral("处置金额："), czje},
                 {QStringLiteral("批 文 号："), fileno},
                 {QStringLiteral("回收部门："), account},
                 {QStringLiteral("处置日期："), optiondate},
                 {QStringLiteral("摘    要："), Eabstract}},
                2);
    return fields;
}

QWidget *TFrm_jgbs::buildAdjustmentPage()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("adjustPanel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(panel);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));

    auto *value = new QWidget;
    value->setObjectName(QStringLiteral("TabSheet3"));
    tz_oldtotal = jgbsEdit("tz_oldtotal", value, true);
    tz_newtotal = jgbsEdit("tz_newtotal", value);
    tz_case = jgbsEdit("tz_case", value);
    jgbsAddRows(new QGridLayout(value), value,
                {{QStringLiteral("入帐原值"), tz_oldtotal}, {QStringLiteral("金额调为"), tz_newtotal}, {QStringLiteral("调整原因"), tz_case}});

    // Both lists are read once and shared by the user tab and the take-into-use tab, which saves a
    // second read for each.
    const QStringList departments = FurnitureDepartmentItems(db(), session());
    const QStringList keepers = FurnitureKeeperNames(db());
    auto *user = new QWidget;
    user->setObjectName(QStringLiteral("TabSheet4"));
    bd_oldoffice = jgbsEdit("bd_oldoffice", user, true);
    bd_oldman = jgbsEdit("bd_oldman", user, true);
    bd_newoffice = ui::NamedComboBox("bd_newoffice", user, departments);
    bd_newman = ui::NamedComboBox("bd_newman", user, keepers);
    jgbsAddRows(new QGridLayout(user), user,
                {{QStringLiteral("原使用单位"), bd_oldoffice},
                 {QStringLiteral("原责任人"), bd_oldman},
                 {QStringLiteral("新使用单位"), bd_newoffice},
                 {QStringLiteral("新责任人"), bd_newman}});

    auto *take = new QWidget;
    take->setObjectName(QStringLiteral("TabSheet5"));
    ly_store = jgbsEdit("ly_store", take);
    ly_office = ui::NamedComboBox("ly_office", take, departments);
    ly_man = ui::NamedComboBox("ly_man", take, keepers);
    ly_num = jgbsEdit("ly_num", take);
    ly_price = jgbsEdit("ly_price", take);
    ly_total = jgbsEdit("ly_total", take);
    ly_fitmentno = jgbsEdit("ly_fitmentno", take);
    jgbsAddRows(new QGridLayout(take), take,
                {{QStringLiteral("存放仓库"), ly_store},
                 {QStringLiteral("领用单位"), ly_office},
                 {QStringLiteral("领用人"), ly_man},
                 {QStringLiteral("领用数量"), ly_num},
                 {QStringLiteral("参考价"), ly_price},
                 {QStringLiteral("领用金额"), ly_total},
                 {QStringLiteral("领用家具编号"), ly_fitmentno}});
    // Emptied so that saving without a choice passes an empty text on, not the first department or
    // keeper in the list.
    for (QComboBox *box : {bd_newoffice, bd_newman, ly_office, ly_man})
        box->setCurrentText(QString());

    // adjust() picks the save by tab index, so this order is binding: 0 is the value, 1 the
    // department and keeper, 2 the take-into-use. Moving or inserting a tab means changing the
    // switch there too.
    PageControl2->addTab(value, QStringLiteral("价值调整"));
    PageControl2->addTab(user, QStringLiteral("使用单位调整"));
    PageControl2->addTab(take, QStringLiteral("领用"));
    column->addWidget(PageControl2);
    // the date of every change the page records
    auto *dateRow = new QHBoxLayout;
    DateTimePicker1 = ui::NamedDateInput("DateTimePicker1", panel, QStringLiteral("调整时间"));
    dateRow->addWidget(new QLabel(QStringLiteral("调整时间"), panel));
    dateRow->addWidget(DateTimePicker1, 1);
    column->addLayout(dateRow);
    return panel;
}

// Swaps the two field groups without touching m_card. The adjustment date returns to today on each
// entry into adjustment mode, so a date typed earlier is not carried into a new round.
void TFrm_jgbs::mannerEntered(bool disposal)
{
    if (!disposal)
        DateTimePicker1->setDate(QDate::currentDate());   // a card already picked stays picked
    adjustPanel->setVisible(!disposal);
    m_disposalFields->setVisible(disposal);
}

// Reads the text of the field that belongs to the lookup kind and fills both lists from it.
// Returns false when the reading fails, with the lists and m_declarations as they were.
bool TFrm_jgbs::search(DisposalLookup by)
{
    const QString text = by == DisposalLookup::Classifyno ? classifyno->text()
                         : by == DisposalLookup::Number   ? fitmentno->text()
                         : by == DisposalLookup::Name     ? name->text()
                                                           : office->currentText();
    QList<QVariantMap> rows;
    // Results go into locals first, so a failure halfway leaves the form unchanged. Starting from
    // the present declarations means a lookup by class or department, which does not read them,
    // keeps the ones already listed.
    QList<QVariantMap> declarations = m_declarations;
    if (!run([&] {
            rows = FurnitureDisposalCandidates(db(), unitScope(), by, text);
            if (by == DisposalLookup::Number || by == DisposalLookup::Name)
                declarations = FurnitureDeclarations(db(), unitScope(), by, text);
        }))
        return false;
    showListed(rows);
    // Stored before the grid is filled, because the callback below reads its cells from
    // m_declarations by row number.
    m_declarations = declarations;
    assets::FillRowGrid(DBGrid2, jgbsDeclarationColumns(), int(m_declarations.size()),
                        [this](int r, const QString &field) { return m_declarations.at(r).value(field).toString(); });
    return true;
}

// On a failed read or a vanished card the method returns early, and a card picked before stays in
// m_card and on screen.
void TFrm_jgbs::pickRow(const QVariantMap &row)
{
    // the card as stored now, not as listed: a change saved since the lookup shows
    std::optional<QVariantMap> stored;
    if (!run([&] { stored = LoadPickedFurniture(db(), unitScope(), row.value(QStringLiteral("id")).toInt()); }))
        return;
    if (!stored) {
        inform(QStringLiteral("该家具已不存在，请重新定位！"));
        return;
    }
    m_card = *stored;
    showCard();
}

// Copies m_card into the fields of both modes, so the operator can change mode without picking
// again. The quantity always goes back to 1, also when reloadCard() calls this after an
// adjustment.
void TFrm_jgbs::showCard()
{
    for (QLineEdit *e : {classifyno, fitmentno, name}) {
        // The object name doubles as the card's column name, so renaming one of these widgets
        // would leave its field empty.
        e->setText(jgbsText(m_card, e->objectName().toLatin1().constData()));
        // Locked so the lookup texts keep describing the picked card; clearDisposalFields()
        // unlocks them.
        e->setEnabled(false);
    }
    voucher->setText(jgbsText(m_card, "voucher"));
    dutyman->setCurrentText(jgbsText(m_card, "dutyman"));
    kcnum->setText(jgbsText(m_card, "num"));
    dj->setText(jgbsNumber(m_card.value(QStringLiteral("dj"))));
    {
        // quantityChanged() is kept out while the quantity returns to 1, since the amount for one
        // item is written directly below.
        const QSignalBlocker quiet(num);
        num->setValue(1);
    }
    num->setEnabled(true);
    price->setText(DecimalText(m_card.value(QStringLiteral("dj")).toDouble(), 2));
    // The original value comes from the card's "price", while the price field above shows "dj",
    // the amount for a single item.
    tz_oldtotal->setText(jgbsNumber(m_card.value(QStringLiteral("price"))));
    bd_oldoffice->setText(jgbsText(m_card, "office"));
    bd_oldman->setText(jgbsText(m_card, "dutyman"));
    ly_store->setText(jgbsText(m_card, "office"));
    ly_price->setText(jgbsNumber(m_card.value(QStringLiteral("dj"))));
}

// Works out the amount for the chosen quantity: with dj at 120.5 and 3 items it is 361.5. When
// countWithinStock() returns no value, the amount shown stays as it is.
void TFrm_jgbs::quantityChanged(int value)
{
    if (const std::optional<int> count = countWithinStock(num, kcnum, value, QStringLiteral("报损数量不能大于库存数量")))
        price->setText(DecimalText(dj->text().toDouble() * *count, 2));
}

void TFrm_jgbs::clearDisposalFields()
{
    for (QLineEdit *e : {classifyno, fitmentno, name}) {
        e->clear();
        e->setEnabled(true);
    }
    for (QLineEdit *e : {voucher, kcnum, dj, price, fileno, pgje, czje})
        e->clear();
    account->setCurrentText(QString());
    dutyman->setCurrentText(QString());
    {
        // kcnum and dj are already empty here, so letting the change through to quantityChanged()
        // would check against no stock and could write an amount into the field just cleared.
        const QSignalBlocker quiet(num);
        num->setValue(1);
    }
    num->setEnabled(false);
    // Emptying the map is what makes cardPicked() return false.
    m_card.clear();
}

bool TFrm_jgbs::adjust()
{
    switch (PageControl2->currentIndex()) {
    case 0:
        return adjustValue();
    case 1:
        return changeUser();
    // Takes the third tab, and would also take index -1, which QTabWidget reports when it has no
    // tabs.
    default:
        return takeIntoUse();
    }
}

// The input is checked before the question is asked, so the operator does not confirm something
// that is then refused. Fields and list are cleared only after the disposal is stored; a refusal
// or a "no" leaves the entries for another try.
bool TFrm_jgbs::dispose()
{
    // The widgets are matched by position, so their order must follow what typedDisposal()
    // expects.
    const assets::DisposalInput input = typedDisposal({account, fileno, optiondate, pgje, czje, voucher, dutyman, Eabstract});
    if (!run([&] { CheckFurnitureDisposal(m_card, input); }))
        return false;
    if (!confirm(ui::Question::Remove, QStringLiteral("要处置该家具吗？")))
        return false;
    const int count = num->value();
    if (!run([&] { DisposeFurniture(db(), session(), unitScope(), m_card, count, input); }))
        return false;
    clearDisposalFields();
    closeList();
    return true;
}

bool TFrm_jgbs::adjustValue()
{
    QString notice;
    // The new value goes over as typed text; turning it into a number is left to
    // AdjustFurnitureValue().
    const FurnitureValueAdjustment adjustment{tz_newtotal->text(), tz_case->text(), ui::DateText(DateTimePicker1)};
    if (!run([&] { notice = AdjustFurnitureValue(db(), session(), unitScope(), m_card, adjustment); }))
        return false;
    reloadCard();
    inform(notice);
    // Must come after reloadCard(), which fills tz_oldtotal again through showCard(). The card
    // stays picked although this tab is now blank.
    for (QLineEdit *e : {tz_oldtotal, tz_newtotal, tz_case})
        e->clear();
    return true;
}

bool TFrm_jgbs::changeUser()
{
    QString notice;
    const FurnitureUserChange change{bd_newoffice->currentText(), bd_newman->currentText(), ui::DateText(DateTimePicker1)};
    if (!run([&] { notice = ChangeFurnitureUser(db(), session(), unitScope(), m_card, change); }))
        return false;
    // The reload moves the new department and keeper into the bd_old fields. The two choosers keep
    // their texts, since showCard() does not set them.
    reloadCard();
    inform(notice);
    return true;
}

// Passes the typed texts on unconverted. Afterwards the reload sets ly_store and ly_price from the
// card again, while the other ly_ fields keep what was typed.
bool TFrm_jgbs::takeIntoUse()
{
    QString notice;
    FurnitureTakeIntoUse take;
    take.store = ly_store->text();
    take.office = ly_office->currentText();
    take.man = ly_man->currentText();
    take.countText = ly_num->text();
    take.unitPriceText = ly_price->text();
    take.amountText = ly_total->text();
    take.newNumber = ly_fitmentno->text();
    take.date = ui::DateText(DateTimePicker1);
    if (!run([&] { notice = TakeFurnitureIntoUse(db(), session(), unitScope(), m_card, take); }))
        return false;
    reloadCard();
    inform(notice);
    return true;
}

void TFrm_jgbs::reloadCard()
{
    std::optional<QVariantMap> stored;
    // stored is looked at only after run() succeeded. If the read fails or the card is gone, the
    // old m_card and the fields stay as they were.
    if (!run([&] { stored = LoadPickedFurniture(db(), unitScope(), m_card.value(QStringLiteral("id")).toInt()); }) || !stored)
        return;
    m_card = *stored;
    showCard();
}

}  // namespace quorin::furniture

#include "moc_Frm_jgbs.cpp"
