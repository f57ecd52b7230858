/*
 * Refills the unit library before each test with a chain of three units, U1 under TOP, U2 under U1
 * and U3 under U2, so that queries reaching below a chosen unit have two levels to descend.
 */
#include "AnalysesQueryDb.h"

#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::analyses::test {

void AnalysesQueryDb::SetUp()
{
    AnalysesDb::SetUp();
    seedUnits();
}

void AnalysesQueryDb::seedUnits()
{
    // Emptied first so that rows of an earlier test cannot mix in; lsh gets none back.
    for (const char *table : {"fmb", "hzfmb", "department", "lsh"})
        db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    db().execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','TOP','第一中学','1')"));
    db().execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz) values (?,?,?,?,?,?,?)");
    db().execute(unit, {"U1", "U1", "TOP", "第一中学", "1", "1", "汇总"});
    db().execute(unit, {"U2", "U2", "U1", "第二中学", "2", "2", "填报"});
    db().execute(unit, {"U3", "U3", "U2", "第三中学", "3", "3", "填报"});
}

}  // namespace quorin::analyses::test
