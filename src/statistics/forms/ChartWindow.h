#pragma once
// The chart window of the class statistics: a bar chart (ClassBarChart) over the whole window
// and, under it, the bar shape ("图形格式："), random shapes ("<-- 附机图形"), the page buttons
// "第一页(&F)", "前一页(&P)", "下一页(&N)", "最末一页(&L)" where the chart is paged, "打印(&P)" (the
// chart in the upper left quarter of a landscape page), "保存(&S)" (a bitmap twice the chart's size
// with the chart in its upper left quarter) and "退出(&X)". Each chart window is this window with
// its data: its rows, its bars per page, its own options and buttons in the row.

#include <QList>

#include "statistics/forms/ClassBarChart.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QPrinter;
class QPushButton;

namespace quorin::statistics {

struct ChartWindowDesign {
    QString objectName;
    QString caption;
    QString title;            // the chart's title
    int barsPerPage = 0;      // 0: every bar on one page, no page buttons
    QString bitmapName;       // the name "保存" proposes
};

class ChartWindow : public ui::Form {
    Q_OBJECT
public:
    ClassBarChart *DBChart1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CBRandomBar = nullptr;
    // The page buttons; null on a chart of one page.
    QPushButton *BFirstPage = nullptr;
    QPushButton *ButtonPrevious = nullptr;
    QPushButton *ButtonNext = nullptr;
    QPushButton *BLastPage = nullptr;

    // "打印(&P)": asks for the printer, then printOn.
    bool printChart();
    // "保存(&S)": asks for the file, then saveBitmap.
    bool saveChart();
    // The chart in the upper left quarter of a landscape page, inside a 5 % margin.
    void printOn(QPrinter &printer) const;
    // The bitmap file: twice the chart's size, the chart at its size in the upper left quarter.
    bool saveBitmap(const QString &path) const;

protected:
    ChartWindow(const ui::FormContext &context, QWidget *parent, const ChartWindowDesign &design);
    // The row of the window's options and buttons: a window's own go before the page buttons.
    QHBoxLayout *controls() const { return m_controls; }
    // Where a window's own widgets go in controls(): after the shape choice.
    int ownPlace() const { return m_ownPlace; }

private:
    ChartWindowDesign m_design;
    QHBoxLayout *m_controls = nullptr;
    int m_ownPlace = 0;
};

}  // namespace quorin::statistics
