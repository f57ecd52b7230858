#pragma once
// TFrm_kb "资产清查空表打印": the five blank base tables (logic/BlankTables.h), one chosen with the
// radio buttons RadioButton1 .. RadioButton5 (the first when the window opens) and previewed with
// "打印(&P)" (BitBtn2); "关闭(&X)" (BitBtn1) closes the window.

#include <QList>

#include "ui/forms/Form.h"

class QRadioButton;

namespace quorin::inventory {

class TFrm_kb : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_kb(const ui::FormContext &context, QWidget *parent = nullptr);

    QList<QRadioButton *> tables;

    void previewChosen();
};

}  // namespace quorin::inventory
