#pragma once
// How the interface is used, and the name of the package's database.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class Tfrm_help : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_help(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
