#pragma once
// The base of a register's query, ledger and card-print forms: a list of the register's rows in a
// grid named "DBGrid1", opened for the session's unit scope, and the usual ways to print it.
//
// A form declares its columns (logic/ListColumns.h) and builds its criteria and buttons around the
// list; its query hands openList() the logic's list function, which receives the unit scope from
// the base, so that no form lists rows of units the operator may not reach. A refused or failed
// query leaves the list closed. Prints read the unit line at each print and keep the last one
// read while the unit prints no name.
//
// A form of several pages, each keeping a list of its own, builds one list per page and works on
// a page's list after useList(page): every call below, and DBGrid1, then mean that list.

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "report/ReportLayout.h"
#include "ui/forms/Form.h"
#include "ui/grid/GridExport.h"
#include "ui/units/UnitFigures.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QVBoxLayout;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::assets {

class QueryConditionPanel;
struct QueryConditionRules;
class UnitPicker;

// The criteria of a property account that its forms share (buildAccountCriteria).
struct AccountCriteria {
    QCheckBox *CheckBox1 = nullptr;             // the department
    QComboBox *ComboBox1 = nullptr;             // the departments
    QCheckBox *CheckBox2 = nullptr;             // the type
    QComboBox *ComboBox2 = nullptr;             // the types (enabled while CheckBox2 is ticked)
    QCheckBox *CheckBox3 = nullptr;             // "按登记时间"
    ui::DateInput *DateTimePicker1 = nullptr;   // "从："
    ui::DateInput *DateTimePicker2 = nullptr;   // "到："
};

class QueryFormBase : public ui::Form {
    Q_OBJECT
public:
    ui::DataGrid *DBGrid1 = nullptr;   // the list (the one in use, on a form of several)

    bool isListOpen() const;
    // The rows of the open list; 0 while it is closed.
    int rowCount() const;

protected:
    QueryFormBase(const ui::FormContext &context, QWidget *parent, const QString &objectName, const QString &title);

    // The list over the columns (captions, decimals, figures, sums), the form's main list. After
    // each query it shows the listed columns alone when onlyListed is set. Called again, it builds
    // another list (numbered from 0 in the order built) and works on that one.
    ui::DataGrid *buildList(const ListColumns &columns, QWidget *parent, bool onlyListed = false);
    // Gives the list in use other columns (a form whose lists change with a kind the operator
    // picks): their captions, figures, decimals and sums, and whether it shows them alone.
    void setListColumns(const ListColumns &columns, bool onlyListed);
    // Works on the list of that number from now on.
    void useList(int index);
    int listIndex() const { return m_current; }
    ui::SqlGridModel *listModel() const { return list().model; }
    // The list shows its rows read only and is picked from by whole rows, one or several.
    void pickWholeRows(bool several = false);
    // The banner across the form's top ("Label1"): the title, bold and centred, at that size.
    QLabel *bannerLabel(const QString &title, int pointSize);
    // A property account's head into the layout: its spaced title as the banner and the two notes
    // on previewing and on wide paper.
    void addAccountHead(QBoxLayout *into, const QString &spacedTitle);
    // The registration period of an account into the layout: "从：" DateTimePicker1 (the year's
    // first day) and "到：" DateTimePicker2 (today), each on a row of its own.
    void addPeriod(QBoxLayout *into, QWidget *parent, ui::DateInput *&from, ui::DateInput *&to);
    const ListColumns &listColumns() const { return list().columns; }
    // The criteria of a property account beside its list, into the form's own (a new panel
    // "Panel2" holding them top-down): CheckBox1 (the department caption) over ComboBox1, CheckBox2
    // (the type caption) over the choice ComboBox2 (enabled while CheckBox2 is ticked) and CheckBox3
    // "按登记时间". The form adds the period (addPeriod), its own criteria and its buttons to the
    // layout returned.
    QVBoxLayout *buildAccountCriteria(AccountCriteria &into, QWidget *&panel, const QString &departmentCaption,
                                      const QString &typeCaption);

    // The form opens maximised, for a list of many columns (where no window manager maximises it,
    // it is made as large as the screen).
    void openMaximised();

    // The units a query reaches (ListScope); the units below the current one by default.
    void setReach(ListReach reach) { m_reach = reach; }
    // The name of the list's saved column layout (ptsz), applied after each query; none when empty.
    void setSavedLayout(const QString &name) { m_savedLayout = name; }
    // The list in use keeps no saved layout (a second list beside the one the layout is for).
    void keepNoSavedLayout() { list().savedLayout = false; }
    // A shown column the saved layout makes narrower than 5 pixels (a width saved while it was
    // squeezed away) gets this width instead; 0 leaves the widths as saved.
    void setNarrowColumnWidth(int width) { m_narrowWidth = width; }

