/*
 * Builds the window that disposes of copies of one book card and carries the work from lookup to
 * save. A search by number or title lists candidate cards, and picking one loads the stored card
 * into m_card. That copy then feeds the proposed amount, the check before the question and the
 * final write, so a pick has to come before a save. Database work goes through run(), and a false
 * result from it ends a search, a pick or a save with the fields left as they were.
 */
#include "assets/books/forms/Frm_tsbs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/books/logic/BookCards.h"
#include "assets/books/logic/BookDisposal.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

// The columns are built on the first call and live until the program ends, so the returned
// reference stays valid for the list that uses it.
const assets::RowGridColumns &tsbsCardColumns()
{
    static const assets::RowGridColumns columns{{u"code"_s, u"编号"_s}, {u"classify"_s, u"类型"_s}, {u"name"_s, u"名称"_s}};
    return columns;
}

QLineEdit *tsbsEdit(const char *objectName, QWidget *parent, bool readOnly = false)
{
    QLineEdit *edit = ui::NamedLineEdit(objectName, parent);
    edit->setReadOnly(readOnly);
    return edit;
}

// Lays the pairs two to a row, labels in columns 0 and 2 and fields in 1 and 3. For the sixth pair
// i is 5, which gives row 2, label column 2 and field column 3. Adding a pair in the middle
// therefore moves the later ones across.
void tsbsAddRows(QGridLayout *grid, QWidget *parent, const QList<QPair<QString, QWidget *>> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, parent), i / 2, (i % 2) * 2);
        grid->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

}  // namespace

TFrm_tsbs::TFrm_tsbs(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalFormBase(context, parent, u"Frm_tsbs"_s, u"图书资料处置"_s, BookCardTable())
{
    // The widgets must exist before the refresh below is installed, since it reads optiondate and
    // account.
    build();
    // Each time the form becomes active: the receiving departments anew and today's date, but a
    // date the clerk typed and a department chosen stay (a refused save comes back as it was).
    ui::RefreshWhenShownOrActivated(this, [this] {
        if (!optiondate->isTyped())
            optiondate->setDate(QDate::currentDate());
        // The text is kept aside because refilling the chooser may replace it. If the read fails,
        // names stays empty, but the department chosen before is still put back.
        const QString chosen = account->currentText();
        QStringList names;
        run([&] { names = BookReceivingDepartments(db(), session()); });
        ui::FillChooser(account, names);
        account->setCurrentText(chosen);
        showStatus();
    });
}

void TFrm_tsbs::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *manners = new QGroupBox(this);
    manners->setObjectName(u"RadioGroup1"_s);
    auto *mannerRow = new QHBoxLayout(manners);
    addManners(mannerRow, manners, u"调拔"_s, false);
    mannerRow->addStretch(1);
    outer->addWidget(manners);

    auto *body = new QHBoxLayout;
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl1"_s);
    auto *values = new QWidget;
    values->setObjectName(u"TabSheet1"_s);
    auto *columns = new QHBoxLayout(values);
    columns->addWidget(buildCardList(tsbsCardColumns(), values), 1);

    auto *right = new QVBoxLayout;
    auto *lookup = new QGroupBox(u"请输入要处置的图书资料："_s, values);
    auto *lookupGrid = new QGridLayout(lookup);
    code = tsbsEdit("code", lookup);
    name = tsbsEdit("name", lookup);
    tsbsAddRows(lookupGrid, lookup, {{u"编号："_s, code}, {u"名称："_s, name}});
    right->addWidget(lookup);

    auto *fields = new QWidget(values);
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    office = tsbsEdit("office", fields, true);
    voucher = tsbsEdit("voucher", fields);
    account = ui::NamedComboBox("account", fields);
    fileno = tsbsEdit("fileno", fields);
    kcnum = tsbsEdit("kcnum", fields, true);
    num = new QSpinBox(fields);
    num->setObjectName(u"num"_s);
    // At least one copy is disposed of. The upper bound is only a wide limit for the box; the real
    // one is the card's stock, which quantityChanged checks.
    num->setRange(1, 1000000);
    num->setValue(1);
    pgje = tsbsEdit("pgje", fields);
    total = tsbsEdit("total", fields);
    QStringList keepers;
    // When this read fails the list of keepers is empty and the window still opens.
    run([&] { keepers = BookKeeperNames(db()); });
    dutyman = ui::NamedComboBox("dutyman", fields, keepers);
    dutyman->setCurrentText(QString());
    czje = tsbsEdit("czje", fields);
    optiondate = ui::NamedDateInput("optiondate", fields, u"处置日期"_s);
    Eabstract = tsbsEdit("Eabstract", fields);
    Eabstract->setText(u"图书报损"_s);
    tsbsAddRows(grid, fields,
                {{u"领用单位："_s, office},
                 {u"凭 证 号："_s, voucher},
                 {u"回收部门："_s, account},
                 {u"批 文 号："_s, fileno},
                 {u"库存数量："_s, kcnum},
                 {u"处置数量："_s, num},
                 {u"评估金额："_s, pgje},
                 {u"金    额："_s, total},
                 {u"责 任 人："_s, dutyman},
                 {u"处置金额："_s, czje},
                 {u"处置日期："_s, optiondate},
                 {u"摘    要："_s, Eabstract}});
    right->addWidget(fields);
    right->addStretch(1);
    columns->addLayout(right, 1);
    pages->addTab(values, u"查询值"_s);
    body->addWidget(pages, 1);
    body->addWidget(buildCommandPanel(this));
    outer->addLayout(body, 1);

    for (const QString &text : {u"1.首先请选择您要进行的操作：报损、报废、其他等；窗体打开，即为报损状态。"_s,
                                u"2.(1)先定位要处置的图书；(2)在左列表中单击选择要处置的记录；(3)保存结果。"_s})
        outer->addWidget(new QLabel(text, this));
    StB_tsbs = buildStatusLine(u"StB_tsbs"_s, this);
    outer->addWidget(StB_tsbs);

    connect(code, &QLineEdit::returnPressed, this, &TFrm_tsbs::searchByNumber);
    connect(name, &QLineEdit::returnPressed, this, &TFrm_tsbs::searchByTitle);
    // Enter moves on in the typed fields
    for (QLineEdit *e : {voucher, account->lineEdit(), fileno, kcnum, pgje, total, czje, Eabstract})
        connect(e, &QLineEdit::returnPressed, this, [this] { ui::FocusNextInput(focusWidget()); });
    // Connected after num has its starting value, so building the window does not set off a
    // proposal while no card is picked.
    connect(num, &QSpinBox::valueChanged, this, &TFrm_tsbs::quantityChanged);

    // These fields are bound under their object names. Eabstract follows separately because its
    // binding is called "abstract", not by its object name.
    for (QWidget *w : std::initializer_list<QWidget *>{code, account, fileno, pgje, czje, optiondate, voucher, dutyman, num, total})
        bindField(w->objectName(), w);
    bindField(u"abstract"_s, Eabstract);
}

