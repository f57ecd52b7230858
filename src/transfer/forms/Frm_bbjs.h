#pragma once
// Tfrm_bbjs "报盘数据拷贝": takes in the tables a reporting unit delivered in a folder of Paradox
// tables. "确定存放路径" reads the unit from the folder's cover table, "接 收 数 据" replaces the
// unit's earlier rows with the folder's.

#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace quorin::transfer {

class ParadoxFolderPanel;
class ProgressPanel;

class Tfrm_bbjs : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_bbjs(const ui::FormContext &context, QWidget *parent = nullptr);

    ParadoxFolderPanel *folder = nullptr;
    QLineEdit *dwbm = nullptr, *dwname = nullptr, *updwdm = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    ProgressPanel *Panel1 = nullptr;

    void readDeliveredUnit();
    // True when the rows were taken in.
    bool receiveTables();
};

}  // namespace quorin::transfer
