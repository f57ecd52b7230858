#pragma once
// Tfrm_gzkb, the quick-report workbench: the quarterly quick reports received from the units
// below, unit by unit and quarter by quarter. The unit list on the left (DBGrid3) is walked down
// ("下  级", a double click) and up ("上  级"), searched by name (cx_dwname, "回车") and clicked to
// choose the current unit; the year and quarter boxes (ndnow, jdnow, unlocked by "修改") choose the
// period; the strip TabControl1 chooses the sheet, also through the sheet list (Panel9). The
// statistics command ("   统  计  ") fills every sheet; "删除单位" removes the unit's quarter;
// the contact sheet is edited and saved; the chosen sheet is previewed and printed.
//
// Opened in one of two modes: "简单查询" (国资快报) or "分析查询" (国资快报数据分析), which adds
// the three tracking sheets. Their pages are laid in by the parts that fill them
// (addTrackingPage), with the commands behind their buttons; so are the steps the statistics
// command runs for them first (addStatisticsStep) and the receive and summary commands behind
// "数据接收" and "数据汇总" (setToolCommand).

#include <QHash>
#include <QPointer>
#include <functional>

#include "ui/forms/Form.h"
#include "workbench/logic/QuickReportSheets.h"
#include "workbench/logic/QuickReportUnits.h"
#include "workbench/logic/WorkbenchState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::workbench {

class QuickReportSummaryWindow;

class Tfrm_gzkb : public ui::Form {
    Q_OBJECT
public:
    // The main-window commands: 国资快报 and 国资快报数据分析 (also the side panel's 快报管理).
    static QString simpleCommandName() { return QStringLiteral("N425"); }
    static QString analysisCommandName() { return QStringLiteral("N426"); }
    // The mode the form opens in: the argument "mode" ("简单查询" or "分析查询").
    static QString modeArgument() { return QStringLiteral("mode"); }

    Tfrm_gzkb(const ui::FormContext &context, QWidget *parent = nullptr);

    const WorkbenchState &state() const { return m_state; }
    bool analysisMode() const { return m_state.mode == WorkbenchMode::Analysis; }
    // The unit list's current row; null when the list is empty.
    const UnitRow *currentListRow() const;
    int currentSheet() const;

    // A tracking sheet's page (by its caption, "清查对比未报单位", "全部清查单位快报报送情况",
    // "省直116个主管厅局报送情况", or its number 12 to 14) in place of its placeholder. The
    // optional commands preview the page and export it ("预  览"/"打  印" and "导EXCEL" on it).
    struct TrackingActions {
        std::function<void()> preview;
        std::function<bool(const QString &path)> exportTo;
    };
    void addTrackingPage(const QString &name, QWidget *page, const TrackingActions &actions = {});
    QWidget *trackingPage(int sheet) const;
    // A step the statistics command runs before it loads the sheets (the tracking sheets' counts).
    void addStatisticsStep(const std::function<void()> &step);
    // What a toolbar button ("ToolButton2", "ToolButton14", "ToolButton11", "Button8") does.
    void setToolCommand(const QString &button, const std::function<void()> &command);

    // The commands, as the buttons run them.
    void computeStatistics();               // 统计
    void DBGrid3CellClick(int row);         // a unit of the list
    void goDown();                          // 下  级
    void goUp();                            // 上  级
    void locateUnits();                     // 回车 or Enter in cx_dwname
    void setUnitPosition();                 // 设置位置
    void editOrConfirmPeriod();             // 修改 / 确定
    void periodChanged();
    void TabControl1Change(int sheet);
    void ListBox1Click(QListWidgetItem *item);
    void toggleFullScreen();                // 全屏浏览 / 退出全屏
    void deleteUnit();                      // 删除单位
    void saveCurrentPage();                 // 保存当前页
    void addRow();                          // 增加行
    void removeRow();                       // 减少行
    void previewPage();                     // 预  览 (and 打  印)
    void exportToExcel();                   // 导EXCEL: asks for the file, then exportTo
    bool exportTo(const QString &path);

    // The rows a sheet's grid shows (sheets 0 and 2 to 11; the summary grid for -1).
    QList<QStringList> sheetRows(int sheet) const;
    QString basicSituationBox(const QString &column) const;