    // What a query lists for the unit scope the base hands it. It runs inside run(): a refusal or
    // a database failure is shown and leaves the list closed.
    using ListSource = std::function<ListQuery(const UnitScope &scope)>;
    bool openList(const ListSource &source);
    // A combined query's list, composed from the operator's conditions: opened unless the list
    // shows that very statement with the same values already (then it stands and `reread` is
    // false). A refused composition closes the list; a statement the database refuses is told
    // under "条件表达式不正确,请重新定义！" and leaves the list closed.
    bool openComposedList(const ListSource &source, bool *reread = nullptr);
    // Closes the list (a composed list is read again at the next run).
    void closeList();
    bool hasRows() const { return rowCount() > 0; }

    // The unit line of a print ("单位：" and the name of the unit or units whose rows the list holds) read now; while the unit prints no
    // name, `kept` (the line read before, or the form's blank line) is returned and kept.
    QString unitLine(QString &kept) const;

    // Where a laid-out document goes.
    enum class Output { Preview, ModalPreview, Printer };
    bool showDocument(const report::LaidOutDocument &document, Output output);
    // The list as it stands through the grid printing (previewed, not modal), under the title and
    // over the footer; "无记录，请先查询!" while it is closed.
    bool printListGrid(const QString &title, const QString &footer);
    // The same on other paper: margins in mm, landscape for "横打", A3 for "A3".
    bool printListGrid(const QString &title, const QString &footer, double leftMargin, double rightMargin,
                       const QString &orientation, const QString &paper);
    // The layout laid out over every row of the list (all read first) and shown; a closed list
    // gives the layout's bands without rows.
    bool showRows(const report::ReportLayout &layout, Output output);
    // The list as a spreadsheet (the listed columns alone when the list shows them alone),
    // confirmed with the file's path; the failure or "无记录，请先查询!" is told.
    // The file is opened afterwards unless told not to.
    bool exportList(const QString &path, bool openAfterwards = true);
    // The same written as the options say.
    bool exportList(const QString &path, const ui::ExcelExportOptions &options);
    // Asks where to write the list's spreadsheet (suggesting the title) and writes it.
    void askAndExportList(const QString &title);
    void askAndExportList(const QString &title, const ui::ExcelExportOptions &options);

    // The column chooser of the saved layout: the check list is emptied, then, while the list is
    // open, the saved layout is applied again and each of the fields that the list shows gets an
    // item titled as its column, checked when the column is shown.
    void fillColumnChoice(QListWidget *checks, const QStringList &fields);
    // The column chooser " 打印字段" (hidden): the check list `checks` ("chkFields") over the buttons
    // "保存设置" (btnSaveFields: saves the choice, then hides the panel) and "取消" (btnCancelFields).
    QGroupBox *columnChoicePanel(QListWidget *&checks, QWidget *parent);
    // Shows the columns as checked and saves the layout: whether it was saved, or none when the
    // database failed (the failure is shown).
    std::optional<bool> saveColumnChoice(const QListWidget *checks);

    UnitPicker *unitPicker() const { return m_picker; }
    // The units whose rows the list shows, and the unit its pages name. A query over the units a
    // unit list chooses follows that list (the picker's, followed by buildUnitPicker): another unit
    // highlighted there closes the list, and `cleared` empties what else shows its rows (a status
    // line); the form says the units of each list it opens (figures().setUnits).
    ui::UnitFigures &figures() const { return *m_figures; }
    void followUnitList(ui::UnitListPanel *list, std::function<void()> cleared = {});
    // A click on a unit of that list lists the unit's rows (`list`, true when it did): they are then
    // that unit's.
    void listClickedUnit(std::function<bool()> list);
    // The body of a query over several units: the unit picker on the left, opened on the current
    // unit with the operator's unit tree read, and the list's side taking the rest of the width.
    // The picker's name search is answered here (searchUnits), while the form connects the tree's
    // "查询" (unitPicker()).
    QSplitter *buildUnitPicker(QWidget *listSide, const QStringList &treeHints = {});
    // The picker's name search: true when units were found (the refusal of a search that starts
    // with "," is told).
    bool searchUnits();
    // The unit highlighted in the picker's list with every unit below it becomes the operator's
    // selection; while the list highlights none "请先选择单位" is told and nothing is chosen.
    bool selectListUnit();
    // The units checked in the picker's tree become the selection; "请至少选中一个查询单位" when
    // none is checked.
    bool selectCheckedUnits();

