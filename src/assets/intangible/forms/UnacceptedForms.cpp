/*
 * Computes and prints statistics of assets not yet accepted: an eleven-class table up to a date,
 * and tables of changes over a period by eleven or by six classes. One form class serves these
 * three, and its kind decides the inputs, the computation and the printed document. Highlighting a
 * unit stores the units to count; computeStatistics() fills a scratch run and, on success,
 * remembers the dates and total that document() prints later. The six-class kind has no unit page
 * and counts the operator's whole scope. The distribution by department is a separate form
 * configured by a design alone.
 */
#include "assets/intangible/forms/UnacceptedForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/intangible/logic/UnacceptedStatistics.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"
#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::intangible {

namespace {

// Goes to the printed page's title alone, while the six-class title below also heads the form on
// the screen.
const QString kElevenClassChangesTitle = QStringLiteral("未验收资产十一类增减表");
const QString kSixClassTitle = QStringLiteral("未验收资产六类增减表");

// The heading is left empty for both kinds of changes because build() reads it for the
// eleven-class table alone. The six-class design stands after the switch, so the function returns
// a value on each path.
UnacceptedFormDesign designOf(UnacceptedForm::Kind kind)
{
    switch (kind) {
    case UnacceptedForm::Kind::ElevenClass:
        return {QStringLiteral("Frm_gctj"), QStringLiteral("未验收资产十一类统计"), QStringLiteral("未验收资产十一类"),
                QStringLiteral("正在生成十一类统计表")};
    case UnacceptedForm::Kind::ElevenClassChanges:
        return {QStringLiteral("Frm_gcjj"), QStringLiteral("未验收资产十一类增减表"), {},
                QStringLiteral("正在统计未验收资产十一类增减表")};
    case UnacceptedForm::Kind::SixClassChanges:
        break;
    }
    return {QStringLiteral("Frm_gcjj6"), QStringLiteral("未验收资产六类增减统计"), {}, QStringLiteral("正在生成六类增减表")};
}

// Keyed by field, so the order here has no effect; shownFields() decides which columns appear and
// in what order. The second set serves both kinds of changes. Note that the field "price" is
// captioned as a quantity or area, not as a price.
QHash<QString, QString> captionsOf(UnacceptedForm::Kind kind)
{
    if (kind == UnacceptedForm::Kind::ElevenClass)
        return {{QStringLiteral("classify"), QStringLiteral("类别")},
                {QStringLiteral("name"), QStringLiteral("资产分类名")},
                {QStringLiteral("price"), QStringLiteral("数量（或面积）")},
                {QStringLiteral("total"), QStringLiteral("金  额")}};
    return {{QStringLiteral("classify"), QStringLiteral("类别")},        {QStringLiteral("name"), QStringLiteral("类名")},
            {QStringLiteral("startnum"), QStringLiteral("期初数")},      {QStringLiteral("starttotal"), QStringLiteral("期初金额")},
            {QStringLiteral("addnum"), QStringLiteral("本期增加数")},    {QStringLiteral("addtotal"), QStringLiteral("本期增加金额")},
            {QStringLiteral("subnum"), QStringLiteral("本期减少数")},    {QStringLiteral("subtotal"), QStringLiteral("本期减少金额")},
            {QStringLiteral("endnum"), QStringLiteral("期末数")},        {QStringLiteral("endtotal"), QStringLiteral("期末金额")}};
}

// A field listed here needs its caption in captionsOf(); the two functions have to be changed
// together.
QStringList shownFields(UnacceptedForm::Kind kind)
{
    switch (kind) {
    case UnacceptedForm::Kind::ElevenClass:
        return {QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("total")};
    default:
        return statistics::IncreaseDecreaseFields();
    }
}

}  // namespace

