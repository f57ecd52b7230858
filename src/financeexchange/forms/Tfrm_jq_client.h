#pragma once
// The Jiuqi export client: a data source and its login, a connection test, and the export of its
// unit library and cards into the Jiuqi software's fixed-width files.

#include "ui/forms/Form.h"

namespace quorin::financeexchange {

class Tfrm_jq_client : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_jq_client(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::financeexchange
