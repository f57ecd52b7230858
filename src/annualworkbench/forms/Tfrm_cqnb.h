#pragma once
// The annual-report workbench "岭东省直行政事业单位国有资产年度报表": one unit of the report year at
// a time, chosen in the unit list or the unit tree on the left; the cover and the pages the other
// parts of the workbench build, all reloaded for the shown unit by one loading dispatcher; the
// temporary summary unit of the tree's checked units. The unit highlighted in the list is the
// unit shown: a click or a key on another reloads the pages, and the prints and commands take the
// unit the pages were loaded for.

#include <QList>
#include <functional>
#include <memory>

#include "annualworkbench/forms/ReportOperations.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "core/data/SharedQuery.h"
#include "ui/forms/Form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class TjfmNotice;
}

namespace quorin::ui {
class DataGrid;
class HighlightedUnit;
class UnitFigures;
class TemplateGrid;
}  // namespace quorin::ui

namespace quorin::annualworkbench {

class WorkbenchUnitModel;

// What a window of the workbench's make shows besides the unit panel, the cover and the navigation
// they all share: the annual-report workbench itself, or a sister window over the same annual data
// with pages, commands and a tree of its own.
struct WorkbenchKind {
    QString objectName;
    QString title;
    std::function<QList<WorkbenchPage *>(WorkbenchHost &, QWidget *)> pages;
    // Its commands; one without `run` is a menu item that carries no command.
    std::function<QList<WorkbenchAction>()> actions;
    // The annual report's own parts: the tabs the year shows or renames, the unit- and asset-status
    // boxes, 其他设备, the query panel and 资产分析情况报告. Without them the query list keeps its
    // result panel only, for the grid tools' subtotals.
    bool annualReport = true;
    // The tree lists each node's children by their finance code yl2, which begins their text.
    bool treeByFinanceCode = false;
    // The temporary summary unit sums the operating-asset summary sheet too.
    bool operatingAssetSummary = false;
    // 报表操作's pages: the window's printed set and workbook over its tabs.
    SetTables reportSet;
};

class Tfrm_cqnb : public ui::Form, public WorkbenchHost {
    Q_OBJECT
public:
    explicit Tfrm_cqnb(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_cqnb() override;

    static QString commandName() { return QStringLiteral("N20081"); }
    // The workbench's own pages, commands and tree.
    static WorkbenchKind annualKind();

    // WorkbenchHost
    using ui::Form::context;
    ui::FormContext &context() override { return m_hostContext; }
    using QWidget::window;
    QWidget *window() override { return this; }
    QString year() const override { return m_year; }
    ShownUnit shownUnit() const override;
    ViewFilters filters() const override;
    void reload() override;
    void requeryUnits() override;
    int saveCheckedTopUnits() override;
    ScratchRun &chosenUnits() override { return ui::Form::chosenUnits(); }
    QueryList *queryList() override { return m_queryList.get(); }
    void showStep(const QString &text) override;

    // Unit panel
    QComboBox *sb_years = nullptr;
    QLineEdit *select_dw = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *BitBtn6 = nullptr;   // 上级
    QPushButton *BitBtn7 = nullptr;   // 下级
    QLabel *Label32 = nullptr;
    QLabel *Label2 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    ui::DataGrid *DBGrid3 = nullptr;
    QTreeWidget *rz_hztree = nullptr;
    QCheckBox *ch_xzhz = nullptr;
    QPushButton *BitBtn2 = nullptr;
    // Tool bar
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton13 = nullptr;
    QToolButton *ToolButton15 = nullptr;
    QToolButton *tool_toword = nullptr;
    QToolButton *ToolButton7 = nullptr;
    QToolButton *ToolButton10 = nullptr;
    QComboBox *date_types = nullptr;
    QCheckBox *chk_allzc = nullptr;
    QComboBox *date_dwzair = nullptr;
    QComboBox *date_sjzair = nullptr;
    // Pages
    QTabWidget *PageControl1 = nullptr;
    ui::TemplateGrid *adv_fmb = nullptr;
    ui::TemplateGrid *adv_jcjy_fmb = nullptr;
    QPushButton *BitBtn15 = nullptr;   // the cover's scans
    QFrame *Pan_hint = nullptr;
    QProgressBar *Pro_prosen = nullptr;
    QFrame *ToolWindow971 = nullptr;

    SharedQuery &units() { return m_units; }
    QList<WorkbenchPage *> pages() const { return m_pages; }
    // The tree item of a unit code, null when not shown (yet).
    QTreeWidgetItem *treeItem(const QString &code) const;

    // The steps of the window, as its buttons run them.
    void openYear(const QString &year);
    void listClicked(int row);
    void drillDown();
    void drillUp();
    void searchUnits();
    void showTreeUnit(QTreeWidgetItem *item);
    void expandTreeItem(QTreeWidgetItem *item);
    void makeTemporarySummary();
    void saveAttachment();

protected:
    Tfrm_cqnb(const ui::FormContext &context, WorkbenchKind kind, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WorkbenchKind m_kind;
    ui::FormContext m_hostContext;
    SharedQuery m_units;
    WorkbenchUnitModel *m_model = nullptr;
    ui::HighlightedUnit *m_choice = nullptr;   // the list's unit chosen
    ui::UnitFigures *m_figures = nullptr;      // the unit whose figures the pages show
    ShownUnit m_shownUnit;   // the unit whose figures the pages show, as the list held it then
    QWidget *m_unitPanel = nullptr;
    QLabel *m_hintText = nullptr;
    ui::TjfmNotice *m_notice = nullptr;   // the progress form while the dispatcher loads
    QString m_year;
    bool m_opened = false;
    QList<WorkbenchPage *> m_pages;
    std::unique_ptr<QueryList> m_queryList;
    QList<WorkbenchAction> m_actions;
    QList<QPair<QToolButton *, WorkbenchAction>> m_barButtons;
    QMenu *m_toolMenu = nullptr;
    QAction *m_wordAction = nullptr;   // tool_toword on the tool bar

    void buildUnitPanel(QWidget *panel);
    void buildToolBar();
    void buildPages();
    void buildActionMenus();
    void loadGridTemplates();
    void showCover();
    void showCounts();
    void afterStep();
    // The unit the list highlights, as it holds it now.
    ShownUnit listedUnit() const;
    // Another unit highlighted (a click, the keys): its figures on every page.
    void showChosenUnit();
    void clearEveryPage();
    void runAction(const WorkbenchAction &action);
    bool actionEnabled(const WorkbenchAction &action) const;
    void enableMenuItems(QMenu *menu);
    void setTabShown(const QString &pageName, bool shown);
};

}  // namespace quorin::annualworkbench
