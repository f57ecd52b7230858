#pragma once
// The class check of the 华星 target after the conversion: card classification codes that are no
// leaf of the target's classification are corrected, derived card columns filled, the net-value
// and disposal records of the cards created and the computed columns of the detail statistic
// tables and of the change analysis derived. It works in the target only, in one transaction.

#include <functional>

#include <QString>

#include "financeexchange/logic/HuaxingValues.h"

namespace quorin::db {
class Database;
}

namespace quorin::financeexchange {

// Runs the check for the run's scheme (六类 and 十六类 against t_zcfl06, 十一类 against t_zcfl).
// Refuses when the target already holds net-value records (the check ran since the last
// initialisation). `status` gets the stage texts. Throws Refusal and db::DbError; nothing stays
// written on a failure.
void CheckHuaxingClasses(const db::Database &target, ClassScheme scheme,
                         const std::function<void(const QString &status)> &status = {});

}  // namespace quorin::financeexchange
