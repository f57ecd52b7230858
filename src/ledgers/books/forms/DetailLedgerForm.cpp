/*
 * Runs a detail-ledger window from query to printed page, with the differences between the three
 * books held in a DetailLedgerDesign and two virtual methods. The confirm button collects the
 * panel's inputs into a request, generate() of the derived window writes the rows into the scratch
 * run m_run, and showLedger() puts the grid on that run. Printing lays out the same m_run, so a
 * ledger has to be built before there is anything to print. The caption of covered units is taken
 * at build time and used for both the window title and the pages.
 */
#include "ledgers/books/forms/DetailLedgerForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "ledgers/books/forms/AccountBookDelegate.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/FourClassLedger.h"
#include "ledgers/books/logic/SixClassLedger.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

// The design is stored first because build() reads it throughout, and build() comes before
// fillDepartments() because it creates the department box. The virtual generate() is not called
// here; it waits for the confirm button, when the derived window is complete.
DetailLedgerForm::DetailLedgerForm(const ui::FormContext &context, QWidget *parent, const DetailLedgerDesign &design)
    : ui::Form(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    build();
    fillDepartments();
    resize(1200, 680);
}

DetailLedgerForm::~DetailLedgerForm()
{
    // The scratch run belongs to the window and is dropped with it.
    DropScratchRun(db(), m_run);
}

