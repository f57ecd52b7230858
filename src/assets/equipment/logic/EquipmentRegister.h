#pragma once
// The equipment register as the card kit knows it: apparatus with its columns by kind and the
// captions the editors' labels give them (grids and refusals take them from here), the rows that
// hang on a card (change records, depreciation base and periods, pictures, accessories) and the
// disposal record. Every save, check and caller holds a card as the kit's CardValues over this
// definition.

#include <QVariantMap>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "core/db/Database.h"

namespace quorin::equipment {

const assets::CardTable &EquipmentCardTable();

// A stored card as the editors carry it: every column of the definition, the row id, the unit
// (dwbm) and the exchange identifier (vrk_guid); texts never null, num an int, price a double, and
// a column the row lacks empty. A save of the loaded card compares the stored row with exactly this.
assets::CardValues EquipmentCardOf(const QVariantMap &row);
// An empty card of the register (id 0), for the values an editor types.
assets::CardValues NewEquipmentCard();
// The stored card with this id, if there is one.
std::optional<assets::CardValues> LoadEquipmentCard(const db::Database &db, int id);

}  // namespace quorin::equipment
