/*
 * Lets a user gather cells by double-clicking in the workbench's grids and lists their values for
 * a range of units in a panel laid over the window. Each accepted pick is stored in m_picks and
 * mirrored at the same position in a visible list of titles and a hidden list of details; these
 * three must change together. listPickedCells() turns the picks and the chosen scope into a
 * request, showResult() lays out the answer and exportResult() writes it to Excel. The query panel
 * is optional, while the result panel is always built.
 */
#include "annualworkbench/forms/QueryListPanel.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/sheet/TemplateGrid.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

// The result panel's columns are narrow, so that many picked cells fit side by side.
constexpr int kResultColumnWidth = 70;
// Both the panel's offset from the top left corner and the margin left on the opposite sides.
constexpr int kResultPanelAt = 60;

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// What the title of a picked cell stands for, as the hidden list beside the titles shows it.
QString PickText(const PickedCell &pick)
{
    // Conditions a=1 and b=2 on column c of table t read "t.c (a=1, b=2)"; a pick without
    // conditions ends in empty brackets.
    QStringList row;
    for (const auto &[column, value] : pick.rowConditions)
        row << column + u'=' + value.toString();
    // The three texts are filled in by a single arg() call, so a percent sign within a value is
    // not taken for a placeholder.
    return u"%1.%2 (%3)"_s.arg(pick.table, pick.column, row.join(u", "_s));
}

}  // namespace

QueryListPanels::QueryListPanels(WorkbenchHost &host, QWidget *parent, bool queryPanel) : m_host(host)
{
    // Without the query panel its lists and scope buttons are never created, and
    // cellDoubleClicked() and toggleQueryPanel() do nothing.
    if (queryPanel)
        buildQueryPanel(parent);
    buildResultPanel(parent);
}

QueryListPanels::~QueryListPanels()
{
    // the panels' buttons call back into this object
    delete m_query.data();
    // A panel already destroyed by its parent reads as null here, and deleting null does nothing.
    delete m_result.data();
}

void QueryListPanels::buildQueryPanel(QWidget *parent)
{
    m_query = new QFrame(parent);
    m_query->setObjectName(u"Panel17"_s);
    auto *layout = new QVBoxLayout(m_query);
    m_captions = new QListWidget(m_query);
    m_captions->setObjectName(u"select_list_caption"_s);
    layout->addWidget(m_captions, 1);
    m_picked = new QListWidget(m_query);
    m_picked->setObjectName(u"select_list_date"_s);
    // Stays hidden but is kept row for row with the titles, so index n in either list is pick n.
    m_picked->hide();
    layout->addWidget(m_picked);

    auto *edits = new QHBoxLayout;
    QPushButton *remove = Button(m_query, "SpeedButton1", u"减"_s);
    QPushButton *clear = Button(m_query, "SpeedButton2", u"清"_s);
    QPushButton *up = Button(m_query, "SpeedButton3", u"↑"_s);
    QPushButton *down = Button(m_query, "SpeedButton4", u"↓"_s);
    for (QPushButton *b : {remove, clear, up, down})
        edits->addWidget(b);
    layout->addLayout(edits);

    auto *scopes = new QHBoxLayout;
    m_scope = new QButtonGroup(m_query);
    const QList<std::tuple<const char *, QString, QueryListScope>> choices = {
        {"scope_own", u"本级"_s, QueryListScope::Own},
        {"scope_children", u"下级"_s, QueryListScope::Children},
        {"scope_tree", u"树型"_s, QueryListScope::Tree},
    };
    for (const auto &[name, caption, scope] : choices) {
        auto *choice = new QRadioButton(caption, m_query);
        choice->setObjectName(QString::fromLatin1(name));
        // The scope's enum value serves as the button's id, which lets listPickedCells() cast
        // checkedId() straight back.
        m_scope->addButton(choice, int(scope));
        scopes->addWidget(choice);
    }
    // One button is checked from the start and the group is exclusive, so checkedId() always names
    // a real scope.
    m_scope->button(int(QueryListScope::Own))->setChecked(true);
    layout->addLayout(scopes);

    QPushButton *list = Button(m_query, "BitBtn11", u"统  计"_s);
    QPushButton *leave = Button(m_query, "BitBtn12", u"退出查询"_s);
    layout->addWidget(list);
    layout->addWidget(leave);
    m_query->hide();

    // With the panel as context, these connections end when it is destroyed.
    QObject::connect(remove, &QPushButton::clicked, m_query, [this] { removePick(); });
    QObject::connect(clear, &QPushButton::clicked, m_query, [this] { clearPicks(); });
    QObject::connect(up, &QPushButton::clicked, m_query, [this] { movePick(-1); });
    QObject::connect(down, &QPushButton::clicked, m_query, [this] { movePick(1); });
    QObject::connect(list, &QPushButton::clicked, m_query, [this] { listPickedCells(); });
    QObject::connect(leave, &QPushButton::clicked, m_query, [this] { toggleQueryPanel(); });
}