    // The list as text cells (ui::ExportGridTextToExcel), confirmed with the file's path; false,
    // telling nothing, while the list is closed or empty.
    bool exportListAsText(const QString &path);
    // Asks where to write it (suggesting the title), then writes it; nothing while the list is
    // closed or empty.
    void askAndExportListAsText(const QString &title);

    // A command button that Enter never presses, running the handler when clicked.
    QPushButton *commandButton(const QString &objectName, const QString &caption, const std::function<void()> &handler,
                               QWidget *parent = nullptr);

    // One button of a toolbar or a button column: its object name, caption and handler.
    struct Tool {
        QString objectName;
        QString caption;
        std::function<void()> handler;
    };
    // The command buttons in order into the layout (a toolbar row or a column of buttons), then a
    // stretch that keeps them together.
    void addTools(QBoxLayout *into, const QList<Tool> &tools, QWidget *parent = nullptr);

    // The side of a form that holds the list: the panels above it, the list (the one in use, taking
    // the room) and the panel below it (none when null), edge to edge.
    QWidget *listSide(const QList<QWidget *> &above, QWidget *below);
    // The body of a query over the unit list: the unit list on the left, then the list's side that
    // buildSide makes (built after the unit list, which comes first in the tab order) taking the
    // rest of the width; the splitter's first sizes when given. The form opens the unit list.
    QSplitter *buildUnitListBody(ui::UnitListPanel *&units, const std::function<QWidget *()> &buildSide,
                                 const QList<int> &sizes = {});

    // A combined query's panel "pnlQuery": the condition panel over the register's field dictionary
    // (tableNo, rules, the field offering code "." name) and beside it the sort "排序方式" (rgSort,
    // one radio button per order, the first checked; none when no order is offered), "查询 [&S]"
    // (btnRun, running the query) and "退出" (btnHide, hiding the panel).
    struct SortChoice {
        QString objectName;
        QString caption;
    };
    struct CombinedQueryPanel {
        QWidget *panel = nullptr;
        QueryConditionPanel *conditions = nullptr;
        QList<QRadioButton *> sorts;
    };
    // A box of sort orders (title, object name) with a radio button per order, the first checked.
    QGroupBox *sortBox(const QString &title, const QString &objectName, const QList<SortChoice> &sorts,
                       QList<QRadioButton *> &buttons, QWidget *parent = nullptr);
    CombinedQueryPanel buildCombinedQueryPanel(const QString &tableNo, const QueryConditionRules &rules,
                                               const QString &codeAndNameField, const QList<SortChoice> &sorts,
                                               const std::function<void()> &runQuery);
    // Runs the work as run() does, a database failure told under "条件表达式不正确,请重新定义！":
    // for what a combined query reads beside its list (its totals).
    bool runOnConditions(const std::function<void()> &work);
    // The "id" of each selected row of the list; none while it is closed.
    QList<int> selectedListIds() const;

private:
    struct List {
        ui::DataGrid *grid = nullptr;
        ui::SqlGridModel *model = nullptr;
        ListColumns columns;
        bool onlyListed = false;
        ListQuery composed;   // the composed list shown
        bool savedLayout = true;   // the form's saved layout applies to it
    };
    QList<List> m_lists;
    int m_current = -1;
    ListReach m_reach = ListReach::WithSubunits;
    QString m_savedLayout;
    int m_narrowWidth = 0;
    UnitPicker *m_picker = nullptr;
    ui::UnitFigures *m_figures = nullptr;
    QPointer<ui::UnitListPanel> m_followed;
    std::function<void()> m_cleared;

    List &list() { return m_lists[m_current]; }
    const List &list() const { return m_lists.at(m_current); }

    void applySavedLayout();
    void listOpened();
};

// Criteria chosen by radio buttons, each with its input: the chosen criterion's input alone is
// enabled, and it takes the focus when the operator chooses it.
class RadioCriteria : public QObject {
    Q_OBJECT
public:
    explicit RadioCriteria(QObject *parent) : QObject(parent) {}

    // Adds the criterion; a click on its radio button chooses it.
    void add(QRadioButton *radio, QWidget *input);
    // Checks the criterion's button and enables its input alone; focuses it when asked.
    void choose(int index, bool focus = true);
    // The index of the checked criterion (the first while none is).
    int chosen() const;
    // The text of a criterion's input (a line edit's text, a chooser's current text).
    QString text(int index) const;
    QString chosenText() const { return text(chosen()); }
    QList<QRadioButton *> radios() const;

signals:
    void chosenByOperator(int index);

private:
    QList<QPair<QPointer<QRadioButton>, QPointer<QWidget>>> m_criteria;
};

}  // namespace quorin::assets
