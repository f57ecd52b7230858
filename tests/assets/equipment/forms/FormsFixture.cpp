/*
 * Puts the equipment forms on known code lists before each test and drives their card list. The
 * database set-up runs first, then the lists are rewritten, and only then do the forms start. The
 * list helpers hand the shared card-editor driver the column fixtureno.
 */
#include "FormsFixture.h"

namespace quorin::equipment::test {

void EquipmentForms::SetUp()
{
    EquipmentDb::SetUp();
    // 录入完成窗体状态 is emptied as well but gets no entry back.
    db().execute(QStringLiteral("delete from classify where classify in ('录入完成窗体状态', '领/管员', '仪器现状')"));
    addCodeListEntry(QStringLiteral("仪器现状"), QStringLiteral("01"), QStringLiteral("在用"));
    addCodeListEntry(QStringLiteral("领/管员"), QStringLiteral("01"), QStringLiteral("李四"));
    startForms(db(), session);
}

void EquipmentForms::addCodeListEntry(const QString &list, const QString &code, const QString &name)
{
    db().execute(QStringLiteral("insert into classify (classify, code, name) values (?, ?, ?)"), {list, code, name});
}

QStringList EquipmentForms::listedNumbers(const EquipmentEditor &form)
{
    return assets::test::ListedValues(form, QStringLiteral("fixtureno"));
}

void EquipmentForms::chooseListRow(EquipmentEditor &form, int row)
{
    assets::test::ChooseListRow(form, row, QStringLiteral("fixtureno"));
}

void EquipmentForms::loadFromList(EquipmentEditor &form, const QString &number)
{
    assets::test::LoadFromList(form, form.code, number, QStringLiteral("fixtureno"));
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(form.loadedCard().code(), number);
}

}  // namespace quorin::equipment::test
