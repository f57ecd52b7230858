/*
 * Computes the figures of one check-table line from its counts. deriveTotals must run before
 * deriveDifference, which reads resultTotal. A totals line starts at zero and is summed with add,
 * which leaves the result and book figures alone, so it needs deriveTotals as well.
 */
#include "assets/common/logic/CheckFigures.h"

#include "core/data/FieldChecks.h"
#include "core/util/Text.h"

namespace quorin::assets {

QList<double> CheckFigures::figures() const
{
    return {resultNum,    resultTotal, accountNum,  accountTotal, presentNum, presentTotal, missingNum,
            missingTotal, foundNum,    foundTotal, finalAccount, above,      below};
}

void CheckFigures::deriveTotals()
{
    resultNum = RoundTo(presentNum + foundNum, kMoneyDecimals);
    resultTotal = RoundTo(presentTotal + foundTotal, kMoneyDecimals);
    accountNum = RoundTo(presentNum + missingNum, kMoneyDecimals);
    accountTotal = RoundTo(presentTotal + missingTotal, kMoneyDecimals);
}

void CheckFigures::deriveDifference()
{
    // Rounding before the sign test keeps floating-point residue from passing as a difference. A
    // result of 90 against a final account of 100 gives above 0 and below 10.
    const double difference = RoundTo(resultTotal - finalAccount, kMoneyDecimals);
    above = difference > 0 ? difference : 0;
    below = difference < 0 ? -difference : 0;
}

void CheckFigures::add(const CheckFigures &line)
{
    presentNum += line.presentNum;
    presentTotal += line.presentTotal;
    missingNum += line.missingNum;
    missingTotal += line.missingTotal;
    foundNum += line.foundNum;
    foundTotal += line.foundTotal;
    finalAccount += line.finalAccount;
    above += line.above;
    below += line.below;
}

void CheckFigures::roundToFen()
{
    // The list holds addresses, so the loop changes the members themselves.
    for (double *figure : {&presentNum, &presentTotal, &missingNum, &missingTotal, &foundNum, &foundTotal, &finalAccount,
                           &above, &below})
        *figure = RoundTo(*figure, kMoneyDecimals);
}

}  // namespace quorin::assets
