#pragma once
// "其他资产卡片打印": the live cards of one other-asset kind (land, animals and plants, bedding and
// clothing, relics and exhibits) chosen by registration dates, by a range of numbers or, for land,
// by the using unit; printed one management card per card, or as the kind's acceptance list. It
// only reads.

#include <QString>

#include "assets/common/logic/ListColumns.h"
#include "assets/other/logic/OtherDisposal.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "report/ReportLayout.h"

namespace quorin::other {

enum class OtherCardCriterion { RegistrationDates, Numbers, UsingUnit };

struct OtherCardSelection {
    OtherCardCriterion criterion = OtherCardCriterion::Numbers;
    QString startDate;     // "YYYY-MM-DD", both ends included
    QString endDate;
    QString firstNumber;   // card numbers as typed, compared as text, both ends included
    QString lastNumber;
    // Land only: the using unit as the department chooser gives it ("code.name"); its code is a
    // prefix of the card's using unit, the whole unit's entry ("0000", "00000") takes every plot,
    // those of no using unit included.
    QString usingUnit;
};

// The grid's columns of the kind's page in order; the unit (dwbm) and the fields the prints read
// unlisted after them.
assets::ListColumns OtherCardColumns(OtherAsset kind);
// The kind's live cards (state '0') of the selection, in the order they were registered. Refuses a
// date that is none; the using unit is a land criterion (refused on the other kinds).
ListQuery OtherCardList(const UnitScope &scope, OtherAsset kind, const OtherCardSelection &selection);

// "打印卡片": "土地管理卡", "动植物管理卡", "被服装具管理卡" or "文物及陈列品管理卡", one card
// (about 110 mm high, 190 mm wide) per listed card, under the unit line.
report::ReportLayout OtherCardLayout(OtherAsset kind, const QString &unitLabel);
// "打印验收单": A4 landscape; land "固定资产验收清单" (资产编号, 单位 "平方米", 面积 summed as the
// quantity, 存放地点 the address, margins 10 mm and 30 mm on the right, "打印日期："); animals and
// plants "动植物验收清单", the others "固定资产验收清单" (财产编号, the card's unit of measure,
// 数量, 存放地点 left blank, "打印时间：").
report::ReportLayout OtherAcceptanceListLayout(OtherAsset kind, const QString &unitLabel);

}  // namespace quorin::other
