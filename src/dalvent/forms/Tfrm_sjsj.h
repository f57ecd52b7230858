#pragma once
// The column upgrade of the card tables.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class Tfrm_sjsj : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sjsj(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
