// The direct report into the web edition: a unit found there by its code or its one name, its
// rows replaced by the local unit's with the disposals the web edition derives, a failing unit
// rolled back while the next goes on.

#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/DbSettings.h"
#include "networkexchange/logic/DirectReport.h"

namespace quorin::networkexchange::test {
namespace {

using namespace Qt::StringLiterals;

class DirectReportTest : public NetworkDb {
protected:
    void SetUp() override
    {
        NetworkDb::SetUp();
        m_web = std::make_unique<SecondDatabase>(database(), u"web"_s);
        CreateWebEdition(web());
        CreateReportSetTables(db());
        CreateReportSetTables(web());
        for (const auto &[code, name, kind] :
             {std::tuple{u"U-2"_s, u"第二中学"_s, u"填报单位"_s}, std::tuple{u"U1"_s, u"第一中学"_s, u"填报单位"_s},
              std::tuple{u"W3"_s, u"第三中学"_s, u"填报单位"_s}, std::tuple{u"W4"_s, u"第四中学"_s, u"填报单位"_s},
              std::tuple{u"W5"_s, u"第四中学"_s, u"填报单位"_s}, std::tuple{u"W6"_s, u"第六中学"_s, u"汇总单位"_s}})
            web().execute(u"insert into hzfmb (dwdm, a1, tblx) values (?, ?, ?)"_s, {code, name, kind});
    }
    void TearDown() override { m_web.reset(); }

    const db::Database &web() const { return m_web->db(); }

    int webCount(const QString &table, const QString &where, const QVariantList &params = {}) const
    {
        return web().scalar(u"select count(*) from %1 where %2"_s.arg(table, where), params).toInt();
    }
    QStringList webCodes(const AssetKind &k, const QString &unit) const
    {
        QStringList codes;
        for (const QVariantMap &row : web().rows(u"select %1 as c from %2 where %3=? order by %1"_s.arg(
                                                     k.codeColumn, k.table, k.unitColumn),
                                                 {unit}))
            codes << row.value(u"c"_s).toString();
        return codes;
    }
    // A disposal row of the kind for the unit's card.
    void dispose(const QString &kind, const QString &code, const QString &date, double count, double value)
    {
        const AssetKind &k = KindOf(kind);
        const AssetDisposals &d = k.disposals;
        QVariantMap row{{d.codeColumn, code}, {d.unitColumn, u"U2"_s}, {k.exchange.disposalDate, date}, {d.value, value}};
        if (!d.count.isEmpty())
            row.insert(d.count, count);
        if (!d.unitPrice.isEmpty())
            row.insert(d.unitPrice, count > 0 ? value / count : 0.0);
        if (!d.kindColumn.isEmpty())
            row.insert(d.kindColumn, d.kindValue);
        assets::test::InsertRow(db(), d.table, row);
    }

    std::unique_ptr<SecondDatabase> m_web;
};

TEST_F(DirectReportTest, NodeTextsGiveTheUnitAndTheWebEditionFindsItByCodeOrItsOneName)
{
    const struct {
        QString node;
        QString code, name;
        std::optional<QString> web;
    } cases[] = {
        {u"U2.第二中学[1U2]"_s, u"U2"_s, u"第二中学"_s, u"U-2"_s},   // the code without dashes
        {u"X3.第三中学[1X3]"_s, u"X3"_s, u"第三中学"_s, u"W3"_s},   // the one reporting unit of the name
        {u"X4.第四中学"_s, u"X4"_s, u"第四中学"_s, std::nullopt},     // two units of the name
        {u"X6.第六中学[9]"_s, u"X6"_s, u"第六中学"_s, std::nullopt},  // no reporting unit
        {u"X7.第七中学"_s, u"X7"_s, u"第七中学"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node.toStdString());
        const ReportedUnit unit = ReportedUnitOfNode(c.node);
        EXPECT_EQ(unit.localCode, c.code);
        EXPECT_EQ(unit.name, c.name);
        EXPECT_EQ(MatchWebUnit(m_web->edition(), unit), c.web);
    }
    QStringList log;
    const DirectReportOutcome skipped =
        ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"X4.第四中学"_s), [&](const QString &l) { log << l; });
    EXPECT_TRUE(skipped.skipped);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().endsWith(UnitSkippedText()));
}

