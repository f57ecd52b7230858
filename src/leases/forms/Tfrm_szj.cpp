/*
 * Leads the clerk from a unit, a lessee or an address to one lease document, fills the grid with
 * its rent items and sends what is ticked and typed to the database functions. loadItems sets
 * three things together: the grid's rows, m_loaded, whose entry i is the item of row i, and
 * m_oneOff, the state a one-off payment is recorded against. save then branches on the payment
 * kind. In the handlers that change a document, a false result from run stops them before anything
 * on the form is cleared, so the clerk's typing stays.
 */
#include "leases/forms/Tfrm_szj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "leases/forms/RentCollectionCommands.h"
#include "leases/forms/Tfrm_zdjkmx.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/TickGrid.h"
#include "ui/units/HighlightedUnit.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// The captions follow the order of Tfrm_szj::Column, one for each of its thirteen columns, so a
// column added to the enum needs its caption at the same place here.
const QStringList &GridHeaders()
{
    static const QStringList headers{u" 选 择"_s, u"租赁项目"_s, u"交款期限"_s,       u"状况"_s, u"应收租金"_s,
                                     u"滞纳金"_s,  u"调整额"_s,   u"减免"_s,           u"实收租金"_s,
                                     u"维修及其他费用"_s, u"合计"_s, u"备注"_s, u"资产名称"_s};
    return headers;
}

// The field each amount column is saved to, as the status bar names it.
QString SavedField(int column)
{
    // Indexed from LateFee, so the six names must stay in step with the enum up to Total: Received
    // is column 8 and LateFee column 5, which gives index 3, ysje. A column outside that range,
    // such as Due or Note, gives an empty text and so blanks the status panel.
    static const QStringList fields{u"zprice"_s, u"tprice"_s, u"jmprice"_s, u"ysje"_s, u"wxprice"_s, u"hsprice"_s};
    return column >= Tfrm_szj::LateFee && column <= Tfrm_szj::Total ? fields.at(column - Tfrm_szj::LateFee) : QString();
}

// Enter in the address searches; in the lessee it lists the lessee's documents.
class EnterKey : public QObject {
public:
    // The form is passed as parent and so deletes the filter with itself; the callback holds the
    // form's this pointer and must not outlive it.
    EnterKey(QObject *parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                // Consuming the key press keeps Enter from travelling on to the dialog, where it
                // could press a default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

QString AmountCell(const QVariant &value)
{
    return NumberText(value.toDouble());
}

}  // namespace

// The widgets are built first, then the field names bound, then the signals connected; the
// choosers and the opening arguments come last, because a document given as argument is loaded at
// once and loading writes to SGrid1 and sprice.
Tfrm_szj::Tfrm_szj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_szj"_s);
    setWindowTitle(u"租金收益登记"_s);
    auto *outer = new QVBoxLayout(this);

