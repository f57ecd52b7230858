/*
 * Lays out and drives the dialog that the class statistics forms share: a unit pane on the left
 * picks the units and a results grid on the right shows the run. The three 统计 handlers settle
 * which units to count and then end in computeFor, which runs the prologue, hands the deriving
 * form's compute to computeRun and, on success, updates the heading and calls computed. Date
 * fields and the chart button exist only where the definition asks for them, so their pointers may
 * be null. The widgets must be in place before showStep fills them.
 */
#include "statistics/forms/StatisticsFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/StatisticsUnits.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::statistics {

namespace {

QLabel *redLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

}  // namespace

// The definition is copied into m_definition before build reads it. compute is pure virtual here,
// so nothing called from this constructor may start a computation; build goes no further than
// filling the unit lists.
StatisticsFrame::StatisticsFrame(const ui::FormContext &context, QWidget *parent, const FrameDefinition &definition)
    : StatisticRunForm(context, parent), m_definition(definition)
{
    setObjectName(definition.objectName);
    setWindowTitle(definition.caption);
    build();
    resize(definition.dates == FrameDefinition::Dates::Period ? 1180 : 900, 600);
}

// The calls here fix the page order: tree 0, unit grid 1, lists 2. setTabVisible(2),
// setCurrentIndex(1) and the index != 0 test further down depend on it, so a page put in between
// means changing all three.
QWidget *StatisticsFrame::buildUnitPane(QWidget *parent)
{
    auto *pane = new ui::UnitPane(db(), session(), parent);
    PageControl1 = pane;

    // "单位名称": the operator's unit check tree
    QList<ui::UnitPane::Button> treeButtons{{QStringLiteral("Button1"), QStringLiteral("统  计")}};
    if (m_definition.invertButton)
        treeButtons << ui::UnitPane::Button{QStringLiteral("Button2"), QStringLiteral("反  选"), true};
    rz_hzfmb = pane->addTreePage({.caption = QStringLiteral("单位名称"), .treeName = QStringLiteral("rz_hzfmb"), .buttons = treeButtons});
    // the units ticked are the units counted, each its own: a bureau may be counted alone
    rz_hzfmb->setOwnTicks(true);
    connect(pane->button(QStringLiteral("Button1")), &QPushButton::clicked, this, &StatisticsFrame::treeCompute);

    // "树型结构": the unit search and the unit grid
    m_gridPage = pane->count();
    // The count taken just before is the index this page gets, since a new page goes at the end.
    // computeStatistics compares the current tab with it to know whether the grid's highlight
    // counts.
    units = pane->addListPage({.caption = QStringLiteral("树型结构"),
                               .panelName = QStringLiteral("TabSheet2"),
                               .search = m_definition.unitSearch,
                               .searchLabel = QStringLiteral("单位查询"),
                               .searchLabelName = QStringLiteral("Label19")});
    Edit2 = pane->searchEdit;
    connect(pane, &ui::UnitPane::searchAsked, this, &StatisticsFrame::locateUnits);
    connect(pane, &ui::UnitPane::unitClicked, this, [this] { DBGrid3CellClick(); });
    followUnitList(units);

    // "其他单位列表": the chosen summary units
    auto *listPage = new QWidget(PageControl1);
    auto *listLayout = new QVBoxLayout(listPage);
    // listdwname shows the names with their ticks, the hidden listdwdm holds the codes. Row i of
    // one belongs to row i of the other, so the two must be filled and cleared together and never
    // sorted separately.
    listdwname = new QListWidget(listPage);
    listdwname->setObjectName(QStringLiteral("listdwname"));
    listdwdm = new QListWidget(listPage);
    listdwdm->setObjectName(QStringLiteral("listdwdm"));
    listdwdm->hide();
    listLayout->addWidget(listdwname, 1);
    listLayout->addWidget(listdwdm);
    QPushButton *listsButton = ui::CommandButton(m_definition.listsButton, QStringLiteral("统  计"), listPage);
    listLayout->addWidget(listsButton);
    connect(listsButton, &QPushButton::clicked, this, &StatisticsFrame::listsCompute);
    PageControl1->addTab(listPage, QStringLiteral("其他单位列表"));
    // The page is hidden and not left out, so its widgets exist in every form and showStep can
    // fill them without a null check.
    PageControl1->setTabVisible(2, m_definition.unitLists);

    PageControl1->setCurrentIndex(1);
    // Connected after setCurrentIndex on purpose: build creates BitBtn5 only once this pane is
    // finished, and a tab change reaching the lambda earlier would use a null pointer.
    if (m_definition.hideComputeOnTreeTab)
        connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { BitBtn5->setVisible(index != 0); });
    return PageControl1;
}

