// The data validation on a small world: the preparation ties the chosen units' cards to the
// catalogue, the ten checks find what lies outside its class, and the repair behind its code makes
// every visible unit's cards and disposals whole and names what it cannot mend.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "ReportCards.h"
#include "core/data/Session.h"
#include "financereports/logic/DataValidation.h"

namespace quorin::financereports::test {
namespace {

using assets::test::InsertReportCard;
using assets::test::InsertRow;
using namespace Qt::StringLiterals;

// Units: R1 and R2 reporting units, S1 a summary unit, B1 a unit the operator is barred from, O1
// the own unit (cover only).
// Catalogue: assignable entries 2010104 (rwid 10) and 2010199 (11) of class 05, 1010100 (20) of
// class 01, 1020100 (21) of class 02, furniture's 8499 and 8504 (class 11); 2020000 (12) is no
// entry a card may take.
class DataValidation : public FinanceReportsDb {
protected:
    // The base set-up must run first because it gives the database these inserts go to. Everything
    // a test counts or looks up in the catalogue then comes from the rows below and from its own
    // cards.
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // These tables are emptied so that rows of the base world cannot add to the unit counts,
        // offer a second catalogue match or fail a check. The wxzc table is not among them, so the
        // test that uses it empties it itself.
        for (const char *t : {"fmb", "hzfmb", "jc_assetcatalog", "fitment", "fitlose", "books", "bookslose", "things",
                              "clothing", "relic", "userright", "n_czb_gzbb", "sjyz_units"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        InsertRow(db(), u"fmb"_s, {{"dwdm", "O1"}, {"a7", "O1"}, {"a1", "财政局"}, {"xx_1", "000"}, {"hzbz", "汇总"}});
        // Each row is the unit's code, its xx_1 number and its hzbz kind. The kind is what
        // separates a reporting unit (填报) from a summary unit (汇总), and several checks pass over
        // the latter.
        const char *units[][3] = {{"R1", "000001", "填报"}, {"R2", "000002", "填报"}, {"S1", "000003", "汇总"},
                                  {"B1", "000004", "填报"}};
        for (const auto &u : units)
            InsertRow(db(), u"hzfmb"_s, {{"dwdm", u[0]}, {"a7", u[0]}, {"updwdm", "O1"}, {"xx_1", u[1]}, {"hzbz", u[2]}});
        // A row in userright takes a unit away from the user, it does not grant it: B1 is the one
        // unit listed here and the one the tests expect to stay untouched. The row must carry the
        // session's own user id to apply.
        InsertRow(db(), u"userright"_s, {{"office", "F"}, {"code", session.CurUserID}, {"userright", "B1"}});
        // Each row is rwid, stdcode, levels and cartsort11. A card holds the rwid in classifyno_id
        // and is matched by stdcode, and a level of -1 marks an entry that a card may take.
        const char *entries[][4] = {{"10", "2010104", "-1", "05"}, {"11", "2010199", "-1", "05"},
                                    {"12", "2020000", "1", "05"},  {"20", "1010100", "-1", "01"},
                                    {"21", "1020100", "-1", "02"}, {"8499", "9020000", "-1", "11"},
                                    {"8504", "9090000", "-1", "11"}};
        for (const auto &e : entries)
            InsertRow(db(), u"jc_assetcatalog"_s,
                      {{"rwid", e[0]}, {"stdcode", e[1]}, {"levels", QString::fromLatin1(e[2]).toInt()}, {"cartsort11", e[3]}});
    }

    // Puts in one card with a fixed value and date, so a test states just what matters to it.
    // State "1" makes a disposed card; a registeredCount above count stands for a batch of which
    // part is already gone.
    void card(const char *kind, const char *code, const char *unit, const char *classifyno, QVariantMap extra = {},
              const char *state = "0", double count = 1, std::optional<double> registeredCount = {})
    {
        // The insert replaces a classifyno given in extra, so the parameter wins.
        extra.insert(u"classifyno"_s, QString::fromLatin1(classifyno));
        // The marker "old" lets a test tell three outcomes apart: still "old" means the card was
        // not touched, empty means it was handled but nothing matched, and a number is the entry
        // found.
        if (!extra.contains(u"classifyno_id"_s))
            extra.insert(u"classifyno_id"_s, u"old"_s);
        InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = QString::fromLatin1(code),
                                .unit = QString::fromLatin1(unit), .count = count, .value = 100, .date = u"2012-01-01"_s,
                                .state = QString::fromLatin1(state), .registeredCount = registeredCount,
                                .extra = extra});
    }
    // A null variant turns into an empty string here, so an expected "" does not tell a null
    // column from an empty text.
    QString value(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }
    // Table and column names cannot be bound as SQL parameters, so they are put into the text,
    // while the code and unit are bound. The unit is part of the key; without a fourth argument it
    // is R1.
    QString entry(const QString &table, const QString &codeColumn, const QString &code, const QString &unit = u"R1"_s)
    {
        return value(u"select classifyno_id from %1 where %2=? and dwbm=?"_s.arg(table, codeColumn), {code, unit});
    }
    // Hands in the fixture's current run and returns the new one without storing it. A test has to
    // assign the result to m_run before it runs the checks or asks for their details.
    ScratchRun prepare(const QStringList &units)
    {
        return PrepareValidation(db(), session, {units, u"classifyno"_s}, m_run);
    }
    // By default this repairs with the accepted code for the report date, so a test names just the
    // argument it varies. It leaves m_run alone: the units of the repair come back in the result's
    // own run.
    RepairResult repair(const QString &code = RepairVerificationCode(), const QString &date = kReportDate)
    {
        return RepairCardData(db(), session, {code, date, {}});
    }
    ScratchRun m_run;
};

TEST_F(DataValidation, ThePreparationTiesTheChosenUnitsCardsToTheCatalogue)
{
    card("equipment", "E1", "R1", "2010104");
    card("equipment", "E2", "R1", "2099999");   // matches only on its first two characters
    card("equipment", "E3", "R2", "2010104");   // a unit not chosen
    card("equipment", "E4", "B1", "2010104");   // a barred unit, though chosen
    card("furniture", "F1", "R1", "9020000");
    // No entry has the code 9070000, so the preparation leaves F1's neighbour without one. The
    // repair is less strict and gives a furniture card with this same code entry 8504.
    card("furniture", "F2", "R1", "9070000");
    card("buildings", "H1", "R1", "1020100");
    // Three units are chosen but B1 is barred, so two rows are stored for the run and E4 keeps its
    // marker.
    m_run = prepare({u"R1"_s, u"B1"_s, u"O1"_s});

    EXPECT_EQ(value(u"select count(*) from sjyz_units where runid=?"_s, {m_run.id}), u"2"_s);   // R1 and O1
    struct Case {
        const char *table, *codeColumn, *code, *unit, *entry;
    };
    // E2 shows that the preparation wants the whole code: 2099999 shares "20" with two assignable
    // entries and still ends empty, where the repair would settle on entry 10.
    const Case cases[] = {
        {"apparatus", "fixtureno", "E1", "R1", "10"}, {"apparatus", "fixtureno", "E2", "R1", ""},
        {"apparatus", "fixtureno", "E3", "R2", "old"}, {"apparatus", "fixtureno", "E4", "B1", "old"},
        {"fitment", "fitmentno", "F1", "R1", "8499"},  {"fitment", "fitmentno", "F2", "R1", ""},
        {"house", "code", "H1", "R1", "21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(entry(QString::fromLatin1(c.table), QString::fromLatin1(c.codeColumn), QString::fromLatin1(c.code),
                        QString::fromLatin1(c.unit)),
                  QString::fromLatin1(c.entry));
    }
}