void QueryListPanels::buildResultPanel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(u"Panel18"_s);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    // The panel lies over other widgets, which would show through without a background of its own.
    frame->setAutoFillBackground(true);
    m_result = frame;
    auto *layout = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(u"自定义查询统计分析"_s, frame);
    caption->setObjectName(u"Panel18Caption"_s);
    top->addWidget(caption, 1);
    QPushButton *close = Button(frame, "Button9", u"X"_s);
    top->addWidget(close);
    layout->addLayout(top);
    m_grid = new ui::DataGrid(frame);
    m_grid->setObjectName(u"DB_GRID_ZDYCX"_s);
    m_model = new ui::RowsGridModel(m_grid);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton *toExcel = Button(frame, "Button10", u"导Excel"_s);
    bottom->addWidget(toExcel);
    layout->addLayout(bottom);
    frame->hide();

    // Closing only hides the panel; the rows stay in the model until the next result replaces
    // them.
    QObject::connect(close, &QPushButton::clicked, frame, [frame] { frame->hide(); });
    QObject::connect(toExcel, &QPushButton::clicked, frame, [this] { exportResult(); });
}

void QueryListPanels::toggleQueryPanel()
{
    // isHidden() tells the panel's own state, whereas isVisible() would also be false while a
    // parent is not on screen.
    if (m_query)
        m_query->setVisible(m_query->isHidden());
}

void QueryListPanels::cellDoubleClicked(QAbstractItemView *grid, const QModelIndex &index)
{
    if (!m_query || !grid || !index.isValid())
        return;
    // Sheets and ordinary grids are read differently; a null result here marks the ordinary kind.
    auto *sheet = qobject_cast<ui::TemplateGrid *>(grid);
    QAbstractItemModel *model = grid->model();
    // Gives the picking logic one way to read text from either kind of grid. The arguments are
    // column, then row, the reverse of the model's index().
    const GridTexts texts = [sheet, model](int column, int row) {
        if (sheet)
            return sheet->cell(column, row);
        return model->index(row, column).data(Qt::DisplayRole).toString();
    };
    // A sheet knows its label cells; in other grids a cell that is not enabled counts as one.
    const bool label = sheet ? sheet->isLabelCell(index.column(), index.row()) : !(index.flags() & Qt::ItemIsEnabled);
    // Whether the panel is open is passed along for the picking logic to weigh; no pick coming
    // back means the double click is ignored without a message.
    const std::optional<PickedCell> pick =
        PickGridCell(grid->objectName(), index.column(), index.row(), texts, label, !m_query->isHidden());
    if (!pick)
        return;
    RunInWorkbench(m_host, [&] {
        // The check comes before the three additions, so a refused pick leaves the lists in step.
        RequireKnownPick(*pick);
        m_picks << *pick;
        m_captions->addItem(pick->title);
        m_picked->addItem(PickText(*pick));
    });
}

void QueryListPanels::removePick()
{
    const int at = m_captions->currentRow();
    // currentRow() is -1 when no title is selected.
    if (at < 0 || at >= m_picks.size())
        return;
    m_picks.removeAt(at);
    // takeItem() hands the item over to the caller, so it must be deleted here.
    delete m_captions->takeItem(at);
    delete m_picked->takeItem(at);
}

void QueryListPanels::clearPicks()
{
    m_picks.clear();
    m_captions->clear();
    m_picked->clear();
}

// Moves the selected pick by step, -1 for up and 1 for down. With three picks, row 0 cannot go up
// (-1) and row 2 cannot go down (3).
void QueryListPanels::movePick(int step)
{
    const int at = m_captions->currentRow();
    const int to = at + step;
    if (at < 0 || at >= m_picks.size() || to < 0 || to >= m_picks.size())
        return;
    // The swap matches the take and insert below only for neighbours, so step must stay at one
    // place either way.
    m_picks.swapItemsAt(at, to);
    for (QListWidget *list : {m_captions, m_picked}) {
        QListWidgetItem *item = list->takeItem(at);
        // After the removal, to is already the right place: in A, B, C, moving A down leaves B, C,
        // and inserting at 1 gives B, A, C.
        list->insertItem(to, item);
    }
    // The selection follows the moved title, so repeated clicks carry the same pick further.
    m_captions->setCurrentRow(to);
}

