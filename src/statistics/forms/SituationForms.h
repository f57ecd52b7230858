#pragma once
// The two tables of the whole database over a period, without a unit pane:
//   TFrm_tj    "固定资产基本情况表": the fixed-asset figures of the basic situation table in 28 boxes
//              (Edit11 ... Edit47) the clerk may overwrite; "统计" fills them, "清屏" empties them,
//              "预览"/"打印" print the boxes as they stand (A3 portrait). Nothing is stored.
//   TFrm_gzbd  "固定资产变动情况表": the eleven-class change table (gzbdb) listed in SGrid1; "清屏"
//              empties the grid only, so the page still shows the last run.
// The end date is today when the form opens; the start date opens on the first day of this year.

#include <QHash>

#include "statistics/forms/StatisticRunForm.h"
#include "ui/forms/Form.h"

class QLabel;
class QLineEdit;

namespace quorin::ui {
class DateInput;
}

namespace quorin::statistics {

class TFrm_tj : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_tj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产基本情况表"); }

    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    // The figure box of a row (11 ... 47), null for a row without one.
    QLineEdit *box(int row) const { return m_boxes.value(row); }

    // "统计": true when the boxes show the new figures.
    bool computeStatistics();
    // "清屏"
    void ClearFigures();
    // "预览", "打印"
    void previewReport();
    bool printReport();

private:
    QHash<int, QLineEdit *> m_boxes;
    QMap<int, QString> shownFigures() const;
    // The printed table of the boxes as they stand, made by the current unit.
    report::LaidOutDocument document();
};

class TFrm_gzbd : public StatisticRunForm {
    Q_OBJECT
public:
    explicit TFrm_gzbd(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十一类变动情况表"); }

    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *Ed_jbr1 = nullptr;
    // The heading, saying once a run is shown that it takes in every unit the operator may see (含下级单位).
    QLabel *LabelEffect1 = nullptr;

    bool computeStatistics();
    void clearScreen();
    bool previewReport();
    bool printReport();

protected:
    report::LaidOutDocument document() const override;

private:
    QString m_start;   // the period of the run shown
    QString m_end;
};

}  // namespace quorin::statistics
