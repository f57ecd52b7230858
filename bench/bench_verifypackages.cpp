// The verification packages' exports from the database beside the same work done plainly, per engine (SQLite, and PostgreSQL when TEST_PG_CONNINFO is set; BENCH_ENGINE=pg alone), on
// 200,000 held equipment cards of one unit written once through the equipment kind's description
// (the packages' own card writer, one batch insert):
//   - text: the semicolon (Jiuqi) export of the equipment group, 200,000 lines through the command
//     the export form runs, against the export's own queries (captured once) run on the engine's
//     own client, every row's line made with snprintf/memcpy, turned into GBK by one iconv call and
//     written with plain file writes;
//   - foxpro: the budget-unit package's equipment block, 100,000 rows appended to an sbzc_0 table
//     laid out as the package tests lay theirs, through the command the package form runs, against
//     the same queries on the plain client, each row's fixed-width record bytes written after the
//     table's header with plain writes; both sides end with shapelib reading every record back.
//   The raw sides' files must equal the program's byte for byte. The other cards are of transport classes (53), which the package files apart, so
//     the block reads half the cards.
// Files in a temporary folder. The sides take turns, three runs each, and each pair ends with a
// line "ratio <name> <program/raw>".
//
//   [BENCH_LINES=200000] [BENCH_RECORDS=100000] build/bench/quorin_bench verifypackages [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchPlainFiles.h"
#include "BenchTurns.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <shapefil.h>

#include "OfficeTestFiles.h"
#include "PackageFolderFixture.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "assets/common/logic/ExchangeCards.h"
#include "verifypackages/logic/FoxProExport.h"
#include "verifypackages/logic/TextExports.h"
#include "verifypackages/logic/VerificationCodes.h"

namespace bench_verifypackages {

using namespace quorin;
using bench::timed;

namespace {

int g_lines = 200'000;
int g_records = 100'000;
constexpr int kRuns = 3;
const QDate kToday(2026, 12, 16);

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_verifypackages", what);
}

// The operator, working on unit U1.
Session unitSession()
{
    Session session = bench::OperatorSession(QStringLiteral("00001"));
    session.CurUnitCode = QStringLiteral("U1");
    session.CurUnitName = QStringLiteral("第一中学");
    return session;
}

// Card i of the unit: held, of the eleven classes 03 and 04 the semicolon file takes; the first
// g_records of general equipment classes, the rest cars.
assets::ExchangeCard equipmentCard(int i)
{
    assets::ExchangeCard c;
    c.kind = QStringLiteral("equipment");
    c.number = QString::number(assets::kEquipmentNumbers + i);
    const bool block = i < g_records;
    c.classCode = block ? QStringLiteral("06%1").arg(1000 + i % 9000) : QStringLiteral("53%1").arg(1000 + i % 9000);
    c.name = block ? QStringLiteral("电脑") : QStringLiteral("小轿车");
    c.model = QStringLiteral("联想启天M%1").arg(i % 100);
    c.standard = QStringLiteral("P%1").arg(i % 10);
    c.remark = i % 4 ? QString() : QStringLiteral("年度采购");
    c.acquired = QDate(1995, 1, 1).addDays(i % 11000).toString(Qt::ISODate);
    c.accountDate = c.acquired;
    c.registered = c.acquired;
    c.department = QStringLiteral("00001、办公室");
    c.condition = QStringLiteral("在用");
    c.status = QStringLiteral("0");
    c.count = 1 + i % 3;
    c.value = 1000.25 + i % 5000;
    c.unitPrice = c.value / c.count;
    c.units = QStringLiteral("台");
    c.class11 = i % 2 ? QStringLiteral("04") : QStringLiteral("03");
    c.class6 = QStringLiteral("03");
    return c;
}

void fill(const db::Database &db, bool pg)
{
    QList<assets::ExchangeCard> cards;
    cards.reserve(g_lines);
    for (int i = 0; i < g_lines; ++i)
        cards << equipmentCard(i);
    db::Transaction tx(db, db::TransactionStart::Writing);
    assets::WriteExchangeCards(db, unitSession(), cards, QStringLiteral("bench"));
    tx.commit();
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d equipment cards of unit U1\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from ") + KindOf(QStringLiteral("equipment")).table).toInt());
    std::fflush(stdout);
}

// Reads every record's first two fields through shapelib, as the package would see them.
void shapelibRead(const QString &path)
{
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!h)
        std::abort();
    qint64 seen = 0;
    for (int r = 0; r < DBFGetRecordCount(h); ++r)
        seen += qint64(strlen(DBFReadStringAttribute(h, r, 0))) + qint64(strlen(DBFReadStringAttribute(h, r, 1)));
    DBFClose(h);
    benchmark::DoNotOptimize(seen);
}

