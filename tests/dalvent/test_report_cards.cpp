// The report package's sheets into asset cards: the parts of an inventory line, the dates, the
// package units stamped on the cards, a second run, and the earlier edition's sheets into the own
// unit.

#include <gtest/gtest.h>

#include "DalventWorld.h"
#include "SeedReports.h"
#include "assets/common/logic/ExchangeCards.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "dalvent/logic/PackageDb.h"
#include "dalvent/logic/ReportCards.h"

using namespace quorin;
using namespace quorin::dalvent;
using namespace Qt::StringLiterals;
namespace dt = quorin::dalvent::test;

namespace {

const QString kLongUnit = u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s;   // 25 characters

class ReportCards : public dt::DalventWorld {
protected:
    void SetUp() override
    {
        DalventWorld::SetUp();
        RequirePackage();
        m_reports = std::make_unique<db::Database>(OpenPackage(ReportSource(), ReportPackageTables()));
        session.CurUserName = u"系统管理员"_s;
        session.chooseDefaultUnit(u"U0"_s, u"本单位"_s);
        dt::PutReportUnits(package(), {{kLongUnit, u"长代码单位"_s, u"PARENT-OF-THE-LONG-UNIT"_s},
                                       {u"U1"_s, u"单位一"_s, u"P1"_s}});
    }
    // the report package as the program opens it
    const db::Database &reports() const { return *m_reports; }

    // The cards of a kind by number: the card as its kind's description reads it, with its unit stamp
    // and identifier.
    struct Stored {
        assets::ExchangeCard card;
        QString unit, unitName, parent, identifier;
    };
    QHash<QString, Stored> cards(const QString &kind) const
    {
        QHash<QString, Stored> found;
        assets::ForEachExchangeCard(db(), session.unitScopeOfVisibleUnits(), kind, {}, {},
                                    [&](const assets::ExchangeCard &c) { found[c.number].card = c; });
        const AssetKind &k = KindOf(kind);
        for (const QVariantMap &row : db().rows(u"select %1, %2, %3, %4, %5 from %6"_s.arg(
                 k.codeColumn, k.unitColumn, k.unitNameColumn, k.parentUnitColumn, k.identifierColumn, k.table))) {
            Stored &s = found[row.value(k.codeColumn).toString()];
            s.unit = row.value(k.unitColumn).toString();
            s.unitName = row.value(k.unitNameColumn).toString();
            s.parent = row.value(k.parentUnitColumn).toString();
            s.identifier = row.value(k.identifierColumn).toString();
        }
        return found;
    }
    int count(const QString &kind) const
    {
        return db().scalar(u"select count(*) from %1"_s.arg(KindOf(kind).table)).toInt();
    }
    ReportCardsResult run(const ReportParts &parts = {})
    {
        ReportCardsRequest request;
        request.parts = parts;
        return ConvertReportCards(db(), reports(), session, request);
    }

    Session session;

private:
    std::unique_ptr<db::Database> m_reports;
};

// A step-2 row: held 5000 (its test cell above 0), surplus 300, no loss.
ReportRow equipmentRow(const QString &unit, int line, const QString &number, const QVariant &date)
{
    return dt::ReportRowOf(unit, 1, 18, line,
                           {{u"str2"_s, u"0301"_s},
                            {u"str4"_s, number},
                            {u"str5"_s, u"计算机"_s},
                            {u"str9"_s, u"P4"_s},
                            {u"str10"_s, u"京A1234"_s},
                            {u"num11"_s, 1.6},
                            {u"num13"_s, date},
                            {u"num18"_s, 5000.0},
                            {u"num19"_s, 300.0},
                            {u"num20"_s, 0.0},
                            {u"num21"_s, 1.0}});
}

}  // namespace

