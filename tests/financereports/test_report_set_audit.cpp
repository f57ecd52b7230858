// The audit of the stored special report sets: the tidying of the stored amounts and of the
// enterprise tables' totals, and the chain of consistency checks of the date.
#include <gtest/gtest.h>

#include <QMap>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/Refusal.h"
#include "financereports/logic/ReportSetAudit.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

const QString kAuditStaff = u"机构人员情况表"_s;
const QString kAuditInstitution = u"事业单位资产负债表"_s;

// Each test starts with two known units, A1 and B1, and no stored lines, so exact counts and lists
// of findings can be expected. Tests store lines, run audit() and then look either at the returned
// findings or, through cell(), at what the run wrote back.
class ReportSetAuditing : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // Must come after the base set-up and before the inserts below; any row left over in
        // either table would change the counts and findings that the tests expect.
        for (const char *table : {"hzfmb", "n_czb_gzbb"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        // The a1 text is the unit name that a finding later reports as dwname, while dwdm matches
        // the unit code under which the lines are stored.
        assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", "A1"}, {"a7", "A1"}, {"a1", "司法局"}, {"xx_1", "001"}});
        assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", "B1"}, {"a7", "B1"}, {"a1", "教育局"}, {"xx_1", "002"}});
    }
    // This is not a pure query: a run also rewrites stored amounts and totals, so cells read
    // afterwards show the tidied values.
    AuditResult audit(const QString &date = kReportDate)
    {
        return AuditReportSets(db(), session.unitScopeOfVisibleUnits(), date);
    }
    QString cell(const QString &kind, int pxl, int column, const QString &times = kReportDate)
    {
        // The column number is put into the statement text because a column name cannot be a bound
        // value; kind, position and date are bound. The unit is fixed to A1, so lines of B1 cannot
        // be read this way.
        return db().scalar(u"select a%1 from n_czb_gzbb where dwbm='A1' and biaoshi=? and pxl=? and times=?"_s.arg(column),
                           {kind, pxl, times})
            .toString();
    }
};

// A stored line: its table, line number (a2) and cells, of unit A1 at the report date unless given.
struct AuditLine {
    QString kind;
    // Kept apart from the row's position pxl: the staff and institution checks find their lines by
    // this number, whereas the enterprise totals go by pxl.
    QString number;
    // Values may be numbers or texts, since some cases need a comma, a dash or an empty text in a
    // cell.
    QVariantMap cells;
    QString unit = u"A1"_s;
    QString times = kReportDate;
};

struct AuditCase {
    const char *name;
    QList<AuditLine> lines;
    // An empty map means that no check may find anything. A unit with two rows under one check
    // would be listed twice and so fail the comparison.
    QMap<int, QStringList> found;   // check -> the units (dwbm) it lists, a unit once per row
};