// An empty package folder of the layout the package tests use: no rows in sbzc_0.
verifypackages::test::PackageContents emptyPackage()
{
    verifypackages::test::PackageContents p = verifypackages::test::SamplePackage();
    p.equipment.clear();
    return p;
}


// ---------------------------------------------------------------- the raw sides

// The places of a card's fields in the columns of one captured select, found by the kind's column
// names; -1 where the select has none (a count, or a kind without the field).
struct RowColumns {
    int classCode = -1, name = -1, standard = -1, model = -1, acquired = -1, count = -1, value = -1, state = -1,
        condition = -1, remark = -1;
    bool joinedName = false;   // the FoxPro name: name, standard and model together
};

RowColumns columnsOf(const std::string &sql)
{
    RowColumns c;
    const size_t from = sql.find(" from ");
    if (sql.rfind("select ", 0) != 0 || from == std::string::npos || sql.find("count(") != std::string::npos)
        return c;
    std::vector<std::string> list;
    for (size_t at = 7; at < from;) {
        const size_t comma = std::min(sql.find(", ", at), from);
        list.push_back(sql.substr(at, comma - at));
        at = comma + 2;
    }
    const size_t tableAt = from + 6;
    const std::string table = sql.substr(tableAt, sql.find(' ', tableAt) - tableAt);
    for (const QString &key : {QStringLiteral("equipment"), QStringLiteral("furniture"), QStringLiteral("books"),
                               QStringLiteral("clothing"), QStringLiteral("things"), QStringLiteral("relics")}) {
        const AssetKind &k = KindOf(key);
        if (k.table.toStdString() != table)
            continue;
        const auto at = [&list](const QString &column) {
            for (size_t i = 0; i < list.size(); ++i)
                if (!column.isEmpty() && list[i] == column.toStdString())
                    return int(i);
            return -1;
        };
        c = {at(k.nationalClass), at(k.nameColumn), at(k.exchange.standard), at(k.modelColumn),
             at(k.exchange.acquired), at(k.count), at(k.value), at(k.stateColumn), at(k.exchange.condition),
             at(k.exchange.remark), key == u"equipment" || key == u"furniture"};
    }
    return c;
}

const char *field(const char *const *row, int at)
{
    return at >= 0 && row[at] ? row[at] : "";
}

// A figure as the exports write it: at most two decimals, no trailing zeros.
int figureText(const char *text, char *out)
{
    int n = std::snprintf(out, 32, "%.2f", std::strtod(text, nullptr));
    while (n > 0 && out[n - 1] == '0')
        --n;
    if (n > 0 && out[n - 1] == '.')
        --n;
    return n;
}

// The statements of an export, captured once, with the places of the card fields in each.
struct Queries {
    std::vector<bench::RawStatement> statements;
    std::vector<RowColumns> columns;
};

Queries capture(const bench::Engine &e, const std::function<void()> &command)
{
    Queries q;
    q.statements = bench::Capture(e, command);
    for (const bench::RawStatement &s : q.statements)
        q.columns.push_back(columnsOf(s.sql));
    return q;
}

// The semicolon lines of the cards the queries read, written plainly.
void plainText(bench::Engine *e, const Queries &q, const QString &path)
{
    bench::PlainFile out(path);
    bench::Iconv gbk("GBK", "UTF-8");
    char line[2048], bytes[4200];
    for (size_t i = 0; i < q.statements.size(); ++i) {
        const RowColumns &c = q.columns[i];
        e->rows(q.statements[i], [&](int, const char *const *row) {
            if (c.classCode < 0)
                return;   // the count ahead of the rows
            char count[32], value[32];
            const int countLength = figureText(field(row, c.count), count);
            const int valueLength = figureText(field(row, c.value), value);
            const char *acquired = field(row, c.acquired);
            const int years = kToday.year() - std::atoi(std::string(acquired, 4).c_str());
            const int n = std::snprintf(line, sizeof line, "%s;;%.4s.%.2s.%.2s;%d;%.*s;%.*s;%.*s;%.*s;1;1;%s\r\n",
                                        field(row, c.classCode), acquired, acquired + 5, acquired + 8, years, countLength,
                                        count, countLength, count, valueLength, value, valueLength, value,
                                        field(row, c.model));
            out.write(bytes, gbk.convert(line, size_t(n), bytes));
        });
    }
}

// The field layout of a dBase table's header.
struct DbfField {
    std::string name;
    char type;
    int offset, width, decimals;
};

struct DbfLayout {
    QByteArray header;   // up to the first record
    int recordLength = 0;
    std::vector<DbfField> fields;
};