bool TFrm_tsbs::searchByNumber()
{
    return search(int(BookLookup::Number), code->text());
}

bool TFrm_tsbs::searchByTitle()
{
    return search(int(BookLookup::Title), name->text());
}

// The lookup kind travels as an int and is cast back to BookLookup here, which keeps that type out
// of the header. True means the lookup ran, even when no card matched; the list is then shown
// empty.
bool TFrm_tsbs::search(int by, const QString &text)
{
    QList<QVariantMap> rows;
    if (!run([&] { rows = BookDisposalCandidates(db(), unitScope(), BookLookup(by), text); }))
        return false;
    showListed(rows);
    return true;
}

void TFrm_tsbs::pickRow(const QVariantMap &row)
{
    // the card as stored now, not as listed: a change saved since the lookup shows
    std::optional<QVariantMap> stored;
    if (!run([&] { stored = LoadPickedBook(db(), unitScope(), row.value(u"id"_s).toInt()); }))
        return;
    // The read worked but the card is no longer there. The clerk is told, and the card picked
    // earlier, if there is one, stays in place with its fields.
    if (!stored) {
        inform(BookCardTable().goneMessage);
        return;
    }
    // Set before the fields, because the text helper and the proposed amount both read m_card.
    m_card = *stored;
    auto text = [this](const char16_t *column) { return m_card.value(QString::fromUtf16(column)).toString(); };
    code->setText(text(u"code"));
    name->setText(text(u"name"));
    // Number and title are locked while a card is picked, so what they show cannot drift from
    // m_card. clearDisposalFields unlocks them.
    code->setEnabled(false);
    name->setEnabled(false);
    office->setText(text(u"office"));
    voucher->setText(text(u"voucher"));
    kcnum->setText(text(u"num"));
    {
        // Going from 3 back to 1 would otherwise call quantityChanged. The amount for one copy is
        // set directly below, which also covers the case where the value was 1 already and no
        // signal would come.
        const QSignalBlocker quiet(num);
        num->setValue(1);
    }
    total->setText(ProposedDisposalAmount(m_card, 1));
    dutyman->setCurrentText(text(u"dutyman"));
}

// An accepted count replaces the amount with a new proposal, also one the clerk typed, so a typed
// amount lasts only if it is entered after the quantity. Without an accepted count the amount is
// left alone.
void TFrm_tsbs::quantityChanged(int value)
{
    if (const std::optional<int> count = countWithinStock(num, kcnum, value, u"报损数量不能大于现存数量"_s))
        total->setText(ProposedDisposalAmount(m_card, *count));
}

// Returns the form to its state before a pick. The disposal date, the summary text and the manner
// are not touched, so they carry over to the next card.
void TFrm_tsbs::clearDisposalFields()
{
    for (QLineEdit *e : {code, name}) {
        e->clear();
        e->setEnabled(true);
    }
    for (QLineEdit *e : {office, voucher, kcnum, total, fileno, pgje, czje})
        e->clear();
    account->setCurrentText(QString());
    dutyman->setCurrentText(QString());
    {
        // m_card still holds the old card here. Without the blocker a quantity going from 3 to 1
        // would call quantityChanged, which could write an amount into the total just cleared.
        const QSignalBlocker quiet(num);
        num->setValue(1);
    }
    m_card.clear();
    closeList();
}

void TFrm_tsbs::mannerEntered(bool disposal)
{
    Q_UNUSED(disposal);
}

// The check runs before the question, so the clerk is not asked to confirm a disposal that is then
// refused. Each early return leaves the card and the typed values for another try.
bool TFrm_tsbs::dispose()
{
    const assets::DisposalInput input = typedDisposal({account, fileno, optiondate, pgje, czje, voucher, dutyman, Eabstract});
    if (!run([&] { CheckBookDisposal(m_card, input); }))
        return false;
    if (!confirm(ui::Question::Remove, u"要处置该图书吗？"_s))
        return false;
    const int count = num->value();
    const QString amount = total->text();
    if (!run([&] { DisposeBook(db(), session(), unitScope(), m_card, count, amount, input); }))
        return false;
    // Reached only after the write succeeded. It also empties m_card, so cardPicked() is false
    // until the next pick.
    clearDisposalFields();
    return true;
}

}  // namespace quorin::books

#include "moc_Frm_tsbs.cpp"
