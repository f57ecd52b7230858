#pragma once
// TFrm_zc16tj "十一类资产比较图": the rows of an eleven-class holdings run (gz16tj) as bars, three
// to a page, the total row included: page buttons, the bar shape ("图形格式："), random shapes
// ("<-- 附机图形"), a colour per bar and for the legend picked by clicking them, printing into the
// upper left quarter of a landscape page, and saving as a bitmap twice the chart's size with the
// chart in its upper left quarter. The opener names the run in the argument "run"; without one the
// window draws the operator's latest run. The rows are read again at every activation.

#include <QList>

#include "statistics/forms/ClassBarChart.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QPrinter;

namespace quorin::statistics {

class TFrm_zc16tj : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_zc16tj(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("十一类图形分析"); }
    static QString runArgument() { return QStringLiteral("run"); }

    ClassBarChart *DBChart1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CBRandomBar = nullptr;

    // Reads the run's rows and draws them.
    bool refresh();
    // "打印(&P)": asks for the printer, then printOn.
    bool BitBtn2Click();
    // "保存(&S)": asks for the file, then saveBitmap.
    bool BitBtn3Click();
    // The chart in the upper left quarter of a landscape page, inside a 5 % margin.
    void printOn(QPrinter &printer) const;
    // The bitmap file: twice the chart's size, the chart at its size in the upper left quarter.
    bool saveBitmap(const QString &path) const;

private:
    void build();
};

}  // namespace quorin::statistics
