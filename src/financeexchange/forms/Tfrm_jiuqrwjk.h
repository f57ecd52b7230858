#pragma once
// The finance data-exchange centre: the units ticked in its tree, the task, and the package of
// task files written for them and uploaded when asked.

#include "ui/forms/Form.h"

namespace quorin::financeexchange {

class Tfrm_jiuqrwjk : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_jiuqrwjk(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::financeexchange
