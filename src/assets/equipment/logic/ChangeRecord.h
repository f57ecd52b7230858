#pragma once
// The change tables of the equipment card editors over the columns of apparatus: the rows every
// equipment card shares, and the vehicle and dedicated-equipment tables, each built on them. The
// record itself is the card kit's (assets::BuildChangeRecord).

#include "assets/common/logic/ChangeRecord.h"
#include "core/util/Text.h"

namespace quorin::equipment {

using assets::ChangeRecord;
using assets::ChangeTable;

// The watched columns of an equipment card, in the memo's order.
const ChangeTable &EquipmentChangeRows();
// The vehicle card editor's table.
const ChangeTable &VehicleChangeTable();
// The dedicated-equipment card editor's table (basic page); also the general register's.
const ChangeTable &DedicatedChangeTable();

}  // namespace quorin::equipment
