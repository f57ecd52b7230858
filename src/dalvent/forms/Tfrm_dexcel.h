#pragma once
// The card package's form: the cards both ways, the sample sheet, the backup files.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class Tfrm_dexcel : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_dexcel(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
