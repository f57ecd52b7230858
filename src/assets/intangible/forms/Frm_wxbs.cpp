/*
 * Records the disposal of one intangible asset at a time. Choosing a kind empties the form, Enter
 * in the number or name field fills the grid with candidates, and a grid row loads its asset into
 * the fields. save then gathers the fields, checks them, asks for confirmation, writes the
 * disposal and empties the form for the next one. Between these steps m_kind holds the chosen kind
 * and m_asset the id of the located asset, with 0 meaning none. Number and name are locked while
 * an asset is located.
 */
#include "assets/intangible/forms/Frm_wxbs.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/intangible/logic/IntangibleRegister.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

TFrm_wxbs::TFrm_wxbs(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_wxbs"_s);
    setWindowTitle(u"无形资产处置"_s);
    build();
    // This must follow build, because it uses the radio buttons, the status panels and the grid
    // model created there.
    chooseKind(0);
    // Escape asks before typed, unsaved data is dropped
    trackTypedData();
    // the date, the departments and the operator are read again each time the window is active
    ui::RefreshWhenShownOrActivated(this, [this] { refresh(); });
}

TFrm_wxbs::~TFrm_wxbs() = default;

void TFrm_wxbs::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *kindRow = new QHBoxLayout;
    const QList<IntangibleDisposalKind> all = IntangibleDisposalKinds();
    for (int i = 0; i < all.size(); ++i) {
        auto *radio = new QRadioButton(all.at(i).state, this);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        // The index i is looked up again in IntangibleDisposalKinds by chooseKind, so buttons and
        // kinds must keep the same order. The clicked signal comes from the user only; setChecked
        // in chooseKind does not fire it, so there is no loop.
        connect(radio, &QRadioButton::clicked, this, [this, i] { chooseKind(i); });
        kindRow->addWidget(radio);
        kinds << radio;
    }
    kindRow->addStretch(1);
    outer->addLayout(kindRow);

    auto *body = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *page = new QWidget;
    page->setObjectName(u"TabSheet1"_s);
    PageControl1->addTab(page, u"查询值"_s);
    auto *pageLayout = new QHBoxLayout(page);
    DBGrid1 = new ui::DataGrid(page);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_model = new ui::SqlGridModel(DBGrid1);
    DBGrid1->setModel(m_model);
    m_model->setCaptions({{u"code"_s, u"编号"_s}, {u"classifyno"_s, u"类型"_s}, {u"name"_s, u"名称"_s}});
    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            locate(row);
    });
    // Clicking the row that is already current does not change the current row, so the signal
    // above stays silent. This connection loads the asset in that case too.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            locate(index.row());
    });
    pageLayout->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *fields = new QVBoxLayout;
    auto *group = new QGroupBox(u"请输入要处置的无形资产："_s, page);
    group->setObjectName(u"GroupBox1"_s);
    auto *groupForm = new QFormLayout(group);
    code = ui::NamedLineEdit("code", group);
    name = ui::NamedLineEdit("name", group);
    wxname = ui::NamedLineEdit("wxname", group);
    wxname->setReadOnly(true);
    groupForm->addRow(u"编    号："_s, code);
    groupForm->addRow(u"名    称："_s, name);
    groupForm->addRow(u"资产类型："_s, wxname);
    fields->addWidget(group);

    auto *form = new QFormLayout;
    office = ui::NamedComboBox("office", page);
    voucher = ui::NamedLineEdit("voucher", page);
    total = ui::NamedLineEdit("total", page);
    fileno = ui::NamedLineEdit("fileno", page);
    pgje = ui::NamedLineEdit("pgje", page);
    czje = ui::NamedLineEdit("czje", page);
    dutyman = ui::NamedLineEdit("dutyman", page);
    optiondate = ui::NamedDateInput("optiondate", page, u"处置日期"_s);
    bz = new QPlainTextEdit(page);
    bz->setObjectName(u"bz"_s);
    form->addRow(u"回收部门："_s, office);
    form->addRow(u"凭 证 号："_s, voucher);
    form->addRow(u"金    额："_s, total);
    form->addRow(u"批 文 号："_s, fileno);
    form->addRow(u"评估金额："_s, pgje);
    form->addRow(u"处置金额："_s, czje);
    form->addRow(u"责 任 人："_s, dutyman);
    form->addRow(u"处置日期："_s, optiondate);
    form->addRow(u"摘    要："_s, bz);
    fields->addLayout(form, 1);
    pageLayout->addLayout(fields, 1);
    body->addWidget(PageControl1, 1);

    auto *commands = new QWidget(this);
    commands->setObjectName(u"Panel1"_s);
    auto *column = new QVBoxLayout(commands);
    QPushButton *clear = ui::CommandButton(u"SpeedButton2"_s, u"清 屏"_s, commands);
    QPushButton *saveButton = ui::CommandButton(u"SpeedButton3"_s, u"保 存"_s, commands);
    QPushButton *exit = ui::CommandButton(u"SpeedButton6"_s, u"退 出"_s, commands);
    connect(clear, &QPushButton::clicked, this, &TFrm_wxbs::clearFields);
    connect(saveButton, &QPushButton::clicked, this, &TFrm_wxbs::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(clear);
    column->addWidget(saveButton);
    column->addStretch(1);
    column->addWidget(exit);
    body->addWidget(commands);
    outer->addLayout(body, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(u"StatusBar1"_s);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // Captions and values alternate, so the values sit at the odd positions: 1 is the user, 3 the
    // date and 5 the kind. refresh writes to 1 and chooseKind to 5, so a panel inserted earlier
    // would shift both.
    for (const QString &text : {u"录入员"_s, session().CurUserName, u"操作日期"_s, TodayText(), u"当前状态"_s, QString()}) {
        auto *panel = new QLabel(text, bar);
        barLayout->addWidget(panel);
        m_panels << panel;
    }
    barLayout->addStretch(1);
    outer->addWidget(bar);

    // In an editable box the inner line edit receives the keys, so it needs the filter as well.
    // The remarks field bz is left out, which keeps Enter there as a line break.
    for (QWidget *w : std::initializer_list<QWidget *>{code, name, office, voucher, total, fileno, pgje, czje, dutyman}) {
        w->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{code, office, voucher, total, fileno, pgje, czje, dutyman, optiondate, bz})
        bindField(w->objectName(), w);
}

// value() gives a null pointer for a position out of range, so such a panel reads as an empty
// string.
QString TFrm_wxbs::statusText(int panel) const
{
    return m_panels.value(panel) ? m_panels.value(panel)->text() : QString();
}

void TFrm_wxbs::refresh()
{
    optiondate->setDate(QDate::currentDate());
    m_panels[1]->setText(session().CurUserName);
    // The list is declared outside run, so if the read fails the chooser is filled from an empty
    // list.
    QStringList departments;
    run([&] { departments = ReceivingDepartments(db()); });
    ui::FillChooser(office, departments);
    office->setCurrentIndex(-1);
    office->setEditText(QString());
}

void TFrm_wxbs::chooseKind(int index)
{
    // the kind comes first: choosing one drops the asset located
    kinds.at(index)->setChecked(true);
    // The text of the kind is kept, not its index, because save stores it in the disposal as its
    // state.
    m_kind = IntangibleDisposalKinds().at(index).state;
    m_panels[5]->setText(m_kind);
    clearFields();
}

// Returns the form to the point where no asset is located: number and name can be typed again,
// m_asset is 0 and the candidates are gone. The chosen kind stays, so several assets can be
// disposed of in the same way one after another.
void TFrm_wxbs::clearFields()
{
    for (QLineEdit *edit : {wxname, code, name, voucher, total, fileno, pgje, czje, dutyman})
        edit->clear();
    office->setCurrentIndex(-1);
    office->setEditText(QString());
    code->setReadOnly(false);
    name->setReadOnly(false);
    m_asset = 0;
    m_model->close();
    // This comes last, so that emptying the fields above does not count as unsaved typing.
    typedDataSaved();
}

bool TFrm_wxbs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter searches only while the field can be edited. Once an asset is located both
            // fields are read-only, and Enter moves on to the next input as it does elsewhere.
            if (watched == code && !code->isReadOnly())
                search(DisposalSearch::Number, code->text());
            else if (watched == name && !name->isReadOnly())
                search(DisposalSearch::Name, name->text());
            else
                ui::FocusNextInput(focusWidget());
            // Consuming the key keeps the dialog from treating Enter as a press of its default
            // button.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TFrm_wxbs::search(DisposalSearch by, const QString &text)
{
    run([&] {
        const ListQuery query = DisposalCandidates(by, text, unitScope());
        m_model->setQuery(db(), query.sql, query.params);
    });
    // The id is hidden from the user but must remain in the query, since locate reads it from the
    // grid.
    DBGrid1->setColumnVisible(u"id"_s, false);
}

// Loads the asset afresh by its id, because it may have gone since the candidates were listed. The
// Refusal is thrown inside run, which then returns false, so the fields and m_asset keep their
// earlier values.
void TFrm_wxbs::locate(int row)
{
    const int id = DBGrid1->value(row, u"id"_s).toInt();
    std::optional<assets::CardValues> asset;
    if (!run([&] {
            asset = LoadIntangible(db(), unitScope(), id);
            if (!asset)
                throw Refusal(u"该无形资产已不存在，请重新查询！"_s);
        }))
        return;
    code->setText(asset->code());
    name->setText(asset->text(u"name"_s));
    wxname->setText(asset->text(u"wxname"_s));
    // Voucher, amount and responsible person are proposed from the asset's card and can still be
    // changed; the amount starts as its price. Department, document number, assessed and disposal
    // amounts and remarks are not touched, so they survive a move to another row.
    voucher->setText(asset->text(u"voucher"_s));
    total->setText(asset->text(u"price"_s));
    dutyman->setText(asset->text(u"dutyman"_s));
    code->setReadOnly(true);
    name->setReadOnly(true);
    m_asset = id;
}

// The fields are copied into d once, before any question is asked, so the values written are the
// ones that were checked, even if refresh resets the date and department when the window becomes
// active again.
bool TFrm_wxbs::save()
{
    IntangibleDisposal d;
    d.assetId = m_asset;
    d.state = m_kind;
    d.office = office->currentText();
    d.voucher = voucher->text();
    d.total = total->text();
    d.fileno = fileno->text();
    d.pgje = pgje->text();
    d.czje = czje->text();
    d.dutyman = dutyman->text();
    d.optiondate = ui::DateText(optiondate);
    d.bz = bz->toPlainText();
    // The check precedes the question, so the user is not asked to confirm a disposal that would
    // be refused anyway.
    if (!run([&] { CheckIntangibleDisposal(db(), unitScope(), d); }))
        return false;
    if (!confirm(ui::Question::Remove, u"要处置该无形资产吗？"_s))
        return false;
    if (!run([&] { DisposeIntangible(db(), session(), d); }))
        return false;
    // Reached only after the write succeeded; a refusal, a "no" or a failed write leaves the input
    // as it was for another attempt.
    clearFields();
    return true;
}

}  // namespace quorin::intangible

#include "moc_Frm_wxbs.cpp"