TEST_F(DataValidation, AnEducationDatabaseMatchesItsOwnClassColumn)
{
    // The ordinary classifyno values in this test match no entry, so the expected ids can come
    // from classifyno11 alone.
    card("equipment", "E1", "R1", "9999999", {{"classifyno11", "2010199"}});
    card("furniture", "F1", "R1", "1111111", {{"classifyno11", "9020000"}});
    m_run = PrepareValidation(db(), session, {{u"R1"_s}, u"classifyno11"_s});
    EXPECT_EQ(entry(u"apparatus"_s, u"fixtureno"_s, u"E1"_s), u"11"_s);
    EXPECT_EQ(entry(u"fitment"_s, u"fitmentno"_s, u"F1"_s), u"8499"_s);
}

TEST_F(DataValidation, TheChecksFindCardsOutsideTheirClassOfReportingUnitsAndEquipmentOfEveryUnit)
{
    // This card has the entry of class 01, so L2 is the one land card that can fail check 1.
    card("land", "L1", "R1", "1010100");
    card("land", "L2", "R1", "9999999");                       // no entry: check 1 fails
    card("buildings", "H1", "R1", "1020100");                  // its class' entry: check 2 passes
    card("buildings", "H2", "S1", "9999999");                  // a summary unit's: not counted
    card("furniture", "F1", "R1", "9020000");                  // 8499 of class 11: check 3 passes
    card("equipment", "E1", "R1", "2010104", {{"class11", "06"}});   // entry of class 05: check 9 fails
    card("equipment", "E2", "S1", "2020000", {{"class11", "02"}});   // no assignable entry, a summary
                                                                     // unit's; class 02: check 10 fails
    m_run = prepare({u"R1"_s, u"S1"_s});

    // The checks work on the stored run, so the cards and the preparation must both be in place
    // before this call.
    const QList<ValidationCheck> checks = RunValidationChecks(db(), m_run);
    // This has to be an assertion that stops the test, since the loop below reads the list by
    // index.
    ASSERT_EQ(checks.size(), kValidationChecks);
    // Index i holds check i + 1. Checks 4 to 7 pass because the test puts in no card of those
    // kinds. Check 8 passes although E2 has no assignable entry, because E2 belongs to a summary
    // unit, while check 10 counts it all the same.
    const bool passed[] = {false, true, true, true, true, true, true, true, false, false};
    const QStringList contents{u"土地分类号是否超出大类项"_s, u"房屋分类号是否超出大类项"_s, u"家具分类号是否超出大类项"_s,
                               u"被服分类号是否超出大类项"_s, u"牲畜分类号是否超出大类项"_s, u"图书分类号是否超出大类项"_s,
                               u"文物分类号是否超出大类项"_s, u"设备分类号是否为最细分类项"_s,
                               u"设备所属分类号与大类是否一致"_s, u"设备分类号是否超出大类项"_s};
    for (int i = 0; i < kValidationChecks; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(checks.at(i).content, contents.at(i));
        EXPECT_EQ(checks.at(i).passed, passed[i]);
    }
    EXPECT_EQ(checks.at(6).repair, u"到资产软件中的文物模块把分类号改最细项"_s);

    // the cards behind a failing check
    const QList<std::pair<int, QStringList>> details{{1, {u"L2"_s}}, {9, {u"E1"_s}}, {10, {u"E2"_s}}, {2, {}}};
    // ValidationDetails takes the check's number counted from 1, unlike the list above, which is
    // indexed from 0. The whole list is compared, so an extra card would fail too: E2 must stay
    // out of check 9, and H2 out of check 2.
    for (const auto &[check, codes] : details) {
        SCOPED_TRACE(check);
        QStringList listed;
        for (const QVariantMap &row : ValidationDetails(m_run, check).rows(db()))
            listed << row.value(u"code"_s).toString();
        EXPECT_EQ(listed, codes);
    }
}

