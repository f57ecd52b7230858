#pragma once
// TfHZZcase "固定资产基本情况表" (the command "十一类资产基本情况表"): the eleven-class sheet of the unit
// clicked in the unit tree (TreeView1, rooted at the current unit). A click takes the unit's name
// into 编制单位 and loads its saved sheet (or empties the boxes); "统计" (BitBtnStat) fills the boxes
// the statistics compute for the unit and the period; "保存" (BitBtnSave) replaces the unit's row of
// gdzcqkb; "预览"/"打印" save first and print the saved sheet; "快报导入" (Button2) hands the saved
// sheet to the quick-report folder under the year (nd) and quarter (jd) chosen.

#include "workbench/forms/BasicSituationSheetForm.h"

class QComboBox;
class QTreeWidgetItem;

namespace quorin::ui {
class UnitCheckTree;
}

namespace quorin::workbench {

class TfHZZcase : public BasicSituationSheetForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("十一类资产基本情况表"); }

    explicit TfHZZcase(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *TreeView1 = nullptr;
    QComboBox *nd = nullptr;
    QComboBox *jd = nullptr;

    // The unit chosen in the tree (empty until a click).
    const QString &chosenUnit() const { return m_unit; }

    void TreeView1Click(QTreeWidgetItem *item);
    bool importToQuickReport();

protected:
    QString sheetUnit() const override { return m_unit; }
    QStringList statisticsUnits() const override;
    QString printedUnitName() const override;
    QString periodLine() const override;

private:
    QString m_unit;
};

}  // namespace quorin::workbench
