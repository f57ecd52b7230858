#pragma once
// The form every industry table shares: the unit panel of the query forms on the left (a page
// "树形结构": the unit list with its search and levels, the highlighted unit with the units below
// it being the window's chosen units), the result grid over the run shown, and the period, the
// scope box and the buttons. "统计" runs the table's generator over the window's chosen units,
// under the notice, and asks for a unit ("请先选择单位") while the list highlights none; the
// banner names the unit the figures are of, and another unit chosen takes them off the screen.
// Preview and print show the page of the run once the grid shows rows, its unit line that of the
// figures. A table's form gives its names and texts as a design and implements compute() and
// document().

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "statistics/forms/StatisticRunForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::assetuse {
class UnitSelectionPanel;
}

namespace quorin::industry {

struct IndustryFormDesign {
    enum class Action { Compute, Preview, Print, Close };
    struct Button {
        QString name;      // "BitBtn5"
        QString caption;   // "统计(&T)"
        Action action;
    };
    struct Dates {
        QString startName = QStringLiteral("startdate");
        QString endName = QStringLiteral("enddate");
        QString startLabel = QStringLiteral("起始时间：");
        QString endLabel = QStringLiteral("终止时间：");
        QString startCaption = QStringLiteral("起始时间");   // what a refusal calls the picker
        QString endCaption = QStringLiteral("终止时间");
        QString heading;   // a red heading before the pickers ("统计时间："); empty: none
        QString note;      // a red note after them ("注：不能跨年度统计"); empty: none
        QDate start;       // what the pickers open on
        QDate end;
    };

    QString objectName;
    QString caption;
    QString banner;               // the heading at the top
    QString pageHeading;          // the page's title where it is written otherwise (empty: the banner)
    QStringList bannerNotes;      // beside the banner ("金额：元", "单位：" "（万元）")
    QStringList gridNotes;        // red notes under the grid
    Dates dates;
    bool allUnitsBox = false;     // tj_all "全部统计", checked as the form opens
    QList<Button> buttons = RunButtons();
    bool buttonsAtBottom = false; // under the grid, else in the group at the right
    bool upperCodePrologue = false;   // "上级单位编码不能为空，请填写！" and the unit window before a run (it goes on)
    QString gridName = QStringLiteral("DBGrid1");
    QStringList fields;           // the result grid's columns, in order
    QHash<QString, QString> captions;
    QStringList amountFields;     // shown with two decimals
    bool groupedAmounts = false;  // and with their thousands set apart
    QString notice;               // the notice's task while the generator runs

    // "统计(&T)" BitBtn5, "预览(&V)" BitBtn4, "打印(&P)" BitBtn3, "退出(&X)" BitBtn1.
    static QList<Button> RunButtons();
    // This year: 1 January and 31 December.
    static Dates ThisYear();
};

class IndustryTableForm : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    ~IndustryTableForm() override;

    QTabWidget *PageControl1 = nullptr;   // the page "树形结构"
    QLabel *LabelEffect1 = nullptr;       // the banner
    QCheckBox *tj_all = nullptr;          // null without the scope box
    ui::DateInput *startdate = nullptr;   // named by the design
    ui::DateInput *enddate = nullptr;

    assetuse::UnitSelectionPanel *unitPanel() const { return m_units; }
    // The unit the window chose (the one highlighted); empty when none is.
    const QString &clickedUnit() const { return m_clicked; }

    // "统计": true when the grid shows the new run.
    bool runStatistics();
    bool previewReport();
    bool printReport();

protected:
    IndustryTableForm(const ui::FormContext &context, QWidget *parent, const IndustryFormDesign &design);

    // Runs the table's generator into the run (inside the form's run(): a Refusal is shown as a
    // notice) and returns the run's list.
    virtual ListQuery compute(ScratchRun &run) = 0;
    // After a run was listed, its notice gone (a word on what the run found).
    virtual void computed() {}

    // The pickers' dates as "YYYY-MM-DD"; a Refusal naming the picker when one holds no date.
    QString startText() const;
    QString endText() const;
    // The scope box: checked (or absent) counts every chosen unit.
    bool allUnits() const;
    const IndustryFormDesign &design() const { return m_design; }

private:
    IndustryFormDesign m_design;
    assetuse::UnitSelectionPanel *m_units = nullptr;
    QString m_clicked;

    QWidget *buildSide();
};

}  // namespace quorin::industry