TEST_F(DataValidation, WithNoUnitChosenEveryCheckPasses)
{
    // A card like this fails check 10 once its unit is in the run, as E2 does in the test before.
    card("equipment", "E1", "R1", "2020000", {{"class11", "02"}});
    // An empty choice means no units, not all of them, so the checks have no cards to look at.
    m_run = prepare({});
    for (const ValidationCheck &check : RunValidationChecks(db(), m_run))
        EXPECT_TRUE(check.passed) << check.content.toStdString();
}

TEST_F(DataValidation, AWrongCodeEndsTheRepairWithNothingWritten)
{
    card("equipment", "E1", "R1", "2010104", {{"vrk_guid", "KEEP"}});
    // An empty code is refused like any other wrong one, and so are a longer text and one in small
    // letters.
    for (const QString &typed : {u""_s, u"PLOWSUNER"_s, u"plowsune"_s}) {
        const RepairResult result = repair(typed);
        // The flag is what tells a refusal from a repair that found nothing to name, as the
        // messages are empty in both cases.
        EXPECT_FALSE(result.codeAccepted);
        EXPECT_TRUE(result.messages.isEmpty());
    }
    EXPECT_EQ(value(u"select vrk_guid from apparatus where fixtureno='E1'"_s), u"KEEP"_s);
    // The unit table was emptied in the set-up, so zero rows show that the repair stopped before
    // it even stored its units.
    EXPECT_EQ(value(u"select count(*) from sjyz_units"_s), u"0"_s);
}

