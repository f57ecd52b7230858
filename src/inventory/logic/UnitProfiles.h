#pragma once
// The unit profiles of the inventory check (dwgkb, one row per unit code): the unit's name, kind,
// address and people, its staff by rank and the standard office area per head. At most one of
// them is the default unit (mrdw "1"). Each profile shows the asset cards of its unit, one sheet
// per register, and prints as "单 位 基 本 概 况 表". Profiles of units the operator is barred from
// are neither listed nor written.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::inventory {

void DeclareProfileTables(db::SchemaRegistry &schema);

// The 24 columns in table order (dwbm, dwmc, ..., cyxmj, mrdw) and their captions.
QStringList ProfileColumns();
QString ProfileCaption(const QString &column);
using ProfileValues = QHash<QString, QString>;   // by column; mrdw "1" or "0"

// The number of default units (mrdw "1") among the profiles.
int DefaultUnitCount(const db::Database &db, const UnitScope &scope);
QString NoDefaultUnitText();       // "还没有设置缺省单位！"
QString SeveralDefaultUnitsText(); // "已设置多个缺省单位，不允许有这种情况！请与开发商联系！"

// The profiles by code: dwbm, dwmc.
ListQuery ProfileList(const UnitScope &scope);
// A stored profile; empty when there is none.
ProfileValues ReadProfile(const db::Database &db, const UnitScope &scope, const QString &unitCode);

// "增 加": refused at the first empty required field ("请输入用户编码！" ...), for a second default
// unit, for a code that exists ("该单位编码已经存在。如果要修改，请用修改按钮！") and for a count or
// area that is no number, before anything is written.
void AddProfile(const db::Database &db, const UnitScope &scope, const ProfileValues &typed);
// "修 改": every column but the code; refused for an empty or unknown code and a second default.
void ChangeProfile(const db::Database &db, const UnitScope &scope, const ProfileValues &typed);
// "删 除" (the question asked first): refused for an empty or unknown code.
void DeleteProfile(const db::Database &db, const UnitScope &scope, const QString &unitCode);
// Refused unless the code is a stored profile ("请输入或从右边选择要修改的单位编码！" for an empty one).
void RequireProfile(const db::Database &db, const UnitScope &scope, const QString &unitCode, const QString &emptyText);

// "单 位 基 本 概 况 表" of the stored profile of the code; a blank form for an empty code.
report::LaidOutDocument ProfileDocument(const db::Database &db, const UnitScope &scope, const QString &unitCode);

// The asset sheets of a profile: page caption, the list of the unit's cards and its captions.
struct AssetSheet {
    QString page;
    QString table;
    QStringList fields;
    QStringList captions;
};
const QList<AssetSheet> &AssetSheets();
ListQuery AssetSheetList(const UnitScope &scope, const AssetSheet &sheet, const QString &unitCode);

}  // namespace quorin::inventory
