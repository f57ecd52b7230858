#pragma once
// The equipment forms on the equipment test database, driven as the operator does
// (assets::test::FormDriver): the code lists the editors offer, and no closing rule.

#include "CardEditorDriver.h"
#include "EquipmentDb.h"
#include "FormDriver.h"
#include "assets/equipment/forms/EquipmentEditor.h"
#include "ui/forms/DateInput.h"

namespace quorin::equipment::test {

class EquipmentForms : public EquipmentDb, public assets::test::FormDriver {
protected:
    void SetUp() override;
    void TearDown() override { stopForms(); }

    // A classify entry.
    static void addCodeListEntry(const QString &list, const QString &code, const QString &name);

    // The card numbers the editor's card list shows, a row chosen, and the card of a number found
    // by the number search in the modify mode and chosen.
    static QStringList listedNumbers(const EquipmentEditor &form);
    static void chooseListRow(EquipmentEditor &form, int row);
    static void loadFromList(EquipmentEditor &form, const QString &number);
};

}  // namespace quorin::equipment::test
