#pragma once
// TFrm_hd "本年数据与上年数据比较": compares one subordinate unit's cards of a kind with its cards in
// the past-years database, listing this year's cards the past year lacks, the past year's cards
// nothing matched and, for equipment, the changed prices, dates and models.

#include "core/data/ScratchRuns.h"
#include "summary/logic/YearComparison.h"
#include "ui/forms/Form.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::summary {

class TFrm_hd : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_hd(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_hd() override;

    QComboBox *cboffice = nullptr;          // 指定单位：
    QLineEdit *olddbname = nullptr;         // 往年数据库名
    QPushButton *BitBtn5 = nullptr;         // "配置数据库"
    ui::DateInput *startdate1 = nullptr;    // this year's cut-off
    ui::DateInput *enddate1 = nullptr;      // the past year's cut-off
    QListWidget *CheckListBox1 = nullptr;   // the years
    QPushButton *Button1 = nullptr;         // "<<-- 取现统计年份"
    QPushButton *Button2 = nullptr;         // "<<-- 取往统计年份"
    QButtonGroup *RadioGroup1 = nullptr;    // the kind of data, ids in ComparedKinds() order
    QPushButton *BitBtn1 = nullptr;         // "核对(&H)"
    QPushButton *BitBtn2 = nullptr;         // "预览(&P)"
    QPushButton *BitBtn3 = nullptr;         // "打印(&P)"
    QPushButton *BitBtn4 = nullptr;         // "退出(&X)"
    ui::DataGrid *DBGrid1 = nullptr;        // 今年有往年没有
    ui::DataGrid *DBGrid2 = nullptr;        // 往年有今年没有
    QPlainTextEdit *Memo1 = nullptr;        // 与往年数据有差异
    QWidget *Panel1 = nullptr;              // the progress panel
    QLabel *Label_progress = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // "核对(&H)": true when a comparison ran (also one that found no cards).
    bool compareCards();
    // "预览(&P)" and "打印(&P)": both check lists.
    void previewList();
    void printList();
    void refreshUnits();
    ComparedKind chosenKind() const;

private:
    ScratchRun m_run;
    ComparedKind m_shownKind = ComparedKind::Equipment;
    QString m_shownUnitCode, m_shownUnitName, m_date;
    bool m_running = false;
    ui::SqlGridModel *m_current = nullptr;
    ui::SqlGridModel *m_past = nullptr;

    void takeYear(ui::DateInput *into);
    void updateRunButton();
    QList<report::LaidOutDocument> checkLists();
};

}  // namespace quorin::summary
