/*
 * Lets the clerk edit the part payments of one rent item as a list and saves the list as a whole.
 * The opening arguments name the document, the item and the amount due; loadPayments fills the
 * grid and keeps the rows as read in m_loaded. Adding and removing touch only the grid until
 * savePayments sends the lines together with m_loaded. The unpaid amount is never set directly: it
 * follows from the changes of the due and received boxes.
 */
#include "leases/forms/Tfrm_zdjkmx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/Text.h"
#include "leases/logic/RentCollection.h"
#include "leases/logic/RentPayments.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/EntryLinesGrid.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// the list's columns; the note is carried with its line, not shown
enum PaymentColumn { Date, Collector, Amount, Payer, ReceiptNo, PaymentNote };

}  // namespace

Tfrm_zdjkmx::Tfrm_zdjkmx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zdjkmx"_s);
    setWindowTitle(u"租金缴款明细"_s);
    auto *outer = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    // A running index lays the boxes out two to a row: index 5 goes to row 2, its label in column
    // 2 and its box in column 3. The order of the place calls is therefore the order on screen.
    int at = 0;
    auto place = [&](const QString &caption, QWidget *widget) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(widget);
        fields->addWidget(label, at / 2, (at % 2) * 2);
        fields->addWidget(widget, at / 2, (at % 2) * 2 + 1);
        ++at;
    };
    djh = ui::NamedLineEdit("djh", this);
    xmcode = ui::NamedLineEdit("xmcode", this);
    ttotal = ui::NamedLineEdit("ttotal", this);
    for (QLineEdit *given : {djh, xmcode, ttotal})
        given->setEnabled(false);
    jkqx = ui::NamedLineEdit("jkqx", this);
    zr_office = ui::NamedLineEdit("zr_office", this);
    // These two hidden boxes only carry the deadline and the unit's text from the arguments to
    // savePayments.
    jkqx->hide();
    zr_office->hide();
    jkkf = ui::NamedLineEdit("jkkf", this);
    skr = ui::NamedComboBox("skr", this);
    optiondate = ui::NamedDateInput("optiondate", this, u"收款日期"_s);
    price = ui::NamedLineEdit("price", this);
    price->setText(u"0"_s);
    Edit1 = ui::NamedLineEdit("Edit1", this);
    bz = ui::NamedLineEdit("bz", this);
    jsfs = ui::NamedComboBox("jsfs", this, SettlementMethods());
    total = ui::NamedLineEdit("total", this);
    wtotal = ui::NamedLineEdit("wtotal", this);
    for (QLineEdit *shown : {total, wtotal})
        shown->setReadOnly(true);
    place(u"租赁单据号："_s, djh);
    place(u"缴款项目："_s, xmcode);
    place(u"合同总额："_s, ttotal);
    place(u"交款客户："_s, jkkf);
    place(u"收款人："_s, skr);
    place(u"收款日期："_s, optiondate);
    place(u"收款金额："_s, price);
    place(u"票据号:"_s, Edit1);
    place(u"备   注："_s, bz);
    place(u"结算方式："_s, jsfs);
    place(u"已收合计："_s, total);
    place(u"未收金额："_s, wtotal);
    outer->addLayout(fields);

    StringGrid1 = new ui::EntryLinesGrid(
        {u" 收 款 日 期"_s, u" 收 款 人"_s, u"收 款 金 额"_s, u" 缴 款 人"_s, u"  票据号"_s, u"  备注"_s}, this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    // The column is hidden rather than left out, so each line keeps its note and savePayments can
    // send it back.
    StringGrid1->setColumnHidden(PaymentNote, true);
    outer->addWidget(StringGrid1, 1);
    setMainList(StringGrid1);

    auto *buttons = new QHBoxLayout;
    Button1 = ui::CommandButton(u"Button1"_s, u"添 加 明 细"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"删 除 明 细"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"保   存"_s, this);
    Button4 = ui::CommandButton(u"Button4"_s, u"退    出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(u"操作员"_s, StatusBar1));
    StatusBar1->addWidget(new QLabel(session().CurUserName, StatusBar1));
    outer->addWidget(StatusBar1);

    bindField(u"price"_s, price);
    bindField(u"optiondate"_s, optiondate);
    bindField(u"ttotal"_s, ttotal);

    connect(Button1, &QPushButton::clicked, this, [this] { addPayment(); });
    connect(Button2, &QPushButton::clicked, this, [this] { removePayment(); });
    connect(Button3, &QPushButton::clicked, this, [this] { savePayments(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the boxes are filled below, because setText also emits textChanged and that
    // is how the first unpaid amount gets shown.
    connect(total, &QLineEdit::textChanged, this, [this] { showUnpaid(); });
    connect(ttotal, &QLineEdit::textChanged, this, [this] { showUnpaid(); });

    run([this] { ui::FillChooser(skr, CollectorNames(db())); });
    djh->setText(args().value(documentArg()).toString());
    xmcode->setText(args().value(itemArg()).toString());
    ttotal->setText(args().value(dueArg()).toString());
    jkqx->setText(args().value(deadlineArg()).toString());
    zr_office->setText(args().value(unitArg()).toString());
    jkkf->setText(args().value(payerArg()).toString());
    skr->setEditText(args().value(collectorArg()).toString());
    // The payment date starts at the item's deadline, which was put into the hidden box just
    // above.
    optiondate->setDateText(jkqx->text());
    loadPayments();
    // a payment typed or chosen in the boxes is asked about before Escape or 退出 drops it
    trackTypedData();
}

Tfrm_zdjkmx::~Tfrm_zdjkmx() = default;

void Tfrm_zdjkmx::loadPayments()
{
    QList<QVariantMap> payments;
    // Without a document number nothing is queried, and both the received and the unpaid box stay
    // empty.
    if (djh->text().isEmpty() || !run([&] { payments = ItemPayments(db(), unitScopeWithSubunits(), djh->text(), xmcode->text()); }))
        return;
    m_loaded = payments;
    QList<QStringList> lines;
    double sum = 0;
    for (const QVariantMap &p : payments) {
        lines << QStringList{p.value(u"optiondate"_s).toString(), p.value(u"skr"_s).toString(),
                             NumberText(p.value(u"price"_s).toDouble()), p.value(u"jkkf"_s).toString(),
                             p.value(u"pjh"_s).toString(), p.value(u"bz"_s).toString()};
        // The unrounded amounts are added up and rounded once at the end, not line by line.
        sum += p.value(u"price"_s).toDouble();
    }
    StringGrid1->setLines(lines);
    total->setText(NumberText(RoundHalfAway(sum, 2)));
}

void Tfrm_zdjkmx::showUnpaid()
{
    const std::optional<double> due = FigureIn(ttotal->text());
    const std::optional<double> received = FigureIn(total->text());
    // Due 1000 with 600.5 received shows 399.5; more received than due shows a negative figure.
    // While either box holds no number, the old text stays.
    if (due && received)
        wtotal->setText(NumberText(RoundHalfAway(*due - *received, 2)));
}

void Tfrm_zdjkmx::addPayment()
{
    // an amount that is no number is not taken
    if (!IsNumberStr(price->text()))
        return;
    // The values must follow the order of PaymentColumn, as savePayments reads them back by those
    // positions. The received total does not move yet: it counts loaded or saved payments, not
    // lines just added.
    StringGrid1->appendLine(
        {optiondate->dateText(), skr->currentText(), price->text().trimmed(), jkkf->text(), Edit1->text(), bz->text()});
}

void Tfrm_zdjkmx::removePayment()
{
    // Takes the line off the list only; the stored payment is not touched before saving.
    StringGrid1->removeCurrent();
}

void Tfrm_zdjkmx::savePayments()
{
    ItemPaymentsRequest request;
    request.djh = djh->text();
    request.itemId = xmcode->text();
    request.jkqx = jkqx->text();
    request.unitText = zr_office->text();
    request.due = ttotal->text();
    request.method = jsfs->currentText();
    request.loaded = m_loaded;
    // The full list is sent, old lines and new ones alike. QStringList::value gives an empty text
    // for a position a line does not have, so a short line does no harm here.
    for (const QStringList &line : StringGrid1->lines())
        request.lines << PaymentLine{line.value(Date), line.value(Collector), line.value(Amount),
                                    line.value(Payer), line.value(ReceiptNo), line.value(PaymentNote)};
    ItemPaymentTotals totals;
    // After a failed save the window stays open with its lines, ready for another try.
    if (!run([&] { totals = SaveItemPayments(db(), session(), unitScopeWithSubunits(), request); }))
        return;
    total->setText(NumberText(RoundHalfAway(totals.received, 2)));
    // Closes with the accepted result, where the exit button closes with reject.
    accept();
}

}  // namespace quorin::leases

#include "moc_Tfrm_zdjkmx.cpp"
