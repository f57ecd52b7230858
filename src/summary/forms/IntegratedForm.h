#pragma once
// The frame of the integrated-management forms across units: one asset category over the units
// the operator picks (the unit list's unit with every unit below it, or the units checked in his
// unit tree, kept as his rows of lsh), a condition panel built from the category's definition,
// the detail list with its saved columns, the per-unit comparison, its bar chart four units a
// page, the totals in the status bar, the printed list, the grid print and the spreadsheet export.
// A category's form is its definition (summary/logic/IntegratedQueries.h) and the views it shows;
// what a category does beyond that it adds on the hooks below.

#include <QHash>
#include <QKeySequence>

#include "assets/common/forms/QueryFormBase.h"
#include "summary/logic/IntegratedQueries.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace quorin::ui {
class ChartView;
}

namespace quorin::assets {
class UnitPicker;
}

namespace quorin::summary {

// What a category's form shows around its detail list.
struct IntegratedViews {
    QString detailTab;          // the tab captions; an empty one: no such view
    QString comparisonTab;
    QString chartTab;
    bool unitTree = true;       // the picker's page "单位列表" with the operator's unit tree
    bool conditionPanel = true;
    QString clearCaption = QStringLiteral("清空条件");
    QStringList clearedInputs;  // the inputs the clear command empties
    QString noticeText;         // the progress notice while the list's unit is chosen; empty: none
    bool hidesPanelAfterQuery = false;
};

class IntegratedForm : public assets::QueryFormBase {
    Q_OBJECT
public:
    assets::UnitPicker *PageControl1 = nullptr;   // "树形结构" and "单位列表"
    QLabel *Panel10 = nullptr;                    // "合计户数：" under the unit list
    QGroupBox *Panel3 = nullptr;                  // the condition panel "条件设置："
    QComboBox *cx_type = nullptr;                 // the price operator
    QLineEdit *cx_price = nullptr;                // the price
    QCheckBox *CheckBox2 = nullptr;               // "机动车辆"
    QLabel *Label18 = nullptr;                    // the names the motor-vehicle box leaves out
    QList<QRadioButton *> orderButtons;           // "结果排序："
    QTabWidget *PageControl2 = nullptr;           // the views
    ui::DataGrid *DBGrid2 = nullptr;              // the comparison (null without one)
    ui::ChartView *DBChart1 = nullptr;            // the chart (null without one)
    QLabel *StB_sb = nullptr;                     // the status bar
    QGroupBox *Pan_listcaption = nullptr;         // " 打印字段"
    QListWidget *CheckListBox1 = nullptr;

    // The condition input of that name (null when the panel has none).
    QWidget *conditionInput(const QString &input) const { return m_inputs.value(input); }
    // Its text as the criteria read it.
    QString conditionText(const QString &input) const;

    // "  查 询  ": the unit list's unit with every unit below it becomes the selection.
    bool chooseListUnit();
    // "查 询" under the unit tree: the checked units become the selection.
    bool chooseCheckedUnits();
    // "开始查询": the totals, the detail and the comparison of the selection and the conditions.
    bool startQuery();
    // The clear command of the panel.
    void clearConditions();
    // A click on a unit of the unit list.
    bool showClickedUnit();
    // "预览" and "打印" of the printed list; "动态预览" of the grid print.
    bool previewList();
    bool printList();
    bool printGrid();
    // "动态设置": the column chooser.
    void showColumnChoice();
    // "导Excel" into the file: every column's title, hidden ones too, then each row as text.
    bool exportTo(const QString &path);

    // The chart: four units a page.
    int chartPageCount() const;
    int chartPage() const;
    QStringList chartCategories() const;
    bool saveChart(const QString &path);
    // "打印(&P)" of the chart: the page as it stands, on landscape paper.
    bool printChart();

    const IntegratedTotals &totals() const { return m_totals; }

protected:
    IntegratedForm(const ui::FormContext &context, QWidget *parent, const QString &objectName, const QString &title,
                   const IntegratedDesign &design, const IntegratedViews &views);

    const IntegratedDesign &design() const { return m_design; }
    // Another definition for the form's lists (a category of several kinds, picked by the
    // operator): its columns, comparison and saved layout; both lists close.
    void setDesign(const IntegratedDesign &design, bool onlyListed);
    const IntegratedViews &views() const { return m_views; }

    // Builds the form: the tool row, the unit picker, the panel, the views, the status bar.
    void build(const QList<Tool> &tools);

    // The input of a condition; a date input for dates, a line edit otherwise.
    virtual QWidget *makeConditionInput(const ConditionField &field, QWidget *parent);
    // Widgets beside an input (a picker's button); none by default.
    virtual QWidget *conditionExtras(const ConditionField &field, QWidget *parent);
    // The criteria as the panel holds them; the kind's filter added by the category.
    virtual IntegratedCriteria criteria() const;
    // The kind's filter of the category (equipment); none by default.
    virtual SqlCondition classFilter() const { return {}; }
    // After the detail list opened (the saved layout applied): a category's own column switches.
    virtual void detailOpened() {}
    // The single-unit view of the clicked unit; by default its cards and totals, the comparison
    // and the chart left as they were.
    virtual bool openUnit(const QString &unitCode);
    // After the queries: the panel hides or stays.
    virtual void queryDone();
    // The status text of the totals, after a query and (hover) while the mouse moves over the
    // detail; by default QueryStatusText and HoverStatusText.
    virtual QString statusText(const IntegratedTotals &totals, bool hover) const;

    // Opens the detail with the list, reads the totals and shows them with the text made of them.
    bool openDetail(const ListSource &list, const std::function<IntegratedTotals(const UnitScope &)> &totals,
                    const std::function<QString(const IntegratedTotals &)> &text);
    // A picker (a tool window) shown under the button that opens it, inside the form's room.
    void showPicker(QWidget *picker, QWidget *anchor);
    // The tools of a list over the chosen units, after the unit choice: "预览" (the preview given),
    // "打印", "动态设置", "动态预览", "导Excel" (suggesting the title) and "退出".
    QList<Tool> listTools(const std::function<void()> &preview, const QString &exportTitle);
    // A shortcut of the form.
    void addShortcut(const QKeySequence &keys, const std::function<void()> &handler);
    // "导Excel": asks where (suggesting the title) and exports; nothing while the list is empty.
    void askAndExport(const QString &title);
    // The printed list of a definition (the form's own, or a variant of it) over the detail.
    bool showList(const IntegratedDesign &design, bool print);

    // Opens the detail again as it was opened last (after a card changed or went).
    bool reopenDetail();
    // Opens the comparison (and the chart over it).
    bool openComparison(const ListSource &list);
    void setStatusText(const QString &text);
    // The detail list's unit column values (for the printed unit line).
    QStringList listedUnits() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IntegratedDesign m_design;
    IntegratedViews m_views;
    QHash<QString, QWidget *> m_inputs;
    IntegratedTotals m_totals;
    bool m_totalsRead = false;
    ListSource m_lastList;
    std::function<IntegratedTotals(const UnitScope &)> m_lastTotals;
    std::function<QString(const IntegratedTotals &)> m_lastText;

    QGroupBox *buildConditionPanel();
    QWidget *buildViews();
    void fillChart();
};

}  // namespace quorin::summary
