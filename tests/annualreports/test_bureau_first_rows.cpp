// The one row the bureau's windows show of a unit that handed in several: the registration of the
// lowest year text, then the first come; the cover of the earliest date, then the first come. A
// row written over after it came in (which PostgreSQL keeps at the end of the table) stays first.

#include <gtest/gtest.h>

#include "BureauDb.h"
#include "annualreports/logic/BureauRegistration.h"
#include "annualreports/logic/BureauReports.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

class BureauFirstRows : public BureauDb {
protected:
    void SetUp() override
    {
        BureauDb::SetUp();
        unit(u"W"_s, u"000000000"_s, u"种子站"_s, u"1"_s);
    }
};

TEST_F(BureauFirstRows, TheRegistrationOfTheLowestYearTextThenTheFirstCome)
{
    for (const auto &[year, name] : {std::pair{u"二00七年"_s, u"带年字"_s}, std::pair{u"二00七"_s, u"先录入"_s},
                                     std::pair{u"二00七"_s, u"后录入"_s}})
        db().execute(u"insert into g_tassetreg (comid, regyear, comname) values ('W', ?, ?)"_s, {year, name});
    db().execute(u"update g_tassetreg set bank='工商银行' where comname='先录入'"_s);

    const struct {
        const char *year;
        const char *shown;
    } cases[] = {{"二00七", "先录入"}, {"二00七年", "带年字"}, {"", "先录入"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        const BureauRegistration r = LoadBureauRegistration(db(), session, u"W"_s, QString::fromUtf8(c.year));
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.fields.value(u"e1"_s), QString::fromUtf8(c.shown));
    }
}

TEST_F(BureauFirstRows, TheCoverOfTheEarliestDateThenTheFirstCome)
{
    for (const auto &[date, name] : {std::pair{u"2008-03-01"_s, u"后日期"_s}, std::pair{u"2008-01-20"_s, u"先录入"_s},
                                     std::pair{u"2008-01-20"_s, u"后录入"_s}})
        db().execute(u"insert into g_mgaexcel (comid, repuname, repdate) values ('W', ?, ?)"_s, {name, date});
    db().execute(u"update g_mgaexcel set repphone='6000001' where repuname='先录入'"_s);

    const BureauSheets sheets = BureauUnitReport(db(), session, u"2007"_s, {u"W"_s, u"种子站"_s, u"1"_s});
    EXPECT_EQ(sheets[BureauSheet::Cover].rows.value(0).value(1), u"先录入"_s);
    EXPECT_EQ(sheets[BureauSheet::Cover].rows.value(6).value(1), u"2008-01-20"_s);
}

}  // namespace
}  // namespace quorin::annualreports::test
