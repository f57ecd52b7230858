#pragma once
// "年度检查": the reporting unit's own annual check record. It opens on the record of the
// unit's latest year (the unit name from the own unit, the code boxes from its cover row), lets the
// operator type every field but the unit name, computes the unit's own figures from its cards as
// of the cut-off date ("统计"), saves the record of the unit name and year ("保存") and prints the
// three-copy sheet in the format and copy chosen on the print panel ("打印", then "确定").
// Each time the form becomes active again (and when the print preview closes) the code boxes show
// the code of the latest saved record, when that code has all nine characters.

#include <optional>

#include "core/data/ScratchRuns.h"
#include "rights/logic/AnnualCheckRecords.h"
#include "ui/forms/Form.h"

class QComboBox;
class QFrame;
class QPushButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::rights {

class AnnualCheckSheet;

class Tndjc : public ui::Form {
    Q_OBJECT
public:
    explicit Tndjc(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tndjc() override;

    static QString commandName() { return QStringLiteral("N221"); }

    AnnualCheckSheet *sheet() const { return m_sheet; }

    // The commands, as their buttons run them.
    void computeFigures();
    void save();
    void showPrintPanel();
    void printChosen();
    // The code boxes from the latest saved record (a code of nine characters only).
    void refreshCodeBoxes();

private:
    AnnualCheckSheet *m_sheet = nullptr;
    ui::DateInput *m_cutoff = nullptr;
    QFrame *m_printPanel = nullptr;
    QComboBox *m_format = nullptr;
    QComboBox *m_copy = nullptr;
    std::optional<AnnualCheckRecord> m_loaded;
    ScratchRun m_run;

    void open();
};

}  // namespace quorin::rights
