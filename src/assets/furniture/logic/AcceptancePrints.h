#pragma once
// "家具验收清单和卡片": the live furniture cards of the current unit chosen by registration
// period, by a range of card numbers or by department, and their prints: the fixed-asset
// acceptance list, card 1 "家具管理卡", card 2 "家具设备管理卡" and the labels. It only reads.

#include <QString>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "report/ReportLayout.h"

namespace quorin::furniture {

enum class AcceptanceCriterion { Department, RegistrationDates, Numbers };

struct AcceptanceSelection {
    AcceptanceCriterion criterion = AcceptanceCriterion::RegistrationDates;
    // A department text "code.name": the text before its first "." starts the cards' department;
    // "0000" and "00000" (the unit itself) stand for every department.
    QString department;
    QString startDate;     // "YYYY-MM-DD", both ends included
    QString endDate;
    QString firstNumber;   // card numbers as typed, both ends included
    QString lastNumber;
};

// Every column of the chosen cards, in the order they were registered. Refuses a date that is none.
ListQuery AcceptanceCards(const UnitScope &scope, const AcceptanceSelection &selection);

// "打印验收单" (and "打印(卡3)"): A4 landscape, "财产编号" the card number, model and
// size joined, the unit price and the amount, the sums of quantity and amount.
report::ReportLayout FurnitureAcceptanceListLayout(const QString &unitLabel);
// "打印(卡1)" "家具管理卡": A4 portrait, two cards to a page.
report::ReportLayout FurnitureCardLayout1(const QString &unitLabel);
// "打印(卡2)" "家具设备管理卡": several cards to a page, the stub mark down the right edge.
report::ReportLayout FurnitureCardLayout2(const QString &unitLabel);
// "打印标签": A4 portrait, one label per card: number, name, department.
report::ReportLayout FurnitureLabelLayout();

}  // namespace quorin::furniture
