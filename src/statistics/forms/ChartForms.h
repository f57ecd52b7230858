#pragma once
// The distribution charts, in the class statistics' chart window (ChartWindow.h): bar charts of a
// run of sums, one bar per row. TFrm_tjt (Frm_tjt.h) charts a distribution over units;
//   TFrm_jftj  "仪器设备经费来源统计图": value by funding source, equipment or buildings;
//   TFrm_bmtj  "仪器设备部门分部图": by unit, equipment, furniture, buildings or the rooms of a use,
//              six bars to a page;
//   TFrm_fxtj  "仪器设备使用方向统计图": buildings by use.
// The last three open empty and chart their sums (logic/DistributionCharts.h) at "统计(&T)" under
// the busy cursor; the command that opens one names its mode and caption. Their options say what
// a bar measures, and "统计" charts what the options say when it is clicked.

#include <QList>

#include "core/data/ScratchRuns.h"
#include "statistics/logic/DistributionCharts.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/forms/ChartWindow.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quorin::statistics {

// The base of the charts that compute their own sums into zcfxtj.
class SumsChartForm : public ChartWindow {
    Q_OBJECT
public:
    ~SumsChartForm() override;

    QPushButton *BitBtn4 = nullptr;   // "统计(&T)"
    // "统计(&T)": true when the chart shows the new sums.
    bool computeStatistics();
    ChartAssets assets() const { return m_assets; }

protected:
    SumsChartForm(const ui::FormContext &context, QWidget *parent, const QString &objectName, const QString &caption,
                  int barsPerPage, ChartAssets assets);
    // Writes the chart's sums as a new run replacing `run`.
    virtual void runSums(const UnitScope &scope, ScratchRun &run) = 0;
    QRadioButton *option(const char *objectName, const QString &text, bool checked);

private:
    ChartAssets m_assets;
    ScratchRun m_run;
};

class TFrm_jftj : public SumsChartForm {
    Q_OBJECT
public:
    // caption: the window's caption and the chart's title
    TFrm_jftj(const ui::FormContext &context, QWidget *parent, ChartAssets assets, const QString &caption);

protected:
    void runSums(const UnitScope &scope, ScratchRun &run) override;
};

class TFrm_bmtj : public SumsChartForm {
    Q_OBJECT
public:
    // quantityText: the caption of RadioButton2 (数量, 建筑面积 or 使用面积)
    TFrm_bmtj(const ui::FormContext &context, QWidget *parent, ChartAssets assets, const QString &caption,
              const QString &quantityText);

    QRadioButton *RadioButton1 = nullptr;   // the value
    QRadioButton *RadioButton2 = nullptr;   // the quantity, or the area
    QWidget *Panel2 = nullptr;              // rooms: the use and which area
    QComboBox *roomuse = nullptr;
    QRadioButton *RadioButton3 = nullptr;   // 使用面积
    QRadioButton *RadioButton4 = nullptr;   // 建筑面积

protected:
    void runSums(const UnitScope &scope, ScratchRun &run) override;
};

class TFrm_fxtj : public SumsChartForm {
    Q_OBJECT
public:
    TFrm_fxtj(const ui::FormContext &context, QWidget *parent, const QString &caption, const QString &valueText,
              const QString &areaText);

    QRadioButton *RadioButton1 = nullptr;   // the value
    QRadioButton *RadioButton2 = nullptr;   // the floor area

protected:
    void runSums(const UnitScope &scope, ScratchRun &run) override;
};

}  // namespace quorin::statistics
