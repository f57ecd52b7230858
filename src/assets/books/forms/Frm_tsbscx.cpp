/*
 * Queries book disposals and hands the result to the base, which lists, prints and undoes them.
 * The highlighted unit and the ticked criteria are gathered into one set of conditions. query()
 * passes that same set to the list, the totals, the detail table and the write-off sheets, so all
 * four describe the same disposals. The constructor gives the base the key column, the question
 * and the function for the undo.
 */
#include "assets/books/forms/Frm_tsbscx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "assets/books/logic/BookDisposal.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

// The list's columns, in order, with their captions; quantity and value as figures.
assets::ListColumns tsbscxColumns()
{
    return {
        {u"code"_s, u"编号"_s},
        {u"name"_s, u"名称"_s},
        {u"office"_s, u"部门"_s},
        {u"voucher"_s, u"凭证号"_s},
        {u"account"_s, u"回收部门"_s},
        assets::ListColumn::amount(u"num"_s, u"数量"_s, -1),
        assets::ListColumn::amount(u"total"_s, u"原值"_s, 2),
        {u"fileno"_s, u"批文号"_s},
        {u"abstract"_s, u"摘要"_s},
        {u"optioner"_s, u"录入员"_s},
        {u"optiondate"_s, u"处置日期"_s},
        {u"office_2"_s, u"二级部门"_s},
    };
}

}  // namespace

TFrm_tsbscx::TFrm_tsbscx(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalQueryFormBase(context, parent, u"Frm_tsbscx"_s, u"图书报损查询"_s, {u"id"_s, BookUndoQuestion, UndoBookDisposal})
{
    build();
    // build() has to come first: loadUnits uses the unit list and the department chooser it
    // creates.
    ui::RefreshWhenShownOrActivated(this, [this] { loadUnits(); });
}

void TFrm_tsbscx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *unitPage = new QGroupBox(u"树型结构"_s, this);
    unitPage->setObjectName(u"TabSheet2"_s);
    // The panel must exist before followDisposalUnits is given it in the next step.
    units = new ui::UnitListPanel(db(), session(), unitPage);
    (new QVBoxLayout(unitPage))->addWidget(units);
    followDisposalUnits(units);
    body->addWidget(unitPage);

    auto *main = new QVBoxLayout;
    main->addWidget(buildCriteria());
    main->addWidget(buildList(tsbscxColumns(), this, true), 1);
    body->addLayout(main, 1);
    outer->addLayout(body, 1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(commandButton(u"SpeedButton6"_s, u"查  询"_s, [this] { query(); }, this));
    bar->addWidget(commandButton(u"SpeedButton1"_s, u"预  览"_s, [this] { previewTable(); }, this));
    bar->addWidget(commandButton(u"SpeedButton2"_s, u"打  印"_s, [this] { printTable(); }, this));
    bar->addWidget(commandButton(u"SpeedButton4"_s, u"恢复原状"_s, [this] { undo(); }, this));
    bar->addWidget(commandButton(u"SpeedButton5"_s, u"打印核销单"_s, [this] { previewSheets(); }, this));
    bar->addWidget(commandButton(u"SpeedButton3"_s, u"退出"_s, [this] { close(); }, this));
    bar->addStretch(1);
    outer->addLayout(bar);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);
}

