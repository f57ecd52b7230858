#pragma once
// The provincial supervision platform: login, the exchange of disposal declarations and approval states, and the unit-library upload.

#include "ui/forms/Form.h"

namespace quorin::networkexchange {

class Tfrm_jgwjh : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_jgwjh(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
