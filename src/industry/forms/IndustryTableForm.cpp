/*
 * Builds a statistics dialog from an IndustryFormDesign and runs it: unit panel on the left,
 * result grid in the middle, dates and options at the side. The panel's selection signal stores a
 * unit code, which the compute button's handler needs before it starts a run. After a successful
 * run the banner is rewritten for the units covered, and computed() is called last. Preview and
 * print share one report path.
 */
#include "industry/forms/IndustryTableForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assetuse/forms/UnitSelectionPanel.h"
#include "core/data/Session.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

namespace {

QLabel *redLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(u"color: red"_s);
    return label;
}

// The unit panel of the query forms, its serial the unit's number (shenh) headed "编号".
assetuse::UnitPanelVariant panelVariant()
{
    assetuse::UnitPanelVariant variant = assetuse::UnitPanelVariant::queryForms();
    variant.serialField = u"shenh"_s;
    variant.serialCaption = u"编号"_s;
    return variant;
}

}  // namespace

// The constructor adds the buttons in list order, so this order is the one seen on the form.
QList<IndustryFormDesign::Button> IndustryFormDesign::RunButtons()
{
    return {{u"BitBtn5"_s, u"统计(&T)"_s, Action::Compute},
            {u"BitBtn4"_s, u"预览(&V)"_s, Action::Preview},
            {u"BitBtn3"_s, u"打印(&P)"_s, Action::Print},
            {u"BitBtn1"_s, u"退出(&X)"_s, Action::Close}};
}

// Whole calendar year: a form opened on 15 March 2024 gets 2024-01-01 to 2024-12-31. The year is
// read once, so both dates agree even at the turn of the year.
IndustryFormDesign::Dates IndustryFormDesign::ThisYear()
{
    Dates dates;
    const int year = QDate::currentDate().year();
    dates.start = QDate(year, 1, 1);
    dates.end = QDate(year, 12, 31);
    return dates;
}

