#pragma once
// The repair of the equipment cards' class codes.

#include "dalvent/forms/DalventForm.h"

namespace quorin::dalvent {

class Tfrm_sjzl : public DalventForm {
    Q_OBJECT
public:
    Tfrm_sjzl(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