void StatisticsFrame::build()
{
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = ui::HeadingLabel(m_definition.heading, this, 18);
    LabelEffect1->setObjectName(QStringLiteral("LabelEffect1"));
    outer->addWidget(LabelEffect1);

    auto *dates = new QHBoxLayout;
    dates->addWidget(redLabel(QStringLiteral("金额：元"), this));
    dates->addStretch(1);
    // AsOf makes one picker set to today, Period makes two opened on the definition's range, and
    // None makes none. The pointers not set here stay null, which asOfText, startText and endText
    // test for.
    if (m_definition.dates == FrameDefinition::Dates::AsOf) {
        optiondate = ui::NamedDateInput("optiondate", this, QStringLiteral("截止时间"));
        optiondate->setDate(QDate::currentDate());
        dates->addWidget(redLabel(QStringLiteral("统计时间："), this));
        dates->addWidget(new QLabel(QStringLiteral("截止时间："), this));
        dates->addWidget(optiondate);
        bindField(QStringLiteral("optiondate"), optiondate);
    } else if (m_definition.dates == FrameDefinition::Dates::Period) {
        const ui::PeriodRow period = ui::StatisticsPeriodRow(this, m_definition.start, m_definition.end);
        startdate = period.start;
        enddate = period.end;
        dates->addLayout(period.row);
        auto *note = new QLabel(QStringLiteral("注：不能跨年度统计"), this);
        note->setStyleSheet(QStringLiteral("color: red"));
        dates->addWidget(note);
        bindField(QStringLiteral("startdate"), startdate);
        bindField(QStringLiteral("enddate"), enddate);
    }
    outer->addLayout(dates);

    buildResultGrid(m_definition.fields, m_definition.captions);

    auto *body = new QSplitter(this);
    body->addWidget(buildUnitPane(body));
    body->addWidget(DBGrid1);
    // Stretch 0 and 1 give extra window width to the results while the unit pane keeps its own;
    // 300 and 800 are only the opening split.
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    body->setSizes({300, 800});
    outer->addWidget(body, 1);

    auto *buttons = new QHBoxLayout;
    StB_sbmx = new QLabel(this);
    StB_sbmx->setObjectName(QStringLiteral("StB_sbmx"));
    buttons->addWidget(StB_sbmx, 1);
    BitBtn5 = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("统计(&T)"), this);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("预览(&V)"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("打印(&P)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    buttons->addWidget(BitBtn5);
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    if (m_definition.chartButton) {
        BitBtn6 = ui::CommandButton(QStringLiteral("BitBtn6"), QStringLiteral("统计图"), this);
        buttons->addWidget(BitBtn6);
    }
    buttons->addWidget(exit);
    outer->addLayout(buttons);

    connect(BitBtn5, &QPushButton::clicked, this, &StatisticsFrame::computeStatistics);
    connect(previewButton, &QPushButton::clicked, this, &StatisticsFrame::previewReport);
    connect(printButton, &QPushButton::clicked, this, &StatisticsFrame::printReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    showStep();
}

void StatisticsFrame::showStep()
{
    // the unit grid on the current unit, the chosen summary units, the operator's unit tree
    run([&] {
        units->openUnit(session().CurUnitCode);
        listdwname->clear();
        listdwdm->clear();
        for (const ListedUnit &unit : ChosenSummaryUnits(db(), unitScopeOfVisibleUnits())) {
            auto *item = new QListWidgetItem(unit.text, listdwname);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The check state has to be set as well as the flag: Qt draws no box for a checkable
            // item that has no state yet.
            item->setCheckState(Qt::Unchecked);
            listdwdm->addItem(unit.code);
        }
    });
    // Stands outside run, so the tree is loaded even when reading the unit lists above failed.
    rz_hzfmb->loadFile();
}

void StatisticsFrame::DBGrid3CellClick()
{
    chooseUnit(units->currentUnitCode().trimmed());
}

// Records one unit as the choice. An Lsh form writes it through FillSelectedUnits, a code-list
// form keeps it in m_codeList. m_clicked and m_choiceUnits change only after that worked, so an
// empty code or a failed write leaves both on the previous unit.
bool StatisticsFrame::chooseUnit(const QString &code)
{
    if (code.isEmpty()) {
        inform(QStringLiteral("树无子节点单位，请导入"));
        return false;
    }
    if (m_definition.selection == FrameDefinition::Selection::Lsh) {
        if (!run([&] { FillSelectedUnits(db(), session(), code, chosenUnits()); }))
            return false;
    } else {
        m_codeList = {code};
    }
    m_clicked = code;
    m_choiceUnits = {code};
    return true;
}

void StatisticsFrame::locateUnits()
{
    QString message;
    // Starts as false so that a search which fails before it gives an answer brings up no message
    // from here.
    bool refused = false;
    run([&] { refused = !units->openByNames(Edit2->text(), &message); });
    if (refused && !message.isEmpty())
        inform(message);
}

// Counts the ticks as an explicit code list, whatever the definition's selection is. With rows 0
// and 2 ticked and the codes 0101 and 0103 beside them, ticked is {0101, 0103}, used both as the
// choice and as the units the figures belong to.
bool StatisticsFrame::listsCompute()
{
    QStringList ticked;
    for (int i = 0; i < listdwname->count(); ++i)
        if (listdwname->item(i)->checkState() == Qt::Checked && i < listdwdm->count())
            ticked << listdwdm->item(i)->text();
    m_codeList = ticked;
    m_choiceUnits = ticked;
    return computeFor(UnitChoice::listed(ticked), ticked);
}

bool StatisticsFrame::treeCompute()
{
    const QStringList ticked = rz_hzfmb->checkedUnitCodes();
    if (ticked.isEmpty()) {
        inform(QStringLiteral("请先勾选要统计的单位！"));
        return false;
    }
    // Ticks can stand for several units, so clickedUnit() must no longer name the one clicked in
    // the grid before.
    m_clicked.clear();
    m_codeList = ticked;
    m_choiceUnits = ticked;
    // An Lsh form stores the ticks first and then counts what is stored. If storing fails the run
    // has to stop, or the stored units might not be the ticked ones.
    if (m_definition.selection == FrameDefinition::Selection::Lsh) {
        if (!run([&] { rz_hzfmb->saveChecked(db(), session(), chosenUnits()); }))
            return false;
        return computeFor(UnitChoice::selected(chosenUnits()), ticked);
    }
    return computeFor(UnitChoice::listed(ticked), ticked);
}

bool StatisticsFrame::computeStatistics()
{
    if (PageControl1->currentIndex() == m_gridPage) {
        // no unit chosen is the clerk's to mend; the tree's message is for a row that cannot be read
        const QString code = figures().chosenUnitOrAsk();
        if (code.isEmpty() || !chooseUnit(code))
            return false;
    }
    return computeFor(m_definition.selection == FrameDefinition::Selection::Lsh ? UnitChoice::selected(chosenUnits())
                                                                                 : UnitChoice::listed(m_codeList),
                      m_choiceUnits);
}

// choice says what is counted and unitCodes which units the figures are filed under, so callers
// must keep the two in step. If the prologue or the run fails, the heading and the unit codes are
// left alone here. computed comes last, so an override already finds both updated.
bool StatisticsFrame::computeFor(const UnitChoice &choice, const QStringList &unitCodes)
{
    if (!unitCoverPrologue(m_definition.stopWithoutUpperCode))
        return false;
    const bool done = computeRun(m_definition.notice, [&](ScratchRun &run) { return compute(choice, run); });
    if (done) {
        // the heading names the unit the figures are of and says whether the units below are in
        figures().setUnits(unitCodes);
        showCoveredUnits(LabelEffect1, m_definition.heading, unitScopeOfVisibleUnits(), choice);
        computed();
    }
    return done;
}

void StatisticsFrame::figuresCleared()
{
    StB_sbmx->clear();
}

bool StatisticsFrame::previewReport()
{
    return showReport(false);
}

bool StatisticsFrame::printReport()
{
    return showReport(true);
}

// Empty unless the definition uses Dates::AsOf, just as startText and endText are empty unless it
// uses Dates::Period. A deriving form should read only the getters that match its definition.
QString StatisticsFrame::asOfText() const
{
    return optiondate ? ui::DateText(optiondate) : QString();
}

QString StatisticsFrame::startText() const
{
    return startdate ? ui::DateText(startdate) : QString();
}

QString StatisticsFrame::endText() const
{
    return enddate ? ui::DateText(enddate) : QString();
}

}  // namespace quorin::statistics

#include "moc_StatisticsFrame.cpp"