// For a variant of the eleven-class table: the kind is fixed, so inputs, run and document are
// those of that table, while names, heading, progress text and cards come from the design.
UnacceptedForm::UnacceptedForm(const ui::FormContext &context, QWidget *parent, const UnacceptedFormDesign &design)
    : statistics::StatisticRunForm(context, parent), m_kind(Kind::ElevenClass), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    build();
    resize(820, 560);
}

// The design is looked up from the kind and must be in m_design before build(), which takes the
// heading from it.
UnacceptedForm::UnacceptedForm(const ui::FormContext &context, QWidget *parent, Kind kind)
    : statistics::StatisticRunForm(context, parent), m_kind(kind), m_design(designOf(kind))
{
    setObjectName(m_design.objectName);
    setWindowTitle(m_design.caption);
    build();
    // room for the grid's columns beside the unit page, within a 1366 × 768 screen
    switch (kind) {
    case Kind::ElevenClass:
        resize(820, 560);
        break;
    case Kind::ElevenClassChanges:
        resize(1080, 560);
        break;
    case Kind::SixClassChanges:
        resize(900, 480);
        break;
    }
}

// Needs the result grid to exist already, since opening the unit below sets off the handling of a
// newly chosen unit.
QWidget *UnacceptedForm::buildUnitPage(QWidget *parent)
{
    auto *pane = new ui::UnitPane(db(), session(), parent);
    PageControl1 = pane;
    units = pane->addListPage({.caption = QStringLiteral("树型结构"), .panelName = QStringLiteral("TabSheet1")});
    CheckListBox1 = pane->addTickPage({.caption = QStringLiteral("单位名称")});
    // the unit highlighted is the one chosen: the current unit as the list opens, then whichever
    // is clicked or walked to; the figures of another go
    followUnitList(units, [this](const QString &) { chooseUnit(); });
    // Comes after CheckListBox1 is made and the list is followed: the opening highlight then
    // reaches chooseUnit(), which fills that box and sets the units for the first run.
    run([&] { units->openUnit(session().CurUnitCode); });
    return PageControl1;
}

