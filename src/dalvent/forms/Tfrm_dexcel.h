#pragma once
// The card package's form: the cards both ways, the sample sheet, the backup files.

#include "dalvent/forms/DalventForm.h"

namespace quorin::dalvent {

class Tfrm_dexcel : public DalventForm {
    Q_OBJECT
public:
    Tfrm_dexcel(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
