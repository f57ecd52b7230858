#pragma once
// TfGZMdispos "国有资产处置情况明细表": the disposal details of a unit and the units below it over a
// period, built into mxlose from the summary database. The unit highlighted in the grid (DBGrid3:
// the current unit as it opens, then the one clicked) is chosen with the units below it, which the
// check list (CheckListBox1) shows; another unit chosen takes the rows listed off the screen and
// the page names the unit whose rows it holds; "统计" (BitBtn4)
// rebuilds the rows of those units and period, tells the disposals it could not list, and lists
// the rows in the detail grid (DBGrid1, of one kind with "处置方式:" ticked) with their totals in
// the status bar, and summed by kind and unit in the grouped grid (DBGrid2, shown by the toggle
// Label6). "预览" and "打印" lay out the rows listed; "结果导成Excel" writes them to a workbook.

#include "core/data/ListQuery.h"
#include "quickreports/forms/DisposalOrderButtons.h"
#include "quickreports/logic/DisposalDetails.h"
#include "statistics/forms/StatisticRunForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::quickreports {

class TfGZMdispos : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("国有资产处置情况明细表"); }

    TfGZMdispos(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *datestart = nullptr;
    ui::DateInput *dateend = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Label6 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    ui::UnitListPanel *units = nullptr;   // DBGrid3, BitBtn20, BitBtn21
    QListWidget *CheckListBox1 = nullptr;
    ui::DataGrid *DBGrid2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLabel *StatusBar1 = nullptr;
    // The heading, saying once a run is shown whether it counts the unit alone (本单位) or the units
    // below it too (含下级单位).
    QLabel *LabelEffect1 = nullptr;

    // The unit highlighted in the grid is chosen with the units below it.
    void DBGrid3CellClick();
    // "统计": true when the grid lists the rebuilt rows.
    bool computeStatistics();
    // The toggle between the detail and the grouped grid.
    void Label6Click();
    // "预览", "打印": true when a page was shown or printed.
    bool previewReport();
    bool printReport();
    // "结果导成Excel": asks for the file, then exportTo.
    void exportToExcel();
    // Writes the rows listed to the workbook; false when there is none or it failed.
    bool exportTo(const QString &path);

    // The units chosen by the last click.
    const QStringList &chosenUnits() const { return m_units; }

protected:
    report::LaidOutDocument document() const override;
    // The rows left the screen: their totals and sums go with them.
    void figuresCleared() override;

private:
    DisposalOrderButtons m_order;
    QString m_clicked;
    QStringList m_units;
    DisposalDetailsRequest m_shown;   // the request whose rows are listed
    ListQuery m_list;
    ui::SqlGridModel *m_sums = nullptr;

    DisposalOrder order() const;
};

}  // namespace quorin::quickreports
