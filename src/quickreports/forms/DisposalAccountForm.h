#pragma once
// Tfrm_hzgzcz "国有资产处置情况明细表" (the command "国有资产减少明细帐"): the disposal detail account.
// A click on a unit of the tree (TreeView1) chooses it and lists it with the units below it in
// the unit list (CheckListBox1); "统计" (BitBtn4, on the tree page) lists the disposals of the
// unit clicked, "统  计" (Button1) those of every unit ticked. Both result pages (DBGrid1 "处置明细",
// DBGrid2 "处置明细统计对比") show the run, of one kind with "处置方式:" ticked. "预览" lays out
// the mxlose rows of the units of the last statistics under the year of the period. "快报导入"
// (Button4) hands the run's lines over to the quick report under the year nd and quarter jd.

#include "core/data/ListQuery.h"
#include "quickreports/forms/DisposalOrderButtons.h"
#include "quickreports/logic/DisposalDetails.h"
#include "quickreports/forms/QuickReportHandOver.h"
#include "statistics/forms/StatisticRunForm.h"
#include "ui/units/UnitPane.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::quickreports {

class Tfrm_hzgzcz : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("国有资产减少明细帐"); }

    Tfrm_hzgzcz(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *datestart = nullptr;
    ui::DateInput *dateend = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    ui::UnitPane *PageControl1 = nullptr;   // the unit pane: CheckListBox1, TreeView1
    QTabWidget *PageControl2 = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    ui::UnitCheckTree *TreeView1 = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QuickReportBoxes boxes;   // 年度 nd, 季度 jd
    // The heading, saying once a run is shown whether it counts the unit alone (本单位) or others
    // with it (含下级单位).
    QLabel *LabelEffect1 = nullptr;

    void TreeView1Click(QTreeWidgetItem *item);
    // "统计": the unit clicked; "统  计": the units ticked. True when the grids list the run.
    bool computeClickedUnit();
    bool computeTickedUnits();
    // "Excel导入": asks for the workbook, then importSheet.
    void importExcel();
    // Adds the disposal lines of the workbook to mxlose; the number added, or -1 when refused.
    int importSheet(const QString &path);
    // "快报导入": the run shown into the quick-report folder under the unit clicked when it was counted.
    bool importQuickReport();
    // "预览": true when a page was shown.
    bool previewReport();

protected:
    report::LaidOutDocument document() const override;
    // The account left the screen: the units' comparison and the page's rows go with it.
    void figuresCleared() override;

private:
    DisposalOrderButtons m_order;
    QString m_selected;         // the unit clicked
    QString m_countedUnit;      // the unit clicked when the account shown was counted
    QStringList m_reportUnits;  // the units of the last statistics
    QString m_year;             // of its period
    ui::SqlGridModel *m_compare = nullptr;
    ListQuery m_reportRows;

    bool compute(const QStringList &units);
};

}  // namespace quorin::quickreports
