/*
 * Lets the operator dispose of one live equipment card or adjust its value. A click on a
 * declaration or a typed number leads to findCard, which puts the card into m_card; dispose and
 * adjustValue both work on that card and refuse while its id is 0. m_offers holds the declarations
 * behind the grid rows, so list and grid are refilled together. Lookups and changes go through
 * run, and a false result ends the lookup or change early.
 */
#include "assets/equipment/forms/Frm_sbbs.h"

#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>

#include "assets/common/forms/RowGrid.h"
#include "assets/equipment/logic/Disposal.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/Refusal.h"
#include "ui/forms/Widgets.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

// The columns of the declarations list: field and caption.
const QList<QPair<QString, QString>> &offerColumns()
{
    // Built once and shared by the grid's construction and its filling, so captions and values
    // cannot get out of step.
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")}, {QStringLiteral("name"), QStringLiteral("设备名称")},
        {QStringLiteral("price"), QStringLiteral("原值")},         {QStringLiteral("state"), QStringLiteral("处置方式")},
        {QStringLiteral("yl1"), QStringLiteral("申报单号")},       {QStringLiteral("yl3"), QStringLiteral("审批状态")},
    };
    return columns;
}

// Doubles go through NumberText to be shown like the other amounts of the form; a missing field
// gives an empty text.
QString offerText(const QVariantMap &offer, const QString &field)
{
    const QVariant v = offer.value(field);
    return v.typeId() == QMetaType::Double ? NumberText(v.toDouble()) : v.toString();
}

QPlainTextEdit *memo(const char *name, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Without this, Tab would be typed into the memo instead of moving on to the next field.
    edit->setTabChangesFocus(true);
    return edit;
}

// The position in the list is the grid row, so callers that place a button or stretch a row must
// count their fields: adding one shifts those row numbers.
void addRows(QGridLayout *grid, QWidget *parent, const QList<QPair<QString, QWidget *>> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, parent), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
    }
}

}  // namespace

// The widgets have to be built first, because listOffers fills DBGrid2.
TFrm_sbbs::TFrm_sbbs(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_sbbs"));
    setWindowTitle(QStringLiteral("设备处置登记"));
    build();
    listOffers();
}

void TFrm_sbbs::build()
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("待处置设备（处置申报）："), this));
    DBGrid2 = assets::NewRowGrid(QStringLiteral("DBGrid2"), offerColumns(), this);
    left->addWidget(DBGrid2, 1);
    outer->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *cardRow = new QHBoxLayout;
    fixtureno = ui::NamedLineEdit("fixtureno", this);
    QPushButton *find = ui::CommandButton(QStringLiteral("Button_find"), QStringLiteral("查 找"), this);
    cardRow->addWidget(new QLabel(QStringLiteral("设备编号："), this));
    cardRow->addWidget(fixtureno, 1);
    cardRow->addWidget(find);
    right->addLayout(cardRow);
    Lab_card = new QLabel(this);
    Lab_card->setObjectName(QStringLiteral("Lab_card"));
    Lab_card->setWordWrap(true);
    right->addWidget(Lab_card);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are created without a parent; the tab widget takes ownership of them here.
    PageControl1->addTab(buildDisposalPage(), QStringLiteral("设备处置"));
    PageControl1->addTab(buildAdjustmentPage(), QStringLiteral("价值调整"));
    right->addWidget(PageControl1, 1);
    QPushButton *exit = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("退 出"), this);
    right->addWidget(exit, 0, Qt::AlignRight);
    outer->addLayout(right, 1);

    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row) { chooseOffer(row); });
    // Enter and the find button share one path, so both end in findCard with the typed number.
    connect(fixtureno, &QLineEdit::returnPressed, this, &TFrm_sbbs::chooseCard);
    connect(find, &QPushButton::clicked, this, &TFrm_sbbs::chooseCard);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

