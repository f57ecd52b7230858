// A unit's departments by code: its own entry wins over an entry of no unit of the same code,
// whether that entry's unit is empty or null, on either engine.

#include "AssetsDb.h"
#include "assets/common/logic/Departments.h"

namespace quorin::assets::test {

class UnitDepartments : public AssetsDb {};

TEST_F(UnitDepartments, OwnEntryWinsOverOneOfNoUnit)
{
    const QString insert = QStringLiteral("insert into classify (classify, code, name, dwbm) values ('单位', ?, ?, ?)");
    db().execute(insert, {QStringLiteral("D1"), QStringLiteral("各单位科室"), QVariant()});
    db().execute(insert, {QStringLiteral("D1"), QStringLiteral("本单位科室"), QStringLiteral("U1")});
    db().execute(insert, {QStringLiteral("D2"), QStringLiteral("各单位处室"), QStringLiteral("")});
    db().execute(insert, {QStringLiteral("D2"), QStringLiteral("本单位处室"), QStringLiteral("U1")});
    db().execute(insert, {QStringLiteral("D3"), QStringLiteral("公用科室"), QVariant()});
    db().execute(insert, {QStringLiteral("D4"), QStringLiteral("他单位科室"), QStringLiteral("U2")});

    const QHash<QString, QString> names = UnitDepartmentNames(db(), QStringLiteral("U1"));
    EXPECT_EQ(names.value(QStringLiteral("D1")), QStringLiteral("本单位科室")) << "over an entry of a null unit";
    EXPECT_EQ(names.value(QStringLiteral("D2")), QStringLiteral("本单位处室")) << "over an entry of an empty unit";
    EXPECT_EQ(names.value(QStringLiteral("D3")), QStringLiteral("公用科室"));
    EXPECT_FALSE(names.contains(QStringLiteral("D4")));
}

}  // namespace quorin::assets::test
