#pragma once
// Operators (users): their records, passwords and the login check.
//
// Only the administrator ("00000") maintains operators: every call that writes takes the acting
// session and refuses anyone else with AdministratorOnlyMessage(). Passwords are kept only as
// salted hashes (HashPassword); no call returns or stores a password in the clear.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// One operator as the operator list shows it (the password is kept apart).
struct OperatorRecord {
    QString userid;        // five digits
    QString displayname;
    QString dwbm;          // the operator's unit: the current unit after login unless qmr.ini names one
    QString groups;        // "主管审核组", "财政审批组" or empty
    QString levelid;       // approval level: one digit or empty
    QString kb_xgqx;       // the operator's remark column of the department list: "备注1".."备注4" or empty
};

// The review groups an operator may belong to (the empty group included).
QStringList OperatorGroups();
// The remark columns an operator may be given (the empty choice included).
QStringList RemarkColumns();

// Every operator, ordered by userid.
QList<OperatorRecord> ListOperators(const db::Database &db);
std::optional<OperatorRecord> FindOperator(const db::Database &db, const QString &userid);

// Adds an operator with a password (required). Refuses a userid that is not five digits or
// already exists, an empty display name, values outside the lists above and a text longer than its
// column ("操作员名称不能超过50个字符（…）"); the refusal names the record's column it is about
// ("userid", "displayname", ...) or "password".
void CreateOperator(const db::Database &db, const Session &acting, const OperatorRecord &record, const QString &password);
// Rewrites the operator's record; the userid identifies the operator and does not change.
void ModifyOperator(const db::Database &db, const Session &acting, const OperatorRecord &record);
// Deletes the operator with their rights (userright) and unit selection (lsh) in one
// transaction. The administrator cannot be deleted.
void DeleteOperator(const db::Database &db, const Session &acting, const QString &userid);
// Stores a new password (as a salted hash). An empty password is refused.
void SetOperatorPassword(const db::Database &db, const Session &acting, const QString &userid, const QString &password);

// True when the administrator has no password yet (a new database), so the first one may be set
// without logging in.
bool AdministratorNeedsPassword(const db::Database &db);
// Sets the administrator's first password; refused once one is set.
void SetFirstAdministratorPassword(const db::Database &db, const QString &password);

// True when the operator exists and the password matches the stored hash. An operator without a
// password cannot log in.
bool CheckLogin(const db::Database &db, const QString &userid, const QString &password);

}  // namespace quorin::admin
