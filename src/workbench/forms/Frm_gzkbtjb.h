#pragma once
// Tfrm_gzkbtjb "国有资产快报统计表": the unit highlighted in the unit library (the list on the left,
// with "上级", "下级" and "快速定位") and a period; "统计" computes the unit's eleven- and six-class
// increase/decrease tables from its cards and lists them beside those it reported for the quarter
// of the end date, with the detail lists behind them, until another unit is highlighted. "预览"
// and "打印" print the page shown, naming the unit counted.

#include "core/data/ListQuery.h"
#include "ui/forms/Form.h"
#include "workbench/logic/PrefectureStatistics.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class DateInput;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::workbench {

class Tfrm_gzkbtjb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("地市快报统计"); }

    explicit Tfrm_gzkbtjb(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_gzkbtjb() override;

    QLineEdit *select_dw = nullptr;
    ui::UnitListPanel *units = nullptr;   // DBGrid3, BitBtn6 "上级", BitBtn7 "下级"
    ui::UnitFigures *figures = nullptr;   // the unit whose figures the pages hold
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTabWidget *PageControl2 = nullptr;   // 十一类增减表: 国资增减, 快报增减
    QTabWidget *PageControl3 = nullptr;   // 六类增件表
    ui::DataGrid *q_s_11zj = nullptr;
    ui::DataGrid *q_kb_11zj = nullptr;
    ui::DataGrid *q_s_6zj = nullptr;
    ui::DataGrid *q_kb_6zj = nullptr;
    ui::DataGrid *q_s_zcadd = nullptr;
    ui::DataGrid *q_s_mxlose = nullptr;
    ui::DataGrid *q_fw1 = nullptr;
    ui::DataGrid *q_td1 = nullptr;
    ui::DataGrid *q_jt1 = nullptr;

    // The unit highlighted in the list becomes the unit of the runs and fills the unit page.
    void DBGrid3CellClick();
    // "回车" (and Enter in 快速定位).
    void locateUnits();
    // "统计": true when the pages list the new results.
    bool computeStatistics();
    // "预览" and "打印": the grid of the page shown; true when it was laid out.
    bool previewPage();
    bool printPage();

    const QString &chosenUnit() const { return m_unit; }
    // The text of a field of the unit page by its caption.
    QString unitField(const QString &caption) const;

private:
    QString m_unit;
    PrefectureRuns m_runs;
    QHash<QString, QLineEdit *> m_unitFields;

    ui::DataGrid *grid(const char *name, const QHash<QString, QString> &captions, const QStringList &sums = {});
    ui::DataGrid *shownGrid() const;
    // Another unit highlighted (empty: none): it is chosen, and the figures of another leave the pages.
    void showUnitFields(const QString &unitCode);
    bool printShown(const report::PreviewHandler &handler);
};

}  // namespace quorin::workbench