TEST_F(ReportSetAuditing, EachCheckFindsWhatItComparesAndNothingElse)
{
    const QList<AuditCase> cases{
        {"staff lines that add up", {{kAuditStaff, u"3"_s, {{"a3", 10}, {"a4", 6}, {"a5", 2}, {"a6", 4}, {"a7", 4}}},
                                     {kAuditStaff, u"4"_s, {{"a3", 5}, {"a4", 6}, {"a5", 2}, {"a6", 4}, {"a7", 4}}},
                                     {kAuditStaff, u"5"_s, {{"a3", 3}}},
                                     {kAuditStaff, u"6"_s, {{"a3", 2}}}},
         {}},
        {"administrative line above its parts", {{kAuditStaff, u"3"_s, {{"a3", 10}}},
                                                 {kAuditStaff, u"4"_s, {{"a3", 5}}},
                                                 {kAuditStaff, u"5"_s, {{"a3", 3}}},
                                                 {kAuditStaff, u"6"_s, {{"a3", 1}}}},
         {{2, {u"A1"_s}}, {3, {u"A1"_s}}}},
        {"thousands commas read as the sums read them", {{kAuditStaff, u"3"_s, {{"a3", "1,200"}}},
                                                        {kAuditStaff, u"4"_s, {{"a3", "1,000"}}},
                                                        {kAuditStaff, u"5"_s, {{"a3", "150"}}},
                                                        {kAuditStaff, u"6"_s, {{"a3", "50"}}}},
         {}},
        {"fractions summed are compared to the cent", {{kAuditStaff, u"3"_s, {{"a3", "0.3"}}},
                                                       {kAuditStaff, u"4"_s, {{"a3", "0.1"}}},
                                                       {kAuditStaff, u"5"_s, {{"a3", "0.2"}}}},
         {}},
        {"a text that is no figure counts 0", {{kAuditStaff, u"3"_s, {{"a3", "—"}}}, {kAuditStaff, u"4"_s, {{"a3", ""}}}}, {}},
        {"self-financed above its columns", {{kAuditStaff, u"18"_s, {{"a4", 10}, {"a6", 10}, {"a7", 4}, {"a8", 3}, {"a9", 2}}},
                                             {kAuditStaff, u"1"_s, {{"a4", 10}, {"a6", 10}}}},
         {{4, {u"A1"_s}}}},
        {"total below budget and subtotal", {{kAuditStaff, u"20"_s, {{"a4", 9}, {"a5", 4}, {"a6", 4}, {"a7", 4}}},
                                             {kAuditStaff, u"17"_s, {{"a4", 9}}},
                                             {kAuditStaff, u"1"_s, {{"a4", 9}}}},
         {{5, {u"A1"_s}}}},
        {"institution staff apart from its two parts", {{kAuditStaff, u"7"_s, {{"a3", 10}}},
                                                        {kAuditStaff, u"8"_s, {{"a3", 6}}},
                                                        {kAuditStaff, u"9"_s, {{"a3", 1}}},
                                                        {kAuditStaff, u"10"_s, {{"a3", 3}}}},
         {{6, {u"A1"_s}}}},
        {"retired apart from its two parts", {{kAuditStaff, u"11"_s, {{"a4", 5}, {"a6", 5}, {"a7", 5}}},
                                              {kAuditStaff, u"12"_s, {{"a4", 2}, {"a6", 2}, {"a7", 2}}},
                                              {kAuditStaff, u"13"_s, {{"a4", 2}, {"a6", 2}, {"a7", 2}}}},
         {{7, {u"A1"_s}}}},
        {"retired line's first column is not compared", {{kAuditStaff, u"11"_s, {{"a3", 7}}}}, {}},
        {"other staff below workers and long-term hires", {{kAuditStaff, u"14"_s, {{"a4", 3}, {"a6", 3}, {"a9", 3}}},
                                                           {kAuditStaff, u"15"_s, {{"a4", 2}, {"a6", 2}, {"a9", 2}}},
                                                           {kAuditStaff, u"16"_s, {{"a4", 2}, {"a6", 2}, {"a9", 2}}}},
         {{8, {u"A1"_s}}}},
        {"other staff above its parts passes", {{kAuditStaff, u"14"_s, {{"a4", 5}, {"a6", 5}, {"a8", 5}}},
                                                {kAuditStaff, u"15"_s, {{"a4", 2}, {"a6", 2}, {"a8", 2}}}},
         {}},
        {"offices apart from their three kinds", {{kAuditStaff, u"2"_s, {{"a13", 5}}},
                                                  {kAuditStaff, u"3"_s, {{"a13", 2}}},
                                                  {kAuditStaff, u"7"_s, {{"a13", 2}}},
                                                  {kAuditStaff, u"9"_s, {{"a13", "0.99"}}}},
         {{9, {u"A1"_s}}}},
        {"administrative offices below their parts", {{kAuditStaff, u"2"_s, {{"a12", 1}}},
                                                      {kAuditStaff, u"3"_s, {{"a12", 1}}},
                                                      {kAuditStaff, u"4"_s, {{"a12", 1}}},
                                                      {kAuditStaff, u"5"_s, {{"a12", 1}}}},
         {{10, {u"A1"_s}}}},
        {"current assets apart from their items", {{kAuditInstitution, u"2"_s, {{"a3", 100}, {"a4", 50}}},
                                                   {kAuditInstitution, u"3"_s, {{"a3", 60}, {"a4", "50"}}},
                                                   {kAuditInstitution, u"10"_s, {{"a3", "39.99"}}}},
         {{1, {u"A1"_s}}}},
        {"current assets equal to their items", {{kAuditInstitution, u"2"_s, {{"a3", 100}, {"a4", "1,050"}}},
                                                 {kAuditInstitution, u"3"_s, {{"a3", 60}, {"a4", "1,000"}}},
                                                 {kAuditInstitution, u"10"_s, {{"a3", 40}, {"a4", 50}}},
                                                 {kAuditInstitution, u"11"_s, {{"a3", 999}}}},
         {}},
        {"another date is not checked", {{kAuditStaff, u"3"_s, {{"a3", 10}}, u"A1"_s, u"2012-12-31"_s}}, {}},
        {"each unit on its own, named", {{kAuditStaff, u"3"_s, {{"a3", 10}}, u"B1"_s},
                                         {kAuditStaff, u"4"_s, {{"a3", 10}}, u"A1"_s},
                                         {kAuditStaff, u"3"_s, {{"a3", 10}}, u"A1"_s}},
         {{2, {u"B1"_s}}, {3, {u"B1"_s}}}},
    };
    for (const AuditCase &c : cases) {
        // Names the case in any failure below, as all cases share the same assertion.
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once per case, so lines of the previous case
        // would otherwise be audited again with this one.
        db().execute(u"delete from n_czb_gzbb"_s);
        int pxl = 0;
        for (const AuditLine &line : c.lines) {
            QVariantMap cells = line.cells;
            cells.insert(u"a2"_s, line.number);
            // The position is just a running count here: a line numbered 18 may well be stored at
            // position 1, which shows that the checks do not rely on pxl.
            StoreTextRow(db(), line.unit, line.kind, ++pxl, cells, line.times);
        }
        QMap<int, QStringList> found;
        // The loop binds to a member of the returned result, which keeps that whole temporary
        // alive until the loop ends. A key is made only when a row is read, so a finding without
        // rows would leave no trace in the map.
        for (const AuditFinding &f : audit().findings)
            for (const QVariantMap &row : f.rows)
                found[f.check.number] << row.value(u"dwbm"_s).toString();
        // Comparing the whole map catches a check that finds too much as well as one that misses
        // something.
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(ReportSetAuditing, AFindingCarriesItsQuestionUnitNameAndAStatementThatFindsItAgain)
{
    StoreTextRow(db(), u"B1"_s, kAuditStaff, 1, {{"a2", "3"}, {"a3", "7"}});
    StoreTextRow(db(), u"A1"_s, kAuditStaff, 1, {{"a2", "18"}, {"a4", "3"}, {"a6", "3"}, {"a7", "1"}});
    const AuditResult result = audit();
    // Stops the test here on a wrong count, because the at() calls below need three entries.
    ASSERT_EQ(result.findings.size(), 3);
    const AuditFinding &staff = result.findings.at(0);
    EXPECT_EQ(staff.check.number, 2);
    EXPECT_EQ(staff.check.question, u"行政人员应等于下面3个性质相加？是否复制到剪贴版？"_s);
    ASSERT_EQ(staff.rows.size(), 1);
    // The stored line holds no name; it comes from the hzfmb row of B1.
    EXPECT_EQ(staff.rows.at(0).value(u"dwname"_s).toString(), u"教育局"_s);
    EXPECT_EQ(result.findings.at(1).check.number, 3);
    const AuditFinding &row = result.findings.at(2);
    EXPECT_EQ(row.check.question, u"行政人员表中，经费自理小于应等于后面合计？是否复制到剪贴版？"_s);
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.rows.at(0).value(u"a7"_s).toString(), u"1"_s);
    // the statement on the clipboard names the date and runs as it stands
    for (const AuditFinding &f : result.findings) {
        // The date has to stand in the text as a quoted literal, since a copied statement cannot
        // bring bound values along.
        EXPECT_TRUE(f.statement.contains(u"'2013-12-31'"_s)) << f.statement.toStdString();
        // Run again after the audit, the statement must return the same rows, in the same order
        // and with the same columns.
        EXPECT_EQ(db().rows(f.statement), f.rows);
    }
    // the checks in their order, each with its question
    QList<int> numbers;
    for (const AuditCheck &c : AuditChecks())
        numbers << c.number;
    // All ten are listed whether or not they found anything. The outer parentheses keep the macro
    // from splitting the braced list at its commas.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(AuditChecks().at(0).question, u"负债表中，流动资产总和应等于各明细项？是否复制到剪贴版？"_s);
}

TEST_F(ReportSetAuditing, TidiesCommasAndEveryEnterpriseTableOfEachUnitAndPeriodOnItsOwn)
{
    const QString holding = u"企业控股负债表"_s;
    const QString finance = u"企业财务情况表"_s;
    const QString special = u"企业特殊财务情况表"_s;
    // Stores for A1 only and sets no a2, so the totals asserted below must be found by position.
    const auto store = [this](const QString &kind, int pxl, QVariantMap cells, const QString &times = kReportDate) {
        StoreTextRow(db(), u"A1"_s, kind, pxl, cells, times);
    };
    store(holding, 3, {{"a3", "1,000"}, {"a4", "10"}});
    store(holding, 16, {{"a3", "200"}});
    store(holding, 17, {{"a3", "999"}});   // between the two ranges: not summed
    store(holding, 19, {{"a3", "30"}});
    store(holding, 23, {{"a3", "7"}});
    store(holding, 44, {{"a3", "3.5"}});
    // The x in both columns shows that each total is overwritten, even where nothing is there to
    // add, as in a4 of row 22, which becomes 0.00.
    for (int total : {2, 21, 22, 46, 65})
        store(holding, total, {{"a3", "x"}, {"a4", "x"}});
    store(finance, 3, {{"a3", "5"}});
    // A total row with no cells yet must be filled in too, with 5.00 from row 3 of its own table.
    store(finance, 2, {});
    // Same table and positions in another year: its total must be 1.00, neither mixed into the
    // 2013 sums nor left out because the audit is run for 2013.
    store(holding, 3, {{"a3", "1"}}, u"2012-12-31"_s);
    store(holding, 2, {}, u"2012-12-31"_s);
    store(special, 2, {{"a3", "77"}});   // no rows to sum: kept
    store(kAuditStaff, 8, {{"a3", "1,200"}, {"a7", "2,000"}, {"a8", "3,000,000"}, {"a12", "1,5"}});

    const AuditResult result = audit();
    // Counts rows, not cells: five for the holding table of 2013, one for the finance table and
    // two less one for 2012, where only row 2 is stored.
    EXPECT_EQ(result.totalsWritten, 7);
    struct Expected {
        QString kind;
        int pxl;
        int column;
        QString text;
        QString times = kReportDate;
    };
    // Rows 2 and 21 take 1000+200+30 = 1230.00, rows 22 and 46 take 7+3.5 = 10.50, and row 65 adds
    // both to 1240.50. Totals are written with two decimals, whereas a tidied amount just loses
    // its commas, so 1,000 becomes 1000.
    for (const Expected &e : QList<Expected>{{holding, 2, 3, u"1230.00"_s},
                                             {holding, 2, 4, u"10.00"_s},
                                             {holding, 21, 3, u"1230.00"_s},
                                             {holding, 22, 3, u"10.50"_s},
                                             {holding, 22, 4, u"0.00"_s},
                                             {holding, 46, 3, u"10.50"_s},
                                             {holding, 65, 3, u"1240.50"_s},
                                             {holding, 65, 4, u"10.00"_s},
                                             {holding, 3, 3, u"1000"_s},
                                             {finance, 2, 3, u"5.00"_s},
                                             {holding, 2, 3, u"1.00"_s, u"2012-12-31"_s},
                                             {special, 2, 3, u"77"_s},
                                             {kAuditStaff, 8, 3, u"1200"_s},
                                             {kAuditStaff, 8, 7, u"2000"_s},
                                             {kAuditStaff, 8, 8, u"3000000"_s},
                                             {kAuditStaff, 8, 12, u"1,5"_s}}) {
        EXPECT_EQ(cell(e.kind, e.pxl, e.column, e.times), e.text) << e.kind.toStdString() << " " << e.pxl << " a" << e.column;
    }
    // Counts cells, not commas: one in the holding table and a3, a7 and a8 of the staff line. The
    // two commas of 3,000,000 count once, and the unchanged 1,5 does not count.
    EXPECT_EQ(result.commasRemoved, 4);
}

TEST_F(ReportSetAuditing, ADateThatIsNoDateIsRefusedBeforeAnythingIsWritten)
{
    // With a valid date this cell would be tidied to 1200, as the test above shows, so the comma
    // still being there proves that nothing was written to it.
    StoreTextRow(db(), u"A1"_s, kAuditStaff, 8, {{"a3", "1,200"}});
    // The text has the right shape but names a day that February lacks, so checking the format
    // alone would let it through.
    EXPECT_THROW(audit(u"2013-02-30"_s), Refusal);
    EXPECT_EQ(cell(kAuditStaff, 8, 3), u"1,200"_s);
}

}  // namespace
}  // namespace quorin::financereports::test
