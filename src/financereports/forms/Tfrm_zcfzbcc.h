#pragma once
// Tfrm_zcfzbcc "资产负债表原值查错": the fixed-asset values of the units' balance sheets against
// their cards (BalanceSheetCheck.h), for the unit chosen in the unit list on the left or for every
// reporting unit under it, with the unit's two balance sheets of the check date; and, opened for
// the validation, the annual-report data validation on the page "年报数据验证".
//
// Opened by two commands: the card check (pages "负债原值查错", "行政资产负债表", "事业资产负债表")
// and the validation (argument "validation" true: the page "年报数据验证" alone, the button
// "核 对 单 个" disabled).

#include "ui/forms/DateInput.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QAction;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;

class QLabel;

namespace quorin::ui {
class UnitFigures;
class TemplateGrid;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::financereports {

class Tfrm_zcfzbcc : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_zcfzbcc(const ui::FormContext &context, QWidget *parent = nullptr);

    // The commands that open it: the card check, and the validation.
    static QString cardCheckCommand() { return QStringLiteral("卡片与负债表核对"); }
    static QString validationCommand() { return QStringLiteral("资产负债表查错"); }

    // Unit list
    QTabWidget *RzPageControl2 = nullptr;
    ui::UnitListPanel *units = nullptr;   // DBGrid1, BitBtn6 上级, BitBtn7 下级
    ui::UnitFigures *figures = nullptr;   // the unit whose check the pages show
    QLineEdit *GET_dwname = nullptr;
    // Check date and buttons
    ui::DateInput *shdata = nullptr;
    QCheckBox *ch_nbxx = nullptr;   // 以年报为基数: never shown
    QPushButton *BitBtn1 = nullptr;   // 核 对 单 个
    QPushButton *BitBtn3 = nullptr;   // 全 部 核 对
    QPushButton *BitBtn4 = nullptr;   // 导Excel
    QPushButton *BitBtn2 = nullptr;   // 退  出
    QProgressBar *ProgressBar1 = nullptr;
    // Menu bar: 年报数据验证
    QMenuBar *MainMenu1 = nullptr;
    QAction *N1 = nullptr;
    // Pages: 0 年报数据验证, 1 负债原值查错, 2 行政资产负债表, 3 事业资产负债表
    QTabWidget *RzPageControl1 = nullptr;
    QTableWidget *adv_gznbsh = nullptr;
    ui::TemplateGrid *AdvStringGrid1 = nullptr;
    QLabel *LabelEffect1 = nullptr;   // the check's heading, saying it takes the unit's own cards
    ui::TemplateGrid *AdvStringGrid2 = nullptr;
    ui::TemplateGrid *AdvStringGrid3 = nullptr;

    // The form's steps, as its controls run them.
    void checkUnit();            // 核 对 单 个
    void checkAllUnits();        // 全 部 核 对 (on page 0: the validation)
    void exportResults();        // 导Excel: asks for the file, then exportResultsTo
    bool exportResultsTo(const QString &path);
    void reloadBalanceSheets();  // a unit clicked: both balance sheets' templates again
    // The annual-report data validation (menu 年报数据验证, and 全 部 核 对 on its page): its list on
    // page 0.
    void validateAnnualReport();

private:
    void build();
    QWidget *buildUnitPanel();
    QWidget *buildButtons();
    void buildPages();
    void showResultLines(const QList<QStringList> &lines, int columns);
};

}  // namespace quorin::financereports
