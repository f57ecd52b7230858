#pragma once
// The network download: the chosen server unit's rows of the network edition replace the chosen local unit's cards and disposals, category by category.

#include "networkexchange/forms/NetworkExchangeForm.h"

namespace quorin::networkexchange {

class Tfrm_frommainint : public NetworkExchangeForm {
    Q_OBJECT
public:
    explicit Tfrm_frommainint(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
