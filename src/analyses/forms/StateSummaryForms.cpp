/*
 * Lets the operator pick units in a side panel and shows figures for them, either as eleven-class
 * detail lists on tabs or as one summary by asset state; a small chooser window opens the
 * summaries by command name. A count goes in a fixed order: the panel yields a unit selection,
 * SelectUnits stores it under chosenUnits(), and the lists or the summary run are then built from
 * that stored choice. Only after that succeeds is the UnitFigures helper told which units the
 * screen shows, so that highlighting another unit can clear figures that no longer belong to it.
 */
#include "analyses/forms/StateSummaryForms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "analyses/forms/QueryPanelParts.h"
#include "analyses/logic/StateSummary.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "core/data/Units.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/units/UnitPane.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

const QString kStateSummaryHeading = u"固定资产状况分布统计表"_s;

}  // namespace

// Edit2, CheckListBox1, CheckBox1 and the buttons are shortcuts to widgets that the page calls
// create, so each is taken after the call that builds its page. Without withQuery the tick page is
// given no BitBtn4, and a form that builds the panel that way must not use that pointer.
UnitSidePanel::UnitSidePanel(ui::Form &form, const QString &listCaption, const QString &checkCaption, bool withQuery,
                             bool appendChildren)
    : ui::UnitPane(form.db(), form.session(), &form, {}), m_form(form), m_append(appendChildren)
{
    addListPage({.caption = listCaption, .serialField = u"shenh"_s, .search = true, .searchLabel = u"单位查询"_s});
    Edit2 = searchEdit;
    Button7 = button(u"Button7"_s);
    QStringList hints;
    QList<Button> query;
    if (withQuery) {
        hints = QStringList{u"      至少要选中一个单位"_s, u"  友情提示：请选中要查询单位"_s};
        query = {{u"BitBtn4"_s, u"查 询"_s}};
    }
    CheckListBox1 = addTickPage({.caption = checkCaption,
                                 .heading = u"            单位列表"_s,
                                 .selectAll = u"CheckBox1"_s,
                                 .hints = hints,
                                 .buttons = query});
    CheckBox1 = selectAllBox;
    BitBtn4 = button(u"BitBtn4"_s);

    // The message is shown only when the search itself ran, found nothing and left a text to show.
    // A failed run skips it, because run returns false and the rest of the condition is not
    // evaluated.
    connect(this, &UnitPane::searchAsked, this, [this] {
        QString message;
        bool found = false;
        if (m_form.run([&] { found = units->openByNames(Edit2->text(), &message); }) && !found && !message.isEmpty())
            m_form.inform(message);
    });
    connect(this, &UnitPane::unitClicked, this, [this] { fillChildren(); });
}

// Reads dwdm from the current row of the unit list. With no current row the value converts to an
// empty string, which is what branchChosen tests for.
QString UnitSidePanel::currentUnit() const
{
    return units->units().value(u"dwdm"_s).toString().trimmed();
}

// The old entries are removed before the children are fetched, so a failed fetch leaves the check
// list empty instead of showing another unit's children. With m_append set nothing is removed:
// clicking one unit and then a second keeps the first one's children above the second one's. Both
// forms here use the replacing way.
void UnitSidePanel::fillChildren()
{
    if (!m_append)
        CheckListBox1->clear();
    QStringList lines;
    m_form.run([&] { lines = ChildUnitLines(m_form.db(), m_form.unitScopeOfVisibleUnits(), units->currentUnitCode()); });
    AddCheckableEntries(CheckListBox1, lines);
}

QStringList UnitSidePanel::checkedCodes() const
{
    // An entry's code is the text before its first dot, so "0102.Library" gives "0102". Later dots
    // in the name do no harm, and an entry without a dot is taken whole.
    QStringList codes;
    for (const QString &line : ListEntries(CheckListBox1, true))
        codes << line.section(QLatin1Char('.'), 0, 0);
    return codes;
}

