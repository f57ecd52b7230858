#pragma once
// TFrm_tscwzs "图书财务决算数据": the final-account amount of each of the eleven book categories
// (logic/FinalAccounts.h) on the card kit's final-account entry; "清查" opens the book
// inventory-check table.

#include "assets/common/forms/FinalAccountForm.h"

namespace quorin::books {

// The main-window command of the inventory-check table, which "清查" runs.
QString BookCheckCommand();

class TFrm_tscwzs : public assets::FinalAccountForm {
    Q_OBJECT
public:
    explicit TFrm_tscwzs(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::books
