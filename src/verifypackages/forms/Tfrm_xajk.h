#pragma once
// The budget-unit verification interface: the current unit's cards appended to the package's
// FoxPro tables, and a unit's package rows taken back as cards, the package folder chosen in three
// steps.

#include "ui/forms/Form.h"

class QTabWidget;
class QWidget;

namespace quorin::verifypackages {

class Tfrm_xajk : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_xajk(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;   // "数据导出"
    QWidget *TabSheet2 = nullptr;   // "数据导入"
};

}  // namespace quorin::verifypackages
