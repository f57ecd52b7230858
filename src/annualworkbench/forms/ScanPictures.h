#pragma once
// The column "扫描件" (psmj) of the workbench's lists: a picture on a detail row ("40"), whose
// scans the clerk may open by its my_guid, nothing on a unit's subtotal row ("20"); never the code
// itself.

namespace quorin::ui {
class DataGrid;
}

namespace quorin::annualworkbench {

// Gives the grid's psmj column its pictures (also in its frozen columns).
void ShowScanPictures(ui::DataGrid *grid);

}  // namespace quorin::annualworkbench
