#pragma once
// TFrm_cwzs "财务决算数据": the final-account amount of each of the eleven classes (cwzs,
// logic/CheckTable.h) on the card kit's final-account entry; "清查" opens the check table.

#include "assets/common/forms/FinalAccountForm.h"

namespace quorin::inventory {

class TFrm_cwzs : public assets::FinalAccountForm {
    Q_OBJECT
public:
    explicit TFrm_cwzs(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::inventory
