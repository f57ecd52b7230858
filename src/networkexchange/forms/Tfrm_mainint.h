#pragma once
// The network upload: the chosen local unit's cards and disposals replace the chosen server unit's rows in the asset system's network edition, category by category.

#include "networkexchange/forms/NetworkUploadForm.h"

namespace quorin::networkexchange {

class Tfrm_mainint : public NetworkUploadForm {
    Q_OBJECT
public:
    explicit Tfrm_mainint(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
