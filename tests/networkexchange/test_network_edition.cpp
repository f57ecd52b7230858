// What the network exchanges share: the value kinds, the step table resolved through the
// kinds' descriptions, the check of a foreign database's tables, and the unit lists chosen by
// identifier.

#include <gtest/gtest.h>
#include <limits>

#include <QDir>
#include <QUuid>

#include "NetworkFixture.h"
#include "Refusals.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "networkexchange/logic/NetworkDownload.h"
#include "networkexchange/logic/NetworkUpload.h"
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

// A network edition file whose schema SQLite cannot read is another program's file that cannot be
// read, named as such: not the clerk's own database, to be restored from his backup.
TEST_F(NetworkEdition, AFileWhoseSchemaCannotBeReadIsNamed)
{
    if (database().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a SQLite file";
    SecondDatabase net(database(), u"net"_s);
    CreateNetworkTables(net.db());
    net.db().execRaw(u"PRAGMA writable_schema = ON"_s);
    net.db().execRaw(u"update sqlite_master set sql = 'create table tdevice (' where name = 'tdevice'"_s);
    // opened as the program opens it, its tables checked
    QString message;
    try {
        TDataM1 data(db());
        data.useDatabase(QString::fromLatin1(kRoleNetworkEdition), OpenAsFromElsewhere(net.config()));
        OpenNetworkEdition(data);
    } catch (const db::DbError &e) {
        message = e.message();
    } catch (const Refusal &r) {
        message = r.message();
    }
    EXPECT_TRUE(message.contains(u"文件已损坏或不是本程序能读取的数据库：%1\n"_s.arg(QDir::toNativeSeparators(net.config().database))))
        << message.toStdString();
    EXPECT_FALSE(message.contains(u"从备份恢复"_s)) << message.toStdString();
}

// A network edition on PostgreSQL is another program's database, whose owner may have written
// functions of his own into it: here each one counts its calls on a sequence (which no rollback
// takes back). None of them runs while the edition is opened, uploaded to and downloaded from: a
// table whose rows would run one is refused by name before anything is read or written, and what
// only a statement of ours could reach (an operator of theirs named "=") is never resolved.
TEST_F(NetworkEdition, APostgresEditionRunsNothingOfItsOwn)
{
    if (database().engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "the shapes of a PostgreSQL database";
    const QString label = NetworkEditionLabel();
    const QString owner = u"quorin_owner_"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const struct {
        const char *what;
        QString shape;       // statements after the tables, apart by "|"; %1 the schema, %2 a role of its own, %3 tdevice's columns
        QString refused;     // what the open, the upload and the download are refused with; empty: they run
        bool asOwner = false;   // connected as the tables' owner, a login of no special rights
    } cases[] = {
        {"a domain over a domain whose check calls a function",
         u"create domain %1.d1 as varchar(200) check (%1.logged(value))|create domain %1.d2 as %1.d1|"
         "alter table %1.tdevice alter column dvname type %1.d2"_s,
         u"中的数据表 TDEVICE 的字段dvname的类型d1的约束d1_check调用函数%1.logged，本程序不读写这样的表。"_s},
        {"a partition with a trigger",
         u"drop table %1.tdevice|create table %1.tdevice (%3) partition by list (comid)|"
         "create table %1.tdevice_a partition of %1.tdevice for values in ('A01')|"
         "create table %1.tdevice_rest partition of %1.tdevice default|"
         "create trigger written before insert on %1.tdevice_a for each row execute function %1.logged_row()"_s,
         u"中的数据表 TDEVICE 的分区tdevice_a带有触发器，本程序不读写这样的表。"_s},
        {"a default casting to an array of a checked domain",
         u"create domain %1.d1 as varchar(200) check (%1.logged(value))|"
         "alter table %1.tdevice add column extra varchar(200)[] default array['a']::%1.d1[]"_s,
         u"中的数据表 TDEVICE 的字段extra的默认值的类型d1的约束d1_check调用函数%1.logged，本程序不读写这样的表。"_s},
        {"a row security policy calling a function, the owner connected",
         u"create role %2 login|grant usage, create on schema %1 to %2|grant all on all tables in schema %1 to %2|"
         "grant all on sequence %1.ran to %2|alter table %1.tdevice owner to %2|"
         "alter table %1.tdevice enable row level security|alter table %1.tdevice force row level security|"
         "create policy seen on %1.tdevice using (%1.logged(comid)) with check (%1.logged(comid))|"
         "alter role %2 set search_path = %1"_s,
         u"中的数据表 TDEVICE 的行级安全策略已启用，本程序不读写这样的表。"_s, true},
        {"an operator = of its own on varchar",
         u"create function %1.same(a varchar, b varchar) returns boolean language plpgsql as "
         "$$ begin perform nextval('%1.ran'); return pg_catalog.texteq(a, b); end $$|"
         "create operator %1.= (leftarg = varchar, rightarg = varchar, function = %1.same)"_s,
         {}},
    };
    addCard(u"equipment"_s, u"E1"_s, u"U1"_s, {{ColumnOf(KindOf(u"equipment"_s), Col::Class), u"060101"_s}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SecondDatabase net(database(), u"own"_s);
        const QString schema = net.schema();
        CreateNetworkTables(net.db());
        AddServerUnit(net.db(), u"A01"_s, u"101"_s, u"网络一中"_s);
        net.db().execute(u"insert into tdevice (classno, dvcode, dvname, comid) values ('060101', 'N1', '电脑', '101')"_s);
        const QString functions =
            u"create sequence %1.ran|"
            "create function %1.logged(v varchar) returns boolean language plpgsql as "
            "$$ begin perform nextval('%1.ran'); return true; end $$|"
            "create function %1.logged_row() returns trigger language plpgsql as "
            "$$ begin perform nextval('%1.ran'); return new; end $$"_s.arg(schema);
        const QString shape = QString(c.shape).replace(u"%1"_s, schema).replace(u"%2"_s, owner)
                                  .replace(u"%3"_s, NetworkTableColumnsSql(u"tdevice"_s));
        for (const QString &sql : (functions + u'|' + shape).split(u'|'))
            net.db().execRaw(sql);
        // what making the shape ran is no part of the exchange
        net.db().execRaw(u"select setval('%1.ran', 1, false)"_s.arg(schema));
        const auto ran = [&] { return net.db().scalar(u"select is_called from %1.ran"_s.arg(schema)).toBool(); };
        db::ConnectionConfig config = net.config();
        if (c.asOwner) {
            config.user = owner;
            config.schema.clear();   // where its tables are: the login's own settings say
        }
        {
            const db::Database edition = OpenAsFromElsewhere(config);
            TDataM1 data(db());
            data.useDatabase(QString::fromLatin1(kRoleNetworkEdition), edition);
            UploadRequest up;
            up.server = {u"A01"_s, u"网络一中"_s};
            up.localUnit = u"U1"_s;
            up.boxes = {Box::Equipment};
            DownloadRequest down;
            down.server = {u"101"_s, u"网络一中"_s};
            down.local = {u"U2"_s, u"第二中学"_s, u"U1"_s};
            down.boxes = {Box::Equipment};
            int sent = 0, written = 0;
            const auto exchange = [&] {
                const db::Database opened = OpenNetworkEdition(data);
                sent = UploadToNetwork(db(), opened, session, up).rowsByStep.value(0).second;
                written = DownloadFromNetwork(db(), opened, session, down).rowsByStep.value(0).second;
            };
            const QString refused = QString(c.refused).replace(u"%1"_s, schema);
            if (refused.isEmpty()) {
                exchange();
                EXPECT_EQ(sent, 1);
                EXPECT_EQ(written, 1);
            } else {
                EXPECT_EQ(quorin::test::RefusalOf(exchange).message(), u"数据库连接失败："_s + label + refused);
                EXPECT_EQ(quorin::test::RefusalOf([&] { DownloadFromNetwork(db(), edition, session, down); }).message(),
                          label + refused);
            }
            if (c.asOwner) {
                // and a statement the check did not stop: the server refuses it rather than run the policy
                EXPECT_THROW(edition.scalar(u"select count(*) from %1"_s.arg(edition.qualified(u"tdevice"_s))), db::DbError);
            }
        }
        EXPECT_FALSE(ran());
        if (c.asOwner) {
            net.db().execRaw(u"drop owned by %1 cascade"_s.arg(owner));
            net.db().execRaw(u"drop role %1"_s.arg(owner));
        }
    }
}

// The session of a database from elsewhere on PostgreSQL: the system catalogue alone on its
// search path, its tables named under their schema, row security never applied, and each
// statement bounded by what reading a database of its size may take.
TEST_F(NetworkEdition, APostgresEditionIsOpenedInASessionOfItsOwn)
{
    if (database().engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a PostgreSQL session";
    SecondDatabase net(database(), u"net"_s);
    const db::Database &edition = net.edition();
    EXPECT_EQ(edition.scalar(u"select current_setting('search_path')"_s).toString(), u"pg_catalog, pg_temp"_s);
    EXPECT_EQ(edition.scalar(u"select current_setting('row_security')"_s).toString(), u"off"_s);
    const qint64 timeout = edition.scalar(u"select setting::bigint from pg_settings where name = 'statement_timeout'"_s).toLongLong();
    const qint64 size = edition.scalar(u"select pg_database_size(current_database())"_s).toLongLong();
    EXPECT_GE(timeout, kReadFloorMillis);
    EXPECT_LE(timeout, ReadLimits().millisFor(2 * size));
    EXPECT_EQ(edition.foreignSchema(), net.schema());
    EXPECT_EQ(edition.qualified(u"tdevice"_s), u"\"%1\".tdevice"_s.arg(net.schema()));
    CreateNetworkTables(net.db());
    AddServerUnit(net.db(), u"A0"_s, u"A"_s, u"一中"_s);
    EXPECT_EQ(ServerUnits(edition, ServerIdColumn::Comid0).size(), 1);
    EXPECT_TRUE(edition.tableExists(u"tcompany"_s));
}

}  // namespace

}  // namespace quorin::networkexchange::test