    // unit list
    QTableWidget *DBGrid3 = nullptr;
    QLineEdit *cx_dwname = nullptr;
    QPushButton *btLocate = nullptr;
    QPushButton *btUp = nullptr;
    QPushButton *btDown = nullptr;
    QLabel *Label206 = nullptr;
    QLabel *Label205 = nullptr;
    QLabel *Label207 = nullptr;
    QFrame *Panel12 = nullptr;
    QLabel *Label208 = nullptr;
    QPushButton *btPosition = nullptr;
    // period and current unit
    QComboBox *ndnow = nullptr;
    QComboBox *jdnow = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLineEdit *dwdm = nullptr;
    QLineEdit *dwname = nullptr;
    QLineEdit *updwdm = nullptr;
    QLineEdit *hzdwname = nullptr;
    QLabel *Panel8 = nullptr;
    QFrame *Panel9 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QFrame *banner = nullptr;
    QFrame *unitPanel = nullptr;
    QFrame *bottomPanel = nullptr;
    // toolbar
    QToolButton *ToolButton1 = nullptr, *ToolButton19 = nullptr, *ToolButton5 = nullptr, *ToolButton17 = nullptr,
                *ToolButton18 = nullptr, *ToolButton16 = nullptr, *ToolButton2 = nullptr, *ToolButton14 = nullptr,
                *ToolButton11 = nullptr, *ToolButton10 = nullptr, *Button8 = nullptr, *ToolButton4 = nullptr,
                *ToolButton6 = nullptr, *ToolButton7 = nullptr;
    // sheets
    QTabBar *TabControl1 = nullptr;
    ui::DataGrid *advfmb = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    ui::DataGrid *ADV11ZJ = nullptr, *adv6zj = nullptr, *advaddmx = nullptr, *advmxlose = nullptr, *advbdk = nullptr,
                 *adbearth = nullptr, *advhouse = nullptr, *advjt = nullptr, *advapparatus = nullptr;
    QTableWidget *advuser = nullptr;
    ui::DataGrid *DBBMC = nullptr;

signals:
    // "确定" locked the period boxes on a quarter (the provincial-department sheet shows its columns).
    void periodConfirmed();
    // The window became active again (the provincial-department sheet reads its rows again).
    void windowActivated();

protected:
    bool event(QEvent *event) override;

private:
    WorkbenchState m_state;
    UnitList m_units;
    std::function<UnitList()> m_listSource;   // the query the unit list was opened with
    bool m_fullScreen = false;
    bool m_loading = false;
    QStackedWidget *m_stack = nullptr;
    QHash<int, ui::DataGrid *> m_grids;
    QHash<int, ui::RowsGridModel *> m_models;
    QHash<int, SheetGrid> m_shown;             // what each grid shows
    QHash<int, SheetGrid> m_summaries;         // the summary grid per ledger
    // The unit's contact rows of the period as last loaded (or saved): a save hands them back.
    struct ContactsLoaded {
        QString unit, year, quarter;
        QList<QStringList> rows;
    };
    ContactsLoaded m_contactsLoaded;
    ui::RowsGridModel *m_summaryModel = nullptr;
    QHash<QString, QLineEdit *> m_boxes;       // the basic-situation boxes by column
    QHash<int, QPointer<QWidget>> m_tracking;
    QHash<int, TrackingActions> m_trackingActions;
    QList<std::function<void()>> m_statisticsSteps;
    QHash<QString, std::function<void()>> m_toolCommands;
    QuickReportSummaryWindow *m_summaryWindow = nullptr;   // "数据汇总", made on first use

    void buildWindow();
    // The analysis mode's tracking sheets and the receive and summary commands behind the toolbar.
    void plugTrackingSheets(const QString &ownCode, const QString &ownName);
    void plugReceivingCommands();
    QWidget *buildBasicSituationPage();
    ui::DataGrid *sheetGrid(int sheet, const char *name);
    void showSheetGrid(int sheet, const SheetGrid &grid);
    void showContacts(const SheetGrid &grid);
    void clearSheets();
    void showUnits(const UnitList &list);
    void openUnits(const std::function<UnitList()> &source);
    void makeCurrent(const UnitRow &row);
    void showChosenSheet(bool fromList);
    void updateStatisticsButton();
    void applyMode();
    bool summaryView() const;
    void runTool(const QString &button);
    QList<QStringList> contactRows() const;
    // The program's grid of a tracking sheet's page (adv_qcfmb, DB_HZ116), when it shows one.
    ui::DataGrid *trackingGrid(int sheet) const;
};

}  // namespace quorin::workbench
