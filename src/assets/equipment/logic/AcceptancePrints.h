#pragma once
// The printed layouts of the acceptance lists over apparatus rows: the fixed-asset acceptance
// list, the two equipment management cards and the label sheet. Each takes the unit line as the
// form holds it ("单位：" and the unit's name, or blank).

#include <QString>
#include <QVariant>
#include <functional>

#include "assets/common/logic/CardPrint.h"
#include "report/ReportLayout.h"

namespace quorin::equipment {

// The accessories of one card as card 2 prints them: null (printed empty) when it has none.
struct AccessorySums {
    QVariant num;
    QVariant total;
};
using AccessorySumsLookup = std::function<AccessorySums(const QString &fixtureno)>;

// The department name and code of an office text, as the kit's printed cards take them.
using assets::CardDepartmentCode;
using assets::CardDepartmentName;

// "打印验收单": A4 landscape, one line per card, the sums of quantity and of price at the end.
report::ReportLayout AcceptanceListLayout(const QString &unitLabel);
// "打印(卡1)": A4 portrait, each card on a page of its own.
report::ReportLayout EquipmentCardLayout1(const QString &unitLabel);
// "打印(卡2)": several cards to a page, each with its accessory sums from `accessories`.
report::ReportLayout EquipmentCardLayout2(const QString &unitLabel, const AccessorySumsLookup &accessories);
// "打印(标签)": B5 portrait, one label per card.
report::ReportLayout LabelSheetLayout();

}  // namespace quorin::equipment
