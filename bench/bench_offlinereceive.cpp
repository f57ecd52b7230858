// The receive of an offline finance package's unit covers and cards (100,000 cards of 100 units in
// the benchmarks' shares of equipment, furniture, bedding, books, relics, land and buildings, one
// in twenty disposed with its disposal row) through the logic, beside the same work done plainly:
// the package's tables read as bytes, turned from GBK by one iconv call each and split into
// fields, the program's own statements (captured once) run on sqlite3 and libpq as the program
// sent them, and the rows its batch inserts sent inserted as a careful client writes many (prepared
// inserts on SQLite, COPY on PostgreSQL).
// The package is unpacked once before (as the form hands it over); each run starts from tables
// without the package's rows. Five runs each; "ratio <engine>_receive <p/r>" (wall) and
// "processor ratio <engine>_receive <p/r>". Goal: at most 1.5 on both.
//
//   quorin_bench offlinereceive        BENCH_CARDS=<cards> for another size
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchPlainFiles.h"
#include "OfflineFixture.h"
#include "annualworkbench/logic/FinanceSetTables.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "core/data/AssetKinds.h"
#include "financeexchange/logic/OfflineReceive.h"

using namespace quorin;
using namespace quorin::financeexchange;
using bench::timed;

namespace bench_offlinereceive {

namespace {

int g_cards = 100'000;
constexpr int kUnits = 100;
constexpr int kRuns = bench::kDefaultRuns;

QString levelCode(int i)
{
    return QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0'));
}

void declare(db::SchemaRegistry &r)
{
    bench::DeclareCardRegisters(r);
    intangible::DeclareIntangibleTables(r);
    annualworkbench::DeclareFinanceSetTables(r);
}

// The catalogue the cards name (by rwid) and the department they are kept by.
void fill(const db::Database &db, bool)
{
    db.execute(QStringLiteral("insert into jc_assetcatalog (rwid, stdcode) values ('1', '2010104'), ('2', '9101'),"
                              " ('3', '9001'), ('4', '8501'), ('5', '8601'), ('6', '1001'), ('7', '2020000')"));
    db.execute(QStringLiteral("insert into classify (classify, code, name) values ('单位', '0012', '财务科')"));
}

// The package: a cover per unit and the cards, each card's sort and catalogue by its share.
OfflinePackage makePackage(const QString &dir)
{
    namespace fixture = quorin::financeexchange::test;
    QList<QHash<QString, QString>> covers;
    for (int i = 0; i < kUnits; ++i)
        covers << fixture::CoverValues(levelCode(i), QStringLiteral("U%1").arg(i), QStringLiteral("第%1中学").arg(i));
    // sort, catalogue rwid, share in thousandths
    const QList<std::tuple<const char *, const char *, int>> shares = {
        {"1352", "1", 550}, {"1377", "3", 150}, {"1377", "2", 50}, {"1372", "4", 100},
        {"1372", "5", 20},  {"1369", "7", 30},  {"1363", "6", 100}};
    QList<QHash<QString, QString>> cards;
    int n = 0;
    for (const auto &[sort, catalogue, share] : shares)
        for (int i = 0; i < g_cards * share / 1000; ++i, ++n) {
            const QString id = QStringLiteral("G%1").arg(n, 8, 10, QLatin1Char('0'));
            cards << QHash<QString, QString>{
                {QStringLiteral("G_ID"), id},
                {QStringLiteral("BILLTAG"), QString::fromLatin1(sort)},
                {QStringLiteral("BILLSTDCODE"), id},
                {QStringLiteral("CATALOGID"), QString::fromLatin1(catalogue)},
                {QStringLiteral("STDNAME"), QStringLiteral("资产%1").arg(n % 97)},
                {QStringLiteral("ORGCODE"), levelCode(n % kUnits)},
                {QStringLiteral("BMID"), QStringLiteral("0012")},
                {QStringLiteral("WEICZ"), n % 20 == 1 ? QStringLiteral("0") : QStringLiteral("1")},
                {QStringLiteral("QTY"), QString::number(1 + n % 5)},
                {QStringLiteral("ORGNVALUE"), QString::number(100 + (n % 997) * 3.5)},
                {QStringLiteral("BUILDDATE"), QStringLiteral("2012-03-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("DISPDATE"), QStringLiteral("2013-01-02")},
                {QStringLiteral("REMARK"), QStringLiteral("备注%1").arg(n % 13)}};
        }
    return FetchOfflinePackage(fixture::MakeOfflinePackage(
        dir, {fixture::TaskTable(QStringLiteral("sys_orgunit.data"), TaskKind::Cover, covers),
              fixture::TaskTable(QStringLiteral("GD_AssetCard_H.data"), TaskKind::Card, cards)}));
}

// The tables the receive writes: the unit library, and the cards and disposal rows of the kinds.
QStringList writtenTables()
{
    QStringList tables{QStringLiteral("hzfmb")};
    for (const char *key : {"equipment", "furniture", "clothing", "books", "relics", "land", "buildings"}) {
        const AssetKind &k = KindOf(QString::fromLatin1(key));
        for (const QString &t : {k.table, k.disposals.table})
            if (!t.isEmpty() && !tables.contains(t))
                tables << t;
    }
    return tables;
}

// The package's tables read plainly: each file's bytes, turned from GBK into UTF-8 by one call,
// then each line split into its fields at the TABs (its CR LF taken off), as a client must to
// take a record's values.
long long readPlainly(const OfflinePackage &package)
{
    long long fields = 0;
    bench::Iconv utf8("UTF-8", "GBK");
    std::vector<std::string_view> record;
    for (const QString &file : package.files) {
        QFile f(package.path(file));
        if (!f.open(QIODevice::ReadOnly))
            bench::die("offlinereceive", "cannot read " + file.toStdString());
        const QByteArray in = f.readAll();
        std::string out(size_t(in.size()) * 2 + 8, '\0');
        const std::string_view text(out.data(), utf8.convert(in.constData(), size_t(in.size()), out.data()));
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            record.clear();
            for (size_t from = 0;;) {
                const size_t tab = line.find('\t', from);
                record.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
                if (tab == std::string_view::npos)
                    break;
                from = tab + 1;
            }
            fields += long(record.size());
            at = end + 1;
        }
    }
    return fields;
}

}  // namespace

int run(int argc, char **argv)
{
    bench::RunTimes runs;
    bench::EngineBenchmark b;
    QTemporaryDir dir;
    b.program = "offlinereceive";
    b.file = QStringLiteral("offlinereceive.db");
    b.schemaPrefix = QStringLiteral("bench_offlinereceive");
    b.declare = declare;
    b.fill = fill;
    b.registerEngine = [&](bench::Engine *e) {
        const std::string name = e->name;
        const auto session = std::make_shared<Session>(bench::OperatorSession(QStringLiteral("00001")));
        const auto package = std::make_shared<OfflinePackage>(makePackage(dir.path()));
        const QStringList tables = writtenTables();
        const auto clear = [e, tables] {
            for (const QString &t : tables)
                e->db.execRaw(QStringLiteral("delete from %1").arg(t));
        };
        const auto program = [e, session, package] {
            ReceiveUnitCovers(e->db, *session, *package);
            const ReceiveResult result = ReceiveCards(e->db, *session, *package);
            if (!result.notes.isEmpty())
                bench::die("offlinereceive", result.notes.join(QStringLiteral("; ")).toStdString());
        };

        // The program once, its statements captured with the rows its batch inserts sent.
        clear();
        auto plain = std::make_shared<std::vector<bench::RawStatement>>(bench::Capture(*e, program));
        long long written = 0;
        for (const bench::RawStatement &s : *plain)
            written += long(s.rows.size());
        if (written < g_cards)
            bench::die("offlinereceive", name + ": the program wrote " + std::to_string(written) + " rows");
        bench::registerGroup(name + "_receive",
                             {{name + "_program_receive", [program, clear] { clear(); return timed(program); }},
                              {name + "_raw_receive", [e, plain, package, clear] {
                                   clear();
                                   return timed([&] {
                                       benchmark::DoNotOptimize(readPlainly(*package));
                                       e->raw(*plain);
                                   });
                               }}},
                             kRuns, runs);
    };
    b.report = [&](const std::vector<bench::Engine *> &engines) {
        for (const bench::Engine *e : engines) {
            const std::string n = e->name;
            bench::PrintComparison(runs, n + "_receive",
                                   n + " receive: the covers and cards of an offline package beside plain reads and inserts",
                                   n + "_program_receive", n + "_raw_receive");
        }
    };
    g_cards = bench::SizeFrom("BENCH_CARDS", g_cards);
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_offlinereceive