DbfLayout layoutOf(const QByteArray &table)
{
    DbfLayout l;
    const auto u16 = [&table](int at) { return int(uchar(table[at])) | int(uchar(table[at + 1])) << 8; };
    l.header = table.left(u16(8));
    l.recordLength = u16(10);
    int offset = 1;
    for (int at = 32; at + 32 <= l.header.size() && table[at] != '\r'; at += 32) {
        const char *d = table.constData() + at;
        l.fields.push_back({std::string(d, strnlen(d, 11)), d[11], offset, int(uchar(d[16])), int(uchar(d[17]))});
        offset += int(uchar(d[16]));
    }
    return l;
}

// The file's lines in order: the same for two files of the same lines in another order.
QList<QByteArray> sortedLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The table's header and its records in order, each with its row number blanked (the number
// follows the order the rows came in).
QList<QByteArray> sortedRecords(const QByteArray &table, const DbfLayout &layout)
{
    const qsizetype start = layout.header.size();
    QList<QByteArray> records;
    for (qsizetype at = start; at + layout.recordLength <= table.size(); at += layout.recordLength) {
        QByteArray record = table.mid(at, layout.recordLength);
        for (const DbfField &f : layout.fields)
            if (f.name == "p_float")
                record.replace(f.offset, f.width, QByteArray(f.width, ' '));
        records << record;
    }
    std::sort(records.begin(), records.end());
    records.prepend(table.left(start));
    records << table.mid(start + qsizetype(records.size() - 1) * layout.recordLength);
    return records;
}

// The equipment block's records of the cards the queries read, after the empty table's header,
// written plainly.
void plainTable(bench::Engine *e, const Queries &q, const DbfLayout &layout, const QString &path)
{
    bench::PlainFile out(path);
    std::vector<char> records;
    std::map<std::string, std::string> statuses;   // of each condition text met
    bench::Iconv gbk("GBK", "UTF-8");
    char record[4096], text[1024], bytes[2100];
    int rows = 0;
    const auto put = [&record](const DbfField &f, const char *bytes, size_t n, bool right) {
        n = std::min(n, size_t(f.width));
        std::memcpy(record + f.offset + (right ? f.width - int(n) : 0), bytes, n);
    };
    QByteArray header = layout.header;
    header[1] = char(kToday.year() - 1900);
    header[2] = char(kToday.month());
    header[3] = char(kToday.day());
    out.write(header.constData(), size_t(header.size()));
    for (size_t i = 0; i < q.statements.size(); ++i) {
        const RowColumns &c = q.columns[i];
        e->rows(q.statements[i], [&](int, const char *const *row) {
            if (c.classCode < 0)
                return;
            std::memset(record, ' ', size_t(layout.recordLength));
            ++rows;
            for (const DbfField &f : layout.fields) {
                const std::string &n = f.name;
                if (n == "p_date") {
                } else if (n == "p_maincode") {
                    put(f, "1234567890", 10, false);
                } else if (n == "p_fix") {
                    put(f, "001", 3, false);
                } else if (n == "p_float") {
                    put(f, text, size_t(std::snprintf(text, sizeof text, "%06d", rows)), false);
                } else if (n == "a1") {
                    put(f, field(row, c.classCode), strlen(field(row, c.classCode)), false);
                } else if (n == "b1" || n == "j1") {
                    const int length = n == "j1" ? std::snprintf(text, sizeof text, "%s", field(row, c.remark))
                                       : c.joinedName ? std::snprintf(text, sizeof text, "%s%s%s", field(row, c.name),
                                                                      field(row, c.standard), field(row, c.model))
                                                      : std::snprintf(text, sizeof text, "%s", field(row, c.name));
                    put(f, bytes, gbk.convert(text, size_t(length), bytes), false);
                } else if (n == "c1") {
                    const char *d = field(row, c.acquired);
                    put(f, text, size_t(std::snprintf(text, sizeof text, "%.4s%.2s%.2s", d, d + 5, d + 8)), false);
                } else if (n == "d1") {
                    const int years = kToday.year() - std::atoi(std::string(field(row, c.acquired), 4).c_str());
                    put(f, text, size_t(std::snprintf(text, sizeof text, "%d", years)), true);
                } else if (n == "e1" || n == "f1" || n == "g1" || n == "h1") {
                    const double v = std::strtod(field(row, n < "g1" ? c.count : c.value), nullptr);
                    put(f, text, size_t(std::snprintf(text, sizeof text, "%.*f", f.decimals, v)), true);
                } else if (n == "i1") {
                    if (std::strcmp(field(row, c.state), "0") != 0) {
                        put(f, "4", 1, false);
                    } else {
                        const std::string condition = field(row, c.condition);
                        auto it = statuses.find(condition);
                        if (it == statuses.end())
                            it = statuses.emplace(condition, verifypackages::PackageStatusOfCondition(
                                                                 QString::fromStdString(condition)).toStdString()).first;
                        put(f, it->second.data(), it->second.size(), false);
                    }
                } else if (f.type == 'M' && f.width == 4) {
                    std::memset(record + f.offset, 0, 4);
                }
            }
            out.write(record, size_t(layout.recordLength));
        });
    }
    out.write("\x1a", 1);
    const char count[4] = {char(rows & 0xff), char((rows >> 8) & 0xff), char((rows >> 16) & 0xff), char((rows >> 24) & 0xff)};
    out.patch(4, count, 4);
}

}  // namespace

