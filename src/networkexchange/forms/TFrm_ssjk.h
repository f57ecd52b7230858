#pragma once
// The direct report into the asset system's web edition: the units checked in the operator's unit
// tree, each found in the web edition's unit library and its rows there replaced by the local
// unit's, with a log of the steps while a unit runs.

#include "ui/forms/Form.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorin::ui {
class UnitCheckTree;
}

namespace quorin::networkexchange {

class TFrm_ssjk : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_ssjk(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitCheckTree *rz_hzfmb = nullptr;
    QGroupBox *GroupBox1 = nullptr;    // "单位信息"
    QLineEdit *bdwbm = nullptr;        // the local unit code
    QLineEdit *Sdwbm = nullptr;        // the web edition's code of the unit
    QLineEdit *dwname = nullptr;       // the unit name
    QPushButton *BitBtn3 = nullptr;    // "开 始"
    QPushButton *BitBtn2 = nullptr;    // "退 出"
    QPlainTextEdit *Memo1 = nullptr;   // the log of the unit being reported

    // The tree file read (empty: the one in the program folder); for a test.
    void loadTree(const QString &path = {});

private:
    void reportCheckedUnits();
};

}  // namespace quorin::networkexchange
