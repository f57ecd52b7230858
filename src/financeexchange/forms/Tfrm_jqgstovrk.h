#pragma once
// 财政离线数据交换中心: the offline finance exchange centre: an offline exchange package of the finance ministry's asset software unpacked and received into the library, step by step.

#include "ui/forms/Form.h"

namespace quorin::financeexchange {

class Tfrm_jqgstovrk : public ui::Form {
    Q_OBJECT
public:
    Tfrm_jqgstovrk(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::financeexchange
