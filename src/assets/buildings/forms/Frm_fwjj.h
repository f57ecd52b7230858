#pragma once
// TFrm_fwjj "建筑物增减统计": the building increase/decrease table of a period (logic/
// BuildingChangeTable.h) listed from the operator's rows, previewed or printed as the A3 report
// "建 筑 物 增 减 表".

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

namespace quorin::ui {
class DateInput;
}
class QLabel;

namespace quorin::report {
class LaidOutDocument;
}

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::buildings {

class TFrm_fwjj : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_fwjj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_fwjj() override;

    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    QLabel *StB_sbmx = nullptr;

    // "统计(&T)", "预览(&V)", "打印(&P)". The report commands do nothing before a run.
    bool computeStatistics();
    bool previewReport();
    bool printReport();

private:
    ui::SqlGridModel *m_model = nullptr;
    QString m_start;   // the period of the table shown
    QString m_end;
    ScratchRun m_table;   // the table shown, dropped when the form closes

    void build();
    bool hasTable() const;
    report::LaidOutDocument changeReport() const;
};

}  // namespace quorin::buildings
