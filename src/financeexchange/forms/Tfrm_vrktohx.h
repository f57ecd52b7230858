#pragma once
// 汇总数据导入华星系统: the summary database's checked units converted into the 华星 asset system, in four steps.

#include <optional>

#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingValues.h"
#include "ui/forms/Form.h"

class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QToolButton;

namespace quorin::ui {
class DateInput;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::financeexchange {

class Tfrm_vrktohx : public ui::Form {
    Q_OBJECT
public:
    Tfrm_vrktohx(const ui::FormContext &context, QWidget *parent = nullptr);

    void done(int result) override;

    QLineEdit *Edit1 = nullptr, *hx_office = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    ui::DateInput *str_date = nullptr;
    QRadioButton *radio_sz = nullptr, *radio_ds = nullptr;
    QRadioButton *raid_class6 = nullptr, *raid_class11 = nullptr, *raid_class16 = nullptr;
    QLineEdit *xmname_find = nullptr;
    QToolButton *xmname_findButton = nullptr;
    ui::UnitCheckTree *Rz_hzfmb = nullptr;
    QSpinBox *Spin_tree = nullptr;
    QFrame *Pan_caption = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn1 = nullptr;

private:
    void showSettings();
    void writeSettings();
    void findUnit();
    void connectTarget();
    void initialiseTarget();
    void convertUnits();
    void checkClasses();
    // The target of step 1, or a notice that step 1 comes first.
    const db::Database *connectedTarget();
    ClassScheme scheme() const;
    void setStepsEnabled(bool enabled);
    void showStatus(const QString &caption, const QString &status, int position, int maximum);

    std::optional<db::Database> m_target;
};

}  // namespace quorin::financeexchange
