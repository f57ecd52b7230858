#pragma once
// The report package's form: its rows, the conversions into the cards and the report tables, the text import.

#include "dalvent/forms/DalventForm.h"

namespace quorin::dalvent {

class TForm7 : public DalventForm {
    Q_OBJECT
public:
    TForm7(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
