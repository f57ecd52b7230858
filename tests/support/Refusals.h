#pragma once
// Checks of the logic's refusals: the Refusal a call throws, to compare its message and field.

#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/data/Refusal.h"

namespace quorin::test {

// The refusal the call throws. A call that returns, or throws anything else, fails the test (and
// gives an empty refusal).
template <class Call>
Refusal RefusalOf(Call &&call)
{
    try {
        call();
    } catch (const Refusal &refusal) {
        return refusal;
    }
    ADD_FAILURE() << "the call was not refused";
    return Refusal(QString());
}

}  // namespace quorin::test