TEST_F(DirectReportTest, AUnitsRowsAreReplacedWithTheDerivedDisposals)
{
    const AssetKind &equipment = KindOf(u"equipment"_s), &furniture = KindOf(u"furniture"_s),
                    &books = KindOf(u"books"_s), &buildings = KindOf(u"buildings"_s), &land = KindOf(u"land"_s), &relics = KindOf(u"relics"_s), &things = KindOf(u"things"_s),
                    &clothing = KindOf(u"clothing"_s), &accessories = KindOf(u"accessories"_s);
    // a disposed equipment card with two disposal rows, the earlier by its key first
    assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E1"_s, .unit = u"U2"_s, .count = 1,
                                          .value = 800, .date = u"2020-01-01"_s, .state = u"1"_s});
    dispose(u"equipment"_s, u"E1"_s, u"2024-05-01"_s, 1, 800);
    dispose(u"equipment"_s, u"E1"_s, u"2024-04-01"_s, 0, 0);
    // a furniture card of five with two disposals of part of it
    addCard(u"furniture"_s, u"F1"_s, u"U2"_s, {}, 2, 200);
    dispose(u"furniture"_s, u"F1"_s, u"2024-05-02"_s, 1, 100);
    dispose(u"furniture"_s, u"F1"_s, u"2024-06-02"_s, 2, 200);
    // a book card with a disposal of two of its copies
    addCard(u"books"_s, u"B1"_s, u"U2"_s, {}, 5, 100);
    dispose(u"books"_s, u"B1"_s, u"2024-07-01"_s, 2, 40);
    for (const char *kind : {"buildings", "land", "relics", "things"})
        assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = u"D1"_s, .unit = u"U2"_s,
                                              .count = 1, .value = 10, .date = u"2020-01-01"_s, .state = u"1"_s});
    addCard(u"equipment"_s, u"E9"_s, u"U1"_s);   // another unit's
    db().execute(u"insert into n_czb_gzbb (a1, pxl, biaoshi, times, dwbm) values ('行一', 1, 'A', '2023', 'U2')"_s);
    db().execute(u"insert into n_czb_hzbb (f1, pxl, biaoshi, times, dwbm) values (12.5, 1, 'B', '2023', 'U2')"_s);
    // what the web edition holds of the unit before, and of another
    web().execute(u"insert into %1 (%2, %3) values ('OLD1', 'U-2'), ('W31', 'W3')"_s.arg(
        equipment.table, equipment.codeColumn, equipment.unitColumn));
    for (const AssetKind *k : {&clothing, &accessories})
        web().execute(u"insert into %1 (%2, %3) values ('K1', 'U-2')"_s.arg(k->table, k->codeColumn, k->unitColumn));
    const AssetDisposals &shared = land.disposals;
    web().execute(u"insert into %1 (%2, %3, %4) values ('K1', 'U-2', ?)"_s.arg(shared.table, shared.codeColumn,
                                                                               shared.unitColumn, shared.kindColumn),
                  {clothing.disposals.kindValue});

    QStringList log;
    const DirectReportOutcome outcome =
        ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"U2.第二中学[1U2]"_s), [&](const QString &l) { log << l; });
    ASSERT_TRUE(outcome.done()) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.webCode, u"U-2"_s);
    for (const QString &step : {u"  正在删除现在数据..."_s, u"  正在导参数表..."_s, u"  正在导设备表..."_s,
                                u"  正在导家具报废信息..."_s, u"  正在导动植物表..."_s, u"  正在导财政要求报表..."_s})
        EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [&](const QString &l) { return l.endsWith(step); }))
            << step.toStdString();

    EXPECT_EQ(webCodes(equipment, u"U-2"_s), QStringList{u"E1"_s});
    EXPECT_EQ(webCodes(equipment, u"W3"_s), QStringList{u"W31"_s});
    const QVariantMap e1 = web().row(u"select * from %1 where %2='E1'"_s.arg(equipment.table, equipment.codeColumn));
    EXPECT_EQ(e1.value(u"bsdate"_s).toString(), u"2024-05-01"_s);
    EXPECT_EQ(e1.value(u"nprice"_s).toDouble(), e1.value(equipment.value).toDouble());
    // the furniture card held and one row per disposal, disposed of on the disposal's day
    const QStringList fitments = webCodes(furniture, u"U-2"_s);
    ASSERT_EQ(fitments.size(), 3);
    EXPECT_EQ(fitments.first(), u"F1"_s);
    EXPECT_TRUE(fitments[1].startsWith(u"F1#"_s) && fitments[2].startsWith(u"F1#"_s));
    EXPECT_EQ(webCount(furniture.table, u"%1 like 'F1#%' and %2=? and %3=200 and bsdate='2024-06-02'"_s.arg(
                                            furniture.codeColumn, furniture.stateColumn, furniture.value),
                       {furniture.disposedState}),
              1);
    // the disposals the web edition derives from the disposed cards
    const auto derived = [&](const AssetKind &k, const QString &remark) {
        const AssetDisposals &d = k.disposals;
        SqlCondition where{u"%1='U-2' and %2=? and %3=?"_s.arg(d.unitColumn, k.exchange.disposalRemark,
                                                                 k.exchange.disposalManner),
                           {remark, u"报废"_s}};
        if (!d.kindColumn.isEmpty())
            where += SqlCondition{u" and %1=?"_s.arg(d.kindColumn), {d.kindValue}};
        return webCount(d.table, where.text, where.params);
    };
    EXPECT_EQ(derived(equipment, u"p设备处置"_s), 1);
    EXPECT_EQ(derived(furniture, u"p家具处置"_s), 2);
    EXPECT_EQ(derived(books, u"p图书处置"_s), 1);
    for (const AssetKind *k : {&buildings, &land, &relics, &things})
        EXPECT_EQ(derived(*k, u"p设备处置"_s), 1) << k->key.toStdString();
    // in the disposal table they share, land's area is also its row's quantity; a relic's or an
    // animal's row has no area
    const auto sharedRow = [&](const AssetKind &k) {
        return web().row(u"select * from %1 where %2='U-2' and %3=?"_s.arg(k.disposals.table, k.disposals.unitColumn,
                                                                             k.disposals.kindColumn),
                         {k.disposals.kindValue});
    };
    EXPECT_EQ(sharedRow(land).value(relics.disposals.count).toDouble(), 1.0);
    EXPECT_EQ(sharedRow(land).value(land.disposals.count).toDouble(), 1.0);
    for (const AssetKind *k : {&relics, &things}) {
        EXPECT_FALSE(sharedRow(*k).value(land.disposals.count).isNull()) << k->key.toStdString();
        EXPECT_EQ(sharedRow(*k).value(land.disposals.count).toDouble(), 0.0) << k->key.toStdString();
    }
    // the book held and its disposed copies as a row of their own, priced by the disposal
    const QStringList bookCodes = webCodes(books, u"U-2"_s);
    ASSERT_EQ(bookCodes.size(), 2);
    EXPECT_EQ(bookCodes.first(), u"B1"_s);
    const QVariantMap part = web().row(u"select * from %1 where %2=?"_s.arg(books.table, books.codeColumn), {bookCodes[1]});
    EXPECT_TRUE(bookCodes[1].startsWith(u"B1#"_s));
    EXPECT_EQ(part.value(books.stateColumn).toString(), books.disposedState);
    EXPECT_EQ(part.value(books.count).toDouble(), 2.0);
    EXPECT_EQ(part.value(books.registeredCount).toDouble(), 2.0);
    EXPECT_EQ(part.value(books.value).toDouble(), 40.0);
    EXPECT_EQ(part.value(books.registeredValue).toDouble(), 40.0);
    EXPECT_EQ(part.value(books.unitPrice).toDouble(), 20.0);
    EXPECT_EQ(part.value(u"bsdate"_s).toString(), u"2024-07-01"_s);
    // a house's derived disposal keeps the day the house was registered
    EXPECT_EQ(webCount(buildings.disposals.table, u"%1='U-2' and %2='2020-01-01'"_s.arg(
                                                      buildings.disposals.unitColumn, buildings.disposals.acquiredFromCard)),
              1);
    EXPECT_EQ(webCount(equipment.disposals.table, u"%1='U-2' and %2='2024-05-01'"_s.arg(
                                                      equipment.disposals.unitColumn, equipment.exchange.disposalDate)),
              1);
    // the accessories and clothing of the unit stay, with the clothing's disposals
    for (const AssetKind *k : {&clothing, &accessories})
        EXPECT_EQ(webCount(k->table, u"%1='U-2'"_s.arg(k->unitColumn)), 1) << k->key.toStdString();
    EXPECT_EQ(webCount(shared.table, u"%1='U-2' and %2=?"_s.arg(shared.unitColumn, shared.kindColumn),
                       {clothing.disposals.kindValue}),
              1);
    // the departments renamed, the finance-format sets copied
    EXPECT_EQ(webCount(u"classify"_s, u"dwbm='U-2' and classify='使用部门' and name='教务处'"_s), 1);
    EXPECT_EQ(webCount(u"classify"_s, u"dwbm='U-2' and classify='单位'"_s), 0);
    EXPECT_EQ(webCount(u"n_czb_gzbb"_s, u"dwbm='U-2' and a1='行一'"_s), 1);
    EXPECT_EQ(webCount(u"n_czb_hzbb"_s, u"dwbm='U-2' and f1=12.5"_s), 1);

    // a second report leaves the same rows
    const int rows = webCount(equipment.disposals.table, u"1=1"_s) + webCount(furniture.table, u"1=1"_s);
    ASSERT_TRUE(ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"U2.第二中学"_s), {}).done());
    EXPECT_EQ(webCount(equipment.disposals.table, u"1=1"_s) + webCount(furniture.table, u"1=1"_s), rows);
}

