// What the network exchanges share: the value kinds, the step table resolved through the
// kinds' descriptions, the check of a foreign database's tables, and the unit lists chosen by
// identifier.

#include <gtest/gtest.h>
#include <limits>

#include "NetworkFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "networkexchange/logic/NetworkEdition.h"
#include "networkexchange/logic/NetworkSteps.h"
#include "networkexchange/logic/ValueKinds.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

namespace {

TEST(NetworkValueKinds, EachKindCarriesItsValueAsTheNetworkEditionTakesIt)
{
    const struct {
        ValueKind kind;
        QVariant source;
        QVariant expected;
    } cases[] = {
        {ValueKind::Text, QVariant(), u""_s},
        {ValueKind::Text, u"abc"_s, u"abc"_s},
        {ValueKind::Number, QVariant(), 0.0},
        {ValueKind::Number, u"12.5"_s, 12.5},
        // a foreign number column's "NaN" or "Infinity" is no figure, as the texts are not
        {ValueKind::Number, std::numeric_limits<double>::quiet_NaN(), 0.0},
        {ValueKind::Number, -std::numeric_limits<double>::infinity(), 0.0},
        {ValueKind::Whole, QVariant(), qint64(0)},
        {ValueKind::Whole, 2.5, qint64(2)},
        {ValueKind::Whole, 3.5, qint64(4)},
        {ValueKind::Whole, 120.5, qint64(120)},
        {ValueKind::Whole, u"121.5"_s, qint64(122)},
        // beyond what a whole number holds: the largest one, which the column then refuses
        {ValueKind::Whole, 1e30, std::numeric_limits<qint64>::max()},
        {ValueKind::Whole, -1e30, std::numeric_limits<qint64>::min()},
        {ValueKind::MoneyText, u""_s, 0.0},
        {ValueKind::MoneyText, QVariant(), 0.0},
        {ValueKind::MoneyText, u"12.5"_s, 12.5},
        {ValueKind::NumberOrOne, u"三层"_s, 1.0},
        {ValueKind::NumberOrZero, u"x"_s, 0.0},
        {ValueKind::NumberOrZero, u"7"_s, 7.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.toString().toStdString());
        const QVariant got = NetworkValue(c.kind, c.source);
        EXPECT_EQ(got.metaType(), c.expected.metaType());
        EXPECT_EQ(got, c.expected);
        if (c.kind == ValueKind::Text)   // bound as '' rather than NULL
            EXPECT_FALSE(got.toString().isNull());
    }
    EXPECT_FALSE(NetworkValue(ValueKind::Fixed, QVariant()).toString().isNull());
    EXPECT_THROW(NetworkValue(ValueKind::MoneyText, u"x"_s), MoneyTextError);
    EXPECT_THROW(NetworkValue(ValueKind::MoneyText, std::numeric_limits<double>::infinity()), MoneyTextError);
    EXPECT_DOUBLE_EQ(Quotient(1000.0, 4), 250.0);
    EXPECT_DOUBLE_EQ(Quotient(1000.0, 0), 0.0);   // no division by a quantity of 0
    EXPECT_DOUBLE_EQ(Quotient(1000.0, QVariant()), 0.0);
}

TEST(NetworkSteps, ProgressTextsAndSixteenClassesAreTheNetworkEditionsOwn)
{
    EXPECT_EQ(ProgressText(25, u"导入设备库第  "_s, 3), u"总共25条记录导入设备库第  3条记录"_s);
    EXPECT_EQ(SixteenClassOf(u"05"_s), u"520000"_s);
    EXPECT_EQ(SixteenClassOf(u"03"_s), u"060000"_s);
    EXPECT_EQ(SixteenClassOf(u"10"_s), u"850000"_s);
    EXPECT_EQ(SixteenClassOf(u"11"_s), QString());
    // a row without a class meets neither prefix rule
    EXPECT_FALSE((ClassCondition{ClassRule::Prefix, u"5"_s}.accepts({})));
    EXPECT_FALSE((ClassCondition{ClassRule::NotPrefix, u"5"_s}.accepts({})));
    EXPECT_TRUE((ClassCondition{ClassRule::NotPrefix, u"5"_s}.accepts(u"06"_s)));
    EXPECT_EQ(UploadSteps().size(), 16);
    EXPECT_EQ(DownloadSteps().size(), 14);
}

class NetworkEdition : public NetworkDb {};

// Every binding of every step names a column its kind describes and the register declares: a
// description missing a meaning, or naming a column the table lacks, shows here, not in a run.
TEST_F(NetworkEdition, EveryBindingResolvesToAColumnOfItsKindsTable)
{
    const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    for (const NetworkStep &step : UploadSteps()) {
        SCOPED_TRACE(step.id.toStdString());
        const AssetKind &kind = KindOf(step.kind);
        const QString table = step.disposals ? kind.disposals.table : kind.table;
        ASSERT_FALSE(table.isEmpty());
        QList<Col> meanings;
        for (const Binding &b : step.bindings)
            if (b.col != Col::Fixed)
                meanings << b.col;
        meanings << step.downloadStamps;
        for (const Col col : meanings) {
            SCOPED_TRACE(int(col));
            QString column;
            ASSERT_NO_THROW(column = ColumnOf(kind, col));
            EXPECT_TRUE(registry.knowsColumn(table, column)) << table.toStdString() << "." << column.toStdString();
        }
        for (const Col stamp : step.downloadStamps)
            EXPECT_FALSE(StampValue(kind, stamp).isEmpty());
        // the unit stamps a download writes
        const QStringList stamps = step.disposals
                                       ? QStringList{kind.disposals.unitColumn, kind.disposals.unitNameColumn,
                                                     kind.disposals.parentUnitColumn}
                                       : QStringList{kind.unitColumn, kind.unitNameColumn, kind.parentUnitColumn};
        for (const QString &column : stamps)
            EXPECT_TRUE(registry.knowsColumn(table, column)) << table.toStdString() << "." << column.toStdString();
    }
    EXPECT_EQ(StampValue(KindOf(u"land"_s), Col::DKind), u"02"_s);
    EXPECT_EQ(StampValue(KindOf(u"relics"_s), Col::DKind), u"04"_s);
    EXPECT_EQ(StampValue(KindOf(u"buildings"_s), Col::KindMark), u"构筑物"_s);
}

TEST_F(NetworkEdition, TheUnitListsKeepTwoUnitsOfOneNameApart)
{
    SecondDatabase net(database(), u"net"_s);
    CreateNetworkTables(net.db());
    AddServerUnit(net.db(), u"A0"_s, u"A"_s, u"同名单位"_s);
    AddServerUnit(net.db(), u"B0"_s, u"B"_s, u"同名单位"_s);
    const QList<ServerUnit> byComid0 = ServerUnits(net.db(), ServerIdColumn::Comid0);
    ASSERT_EQ(byComid0.size(), 2);
    EXPECT_EQ(byComid0[1].id, u"B0"_s);
    EXPECT_EQ(byComid0[1].text(), u"B0 同名单位"_s);
    EXPECT_EQ(ServerUnits(net.db(), ServerIdColumn::Comid)[1].id, u"B"_s);

    db().execute(u"insert into hzfmb (dwdm, a7, updwdm, a1) values ('U3', 'U3', 'U1', '第二中学')"_s);
    const QList<LocalUnit> locals = LibraryUnits(db(), session.unitScopeOfVisibleUnits(), false);
    QStringList codes;
    for (const LocalUnit &u : locals)
        codes << u.code;
    EXPECT_EQ(codes, (QStringList{u"U2"_s, u"U3"_s}));
    EXPECT_EQ(locals[1].text(), u"U3 第二中学"_s);
}

// A database this program writes must hold the tables with the columns named, and run nothing of
// its own when written.
TEST_F(NetworkEdition, AForeignTableWithoutAColumnOrWithATriggerIsRefused)
{
    SecondDatabase net(database(), u"net"_s);
    net.db().execRaw(u"create table tdevice (dvcode varchar(20), comid varchar(20))"_s);
    net.db().execRaw(u"create table tcompany (comid0 varchar(20), comid varchar(20), comname varchar(50))"_s);
    const QString label = NetworkEditionLabel();
    const auto refusal = [&](const QHash<QString, QStringList> &needed) -> QString {
        try {
            CheckForeignTables(net.db(), needed, label);
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    };
    EXPECT_EQ(refusal({{u"TDEVICE"_s, {u"DVCODE"_s, u"COMID"_s}}}), QString());
    EXPECT_EQ(refusal({{u"TDEVICE"_s, {u"DVCODE"_s, u"DVNAME"_s}}}), label + u"中的数据表 TDEVICE 缺少字段 DVNAME。"_s);
    EXPECT_EQ(refusal({{u"TVEHICLE"_s, {}}}), label + u"中缺少数据表 TVEHICLE。"_s);
    if (net.db().engine() == db::Engine::PostgreSQL) {
        net.db().execRaw(u"create function nothing() returns trigger language plpgsql as $$ begin return new; end $$"_s);
        net.db().execRaw(u"create trigger tdevice_written before insert on tdevice for each row execute function nothing()"_s);
    } else {
        net.db().execRaw(u"create trigger tdevice_written after insert on tdevice begin delete from tcompany; end"_s);
    }
    EXPECT_EQ(refusal({{u"TDEVICE"_s, {u"DVCODE"_s}}}), label + u"中的数据表 TDEVICE 带有触发器，本程序不写入带触发器的表。"_s);
    // a rewrite rule runs their statements on a write just as a trigger does
    if (net.db().engine() == db::Engine::PostgreSQL) {
        EXPECT_EQ(refusal({{u"TCOMPANY"_s, {u"COMID"_s}}}), QString());
        net.db().execRaw(u"create rule tcompany_written as on insert to tcompany do also delete from tdevice"_s);
        EXPECT_EQ(refusal({{u"TCOMPANY"_s, {u"COMID"_s}}}), label + u"中的数据表 TCOMPANY 带有改写规则，本程序不写入带改写规则的表。"_s);
    }
    // the tables the steps need: all of them missing here but two
    EXPECT_FALSE(refusal(NetworkTableColumns()).isEmpty());
}

}  // namespace

}  // namespace quorin::networkexchange::test