assets::UnitSelection UnitSidePanel::branchSelection() const
{
    assets::UnitSelection selection;
    selection.listUnit = currentUnit();
    return selection;
}

bool UnitSidePanel::branchChosen() const
{
    // the unit counted is the one the list highlights, never another while it highlights none
    if (!currentUnit().isEmpty())
        return true;
    m_form.inform(u"请先选择单位"_s);
    return false;
}

// fromTree marks the selection as coming from ticked entries held in checkedUnits; branchSelection
// leaves the flag at its default and fills listUnit instead.
assets::UnitSelection UnitSidePanel::checkedSelection() const
{
    assets::UnitSelection selection;
    selection.fromTree = true;
    selection.checkedUnits = checkedCodes();
    return selection;
}

Tfrm_gz11mx::Tfrm_gz11mx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gz11mx"_s);
    setWindowTitle(u"国有资产十一类分类明细"_s);
    auto *outer = new QVBoxLayout(this);
    const QList<QPushButton *> tools =
        AddToolBar(this, outer, {{u"ToolButton1"_s, u"统计"_s}, {u"ToolButton2"_s, u"导Excel"_s}, {u"ToolButton6"_s, u"退出"_s}});
    ToolButton1 = tools.at(0), ToolButton2 = tools.at(1), ToolButton6 = tools.at(2);
    connect(ToolButton1, &QPushButton::clicked, this, [this] { computeStatistics(); });
    connect(ToolButton2, &QPushButton::clicked, this, [this] { exportToExcel(); });
    connect(ToolButton6, &QPushButton::clicked, this, &QDialog::close);

    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    // Passing true for withQuery is what creates side->BitBtn4, which is connected a few lines
    // below.
    side = new UnitSidePanel(*this, u"树形结构"_s, u"单位列表"_s, true);
    side->units->upButton()->setObjectName(u"BitBtn6"_s);
    side->units->downButton()->setObjectName(u"BitBtn7"_s);
    body->addWidget(side);
    connect(side->BitBtn4, &QPushButton::clicked, this, [this] { queryCheckedUnits(); });

    PageControl1 = new QTabWidget(body);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Grids, models and tab pages are added in one pass, so one index means the same list in
    // grids, m_models, PageControl1 and ElevenClassTabs(). runLists and exportToExcel depend on
    // this; a page added elsewhere would shift the match.
    for (const ElevenClassTab &tab : ElevenClassTabs()) {
        auto *grid = new ui::DataGrid(PageControl1);
        grid->setObjectName(tab.gridName);
        auto *model = new ui::SqlGridModel(grid);
        model->setDecimals(u"原值"_s, 2);
        grid->setModel(model);
        // A tab without a table name is handled apart twice: it gets the sums of quantity and
        // original value here, and runLists hides some of its columns.
        if (tab.table.isEmpty())
            grid->setSumFields({u"数量"_s, u"原值"_s});
        PageControl1->addTab(grid, tab.caption);
        grids << grid;
        m_models << model;
    }
    body->addWidget(PageControl1);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1000});
    setMainList(grids.first());
    // the lists shown are of the units counted: another unit highlighted takes them off the screen
    figures = new ui::UnitFigures(*this);
    figures->follow(side->units, {.clear = [this] {
                                      for (ui::SqlGridModel *model : std::as_const(m_models))
                                          model->close();
                                  }});
    // Left until last so that the grids, the models and the clearing handler are in place before
    // the list moves to the operator's current unit.
    run([this] { side->units->openUnit(session().CurUnitCode); });
}

// Fills every tab, not just the visible one, from the units last stored under chosenUnits(), so
// SelectUnits has to run first. The hidden columns are set again after each setQuery. All tabs
// share one run call: an error at the third tab ends the loop with the first two already refilled.
bool Tfrm_gz11mx::runLists()
{
    const QList<ElevenClassTab> tabs = ElevenClassTabs();
    return run([&] {
        for (int i = 0; i < tabs.size(); ++i) {
            const ListQuery list = ElevenClassList(chosenUnits(), unitScopeOfVisibleUnits(), tabs.at(i));
            m_models.at(i)->setQuery(db(), list.sql, list.params);
            if (tabs.at(i).table.isEmpty())
                for (const QString &hidden : ElevenClassHiddenColumns())
                    grids.at(i)->setColumnVisible(hidden, false);
        }
    });
}

