#pragma once
// The intangible-asset register: a new asset (and the save-as copy of one), the modification of a
// loaded asset with its change record, its deletion with its follow-up items, the register's list,
// and the card printed from the fields on screen. Each save is one call that writes all of its
// rows in one transaction or nothing; the checks come first, so the form asks its question only
// about a save that can be made, and the same checks run again inside the save.
//
// A modification keeps the asset's number: its change records and follow-up items stay under a
// number that exists. What the register always writes (the class 17000000, "0" in sign, the
// number and name copied into fixtureno and fixturename, periods of one year) is set here, not
// taken from the fields.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

// The register's choosers: the second-level departments (by code) and the persons responsible.
struct IntangibleChoices {
    QStringList secondLevel;
    QStringList persons;
};
IntangibleChoices LoadIntangibleChoices(const db::Database &db);

enum class IntangibleCommand { New, SaveAs, Modify };

// The checks of a save in the register's order, with its messages and the field to focus: the
// number ("请输入编号", new and save-as), the name ("请输入名称"), the value ("请输入单价！",
// "输入的单价无效！"), the number free over every asset ("该编号已经存在，请重新输入！"), and for a
// new number its last eight characters a whole number ("本系统无形资产编号必须为数字！"); a
// modification needs the loaded asset ("请选择要修改的记录！"). Returns the asset the save would
// write. Throws Refusal; writes nothing.
assets::CardValues CheckIntangibleSave(const db::Database &db, const QHash<QString, QString> &texts,
                                       IntangibleCommand command, const assets::CardValues &loaded = {});

// A new asset from the fields (typed texts by wxzc column); its id, given by the database.
int InsertIntangible(const db::Database &db, const Session &session, const QHash<QString, QString> &texts);
// The save-as copy: the same as a new asset, from the fields as they stand.
int SaveIntangibleAs(const db::Database &db, const Session &session, const QHash<QString, QString> &texts);
// Writes the fields over the loaded asset (its number kept) with its change record, and carries
// the new name and type to its follow-up items. Returns the change record's memo.
QString UpdateIntangible(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                         const QHash<QString, QString> &texts);
// Deletes the loaded asset and its follow-up items; its change records stay.
void DeleteIntangible(const db::Database &db, const Session &session, const assets::CardValues &loaded);

// The live assets of the scope (and those of no unit yet) whose class begins with the text, by
// number: id, code, name.
ListQuery IntangibleList(const QString &classPrefix, const UnitScope &scope);
// The stored asset of the id within the scope, or none.
std::optional<assets::CardValues> LoadIntangible(const db::Database &db, const UnitScope &scope, int id);

// The card "无形资产管理卡" of the fields as they stand (texts by wxzc column), under the unit line
// of the unit whose asset it is.
report::LaidOutDocument IntangibleCardDocument(const db::Database &db, const QString &unitCode,
                                               const QHash<QString, QString> &texts);

}  // namespace quorin::intangible
