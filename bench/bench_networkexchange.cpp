// The network upload of one unit's equipment cards through the upload's logic, beside the same
// work on the engines' own C interfaces:
//   100,000 equipment cards of one unit sent with only 设备 ticked into a server unit that holds
//   nothing (the network tables in a second database: a file of its own on SQLite, a schema of its
//   own on PostgreSQL). The raw side steps the same local select on the careful client and inserts
//   each row with one prepared INSERT into TDEVICE (PostgreSQL: the executions pipelined), inside
//   one transaction on the network database, values converted as the upload converts them.
// SQLite always (files in a temporary folder); PostgreSQL as well when TEST_PG_CONNINFO is set.
// The sides take turns, three runs each, and each pair ends with a line "ratio upload <program/raw>".
//
//   [BENCH_CARDS=100000] build/bench/quorin_bench networkexchange [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QSqlDriver>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/data/AssetKinds.h"
#include "networkexchange/logic/NetworkSteps.h"
#include "networkexchange/logic/NetworkUpload.h"
#include "networkexchange/logic/ValueKinds.h"

namespace bench_networkexchange {

using namespace quorin;
using namespace quorin::networkexchange;
using bench::Engine;
using bench::timed;

namespace {

int g_cards = 100'000;
constexpr int kRuns = 3;
const QString kUnit = QStringLiteral("U0");
const QString kServerUnit = QStringLiteral("S0001");
bench::RunTimes g_runs;

const NetworkStep &equipmentStep()
{
    for (const NetworkStep &step : UploadSteps())
        if (step.box == Box::Equipment && !step.disposals)
            return step;
    std::abort();
}

// The network edition's tables, their columns typed by what the upload writes into them.
void createNetworkTables(const db::Database &net)
{
    for (const NetworkTable &t : NetworkTables()) {
        QStringList columns;
        for (const NetworkColumn &c : t.columns)
            columns << c.name + (c.kind == ValueKind::Number ? QStringLiteral(" double precision")
                                 : c.kind == ValueKind::Whole ? QStringLiteral(" integer")
                                                              : QStringLiteral(" varchar(200)"));
        net.execRaw(QStringLiteral("create table %1 (%2)").arg(t.name, columns.join(QStringLiteral(", "))));
    }
}

// The unit's equipment cards, every column the upload sends filled (named by meaning).
void fillCards(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    const AssetKind &k = KindOf(equipmentStep().kind);
    const QString i = sql.text(QStringLiteral("i")), day = sql.day(QStringLiteral("i % 2900"));
    const QList<QPair<Col, QString>> values{
        {Col::Code, QStringLiteral("'S' || ") + i}, {Col::Class, QStringLiteral("'0610' || ") + sql.text(QStringLiteral("10 + i % 80"))},
        {Col::ElevenClass, QStringLiteral("'03'")}, {Col::Name, QStringLiteral("'计算机' || ") + i},
        {Col::Model, QStringLiteral("'型号' || ") + sql.text(QStringLiteral("i % 80"))}, {Col::Standard, QStringLiteral("'规格'")},
        {Col::Maker, QStringLiteral("'联想'")}, {Col::StoragePlace, QStringLiteral("'二楼机房'")},
        {Col::Voucher, QStringLiteral("'PZ' || ") + i}, {Col::Invoice, QStringLiteral("'FP' || ") + i},
        {Col::Value, QStringLiteral("100 + (i % 997) * 3.5")}, {Col::Count, QStringLiteral("1 + i % 3")},
        {Col::Measure, QStringLiteral("'台'")}, {Col::Status, QStringLiteral("'在用'")},
        {Col::Purchaser, QStringLiteral("'张三'")}, {Col::Receiver, QStringLiteral("'财务处'")},
        {Col::Keeper, QStringLiteral("'李四'")}, {Col::Department, QStringLiteral("'办公室'")}, {Col::Acquired, day},
        {Col::Registered, day}, {Col::Remark, QStringLiteral("'备注'")}};
    QStringList columns{k.unitColumn, k.stateColumn}, selected{QStringLiteral("'%1'").arg(kUnit), QStringLiteral("'0'")};
    for (const auto &[meaning, expression] : values) {
        const QString column = ColumnOf(k, meaning);
        if (columns.contains(column))
            continue;
        columns << column;
        selected << expression;
    }
    db.execRaw(QStringLiteral("insert into %1 (%2) select %3 from %4")
                   .arg(k.table, columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")), sql.series(g_cards)));
}

// A row read by the raw side: the selected columns as the engine gave them.
using RawRow = std::vector<bench::raw::Value>;

// The local select of the raw side (the equipment step's own, with its class condition) and its
// columns, in the order of the step's bindings, with the kind each is sent as.
struct RawPlan {
    std::string select;
    std::string insert;
    std::string clear;   // the server unit's rows
    std::vector<ValueKind> kinds;
    std::vector<QVariant> fixed;
};

RawPlan rawPlan(const db::Database &local, const db::Database &net, bool pg)
{
    const NetworkStep &step = equipmentStep();
    const AssetKind &k = KindOf(step.kind);
    RawPlan p;
    QStringList selected, columns, marks;
    int n = 0;
    for (const Binding &b : step.bindings) {
        p.kinds.push_back(b.up);
        p.fixed.push_back(b.fixed);
        selected << (b.up == ValueKind::Fixed ? QStringLiteral("null") : ColumnOf(k, b.col));
        columns << b.network;
        marks << (pg ? QStringLiteral("$%1").arg(++n) : QStringLiteral("?"));
    }
    columns << step.unitColumn;
    marks << (pg ? QStringLiteral("$%1").arg(++n) : QStringLiteral("?"));
    const QString where = pg ? QStringLiteral("%1=$1 and coalesce(%2,'') <> '' and %2 not like '5%'")
                             : QStringLiteral("%1=? and coalesce(%2,'') <> '' and %2 not like '5%'");
    p.select = local.dialect()
                   .translate(QStringLiteral("select %1 from %2 where %3")
                                  .arg(selected.join(QStringLiteral(", ")), k.table,
                                       where.arg(k.unitColumn, ColumnOf(k, Col::Class))))
                   .toStdString();
    p.clear = QStringLiteral("delete from %1 where %2=%3").arg(step.networkTable, step.unitColumn, pg ? QStringLiteral("$1") : QStringLiteral("?")).toStdString();
    p.insert = net.dialect()
                   .translate(QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(step.networkTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(","))))
                   .toStdString();
    return p;
}

// The value sent for a column read as text (nullptr: NULL), as the upload converts it.
bench::raw::Value sent(ValueKind kind, const char *text, const QVariant &fixed)
{
    switch (kind) {
    case ValueKind::Fixed: return bench::raw::Value::of(fixed.toString().toStdString());
    case ValueKind::Number: return bench::raw::Value::of(text ? std::atof(text) : 0.0);
    case ValueKind::Whole: return bench::raw::Value::of((long long)(text ? std::nearbyint(std::atof(text)) : 0));
    default: return bench::raw::Value::of(std::string(text ? text : ""));
    }
}

struct Network {
    db::Database db;
    QString schema;   // PostgreSQL
};

Network openNetwork(const Engine &e, const QTemporaryDir &dir)
{
    db::ConnectionConfig config = e.db.config();
    Network n;
    if (e.pg()) {
        n.schema = QStringLiteral("bench_net_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        e.db.execRaw(QStringLiteral("create schema ") + n.schema);
        config.schema = n.schema;
    } else {
        config.database = dir.filePath(QStringLiteral("network.db"));
    }
    n.db = db::Database::open(config);
    createNetworkTables(n.db);
    return n;
}

void registerEngine(Engine *e, const Network &net)
{
    const std::string name = e->name + "_upload";
    const RawPlan plan = rawPlan(e->db, net.db, e->pg());
    const QString table = equipmentStep().networkTable;
    const auto empty = [net, table] { net.db.execute(QStringLiteral("delete from %1").arg(table)); };
    const auto program = [e, net] {
        const Session session = bench::OperatorSession(QStringLiteral("00000"));
        UploadRequest request;
        request.server = {kServerUnit, QStringLiteral("服务器单位")};
        request.localUnit = kUnit;
        request.boxes = {Box::Equipment};
        if (UploadToNetwork(e->db, net.db, session, request).rowsByStep.value(0).second != g_cards)
            bench::die("bench_networkexchange", "the upload sent another number of cards");
    };
    std::function<void()> raw;
    if (!e->pg()) {
        auto local = std::make_shared<bench::raw::Sqlite>(
            *static_cast<sqlite3 *const *>(e->db.qdb().driver()->handle().constData()));
        auto remote = std::make_shared<bench::raw::Sqlite>(
            *static_cast<sqlite3 *const *>(net.db.qdb().driver()->handle().constData()));
        raw = [local, remote, plan] {
            remote->command("begin immediate");
            remote->run(plan.clear, {bench::raw::Value::of(kServerUnit.toStdString())});
            sqlite3_stmt *select = local->prepared(plan.select);
            const bench::raw::Values unit{bench::raw::Value::of(kUnit.toStdString())};
            local->bind(select, unit);
            sqlite3_stmt *insert = remote->prepared(plan.insert);
            bench::raw::Values values(plan.kinds.size() + 1);
            values.back() = bench::raw::Value::of(kServerUnit.toStdString());
            while (sqlite3_step(select) == SQLITE_ROW) {
                for (size_t c = 0; c < plan.kinds.size(); ++c)
                    values[c] = sent(plan.kinds[c], reinterpret_cast<const char *>(sqlite3_column_text(select, int(c))),
                                     plan.fixed[c]);
                remote->bind(insert, values);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    std::abort();
                sqlite3_reset(insert);
            }
            sqlite3_reset(select);
            remote->command("commit");
        };
    } else {
        const QString conninfo = qEnvironmentVariable("TEST_PG_CONNINFO");
        const auto connect = [conninfo, e](const QString &schema) {
            return std::make_shared<bench::raw::Postgres>(
                bench::ConnectLikeTheProgram("bench_networkexchange", conninfo, schema, &e->watched.emplace_back()));
        };
        // the program's connection to the network edition is the program's too
        e->watched.push_back(
            bench::ServerProcessors::instance().watch([db = net.db] { return bench::ProgramBackend(db); }));
        auto local = connect(e->db.config().schema);
        auto remote = connect(net.schema);
        raw = [local, remote, plan] {
            std::vector<bench::raw::Values> rows;
            local->run(plan.select, {bench::raw::Value::of(kUnit.toStdString())}, [&](int, const char *const *row) {
                bench::raw::Values values(plan.kinds.size() + 1);
                for (size_t c = 0; c < plan.kinds.size(); ++c)
                    values[c] = sent(plan.kinds[c], row[c], plan.fixed[c]);
                values.back() = bench::raw::Value::of(kServerUnit.toStdString());
                rows.push_back(std::move(values));
            });
            remote->command("begin");
            remote->run(plan.clear, {bench::raw::Value::of(kServerUnit.toStdString())});
            size_t at = 0;
            remote->pipeline(plan.insert, [&](bench::raw::Values &values) {
                if (at == rows.size())
                    return false;
                values = rows[at++];
                return true;
            });
            remote->command("commit");
        };
    }
    bench::registerGroup(name,
                         {bench::Side{name + "_logic", [program, empty] { empty(); return timed(program); }},
                          bench::Side{name + "_raw", [raw, empty] { empty(); return timed(raw); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    g_cards = bench::SizeFrom("BENCH_CARDS", g_cards);
    QTemporaryDir dir;
    std::vector<Network> networks;
    bench::EngineBenchmark b;
    b.program = "networkexchange";
    b.file = QStringLiteral("local.db");
    b.schemaPrefix = QStringLiteral("bench_nx_");
    b.declare = [](db::SchemaRegistry &r) { bench::DeclareCardRegisters(r); };
    b.fill = [](const db::Database &db, bool pg) { fillCards(db, pg); };
    b.registerEngine = [&](Engine *e) {
        networks.push_back(openNetwork(*e, dir));
        registerEngine(e, networks.back());
    };
    b.report = [&](const std::vector<Engine *> &engines) {
        std::printf("\n%d equipment cards of one unit sent into an empty server unit (median of %d runs)\n", g_cards, kRuns);
        for (Engine *e : engines) {
            const std::string n = e->name + "_upload";
            bench::PrintComparison(g_runs, "upload", e->name + ": network upload of equipment", n + "_logic", n + "_raw");
        }
        for (Network &n : networks) {
            n.db.close();
            if (!n.schema.isEmpty())
                for (Engine *e : engines)
                    if (e->pg())
                        e->db.execRaw(QStringLiteral("drop schema %1 cascade").arg(n.schema));
        }
    };
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_networkexchange
