#pragma once
// The asset tests' database (assets::test::AssetsDb) with the schema of the core, other-assets and
// intangible modules (the unaccepted-asset statistics read every card table), emptied of the
// subsystem's rows before each test.

#include "AssetsDb.h"

namespace quorin::intangible::test {

class IntangibleDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;
};

}  // namespace quorin::intangible::test
