/*
 * Shows construction projects in a grid beside a unit list and keeps one source behind what is
 * listed: a function that takes a unit scope and returns a ProjectList. A unit click, "统计" and a
 * search each wrap their query as such a source and pass it to showProjects, which stores the
 * source and its result once the list has opened. Adding, modifying and deleting run the stored
 * source again through listAgain, so the user stays within the same selection. Preview and print
 * work from the stored result, so they follow the last list that opened.
 */
#include "assets/intangible/forms/Frm_gc.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/intangible/forms/Frm_searchgc.h"
#include "assets/intangible/forms/Frm_zjgc.h"
#include "core/data/Session.h"
#include "ui/common/AboutBox.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// This must equal the command name registered in IntangibleModule.cpp, because openCommand finds
// the record form by it.
const QString kRecordCommand = u"在建工程登记"_s;

assets::ListColumns ProjectColumnsListed()
{
    // Fields and captions are paired by position, 26 of each: the eighth field, budgetsum, goes
    // with the eighth caption, "预算总额". A field added to one list alone would shift every heading
    // after it.
    const QStringList fields{u"classifyno"_s,     u"itemcode"_s,         u"itemname"_s,       u"itemtype"_s,
                             u"affirm"_s,         u"affirmfile"_s,       u"fundsource"_s,     u"budgetsum"_s,
                             u"fundsum"_s,        u"financeapp"_s,       u"financelending"_s, u"to_financeapp"_s,
                             u"to_financelending"_s, u"purpose"_s,       u"act_engrossarea"_s, u"fundbuildarea"_s,
                             u"structure"_s,      u"floor"_s,            u"tech_peculiarity"_s, u"startdate"_s,
                             u"planfinishdate"_s, u"office"_s,           u"duty"_s,           u"optiondate"_s,
                             u"office_2"_s,       u"state"_s};
    const QStringList captions{u"分类号"_s,     u"编号"_s,       u"名称"_s,         u"项目类别"_s,     u"批准立项文号"_s,
                               u"批准文号"_s,   u"资金来源"_s,   u"预算总额"_s,     u"批准总投资"_s,   u"计划财政拨款"_s,
                               u"计划财政借款"_s, u"本年财政拨款"_s, u"本年财政借款"_s, u"用途"_s,       u"实际占地面积"_s,
                               u"批准建筑面积"_s, u"建筑结构"_s, u"层数"_s,         u"技术特性"_s,     u"开工日期"_s,
                               u"计划竣工日期"_s, u"工程管理部门"_s, u"工程管理人"_s, u"登记日期"_s,   u"二级单位"_s,
                               u"现状"_s};
    QHash<QString, int> figures;
    for (const QString &f : {u"budgetsum"_s, u"fundsum"_s, u"financeapp"_s, u"financelending"_s, u"to_financeapp"_s,
                             u"to_financelending"_s, u"act_engrossarea"_s, u"fundbuildarea"_s})
        figures.insert(f, 2);
    assets::ListColumns columns = assets::ColumnsOf(fields, captions, figures);
    // These two columns are carried without being listed. The id must stay, since modifyProject
    // and deleteProject read it from the current row.
    columns << assets::ListColumn::unlisted(u"id"_s, u"序号"_s) << assets::ListColumn::unlisted(u"dwbm"_s, u"单位"_s);
    return columns;
}

}  // namespace

TFrm_gc::TFrm_gc(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"Frm_gc"_s, u"在建工程管理--(房屋及构筑物)"_s)
{
    // a clicked unit may be any the operator sees; the search reaches every such unit
    setReach(assets::ListReach::VisibleUnits);
    build();
    // room for the unit list and the project columns beside it
    resize(1180, 640);
}

