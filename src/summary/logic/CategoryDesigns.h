#pragma once
// The furniture, book and intangible-asset categories of the integrated management across units:
// their definitions on the integrated frame (summary/logic/IntegratedQueries.h).

#include "assets/common/logic/ClassTree.h"
#include "summary/logic/IntegratedQueries.h"

namespace quorin::summary {

// Furniture (fitment): the depreciation of "家具", the layout "家具综合管理"; its comparison takes
// the class, number and name conditions only.
const IntegratedDesign &FurnitureIntegratedDesign();
// The furniture class picker: 家具用具 900000 with its six classes.
const QList<assets::ClassNode> &FurnitureClassTree();

// Books (books): quantity num, amount total; no depreciation; the layout "图书综合管理"; its query
// dialog matches number, name and type exactly.
const IntegratedDesign &BooksIntegratedDesign();

// Intangible assets (wxzc): the quantity is the number of records, the amount the value; no
// depreciation, no layout, no conditions; listed by unit code.
const IntegratedDesign &IntangibleIntegratedDesign();

// "合计数量：<quantity, whole> 合计金额：<amount, 0.00>" (the furniture's single-unit view).
QString QuantityStatusText(const IntegratedTotals &totals);

}  // namespace quorin::summary
