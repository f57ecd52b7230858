#pragma once
// Tfrm_gzczbb "财政专项报表查看": the workbench of the finance special and quarterly report sets.
// The clerk picks a unit in the unit list and a period (the report date, or the year and quarter);
// the unit highlighted (from the opening on) shows its cover and its own tables, "    统   计     "
// the sums of the reporting units below it; the grids can be edited, and "汇总保存" stores the table
// of the page showing as that unit's table of the period. What was typed into the tables is asked
// about before another unit or date replaces them ("否" keeps them, with their unit highlighted).
// The data page lists the unit's stored rows of every table for the report date and edits them in
// place.
//
// Two commands open it: "财政要求专项报表" (the special set: pages 8 and 9 and the year and quarter
// hidden) and "财政季度报表" (the quarterly set: pages 1 to 7, the data page and the buttons
// "提决算数" and "审 核" hidden).

#include <QList>
#include <QMap>
#include <QSet>
#include <functional>

#include "financereports/logic/FinanceSetStore.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class DateInput;
class TemplateGrid;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::financereports {

class StoredLinesModel;

enum class SetMode { Special, Quarterly };

class Tfrm_gzczbb : public ui::Form {
    Q_OBJECT
public:
    Tfrm_gzczbb(const ui::FormContext &context, QWidget *parent, SetMode mode);
    explicit Tfrm_gzczbb(const ui::FormContext &context, QWidget *parent = nullptr)
        : Tfrm_gzczbb(context, parent, SetMode::Special)
    {
    }

    // The main-window commands: 国资年报表 / 财政要求专项报表 and 国资年报表 / 财政季度报表.
    static QString specialCommandName() { return QStringLiteral("N567"); }
    static QString quarterlyCommandName() { return QStringLiteral("N574"); }

    SetMode mode() const { return m_mode; }

    // Tool bar, left to right
    QToolBar *ToolBar1 = nullptr;
    QToolButton *Tool_select = nullptr;    // "    统   计     "
    QToolButton *ToolButton7 = nullptr;    // 提决算数
    QToolButton *ToolButton11 = nullptr;   // 提取管理局报表
    QToolButton *ToolButton13 = nullptr;   // 重新计算
    QToolButton *ToolButton8 = nullptr;    // 审 核
    QToolButton *Tool_save = nullptr;      // 汇总保存
    QToolButton *ToolButton5 = nullptr;    // 导Excel
    QToolButton *ToolButton3 = nullptr;    // 打 印
    QToolButton *ToolButton2 = nullptr;    // 退  出
    // Left panel
    QLineEdit *GET_dwname = nullptr;       // 单位查找：
    QWidget *Panel_date = nullptr;         // 报表日期： and the date
    ui::DateInput *startdate = nullptr;
    QWidget *Panel_jd = nullptr;           // the year and quarter, laid over the date
    QComboBox *com_nd = nullptr;
    QComboBox *com_jd = nullptr;
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose tables show
    // Pages: RzPageControl1 with TabSheet0 .. TabSheet10 in page order
    QTabWidget *RzPageControl1 = nullptr;
    QLabel *Label_qy = nullptr;            // the enterprise page's note
    QComboBox *com_bbmc = nullptr;         // the data page's table names
    ui::DataGrid *DBGrid2 = nullptr;       // the data page's stored rows

    // The grid of a page (pages 0 to 9), its texts as a value, and a value shown in it.
    ui::TemplateGrid *grid(SetPage page) const;
    SetGrid shownGrid(SetPage page) const;
    SetGrids shownGrids() const;
    void showGrid(SetPage page, const SetGrid &grid);
    SetPage activePage() const;
    void setActivePage(SetPage page);

    // The periods: the report date (YYYY-MM-DD) and the year followed by the quarter.
    QString reportDate() const;
    QString quarterlyPeriod() const;
    // The unit list's current unit (dwdm); empty when none.
    QString chosenUnit() const;
    // The unit whose tables the grids hold (dwdm), as a click, a sum, the opening or a date set it:
    // a save stores its table, whatever unit the list moved to since.
    QString shownUnit() const { return m_unit; }

    // The window's steps, as its controls run them.
    void loadSetTemplates();      // every page's layout for the report date
    void showUnitCover();         // the cover of the unit list's current unit
    void sumSets(const QStringList &unitCodes);   // both families' sums into the grids, and the data page
    bool chooseUnit();            // the unit highlighted: its own tables
    void sumBelow();              // "    统   计     ": the reporting units below it
    void saveActivePage();        // "汇总保存"
    void dateChanged();
    void showDataRows();          // the data page filtered on the chosen table name
    // "提决算数": every unit's tables from the final-account package; the pages show the last
    // unit's as the import filled them
    void importFinalAccounts();
    // "打 印" and "导Excel": the page showing into its sheet of the workbook "清查报表", opened for
    // its print preview or saved where the clerk says (nothing for the cover and the data page)
    void printActivePage();
    void exportActivePage();
    // What opens the printed workbook (the desktop's spreadsheet program when not set) and the file
    // the export writes (asked when empty): set by tests.
    std::function<bool(const QString &path)> openWorkbook;
    QString exportPath;

protected:
    void showEvent(QShowEvent *event) override;

private:
    SetMode m_mode;
    bool m_shown = false;
    QMap<SetPage, ui::TemplateGrid *> m_grids;
    QString m_unit;   // whose tables the grids hold
    QString m_shownDate;   // the report date of the tables shown
    QSet<SetPage> m_typedPages;   // the pages typed into since they were shown or saved
    // The stored tables of the chosen unit as the grids' saves find them, by table name.
    QMap<QString, StoredSetTable> m_loaded;
    QList<QVariantMap> m_dataRows;   // the data page's rows of every table
    StoredLinesModel *m_dataModel = nullptr;

    void build();
    QWidget *buildToolBar();
    QWidget *buildUnitPanel();
    void buildPages();
    QWidget *buildDataPage();
    // The tables were shown for a unit or a date: nothing typed into them is unsaved.
    void tablesShownAnew();
    void applyMode();
    // The unit's tables into the grids: the templates, the cover, the sums of `summed`, the data
    // page, and the unit's tables as loaded.
    void showTables(const QString &unit, const QStringList &summed);
    // The data page's rows of the shown unit for the report date.
    void showStoredRows();
    // The tables a save would replace, read again for the shown unit and the periods shown, as the
    // grids' saves take them as loaded.
    void reloadAsLoaded();
    bool saveDataCell(int row, const QString &column, const QString &text);
};

}  // namespace quorin::financereports
