#pragma once
// TFrm_zcbf "资产数据传出和传入": the second-level unit transfer through a folder of Paradox tables,
// page "数据传出" (export) and page "数据传入" (import).

#include <QList>

#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorin::transfer {

class ParadoxFolderPanel;
class ProgressPanel;

class TFrm_zcbf : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_zcbf(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    // export page
    ParadoxFolderPanel *outFolder = nullptr;
    QList<QCheckBox *> outGroups;   // equipment, furniture, buildings, books, construction, other
    QRadioButton *rb_outall = nullptr, *rb_out2 = nullptr;
    QComboBox *office = nullptr;
    QPushButton *BitBtn3 = nullptr;
    // import page
    ParadoxFolderPanel *inFolder = nullptr;
    QList<QCheckBox *> inGroups;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr;
    QComboBox *cboffice = nullptr;
    QCheckBox *CheckBox11 = nullptr, *CheckBox12 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    ProgressPanel *Panel1 = nullptr;

    void FormActivate();
    // "开始传出" / "开始传入": true when the transfer ran.
    bool exportData();
    bool importData();

private:
    void chooseAllOffices();
    void chooseOneOffice();
};

}  // namespace quorin::transfer
