#pragma once
// The follow-up items of intangible assets ("后续管理", wxfj): later additions to an asset, each
// with its own number (unique over the whole table), name, value, voucher, abstract and
// registration date. An item is added to a live asset of the scope (or one of no unit yet) and
// takes its number, class, name, type, second-level department and unit; an item is changed or
// deleted while its asset is live. The ids come from the database. Each call owns its transaction.

#include <QString>
#include <QVariantMap>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

// The item as the window holds it: the asset's boxes and the item's fields (texts by wxfj
// column: classifyno, fixtureno, wxname, code, fixturename, office2 of the asset; name, price,
// specify, voucher, bz, optiondate of the item) and, in the delete and modify modes, its id.
const assets::CardTable &FollowUpItemTable();

// What a search box looks in: the class, the asset's number, or the name (an asset's name in the
// add mode, the item's own name otherwise) beginning with the text.
enum class FollowUpSearch { Class, Number, Name };
// The live assets of the scope for the add mode: id, classifyno, fixtureno, name, code, wxname,
// office2.
ListQuery FollowUpAssetList(FollowUpSearch by, const QString &text, const UnitScope &scope);
// The live items of the scope for the delete and modify modes: id, classifyno, fixtureno,
// fixturename, name.
ListQuery FollowUpItemList(FollowUpSearch by, const QString &text, const UnitScope &scope);
// The stored asset (wxzc) or item (wxfj) of the id as its window loads it; none when gone.
std::optional<assets::CardValues> LoadFollowUpAsset(const db::Database &db, const UnitScope &scope, int id);
std::optional<assets::CardValues> LoadFollowUpItem(const db::Database &db, const UnitScope &scope, int id);

// The checks of an add (id 0) or modification, in the window's order: the asset located
// ("请先定位附件！"), the name ("请输入附件名称！"), the value ("请输入单价！", "输入的单价无效！"),
// the item's number free over every item but this one ("该记录已经存在，请重新输入！"), the date
// and the lengths. Throws Refusal; writes nothing. Returns the values the save writes.
assets::CardValues CheckFollowUpItem(const db::Database &db, const UnitScope &scope, const assets::CardValues &item);
// Adds the item ("0" in sign); its id.
int AddFollowUpItem(const db::Database &db, const Session &session, const assets::CardValues &item);
// Writes the fields over the item of item.id() (its id and sign kept).
void ModifyFollowUpItem(const db::Database &db, const Session &session, const assets::CardValues &item);
// Deletes the item of the id ("请先定位附件的主设备！" without one).
void DeleteFollowUpItem(const db::Database &db, const Session &session, int id);

}  // namespace quorin::intangible
