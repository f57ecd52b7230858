#pragma once
// The card upload status: the reporting units that hold cards and those that hold none.

#include "ui/forms/Form.h"

namespace quorin::networkexchange {

class Tfrm_dwsbqk : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_dwsbqk(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
