#include <gtest/gtest.h>

#include "RightsDb.h"
#include "core/util/Crypto.h"
#include "core/util/Gbk.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

using RightsTables = RightsDb;

// The seal covers the unit code alone: two writers of one code agree whatever else the rows hold,
// and it is the digest of the code and the seven-byte suffix.
TEST_F(RightsTables, RegistrationSealCoversTheUnitCodeAlone)
{
    const QString seal = RegistrationSeal(u"U1"_s);
    EXPECT_EQ(seal.size(), 32);
    EXPECT_EQ(seal, RegistrationSeal(u"U1"_s));
    EXPECT_NE(seal, RegistrationSeal(u"U2"_s));
    EXPECT_EQ(seal, Md5Hex(ToGbk(u"U1@|cqdj@"_s)));
    EXPECT_EQ(ToGbk(u"@|cqdj@"_s).size(), 7);
}

// Every column the forms write exists, and a figure left empty counts 0 in a sum.
TEST_F(RightsTables, EmptyFiguresCountZeroInSums)
{
    db().execute(u"insert into n_tassetreg (comid, sbnd, zctotal0) values ('U1', '2012', 12.5)"_s);
    db().execute(u"insert into n_tassetreg (comid, sbnd) values ('U2', '2012')"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"select sum(coalesce(zctotal0, 0)) from n_tassetreg where sbnd='2012'"_s).toDouble(),
                     12.5);
    EXPECT_EQ(RegistrationFigureColumns(2).size(), 13);
    EXPECT_EQ(RegistrationFigureColumns(1).last(), u"others1"_s);
}

}  // namespace quorin::rights::test