void TFrm_gc::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(u"MainMenu1"_s);
    const auto action = [this](QMenu *menu, const QString &name, const QString &caption, const QKeySequence &keys,
                               std::function<void()> handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        // An action with keys is also added to the form itself, so the shortcut belongs to the
        // window as well as to the menu. Actions without keys skip both steps.
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, handler);
    };
    QMenu *file = menuBar->addMenu(u"文件[&F]"_s);
    action(file, u"N2"_s, u"新增"_s, {}, [this] { addProject(); });
    action(file, u"N3"_s, u"打印预览"_s, {}, [this] { previewList(); });
    action(file, u"N4"_s, u"打印"_s, QKeySequence(u"Ctrl+P"_s), [this] { printList(); });
    action(file, u"N5"_s, u"退出"_s, QKeySequence(u"Ctrl+Q"_s), [this] { close(); });
    QMenu *edit = menuBar->addMenu(u"编辑[&E]"_s);
    action(edit, u"N7"_s, u"修改"_s, QKeySequence(u"Ctrl+M"_s), [this] { modifyProject(); });
    action(edit, u"N8"_s, u"删除"_s, QKeySequence(u"Ctrl+D"_s), [this] { deleteProject(); });
    action(edit, u"N9"_s, u"查询"_s, QKeySequence(u"Ctrl+S"_s), [this] { showSearch(); });
    QMenu *help = menuBar->addMenu(u"帮助[&H]"_s);
    action(help, u"N11"_s, u"关于..."_s, {}, [this] { ui::ShowAboutBox(this); });
    outer->setMenuBar(menuBar);

    auto *tools = new QHBoxLayout;
    tools->addWidget(commandButton(u"ToolButton5"_s, u"统计"_s, [this] { listUnitTree(); }, this));
    tools->addWidget(commandButton(u"ToolButton6"_s, u"预览"_s, [this] { previewList(); }, this));
    tools->addWidget(commandButton(u"ToolButton7"_s, u"打印"_s, [this] { printList(); }, this));
    tools->addWidget(commandButton(u"ToolButton8"_s, u"退出"_s, [this] { close(); }, this));
    tools->addStretch(1);
    outer->addLayout(tools);

    auto *body = new QSplitter(this);
    units = new ui::UnitListPanel(db(), session(), body);
    body->addWidget(units);
    ui::DataGrid *grid = buildList(ProjectColumnsListed(), body, true);
    pickWholeRows();
    body->addWidget(grid);
    // The unit list has stretch 0 and the grid stretch 1, so the grid takes the extra width: of a
    // window made 100 pixels wider, the unit list gets nothing.
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 900});
    outer->addWidget(body, 1);
    // a click lists the unit's projects; another unit highlighted takes a unit's list off the screen
    followUnitList(units, [this] { StatusBar1->clear(); });
    listClickedUnit([this] { return listUnit(units->currentUnitCode()); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { modifyProject(); });

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);

    // This comes last because the callbacks connected above use units and StatusBar1 when they
    // fire, so both must exist before a unit is opened.
    run([&] { units->openUnit(session().CurUnitCode); });
}

// The lambda keeps the whole ProjectList in a local and hands openList just the inner list. The
// members and the totals text are replaced after success only, so a failed query leaves m_source
// and m_list still matching each other.
bool TFrm_gc::showProjects(const Source &source)
{
    ProjectList list;
    const bool opened = openList([&](const UnitScope &scope) {
        list = source(scope);
        return list.list;
    });
    if (!opened)
        return false;
    // listAgain passes m_source itself, so this can be a self-assignment, which std::function
    // permits.
    m_source = source;
    m_list = list;
    StatusBar1->setText(ProjectTotalsText(m_list.totals));
    return true;
}

bool TFrm_gc::listUnit(const QString &unitCode)
{
    if (unitCode.isEmpty())
        return false;
    // The unit code is captured by value because the source outlives this call in m_source and is
    // run again by listAgain.
    return showProjects([this, unitCode](const UnitScope &scope) { return UnitProjects(db(), scope, unitCode); });
}

bool TFrm_gc::listUnitTree()
{
    const QString unitCode = figures().chosenUnitOrAsk();
    if (unitCode.isEmpty())
        return false;
    if (!showProjects([this, unitCode](const UnitScope &scope) { return UnitTreeProjects(db(), session(), scope, unitCode); }))
        return false;
    // The unit is recorded only after its list has opened, so a failed listing does not change the
    // chosen unit.
    figures().setUnits({unitCode});
    return true;
}

