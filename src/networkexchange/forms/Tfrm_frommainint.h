#pragma once
// The download from the asset system's network edition: the chosen server unit's cards and
// disposals replace the chosen local unit's, category by category.

#include "networkexchange/forms/NetworkExchangeForm.h"

namespace quorin::networkexchange {

class Tfrm_frommainint : public NetworkExchangeForm {
    Q_OBJECT
public:
    explicit Tfrm_frommainint(const ui::FormContext &context, QWidget *parent = nullptr);

protected:
    void exchange() override;

private:
    void download();
};

}  // namespace quorin::networkexchange