TEST_F(DirectReportTest, AFailingUnitIsRolledBackAndTheNextGoesOn)
{
    const AssetKind &equipment = KindOf(u"equipment"_s);
    addCard(u"equipment"_s, u"E1"_s, u"U2"_s);
    addCard(u"equipment"_s, u"E5"_s, u"U1"_s);
    // the web edition keeps an equipment number once: another unit there holds E1 already
    web().execRaw(u"create unique index ux_web_equipment on %1 (%2)"_s.arg(equipment.table, equipment.codeColumn));
    web().execute(u"insert into %1 (%2, %3) values ('OLD1', 'U-2'), ('E1', 'W3')"_s.arg(
        equipment.table, equipment.codeColumn, equipment.unitColumn));

    const DirectReportOutcome failed = ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"U2.第二中学"_s), {});
    EXPECT_FALSE(failed.failure.isEmpty());
    EXPECT_EQ(webCodes(equipment, u"U-2"_s), QStringList{u"OLD1"_s});
    EXPECT_EQ(ReportFailedText(u"第二中学"_s, u"X"_s), u"第二中学 数据上传失败！X"_s);

    EXPECT_TRUE(ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"U1.第一中学"_s), {}).done());
    EXPECT_EQ(webCodes(equipment, u"U1"_s), QStringList{u"E5"_s});
}

