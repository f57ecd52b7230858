#pragma once
// 汇总数据导入华星系统: the summary database's checked units converted into the 华星 asset system, in four steps.

#include "ui/forms/Form.h"

namespace quorin::financeexchange {

class Tfrm_vrktohx : public ui::Form {
    Q_OBJECT
public:
    Tfrm_vrktohx(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::financeexchange