void DetailLedgerForm::build()
{
    auto *outer = new QVBoxLayout(this);
    Panel4 = new QLabel(m_design.title, this);
    Panel4->setObjectName(u"Panel4"_s);
    Panel4->setAlignment(Qt::AlignCenter);
    QFont titleFont = Panel4->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    Panel4->setFont(titleFont);
    Panel4->setStyleSheet(u"color: navy;"_s);
    outer->addWidget(Panel4);

    // the query panel, hidden until "查询(&F)"
    Panel2 = new QFrame(this);
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setStyleSheet(u"QFrame#Panel2 { background: silver; }"_s);
    auto *panel = new QVBoxLayout(Panel2);
    auto *bar = new QHBoxLayout;
    auto *Panel3 = new QLabel(u" 固定资产查询窗口"_s, Panel2);
    Panel3->setObjectName(u"Panel3"_s);
    bar->addWidget(Panel3, 1);
    SpeedButton1 = ui::CommandButton(u"SpeedButton1"_s, u"X"_s, Panel2);
    bar->addWidget(SpeedButton1);
    panel->addLayout(bar);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"请选择资产类别："_s, Panel2), 0, 0);
    classPicker = ui::NamedChoiceBox(m_design.picker.toLatin1().constData(), Panel2, m_design.classes);
    // Nothing is chosen at first; request() turns index -1 into an empty class and buildLedger()
    // refuses that, so the operator has to pick one.
    classPicker->setCurrentIndex(-1);
    grid->addWidget(classPicker, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"数据排序："_s, Panel2), 1, 0);
    const QStringList sorts{u"按登记日期、财产编号"_s, u"按分类号"_s, u"按财产编号"_s};
    auto *sortRow = new QHBoxLayout;
    for (int i = 0; i < sorts.size(); ++i) {
        auto *button = new QRadioButton(sorts.at(i), Panel2);
        button->setObjectName(m_design.sortNames.value(i));
        button->setChecked(i == 0);
        sortRow->addWidget(button);
        // The position in this list carries the meaning: request() reads button 1 as
        // classification and button 2 as number, and anything else as date and number. A new order
        // in sorts needs the same change there.
        sortButtons << button;
    }
    grid->addLayout(sortRow, 1, 1, 1, 3);
    CheckBox5 = ui::NamedCheckBox("CheckBox5", m_design.dateCaption, Panel2);
    CheckBox5->setChecked(m_design.dateChecked);
    // the first dates are the book's, set below
    const ui::PeriodRow period = ui::PeriodInputs(Panel2, QDate::currentDate(), QDate::currentDate(), {u"开始日期"_s, u"结束日期"_s});
    startdate = period.start;
    enddate = period.end;
    grid->addWidget(CheckBox5, 2, 0);
    grid->addWidget(startdate, 2, 1);
    grid->addWidget(new QLabel(m_design.dateSeparator, Panel2), 2, 2);
    grid->addWidget(enddate, 2, 3);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"领用部门："_s, Panel2);
    office = ui::NamedComboBox("office", Panel2);
    grid->addWidget(CheckBox2, 3, 0);
    grid->addWidget(office, 3, 1, 1, 3);
    CheckBox6 = ui::NamedCheckBox("CheckBox6", u"单价大于等于："_s, Panel2);
    price = ui::NamedLineEdit("price", Panel2);
    grid->addWidget(CheckBox6, 4, 0);
    grid->addWidget(price, 4, 1, 1, 3);
    // The filter inputs are created for every design and merely hidden when it has no filters, so
    // request() can read them without null checks.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox2, office, CheckBox6, price})
        w->setVisible(m_design.filters);
    panel->addLayout(grid);
    auto *confirm = new QHBoxLayout;
    Ani_search = new QProgressBar(Panel2);
    Ani_search->setObjectName(u"Ani_search"_s);
    Ani_search->setRange(0, 0);   // busy
    Ani_search->hide();
    confirm->addWidget(Ani_search, 1);
    BitBtn5 = ui::CommandButton(u"BitBtn5"_s, u"确认（&O）"_s, Panel2);
    BitBtn6 = ui::CommandButton(u"BitBtn6"_s, u"取消(&N)"_s, Panel2);
    confirm->addWidget(BitBtn5);
    confirm->addWidget(BitBtn6);
    panel->addLayout(confirm);
    Panel2->hide();
    outer->addWidget(Panel2);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new ui::SqlGridModel(DBGridEh1);
    const QStringList fields = DetailLedgerFields();
    const QStringList captions = DetailLedgerCaptions();
    // Fields and captions are paired by position, so DetailLedgerCaptions() must have an entry for
    // each field, in the same order.
    for (int i = 0; i < fields.size(); ++i)
        m_model->setCaption(fields.at(i), captions.at(i));
    DBGridEh1->setModel(m_model);
    // Ten boxes leave eight for whole 元 and two for 角 and 分. Both delegates are made once here and
    // attached to their columns by showLedger() on each build.
    m_amounts = new AccountBookDelegate(10, DBGridEh1);
    m_quantities = new QuantityDelegate(DBGridEh1);
    outer->addWidget(DBGridEh1, 1);
    setMainList(DBGridEh1);

    auto *bottom = new QHBoxLayout;
    Label1 = new QLabel(m_design.hint, this);
    Label1->setObjectName(u"Label1"_s);
    bottom->addWidget(Label1, 1);
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"查询(&F)"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"打印(&P)"_s, this);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"保存(&S)"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"退出(&X)"_s, this);
    BitBtn1->hide();
    // Stays disabled until showLedger() finds the model open.
    BitBtn2->setEnabled(false);
    for (QPushButton *b : {BitBtn4, BitBtn2, BitBtn1, BitBtn3})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    // the dates are set once, when the window opens
    const QDate today = QDate::currentDate();
    // The six-class book starts on 1 January of the current year, so opened on 20 May it offers 1
    // January to 20 May; for the others both dates are today, before the budget-unit case below.
    startdate->setDate(m_design.book == DetailBook::SixClass ? QDate(today.year(), 1, 1) : today);
    enddate->setDate(today);
    // For the budget-unit book both dates just set are replaced with 5 January 1998.
    if (m_design.book == DetailBook::BudgetUnit) {
        startdate->setDate(QDate(1998, 1, 5));
        enddate->setDate(QDate(1998, 1, 5));
    }

    // The picker is bound under the name its design gives it; buildLedger() passes the same name
    // to refuse() when no class is chosen.
    bindField(m_design.picker, classPicker);
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    bindField(u"price"_s, price);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        Panel2->show();
        classPicker->setFocus();
    });
    // Cancel and the X button only hide the panel: the inputs keep their values and the ledger on
    // show is untouched.
    connect(BitBtn6, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(SpeedButton1, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(BitBtn5, &QPushButton::clicked, this, &DetailLedgerForm::buildLedger);
    connect(BitBtn2, &QPushButton::clicked, this, &DetailLedgerForm::printLedger);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

void DetailLedgerForm::fillDepartments()
{
    QStringList departments;
    // If the read fails, departments is still empty and the box simply offers no choices.
    run([&] { departments = assets::EveryDepartmentText(db()); });
    ui::FillChooser(office, departments);
    // Clears both the selection and the edit text after filling, so no department is preselected.
    office->setCurrentIndex(-1);
    office->setEditText(QString());
}

// Turns the panel into a request without checking it; the missing class is caught in
// buildLedger(). The texts of the filters are always copied, and byDate, byDepartment and
// byThreshold say whether their boxes are ticked.
DetailLedgerRequest DetailLedgerForm::request() const
{
    DetailLedgerRequest r;
    r.classItem = classPicker->currentIndex() < 0 ? QString() : classPicker->currentText();
    r.byDate = CheckBox5->isChecked();
    r.startDate = ui::DateText(startdate);
    r.endDate = ui::DateText(enddate);
    // Also tied to the design, so a window that hides its filters never asks for one, whatever the
    // state of the check box.
    r.byDepartment = m_design.filters && CheckBox2->isChecked();
    r.department = office->currentText();
    r.byThreshold = m_design.filters && CheckBox6->isChecked();
    r.threshold = price->text();
    r.sort = sortButtons.value(1)->isChecked()   ? LedgerSort::Classification
             : sortButtons.value(2)->isChecked() ? LedgerSort::Number
                                                 : LedgerSort::DateAndNumber;
    return r;
}

bool DetailLedgerForm::buildLedger()
{
    const DetailLedgerRequest r = request();
    if (r.classItem.isEmpty()) {
        refuse(u"请选择资产类别！"_s, m_design.picker);
        return false;
    }
    Ani_search->show();
    // Generating, showing and captioning share one run() call, so an error in one step skips the
    // later ones. The order matters: showLedger() queries the run that generate() has just
    // written.
    const bool done = run([&] {
        generate(r, m_run);
        showLedger();
        // every ledger takes in every unit the operator may see: the title says the units below are in
        m_covered = statistics::CoveredUnitsCaption(db(), session(), unitScopeOfVisibleUnits(), statistics::UnitChoice::every());
    });
    // Hidden before the result is looked at, so the busy bar goes away on failure too.
    Ani_search->hide();
    // Only a complete build closes the panel and changes the title; after a failure the panel
    // stays open with its inputs for another try.
    if (done) {
        Panel2->hide();
        Panel4->setText(statistics::CoveredHeading(m_design.title, m_covered));
    }
    return done;
}

void DetailLedgerForm::showLedger()
{
    const ListQuery list = DetailLedgerRows(m_run);
    // The grid reads the rows of m_run through this query, so it has to be set again whenever
    // generate() has replaced the run.
    m_model->setQuery(db(), list.sql, list.params);
    DBGridEh1->setColumnVisible(u"dwbm"_s, false);
    // Columns are looked up by field name, and a field the grid does not have gives a negative
    // index and is skipped. Unit price and the three totals get the digit boxes, and a fixed width
    // of 150 gives each of the ten boxes 15 pixels.
    for (const QString &field : {u"price"_s, u"jf_total"_s, u"df_total"_s, u"ye_total"_s}) {
        const int column = DBGridEh1->columnOf(field);
        if (column >= 0) {
            DBGridEh1->setItemDelegateForColumn(column, m_amounts);
            DBGridEh1->setColumnWidth(column, 150);
        }
    }
    for (const QString &field : {u"jf_num"_s, u"df_num"_s, u"ye_num"_s}) {
        const int column = DBGridEh1->columnOf(field);
        if (column >= 0)
            DBGridEh1->setItemDelegateForColumn(column, m_quantities);
    }
    BitBtn2->setEnabled(m_model->isOpen());
}

report::LaidOutDocument DetailLedgerForm::ledgerDocument()
{
    report::LaidOutDocument document;
    // heading() supplies the texts particular to the window, empty in the base class; the covered
    // units are added here so that each window prints them without doing it itself.
    PageHeading pageHeading = heading();
    pageHeading.covered = m_covered;
    // When the layout fails the document stays without pages, which printLedger() takes as nothing
    // to preview.
    run([&] { document = DetailLedgerDocument(db(), m_run, m_design.book, pageHeading, session().CurUnitCode); });
    return document;
}

bool DetailLedgerForm::printLedger()
{
    // The run is empty until a ledger has been generated.
    if (m_run.isEmpty())
        return false;
    const report::LaidOutDocument document = ledgerDocument();
    if (document.pages.isEmpty())
        return false;
    // Notices from the layout are shown in one message before the preview opens.
    if (!document.notices.isEmpty())
        inform(document.notices.join(u"\n"_s));
    preview(document, true);
    return true;
}

// The braces fill DetailLedgerDesign by position, so a field added in the middle of that struct
// shifts the values in all three constructors. Here the date box starts unticked and the
// department and threshold filters are shown.
TFrm_zcmx::TFrm_zcmx(const ui::FormContext &context, QWidget *parent)
    : DetailLedgerForm(context, parent,
                       {u"Frm_zcmx"_s, u"固定资产明细帐"_s, u"固 定 资 产 明 细 帐"_s, u"请选定类别后，单击查询按钮..."_s,
                        u"class11"_s, ElevenClassItems(), {u"RadioButton9"_s, u"RadioButton10"_s, u"RadioButton11"_s},
                        u"登记日期：从"_s, false, u"到"_s, true, DetailBook::ElevenClass})
{
}

// Hands the whole request on, with its date, department and threshold filters.
void TFrm_zcmx::generate(const DetailLedgerRequest &request, ScratchRun &run)
{
    // the ledger covers every unit the operator may see
    RunElevenClassLedger(db(), session(), unitScopeOfVisibleUnits(), request, run);
}

// Same panel as the eleven-class window, but with the four-class items and its own object names
// for the picker and sort buttons.
TFrm_ysdwmx::TFrm_ysdwmx(const ui::FormContext &context, QWidget *parent)
    : DetailLedgerForm(context, parent,
                       {u"Frm_ysdwmx"_s, u"预算单位资产明细帐"_s, u"预算单位固定资产明细帐"_s, u"请单击查询按钮，选定类别后统计..."_s,
                        u"class6"_s, FourClassItems(), {u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s},
                        u"登记日期：从"_s, false, u"至"_s, true, DetailBook::BudgetUnit})
{
}

void TFrm_ysdwmx::generate(const DetailLedgerRequest &request, ScratchRun &run)
{
    // the ledger covers every unit the operator may see
    RunFourClassLedger(db(), session(), unitScopeOfVisibleUnits(), request, run);
}

// The date box starts ticked and the department and threshold filters are hidden, in line with the
// shorter request generate() passes on.
TFrm_lrmx::TFrm_lrmx(const ui::FormContext &context, QWidget *parent)
    : DetailLedgerForm(context, parent,
                       {u"Frm_lrmx"_s, u"固定资产六类明细帐"_s, u"固 定 资 产 明 细 帐"_s, u"请单击查询按钮，选定类别后统计..."_s,
                        u"class6"_s, SixClassItems(), {u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s},
                        u"按登记日期:从"_s, true, u"至"_s, false, DetailBook::SixClass})
{
}

// Only the class, the start date and the sort go into the six-class request; the end date and the
// date check box have no part in it, and the current date is passed separately.
void TFrm_lrmx::generate(const DetailLedgerRequest &request, ScratchRun &run)
{
    SixClassLedgerRequest sixClass;
    sixClass.classItem = request.classItem;
    sixClass.startDate = request.startDate;
    sixClass.sort = request.sort;
    // the ledger covers every unit the operator may see
    RunSixClassLedger(db(), session(), unitScopeOfVisibleUnits(), sixClass, QDate::currentDate(), run);
    // Set after the ledger has run, so an error there leaves the name of the previous class in
    // place for heading().
    m_className = SixClassName(request.classItem);
}

// The year is the first four characters of the start date's text, so a text beginning with 2024
// gives "2024年". The class name is the one kept by the last generate().
PageHeading TFrm_lrmx::heading() const
{
    // the year over the date columns is read from the start date when the pages are made
    return {QString(), ui::DateText(startdate).left(4) + u"年"_s, m_className};
}

}  // namespace quorin::ledgers

#include "moc_DetailLedgerForm.cpp"
