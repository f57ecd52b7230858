// The units of a finance run: the marked units once each, within the operator's units, in level
// order; their facts; and the reporting units among them.
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "core/data/AssetKinds.h"
#include "financeexchange/logic/FinanceUnits.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

class FinanceUnits : public FinanceWorld {};

}  // namespace

TEST_F(FinanceUnits, Run)
{
    assets::test::InsertRow(db(), u"hzfmb"_s, {{u"dwdm"_s, u"U4"_s}, {u"xx_1"_s, u"001003"_s}, {u"hzbz"_s, u"填报"_s}});
    db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'U4')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    ScratchRun run;
    {
        db::Transaction t(db(), db::TransactionStart::Writing);
        // marked twice, a unit of no row, a barred unit
        run = StartFinanceRun(db(), session, {u"U3"_s, u"U2"_s, u"U2"_s, u"U9"_s, u"U4"_s, u"U1"_s});
        t.commit();
    }
    QStringList units;
    for (const FinanceUnit &u : RunUnits(db(), run))
        units << u.levelCode + u' ' + u.code + u' ' + u.flag;
    EXPECT_EQ(units, (QStringList{u"001 U1 填报"_s, u"001001 U2 填报"_s, u"001002 U3 汇总"_s}));

    const QHash<QString, UnitFacts> facts = LoadUnitFacts(db(), run);
    EXPECT_EQ(facts.keys().size(), 3);
    EXPECT_EQ(facts.value(u"U1"_s).name, u"第一中学"_s);   // the own unit from its cover
    EXPECT_EQ(facts.value(u"U1"_s).guid, WorldUnits()[0].guid);
    EXPECT_EQ(facts.value(u"U3"_s).levelCode, u"001002"_s);
    EXPECT_EQ(facts.value(u"U3"_s).id, u"3"_s);

    // the cards of the reporting units only
    const AssetKind &k = KindOf(u"equipment"_s);
    for (const char *unit : {"U1", "U2", "U3", "U4"})
        assets::test::InsertRow(db(), k.table, {{k.unitColumn, QString::fromLatin1(unit)}, {k.codeColumn, u"C"_s}});
    const SqlCondition reporting = ReportingUnitsOf(run, u"a."_s + k.unitColumn);
    QStringList cards;
    for (const QVariantMap &row :
         db().rows(u"select a.%1 as unit from %2 a where 1=1"_s.arg(k.unitColumn, k.table) + reporting.text +
                       u" order by a."_s + k.unitColumn,
                   reporting.params))
        cards << row.value(u"unit"_s).toString();
    EXPECT_EQ(cards, (QStringList{u"U1"_s, u"U2"_s}));
    // an empty run reaches nothing
    EXPECT_EQ(RunUnitsOf(ScratchRun(), u"dwbm"_s).text, u" and 1=0"_s);
}

}  // namespace quorin::financeexchange::test