// The short-circuit keeps the order: lists are not read when storing the selection failed, and
// figures learns the new unit only when both steps worked. On failure it therefore still names the
// units counted before.
bool Tfrm_gz11mx::computeStatistics()
{
    if (!side->branchChosen())
        return false;
    if (!run([&] { assets::SelectUnits(db(), session(), side->branchSelection(), chosenUnits()); }) || !runLists())
        return false;
    figures->setUnits({side->currentUnit()});
    return true;
}

// Works like computeStatistics but takes the ticked entries. It does not ask branchChosen, since
// the highlighted unit plays no part in this count.
bool Tfrm_gz11mx::queryCheckedUnits()
{
    if (!run([&] { assets::SelectUnits(db(), session(), side->checkedSelection(), chosenUnits()); }) || !runLists())
        return false;
    figures->setUnits(side->checkedCodes());
    return true;
}

bool Tfrm_gz11mx::exportToExcel(const QString &path)
{
    // The tab index can be used on grids directly because both were filled in the same loop.
    return ui::ExportGridRowsToExcel(*this, grids.at(PageControl1->currentIndex()), path);
}

Tfrm_hztj_xz::Tfrm_hztj_xz(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_hztj_xz"_s);
    setWindowTitle(u"按资产现状汇总统计"_s);
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = new QLabel(kStateSummaryHeading, this);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    LabelEffect1->setAlignment(Qt::AlignCenter);
    QFont font = LabelEffect1->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    LabelEffect1->setFont(font);
    outer->addWidget(LabelEffect1);
    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    side = new UnitSidePanel(*this, u"单位列表"_s, u"单位选项"_s, false);
    side->units->upButton()->setObjectName(u"BitBtn20"_s);
    side->units->downButton()->setObjectName(u"BitBtn21"_s);
    body->addWidget(side);
    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(new QLabel(u"金额：元"_s, right), 0, Qt::AlignRight);
    DBGridEh1 = new ui::DataGrid(right);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    m_model = new ui::SqlGridModel(DBGridEh1);
    m_model->setCaptions({{u"xh"_s, u"序号"_s},           {u"classname"_s, u"资产状况"_s}, {u"sb_total"_s, u"设备原值"_s},
                          {u"jj_total"_s, u"家具原值"_s}, {u"fw_total"_s, u"房屋原值"_s},  {u"ts_total"_s, u"图书原值"_s},
                          {u"td_total"_s, u"土地原值"_s}, {u"sx_total"_s, u"牲畜原值"_s},  {u"ww_total"_s, u"文物原值"_s},
                          {u"bf_total"_s, u"被服原值"_s}});
    // Amounts are shown with two decimals; the names repeat the amount fields captioned above, so
    // a new amount column needs an entry in both places.
    for (const char *f : {"sb_total", "jj_total", "fw_total", "ts_total", "td_total", "sx_total", "ww_total", "bf_total"})
        m_model->setDecimals(QString::fromLatin1(f), 2);
    DBGridEh1->setModel(m_model);
    rightLayout->addWidget(DBGridEh1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn5 = ui::CommandButton(u"BitBtn5"_s, u"统计(&T)"_s, right);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"退出(&X)"_s, right);
    buttons->addWidget(BitBtn5);
    buttons->addWidget(BitBtn1);
    rightLayout->addLayout(buttons);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1000});
    // the unit list beside the states and their eight amounts, every column in sight
    DBGridEh1->setColumnWidth(u"xh"_s, 50);
    resize(1300, 600);
    setMainList(DBGridEh1);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { computeStatistics(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    // the summary shown is of the unit counted: another unit highlighted takes it off the screen
    m_figures = new ui::UnitFigures(*this);
    // The label is handed over while it still carries the plain heading; computeStatistics later
    // replaces its text with one that names the unit.
    m_figures->keepHeading(LabelEffect1);
    // Clearing queries with a fresh, empty ScratchRun, so the grid keeps its captioned columns,
    // whereas the detail form closes its models. m_run is left alone: its rows stay until the
    // window closes or a later count deals with them.
    m_figures->follow(side->units, {.clear = [this] {
                                        run([this] {
                                            const ListQuery columns = StateSummaryList(ScratchRun());
                                            m_model->setQuery(db(), columns.sql, columns.params);
                                        });
                                    }});
    // the operator's unit: the own unit, or his school where he may not see the own unit
    run([this] { side->units->openUnit(session().CurUnitCode); });
    // no run of this window yet: the columns alone, until 统计(&T)
    showSummary();
}

// A window closed without a count has an empty m_run and nothing to drop.
Tfrm_hztj_xz::~Tfrm_hztj_xz()
{
    if (!m_run.isEmpty())
        DropScratchRun(db(), m_run);
}

void Tfrm_hztj_xz::showSummary()
{
    run([this] {
        const ListQuery list = StateSummaryList(m_run);
        m_model->setQuery(db(), list.sql, list.params);
    });
}

bool Tfrm_hztj_xz::computeStatistics()
{
    if (!side->branchChosen())
        return false;
    // The selection is taken once, so the units stored, the name in the heading and the unit given
    // to m_figures all come from the same highlighted row. The covered caption and the name are
    // fetched inside run too; if any step there fails, heading and grid are not touched.
    const assets::UnitSelection branch = side->branchSelection();
    QString covered, name;
    if (!run([&] {
            assets::SelectUnits(db(), session(), branch, chosenUnits());
            RunStateSummary(db(), session(), chosenUnits(), unitScopeOfVisibleUnits(), m_run);
            covered = statistics::CoveredUnitsCaption(db(), session(), unitScopeOfVisibleUnits(),
                                                      statistics::UnitChoice::selected(chosenUnits()));
            name = PrintedUnitOf(db(), branch.listUnit).name;
        }))
        return false;
    // the heading names the unit counted and says whether the units below it are in
    m_figures->setUnits({branch.listUnit});
    LabelEffect1->setText(statistics::CoveredHeading(kStateSummaryHeading, covered, name));
    showSummary();
    return true;
}

Tool_hzqt::Tool_hzqt(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"tool_hzqt"_s);
    setWindowTitle(u"其他各项汇总表"_s);
    auto *layout = new QVBoxLayout(this);
    // The four buttons have this form as their parent, so Qt keeps them exclusive without a button
    // group, and checking the first one means a choice exists from the start.
    const auto radio = [&](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QString::fromLatin1(name));
        layout->addWidget(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1", u"按现状汇总"_s);
    RadioButton2 = radio("RadioButton2", u"按使用方向汇总"_s);
    RadioButton3 = radio("RadioButton3", u"十一类增减表"_s);
    RadioButton4 = radio("RadioButton4", u"六类增减表"_s);
    RadioButton1->setChecked(true);
    Button1 = ui::NamedButton(u"Button1"_s, u"确  定"_s, this);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, [this] { openChosenSummary(); });
}

// Returns what openCommand reports. The state summary's command name comes from its class, but the
// other two are written out here and have to be kept equal to the names those tables are opened
// by.
bool Tool_hzqt::openChosenSummary()
{
    // the eleven- and six-class tables log their entry through their own commands
    if (RadioButton1->isChecked())
        return openCommand(Tfrm_hztj_xz::commandName());
    if (RadioButton3->isChecked())
        return openCommand(u"十一类增减表"_s);
    if (RadioButton4->isChecked())
        return openCommand(u"六类增减表"_s);
    return false;
}

}  // namespace quorin::analyses

#include "moc_StateSummaryForms.cpp"
