#pragma once
// The direct report: the checked units' cards and disposals copied into the asset system's web edition.

#include "ui/forms/Form.h"

namespace quorin::networkexchange {

class TFrm_ssjk : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_ssjk(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
