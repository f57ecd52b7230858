#pragma once
// The 华星 conversion's settings, section "HXSOFT" of qmr.ini: the target's server, database
// (the account set) and login as the form shows them, and the home province's two codes that
// the unit covers' default texts carry. The password is read when an older installation left
// one, kept for the session when typed, and never written.

#include <QString>

#include "core/db/Database.h"

namespace quorin::financeexchange {

struct HuaxingSettings {
    QString server;        // IP
    QString accountSet;    // tablename
    QString user;          // userid
    QString password;      // read only
    QString provinceCode;          // 省区划代码: two digits, for the region text of a unit
    QString provinceFinanceCode;   // 省财政区划代码: the finance region of the unit covers' default
};

// The section in the folder's qmr.ini (empty: the program folder). An empty server stands for the
// defaults ".", "HxJcZcTz001" and "sa".
HuaxingSettings ReadHuaxingSettings(const QString &folder = {});
// Writes server, account set and login, and removes a password left in the file; the province
// codes are the installation's and stay as they are. False with the error text when the file
// cannot be written.
bool WriteHuaxingSettings(const QString &folder, const HuaxingSettings &settings, QString *error = nullptr);
// The target's connection with the password typed on the form (the stored one when none is typed).
db::ConnectionConfig HuaxingConnectionOf(const HuaxingSettings &settings, const QString &typedPassword);

// The home province's texts: "<code> 岭东省" for a unit's region, and the finance region padded
// with blanks to seven characters before "岭东省" for a cover's default.
QString HomeRegionText(const HuaxingSettings &settings);
QString HomeFinanceRegionText(const HuaxingSettings &settings);

}  // namespace quorin::financeexchange