// The web edition on PostgreSQL is another program's database: an operator "=" of its own on varchar,
// which every look-up of a unit and every delete of the report would have resolved, runs in none
// of them; a partition of a table written with a trigger refuses the report by name before
// anything is read. The function counts its calls on a sequence: none.
TEST_F(DirectReportTest, APostgresWebEditionRunsNothingOfItsOwn)
{
    if (database().engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "the shapes of a PostgreSQL database";
    const QString schema = m_web->schema();
    for (const QString &sql : {u"create sequence %1.ran"_s,
                               u"create function %1.same(a varchar, b varchar) returns boolean language plpgsql as "
                               "$$ begin perform nextval('%1.ran'); return pg_catalog.texteq(a, b); end $$"_s,
                               u"create operator %1.= (leftarg = varchar, rightarg = varchar, function = %1.same)"_s})
        web().execRaw(QString(sql).replace(u"%1"_s, schema));
    const auto ran = [&] { return web().scalar(u"select is_called from %1.ran"_s.arg(schema)).toBool(); };
    assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E1"_s, .unit = u"U2"_s, .count = 1,
                                          .value = 100, .date = u"2024-03-01"_s});
    const DirectReportOutcome reported =
        ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"U2.第二中学"_s), {});
    EXPECT_TRUE(reported.done()) << reported.failure.toStdString();
    EXPECT_FALSE(ran());

    const AssetKind &equipment = KindOf(u"equipment"_s);
    web().execRaw(u"create function %1.mark() returns trigger language plpgsql as "
                  "$$ begin perform nextval('%1.ran'); return new; end $$"_s.arg(schema));
    web().execRaw(u"alter table %1 rename to kept"_s.arg(equipment.table));
    web().execRaw(u"create table %1 (like kept) partition by list (%2)"_s.arg(equipment.table, equipment.unitColumn));
    web().execRaw(u"create table web_part partition of %1 default"_s.arg(equipment.table));
    web().execRaw(u"create trigger written before insert on web_part for each row execute function %1.mark()"_s.arg(schema));
    const DirectReportOutcome refused =
        ReportUnitToWeb(db(), m_web->edition(), session, ReportedUnitOfNode(u"U2.第二中学"_s), {});
    EXPECT_EQ(refused.failure, u"%1中的数据表 %2 的分区web_part带有触发器，本程序不读写这样的表。"_s.arg(
                                   RoleLabel(QString::fromLatin1(kRoleWebEdition)), equipment.table));
    EXPECT_FALSE(ran());
}

}  // namespace
}  // namespace quorin::networkexchange::test
