#pragma once
// How the interface is used: setting up the package's data sources, and the name of the report
// package's database as the package's system database gives it.

#include "dalvent/forms/DalventForm.h"

namespace quorin::dalvent {

class Tfrm_help : public DalventForm {
    Q_OBJECT
public:
    Tfrm_help(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
