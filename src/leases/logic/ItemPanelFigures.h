#pragma once
// The figures the lease editor's item panel shows while an item is typed, all from one place:
// whichever field the clerk touched last (the rent, the dates, the count, the extra days), the
// panel shows what these give for everything typed.

#include <QString>
#include <optional>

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
};

struct ItemPanelFigures {
    // 单日标准 of the mode and rent; none for a mode without one (一次性, 周, no mode), whose shown
    // standard stays as it is
    std::optional<double> dailyStandard;
    // 合同金额: 日 by days, 月 by months, 一次性 the rent, else the rent times the count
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