int run(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::RunTimes runs;
    const verifypackages::test::PackageContents package = emptyPackage();

    bench::EngineBenchmark b;
    b.program = "verifypackages";
    b.file = QStringLiteral("verifypackages.db");
    b.schemaPrefix = QStringLiteral("bench_verifypackages");
    b.declare = bench::DeclareCardRegisters;
    b.fill = fill;
    b.registerEngine = [&](bench::Engine *e) {
        const std::string name = e->name;
        const QString textPath = dir.filePath(QString::fromStdString(name + "_cchz.txt"));
        const QString rawTextPath = dir.filePath(QString::fromStdString(name + "_raw.txt"));
        const QString folder = dir.filePath(QString::fromStdString(name + "_package"));
        const QString table = verifypackages::test::PackageTablePath(folder, QStringLiteral("sbzc_0"));
        const QString rawTable = dir.filePath(QString::fromStdString(name + "_raw.dbf"));
        const Session session = unitSession();
        const auto exportText = [e, session, textPath] {
            verifypackages::TextExportRequest r;
            r.package = verifypackages::TextPackage::Jiuqi;
            r.kind = verifypackages::TextKind::Equipment;
            r.today = kToday;
            r.path = textPath;
            return verifypackages::ExportVerificationText(e->db, session, r);
        };
        const auto exportTable = [e, session, folder] {
            verifypackages::FoxProExportRequest r;
            r.folder = folder;
            r.unitCode = QStringLiteral("123456789");
            r.reportType = QStringLiteral("0  单户报表");
            r.equipment = true;
            r.today = kToday;
            return verifypackages::ExportToFoxPro(e->db, session, r);
        };
        // the program's files, made once: what the raw sides' files must equal
        if (exportText() != g_lines)
            die("text: not every card was exported");
        verifypackages::test::WritePackageFolder(folder, package);
        const auto layout = std::make_shared<DbfLayout>(layoutOf(quorin::test::readBytes(table)));
        if (exportTable() != g_records)
            die("foxpro: not every card of the block was exported");
        // the export's own statements, for the plain client
        const auto textQueries = std::make_shared<Queries>(capture(*e, exportText));
        verifypackages::test::WritePackageFolder(folder, package);
        const auto tableQueries = std::make_shared<Queries>(capture(*e, exportTable));
        plainText(e, *textQueries, rawTextPath);
        // cards of one class come in the engine's order, which two runs of a sort need not share
        if (sortedLines(quorin::test::readBytes(rawTextPath)) != sortedLines(quorin::test::readBytes(textPath)))
            die("text: the plain lines differ from the export's");
        plainTable(e, *tableQueries, *layout, rawTable);
        if (sortedRecords(quorin::test::readBytes(rawTable), *layout) != sortedRecords(quorin::test::readBytes(table), *layout))
            die("foxpro: the plain records differ from the export's");

        bench::registerGroup(name + "_text", {
            {name + "_program_text", [exportText] { return timed([&] { exportText(); }); }},
            {name + "_raw_text", [e, textQueries, rawTextPath] { return timed([&] { plainText(e, *textQueries, rawTextPath); }); }},
        }, kRuns, runs);
        bench::registerGroup(name + "_foxpro", {
            {name + "_program_foxpro", [exportTable, folder, table, package] {
                 verifypackages::test::WritePackageFolder(folder, package);   // an empty table again, outside the timing
                 return timed([&] { exportTable(); shapelibRead(table); });
             }},
            {name + "_raw_foxpro", [e, tableQueries, layout, rawTable] {
                 return timed([&] { plainTable(e, *tableQueries, *layout, rawTable); shapelibRead(rawTable); });
             }},
        }, kRuns, runs);
    };
    b.report = [&](const std::vector<bench::Engine *> &engines) {
        for (const bench::Engine *e : engines) {
            const std::string n = e->name;
            bench::PrintComparison(runs, n + "_text", n + " text: the semicolon export of the cards beside its queries and lines done plainly",
                                   n + "_program_text", n + "_raw_text");
            bench::PrintComparison(runs, n + "_foxpro",
                                   n + " foxpro: the equipment block appended to sbzc_0 beside its records made and written plainly,"
                                       " both read by shapelib",
                                   n + "_program_foxpro", n + "_raw_foxpro");
        }
    };
    g_lines = bench::SizeFrom("BENCH_LINES", g_lines);
    g_records = std::min(bench::SizeFrom("BENCH_RECORDS", g_records), g_lines);
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_verifypackages