TEST_F(ReportCards, StepTwoRowDatesAndUnits)
{
    dt::PutReportRows(package(),
                      {equipmentRow(kLongUnit, 16, u"E1"_s, 20070115.0), equipmentRow(u"U1"_s, 17, u"E2"_s, 20070230.0),
                       equipmentRow(u"U9"_s, 18, u"E3"_s, QVariant()),
                       dt::ReportRowOf(u"U1"_s, 1, 10, 16, {{u"str4"_s, u"L1"_s}, {u"num13"_s, 500.0}})});

    // with the three boxes cleared, the part steps write nothing; land still does
    run({false, false, false});
    EXPECT_EQ(count(u"equipment"_s), 0);
    EXPECT_EQ(count(u"land"_s), 1);

    const ReportCardsResult result = run();
    EXPECT_EQ(result.cards, 7);
    const QHash<QString, Stored> found = cards(u"equipment"_s);
    ASSERT_EQ(found.size(), 6);
    const Stored &held = found.value(u"E1"_s);
    const Stored &surplus = found.value(u"E1-盈"_s);
    EXPECT_EQ(held.card.status, u"0"_s);
    EXPECT_EQ(held.card.condition, u"在用"_s);
    EXPECT_EQ(held.card.value, 5000.0);
    EXPECT_EQ(surplus.card.status, u"3"_s);
    EXPECT_EQ(surplus.card.condition, u"有物无帐(盘盈)"_s);
    EXPECT_EQ(surplus.card.value, 300.0);
    EXPECT_FALSE(found.contains(u"E1-亏"_s));
    EXPECT_EQ(held.card.count, 1.0);
    EXPECT_EQ(held.card.class11, u"05"_s);
    EXPECT_EQ(held.card.class6, u"03"_s);
    EXPECT_EQ(held.card.displacement, u"1.6"_s);
    EXPECT_EQ(held.card.plate, u"京A1234"_s);
    EXPECT_EQ(held.card.model, u"P4"_s);
    EXPECT_EQ(held.card.useDirection, u"单位自用"_s);
    EXPECT_EQ(held.card.acquired, u"2007-01-15"_s);
    EXPECT_EQ(held.card.registered, u"2007-01-15"_s);
    // an impossible date and an empty one leave the date empty
    EXPECT_EQ(found.value(u"E2"_s).card.acquired, QString());
    EXPECT_EQ(found.value(u"E3"_s).card.acquired, QString());
    // the package unit, its code and parent cut to 20 characters; a unit the package lacks: no name
    EXPECT_EQ(held.unit, kLongUnit.left(20));
    EXPECT_EQ(held.unitName, u"长代码单位"_s);
    EXPECT_EQ(held.parent, u"PARENT-OF-THE-LONG-U"_s);
    EXPECT_EQ(found.value(u"E2"_s).unitName, u"单位一"_s);
    EXPECT_EQ(found.value(u"E3"_s).unit, u"U9"_s);
    EXPECT_EQ(found.value(u"E3"_s).unitName, QString());
    EXPECT_EQ(found.value(u"E3"_s).parent, QString());
    // every card its own identifier
    QSet<QString> identifiers;
    for (const Stored &s : found)
        identifiers.insert(s.identifier);
    EXPECT_EQ(identifiers.size(), 6);
    EXPECT_FALSE(identifiers.contains(QString()));
}

// Run again, every card is replaced by its unit and number: one copy of each. Two rows giving one
// unit the same number refuse the run with nothing written.
TEST_F(ReportCards, RunTwiceKeepsOneCopy)
{
    dt::PutReportRows(
        package(),
        {equipmentRow(u"U1"_s, 16, u"E1"_s, 20070115.0),
         dt::ReportRowOf(u"U1"_s, 2, 35, 16,
                         {{u"str2"_s, u"8601"_s}, {u"str4"_s, u"R1"_s}, {u"num13"_s, 80.0}, {u"num25"_s, 80.0},
                          {u"num24"_s, 2.0}, {u"num21"_s, 10.0}}),
         // held found, but no amount in its test cell: no card
         dt::ReportRowOf(u"U1"_s, 2, 36, 17, {{u"str2"_s, u"8702"_s}, {u"str4"_s, u"R2"_s}, {u"num13"_s, 50.0}}),
         dt::ReportRowOf(u"U1"_s, 1, 30, 16, {{u"str2"_s, u"9101"_s}, {u"str4"_s, u"C1"_s}, {u"num16"_s, 0.0}}),
         dt::ReportRowOf(u"U1"_s, 1, 30, 17,
                         {{u"str2"_s, u"9102"_s}, {u"str4"_s, u"C2"_s}, {u"num16"_s, 4.0}, {u"num17"_s, 100.0}}),
         dt::ReportRowOf(u"U1"_s, 1, 28, 16, {{u"str2"_s, u"8501"_s}, {u"str4"_s, u"B1"_s}, {u"num13"_s, 60.0}}),
         // two books without a number: both kept, and kept once each on the second run
         dt::ReportRowOf(u"U1"_s, 1, 28, 17, {{u"str2"_s, u"8502"_s}, {u"num13"_s, 10.0}}),
         dt::ReportRowOf(u"U1"_s, 1, 28, 18, {{u"str2"_s, u"8503"_s}, {u"num13"_s, 20.0}})});
    EXPECT_EQ(run().relicRows, 2);
    const int equipment = count(u"equipment"_s);
    run();
    EXPECT_EQ(count(u"equipment"_s), equipment);
    EXPECT_EQ(equipment, 2);
    EXPECT_EQ(count(u"books"_s), 3);
    const QHash<QString, Stored> relics = cards(u"relics"_s);
    EXPECT_EQ(relics.size(), 2);   // held and loss
    EXPECT_EQ(relics.value(u"R1-亏"_s).card.status, u"2"_s);
    EXPECT_EQ(relics.value(u"R1"_s).card.unitPrice, 40.0);
    // a clothing row without a quantity gives no card; a book of no quantity is priced whole
    EXPECT_EQ(cards(u"clothing"_s).keys(), QStringList{u"C2"_s});
    EXPECT_EQ(cards(u"clothing"_s).value(u"C2"_s).card.unitPrice, 25.0);
    EXPECT_EQ(cards(u"books"_s).value(u"B1"_s).card.unitPrice, 60.0);
    EXPECT_EQ(cards(u"books"_s).value(u"B1"_s).card.acquired, u"2006-12-31"_s);

    dt::PutReportRows(package(), {equipmentRow(u"U1"_s, 16, u"E9"_s, 20070115.0),
                                  equipmentRow(u"U1"_s, 17, u"E9"_s, 20070115.0)});
    EXPECT_THROW(run(), Refusal);
    EXPECT_EQ(count(u"equipment"_s), equipment);
}