QWidget *TFrm_sbbs::buildDisposalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    state = ui::NamedComboBox("state", page,
                          {QStringLiteral("调拨"), QStringLiteral("出售"), QStringLiteral("报废"), QStringLiteral("报损")});
    // With typing off, only the four listed manners can be chosen, and setting a text that is not
    // in the list leaves the selection as it is.
    state->setEditable(false);
    optiondate = ui::NamedDateInput("optiondate", page, QStringLiteral("处置日期"));
    voucher = ui::NamedLineEdit("voucher", page);
    fileno = ui::NamedLineEdit("fileno", page);
    pgje = ui::NamedLineEdit("pgje", page);
    czje = ui::NamedLineEdit("czje", page);
    account = ui::NamedComboBox("account", page, UnitDepartments(db(), session()));
    account->setCurrentText(QString());
    abstract = memo("abstract", page);
    auto *grid = new QGridLayout(page);
    addRows(grid, page,
            {{QStringLiteral("处置方式："), state},   {QStringLiteral("处置日期："), optiondate},
             {QStringLiteral("单 据 号："), voucher}, {QStringLiteral("批 文 号："), fileno},
             {QStringLiteral("评估金额："), pgje},    {QStringLiteral("处置收入："), czje},
             {QStringLiteral("回收部门："), account}, {QStringLiteral("备    注："), abstract}});
    QPushButton *save = ui::CommandButton(QStringLiteral("Button_save"), QStringLiteral("保 存"), page);
    // Eight fields fill rows 0 to 7, so the button goes to row 8 and the stretch below belongs to
    // row 7.
    grid->addWidget(save, 8, 1, Qt::AlignRight);
    grid->setRowStretch(7, 1);   // the remarks take the room
    connect(save, &QPushButton::clicked, this, &TFrm_sbbs::dispose);
    bindField(QStringLiteral("account"), account);
    bindField(QStringLiteral("fileno"), fileno);
    bindField(QStringLiteral("fixtureno"), fixtureno);
    bindField(QStringLiteral("voucher"), voucher);
    bindField(QStringLiteral("optiondate"), optiondate);
    bindField(QStringLiteral("pgje"), pgje);
    bindField(QStringLiteral("czje"), czje);
    return page;
}

QWidget *TFrm_sbbs::buildAdjustmentPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    newvalue = ui::NamedLineEdit("newvalue", page);
    tzdate = ui::NamedDateInput("tzdate", page, QStringLiteral("调整日期"));
    reason = memo("reason", page);
    auto *grid = new QGridLayout(page);
    addRows(grid, page,
            {{QStringLiteral("调整后价值："), newvalue}, {QStringLiteral("调整日期："), tzdate},
             {QStringLiteral("调整原因："), reason}});
    QPushButton *adjust = ui::CommandButton(QStringLiteral("Button_adjust"), QStringLiteral("调 整"), page);
    // Three fields fill rows 0 to 2, which puts the button in row 3.
    grid->addWidget(adjust, 3, 1, Qt::AlignRight);
    grid->setRowStretch(2, 1);   // the reason takes the room
    connect(adjust, &QPushButton::clicked, this, &TFrm_sbbs::adjustValue);
    // The field is bound as price, the name of the card value it replaces, not under its widget
    // name.
    bindField(QStringLiteral("price"), newvalue);
    bindField(QStringLiteral("tzdate"), tzdate);
    return page;
}