    auto *fields = new QGridLayout;
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    q_dw = ui::NamedComboBox("q_dw", this);
    // The unit box is closed to typing: its text comes from the tree through unitChosen or from
    // the opening arguments.
    q_dw->setEnabled(false);
    Button4 = ui::CommandButton(u"Button4"_s, u"...."_s, this);
    address = ui::NamedLineEdit("address", this);
    jkuser = ui::NamedComboBox("jkuser", this);
    kxxz = ui::NamedComboBox("kxxz", this, PaymentKinds());
    djh = ui::NamedComboBox("djh", this);
    jsfs = ui::NamedComboBox("jsfs", this, SettlementMethods());
    Edit2 = ui::NamedLineEdit("Edit2", this);
    Edit3 = ui::NamedLineEdit("Edit3", this);
    skuser = ui::NamedComboBox("skuser", this);
    enddate = ui::NamedDateInput("enddate", this, u"结算日期"_s);
    enddate->setDate(QDate::currentDate());
    sprice = ui::NamedLineEdit("sprice", this);
    // For rent the amount is the sum of the ticked rows, so the box starts at 0 for tickChanged to
    // add to and takes no typing. kindChosen opens it for the other kinds.
    sprice->setText(u"0"_s);
    sprice->setEnabled(false);
    Edit1 = ui::NamedLineEdit("Edit1", this);
    invoicelx = ui::NamedComboBox("invoicelx", this, InvoiceKinds());
    ssbz = ui::NamedCheckBox("ssbz", u"税收异地"_s, this);

    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(q_dw, 1);
    unitRow->addWidget(Button4);
    fields->addWidget(label(u"产权单位："_s, q_dw), 0, 0);
    fields->addLayout(unitRow, 0, 1);
    fields->addWidget(label(u"地址："_s, address), 0, 2);
    fields->addWidget(address, 0, 3);
    fields->addWidget(label(u"交款客户："_s, jkuser), 0, 4);
    fields->addWidget(jkuser, 0, 5);
    fields->addWidget(label(u"款项性质："_s, kxxz), 1, 0);
    fields->addWidget(kxxz, 1, 1);
    fields->addWidget(label(u"租赁单号："_s, djh), 1, 2);
    fields->addWidget(djh, 1, 3);
    fields->addWidget(label(u"结算方式："_s, jsfs), 1, 4);
    fields->addWidget(jsfs, 1, 5);
    fields->addWidget(label(u"单据号："_s, Edit2), 2, 0);
    fields->addWidget(Edit2, 2, 1);
    fields->addWidget(label(u"票据号："_s, Edit3), 2, 2);
    fields->addWidget(Edit3, 2, 3);
    fields->addWidget(label(u"收款人："_s, skuser), 2, 4);
    fields->addWidget(skuser, 2, 5);
    fields->addWidget(label(u"结算日期："_s, enddate), 3, 0);
    fields->addWidget(enddate, 3, 1);
    fields->addWidget(label(u"缴款金额："_s, sprice), 3, 2);
    fields->addWidget(sprice, 3, 3);
    fields->addWidget(label(u"发票性质："_s, invoicelx), 3, 4);
    fields->addWidget(invoicelx, 3, 5);
    fields->addWidget(label(u"备注："_s, Edit1), 4, 0);
    fields->addWidget(Edit1, 4, 1, 1, 3);
    fields->addWidget(ssbz, 4, 4, 1, 2);
    // the three columns of boxes share the width: a lessee's or a collector's long name shows whole
    for (int column : {1, 3, 5})
        fields->setColumnStretch(column, 1);
    outer->addLayout(fields);