QWidget *TFrm_tsbscx::buildCriteria()
{
    auto *box = new QGroupBox(u"查询条件"_s, this);
    box->setObjectName(u"GroupBox1"_s);
    auto *grid = new QGridLayout(box);
    ch_code = ui::NamedCheckBox("ch_code", u"编  号："_s, box);
    code = ui::NamedLineEdit("code", box);
    ch_name = ui::NamedCheckBox("ch_name", u"名  称："_s, box);
    ename = ui::NamedLineEdit("ename", box);
    ch_total = ui::NamedCheckBox("ch_total", u"价  值："_s, box);
    total = ui::NamedLineEdit("total", box);
    ch_account = ui::NamedCheckBox("ch_account", u"回收部门："_s, box);
    account = ui::NamedChoiceBox("account", box);
    ch_classify = ui::NamedCheckBox("ch_classify", u"类    型："_s, box);
    // conditions() passes on the text shown, not its position, so rewording an entry changes what
    // is searched for, while reordering the entries does not. The same holds for the manners in
    // czfs.
    classify = ui::NamedChoiceBox("classify", box,
                                  {u"中文图书"_s, u"港台版图书"_s, u"外文图书"_s, u"中文报刊"_s, u"港台版报刊"_s,
                                   u"外文报刊"_s, u"音像资料"_s, u"微缩资料"_s, u"光盘资料"_s});
    ch_optiondate = ui::NamedCheckBox("ch_optiondate", u"处置时间："_s, box);
    optiondate = ui::NamedLineEdit("optiondate", box);
    ch_cztype = ui::NamedCheckBox("ch_cztype", u"处置方式："_s, box);
    czfs = ui::NamedChoiceBox("czfs", box, {u"报损"_s, u"报废"_s, u"调拨"_s, u"出售"_s, u"其他"_s});
    const QList<QPair<QCheckBox *, QWidget *>> fields{
        {ch_code, code},       {ch_name, ename},         {ch_total, total},         {ch_account, account},
        {ch_classify, classify}, {ch_optiondate, optiondate}, {ch_cztype, czfs},
    };
    ui::LayCriteria(grid, fields, 3);
    for (const auto &[check, input] : fields) {
        // ticking a criterion takes the operator to its input
        QWidget *target = input;
        // The input is copied into a plain pointer first because a C++17 lambda cannot capture a
        // structured binding. Unticking moves no focus and leaves the typed text in its field.
        connect(check, &QCheckBox::toggled, this, [target](bool on) {
            if (on)
                target->setFocus();
        });
    }
    // Columns 1, 3 and 5 share the spare width. With three pairs of tick box and input to a row,
    // those are the columns of the inputs.
    for (int column = 1; column < 6; column += 2)
        grid->setColumnStretch(column, 1);
    return box;
}

void TFrm_tsbscx::loadUnits()
{
    run([this] {
        // the unit list opens on the current unit; a unit drilled to stays while the form is open
        if (!m_unitsOpened) {
            // The flag is set after the unit list has opened, so if openUnit throws it stays false
            // and the next activation tries again.
            units->openUnit(session().CurUnitCode);
            m_unitsOpened = true;
        }
        // Refilling the chooser may change its selection, so the department chosen is remembered
        // and put back. This runs on every activation, not just the first.
        const QString chosen = account->currentText();
        ui::FillChooser(account, BookReceivingDepartments(db(), session()));
        account->setCurrentText(chosen);
    });
}

// Gathers the criteria as text, each tied to its tick box. The chosen units are not part of it:
// query() adds them once they have been selected.
BookDisposalConditions TFrm_tsbscx::conditions() const
{
    BookDisposalConditions c;
    c.code = ui::TextWhenChecked(ch_code, code->text());
    c.name = ui::TextWhenChecked(ch_name, ename->text());
    c.value = ui::TextWhenChecked(ch_total, total->text());
    c.account = ui::TextWhenChecked(ch_account, account->currentText());
    c.classify = ui::TextWhenChecked(ch_classify, classify->currentText());
    c.optiondate = ui::TextWhenChecked(ch_optiondate, optiondate->text());
    c.manner = ui::TextWhenChecked(ch_cztype, czfs->currentText());
    return c;
}

// Runs in a fixed order: the unit, the criteria, the selection of units, then the list. A stop at
// one of the first three returns false before openDisposals is called, so the disposals listed
// earlier remain.
bool TFrm_tsbscx::query()
{
    // the unit queried is the one the list highlights, never another while it highlights none
    const QString unit = figures().chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    BookDisposalConditions c = conditions();
    // the criteria are checked before the window's choice of units is replaced
    if (!run([&] { SelectBookDisposalUnits(db(), session(), unit, c, chosenUnits()); }))
        return false;
    // Read only after SelectBookDisposalUnits has filled the choice. Taken earlier, it would carry
    // the units of the previous query.
    c.chosen = chosenUnits();
    // Each function holds its own copy of the conditions, because the detail table and the sheets
    // may be asked for after query() has returned. Criteria edited in the meantime therefore do
    // not alter what they show.
    return openDisposals([this, c](const UnitScope &scope) { return BookDisposalList(session(), scope, c); },
                         [this, c](const UnitScope &scope) { return BookDisposalTotalsOf(db(), session(), scope, c).text(); },
                         StatusBar1,
                         {[this, c](const UnitScope &scope) { return BookDisposalDetailTable(db(), session(), scope, c); },
                          [this, c](const UnitScope &scope) { return BookWriteOffSheets(db(), session(), scope, c); }},
                         {unit});
}

}  // namespace quorin::books

#include "moc_Frm_tsbscx.cpp"
