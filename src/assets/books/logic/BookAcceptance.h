#pragma once
// "图书验收清单和卡片": the live book cards of the current unit chosen by registration period or
// by a range of card numbers, and their prints: the fixed-asset acceptance list and one book
// management card "图书管理卡" per book. It only reads.

#include <QString>

#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "report/ReportLayout.h"

namespace quorin::books {

struct BookAcceptanceSelection {
    bool byNumbers = false;   // "按图书编号"; else "按录入时间"
    QString startDate;        // "YYYY-MM-DD", both ends included
    QString endDate;
    QString firstNumber;      // card numbers as typed, compared as text, both ends included
    QString lastNumber;
};

// The grid's columns in order; the unit (dwbm) unlisted last.
assets::ListColumns BookAcceptanceColumns();
// The chosen cards in the order they were registered. Refuses a date that is none.
ListQuery BookAcceptanceCards(const UnitScope &scope, const BookAcceptanceSelection &selection);

// "打印验收单": A4 landscape, margins 10 mm (30 on the right): 设备编号 the book number, 资料类型 the
// book type, 单位 "册", the unit price and the amount, 存放地点 the storage place, the sums of
// quantity and amount after the last row.
report::ReportLayout BookAcceptanceListLayout(const QString &unitLabel);
// "打印卡片" "图书管理卡": portrait, margins 10 mm, one card about 105 mm high per book.
report::ReportLayout BookCardLayout(const QString &unitLabel);

}  // namespace quorin::books