// Creates just the inputs its kind uses. The date pointers left null are how computeStatistics()
// later tells a cut-off date from a period, and a null LabelEffect1 means no heading on the
// screen.
void UnacceptedForm::build()
{
    auto *outer = new QVBoxLayout(this);
    const bool withUnitPage = m_kind == Kind::ElevenClass || m_kind == Kind::ElevenClassChanges;

    // the heading and the dates
    if (m_kind == Kind::ElevenClass) {
        outer->addWidget(ui::HeadingLabel(m_design.heading, this));
        LabelEffect1 = ui::HeadingLabel(QStringLiteral("统 计 表"), this);
        LabelEffect1->setObjectName(QStringLiteral("LabelEffect1"));
        outer->addWidget(LabelEffect1);
        auto *row = new QHBoxLayout;
        optiondate = ui::NamedDateInput("optiondate", this, QStringLiteral("截止时间"));
        optiondate->setDate(QDate::currentDate());
        row->addStretch(1);
        row->addWidget(new QLabel(QStringLiteral("截止时间："), this));
        row->addWidget(optiondate);
        outer->addLayout(row);
        bindField(QStringLiteral("optiondate"), optiondate);
    } else {
        if (m_kind == Kind::SixClassChanges) {
            LabelEffect1 = ui::HeadingLabel(kSixClassTitle, this);
            LabelEffect1->setObjectName(QStringLiteral("LabelEffect1"));
            outer->addWidget(LabelEffect1);
        }
        // The period starts out as one full year, in keeping with the note below that statistics
        // may not cross years.
        const ui::PeriodRow period = ui::StatisticsPeriodRow(this, YearStart(), YearEnd());
        startdate = period.start;
        enddate = period.end;
        period.row->addStretch(1);
        period.row->addWidget(new QLabel(QStringLiteral("金额：元"), this));
        outer->addLayout(period.row);
        auto *note = new QLabel(QStringLiteral("注：不能跨年度统计"), this);
        note->setStyleSheet(QStringLiteral("color: red"));
        outer->addWidget(note);
        bindField(QStringLiteral("startdate"), startdate);
        bindField(QStringLiteral("enddate"), enddate);
    }

    // Makes DBGrid1, which either branch below places, so it must come before them.
    buildResultGrid(shownFields(m_kind), captionsOf(m_kind));
    if (withUnitPage) {
        auto *body = new QSplitter(this);
        body->addWidget(buildUnitPage(body));
        body->addWidget(DBGrid1);
        body->setStretchFactor(0, 0);
        body->setStretchFactor(1, 1);
        body->setSizes({340, 700});
        outer->addWidget(body, 1);
    } else {
        outer->addWidget(DBGrid1, 1);
    }

    auto *buttons = new QHBoxLayout;
    // Created after the unit page, so the figures can be cleared while this label does not exist
    // yet; figuresCleared() tests for that.
    StB_sbmx = new QLabel(this);
    StB_sbmx->setObjectName(QStringLiteral("StB_sbmx"));
    // The stretch gives the status text the free width and pushes the buttons to the right.
    buttons->addWidget(StB_sbmx, 1);
    QPushButton *compute = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("统计(&T)"), this);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("预览(&V)"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("打印(&P)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    buttons->addWidget(compute);
    for (QPushButton *b : {previewButton, printButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(compute, &QPushButton::clicked, this, &UnacceptedForm::computeStatistics);
    connect(previewButton, &QPushButton::clicked, this, &UnacceptedForm::previewReport);
    connect(printButton, &QPushButton::clicked, this, &UnacceptedForm::printReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

// Turns the highlighted unit into the codes to be counted and the names listed on the second page.
// The lookup comes before any change, so if it fails the codes, the unit and the list of names all
// stay as they were and still agree.
void UnacceptedForm::chooseUnit()
{
    const QString code = figures().chosenUnit();
    ChosenUnits chosen;
    if (!run([&] { chosen = ChooseUnits(db(), session(), unitScopeOfVisibleUnits(), code); }))
        return;
    m_units = chosen.codes;
    m_unitCode = code;
    CheckListBox1->clear();
    CheckListBox1->addItems(chosen.items);
}

// Empties the status text with the figures, so a total does not outlive the table it belongs to.
void UnacceptedForm::figuresCleared()
{
    if (StB_sbmx)
        StB_sbmx->clear();
}

// Runs the statistics of the form's kind into a scratch run and shows the list made from it. The
// members for printing are set after success only, so a failed run leaves the former dates and
// total untouched.
bool UnacceptedForm::computeStatistics()
{
    // For the eleven-class table first is the cut-off date and second stays empty; for the changes
    // they are the two ends of the period.
    QString first, second;
    if (optiondate)
        first = ui::DateText(optiondate);
    if (startdate) {
        first = ui::DateText(startdate);
        second = ui::DateText(enddate);
    }
    double total = 0;
    const bool done = computeRun(m_design.progress, [&](ScratchRun &run) {
        // the statistics cover the units the operator may see, of the chosen ones where they are chosen
        const UnitScope scope = unitScopeOfVisibleUnits();
        switch (m_kind) {
        case Kind::ElevenClass:
            // This kind alone yields a total; for the others it stays 0 and is not shown.
            total = RunElevenClassTable(db(), session(), scope, m_units, first, run, m_design.cards);
            return ElevenClassList(run);
        case Kind::ElevenClassChanges:
            RunElevenClassChanges(db(), session(), scope, m_units, first, second, run);
            return ChangesList(run);
        case Kind::SixClassChanges:
            break;
        }
        // Takes no m_units: with no unit page they are never chosen, and the scope alone limits
        // the count.
        RunSixClassChanges(db(), session(), scope, first, second, run);
        return ChangesList(run);
    });
    if (!done)
        return false;
    // Kept because the inputs can change after the run: figures computed up to 2024-06-30 still
    // print that end date when the box has since been set to 2024-12-31.
    m_total = total;
    m_first = first;
    m_second = second;
    if (m_kind == Kind::ElevenClass)
        StB_sbmx->setText(statistics::HoldingsStatusText(total));
    // the heading and the page's title say whether the run counts the unit alone (本单位) or takes in
    // others: the chosen units within the scope, or every unit the operator may see for the six classes
    const statistics::UnitChoice counted = m_kind == Kind::SixClassChanges ? statistics::UnitChoice::every()
                                                                           : statistics::UnitChoice::listed(m_units);
    // The six-class form has no chosen unit, and m_unitCode would be empty there.
    if (m_kind != Kind::SixClassChanges)
        figures().setUnits({m_unitCode});
    // Each kind passes its own base title; the eleven-class table adds the one from its cards,
    // which document() passes on as well.
    switch (m_kind) {
    case Kind::ElevenClass:
        showCoveredUnits(LabelEffect1, QStringLiteral("统 计 表"), unitScopeOfVisibleUnits(), counted, m_design.cards.title);
        break;
    case Kind::ElevenClassChanges:   // no heading on the screen: the page's title alone
        showCoveredUnits(nullptr, kElevenClassChangesTitle, unitScopeOfVisibleUnits(), counted);
        break;
    case Kind::SixClassChanges:
        showCoveredUnits(LabelEffect1, kSixClassTitle, unitScopeOfVisibleUnits(), counted);
        break;
    }
    return true;
}

// Builds the page from the run on display and the remembered values, without computing again. The
// six-class table is printed under the operator's current unit, the others under the printed unit,
// and the last argument tells the six-class layout from the eleven-class one.
report::LaidOutDocument UnacceptedForm::document() const
{
    switch (m_kind) {
    case Kind::ElevenClass:
        return ElevenClassDocument(db(), shownRun(), printedUnit(), m_total, m_design.cards.title);
    case Kind::ElevenClassChanges:
        return ChangesDocument(db(), shownRun(), printedUnit(), m_first, m_second, false);
    case Kind::SixClassChanges:
        break;
    }
    return ChangesDocument(db(), shownRun(), session().CurUnitCode, m_first, m_second, true);
}

// the class tables print a run that shows rows
bool UnacceptedForm::previewReport()
{
    // The flag separates the two commands: false previews, true in printReport() prints.
    return showReport(false);
}

bool UnacceptedForm::printReport()
{
    return showReport(true);
}

// This class and the next two add nothing but their kind, so a change in behaviour belongs in
// UnacceptedForm.
TFrm_gctj::TFrm_gctj(const ui::FormContext &context, QWidget *parent) : UnacceptedForm(context, parent, Kind::ElevenClass) {}

TFrm_gcjj::TFrm_gcjj(const ui::FormContext &context, QWidget *parent)
    : UnacceptedForm(context, parent, Kind::ElevenClassChanges)
{
}

TFrm_gcjj6::TFrm_gcjj6(const ui::FormContext &context, QWidget *parent) : UnacceptedForm(context, parent, Kind::SixClassChanges)
{
}

// Not an UnacceptedForm: the distribution form does the work and is told by this design what to
// count. The design holds the address of what UnacceptedDistribution() returns by reference, so
// that object has to live as long as the form uses it.
TFrm_gcbmb::TFrm_gcbmb(const ui::FormContext &context, QWidget *parent)
    : statistics::DistributionForm(context, parent,
                                   {QStringLiteral("Frm_gcbmb"), QStringLiteral("未验收资产部门分布情况表"),
                                    QStringLiteral("未报账资产单位分布情况"), QStringLiteral("未验收资产部门分布情况表"), {},
                                    &UnacceptedDistribution()})
{
}

}  // namespace quorin::intangible

#include "moc_UnacceptedForms.cpp"
