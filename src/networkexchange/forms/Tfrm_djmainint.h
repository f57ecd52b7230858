#pragma once
// The stand-alone network upload: the cards and disposals of the operator's units appended under one server unit of the network edition.

#include "networkexchange/forms/NetworkUploadForm.h"

namespace quorin::networkexchange {

class Tfrm_djmainint : public NetworkUploadForm {
    Q_OBJECT
public:
    explicit Tfrm_djmainint(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::networkexchange
