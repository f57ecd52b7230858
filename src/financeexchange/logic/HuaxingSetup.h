#pragma once
// Steps 1 and 2 of the 华星 conversion: connecting to the target and clearing it.

#include <QString>

#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingSettings.h"

namespace quorin::financeexchange {

// Opens the target with the settings and the password typed on the form, then holds it to the
// tables the conversion writes (CheckForeignTables: present, the columns named, no trigger or
// rule). Throws db::DbError when it cannot open, Refusal naming what the target lacks.
db::Database ConnectHuaxing(const HuaxingSettings &settings, const QString &typedPassword);

// Step 2, one transaction on the target: every row of the 21 conversion tables goes, then those
// of the vendor's exchange tables the target has (a missing one is passed over, never tried),
// and the classification-code function get_bmbm is created afresh. It strips at most six
// trailing "0" from a code of six or more characters and keeps the rest ("01020300" gives
// "010203"); a shorter code keeps the first 6 − (its trailing zeros) characters, "" when it is
// zeros only. Throws db::DbError, and then nothing is cleared.
void InitialiseHuaxing(const db::Database &target);

}  // namespace quorin::financeexchange
