#pragma once
// The three item registers of the other assets: animals and plants (one card a head or plant),
// bedding and clothing (one batch card, or one card a piece) and relics and exhibits (one card an
// entry with its quantity). Each save is one call that checks the typed fields in the register's
// order, then writes all of its cards in one transaction or none: a run of consecutive numbers
// that meets a number in use, or a number that does not end in four digits, is refused naming that
// number and leaves no card of the run.
//
// The state of a card follows its condition text on every write ("闲置" 8, "有帐无物(盘亏)" 2,
// "有物无帐(盘盈)" 3, "未验收入库" 4, any other 0). Numbers are unique over each whole table.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "core/data/ListQuery.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

enum class ItemKind { Thing, Clothing, Relic };
const assets::CardTable &ItemCardTable(ItemKind kind);

// The status code of a condition text.
QString ItemStateOf(const QString &condition);

enum class ItemCommand { Add, Modify, SaveAs };

// What the tab's fields hold, by column of the card table ("price" is the unit price typed; on
// animals and plants "total" is the one item's value; "amount" is the bedding tab's 金额 field,
// checked and not stored), and the bedding tab's management type.
struct ItemSave {
    ItemKind kind = ItemKind::Thing;
    QHash<QString, QString> texts;
    bool singlePieces = false;   // bedding and clothing: "单台件" (one card a piece) instead of "批管理"
};

// A run of numbers stopped at this number: it is in use, or does not end in four digits. The form
// shows the number in its number field.
class ItemNumberStop : public Refusal {
public:
    ItemNumberStop(const QString &message, const QString &number)
        : Refusal(message, QStringLiteral("code")), m_number(number)
    {
    }
    QString number() const { return m_number; }

private:
    QString m_number;
};

// The checks of the command in the tab's order; the cards it would write. Throws Refusal.
QList<assets::CardValues> CheckItemSave(const db::Database &db, const Session &session, const ItemSave &save,
                                        ItemCommand command, const assets::CardValues &loaded = {});

// New cards (several with consecutive numbers for animals and plants and for single pieces);
// returns the numbers written.
QStringList AddItems(const db::Database &db, const Session &session, const ItemSave &save);
// The save-as copy of the fields: written exactly as an add of the tab. The bedding tab's empty
// condition is refused with "请选择报帐部门！".
QStringList SaveItemAs(const db::Database &db, const Session &session, const ItemSave &save);
// Writes the fields over the loaded card (still as loaded); returns the change record's memo.
QString UpdateItem(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                   const ItemSave &save);
// Deletes the loaded card ("请选择要删除的记录！" when none is).
void DeleteItem(const db::Database &db, const Session &session, ItemKind kind, const assets::CardValues &loaded);

// The stored card of the id within the scope, or none.
std::optional<assets::CardValues> LoadItem(const db::Database &db, const UnitScope &scope, ItemKind kind, int id);

}  // namespace quorin::other
