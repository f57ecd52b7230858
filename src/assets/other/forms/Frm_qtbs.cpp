/*
 * Lets a clerk dispose of a card of one of four asset kinds, one tab each, or adjust the area and
 * amount of a plot. Typing a number lists candidate cards; picking one reloads it into m_card and
 * fills the fields; dispose() or adjust() then hands m_card and the typed values to the logic
 * functions. The tab index is the asset kind, which decides both the visible fields and the cards
 * searched. A tab change or a successful save empties m_card and unlocks the number for the next
 * search.
 */
#include "assets/other/forms/Frm_qtbs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "assets/other/logic/OtherCards.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// Read-only is the default because most of these edits mirror the stored card; those the clerk
// types into pass false.
QLineEdit *qtbsEdit(const char *objectName, QWidget *parent, bool readOnly = true)
{
    QLineEdit *edit = ui::NamedLineEdit(objectName, parent);
    edit->setReadOnly(readOnly);
    return edit;
}

}  // namespace

TFrm_qtbs::TFrm_qtbs(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalFormBase(context, parent, u"Frm_qtbs"_s, u"其他资产处置"_s, LandCardTable())
{
    // The widgets must exist before the refresh below is installed, since it writes to optioner,
    // optiondate and account.
    build();
    // Each time the form becomes active: the operator, today's date unless the clerk typed one,
    // and the unit list anew (a chosen receiver stays).
    ui::RefreshWhenShownOrActivated(this, [this] {
        optioner->setText(session().CurUserName);
        if (!optiondate->isTyped())
            optiondate->setDate(QDate::currentDate());
        // Read before the list is refilled and put back afterwards, so that refilling does not
        // lose the choice.
        const QString chosen = account->currentText();
        QStringList names;
        run([&] { names = OtherReceivers(db()); });
        ui::FillChooser(account, names);
        account->setCurrentText(chosen);
    });
}

void TFrm_qtbs::build()
{
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // The captions must stand in the order of the OtherAsset values, because kind() casts the tab
    // index straight to that type.
    for (const QString &caption : {u" 土地处置 "_s, u" 动植物处置 "_s, u" 被服装具处置 "_s, u"文物及陈列品处置 "_s})
        PageControl1->addTab(caption);
    outer->addWidget(PageControl1);

    auto *manners = new QGroupBox(this);
    manners->setObjectName(u"RadioGroup1"_s);
    auto *mannerRow = new QHBoxLayout(manners);
    addManners(mannerRow, manners, u"调拔"_s, true);
    mannerRow->addStretch(1);
    outer->addWidget(manners);

    auto *body = new QHBoxLayout;
    body->addWidget(buildCardList({{u"code"_s, u"编号"_s}, {u"name"_s, u"名称"_s}}, this), 1);

    auto *fields = new QWidget(this);
    auto *grid = new QGridLayout(fields);
    code = qtbsEdit("code", fields, false);
    name = qtbsEdit("name", fields);
    area = qtbsEdit("area", fields);
    total = qtbsEdit("total", fields);
    earthcard = qtbsEdit("earthcard", fields);
    address = qtbsEdit("address", fields);
    num = qtbsEdit("num", fields);
    price = qtbsEdit("price", fields);
    disnum = new QSpinBox(fields);
    disnum->setObjectName(u"disnum"_s);
    // pickRow() clamps the shown stock to the same bounds, so the two ranges have to change
    // together.
    disnum->setRange(1, 10000);
    disnum->setValue(1);
    distotal = qtbsEdit("distotal", fields, false);
    voucher = qtbsEdit("voucher", fields, false);
    invoice = qtbsEdit("invoice", fields, false);
    account = ui::NamedComboBox("account", fields);
    fileno = qtbsEdit("fileno", fields, false);
    abstract = new QTextEdit(fields);
    abstract->setObjectName(u"abstract"_s);
    abstract->setMaximumHeight(60);
    optioner = qtbsEdit("optioner", fields);
    optiondate = ui::NamedDateInput("optiondate", fields, u"处置日期"_s);

    const QList<QPair<QString, QWidget *>> rows{
        {u"编    号："_s, code},     {u"名    称："_s, name},     {u"面    积："_s, area},
        {u"金    额："_s, total},    {u"土地证号："_s, earthcard}, {u"地    址："_s, address},
        {u"数    量："_s, num},      {u"单    价："_s, price},    {u"处置数量："_s, disnum},
        {u"处置金额："_s, distotal}, {u"凭 证 号："_s, voucher},  {u"发 票 号："_s, invoice},
        {u"回    收："_s, account},  {u"批 文 号："_s, fileno},   {u"摘    要："_s, abstract},
        {u"录 入 员："_s, optioner}, {u"处置日期："_s, optiondate}};
    // Label and field share grid row i; the 17 entries take rows 0 to 16, which leaves row 17 for
    // the adjustment box added after the loop.
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows.at(i).first, fields);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
        QWidget *w = rows.at(i).second;
        // which kinds show the field, its label with it
        const auto mark = [&](QList<QWidget *> &list) { list << label << w; };
        // A field joins at most one list, since showKind() sets visibility list by list and a
        // later list would override an earlier one. Fields in none of them, such as code or
        // fileno, show for every kind.
        if (w == area || w == earthcard || w == address)
            mark(m_landOnly);
        else if (w == num || w == voucher || w == invoice || w == account)
            mark(m_itemOnly);
        else if (w == price || w == disnum || w == distotal)
            mark(m_batchOnly);
        else if (w == total)
            mark(m_wholeOnly);
    }
    GroupBox3 = new QGroupBox(u"调整后信息"_s, fields);
    GroupBox3->setObjectName(u"GroupBox3"_s);
    auto *adjustGrid = new QGridLayout(GroupBox3);
    newarea = qtbsEdit("newarea", GroupBox3, false);
    newtotal = qtbsEdit("newtotal", GroupBox3, false);
    newarea->setText(u"0"_s);
    newtotal->setText(u"0"_s);
    adjustGrid->addWidget(new QLabel(u"面积："_s, GroupBox3), 0, 0);
    adjustGrid->addWidget(newarea, 0, 1);
    adjustGrid->addWidget(new QLabel(u"金额："_s, GroupBox3), 1, 0);
    adjustGrid->addWidget(newtotal, 1, 1);
    GroupBox3->hide();
    grid->addWidget(GroupBox3, int(rows.size()), 0, 1, 2);
    body->addWidget(fields, 1);

    body->addWidget(buildCommandPanel(this));
    outer->addLayout(body, 1);
    outer->addWidget(new QLabel(u"操作指南：\n1.选择处置方式；2.在编号中输入编号；3.在左边列表中选择要处置的记录；4.保存。"_s, this));

    // textEdited reports typing only, so the setText() in pickRow() and the clear() in
    // clearDisposalFields() start no search.
    connect(code, &QLineEdit::textEdited, this, &TFrm_qtbs::lookUp);
    connect(fileno, &QLineEdit::returnPressed, this, [this] { abstract->setFocus(); });
    connect(disnum, &QSpinBox::valueChanged, this, &TFrm_qtbs::quantityChanged);
    // Connected after the tabs were added: adding the first tab already changes the current index,
    // and the slot would then touch fields not yet created.
    connect(PageControl1, &QTabBar::currentChanged, this, [this] {
        clearDisposalFields();
        showKind();
    });
    for (QWidget *w : std::initializer_list<QWidget *>{code, voucher, invoice, account, fileno, optiondate, disnum, distotal, newarea,
                                                       newtotal})
        bindField(w->objectName(), w);
    // The name "total" leads to the editable disposal amount, not to the read-only edit showing
    // the card's own total.
    bindField(u"total"_s, distotal);
    showKind();
}