TEST_F(DataValidation, TheRepairFindsEntriesFillsDefaultsAndMendsSplitsOfEveryVisibleUnit)
{
    // No entry has this code, so the match falls back to its first two characters. Both 2010104
    // and 2010199 begin with "20", and the expected result is the former, entry 10.
    card("equipment", "E1", "R1", "2099999", {{"name", ""}, {"units", ""}});
    card("equipment", "E2", "B1", "2099999", {{"units", ""}});   // barred: left as it was
    card("furniture", "F1", "R1", "9070000", {{"units", "套"}});  // its own unit kept
    card("furniture", "F2", "S1", "9020000", {{"units", ""}});
    // The entries expected for K1 and T1, 8389 and 8530, are not in the seeded catalogue, so the
    // repair must set them by itself and not by a lookup.
    card("books", "K1", "R2", "8888888", {{"name", ""}});
    card("things", "T1", "R1", "8888888", {{"units", ""}});        // no default unit of measure
    // The usezy typed here is replaced by what the other uses leave of the built area: 1000 - 100
    // - 50 - 0 = 850, where "abc" in useqt counts as 0 and is stored so. In the same way
    // jz_bangsmj becomes 1000 - 200 - 300 = 500.
    card("buildings", "H1", "R1", "1020100",
         {{"buildarea", 1000}, {"usecz", 100}, {"usecj", 50}, {"useqt", "abc"}, {"usezy", 1},
          {"jz_huiysmj", 200}, {"jz_chekmj", 300}});
    // The land's split follows the same rule on area. "abc" becomes 0 and "1,00" is read as 100
    // with the comma dropped, so usezy becomes 500 - 0 - 100 = 400 in place of the 9.
    card("land", "L1", "R2", "1010100", {{"area", 500}, {"usecz", "abc"}, {"usecj", "1,00"}, {"usezy", "9"}});

    const RepairResult result = repair();
    ASSERT_TRUE(result.codeAccepted);
    EXPECT_EQ(value(u"select count(*) from sjyz_units where runid=?"_s, {result.units.id}), u"3"_s);   // R1 R2 S1

    struct Case {
        const char *sql;
        const char *expected;
    };
    // The rows for E2 are the counterpart of those for E1: same code and same blank unit of
    // measure, but a barred unit, so the blank and the marker must both survive.
    const Case cases[] = {
        {"select classifyno_id from apparatus where fixtureno='E1'", "10"},   // on two characters
        {"select name from apparatus where fixtureno='E1'", "设备"},
        {"select units from apparatus where fixtureno='E1'", "件"},
        {"select units from apparatus where fixtureno='E2'", ""},
        {"select classifyno_id from apparatus where fixtureno='E2'", "old"},
        {"select classifyno_id from fitment where fitmentno='F1'", "8504"},
        {"select units from fitment where fitmentno='F1'", "套"},
        {"select classifyno_id from fitment where fitmentno='F2'", "8499"},
        {"select units from fitment where fitmentno='F2'", "件"},
        {"select classifyno_id from books where code='K1'", "8389"},
        {"select name from books where code='K1'", "图书资料"},
        {"select classifyno_id from things where code='T1'", "8530"},
        {"select isnull(units,'') from things where code='T1'", ""},
        {"select useqt from house where code='H1'", "0"},
        {"select usezy from house where code='H1'", "850"},
        {"select jz_bangsmj from house where code='H1'", "500"},
        {"select usecz from earth where code='L1'", "0"},
        {"select usezy from earth where code='L1'", "400"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        QString got = value(QString::fromUtf8(c.sql));
        if (got.endsWith(u".0"_s))   // PostgreSQL shows a float's whole number so
            got.chop(2);
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
    }
}

TEST_F(DataValidation, TheRepairGivesNewIdentifiersAndTheDisposalsTheirCards)
{
    card("equipment", "V1", "R1", "2010104", {{"vrk_guid", "OLD1"}}, "1");   // wholly disposed
    InsertRow(db(), u"fixlose"_s, {{"fixtureno", "V1"}, {"dwbm", "R1"}, {"num", 1}, {"vrk_guid", "X"}});
    // Three pieces are left of five registered, and the two disposals of one piece each below
    // account for the difference.
    card("furniture", "F1", "R1", "9020000", {}, "0", 3, 5.0);                 // part of a batch disposed
    for (int i = 0; i < 2; ++i)
        InsertRow(db(), u"fitlose"_s, {{"fitmentno", "F1"}, {"dwbm", "R1"}, {"num", 1}, {"vrk_guid", "X"}});
    // intangible assets are renewed too, a barred unit's not
    db().execute(u"delete from wxzc"_s);
    for (const char *unit : {"R1", "B1"})
        InsertRow(db(), u"wxzc"_s, {{"code", QString::fromLatin1(unit)}, {"dwbm", unit}, {"vrk_guid", "OLD"}});
    const RepairResult result = repair();
    ASSERT_TRUE(result.codeAccepted);

    const QString v1 = value(u"select vrk_guid from apparatus where fixtureno='V1'"_s);
    // The old identifier has four characters, so a length of 32 already shows that it was
    // replaced.
    EXPECT_EQ(v1.size(), 32);
    EXPECT_EQ(value(u"select vrk_guid from fixlose where fixtureno='V1'"_s), v1);
    // Rows that kept "X" fail the length test, and two rows sharing one identifier would count
    // once, so 2 means that each disposal got a new one of its own.
    EXPECT_EQ(value(u"select count(distinct vrk_guid) from fitlose where fitmentno='F1' and length(vrk_guid)=32"_s), u"2"_s);
    EXPECT_EQ(value(u"select length(vrk_guid) from wxzc where dwbm='R1'"_s), u"32"_s);
    EXPECT_EQ(value(u"select vrk_guid from wxzc where dwbm='B1'"_s), u"OLD"_s);
    EXPECT_TRUE(result.messages.isEmpty()) << result.messages.join(u' ').toStdString();
}

TEST_F(DataValidation, TheRepairNamesWhatItCannotMend)
{
    // two disposals matching no disposed card keep empty identifiers: named for each table but the
    // books', in the order equipment, buildings, land (the shared table), furniture
    const char *disposals[][2] = {
        {"fitlose", "fitmentno"}, {"bookslose", "code"}, {"qtlose", "code"}, {"houselose", "code"}, {"fixlose", "fixtureno"}};
    // Z9 is the number of no card in this test. The tables are filled in another order than the
    // messages are expected in, so that order must come from the repair.
    for (const auto &d : disposals)
        for (int i = 0; i < 2; ++i)
            InsertRow(db(), QString::fromLatin1(d[0]), {{d[1], "Z9"}, {"dwbm", "R1"}});
    // one furniture number twice among disposed cards
    for (const char *unitPrice : {"1", "2"})
        card("furniture", "F1", "R1", "9020000", {{"dj", QString::fromLatin1(unitPrice).toDouble()}}, "1");
    card("equipment", "E1", "S1", "2010104", {{"class11", "02"}});    // outside the equipment classes
    // No seeded code begins with "33", so the fallback on two characters finds nothing either and
    // the card has to be named.
    card("equipment", "E2", "S1", "3300000", {{"class11", "05"}});    // no entry at all (a summary unit's too)
    card("equipment", "E3", "R1", "2010104", {{"class11", "06"}});    // of another class than its entry
    card("land", "L1", "R1", "9999999");                               // no entry of its class
    const RepairResult result = repair();
    // The whole list is compared, order included. Each table is named once although it has two
    // unmatched disposals, and the books are not named at all.
    EXPECT_EQ(result.messages, (QStringList{u"1、家具报废有误！"_s, u"2、设备报废有误！"_s, u"2、房屋报废有误！"_s,
                                            u"2、土地报废有误！"_s, u"2、家具报废有误！"_s, u"设备分类超出大类项！"_s,
                                            u"土地分类超出大类项！"_s, u"设备分类不是最新分类项！"_s,
                                            u"设备分类号与大类不一致！"_s}));
}

TEST_F(DataValidation, TheBalanceSheetIsCheckedForTheReportDateOnly)
{
    const auto sheet = [this](const char *unit, const char *date, const char *total, const char *line3) {
        for (const auto &[a2, amount] : {std::pair{"2", total}, std::pair{"3", line3}, std::pair{"9", "40"}})
            InsertRow(db(), u"n_czb_gzbb"_s,
                      {{"dwbm", unit}, {"biaoshi", "事业单位资产负债表"}, {"times", date}, {"a2", a2}, {"a3", amount},
                       {"a4", amount}});
    };
    struct Case {
        const char *name;
        const char *date;
        const char *total;
        bool named;
    };
    const Case cases[] = {
        {"balanced, thousands written with commas", "2013-12-31", "1,040.00", false},
        {"a cent out", "2013-12-31", "1040.01", true},
        {"another date out of balance", "2010-12-31", "5", false},
    };
    const QString message = u"负债表中，流动资产总和应等于各明细项！"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the lines of the case before would stay beside the new ones, and an
        // unbalanced sheet could be reported for the wrong case.
        db().execute(u"delete from n_czb_gzbb"_s);
        sheet("R1", c.date, c.total, "1000");
        // Looks for this one message and not for an exact list, so that other findings cannot
        // decide the result.
        EXPECT_EQ(repair().messages.contains(message), c.named);
    }
}

