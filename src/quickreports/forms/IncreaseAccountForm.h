#pragma once
// TFrm_bmc "资产增加明细帐": the increase detail account of the unit clicked in the tree (TreeView1)
// and the units below it. "统计" (SpeedButton1) lists the cards on the books kind by kind with
// their subtotals and the total, within the period when "按登记日期" is ticked, in the order
// chosen; "预览" (SpeedButton3, enabled by the first run) lays out "资产部门总财产账". The own
// unit's account also lists bedding and clothing and prints the using department. "快报导入"
// (SpeedButton2) hands the lines over to the quick report under the year nd and quarter jd.

#include "quickreports/forms/QuickReportHandOver.h"
#include "statistics/forms/StatisticRunForm.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace quorin::ui {
class DateInput;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::quickreports {

class TFrm_bmc : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("国有资产增加明细帐"); }

    TFrm_bmc(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *TreeView1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    ui::DateInput *stardate = nullptr;
    ui::DateInput *enddate = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // 按名称排序
    QRadioButton *RadioButton2 = nullptr;   // 按购入日期排序
    QRadioButton *RadioButton3 = nullptr;   // 按金额排序
    QRadioButton *RadioButton4 = nullptr;   // 按使用部门
    QPushButton *SpeedButton3 = nullptr;
    QuickReportBoxes boxes;   // 年度 nd, 季度 jd

    void TreeView1Click(QTreeWidgetItem *item);
    bool computeStatistics();
    // "快报导入": the run shown into the quick-report folder under the unit it was counted for.
    bool importQuickReport();
    bool previewReport();

protected:
    report::LaidOutDocument document() const override;

private:
    QString m_selected;
    QStringList m_units;
    bool m_ownUnit = false;   // the account shown is the own unit's
};

}  // namespace quorin::quickreports
