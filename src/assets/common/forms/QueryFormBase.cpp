/*
 * Keeps one or more database-backed grids for a query form and carries each from query to print or
 * export. A form builds a list first, which makes it current; a query then passes through run(),
 * which turns a failure into false, and on success the widths, saved layout and sums are put on
 * the grid. Printing, exporting and picking ids all work on whichever list is current, so the
 * index must be right before they are called. Unit choice runs beside this: a change in the
 * followed unit list closes the current list, so that rows of one unit never stand under another.
 * The radio criteria at the end are independent of the lists.
 */
#include "assets/common/forms/QueryFormBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>

#include "assets/common/forms/QueryConditionPanel.h"
#include "assets/common/forms/UnitPicker.h"
#include "assets/common/logic/QueryConditions.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/GridLayouts.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assets {

// The unit figures are created in the initialiser list, so they already exist when a derived
// constructor builds its lists or follows a unit list.
QueryFormBase::QueryFormBase(const ui::FormContext &context, QWidget *parent, const QString &objectName,
                             const QString &title)
    : ui::Form(context, parent), m_figures(new ui::UnitFigures(*this))
{
    setObjectName(objectName);
    setWindowTitle(title);
}

ui::DataGrid *QueryFormBase::buildList(const ListColumns &givenColumns, QWidget *parent, bool onlyListed)
{
    // copied first: the columns given may be those of a list of this form, which the append below
    // can move
    const ListColumns columns = givenColumns;
    // The model is a child of its grid and goes with it; the List record only holds plain pointers
    // to both.
    List l;
    l.grid = new ui::DataGrid(parent ? parent : this);
    l.grid->setObjectName(QStringLiteral("DBGrid1"));
    l.model = new ui::SqlGridModel(l.grid);
    l.grid->setModel(l.model);
    m_lists.append(l);
    // The new list has to be current before its columns are set, because setListColumns() writes
    // to list(), and with no list built the index is still -1. The first call gives index 0, the
    // second index 1.
    useList(int(m_lists.size()) - 1);
    setListColumns(columns, onlyListed);
    setMainList(DBGrid1);
    return DBGrid1;
}

void QueryFormBase::setListColumns(const ListColumns &columns, bool onlyListed)
{
    List &l = list();
    l.columns = columns;
    l.onlyListed = onlyListed;
    QHash<QString, QString> captions;
    for (const ListColumn &column : columns) {
        captions.insert(column.field, column.caption);
        // The hint marks a figure column for the model. Decimals below zero mean that the column
        // states none, so the model's own handling is left alone, while 0 is a real setting.
        if (column.figure)
            l.model->setHint(column.field, QStringLiteral("num"));
        if (column.decimals >= 0)
            l.model->setDecimals(column.field, column.decimals);
    }
    l.model->setCaptions(captions);
    l.grid->setSumFields(SummedFields(columns));
}

void QueryFormBase::useList(int index)
{
    // An index outside the built lists changes nothing, so a page without a list leaves the
    // previous one current. DBGrid1 is moved together with m_current, since callers and the code
    // here use the two interchangeably.
    if (index < 0 || index >= m_lists.size())
        return;
    m_current = index;
    DBGrid1 = list().grid;
}

void QueryFormBase::openMaximised()
{
    // The size is set before the maximised state, so it is what remains where the state request is
    // ignored. The available geometry leaves out areas such as task bars.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);
}