TEST_F(DataValidation, TheRepairTakesLineEndsAndTabsOutOfReportingUnitsTexts)
{
    // The characters are taken out and no blank is put in their place: "a\r\nb" becomes "ab" and
    // "x\ty" becomes "xy".
    card("equipment", "E1", "R1", "2010104", {{"abstract", "a\r\nb"}, {"factory", "x\ty"}});
    // The repair does mend entries and units of measure of summary units, but this clean-up passes
    // them over, so the text must keep its line end.
    card("equipment", "E2", "S1", "2010104", {{"abstract", "a\r\nb"}});
    // A disposal row, to show that the clean-up reaches beyond the cards and also takes out a
    // carriage return standing alone.
    InsertRow(db(), u"qtlose"_s, {{"code", "L9"}, {"dwbm", "R1"}, {"classify", "02"}, {"abstract", "c\rd"}});
    ASSERT_TRUE(repair().codeAccepted);
    EXPECT_EQ(value(u"select abstract from apparatus where fixtureno='E1'"_s), u"ab"_s);
    EXPECT_EQ(value(u"select factory from apparatus where fixtureno='E1'"_s), u"xy"_s);
    EXPECT_EQ(value(u"select abstract from apparatus where fixtureno='E2'"_s), u"a\r\nb"_s);
    EXPECT_EQ(value(u"select abstract from qtlose where code='L9'"_s), u"cd"_s);
}

}  // namespace
}  // namespace quorin::financereports::test
