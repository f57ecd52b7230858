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
#include "workbench/forms/QuickReportSheetPages.h"
#include "workbench/forms/QuickReportWindowParts.h"
#include "workbench/logic/QuickReportSheets.h"
#include "workbench/logic/QuickReportUnits.h"
#include "workbench/logic/WorkbenchState.h"

class QListWidgetItem;

namespace quorin::ui {
class UnitFigures;
}

namespace quorin::workbench {

class QuickReportSummaryWindow;
class QuickReportUnitPane;

class Tfrm_gzkb : public ui::Form, public QuickReportWindowWidgets {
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
    using TrackingActions = QuickReportSheetPages::TrackingActions;
    void addTrackingPage(const QString &name, QWidget *page, const TrackingActions &actions = {});
    QWidget *trackingPage(int sheet) const;
    // A step the statistics command runs before it loads the sheets (the tracking sheets' counts).
    void addStatisticsStep(const std::function<void()> &step);
    // What a toolbar button ("ToolButton2", "ToolButton14", "ToolButton11", "Button8") does.
    void setToolCommand(const QString &button, const std::function<void()> &command);

    // The commands, as the buttons run them.
    void computeStatistics();               // 统计
    bool DBGrid3CellClick(int row);         // a unit of the list
    void periodChanged();
    void TabControl1Change(int sheet);
    void ListBox1Click(QListWidgetItem *item);
    void toggleFullScreen();                // 全屏浏览 / 退出全屏
    void deleteUnit();                      // 删除单位
    void saveCurrentPage();                 // 保存当前页
    void previewPage();                     // 预  览 (and 打  印)
    void exportToExcel();                   // 导EXCEL: asks for the file, then exportTo
    bool exportTo(const QString &path);
    // The unit list on the logged-in unit's own row.
    void showOwnUnits();

    // The rows a sheet's grid shows (sheets 0 and 2 to 11; the summary grid for -1).
    QList<QStringList> sheetRows(int sheet) const;
    QString basicSituationBox(const QString &column) const;

signals:
    // "确定" locked the period boxes on a quarter (the provincial-department sheet shows its columns).
    void periodConfirmed();
    // The window became active again (the provincial-department sheet reads its rows again).
    void windowActivated();

protected:
    bool event(QEvent *event) override;

private:
    WorkbenchState m_state;
    bool m_fullScreen = false;
    QuickReportPeriodBar *m_period = nullptr;
    QuickReportUnitPane *m_units = nullptr;
    ui::UnitFigures *m_figures = nullptr;   // the current unit, whose figures the sheets show
    QuickReportSheetPages *m_pages = nullptr;
    // The unit's contact rows of the period as last loaded (or saved): a save hands them back.
    struct ContactsLoaded {
        QString unit, year, quarter;
        QList<QStringList> rows;
    };
    ContactsLoaded m_contactsLoaded;
    QList<std::function<void()>> m_statisticsSteps;
    QHash<QString, std::function<void()>> m_toolCommands;

    void buildWindow();
    void makeCurrent(const UnitRow &row);
    // The period of the year and quarter boxes into the state.
    void takePeriod();
    void showChosenSheet(bool fromList);
    void updateStatisticsButton();
    void applyMode();
    bool summaryView() const;
    void runTool(const QString &button);
};

}  // namespace quorin::workbench
