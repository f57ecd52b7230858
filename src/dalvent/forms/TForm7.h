#pragma once
// The report package's form: its rows, the conversions into the cards and the report tables, the text import.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class TForm7 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm7(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
