#pragma once
// "数据库升级": the columns the exchange with the inventory packages needs, added to an older main
// database: a fixed set, or the set of a downloaded upgrade file.

#include "dalvent/forms/DalventForm.h"

class QLineEdit;
class QPushButton;

namespace quorin::dalvent {

class Tfrm_sjsj : public DalventForm {
    Q_OBJECT
public:
    Tfrm_sjsj(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);

    QLineEdit *downloadAddress = nullptr;   // where the upgrade file is offered; not editable
    QLineEdit *upgradeFolder = nullptr;     // the folder of the unpacked upgrade file
    QPushButton *chooseFolder = nullptr;    // "....."
    QPushButton *basicUpgrade = nullptr;    // "基本数据升级"
    QPushButton *fileUpgrade = nullptr;     // "数据升级(需下载升级文件)"
    QPushButton *exitButton = nullptr;      // "退  出"

private:
    void pickUpgradeFile();
    void addBasicColumns();
    void addColumnsOfFile();
};

}  // namespace quorin::dalvent