OtherAsset TFrm_qtbs::kind() const
{
    return OtherAsset(PageControl1->currentIndex());
}

void TFrm_qtbs::showKind()
{
    const OtherAsset k = kind();
    for (QWidget *w : m_landOnly)
        w->setVisible(k == OtherAsset::Land);
    for (QWidget *w : m_itemOnly)
        w->setVisible(k != OtherAsset::Land);
    // Kinds disposed of in part show price, quantity and disposal amount; the others show the
    // card's total instead, so exactly one of the two sets is visible.
    for (QWidget *w : m_batchOnly)
        w->setVisible(DisposedInPart(k));
    for (QWidget *w : m_wholeOnly)
        w->setVisible(!DisposedInPart(k));
    // only a plot is adjusted
    RadioButton5->setVisible(k == OtherAsset::Land);
    // Leaving the land tab with adjustment chosen would otherwise keep a hidden button checked for
    // a kind that cannot be adjusted.
    if (k != OtherAsset::Land && RadioButton5->isChecked())
        radiobutton1->setChecked(true);
    GroupBox3->setVisible(k == OtherAsset::Land && RadioButton5->isChecked());
}

// Runs on each edit of the number and searches only within the current kind and the operator's
// unit scope.
void TFrm_qtbs::lookUp()
{
    if (cardPicked())
        return;
    QList<QVariantMap> rows;
    // The list is shown only when the query succeeded, so a failure is not presented as an empty
    // result.
    if (run([&] { rows = OtherDisposalCandidates(db(), unitScope(), kind(), code->text()); }))
        showListed(rows);
}

