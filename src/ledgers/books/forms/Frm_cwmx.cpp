/*
 * Computes the general ledger into a scratch run, reads that run back into the grid, and lays out
 * the same run for the print preview. The run is the state the steps share: the statistics command
 * fills it, the grid query and the printed document read it, and the destructor drops it. Printing
 * therefore needs a finished run first, and the print button stays disabled until the grid's model
 * is open. Database work goes through the form's run(), whose false result or untouched output
 * tells the caller to stop.
 */
#include "ledgers/books/forms/Frm_cwmx.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "ledgers/books/forms/AccountBookDelegate.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/LedgerPages.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

// The bare title, kept apart from the label so that each run builds its heading from this text and
// a second run replaces the covered units instead of adding to them.
const QString kTitle = u"固 定 资 产 总 帐"_s;

}  // namespace

TFrm_cwmx::TFrm_cwmx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_cwmx"_s);
    setWindowTitle(u"财务总帐"_s);
    build();
    resize(1200, 680);
}

TFrm_cwmx::~TFrm_cwmx()
{
    // The run has to last as long as the window, because printing reads it again after the grid
    // was filled.
    DropScratchRun(db(), m_run);
}

void TFrm_cwmx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(kTitle, this);
    title->setObjectName(u"Label_title"_s);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(20);
    font.setBold(true);
    title->setFont(font);
    outer->addWidget(title);

    auto *inputs = new QGridLayout;
    year = ui::NamedComboBox("year", this, GeneralLedgerYears());
    // this year is proposed; the clerk may choose or type another
    year->setCurrentText(QString::number(CurrentYear()));
    Edit1 = ui::NamedLineEdit("Edit1", this);
    Edit2 = ui::NamedLineEdit("Edit2", this);
    Edit3 = ui::NamedLineEdit("Edit3", this);
    inputs->addWidget(new QLabel(u"年度："_s, this), 0, 0);
    inputs->addWidget(year, 0, 1);
    inputs->addWidget(new QLabel(u"总帐科目名称："_s, this), 0, 2);
    inputs->addWidget(Edit1, 0, 3);
    inputs->addWidget(new QLabel(u"明细科目名称："_s, this), 1, 0);
    inputs->addWidget(Edit2, 1, 1);
    inputs->addWidget(new QLabel(u"户名："_s, this), 1, 2);
    inputs->addWidget(Edit3, 1, 3);
    outer->addLayout(inputs);

    DBGridEh2 = new ui::DataGrid(this);
    DBGridEh2->setObjectName(u"DBGridEh2"_s);
    m_model = new ui::SqlGridModel(DBGridEh2);
    const QStringList fields = GeneralLedgerFields();
    const QStringList captions = GeneralLedgerCaptions();
    // Captions are paired with fields by position, so both lists must keep the same order, with a
    // caption for each field.
    for (int i = 0; i < fields.size(); ++i)
        m_model->setCaption(fields.at(i), captions.at(i));
    DBGridEh2->setModel(m_model);
    // Created once here but attached in buildLedger, where the amount columns are looked up after
    // the query is set.
    m_amounts = new AccountBookDelegate(11, DBGridEh2);
    outer->addWidget(DBGridEh2, 1);
    setMainList(DBGridEh2);

    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(u"请输入/选择年度后，再统计。"_s, this);
    hint->setObjectName(u"Label_hint"_s);
    bottom->addWidget(hint, 1);
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"统计(&T)"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"打印(&P)"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"退出(&X)"_s, this);
    BitBtn2->setEnabled(false);
    for (QPushButton *b : {BitBtn4, BitBtn2, BitBtn3})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    bindField(u"year"_s, year);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrm_cwmx::buildLedger);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrm_cwmx::printLedger);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

bool TFrm_cwmx::buildLedger()
{
    // Read once, so the check and the calculation work on the same text.
    const QString typed = year->currentText();
    // a year that is none is said before the notice goes up
    if (!run([&] { LedgerYear(typed); }))
        return false;
    // A local object, so the notice lasts through the calculation and goes when the method
    // returns, on failure too.
    ui::TjfmNotice notice(u"正在生成财务明细帐表"_s, this);
    return run([&] {
        // the ledger covers every unit the operator may see
        RunGeneralLedger(db(), session(), unitScopeOfVisibleUnits(), typed, QDate::currentDate(), m_run);
        const ListQuery list = GeneralLedgerRows(m_run);
        m_model->setQuery(db(), list.sql, list.params);
        // the class split is printed nowhere and shown nowhere: the grid has the book's columns
        for (const QString &hidden : {u"dwbm"_s, u"zc1"_s, u"zc2"_s, u"zc3"_s, u"zc4"_s, u"zc5"_s, u"zc6"_s})
            DBGridEh2->setColumnVisible(hidden, false);
        // Columns are found by field name after the query is set, and a field the grid lacks gives
        // a negative index and is skipped.
        for (const QString &field : {u"jf_total"_s, u"df_total"_s, u"ye_total"_s}) {
            const int column = DBGridEh2->columnOf(field);
            if (column >= 0) {
                DBGridEh2->setItemDelegateForColumn(column, m_amounts);
                DBGridEh2->setColumnWidth(column, 160);
            }
        }
        BitBtn2->setEnabled(m_model->isOpen());
        // the ledger takes in every unit the operator may see: the title says the units below are in
        m_covered = statistics::CoveredUnitsCaption(db(), session(), unitScopeOfVisibleUnits(), statistics::UnitChoice::every());
        findChild<QLabel *>(u"Label_title"_s)->setText(statistics::CoveredHeading(kTitle, m_covered));
    });
}

// Figures come from the stored run and the covered units from the last calculation, while year and
// account name are read from the boxes at the call.
report::LaidOutDocument TFrm_cwmx::ledgerDocument()
{
    PageHeading heading;
    // A box holding 2024 gives the label 2024年.
    heading.yearLabel = year->currentText() + u"年"_s;
    heading.subject = Edit1->text();
    heading.covered = m_covered;
    report::LaidOutDocument document;
    // If this fails before the assignment, the document keeps its default state without pages,
    // which printLedger takes as nothing to print.
    run([&] { document = GeneralLedgerDocument(db(), m_run, heading, session().CurUnitCode); });
    return document;
}

bool TFrm_cwmx::printLedger()
{
    // No ledger has been calculated yet, so there is nothing to lay out.
    if (m_run.isEmpty())
        return false;
    const report::LaidOutDocument document = ledgerDocument();
    if (document.pages.isEmpty())
        return false;
    // Notices are shown before the preview opens, one to a line in a single message.
    if (!document.notices.isEmpty())
        inform(document.notices.join(u"\n"_s));
    preview(document, true);
    return true;
}

}  // namespace quorin::ledgers

#include "moc_Frm_cwmx.cpp"