// The earlier edition: sheets by number alone, the own unit, the class of a sheet; clearing on 是
// takes the own unit's cards and departments only.
TEST_F(ReportCards, OlderSheetLayout)
{
    EXPECT_EQ(OlderSheetClass(27), u"06"_s);
    EXPECT_EQ(OlderSheetClass(25), u"05"_s);
    EXPECT_EQ(OlderSheetClass(37), u"11"_s);
    EXPECT_EQ(OlderSheetClass(20), QString());

    const AssetKind &equipment = KindOf(u"equipment"_s);
    for (const QString &unit : {u"U0"_s, u"OTHER"_s})
        db().execute(u"insert into %1 (%2, %3, %4) values (?, ?, ?)"_s.arg(equipment.table, equipment.unitColumn,
                                                                            equipment.codeColumn, equipment.nameColumn),
                     {unit, u"OLD"_s, u"旧卡片"_s});
    for (const QString &code : {u"01"_s, u"02"_s})
        db().execute(u"insert into classify (classify, code, name, dwbm) values ('单位', ?, ?, ?)"_s,
                     {code, u"部门"_s + code, u"U0"_s});
    db().execute(u"insert into classify (classify, code, name, dwbm) values ('单位', '03', '他部门', 'OTHER')"_s);

    dt::PutReportRows(package(),
                      {dt::ReportRowOf(u"X"_s, 1, 17, 16,
                                       {{u"str2"_s, u"0101"_s}, {u"str4"_s, u"L1"_s}, {u"num25"_s, 120.5},
                                        {u"num28"_s, 9000.0}, {u"num11"_s, 20060301.0}, {u"str6"_s, u"某局"_s}}),
                       dt::ReportRowOf(u"X"_s, 1, 19, 16, {{u"str2"_s, u"0201"_s}, {u"str4"_s, u"H1"_s}, {u"num24"_s, 300.0}}),
                       dt::ReportRowOf(u"X"_s, 2, 27, 16,
                                       {{u"str2"_s, u"0301"_s}, {u"str4"_s, u"E1"_s}, {u"num21"_s, 800.0},
                                        {u"num7"_s, 20050505.0}}),
                       dt::ReportRowOf(u"X"_s, 1, 25, 16,
                                       {{u"str2"_s, u"5310"_s}, {u"str4"_s, u"V1"_s}, {u"num29"_s, 200000.0},
                                        {u"num13"_s, 20040404.0}, {u"num11"_s, 2.0}})});
    OlderSheetsRequest request;
    request.clear = true;
    request.land = request.buildings = request.equipment = request.vehicles = true;
    EXPECT_EQ(ConvertOlderSheets(db(), reports(), session, request), 4);

    const QHash<QString, Stored> found = cards(u"equipment"_s);
    EXPECT_FALSE(found.value(u"OLD"_s).unit == u"U0"_s);   // the own unit's old card went
    EXPECT_EQ(found.value(u"OLD"_s).unit, u"OTHER"_s);     // another unit's stays
    EXPECT_EQ(found.value(u"E1"_s).unit, u"U0"_s);
    EXPECT_EQ(found.value(u"E1"_s).card.class11, u"06"_s);
    EXPECT_EQ(found.value(u"E1"_s).card.class6, u"06"_s);
    EXPECT_EQ(found.value(u"E1"_s).card.value, 800.0);
    EXPECT_EQ(found.value(u"E1"_s).card.acquired, u"2005-05-05"_s);
    EXPECT_EQ(found.value(u"V1"_s).card.class11, u"05"_s);
    EXPECT_EQ(found.value(u"V1"_s).card.class6, u"03"_s);
    EXPECT_EQ(found.value(u"V1"_s).card.displacement, u"2"_s);
    EXPECT_EQ(cards(u"land"_s).value(u"L1"_s).card.count, 120.5);
    EXPECT_EQ(cards(u"land"_s).value(u"L1"_s).card.titleOwner, u"某局"_s);
    EXPECT_EQ(cards(u"buildings"_s).value(u"H1"_s).card.count, 300.0);
    EXPECT_EQ(db().scalar(u"select count(*) from classify where classify = '单位' and dwbm = 'U0'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"select count(*) from classify where classify = '单位' and dwbm = 'OTHER'"_s).toInt(), 1);

    // a class code that does not start with a number refuses the run, nothing written
    dt::PutReportRows(package(), {dt::ReportRowOf(u"X"_s, 1, 21, 16, {{u"str2"_s, u"AB01"_s}, {u"str4"_s, u"E2"_s}})});
    request.clear = false;
    EXPECT_THROW(ConvertOlderSheets(db(), reports(), session, request), Refusal);
    EXPECT_FALSE(cards(u"equipment"_s).contains(u"E2"_s));
}
