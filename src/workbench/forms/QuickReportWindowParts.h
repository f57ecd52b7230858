#pragma once
// The parts of the quick-report workbench window (Tfrm_gzkb) and the named components they build
// into it: the toolbar, the banner with the period (QuickReportPeriodBar), the line of the current
// unit with the sheets' tabs, the sheet list that pops up over the window and the hint at the
// bottom. The unit list and the sheets are parts of their own (QuickReportUnitPane,
// QuickReportSheetPages) that build into the same components.

#include <QFrame>

#include "workbench/logic/QuickReportUnits.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabBar;
class QTableWidget;
class QToolButton;

namespace quorin::ui {
class DataGrid;
class Form;
}  // namespace quorin::ui

namespace quorin::workbench {

// The window's components by their names.
struct QuickReportWindowWidgets {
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
};

// The toolbar (ToolBar1) with its fourteen buttons, laid into `into`.
void BuildQuickReportToolBar(QWidget *window, QuickReportWindowWidgets &w, QBoxLayout *into);
// Shows or hides a toolbar button (through its action: it may sit in the toolbar's overflow menu).
void ShowTool(QToolButton *button, bool shown);
// The line of the current unit (dwdm, dwname; updwdm and hzdwname kept hidden), the sheets' tabs
// and the notice "正在处理数据" under them, laid into `into`.
void BuildCurrentUnitLine(QWidget *window, QuickReportWindowWidgets &w, QBoxLayout *into);
// The sheet list (Panel9: ListBox1 and its close button BitBtn3) over the window, hidden, and the
// hint at the bottom (Panel3), laid into `into`.
void BuildSheetListAndHint(QWidget *window, QuickReportWindowWidgets &w, QBoxLayout *into);

// The banner (Panel1): the title, the year (ndnow) and quarter (jdnow) boxes, unlocked by "修改"
// and locked again by "确定" (BitBtn1), "时时统计" (CheckBox1), "汇总"/"明细" (RadioButton1/2) and
// the button of the sheet list (BitBtn2).
class QuickReportPeriodBar : public QFrame {
    Q_OBJECT
public:
    QuickReportPeriodBar(ui::Form &form, QuickReportWindowWidgets &w, QWidget *parent);

    // Stands on the quarter nownd marks as current, without a change of the period.
    void showQuarter(const QuarterState &quarter);
    // "修改": the data kinds derived again and the boxes unlocked; "确定": locked again.
    void editOrConfirm();

signals:
    // The year or quarter box changed (not while showQuarter sets them).
    void periodChanged();
    // "确定" locked the boxes on a quarter.
    void periodConfirmed();

private:
    ui::Form &m_form;
    QuickReportWindowWidgets &m_w;
    bool m_setting = false;
};

}  // namespace quorin::workbench