IndustryTableForm::IndustryTableForm(const ui::FormContext &context, QWidget *parent, const IndustryFormDesign &design)
    : statistics::StatisticRunForm(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // Kept as a member because each successful run rewrites its text through showCoveredUnits.
    LabelEffect1 = ui::HeadingLabel(design.banner, this, 18);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    top->addWidget(LabelEffect1, 1);
    for (const QString &note : design.bannerNotes)
        top->addWidget(new QLabel(note, this));
    outer->addLayout(top);

    // the unit panel on its page
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    m_units = new assetuse::UnitSelectionPanel(db(), session(), chosenUnits(), panelVariant(), context.prompts, PageControl1);
    PageControl1->addTab(m_units, u"树形结构"_s);
    // While m_clicked is empty runStatistics stops, so this connection has to exist before the
    // list is opened at the end of the constructor.
    connect(m_units, &assetuse::UnitSelectionPanel::unitsSelected, this, [this](const QString &code) { m_clicked = code; });
    followUnitList(m_units->list());

    buildResultGrid(design.fields, design.captions, design.gridName);
    // Only the design's amount fields are set to two decimals; the other columns stay as
    // buildResultGrid left them.
    for (const QString &field : design.amountFields)
        setResultDecimals(field, 2, design.groupedAmounts);
    auto *middle = new QWidget(this);
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(DBGrid1, 1);
    for (const QString &note : design.gridNotes)
        middleLayout->addWidget(redLabel(note, middle));

    auto *body = new QSplitter(this);
    body->addWidget(PageControl1);
    body->addWidget(middle);
    // The side box must stay the third widget, because the button code below fetches it as widget
    // 2.
    body->addWidget(buildSide());
    body->setStretchFactor(0, 0);
    // Only the grid stretches, so extra width goes to it and not to the units or the side box.
    body->setStretchFactor(1, 1);
    body->setStretchFactor(2, 0);
    // The splitter treats these as proportions: they add up to 1180, more than the dialog's 1100,
    // and are scaled to the width there is.
    body->setSizes({300, 720, 160});
    outer->addWidget(body, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    // Both branches are cast to QBoxLayout to give the conditional one type. The cast of the side
    // layout relies on buildSide giving its box a QVBoxLayout.
    QBoxLayout *buttons = design.buttonsAtBottom ? static_cast<QBoxLayout *>(buttonRow)
                                                 : static_cast<QBoxLayout *>(body->widget(2)->layout());
    for (const IndustryFormDesign::Button &b : design.buttons) {
        QPushButton *button = ui::CommandButton(b.name, b.caption, this);
        buttons->addWidget(button);
        // An action without a case here would give a button that shows but does nothing when
        // clicked.
        switch (b.action) {
        case IndustryFormDesign::Action::Compute:
            connect(button, &QPushButton::clicked, this, &IndustryTableForm::runStatistics);
            break;
        case IndustryFormDesign::Action::Preview:
            connect(button, &QPushButton::clicked, this, &IndustryTableForm::previewReport);
            break;
        case IndustryFormDesign::Action::Print:
            connect(button, &QPushButton::clicked, this, &IndustryTableForm::printReport);
            break;
        case IndustryFormDesign::Action::Close:
            connect(button, &QPushButton::clicked, this, &QDialog::close);
            break;
        }
    }
    // addLayout hands the row to the outer layout. Otherwise it has no parent, so it is deleted
    // here.
    if (design.buttonsAtBottom)
        outer->addLayout(buttonRow);
    else
        delete buttonRow;
    // Added after the buttons, so that with side buttons the free height falls below them and not
    // between dates and buttons.
    static_cast<QBoxLayout *>(body->widget(2)->layout())->addStretch(1);

    resize(1100, 620);
    run([this] { m_units->openList(); });
}

IndustryTableForm::~IndustryTableForm() = default;

// Reads m_design, which the initialiser list has already set, and fills startdate and enddate for
// startText and endText.
QWidget *IndustryTableForm::buildSide()
{
    auto *side = new QGroupBox(this);
    side->setObjectName(u"GroupBox1"_s);
    auto *layout = new QVBoxLayout(side);
    // Ticked at first, so a run covers the units below the chosen one unless the clerk clears it.
    if (m_design.allUnitsBox) {
        tj_all = ui::NamedCheckBox("tj_all", u"全部统计"_s, side);
        tj_all->setChecked(true);
        layout->addWidget(tj_all);
    }
    const IndustryFormDesign::Dates &dates = m_design.dates;
    if (!dates.heading.isEmpty())
        layout->addWidget(redLabel(dates.heading, side));
    const ui::PeriodRow period = ui::PeriodInputs(side, dates.start, dates.end, {dates.startCaption, dates.endCaption},
                                                  {dates.startName, dates.endName});
    startdate = period.start;
    enddate = period.end;
    layout->addWidget(new QLabel(dates.startLabel, side));
    layout->addWidget(startdate);
    layout->addWidget(new QLabel(dates.endLabel, side));
    layout->addWidget(enddate);
    if (!dates.note.isEmpty())
        layout->addWidget(redLabel(dates.note, side));
    bindField(dates.startName, startdate);
    bindField(dates.endName, enddate);
    return side;
}

// Returns true only after a completed run; each earlier return leaves the banner and the figures'
// unit untouched by this function.
bool IndustryTableForm::runStatistics()
{
    // chosenUnitOrAsk stands first so that it is called even when m_clicked is empty.
    if (figures().chosenUnitOrAsk().isEmpty() || m_clicked.isEmpty())
        return false;
    if (m_design.upperCodePrologue && !unitCoverPrologue())
        return false;
    if (!computeRun(m_design.notice, [this](ScratchRun &run) { return compute(run); }))
        return false;
    // the banner names the unit counted and says whether the run counts it alone (本单位) or takes
    // in others (含下级单位): the chosen unit with the units below it, or without "全部统计" the
    // current unit alone
    const QString counted = allUnits() ? m_clicked : session().CurUnitCode;
    const statistics::UnitChoice units = allUnits() ? statistics::UnitChoice::selected(chosenUnits())
                                                    : statistics::UnitChoice::listed({counted});
    // A single code is passed on even when the run covers several units.
    figures().setUnits({counted});
    showCoveredUnits(LabelEffect1, m_design.banner, unitScopeOfVisibleUnits(), units, m_design.pageHeading);
    computed();
    return true;
}

bool IndustryTableForm::previewReport()
{
    return showReport(false);
}

bool IndustryTableForm::printReport()
{
    return showReport(true);
}

// Read from the input at each call, so a date changed after a run appears in the next text.
QString IndustryTableForm::startText() const
{
    return startdate->checkedDateText(true);
}

QString IndustryTableForm::endText() const
{
    return enddate->checkedDateText(true);
}

// A design without the box leaves tj_all null, which counts as ticked.
bool IndustryTableForm::allUnits() const
{
    return !tj_all || tj_all->isChecked();
}

}  // namespace quorin::industry

#include "moc_IndustryTableForm.cpp"
