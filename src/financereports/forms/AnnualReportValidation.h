#pragma once
// The list of the annual-report data validation (adv_gznbsh of Tfrm_zcfzbcc): five columns, the
// captions "单位代码", "单位名称", "备注" in row 0 over columns 1 to 3, a heading row per kind of
// fault and a row per unit.

class QTableWidget;

namespace quorin::financereports {

// Lays the list out: its own caption row instead of the grid's headers, the remark taking the room.
void PrepareValidationList(QTableWidget *grid);

}  // namespace quorin::financereports
