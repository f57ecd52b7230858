#pragma once
// The sixteen-class network upload: the network upload with equipment classes carried as the sixteen-class codes.

#include "networkexchange/forms/NetworkUploadForm.h"

namespace quorin::networkexchange {

class Tfrm_mainint16 : public NetworkUploadForm {
    Q_OBJECT
public:
    explicit Tfrm_mainint16(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