// Acts on the current list alone, so a form with several lists calls it once for each. Without
// `several` the grid keeps the selection mode it already has.
void QueryFormBase::pickWholeRows(bool several)
{
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (several)
        DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QLabel *QueryFormBase::bannerLabel(const QString &title, int pointSize)
{
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void QueryFormBase::addAccountHead(QBoxLayout *into, const QString &spacedTitle)
{
    into->addWidget(bannerLabel(spacedTitle, 18));
    into->addWidget(new QLabel(QStringLiteral("注：如出现预览错误，请退出此界面后重试！"), this));
    into->addWidget(new QLabel(QStringLiteral("用宽行纸打财产帐，请把打印纸设为自定义尺寸，宽为：3800，长为：2800。"), this));
}

void QueryFormBase::addPeriod(QBoxLayout *into, QWidget *parent, ui::DateInput *&from, ui::DateInput *&to)
{
    // The dates are worked out once, when the row is built: on 14 May 2024 the period runs from 1
    // January 2024 to 14 May 2024. The two name lists follow the same order, start before end.
    const ui::PeriodRow period =
        ui::PeriodTwoRows(parent, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), QStringLiteral("从："),
                          QStringLiteral("到："), {QStringLiteral("开始日期"), QStringLiteral("结束日期")},
                          {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2")});
    from = period.start;
    to = period.end;
    into->addLayout(period.rows);
}

// Fills the members of `into` except the two date inputs, which stay null until the form passes
// them to addPeriod(). ComboBox1 stays enabled whatever CheckBox1 says; only ComboBox2 follows its
// check box.
QVBoxLayout *QueryFormBase::buildAccountCriteria(AccountCriteria &into, QWidget *&panel, const QString &departmentCaption,
                                                 const QString &typeCaption)
{
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *side = new QVBoxLayout(panel);
    into.CheckBox1 = ui::NamedCheckBox("CheckBox1", departmentCaption, panel);
    into.ComboBox1 = ui::NamedComboBox("ComboBox1", panel);
    into.CheckBox2 = ui::NamedCheckBox("CheckBox2", typeCaption, panel);
    into.ComboBox2 = ui::NamedChoiceBox("ComboBox2", panel);
    // toggled is emitted on a change only, so the state that matches the unticked box has to be
    // set by hand first.
    into.ComboBox2->setEnabled(false);
    connect(into.CheckBox2, &QCheckBox::toggled, into.ComboBox2, &QWidget::setEnabled);
    into.CheckBox3 = ui::NamedCheckBox("CheckBox3", QStringLiteral("按登记时间"), panel);
    for (QWidget *w : std::initializer_list<QWidget *>{into.CheckBox1, into.ComboBox1, into.CheckBox2, into.ComboBox2,
                                                       into.CheckBox3})
        side->addWidget(w);
    return side;
}

bool QueryFormBase::isListOpen() const
{
    // The index is tested first because list() may not be called before a list is built; this
    // makes the method usable at any time, and rowCount() and hasRows() with it.
    return m_current >= 0 && list().model->isOpen();
}

int QueryFormBase::rowCount() const
{
    return isListOpen() ? list().model->totalRowCount() : 0;
}

bool QueryFormBase::openList(const ListSource &source)
{
    // The source is called inside run() too, so a refusal thrown while it composes the statement
    // is handled like a failed query. Both paths end in closeList(), so rows of an earlier query
    // don't remain under criteria that failed.
    const bool listed = run([&] {
        const ListQuery list = source(ListScope(db(), session(), m_reach));
        listModel()->setQuery(db(), list.sql, list.params);
    });
    if (!listed) {
        closeList();
        return false;
    }
    listOpened();
    return true;
}

// Works in two stages so that failures are told differently: composing runs under plain run(), and
// only the statement itself runs under runOnConditions(), which adds the heading about wrong
// conditions. The list must be built already.
bool QueryFormBase::openComposedList(const ListSource &source, bool *reread)
{
    if (reread)
        *reread = false;
    ListQuery list;
    if (!run([&] { list = source(ListScope(db(), session(), m_reach)); })) {
        closeList();
        return false;
    }
    // Both text and values must match, since the same statement with another parameter gives other
    // rows. The list must also be open, so closing it is the way to force a fresh read. The local
    // `list` hides the method, hence this->list().
    if (isListOpen() && list.sql == this->list().composed.sql && list.params == this->list().composed.params)
        return true;
    // The remembered statement is dropped before the attempt and stored again only after success,
    // so a failed statement can't be taken for the one shown.
    this->list().composed = {};
    const bool opened = runOnConditions([&] {
        try {
            listModel()->setQuery(db(), list.sql, list.params);
        } catch (const db::DbError &) {
            // The model is closed before the exception travels on to run(), so the half-opened
            // list is already gone when the failure is handled. The rethrow keeps the original
            // error for runOnConditions() to put its heading on.
            listModel()->close();
            throw;
        }
    });
    if (!opened) {
        closeList();
        return false;
    }
    this->list().composed = list;
    if (reread)
        *reread = true;
    listOpened();
    return true;
}

// Runs after each successful query, as the model's columns are known only then. The order matters:
// visible fields, then the columns' own widths, then the saved layout over both, and the sums
// last.
void QueryFormBase::listOpened()
{
    if (list().onlyListed)
        DBGrid1->showOnlyFields(ListedFields(list().columns));
    // the design's widths first: a saved layout, where there is one, puts its own over them
    for (const ListColumn &column : list().columns) {
        // A width of 0 or less means none is given, and a field the query did not return has no
        // column; both give -1 and are skipped.
        const int at = column.width > 0 ? DBGrid1->columnOf(column.field) : -1;
        if (at >= 0)
            DBGrid1->setColumnWidth(at, column.width);
    }
    applySavedLayout();
    if (!DBGrid1->sumFields().isEmpty())
        DBGrid1->refreshSums();
}

void QueryFormBase::applySavedLayout()
{
    // Needs both a layout name on the form and a list that takes part in it. A second list that
    // called keepNoSavedLayout() is passed over even though the form has a name.
    if (!m_savedLayout.isEmpty() && list().savedLayout)
        ui::LoadGridLayout(db(), DBGrid1, m_savedLayout, m_narrowWidth);
}

void QueryFormBase::fillColumnChoice(QListWidget *checks, const QStringList &fields)
{
    checks->clear();
    if (!isListOpen())
        return;
    // Applied again so that the check marks start from the stored layout and not from changes made
    // to the grid since the query.
    applySavedLayout();
    for (const QString &field : fields) {
        // A field without a column in the open list gets no item, so the items can be fewer than
        // `fields` and their row numbers need not match its indexes.
        const int column = DBGrid1->columnOf(field);
        if (column < 0)
            continue;
        auto *item = new QListWidgetItem(listModel()->caption(column), checks);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(DBGrid1->isColumnVisible(field) ? Qt::Checked : Qt::Unchecked);
    }
}

QGroupBox *QueryFormBase::columnChoicePanel(QListWidget *&checks, QWidget *parent)
{
    auto *panel = new QGroupBox(QStringLiteral(" 打印字段"), parent);
    panel->setObjectName(QStringLiteral("pnlFields"));
    auto *layout = new QVBoxLayout(panel);
    auto *list = new QListWidget(panel);
    list->setObjectName(QStringLiteral("chkFields"));
    // The handler below captures the local pointer by value. Capturing `checks` by reference would
    // tie it to the caller's variable, which may be gone or changed by the time of a click.
    checks = list;
    layout->addWidget(list, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(commandButton(QStringLiteral("btnSaveFields"), QStringLiteral("保存设置"),
                                 [this, panel, list] {
                                     const std::optional<bool> saved = saveColumnChoice(list);
                                     // This tests whether the optional holds a value, not the
                                     // value itself. A result of false therefore hides the panel
                                     // too; only a database failure leaves it open, with the
                                     // choice still there for another try.
                                     if (saved)
                                         panel->hide();
                                 },
                                 panel));
    row->addWidget(commandButton(QStringLiteral("btnCancelFields"), QStringLiteral("取消"), [panel] { panel->hide(); }, panel));
    layout->addLayout(row);
    panel->hide();
    return panel;
}

std::optional<bool> QueryFormBase::saveColumnChoice(const QListWidget *checks)
{
    bool saved = false;
    if (!run([&] { saved = ui::SaveDBGridLayout(db(), DBGrid1, checks, m_savedLayout); }))
        return std::nullopt;
    return saved;
}

void QueryFormBase::closeList()
{
    // The remembered statement is cleared with the model, so the next composed query can't be
    // skipped as already shown. A list must have been built before this is called.
    listModel()->close();
    list().composed = {};
}

QString QueryFormBase::unitLine(QString &kept) const
{
    // The units are taken from the rows in the model and not from the current selection. An empty
    // line leaves `kept` untouched: after a print with a name, a later print without one repeats
    // that name.
    const QString line = PrintedUnitOfUnits(db(), session().CurUnitCode, ui::ListedUnits(listModel())).line();
    if (!line.isEmpty())
        kept = line;
    return kept;
}

// The result tells the outcome for the printer only; both previews return true as soon as they
// have been asked for.
bool QueryFormBase::showDocument(const report::LaidOutDocument &document, Output output)
{
    if (output == Output::Printer)
        return print(document);
    preview(document, output == Output::ModalPreview);
    return true;
}

bool QueryFormBase::printListGrid(const QString &title, const QString &footer)
{
    if (!isListOpen()) {
        inform(report::noRecordsMessage());
        return false;
    }
    return ui::PrintDBGrid(DBGrid1, title, footer, previewHandler());
}

bool QueryFormBase::printListGrid(const QString &title, const QString &footer, double leftMargin, double rightMargin,
                                  const QString &orientation, const QString &paper)
{
    if (!isListOpen()) {
        inform(report::noRecordsMessage());
        return false;
    }
    return ui::PrintDBGridEx(DBGrid1, title, footer, leftMargin, rightMargin, QString(), orientation, paper,
                             previewHandler());
}

bool QueryFormBase::showRows(const report::ReportLayout &layout, Output output)
{
    // The adapter only wraps the model, so it has to live until layoutReport() has built the
    // document; after that the document is shown on its own.
    const ui::GridModelRows rows(listModel());
    return showDocument(report::layoutReport(layout, rows), output);
}

bool QueryFormBase::exportList(const QString &path, bool openAfterwards)
{
    // Builds the default options and leaves the writing and the messages to the overload below.
    ui::ExcelExportOptions options;
    options.shownColumnsOnly = list().onlyListed;   // a list that shows its listed columns alone exports them alone
    options.openAfterSave = openAfterwards;
    return exportList(path, options);
}

bool QueryFormBase::exportList(const QString &path, const ui::ExcelExportOptions &options)
{
    QString error;
    if (ui::ExportGridToExcel(DBGrid1, path, options, &error)) {
        inform(ui::SavedFileText(path));
        return true;
    }
    // A failure without any error text is taken to mean that there was nothing to export.
    inform(error.isEmpty() ? report::noRecordsMessage() : error);
    return false;
}

void QueryFormBase::askAndExportList(const QString &title)
{
    // An empty path means that no file was chosen, and then nothing is written or told. The title
    // goes in without an extension, as .xlsx is added here.
    const QString path = ui::AskExcelSavePath(this, title + QStringLiteral(".xlsx"));
    if (!path.isEmpty())
        exportList(path);
}

void QueryFormBase::askAndExportList(const QString &title, const ui::ExcelExportOptions &options)
{
    const QString path = ui::AskExcelSavePath(this, title + QStringLiteral(".xlsx"));
    if (!path.isEmpty())
        exportList(path, options);
}

// The current list should be built before this, because the unit list opened here can trigger the
// clearing set up by followUnitList(), and that closes the current list.
QSplitter *QueryFormBase::buildUnitPicker(QWidget *listSide, const QStringList &treeHints)
{
    auto *body = new QSplitter(this);
    m_picker = new UnitPicker(db(), session(), treeHints, body);
    connect(m_picker, &UnitPicker::searchAsked, this, [this] { searchUnits(); });
    // Following starts before the first unit is opened, so the figures are attached when that unit
    // becomes the current one. The call passes no `cleared`, so a form that needs one calls
    // followUnitList() again afterwards.
    followUnitList(m_picker->units);
    run([this] { m_picker->units->openUnit(session().CurUnitCode); });
    m_picker->TreeView1->loadFile();
    body->addWidget(m_picker);
    body->addWidget(listSide);
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    // First widths in pixels: 220 for the picker and 900 for the list. With stretch 0 and 1,
    // further width goes to the list's side.
    body->setSizes({220, 900});
    return body;
}

// There are three outcomes: a failure inside run() gives false, no match gives false with a
// message when the picker supplies one, and a match gives true. An unmatched search without a
// message ends silently.
bool QueryFormBase::searchUnits()
{
    QString message;
    bool found = false;
    if (!run([&] { found = m_picker->units->openByNames(m_picker->edSearch->text(), &message); }))
        return false;
    if (!found && !message.isEmpty())
        inform(message);
    return found;
}

bool QueryFormBase::selectListUnit()
{
    UnitSelection selection;
    // A unit list without a highlighted row gives an invalid value, which becomes an empty string
    // and is caught by the test below.
    selection.listUnit = m_picker->units->units().value(QStringLiteral("dwdm")).toString();
    // the unit queried is the one the list highlights, never another while it highlights none
    if (selection.listUnit.trimmed().isEmpty()) {
        inform(QStringLiteral("请先选择单位"));
        return false;
    }
    if (!run([&] { SelectUnits(db(), session(), selection, chosenUnits()); }))
        return false;
    // The figures are told only after the selection was stored, so a failed run() leaves them on
    // the units of before. Only the highlighted unit is named, although the query may reach those
    // below it.
    m_figures->setUnits({selection.listUnit});
    return true;
}

// The callback reads m_cleared when it runs, so it uses the function given last. Calling this with
// one argument removes an earlier `cleared`.
void QueryFormBase::followUnitList(ui::UnitListPanel *list, std::function<void()> cleared)
{
    m_followed = list;
    m_cleared = std::move(cleared);
    m_figures->follow(list, {.clear = [this] {
                                 closeList();
                                 if (m_cleared)
                                     m_cleared();
                             }});
}

void QueryFormBase::listClickedUnit(std::function<bool()> list)
{
    // Must come after followUnitList(): with no list followed, nothing is connected. The
    // connection belongs to the grid followed at this moment, and each further call adds another
    // one.
    if (!m_followed)
        return;
    connect(m_followed->grid(), &QAbstractItemView::clicked, this, [this, list] {
        // The figures change only when the listing reports success; after a failed one they keep
        // the units they had.
        if (list())
            m_figures->setUnits({m_figures->chosenUnit()});
    });
}

// Tells apart a failed run(), which returns at once, from a selection that ran but found no unit
// checked, which gets its own message. Only a selection with units reaches the figures.
bool QueryFormBase::selectCheckedUnits()
{
    UnitSelection selection;
    selection.fromTree = true;
    selection.checkedUnits = m_picker->TreeView1->checkedUnitCodes();
    bool any = false;
    if (!run([&] { any = SelectUnits(db(), session(), selection, chosenUnits()); }))
        return false;
    if (!any)
        inform(NoUnitCheckedMessage());
    else
        m_figures->setUnits(selection.checkedUnits);
    return any;
}

bool QueryFormBase::exportListAsText(const QString &path)
{
    // The check comes before the file is touched, and in askAndExportListAsText() before the file
    // dialog, so the operator isn't asked for a name when there is nothing to write.
    if (!hasRows())
        return false;
    QString error;
    if (ui::ExportGridTextToExcel(DBGrid1, path, &error)) {
        inform(ui::SavedFileText(path));
        return true;
    }
    inform(error);
    return false;
}

void QueryFormBase::askAndExportListAsText(const QString &title)
{
    if (!hasRows())
        return;
    const QString path = ui::AskExcelSavePath(this, title + QStringLiteral(".xlsx"));
    if (!path.isEmpty())
        exportListAsText(path);
}

QPushButton *QueryFormBase::commandButton(const QString &objectName, const QString &caption,
                                          const std::function<void()> &handler, QWidget *parent)
{
    QPushButton *button = ui::CommandButton(objectName, caption, parent ? parent : this);
    // The lambda drops the checked flag that clicked carries and holds its own copy of the
    // handler, so a temporary may be passed. An empty handler leaves the button unconnected, for
    // the form to connect itself.
    if (handler)
        connect(button, &QPushButton::clicked, this, [handler] { handler(); });
    return button;
}

void QueryFormBase::addTools(QBoxLayout *into, const QList<Tool> &tools, QWidget *parent)
{
    for (const Tool &tool : tools)
        into->addWidget(commandButton(tool.objectName, tool.caption, tool.handler, parent));
    into->addStretch(1);
}

// Places the grid that is current now, so with several lists useList() has to come before each
// call. The layout gives the grid a new parent, whatever parent buildList() was given.
QWidget *QueryFormBase::listSide(const QList<QWidget *> &above, QWidget *below)
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *panel : above)
        layout->addWidget(panel);
    layout->addWidget(DBGrid1, 1);
    if (below)
        layout->addWidget(below);
    return side;
}

QSplitter *QueryFormBase::buildUnitListBody(ui::UnitListPanel *&units, const std::function<QWidget *()> &buildSide,
                                            const QList<int> &sizes)
{
    auto *body = new QSplitter(this);
    // `units` is assigned before buildSide() runs, so the side's builder may already use the unit
    // list, for example to follow it.
    units = new ui::UnitListPanel(db(), session(), body);
    body->addWidget(units);
    body->addWidget(buildSide());
    body->setStretchFactor(1, 1);
    if (!sizes.isEmpty())
        body->setSizes(sizes);
    return body;
}

QGroupBox *QueryFormBase::sortBox(const QString &title, const QString &objectName, const QList<SortChoice> &sorts,
                                  QList<QRadioButton *> &buttons, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent ? parent : this);
    box->setObjectName(objectName);
    auto *layout = new QVBoxLayout(box);
    for (const SortChoice &sort : sorts) {
        auto *button = new QRadioButton(sort.caption, box);
        button->setObjectName(sort.objectName);
        layout->addWidget(button);
        buttons << button;
    }
    // New buttons are appended, so `buttons` should arrive empty; otherwise the button checked
    // here would be an earlier one and not the first of this box.
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
    return box;
}

QueryFormBase::CombinedQueryPanel QueryFormBase::buildCombinedQueryPanel(const QString &tableNo,
                                                                         const QueryConditionRules &rules,
                                                                         const QString &codeAndNameField,
                                                                         const QList<SortChoice> &sorts,
                                                                         const std::function<void()> &runQuery)
{
    CombinedQueryPanel built;
    auto *panel = new QWidget(this);
    built.panel = panel;
    panel->setObjectName(QStringLiteral("pnlQuery"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    built.conditions = new QueryConditionPanel(this, tableNo, rules, codeAndNameField, panel);
    layout->addWidget(built.conditions, 1);

    auto *side = new QVBoxLayout;
    // Without sort orders no box is made and built.sorts stays empty, so the form must test it
    // before looking for the checked order.
    if (!sorts.isEmpty())
        side->addWidget(sortBox(QStringLiteral("排序方式"), QStringLiteral("rgSort"), sorts, built.sorts, panel));
    side->addWidget(commandButton(QStringLiteral("btnRun"), QStringLiteral("查询 [&S]"), runQuery, panel));
    side->addWidget(commandButton(QStringLiteral("btnHide"), QStringLiteral("退出"), [panel] { panel->hide(); }, panel));
    side->addStretch(1);
    layout->addLayout(side);
    return built;
}

// The inner catch handles database errors alone and throws them on with the heading, so that run()
// shows heading and cause together. Other refusals pass through it unchanged.
bool QueryFormBase::runOnConditions(const std::function<void()> &work)
{
    return run([&] {
        try {
            work();
        } catch (const db::DbError &e) {
            throw e.withHead(BadConditionsMessage());
        }
    });
}

QList<int> QueryFormBase::selectedListIds() const
{
    QList<int> ids;
    if (!isListOpen() || !DBGrid1->selectionModel())
        return ids;
    // selectedRows() gives one index for each fully selected row, so rows with single cells
    // selected don't count; pickWholeRows() makes a click select a whole row. An id that isn't a
    // number comes out as 0.
    for (const QModelIndex &index : DBGrid1->selectionModel()->selectedRows())
        ids << DBGrid1->value(index.row(), QStringLiteral("id")).toInt();
    return ids;
}

void RadioCriteria::add(QRadioButton *radio, QWidget *input)
{
    const int index = int(m_criteria.size());
    m_criteria.append({radio, input});
    // clicked comes from the operator's action and not from setChecked(), so choose() called by
    // code doesn't emit chosenByOperator. The index is fixed at the time of adding, which holds
    // because criteria are only appended.
    connect(radio, &QRadioButton::clicked, this, [this, index] {
        choose(index);
        emit chosenByOperator(index);
    });
}

void RadioCriteria::choose(int index, bool focus)
{
    if (index < 0 || index >= m_criteria.size())
        return;
    m_criteria.at(index).first->setChecked(true);
    // Every input is visited, not just the old and new ones, so the state is right whatever it was
    // before. With three criteria and index 1, input 1 is enabled and 0 and 2 are disabled. Both
    // widgets of each criterion must therefore still exist.
    for (int i = 0; i < m_criteria.size(); ++i)
        m_criteria.at(i).second->setEnabled(i == index);
    // Done after the enabling, because a disabled widget doesn't take the focus.
    if (focus)
        m_criteria.at(index).second->setFocus();
}

int RadioCriteria::chosen() const
{
    for (int i = 0; i < m_criteria.size(); ++i)
        if (m_criteria.at(i).first->isChecked())
            return i;
    // Index 0 is also the answer when no criteria were added, so the result can't be used as proof
    // that one exists.
    return 0;
}

QString RadioCriteria::text(int index) const
{
    // value() gives an empty pair for an index out of range, and the casts of a null pointer fail,
    // so such an index gives an empty text, as does an input of another kind. This also covers
    // chosenText() without criteria.
    QWidget *input = m_criteria.value(index).second;
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(input))
        return box->currentText();
    return {};
}

QList<QRadioButton *> RadioCriteria::radios() const
{
    QList<QRadioButton *> buttons;
    for (const auto &criterion : m_criteria)
        buttons << criterion.first;
    return buttons;
}

}  // namespace quorin::assets

#include "moc_QueryFormBase.cpp"
