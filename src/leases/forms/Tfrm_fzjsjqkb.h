#pragma once
// Tfrm_fzjsjqkb "房屋租赁及租金收缴情况表": for the unit clicked in the unit list (tab "树形结构")
// and a month (年 ComboBox1, 月 ComboBox2), by payment deadline (rajkqx, the default) or by
// settlement day (RadioButton1), "统  计" lists every lease of the unit running through the month
// with its rent due and received, "打印浏览" previews the list and "退   出" closes the form. The
// unit clicked last stays chosen for the program's run.

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::leases {

class RowList;
struct RentCollectionTable;

class Tfrm_fzjsjqkb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("“非转经”收缴情况表"); }

    explicit Tfrm_fzjsjqkb(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_fzjsjqkb() override;

    ui::UnitListPanel *units = nullptr;     // DBGrid3 with "上级" and "下级"
    QComboBox *ComboBox1 = nullptr;         // 年
    QComboBox *ComboBox2 = nullptr;         // 月
    QRadioButton *rajkqx = nullptr;         // "按交款期限"
    QRadioButton *RadioButton1 = nullptr;   // "按结算日期"
    QPushButton *Button1 = nullptr;         // "统  计"
    QPushButton *Button2 = nullptr;         // "打印浏览"
    QPushButton *Button3 = nullptr;         // "退   出"
    ui::DataGrid *DBGridEh1 = nullptr;

    // "统  计": false when it was refused or failed (shown).
    bool count();
    // "打印浏览" of the lines shown.
    void previewTable();

private:
    RowList *m_list = nullptr;
    ScratchRun m_run;
    QString m_unitName;
    QString m_monthText;

    void chooseUnit();
};

}  // namespace quorin::leases