// The choices are loaded first, and no dialog opens if that fails. The dialog lives on this stack
// frame and exec blocks, so m_search is valid just for that time and must be reset before the
// function returns. Searches run while the dialog is still open, through searchWith.
void TFrm_gc::showSearch()
{
    ProjectSearchChoices choices;
    if (!run([&] { choices = LoadProjectSearchChoices(db()); }))
        return;
    Tfrm_searchgc dialog(choices, [this](const ProjectSearch &search) { return searchWith(search); }, this);
    m_search = &dialog;
    dialog.exec();
    m_search = nullptr;
    // the unit list comes back on the current unit; the projects stay as listed
    run([&] { units->openUnit(session().CurUnitCode); });
}

// The query runs twice: first with its result thrown away, so that a refusal shows up early, then
// as the source of the list. The criteria are captured by value, since the source is still used
// after the dialog has gone. Returning false keeps the dialog open.
bool TFrm_gc::searchWith(const ProjectSearch &search)
{
    // a refused criterion is told before the list changes
    if (!run([&] { SearchProjects(db(), unitScopeOfVisibleUnits(), search); }))
        return false;
    if (!showProjects([this, search](const UnitScope &scope) { return SearchProjects(db(), scope, search); }))
        return false;
    // what a search finds is of no one unit: the units chosen since leave it listed
    figures().setUnits({});
    return true;
}

// Runs the stored source again and puts the highlight back by position; before anything was listed
// it does nothing. A row of -1, or one past the end, becomes the last row. With five rows,
// deleting row 4 leaves four, so row 4 is out of range and row 3 is chosen; deleting row 2 keeps
// row 2, now the project that followed.
void TFrm_gc::listAgain(int row)
{
    if (!m_source)
        return;
    showProjects(m_source);
    if (rowCount() > 0)
        DBGrid1->setCurrentRow(row < 0 || row >= rowCount() ? rowCount() - 1 : row);
}

bool TFrm_gc::addProject()
{
    // No id argument is passed, which is what makes the form start a new record.
    const bool shown = openCommand(kRecordCommand);
    listAgain(-1);
    return shown;
}

bool TFrm_gc::modifyProject()
{
    if (!hasRows() || DBGrid1->currentRow() < 0)
        return false;
    // Row and id are both read before the form opens, because listing again rebuilds the grid. The
    // row number, not the id, restores the highlight, so it returns to the same position even if
    // the edit moved the project.
    const int row = DBGrid1->currentRow();
    const int id = DBGrid1->currentValue(u"id"_s).toInt();
    const bool shown = openCommand(kRecordCommand, {{QString::fromLatin1(TFrm_zjgc::kIdArgument), id}});
    listAgain(row);
    return shown;
}

bool TFrm_gc::deleteProject()
{
    if (!hasRows() || DBGrid1->currentRow() < 0)
        return false;
    const int row = DBGrid1->currentRow();
    const int id = DBGrid1->currentValue(u"id"_s).toInt();
    if (!confirm(ui::Question::Remove, u"要删除该记录吗？"_s))
        return false;
    // The list is read again even when the deletion failed, so the grid shows what the table holds
    // now.
    const bool deleted = run([&] { DeleteProject(db(), unitScopeOfVisibleUnits(), id); });
    // the row that followed the deleted one takes its place; the last row when it was the last
    listAgain(row);
    return deleted;
}

// Reports success through ok; when the layout fails, the document returned is empty and the
// callers must not show it. Both callers test ok first, so showDocument is then not reached.
report::LaidOutDocument TFrm_gc::listDocument(bool *ok)
{
    report::LaidOutDocument document;
    *ok = run([&] { document = ProjectListDocument(db(), session(), m_list); });
    return document;
}

bool TFrm_gc::previewList()
{
    bool ok = false;
    const report::LaidOutDocument document = listDocument(&ok);
    return ok && showDocument(document, Output::Preview);
}

bool TFrm_gc::printList()
{
    bool ok = false;
    const report::LaidOutDocument document = listDocument(&ok);
    return ok && showDocument(document, Output::Printer);
}

}  // namespace quorin::intangible

#include "moc_Frm_gc.cpp"