// Returns false so that a caller can report, move the focus and fail in one statement.
bool TFrm_sbbs::refused(const QString &text, QWidget *focus)
{
    inform(text);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrm_sbbs::listOffers()
{
    // If the query fails, the list is emptied so the grid shows no rows left over from an earlier
    // listing.
    if (!run([this] { m_offers = DisposalOffers(db(), unitScope()); }))
        m_offers.clear();
    assets::FillRowGrid(DBGrid2, offerColumns(), int(m_offers.size()),
                        [this](int r, const QString &field) { return offerText(m_offers.at(r), field); });
}

// A row number is an index into m_offers, so the grid must keep the list's order. The offer is
// held by reference; nothing called before its last use may refill m_offers.
void TFrm_sbbs::chooseOffer(int row)
{
    if (row < 0 || row >= m_offers.size())
        return;
    const QVariantMap &offer = m_offers.at(row);
    fixtureno->setText(offer.value(QStringLiteral("fixtureno")).toString());
    // The card must be found before anything is carried over, so a declaration without a live card
    // leaves the disposal fields as they were.
    if (!findCard(fixtureno->text()))
        return;
    // a declared manner ("待报废") and the declared amounts carry over
    QString manner = offer.value(QStringLiteral("state")).toString().trimmed();
    if (manner.startsWith(QStringLiteral("待")))
        manner = manner.mid(1);
    // For 待报废 the leading character has been cut, so 报废 is passed on here. An empty result keeps
    // the manner already selected.
    manner = DisposalManner(manner);
    if (!manner.isEmpty())
        state->setCurrentText(manner);
    // A null amount blanks the field, because converting it would show a zero that nobody
    // declared. Both fields are overwritten either way, whereas the approval number below replaces
    // the typed one only when the declaration has one.
    for (auto [edit, field] : {std::pair{pgje, "pgje"}, std::pair{czje, "czje"}}) {
        const QVariant v = offer.value(QString::fromLatin1(field));
        edit->setText(v.isNull() ? QString() : NumberText(v.toDouble()));
    }
    const QString approval = offer.value(QStringLiteral("fileno")).toString();
    if (!approval.isEmpty())
        fileno->setText(approval);
}

bool TFrm_sbbs::chooseCard()
{
    return findCard(fixtureno->text());
}

// Shared by the list, the typed number and the reload after an adjustment. A number without a live
// card drops the chosen card, so a later save cannot act on the previous one.
bool TFrm_sbbs::findCard(const QString &number)
{
    std::optional<assets::CardValues> found;
    if (!run([&] { found = FindLiveCard(db(), unitScope(), number); }))
        return false;
    if (!found) {
        clearCard();
        return refused(QStringLiteral("没有找到该设备，请输入在用设备的编号！"), fixtureno);
    }
    m_card = *found;
    // All six values go into one arg call, which substitutes them in a single pass; in chained
    // calls a name containing %3 would be taken for a placeholder.
    Lab_card->setText(QStringLiteral("%1  %2\n分类号：%3  原值：%4\n使用部门：%5  保管人：%6")
                          .arg(m_card.code(), m_card.text(QStringLiteral("name")), m_card.text(QStringLiteral("classifyno")),
                               NumberText(m_card.value(QStringLiteral("price")).toDouble()),
                               m_card.text(QStringLiteral("office")), m_card.text(QStringLiteral("dutyman"))));
    return true;
}

// Resets the card and its description together, so the label never describes a card that is no
// longer chosen.
void TFrm_sbbs::clearCard()
{
    m_card = NewEquipmentCard();
    Lab_card->clear();
}

// Checks for a card, asks for confirmation, then disposes. Refusal, cancelling or failure returns
// before any clearing, so the entries stay for another try.
bool TFrm_sbbs::dispose()
{
    if (m_card.id() == 0)
        return refused(QStringLiteral("请先定位要处置的设备！"), fixtureno);
    if (!confirm(ui::Question::Remove, QStringLiteral("要处置该设备吗？")))
        return false;
    EquipmentDisposal disposal;
    disposal.manner = state->currentText();
    disposal.account = account->currentText();
    disposal.fileno = fileno->text();
    disposal.optiondate = ui::DateText(optiondate);
    // Both amounts are handed over as typed text; no conversion happens in the form.
    disposal.pgjeText = pgje->text();
    disposal.czjeText = czje->text();
    disposal.voucher = voucher->text();
    // Taken from the card, as the page has no field for the keeper.
    disposal.dutyman = m_card.text(QStringLiteral("dutyman"));
    disposal.abstract = abstract->toPlainText();
    if (!run([&] { DisposeCard(db(), session(), unitScope(), m_card, disposal); }))
        return false;
    inform(QStringLiteral("设备处置完成！"));
    // The card is dropped so that a second click cannot dispose of it again. Manner, date and
    // department keep their values for the next disposal, and the list is read again last.
    clearCard();
    fixtureno->clear();
    for (QLineEdit *e : {voucher, fileno, pgje, czje})
        e->clear();
    abstract->clear();
    listOffers();
    return true;
}

// Follows the same order as dispose, but keeps the card chosen afterwards.
bool TFrm_sbbs::adjustValue()
{
    if (m_card.id() == 0)
        return refused(QStringLiteral("请先定位要处置的设备！"), fixtureno);
    if (!confirm(ui::Question::Change, QStringLiteral("要调整该设备的价值吗？")))
        return false;
    QString notice;
    // The braces fill the adjustment by position: value, reason, date. The order must match the
    // structure, since swapped texts would still compile.
    if (!run([&] { notice = AdjustCardValue(db(), session(), unitScope(), m_card, {newvalue->text(), reason->toPlainText(), ui::DateText(tzdate)}); }))
        return false;
    inform(notice);
    // Reads the card again so that m_card and the label show the stored value, not the one from
    // before the adjustment.
    findCard(m_card.code());
    newvalue->clear();
    reason->clear();
    return true;
}

}  // namespace quorin::equipment

#include "moc_Frm_sbbs.cpp"
