#pragma once
// TFrm_copy "上交报表数据拷贝": copies the unit's rows of the ticked result tables into Paradox
// tables of a folder, replacing tables of the same name there.

#include <QList>

#include "ui/forms/Form.h"

class QCheckBox;
class QPushButton;

namespace quorin::transfer {

class ParadoxFolderPanel;
class ProgressPanel;

class TFrm_copy : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_copy(const ui::FormContext &context, QWidget *parent = nullptr);

    ParadoxFolderPanel *folder = nullptr;
    QList<QCheckBox *> boxes;   // in the order they are processed
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    ProgressPanel *Panel1 = nullptr;

    // "拷贝": true when the copy ran.
    bool copyData();
};

}  // namespace quorin::transfer
