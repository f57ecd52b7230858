/*
 * Recomputes the item panel's figures from the typed texts alone, keeping no state between calls.
 * Mode and rent give the daily standard, the full terms give the contract amount, and the extra
 * days give the adjustment added to it.
 */
#include "leases/logic/ItemPanelFigures.h"

#include "core/util/Text.h"
#include "leases/logic/RentSchedule.h"

namespace quorin::leases {

ItemPanelFigures ItemPanelFiguresOf(const ItemPanelInput &input)
{
    const PaymentMode mode = PaymentModeOf(input.mode);
    const double rent = FigureOrZero(input.rent);
    ItemPanelFigures figures;
    // These modes leave dailyStandard unset, which tells the form to keep the standard it shows.
    if (mode != PaymentMode::OneOff && mode != PaymentMode::Weekly && mode != PaymentMode::Other)
        figures.dailyStandard = DailyStandard(mode, rent);
    LeaseTerms terms;
    terms.mode = input.mode;
    terms.startdate = input.start;
    terms.enddate = input.end;
    terms.rent = rent;
    terms.periods = input.periods.toInt();
    terms.increase = {int(FigureOrZero(input.increaseYears)), FigureOrZero(input.firstRate), FigureOrZero(input.laterRate)};
    terms.termination = input.termination;
    terms.otherStandards = input.otherStandards;
    terms.otherStandardsOnly = input.otherStandardsOnly;
    figures.contractAmount = ShownContractAmount(terms);
    // Uses the standard shown in the input, not the one just computed above.
    if (!input.dailyStandard.isEmpty())
        figures.extraAmount = ExtraDaysAmount(input.extraDays.toInt(), FigureOrZero(input.dailyStandard));
    const double extra = figures.extraAmount ? *figures.extraAmount : FigureOrZero(input.extraAmount);
    // Rounded before adding, so the total matches the two amounts shown: 100.004 and 0.004 give
    // 100.00, not 100.01.
    figures.total = RoundHalfAway(figures.contractAmount, 2) + RoundHalfAway(extra, 2);
    return figures;
}

}  // namespace quorin::leases
