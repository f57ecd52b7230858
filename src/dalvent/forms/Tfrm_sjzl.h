#pragma once
// The repair of the equipment cards' class codes.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class Tfrm_sjzl : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sjzl(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
