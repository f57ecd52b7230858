#pragma once
// The column upgrade of the card tables.

#include "dalvent/forms/DalventForm.h"

namespace quorin::dalvent {

class Tfrm_sjsj : public DalventForm {
    Q_OBJECT
public:
    Tfrm_sjsj(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
