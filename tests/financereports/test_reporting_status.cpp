// The recount of the provincial departments' reporting status over a small unit library: each
// department counts itself and the units below it down to eleven levels, each once, reported by its
// annual unit row or by its property-rights registration of the year; each line gets its own
// departments' counts, even where two lines share a line number; a slot without a department is
// left as it is; the operator's barred units are not counted.
#include <QTemporaryDir>

#include "FinanceReportsDb.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/logic/ReportingStatus.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class ReportingStatusTest : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const QString &t : {u"hzfmb"_s, u"hzfmb_nb"_s, u"n_tassetreg"_s, u"n_hz116"_s, u"userright"_s})
            db().execute(u"delete from "_s + t);
        // D1 > C1 > G1, D1 > C2; D2 alone; D3 > L1 > ... > L12 (L12 twelve levels below D3)
        const auto unit = [this](const QString &code, const QString &parent) {
            db().execute(u"insert into hzfmb (dwdm, a7, a1, updwdm) values (?, ?, ?, ?)"_s, {code, code, u"单位"_s + code, parent});
        };
        for (const QString &d : {u"D1"_s, u"D2"_s, u"D3"_s})
            unit(d, u"P"_s);
        unit(u"C1"_s, u"D1"_s);
        unit(u"C2"_s, u"D1"_s);
        unit(u"G1"_s, u"C1"_s);
        for (int level = 1; level <= 12; ++level)
            unit(u"L%1"_s.arg(level), level == 1 ? u"D3"_s : u"L%1"_s.arg(level - 1));
        // reported in 2015: C1, G1, L11 and L12 by their annual rows (C2 in 2014 only), C2 by its registration
        for (const auto &[code, year] : {std::pair{u"C1"_s, u"2015"_s}, std::pair{u"G1"_s, u"2015"_s},
                                         std::pair{u"L11"_s, u"2015"_s}, std::pair{u"L12"_s, u"2015"_s},
                                         std::pair{u"C2"_s, u"2014"_s}})
            db().execute(u"insert into hzfmb_nb (dwdm, a1, nd) values (?, ?, ?)"_s, {code, code, year});
        db().execute(u"insert into n_tassetreg (comid, sbnd) values ('C2', '2015')"_s);
        db().execute(u"insert into n_tassetreg (comid, sbnd) values ('C1', '2014')"_s);
        // two lines, the second's group 2 with the first's line number; the first's group 3 empty
        db().execute(u"insert into n_hz116 (sb_year, xh1, name1, dwdm1, xh2, name2, dwdm2, xh3, name3, dwdm3, yyb3, ywb3)"
                     " values ('2015', '1', '一厅', 'D1', '2', '二厅', 'D2', '', '', '', 7, 7)"_s);
        db().execute(u"insert into n_hz116 (sb_year, xh1, name1, dwdm1, xh2, name2, dwdm2)"
                     " values ('2015', '3', '三厅', 'D3', '2', '又一厅', 'D1')"_s);
    }

    // yyb1 ywb1 yyb2 ywb2 yyb3 ywb3 of each line by its first line number
    QList<QList<int>> counts() const
    {
        QList<QList<int>> lines;
        for (const QVariantMap &r : db().rows(u"select * from n_hz116 order by xh1"_s)) {
            QList<int> line;
            for (const QString &g : {u"1"_s, u"2"_s, u"3"_s})
                line << r.value(u"yyb"_s + g).toInt() << r.value(u"ywb"_s + g).toInt();
            lines << line;
        }
        return lines;
    }
};

TEST_F(ReportingStatusTest, EachDepartmentCountsItsUnitsDownToElevenLevels)
{
    const struct {
        const char *name;
        ReportedBy by;
        QString year;
        QString barred;   // a unit the operator is barred from
        QList<QList<int>> expected;
        int departments;
    } cases[] = {
        // D1: D1 C1 C2 G1, C1 and G1 reported; D2 alone, not; D3 and L1..L11, L11 reported
        {"annual report", ReportedBy::AnnualReport, u"2015"_s, {}, {{2, 2, 0, 1, 7, 7}, {1, 11, 2, 2, 0, 0}}, 4},
        // the registrations: C2 alone in 2015
        {"property rights", ReportedBy::PropertyRights, u"2015"_s, {}, {{1, 3, 0, 1, 7, 7}, {0, 12, 1, 3, 0, 0}}, 4},
        // C2's annual row of 2014
        {"another year", ReportedBy::AnnualReport, u"2014"_s, {}, {{1, 3, 0, 1, 7, 7}, {0, 12, 1, 3, 0, 0}}, 4},
        // C1 barred, and G1 below it with it: D1 counts D1 and C2
        {"barred unit", ReportedBy::AnnualReport, u"2015"_s, u"C1"_s, {{0, 2, 0, 1, 7, 7}, {1, 11, 0, 2, 0, 0}}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from userright"_s);
        if (!c.barred.isEmpty())
            db().execute(u"insert into userright (code, userright, office) values (?, ?, 'F')"_s, {session.CurUserID, c.barred});
        session.loadBarredUnits(db());
        EXPECT_EQ(RecountReportingStatus(db(), session.unitScopeOfVisibleUnits(), c.by, c.year), c.departments);
        EXPECT_EQ(counts(), c.expected);
    }
}

TEST_F(ReportingStatusTest, TheProgressFollowsTheLinesAndTheSheetReadsBackInOrder)
{
    QList<std::pair<int, int>> steps;
    RecountReportingStatus(db(), session.unitScopeOfVisibleUnits(), ReportedBy::AnnualReport, u"2015"_s,
                           [&steps](int done, int total) { steps << std::pair{done, total}; });
    EXPECT_EQ(steps, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    const ReportingStatusSheet sheet = ReadReportingStatus(db());
    ASSERT_EQ(sheet.rows.size(), 2);
    const int name = int(sheet.fields.indexOf(u"name1"_s));
    ASSERT_GE(name, 0);
    EXPECT_EQ(sheet.rows.at(0).at(name), QVariant(u"一厅"_s));
    EXPECT_EQ(sheet.rows.at(1).at(name), QVariant(u"三厅"_s));
}

TEST_F(ReportingStatusTest, TheReportYearIsTheSettingsYearElse2012)
{
    QTemporaryDir home;
    const QString previous = ProgramDir();
    SetProgramDir(home.path());
    EXPECT_EQ(ReportingStatusYear(), u"2012"_s);
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2015年度"_s));
    EXPECT_EQ(ReportingStatusYear(), u"2015"_s);
    SetProgramDir(previous);
}

}  // namespace
}  // namespace quorin::financereports
