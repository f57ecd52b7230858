#pragma once
// The named code lists of classify: one row per entry of a list (classify = the list's name).
//
// A code is unique within its list. The list "单位" holds the departments: codes of five
// characters, "00000" the unit itself (it cannot be deleted or re-coded), and a department
// belongs to the current unit when its dwbm is the unit's code or empty. The department calls
// therefore see and touch only the current unit's departments; a new department gets the
// current unit's code (session.CurUnitCode) in dwbm.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// The department list and the unit itself inside it.
inline const QString kDepartmentList = QStringLiteral("单位");
inline const QString kOwnUnitDepartmentCode = QStringLiteral("00000");

// The lists the other subsystems read, for the maintenance form's list chooser.
QStringList KnownCodeLists();

// Gives the lists of the registers that have no module of their own yet (图书类型, 无形资产,
// 出租类别) their standard entries while they have none; a register's module takes its lists
// over when it comes.
void SeedUnclaimedCodeLists(const db::Database &db);

struct CodeEntry {
    QString code;
    QString name;
    QString dwbm;        // "单位": the unit the department belongs to
    QString fieldname;   // the value list of the combined queries the entry belongs to
    QString up;          // "领/管员": the person's department
    QString user_tel;    // "领/管员": telephone
};

// The entries of a list ordered by code (for "单位": the current unit's departments).
QList<CodeEntry> ListCodes(const db::Database &db, const Session &session, const QString &list);
// Adds an entry. Refuses an empty list name, code or name, a code already in the list, for "单位" a
// code that is not five characters, and a text longer than its column (named by the form's label,
// with the column as the field).
void AddCode(const db::Database &db, const Session &session, const QString &list, const CodeEntry &entry);
// Rewrites the entry that has originalCode (the code may change, under the same rules).
void ModifyCode(const db::Database &db, const Session &session, const QString &list, const QString &originalCode,
                const CodeEntry &entry);
// Deletes the entry; "00000" of "单位" is refused.
void DeleteCode(const db::Database &db, const Session &session, const QString &list, const QString &code);

}  // namespace quorin::admin
