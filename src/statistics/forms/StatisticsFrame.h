#pragma once
// The frame every class statistics form derives from, with a definition of what differs:
//   - the heading across the top (LabelEffect1), "金额：元" and the dates: "截止时间：" (optiondate)
//     or "起始时间："/"终止时间：" (startdate, enddate) with "注：不能跨年度统计";
//   - the unit pane on the left (PageControl1, opening on "树型结构"): "单位名称" with the operator's
//     unit check tree (rz_hzfmb, Button1 "统  计", Button2 "反  选" where defined); "树型结构" with
//     the unit search (Label19 "单位查询", Edit2, Button7 "回车"), "上级"/"下级" and the unit grid
//     (DBGrid3); "其他单位列表" with the chosen summary units to tick (listdwname, its codes in the
//     hidden listdwdm) and their "统  计";
//   - the result grid (DBGrid1), the status line (StB_sbmx) and the buttons "统计(&T)" (BitBtn5),
//     "预览(&V)" (BitBtn4), "打印(&P)" (BitBtn3), "统计图" (BitBtn6, where defined), "退出(&X)" (BitBtn1).
//
// A click on a unit of the grid chooses the units a computation counts: the unit with its
// subordinate units down to eleven levels, kept as the operator's lsh rows (Selection::Lsh), or the
// unit alone as the form's code list (Selection::CodeList). "统  计" of the unit lists computes the
// ticked units. "统计(&T)" begins with the compute prologue (the own unit without a parent code gets
// "上级单位编码不能为空，请填写！" and the unit window, then the computation goes on), shows the
// notice while the generator runs and lists its run. Print and preview lay out the run shown, only
// once it has rows, with the unit line of the unit its figures are of; the heading names that
// unit too, and another unit highlighted in the grid takes the figures off the screen.

#include <QDate>
#include <QHash>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/forms/StatisticRunForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quorin::report {
class LaidOutDocument;
}

namespace quorin::ui {
class DateInput;
class UnitCheckTree;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::statistics {

struct FrameDefinition {
    enum class Dates { AsOf, Period, None };   // None: the form sets its own dates
    enum class Selection { Lsh, CodeList };

    QString objectName;
    QString caption;
    QString heading;
    QString notice;              // the notice's task while the generator runs
    Dates dates = Dates::AsOf;
    QDate start;                 // the period the pickers open on (AsOf: today)
    QDate end;
    Selection selection = Selection::Lsh;
    bool unitSearch = true;
    bool unitLists = true;
    QString listsButton = QStringLiteral("Button4");   // the lists' "统  计"
    bool invertButton = false;   // "反  选" on the check tree tab
    bool hideComputeOnTreeTab = false;
    bool chartButton = false;
    bool stopWithoutUpperCode = false;   // the prologue's unit window ends the run (else it goes on)
    QStringList fields;          // the result grid's columns, in order
    QHash<QString, QString> captions;
};

class StatisticsFrame : public StatisticRunForm {
    Q_OBJECT
public:
    QLabel *LabelEffect1 = nullptr;
    QLabel *StB_sbmx = nullptr;
    QTabWidget *PageControl1 = nullptr;
    ui::UnitCheckTree *rz_hzfmb = nullptr;
    ui::UnitListPanel *units = nullptr;   // DBGrid3, BitBtn20, BitBtn21
    QLineEdit *Edit2 = nullptr;
    QListWidget *listdwname = nullptr;
    QListWidget *listdwdm = nullptr;
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn6 = nullptr;

    // "统计(&T)" over the units chosen last (the lsh rows, or the code list): true when the grid
    // shows the new run. On the unit grid's page the highlighted unit is the chosen one, clicked or
    // not (the grid opens with the current unit highlighted).
    bool computeStatistics();
    // "预览(&V)", "打印(&P)": true when a page was shown or printed.
    bool previewReport();
    bool printReport();
    // A click on a unit of the grid.
    void DBGrid3CellClick();
    // "回车" of the unit search.
    void locateUnits();
    // "统  计" of the unit lists: the ticked units.
    bool listsCompute();
    // "统  计" of the unit tree ("单位名称"): the ticked units.
    bool treeCompute();

    const FrameDefinition &definition() const { return m_definition; }

protected:
    StatisticsFrame(const ui::FormContext &context, QWidget *parent, const FrameDefinition &definition);

    // The generator: computes for the units over the form's dates into `run` (the run shown, which
    // the new one replaces) and returns the list of the new run. Called inside run().
    virtual ListQuery compute(const UnitChoice &units, ScratchRun &run) = 0;
    // After a computation was listed (the status line, say).
    virtual void computed() {}
    // The figures left the screen: the status line goes with them.
    void figuresCleared() override;

    // The dates of the pickers as "YYYY-MM-DD".
    QString asOfText() const;
    QString startText() const;
    QString endText() const;
    // The unit clicked last in this form's grid (empty before a click).
    QString clickedUnit() const { return m_clicked; }

private:
    FrameDefinition m_definition;
    QString m_clicked;        // the unit clicked last
    QStringList m_codeList;   // the code list of a code-list selection
    QStringList m_choiceUnits;   // the units chosen last: the grid's unit, or the units ticked
    int m_gridPage = 0;       // the unit grid's page of the pane

    void build();
    // Makes the unit a click chose the chosen one (its lsh rows, or the code list); false when the
    // grid has no unit.
    bool chooseUnit(const QString &code);
    QWidget *buildUnitPane(QWidget *parent);
    void showStep();
    bool computeFor(const UnitChoice &units, const QStringList &unitCodes);
};

}  // namespace quorin::statistics