    // the unit tree, shown below the unit box by "...."
    Panel2 = new QGroupBox(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto *treeLayout = new QVBoxLayout(Panel2);
    TreeView1 = new ui::UnitCheckTree(Panel2);
    TreeView1->setObjectName(u"TreeView1"_s);
    // A document is looked up under one owning unit, so the highlight alone picks it and no check
    // boxes are wanted.
    TreeView1->setCheckable(false);
    treeLayout->addWidget(TreeView1);
    Panel2->hide();
    outer->addWidget(Panel2, 1);

    // the adjustment panel
    Panel1 = new QGroupBox(u"租赁单租金调整"_s, this);
    Panel1->setObjectName(u"Panel1"_s);
    auto *adjust = new QGridLayout(Panel1);
    Edit4 = ui::NamedLineEdit("Edit4", Panel1);
    Edit4->setText(u"0"_s);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setMaximumHeight(Memo1->fontMetrics().lineSpacing() * 3 + 10);
    Button6 = ui::CommandButton(u"Button6"_s, u"确  定"_s, Panel1);
    Button7 = ui::CommandButton(u"Button7"_s, u"取  消"_s, Panel1);
    auto *adjustLabel = new QLabel(u"调整额："_s, Panel1);
    adjustLabel->setBuddy(Edit4);
    auto *reasonLabel = new QLabel(u"变动原因："_s, Panel1);
    reasonLabel->setBuddy(Memo1);
    adjust->addWidget(adjustLabel, 0, 0);
    adjust->addWidget(Edit4, 0, 1);
    adjust->addWidget(Button6, 0, 2);
    adjust->addWidget(Button7, 0, 3);
    adjust->addWidget(reasonLabel, 1, 0);
    adjust->addWidget(Memo1, 1, 1, 1, 3);
    Panel1->hide();
    outer->addWidget(Panel1);

    SGrid1 = new ui::TickGrid(GridHeaders(), this);
    SGrid1->setObjectName(u"SGrid1"_s);
    for (int column : {LateFee, Adjustment, Remission, OtherFees})
        SGrid1->setColumnKeys(column, ui::TickColumnKeys::amount());
    // Together with the four amount columns above, this is the set of columns rowEntered acts on;
    // a column opened for keys here has to be added to the test there too.
    SGrid1->setColumnKeys(Note, ui::TickColumnKeys::any());
    SGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    outer->addWidget(SGrid1, 1);
    setMainList(SGrid1);

    Label19 = new QLabel(this);
    Label19->setObjectName(u"Label19"_s);
    Label19->setStyleSheet(u"color: red"_s);
    outer->addWidget(Label19);

    auto *buttons = new QHBoxLayout;
    Button2 = ui::CommandButton(u"Button2"_s, u"保   存"_s, this);
    Button5 = ui::CommandButton(u"Button5"_s, u"租金调整"_s, this);
    ertr = ui::CommandButton(u"ertr"_s, u"明   细"_s, this);
    Button8 = ui::CommandButton(u"Button8"_s, u"收据打印"_s, this);
    Button1 = ui::CommandButton(u"Button1"_s, u"删除单据"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"退   出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {Button2, Button5, ertr, Button8, Button1, Button3})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    // The place in this list is the panel's index: 1 is the operator, 3 the date and 5 the empty
    // text at the end. rowClicked writes to index 5, so the list needs at least six entries.
    for (const QString &text : {u"操作员"_s, session().CurUserName, u"操作日期"_s, TodayText(), u"说明"_s, QString()}) {
        auto *panel = new QLabel(text, StatusBar1);
        StatusBar1->addWidget(panel);
        m_panels << panel;
    }
    outer->addWidget(StatusBar1);

    // The names given here are the ones a refusal uses to point at a widget, as deleteDocument
    // does with djh. The amounts of a row and its note all lead to the grid.
    bindField(u"djh"_s, djh);
    bindField(u"enddate"_s, enddate);
    bindField(u"sprice"_s, sprice);
    bindField(u"Edit4"_s, Edit4);
    bindField(u"bz"_s, SGrid1);
    for (const char *column : {"price", "zprice", "tprice", "jmprice", "ysje", "wxprice", "hsprice"})
        bindField(QString::fromLatin1(column), SGrid1);

    connect(Button4, &QPushButton::clicked, this, [this] { showUnitTree(); });
    // the unit highlighted in the tree is the owning unit, however the clerk came to it; a double
    // click takes it and puts the tree away
    connect(TreeView1->highlightedUnit(), &ui::HighlightedUnit::unitChosen, this, &Tfrm_szj::unitChosen);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, Panel2, &QWidget::hide);
    connect(jkuser, &QComboBox::activated, this, [this] { lesseeChosen(); });
    jkuser->installEventFilter(new EnterKey(this, [this] { lesseeChosen(); }));
    address->installEventFilter(new EnterKey(this, [this] { searchAddress(); }));
    connect(djh, &QComboBox::activated, this, [this] { documentChosen(); });
    djh->installEventFilter(new EnterKey(this, [this] { documentChosen(); }));
    connect(kxxz, &QComboBox::currentTextChanged, this, [this] { kindChosen(); });
    connect(SGrid1, &ui::TickGrid::rowClicked, this, &Tfrm_szj::rowClicked);
    connect(SGrid1, &ui::TickGrid::tickToggled, this, &Tfrm_szj::tickChanged);
    connect(SGrid1, &ui::TickGrid::entered, this, &Tfrm_szj::rowEntered);
    connect(SGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        auto *menu = new QMenu(this);
        // popup returns at once, so the menu cannot live on the stack; it deletes itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *payments = menu->addAction(u"款项租金明细"_s);
        payments->setObjectName(u"N1"_s);
        connect(payments, &QAction::triggered, this, [this] { openPayments(); });
        // The grid reports the position in its viewport's coordinates, so the viewport has to map
        // it; mapped by the grid itself, the menu would be off by the size of the headers.
        menu->popup(SGrid1->viewport()->mapToGlobal(at));
    });
    connect(Button2, &QPushButton::clicked, this, [this] { save(); });
    connect(Button5, &QPushButton::clicked, this, [this] { showAdjustment(); });
    connect(Button6, &QPushButton::clicked, this, [this] { adjustRent(); });
    // Only hides the panel: the adjustment and the reason typed are still there when it is shown
    // again.
    connect(Button7, &QPushButton::clicked, Panel1, &QWidget::hide);
    connect(ertr, &QPushButton::clicked, this, [this] { openPayments(); });
    connect(Button8, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(Button1, &QPushButton::clicked, this, [this] { deleteDocument(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);

    run([this] { ui::FillChooser(skuser, CollectorNames(db())); });
    // the lessees of the operator's unit and the units below it are there to pick from the start; a
    // unit chosen in the tree lists its own
    run([this] { ui::FillChooser(jkuser, LesseeNames(db(), session(), unitScopeWithSubunits(), session().CurUnitCode)); });
    // wide enough for the grid's thirteen columns, the 状况 text of a part-paid item among them
    resize(1100, 600);

    // opened over a document of the lease query
    q_dw->setEditText(args().value(CollectionUnitArg()).toString());
    jkuser->setEditText(args().value(CollectionLesseeArg()).toString());
    const QString number = args().value(CollectionDocumentArg()).toString();
    if (!number.isEmpty()) {
        djh->setEditText(number);
        // Setting the text in code does not emit activated, so the load has to be started here.
        documentChosen();
    }
}

Tfrm_szj::~Tfrm_szj() = default;

QString Tfrm_szj::statusPanel(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

QString Tfrm_szj::cell(int row, int column) const
{
    return SGrid1->text(row, column).trimmed();
}

// The button works as a toggle: a second press closes the tree. The units are read anew at each
// opening, which is why the earlier choice has to be highlighted again afterwards.
void Tfrm_szj::showUnitTree()
{
    if (Panel2->isVisible()) {
        Panel2->hide();
        return;
    }
    // opened again, the tree highlights the unit chosen before
    if (run([this] { TreeView1->setUnits({OperatorWorkingTree(db(), session())}); }) && !m_unitCode.isEmpty())
        TreeView1->highlightedUnit()->highlight(m_unitCode);
    // Reached after a failed read too, so the panel opens even when the units could not be
    // refreshed.
    Panel2->show();
}

void Tfrm_szj::unitChosen(const QString &code)
{
    const QTreeWidgetItem *item = TreeView1->currentItem();
    // An empty code keeps the unit chosen before, together with its text and its lessees.
    if (code.isEmpty() || !item)
        return;
    m_unitCode = code;
    // the node reads code "." name "[" level code: the name alone is the owning unit's text
    QString name = item->text(0);
    // The cut is made at the first point or ideographic comma, then at the first bracket: a node
    // reading "0102.North Office[2" gives "North Office". A text without either mark is kept
    // whole, up to 100 characters.
    const qsizetype point = name.indexOf(QRegularExpression(u"[.、]"_s));
    if (point >= 0)
        name = name.mid(point + 1);
    name = name.section(u'[', 0, 0).left(100);
    q_dw->setEditText(name);
    QStringList lessees;
    if (run([&] { lessees = LesseeNames(db(), session(), unitScopeWithSubunits(), code); }))
        ui::FillChooser(jkuser, lessees);
}

// Lists the documents that match both the lessee and the unit text. The grid keeps its rows until
// a document is chosen from the new list.
void Tfrm_szj::lesseeChosen()
{
    QStringList numbers;
    if (!run([&] { numbers = DocumentsOfLessee(db(), unitScopeWithSubunits(), jkuser->currentText(), q_dw->currentText()); }))
        return;
    djh->clear();
    djh->addItems(numbers);
    // Adding items to an empty combo box makes the first one current; the text is emptied so that
    // no document looks chosen before the clerk picks one.
    djh->setEditText(QString());
}

// Fills the same document list as lesseeChosen, but from the address alone: the unit and lessee
// boxes play no part in this search.
void Tfrm_szj::searchAddress()
{
    QStringList numbers;
    if (!run([&] { numbers = DocumentsAtAddress(db(), unitScopeWithSubunits(), address->text()); }))
        return;
    djh->clear();
    djh->addItems(numbers);
    djh->setEditText(QString());
}

void Tfrm_szj::documentChosen()
{
    loadItems(djh->currentText().trimmed());
}

void Tfrm_szj::loadItems(const QString &number)
{
    // Items and states are gathered in locals and reach the form only after the whole read
    // succeeded, so a failed read leaves the rows and m_loaded as they were, still matching each
    // other.
    QList<QVariantMap> items;
    QStringList states;
    const bool loaded = run([&] {
        items = CollectableRentItems(db(), unitScopeWithSubunits(), number);
        states = itemStates(items);
        m_oneOff = LoadOneOffState(db(), unitScopeWithSubunits(), number);
    });
    if (!loaded)
        return;
    // Kept as read, before any typing: settling and adjusting send it along with their request,
    // and openPayments works out the states from it again.
    m_loaded = items;
    QList<QStringList> rows;
    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap &item = items.at(i);
        const QString total = AmountCell(item.value(u"zhtprice"_s));
        // Twelve cells for thirteen columns: the values begin at Item, as the tick is not among
        // them. Remission and other fees start at 0, and zhtprice fills both Received and Total
        // until rowEntered works them out anew.
        rows << QStringList{item.value(u"id"_s).toString(), item.value(u"jkqx"_s).toString(), states.at(i),
                            AmountCell(item.value(u"price"_s)), AmountCell(item.value(u"zprice"_s)),
                            AmountCell(item.value(u"tprice"_s)), u"0"_s, total, u"0"_s, total,
                            item.value(u"bz"_s).toString(), item.value(u"name"_s).toString()};
    }
    SGrid1->setRows(rows);
    SGrid1->resizeColumnsToContents();
    // The running sum starts over with the new rows. A document without items to collect leaves
    // the amount alone, which may be one typed for a one-off payment.
    if (!items.isEmpty())
        sprice->setText(u"0"_s);
}

QStringList Tfrm_szj::itemStates(const QList<QVariantMap> &items) const
{
    QStringList states;
    // One state per item in the same order, so the result can be matched to the grid by index.
    // What was received is read from the database for each item in turn, so callers wrap this in
    // run.
    for (const QVariantMap &item : items)
        states << ItemStateText(item, ReceivedOnItem(db(), item.value(u"djh"_s).toString(), item));
    return states;
}

// Rows and m_loaded go together; if one were cleared alone, the states refreshed after
// openPayments would have no matching rows.
void Tfrm_szj::clearItems()
{
    SGrid1->clearRows();
    m_loaded.clear();
}

void Tfrm_szj::kindChosen()
{
    // Code 001 is the rent kind that save also tests for: there the amount comes from the ticks,
    // for any other kind the clerk types it. Each change of kind puts it back to 0, so a rent sum
    // is not carried into a one-off payment.
    sprice->setEnabled(PaymentKindCode(kxxz->currentText()) != u"001"_s);
    sprice->setText(u"0"_s);
}

void Tfrm_szj::rowClicked(int row, int column)
{
    // The label repeats the state below the grid, where a long text is readable whatever the
    // column's width.
    Label19->setText(SGrid1->text(row, State));
    m_panels[5]->setText(SavedField(column));
}

void Tfrm_szj::tickChanged(int row, bool ticked)
{
    const std::optional<double> total = FigureIn(cell(row, Total));
    const std::optional<double> sum = FigureIn(sprice->text());
    // If either text is no number the sum stays as it is, rather than counting the missing figure
    // as zero.
    if (!total || !sum)
        return;
    // Ticking a row of 970.5 takes a sum of 1000 to 1970.5, and unticking it brings back 1000.
    // Rounding to two decimals at each step keeps binary fractions from piling up in the text.
    sprice->setText(NumberText(RoundHalfAway(*sum + (ticked ? *total : -*total), 2)));
}

void Tfrm_szj::rowEntered(int row, int column)
{
    // every column that takes keys recomputes on Enter, the note too: a fee typed without Enter
    // counts once the clerk ends the note
    if (column != LateFee && column != Adjustment && column != Remission && column != OtherFees && column != Note)
        return;
    const std::optional<double> due = FigureIn(cell(row, Due));
    const std::optional<double> fee = FigureIn(cell(row, LateFee));
    const std::optional<double> adjustment = FigureIn(cell(row, Adjustment));
    const std::optional<double> remission = FigureIn(cell(row, Remission));
    if (due && fee && adjustment && remission) {
        // Due 1000, late fee 12.5, adjustment -100 and remission 50 give 862.5, written to both
        // Total and Received. The adjustment carries its own sign, while the remission is typed as
        // a positive figure and taken off. If one of the four is no number, both cells keep their
        // old value, yet the cursor still moves on.
        const QString total = NumberText(RoundHalfAway(*due + *fee + *adjustment - *remission, 2));
        SGrid1->setText(row, Total, total);
        SGrid1->setText(row, Received, total);
    }
    // on from the late fee to the adjustment, to the remission, to the next row's late fee
    if (column == LateFee || column == Adjustment)
        SGrid1->setCurrentCell(row, column + 1);
    else if (column == Remission && row + 1 < SGrid1->rowCount())
        SGrid1->setCurrentCell(row + 1, LateFee);
}

// Passes the boxes on as texts, the amount included, without converting or checking them here.
// Only the document number is trimmed, as it is wherever this form looks a document up.
CollectionHeader Tfrm_szj::typedHeader() const
{
    CollectionHeader h;
    h.djh = djh->currentText().trimmed();
    h.unitText = q_dw->currentText();
    h.lessee = jkuser->currentText();
    h.kind = kxxz->currentText();
    h.method = jsfs->currentText();
    h.voucher = Edit2->text();
    h.receiptNo = Edit3->text();
    h.collector = skuser->currentText();
    h.date = enddate->dateText();
    h.amount = sprice->text();
    h.note = Edit1->text();
    h.invoiceKind = invoicelx->currentText();
    h.taxElsewhere = ssbz->isChecked();
    return h;
}

void Tfrm_szj::save()
{
    // The test has to agree with the one in kindChosen, which decides whether the amount box was
    // open for typing.
    if (PaymentKindCode(kxxz->currentText()) == u"001"_s)
        settleRent();
    else
        recordOneOff();
}

void Tfrm_szj::settleRent()
{
    SettlementRequest request;
    request.header = typedHeader();
    request.loaded = m_loaded;
    // The cells are read as they stand, so a fee typed without Enter goes out beside a total that
    // does not yet hold it. The note alone is taken untrimmed. With no row ticked the lines are
    // empty and SettleRent is still called.
    for (int row : SGrid1->tickedRows())
        request.lines << SettlementLine{cell(row, Item),      cell(row, Due),       cell(row, LateFee),
                                        cell(row, Adjustment), cell(row, Remission), cell(row, Received),
                                        cell(row, OtherFees), cell(row, Total),     SGrid1->text(row, Note)};
    if (!run([&] { SettleRent(db(), session(), unitScopeWithSubunits(), request); }))
        return;
    inform(u"租金收取完成！"_s);
    // The number is emptied along with the rows, so the next payment starts by choosing a document
    // again.
    djh->setEditText(QString());
    clearItems();
}

void Tfrm_szj::recordOneOff()
{
    QString done;
    if (!run([&] { done = RecordOneOffPayment(db(), session(), unitScopeWithSubunits(), typedHeader(), m_oneOff); }))
        return;
    // An empty text from RecordOneOffPayment means there is nothing to tell the clerk; the grid is
    // cleared and the state read again in either case. The document number stays in its box,
    // unlike after a rent settlement.
    if (!done.isEmpty())
        inform(done);
    clearItems();
    // the document as this payment left it, for the next one on it
    run([&] { m_oneOff = LoadOneOffState(db(), unitScopeWithSubunits(), djh->currentText().trimmed()); });
}

void Tfrm_szj::showAdjustment()
{
    Panel1->show();
    Edit4->setFocus();
}

void Tfrm_szj::adjustRent()
{
    AdjustmentRequest request;
    // The number is taken once into the request, and the reload below uses that same copy.
    request.djh = djh->currentText().trimmed();
    request.adjustment = Edit4->text();
    request.reason = Memo1->toPlainText();
    request.loaded = m_loaded;
    for (int row : SGrid1->tickedRows())
        request.ids << cell(row, Item);
    if (!run([&] { AdjustRent(db(), unitScopeWithSubunits(), request); }))
        return;
    // The rows are read again to show the adjusted amounts, which also replaces anything typed in
    // the grid and puts a rent sum back to 0. The adjustment panel stays open.
    loadItems(request.djh);
    inform(u"调整完成!"_s);
}

void Tfrm_szj::printReceipt()
{
    // The receipt covers the first row only, whichever others are ticked; with an empty grid or
    // that row unticked, nothing happens.
    if (SGrid1->rowCount() == 0 || !SGrid1->isTicked(0))
        return;
    const ReceiptPrint print{enddate->dateText(), jkuser->currentText(), cell(0, OtherFees), kxxz->currentText(),
                             cell(0, Total)};
    report::LaidOutDocument document;
    if (run([&] { document = ReceiptDocument(print); }))
        preview(document, true);
}

void Tfrm_szj::deleteDocument()
{
    const QString number = djh->currentText().trimmed();
    // The empty number is refused before the question is put, so the clerk is not asked to confirm
    // deleting a document without a number.
    if (number.isEmpty()) {
        refuse(u"请选择租赁单号！"_s, u"djh"_s);
        return;
    }
    if (!confirm(ui::Question::Remove, u"确定要删除租赁单%1及其租金明细吗？"_s.arg(number)))
        return;
    if (!run([&] { DeleteRentDocument(db(), unitScopeWithSubunits(), number); }))
        return;
    jkuser->setEditText(QString());
    djh->setEditText(QString());
    clearItems();
}

void Tfrm_szj::openPayments()
{
    const int row = SGrid1->currentRow();
    // Without a current cell the row is -1, and the command is not opened.
    if (row < 0 || row >= SGrid1->rowCount())
        return;
    // The amount due is the row's Received cell, so a late fee, adjustment or remission entered in
    // the grid counts in what the payments are measured against.
    const QVariantMap paymentArgs{
        {Tfrm_zdjkmx::documentArg(), djh->currentText().trimmed()},
        {Tfrm_zdjkmx::itemArg(), cell(row, Item)},
        {Tfrm_zdjkmx::dueArg(), cell(row, Received)},
        {Tfrm_zdjkmx::deadlineArg(), cell(row, Deadline)},
        {Tfrm_zdjkmx::payerArg(), jkuser->currentText()},
        {Tfrm_zdjkmx::collectorArg(), skuser->currentText()},
        {Tfrm_zdjkmx::unitArg(), q_dw->currentText()},
    };
    if (!openCommand(ItemPaymentsCommand(), paymentArgs))
        return;
    // what was paid shows in the items' 状况; the ticks and the amounts typed stay
    QStringList states;
    if (!run([&] { states = itemStates(m_loaded); }))
        return;
    // Only the state cells are written, matched by index to m_loaded; a full reload would lose the
    // ticks and the typed amounts. The second bound guards against a grid with fewer rows than
    // states.
    for (int i = 0; i < states.size() && i < SGrid1->rowCount(); ++i)
        SGrid1->setText(i, State, states.at(i));
    SGrid1->resizeColumnToContents(State);
    Label19->setText(SGrid1->text(row, State));
}

}  // namespace quorin::leases

#include "moc_Tfrm_szj.cpp"
