#pragma once
// TfHZZcase16 "固定资产基本情况表" (the command "十六类资产基本情况表"): the sixteen-class sheet of the
// 编制单位 typed in bumen (preset with the preparing unit's name, when the unit prints it). Enter in
// bumen loads the sheet saved under that name (none: every box and bumen emptied) and highlights the
// listed unit of that name (none when the list holds none). The unit highlighted in the side list
// (DBGrid3) is the unit whose sheet shows: another one chosen (a click, the keys, 上级 and 下级)
// takes its name into bumen and shows the sheet saved under it (an empty one when none is), after
// asking about what was typed, and makes it, with the units below it, the units "统计"
// (BitBtnStat) computes for. So the page printed names the unit whose figures it holds. "保存" (BitBtnSave) replaces the sheet of its 编制单位;
// "预览"/"打印" save first and print it; "导入Excel基本情况表" (Button2) writes the sheet into the third
// worksheet of a workbook the clerk picks.

#include "workbench/forms/BasicSituationSheetForm.h"

class QTabWidget;

namespace quorin::ui {
class UnitFigures;
class UnitListPanel;
}

namespace quorin::workbench {

class TfHZZcase16 : public BasicSituationSheetForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("十六类资产基本情况表"); }

    explicit TfHZZcase16(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit highlighted whose sheet shows

    // The units "统计" computes for (the unit highlighted and those below it).
    const QStringList &chosenUnits() const { return m_units; }

    bool bumenReturn();
    bool DBGrid3CellClick();
    // With the workbook chosen (the tests' way past the file dialog).
    bool importWorkbook(const QString &path = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QStringList statisticsUnits() const override { return m_units; }
    QString printedUnitName() const override;
    QString periodLine() const override;
    bool modalPreview() const override { return true; }

private:
    QStringList m_units;

    // The unit the list highlights now is the unit shown, with the units below it: false when
    // they could not be read.
    bool takeHighlightedUnit();
};

}  // namespace quorin::workbench
