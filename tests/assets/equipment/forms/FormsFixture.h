#pragma once
// The equipment forms on the equipment test database, driven as the operator does
// (assets::test::FormDriver): the code lists the editors offer, and no closing rule.

#include "EquipmentDb.h"
#include "FormDriver.h"

namespace quorin::equipment::test {

class EquipmentForms : public EquipmentDb, public assets::test::FormDriver {
protected:
    void SetUp() override;
    void TearDown() override { stopForms(); }

    // A classify entry.
    static void addCodeListEntry(const QString &list, const QString &code, const QString &name);
};

}  // namespace quorin::equipment::test
