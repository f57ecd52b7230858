#pragma once
// Tfrm_zxkp_db "国有资产卡片与外部数据对比表": the units' inventory reports taken from a spreadsheet,
// then, unit by unit over the chosen unit and the units below it, the classes whose card figures
// at the end of the chosen year differ from the reported ones; the list goes into a document.

#include <functional>

#include "inventory/logic/ReportComparison.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QTableWidget;

namespace quorin::ui {
class UnitFigures;
class UnitListPanel;
}

namespace quorin::inventory {

class Tfrm_zxkp_db : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_zxkp_db(const ui::FormContext &context, QWidget *parent = nullptr);

    bool importReports();   // "接收数据"
    bool compare();         // "统  计"
    bool writeReport();     // "Word 报告"

    // The files asked for; a test replaces them.
    std::function<QString()> askOpenFile;
    std::function<QString()> askSaveFile;

    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose rows show
    QComboBox *start_years = nullptr;
    QLabel *header = nullptr;
    QTableWidget *AdvStringGrid1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

private:
    QList<UnitComparison> m_rows;
    bool m_compared = false;
};

}  // namespace quorin::inventory