bool QueryListPanels::listPickedCells()
{
    ui::FormContext &context = m_host.context();
    QueryListResult result;
    // Saving the ticked units and querying share one guard; on failure the earlier result stays as
    // it is.
    const bool done = RunInWorkbench(m_host, [&] {
        QueryListRequest request;
        request.year = m_host.year();
        request.levelCode = m_host.shownUnit().levelCode();
        request.scope = QueryListScope(m_scope->checkedId());
        request.picks = m_picks;
        // The ticked units are saved only for the tree scope, and before the query runs. The
        // request says whether there were any.
        if (request.scope == QueryListScope::Tree)
            request.checkedUnits = m_host.saveCheckedTopUnits() > 0;
        request.chosen = m_host.chosenUnits();
        result = ListPickedCells(context.data->main(), context.session->unitScopeOfVisibleUnits(), request);
    });
    if (done)
        showResult(result.titles, result.rows, kQueryListFooterFrom);
    return done;
}

// Shows rows under the given titles. Columns from footerFrom on may be summed in the footer; a
// negative value turns sums off.
void QueryListPanels::showResult(const QStringList &titles, const QList<QVariantList> &rows, int footerFrom)
{
    QStringList fields;
    QList<QMetaType> types;
    QStringList summed;
    for (int c = 0; c < titles.size(); ++c) {
        fields << u"c%1"_s.arg(c);
        // a column of texts only (the group of a subtotal) has nothing to sum; one of numbers sums
        // them, an empty cell or a text among them counting 0
        bool texts = false;
        bool numbers = false;
        // The whole column is scanned, as a single value cannot tell its kind. Nulls count neither
        // as number nor as text.
        for (const QVariantList &row : rows) {
            const QVariant value = row.value(c);
            if (ui::isNumberValue(value))
                numbers = true;
            else if (!value.isNull())
                texts = true;
        }
        // With footerFrom 2, column 1 is never summed. Column 3 holding 5, an empty cell and "x"
        // is, as is one with empty cells only; a column of nothing but texts is not.
        const bool sums = footerFrom >= 0 && c >= footerFrom && (numbers || !texts);
        // Only summed columns are typed as numbers; one of numbers left of footerFrom is shown as
        // text.
        types << (sums ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::QString));
        if (sums)
            summed << fields.last();
    }
    for (int c = 0; c < titles.size(); ++c)
        m_model->setCaption(fields[c], titles[c]);
    m_model->setRows(fields, rows, types);
    for (const QString &field : fields)
        m_grid->setColumnWidth(field, kResultColumnWidth);
    m_grid->setSumFields(summed);

    QWidget *over = m_result->parentWidget();
    // A parent 1000 wide gives 1000 - 120 = 880. One 500 wide would give 380, so the minimum of
    // 480 applies and the panel may reach beyond its parent's edge.
    if (over)
        m_result->resize(std::max(480, over->width() - 2 * kResultPanelAt), std::max(300, over->height() - 2 * kResultPanelAt));
    m_result->move(kResultPanelAt, kResultPanelAt);
    m_result->show();
    // Brings the panel in front of its sibling widgets, also when it was already open.
    m_result->raise();
}

bool QueryListPanels::exportResult(QString path)
{
    // Needs a result that has been shown and has rows.
    if (!m_model->isOpen() || m_model->rowCount() == 0)
        return false;
    if (path.isEmpty())
        path = ui::AskExcelSavePath(m_result, u"自定义查询统计分析.xlsx"_s);
    // No file chosen: nothing is written and nothing is said.
    if (path.isEmpty())
        return false;
    const ui::FormPrompts &prompts = m_host.context().prompts;
    ui::ExcelExportOptions options;
    options.openAfterSave = false;
    QString error;
    if (!ui::ExportGridToExcel(m_grid, path, options, &error)) {
        if (!error.isEmpty() && prompts.error)
            prompts.error(m_result, error);
        return false;
    }
    if (prompts.inform)
        prompts.inform(m_result, u"数据导出完成！"_s);
    return true;
}

std::unique_ptr<QueryList> MakeQueryList(WorkbenchHost &host, QWidget *parent, bool queryPanel)
{
    // The caller owns the returned object, while the panels are children of parent; the destructor
    // copes with either going first.
    return std::make_unique<QueryListPanels>(host, parent, queryPanel);
}

QList<WorkbenchAction> QueryListActions()
{
    WorkbenchAction toggle;
    toggle.objectName = u"N7"_s;
    toggle.caption = u"查询分析"_s;
    toggle.place = u"工具"_s;
    // The query list is looked up at each run instead of being captured, so the action can be made
    // before the list exists and does nothing while there is none.
    toggle.run = [](WorkbenchHost &host) {
        if (QueryList *list = host.queryList())
            list->queryPanel()->setVisible(list->queryPanel()->isHidden());
    };
    // an installation that only files the annual report has no query list
    toggle.enabled = [](const WorkbenchHost &) { return !AnnualReportOnly(); };
    return {toggle};
}

}  // namespace quorin::annualworkbench
