#pragma once
// The pop-up panels of a card page: a framed panel with its bold caption that opens over the page
// (not in its layout, so the form never outgrows the screen), the funding panel with its string
// grid, and the procurement panel ("采购项目信息").

#include <QList>
#include <QString>

#include "assets/common/logic/FundingGrid.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace quorin::assets {

// A hidden panel on the page under the caption.
QFrame *PopupPanel(const char *objectName, const QString &title, QWidget *page);
// Shows the panel over its page, centred at the top and within the page's room.
void PlacePanel(QWidget *panel);

// The funding panel ("经费来源明细"): the grid (named gridName) laid out as given with the cells
// the operator fills editable, and its "确  定" (okName), which hides the panel.
struct FundingPanel {
    QFrame *panel = nullptr;
    QTableWidget *grid = nullptr;
};
FundingPanel BuildFundingPanel(QWidget *page, const char *panelName, const char *gridName, const char *okName,
                               const GridLayout &layout, const QList<GridCell> &editable);
// The cells of the columns (and the extra ones) as the editable cells of a grid.
QList<GridCell> EditableCells(const QList<GridCellColumn> &columns, const QList<GridCell> &extra = {});

// The procurement panel: the procurement number and organisation form moved onto it, and a
// read-only copy of the project name (Purchase_name1) that follows the page's name field; its
// "确  定" (Button_purchaseok) hides it.
QFrame *BuildPurchasePanel(QWidget *page, QLineEdit *code, QComboBox *type, QLineEdit *name);

}  // namespace quorin::assets