// Takes just the id from the listed row. A failed or empty reload returns before m_card is
// assigned, leaving the previous state of the form intact.
void TFrm_qtbs::pickRow(const QVariantMap &row)
{
    // the card as stored now, not as listed
    std::optional<QVariantMap> stored;
    if (!run([&] { stored = LoadPickedOther(db(), unitScope(), kind(), row.value(u"id"_s).toInt()); }))
        return;
    if (!stored) {
        inform(CardTableOf(kind()).goneMessage);
        return;
    }
    m_card = *stored;
    // A column the card lacks gives an empty text, which lets one sequence fill the fields for all
    // kinds.
    auto text = [this](const char16_t *column) { return m_card.value(QString::fromUtf16(column)).toString(); };
    code->setText(text(u"code"));
    // Locked so that the number on screen keeps matching m_card; clearDisposalFields() unlocks it.
    code->setEnabled(false);
    name->setText(text(u"name"));
    area->setText(text(u"area"));
    total->setText(text(u"total"));
    earthcard->setText(text(u"earthcard"));
    address->setText(text(u"address"));
    // a quantity shows within the spin field's bounds
    num->setText(QString::number(std::clamp(m_card.value(u"num"_s).toInt(), 1, 10000)));
    price->setText(text(u"price"));
    voucher->setText(text(u"voucher"));
    invoice->setText(text(u"invoice"));
    account->setCurrentText(text(u"account"));
    {
        // Going from, say, 3 back to 1 would otherwise run quantityChanged() in the middle of
        // filling the form.
        const QSignalBlocker quiet(disnum);
        disnum->setValue(1);
    }
    // Proposed explicitly for one piece, as the blocked reset above triggers no calculation.
    distotal->setText(ProposedOtherAmount(m_card, 1));
    fileno->setFocus();
}

void TFrm_qtbs::quantityChanged(int value)
{
    // An empty price means there is nothing to compute an amount from, as after the fields were
    // cleared.
    if (price->text().isEmpty())
        return;
    // When no count comes back, the amount stays as it was.
    if (const std::optional<int> count = countWithinStock(disnum, num, value, u"报损数量不能大于现存数量"_s))
        distotal->setText(ProposedOtherAmount(m_card, *count));
}

void TFrm_qtbs::clearDisposalFields()
{
    code->clear();
    code->setEnabled(true);
    // The operator and the date are left out: the refresh on activation sets them, and a date the
    // clerk typed carries over to the next card.
    for (QLineEdit *e : {name, area, total, earthcard, address, num, price, distotal, voucher, invoice, fileno})
        e->clear();
    account->setCurrentText(QString());
    abstract->clear();
    {
        const QSignalBlocker quiet(disnum);
        disnum->setValue(1);
    }
    m_card.clear();
    closeList();
}

// Follows a change of manner within a tab; showKind() applies the same condition when the tab
// changes.
void TFrm_qtbs::mannerEntered(bool disposal)
{
    GroupBox3->setVisible(!disposal && kind() == OtherAsset::Land);
}

// Returns true only once the disposal is stored. After a declined question or a failed run the
// entries stay in place for another try.
bool TFrm_qtbs::dispose()
{
    const OtherAsset k = kind();
    if (!confirm(ui::Question::Remove, k == OtherAsset::Thing ? u"要完成处置吗？"_s : u"要处置该记录吗？"_s))
        return false;
    assets::DisposalInput input;
    input.manner = operationName();
    input.account = account->currentText();
    input.fileno = fileno->text();
    input.optiondate = ui::DateText(optiondate);
    input.voucher = voucher->text();
    input.invoice = invoice->text();
    input.abstract = abstract->toPlainText();
    // For kinds not disposed of in part the spin box is hidden and still holds the 1 set by
    // pickRow(), so the count passed is 1 and the amount is the one proposed there.
    const int count = disnum->value();
    const QString amount = distotal->text();
    if (!run([&] { DisposeOther(db(), session(), unitScope(), k, m_card, count, amount, input); }))
        return false;
    clearDisposalFields();
    return true;
}

bool TFrm_qtbs::adjust()
{
    // The new area and amount go on as typed text; nothing is parsed or checked at this point.
    const LandAdjustment a{newarea->text(), newtotal->text(), ui::DateText(optiondate), abstract->toPlainText()};
    QString done;
    if (!run([&] { done = AdjustLand(db(), session(), unitScope(), m_card, a); }))
        return false;
    // AdjustLand() supplies the message, shown before the fields are emptied.
    inform(done);
    clearDisposalFields();
    return true;
}

}  // namespace quorin::other

#include "moc_Frm_qtbs.cpp"
