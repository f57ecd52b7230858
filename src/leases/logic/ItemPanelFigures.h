#pragma once
// The figures the lease editor's item panel shows while an item is typed, all from one place:
// whichever field the clerk touched last (the rent, the dates, the count, the extra days), the
// panel shows what these give for everything typed.

#include <QList>
#include <QString>
#include <optional>

#include "leases/logic/RentSchedule.h"

namespace quorin::leases {

struct ItemPanelInput {
    QString mode;            // 付款方式 as shown ("对月")
    QString start;           // 起租日期
    QString end;             // 终止日期
    QString rent;            // 租金标准
    QString periods;         // 计算数量 (the count of a counted mode)
    QString dailyStandard;   // 单日标准 as shown
    QString extraDays;       // 调整天数
    QString extraAmount;     // 调整金额 as shown (counted while no daily standard is shown)
    // what else the schedule counts: the annual increase (年租金计算规律: the first years and the
    // two rates), the termination date (中止日期), the document's other rent standards and whether
    // they alone make the schedule
    QString increaseYears = {};
    QString firstRate = {};
    QString laterRate = {};
    QString termination = {};
    QList<OtherRentStandard> otherStandards = {};
    bool otherStandardsOnly = false;
};

struct ItemPanelFigures {
    // 单日标准 of the mode and rent; none for a mode without one (一次性, 周, no mode), whose shown
    // standard stays as it is
    std::optional<double> dailyStandard;
    // 合同金额: what the schedule of the typed terms comes to (ShownContractAmount), the figure the
    // save writes
    double contractAmount = 0;
    // 调整金额: the extra days at the shown daily standard; none while no standard is shown
    std::optional<double> extraAmount;
    // 金额合计: the contract amount and the extra days' amount
    double total = 0;
};

// Every figure of the panel from what it shows. `dailyStandard` of the input is what the extra days
// are reckoned at: the form shows the one given here first when the rent or the mode changed.
ItemPanelFigures ItemPanelFiguresOf(const ItemPanelInput &input);

}  // namespace quorin::leases
