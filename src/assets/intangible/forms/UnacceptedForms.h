#pragma once
// The four forms of the statistics of unaccepted assets (menu "未报账报表"), one run frame for all:
//   TFrm_gctj   "未验收资产十一类统计"      eleven classes as of a cut-off date, of the chosen units;
//   TFrm_gcjj   "未验收资产十一类增减表"    eleven classes over a period, of the chosen units;
//   TFrm_gcjj6  "未验收资产六类增减统计"    six classes over a period, every unit the operator may see;
//   TFrm_gcbmb  "未验收资产部门分布情况表"  one row per unit, printed on a 420 × 297 mm page, with
//               the distribution chart: the class statistics' distribution form.
// "统计(&T)" runs the statistic (logic/UnacceptedStatistics.h) under the notice "统计中..." and lists
// the run; "预览(&V)" and "打印(&P)" lay it out (the three class tables only once a run shows rows);
// "退出(&X)" closes the form, whose run goes with it.
//
// The two eleven-class forms carry the unit page on their left ("树型结构": the unit list with
// "上级" and "下级"; "单位名称": the units chosen): the highlighted unit row (the current unit as
// the form opens, then the one clicked or walked to) chooses that unit and every unit below it;
// while none is highlighted "统计" says "请先选择单位". Their heading and page name the unit whose
// figures they show, and another unit chosen takes the figures off the screen.
//
// The eleven-class form as of a date is a design: its names, the first line of its heading, the
// notice while it runs and which cards it counts (the idle-asset form of the industry statistics
// is the same form over the idle cards).

#include <QStringList>

#include "assets/intangible/logic/UnacceptedStatistics.h"
#include "core/data/ScratchRuns.h"
#include "statistics/forms/DistributionForm.h"
#include "statistics/forms/StatisticRunForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quorin::report {
class LaidOutDocument;
}

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::intangible {

struct UnacceptedFormDesign {
    QString objectName;
    QString caption;
    QString heading;    // above "统 计 表" (the table as of a date)
    QString progress;   // the notice while it runs
    CardStateTable cards = UnacceptedTable();
};

class UnacceptedForm : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    enum class Kind { ElevenClass, ElevenClassChanges, SixClassChanges };

    ui::DateInput *optiondate = nullptr;   // "截止时间："
    ui::DateInput *startdate = nullptr;    // "起始时间："
    ui::DateInput *enddate = nullptr;      // "终止时间："
    QTabWidget *PageControl1 = nullptr;
    ui::UnitListPanel *units = nullptr;    // "树型结构"
    QListWidget *CheckListBox1 = nullptr;  // "单位名称"
    QLabel *StB_sbmx = nullptr;
    // The heading's last line ("统 计 表", "未验收资产六类增减表"; none for the eleven-class changes),
    // saying once a run is shown whether it counts the unit alone (本单位) or others with it (含下级单位).
    QLabel *LabelEffect1 = nullptr;

    // "统计(&T)": true when the grid shows the new run.
    bool computeStatistics();
    // "预览(&V)" and "打印(&P)": true when a report was shown or printed.
    bool previewReport();
    bool printReport();
    // The highlighted row of the unit list is chosen, with the units below it.
    void chooseUnit();

    const QStringList &chosenUnits() const { return m_units; }

protected:
    UnacceptedForm(const ui::FormContext &context, QWidget *parent, Kind kind);
    // The table as of a date of the design.
    UnacceptedForm(const ui::FormContext &context, QWidget *parent, const UnacceptedFormDesign &design);
    // The figures left the screen: the total of the status bar goes with them.
    void figuresCleared() override;

private:
    Kind m_kind;
    UnacceptedFormDesign m_design;
    QStringList m_units;     // the chosen units
    QString m_unitCode;      // the unit clicked, which the printed page names
    double m_total = 0;      // the eleven-class table's total
    QString m_first;         // the dates of the run shown
    QString m_second;

    void build();
    QWidget *buildUnitPage(QWidget *parent);
    report::LaidOutDocument document() const override;
};

class TFrm_gctj : public UnacceptedForm {
    Q_OBJECT
public:
    explicit TFrm_gctj(const ui::FormContext &context, QWidget *parent = nullptr);
};

class TFrm_gcjj : public UnacceptedForm {
    Q_OBJECT
public:
    explicit TFrm_gcjj(const ui::FormContext &context, QWidget *parent = nullptr);
};

class TFrm_gcjj6 : public UnacceptedForm {
    Q_OBJECT
public:
    explicit TFrm_gcjj6(const ui::FormContext &context, QWidget *parent = nullptr);
};

class TFrm_gcbmb : public statistics::DistributionForm {
    Q_OBJECT
public:
    explicit TFrm_gcbmb(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::intangible
