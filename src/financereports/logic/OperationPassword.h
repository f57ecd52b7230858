#pragma once
// The finance report set's operation password ("操作权限密码"), which guards the regeneration of
// report sets: a setting of qmr.ini, section 财政报表. The administrator sets it; what is stored
// is its salted digest (key 操作权限密码摘要), never the password. Without one the password in force
// is the plain key 操作权限密码 an older installation may hold, else the program's default.

#include <QString>

namespace quorin {
struct Session;
}

namespace quorin::financereports {

// What the administrator sees of the setting: whether an own password is in force, and where it is kept.
struct OperationPasswordSetting {
    bool ownPassword = false;
    QString place;   // "qmr.ini［财政报表］操作权限密码摘要"
};
OperationPasswordSetting ReadOperationPasswordSetting();

// The digest of the administrator's own password; empty: none set.
QString OperationPasswordDigest();

// Sets the administrator's own password: typed twice alike, not empty. Refused to any other operator.
void SetOperationPassword(const Session &session, const QString &typed, const QString &again);
// Back to the default password.
void ResetOperationPassword(const Session &session);

}  // namespace quorin::financereports
