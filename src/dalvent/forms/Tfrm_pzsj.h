#pragma once
// The configuration of the package databases' data sources.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class Tfrm_pzsj : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_pzsj(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
