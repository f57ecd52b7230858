#pragma once
// The database of the adjustment and all-assets query tests: the transfer tests' database (every
// register's tables) with the analyses' own tables and views, and a small unit library: the own
// unit U1 (第一中学) with U2 (第二中学) below it, and U3 (第三中学) below U2.

#include "AnalysesDb.h"
#include "core/data/ScratchRuns.h"

namespace quorin::analyses::test {

class AnalysesQueryDb : public AnalysesDb {
protected:
    void SetUp() override;
    // Empties the unit library and writes the three units.
    static void seedUnits();

    ScratchRun chosen;   // the window's choice of units
};

}  // namespace quorin::analyses::test
