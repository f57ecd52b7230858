// The finance package's card tasks beside the same work done plainly, per engine (SQLite, and
// PostgreSQL when TEST_PG_CONNINFO is set; BENCH_ENGINE=pg alone), on 100,000 identified cards of
// 500 reporting units (equipment 70%, buildings, furniture and books 10% each):
//   - program: what the package run does for the cards (the run's unit facts and finance codes
//     loaded once, then every card task file written into a folder: equipment by class, furniture,
//     buildings, books), the zip left out;
//   - raw: the same statements (captured once) run on the engine's own client, every card's line
//     made with snprintf/memcpy from its row (the fields alike in every line of a file taken from
//     the program's first line of it), turned into GBK by one iconv call and written with plain
//     file writes.
// The raw files must equal the program's byte for byte. Three runs each; "ratio cards <p/r>".
//
//   [BENCH_CARDS=100000] build/bench/quorin_bench financeexchange
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchPlainFiles.h"
#include "BenchTurns.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "financeexchange/logic/CardRecords.h"
#include "financeexchange/logic/FinanceCodes.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/TaskColumns.h"
#include "financeexchange/logic/TaskFileNames.h"

namespace bench_financeexchange {

using namespace quorin;
using namespace quorin::financeexchange;
using bench::timed;
using F = CardField;

namespace {

// Replaced from BENCH_CARDS in run() before the engines are filled, so fill() already sees the
// chosen size.
int g_cards = 100'000;
constexpr int kUnits = 500;
constexpr int kRuns = 3;
// A fixed moment, handed to the program's task context and to the raw writer alike: both build
// file names from it, and the raw side finds the program's file by that name.
const QDateTime kClock(QDate(2024, 3, 5), QTime(9, 7, 3));

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_financeexchange", what);
}

// The card tables of all the kinds and the table the finance run keeps its scratch rows in;
// StartFinanceRun in run() needs the latter.
void declare(db::SchemaRegistry &r)
{
    assets::DeclareCardKitTables(r);
    equipment::DeclareEquipmentTables(r);
    buildings::DeclareBuildingTables(r);
    furniture::DeclareFurnitureTables(r);
    books::DeclareBookTables(r);
    other::DeclareOtherTables(r);
    intangible::DeclareIntangibleTables(r);
    DeclareFinanceRunTable(r, QStringLiteral("financeexchange"));
}

// Wraps at kUnits, so cards are dealt to the units in turn: card 3 and card 503 both belong to
// U003.
QString unitCode(int i)
{
    return QStringLiteral("U%1").arg(i % kUnits, 3, 10, QLatin1Char('0'));
}

// Cards of a kind: the fields given for card i, with its unit, number, identifier, date and status.
void fillKind(const db::Database &db, const QString &kind, int count, const QList<F> &fields,
              const std::function<QVariantList(int)> &values)
{
    // The seven common columns come first and the kind's own after them; values(i) must return its
    // figures in the order of `fields`, since the two lists are joined by position alone.
    QStringList columns;
    for (F f : QList<F>{F::Unit, F::Code, F::Identifier, F::Name, F::Date, F::Status, F::Catalogue} + fields)
        columns << CardColumn(kind, f);
    db::BatchInsert batch = db.batchInsert(KindOf(kind).table, columns);
    const QDate start(2015, 1, 1);
    for (int i = 0; i < count; ++i) {
        // Buildings and books both start with B, so their codes coincide (B000012 in each table);
        // the identifier takes two letters, BU or BO, and stays distinct. With its 30 digits it is
        // 32 characters long.
        const QString code = QStringLiteral("%1%2").arg(kind.left(1).toUpper()).arg(i, 6, 10, QLatin1Char('0'));
        // The dates run over 2,900 days from 2015-01-01, so they end in December 2022, before
        // kClock. They are written as yyyy-MM-dd, the form from which the raw side cuts year and
        // month by position.
        batch.add(QVariantList{unitCode(i), code, QStringLiteral("%1%2").arg(kind.left(2).toUpper()).arg(i, 30, 10, QLatin1Char('0')),
                               QStringLiteral("资产%1").arg(i % 97), start.addDays(i % 2900).toString(Qt::ISODate),
                               QStringLiteral("0"), QStringLiteral("2131")}
                  + values(i));
    }
    batch.finish();
}

void fill(const db::Database &db, bool pg)
{
    // One transaction holds the units and all their cards, so the fill commits once.
    db::Transaction tx(db, db::TransactionStart::Writing);
    db::BatchInsert units = db.batchInsert(QStringLiteral("hzfmb"), {QStringLiteral("dwdm"), QStringLiteral("a7"), QStringLiteral("a1"),
                                                                      QStringLiteral("xx_1"), QStringLiteral("hzbz"),
                                                                      QStringLiteral("vrk_guid"), QStringLiteral("id"),
                                                                      QStringLiteral("updwdm")});
    for (int i = 0; i < kUnits; ++i)
        units.add({unitCode(i), unitCode(i), QStringLiteral("第%1中学").arg(i), QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0')),
                   QStringLiteral("填报"), QStringLiteral("G%1").arg(i, 31, 10, QLatin1Char('0')), i + 1, QStringLiteral("S0")});
    units.finish();
    // Equipment takes what the three tenths leave, so the total is exactly g_cards even when it
    // doesn't divide by ten: 105 cards make 75 of equipment and 10 of each other kind.
    const int tenth = g_cards / 10;
    // The classes run from 03 to 09 in turn, and the raw side reads them as the file slots 3 to 9.
    // At the default size each class gets 10,000 cards, enough to pass the first turn of the
    // chunked numbering.
    fillKind(db, QStringLiteral("equipment"), g_cards - 3 * tenth, {F::ElevenClass, F::Count, F::Value}, [](int i) {
        return QVariantList{QStringLiteral("0%1").arg(3 + i % 7), 1 + i % 3, 100 + (i % 997) * 3.5};
    });
    // The count starts at 80 and is never zero; the raw side divides the value by it for the
    // average at place 175.
    fillKind(db, QStringLiteral("buildings"), tenth, {F::Count, F::OccupiedArea, F::Value}, [](int i) {
        return QVariantList{80 + i % 500, 60 + i % 300, 100000 + (i % 61) * 1000};
    });
    fillKind(db, QStringLiteral("furniture"), tenth, {F::Count, F::RegisteredCount, F::Value}, [](int i) {
        return QVariantList{1 + i % 10, 1 + i % 10, 200 + (i % 89) * 2.5};
    });
    fillKind(db, QStringLiteral("books"), tenth, {F::Count, F::Value}, [](int i) {
        return QVariantList{1 + i % 5, 50 + (i % 71) * 4.5};
    });
    tx.commit();
    // Runs after the commit, so the planner's statistics cover the filled rows before anything is
    // timed.
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d cards of %d units\n", pg ? "pg" : "sqlite", g_cards, kUnits);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- the raw side

// How a field of a line is made from the card's row.
enum class Make { Guid, Number, Code, StdCode, Name, Day, Month, Year, Text, Figure, TwoDecimals, Average, Org, OrgCode, OrgName, OrgGuid };

// One variable place of a line. Places not listed for a kind keep the text of the program's first
// line, so a field that varies from card to card must have an entry or the comparison in run()
// stops the benchmark.
struct RawField {
    int at;      // the template's place (from 0)
    Make make;
    // Not every Make reads it: the numbers come from the file's counter, and the Org values from
    // the unit's row.
    F from;      // the row's field it reads
    // The divisor, read by Average alone; F::Count_ stands for none.
    F second = F::Count_;
};

// The line of a kind's file: its variable fields; the rest as in the program's first line.
struct RawKind {
    QString kind;
    bool grid;        // grid lines (else query export)
    bool chunked;     // numbered in chunks of 10,000 record columns
    // Zero means that the slot is read from each row's ElevenClass, so one statement's rows can go
    // to several files.
    int slot;         // the file's slot (equipment: by its class)
    std::vector<RawField> fields;
    const char *trailer = "";   // what ends the file after its records
};

// The places shared by all the kinds. One column may feed several places: the card's date fills
// four as a day, one as a month and one as a year.
std::vector<RawField> commonFields()
{
    return {{0, Make::Guid, F::Identifier},    {1, Make::Number, F::Unit},    {4, Make::Code, F::Unit},
            {5, Make::Name, F::Name},          {8, Make::Day, F::Date},       {9, Make::Day, F::Date},
            {10, Make::Day, F::Date},          {41, Make::Day, F::Date},      {37, Make::Month, F::Date},
            {48, Make::Org, F::Unit},          {49, Make::Year, F::Date},     {50, Make::Text, F::Catalogue},
            {136, Make::OrgCode, F::Unit},     {137, Make::OrgName, F::Unit}, {138, Make::StdCode, F::Unit},
            {191, Make::OrgGuid, F::Unit}};
}

// The four line shapes. Grid and chunked exclude each other here: equipment and furniture are
// query exports numbered in chunks, buildings and books are grid lines numbered straight on.
std::vector<RawKind> rawKinds()
{
    std::vector<RawKind> kinds;
    RawKind e{QStringLiteral("equipment"), false, true, 0, commonFields()};
    // The value stands at five places of the line, the count at one.
    e.fields.insert(e.fields.end(), {{19, Make::Figure, F::Count}, {20, Make::Figure, F::Value},
                                     {22, Make::Figure, F::Value}, {31, Make::Figure, F::Value}, {188, Make::Figure, F::Value},
                                     {133, Make::Figure, F::Value}});
    kinds.push_back(e);
    RawKind b{QStringLiteral("buildings"), true, false, 2, commonFields()};
    // Buildings show their money with two decimals where the other kinds use the shortest form.
    // Place 175 is the value divided by the count.
    b.fields.insert(b.fields.end(), {{19, Make::Figure, F::OccupiedArea}, {20, Make::TwoDecimals, F::Value},
                                     {22, Make::TwoDecimals, F::Value}, {31, Make::TwoDecimals, F::Value},
                                     {133, Make::TwoDecimals, F::Value}, {188, Make::TwoDecimals, F::Value},
                                     {99, Make::Figure, F::Count}, {107, Make::Day, F::Date}, {113, Make::Day, F::Date},
                                     {175, Make::Average, F::Value, F::Count}});
    kinds.push_back(b);
    for (const char *kind : {"furniture", "books"}) {
        // Within this loop the first letter is enough to tell the two apart; books then get grid
        // lines and slot 10, furniture chunked lines and slot 11.
        const bool books = kind[0] == 'b';
        RawKind k{QString::fromLatin1(kind), books, !books, books ? 10 : 11, commonFields()};
        // (the furniture file's grid part is empty here: no line end follows its query-export part)
        k.fields.insert(k.fields.end(), {{19, Make::Figure, F::Count}, {20, Make::Figure, F::Value}, {22, Make::Figure, F::Value},
                                         {31, Make::Figure, F::Value}, {188, Make::Figure, F::Value},
                                         {133, Make::Figure, F::Value}});
        kinds.push_back(k);
    }
    return kinds;
}

// A unit's texts as the raw client returned them, with a null turned into an empty string by
// readUnits in run().
struct UnitRow {
    std::string guid, name, levelCode, id;
};

// A figure as the engine's text of it reads in the program: the shortest form.
std::string figure(const char *text)
{
    // A null or empty figure stays an empty field and doesn't become 0.
    if (!text || !*text)
        return {};
    char out[40];
    // Parsing and printing again removes differences in how the engines spell a number: 103.50 and
    // 103.5 both give 103.5, and 100.0 gives 100.
    std::snprintf(out, sizeof out, "%.15g", std::strtod(text, nullptr));
    return out;
}

// Two decimals, a half rounded away from zero.
std::string twoDecimals(double v)
{
    char out[40];
    // Rounding before printing matters for halves: 0.125 becomes 12.5, then 13, and prints 0.13,
    // where %.2f alone would give 0.12.
    const double rounded = std::round(v * 100) / 100;
    // A small negative such as -0.001 rounds to minus zero; the test replaces it by plain zero so
    // that it prints 0.00 and not -0.00.
    std::snprintf(out, sizeof out, "%.2f", rounded == 0 ? 0.0 : rounded);
    return out;
}

// Writes the card files of the captured statements plainly, into `folder` under the program's names.
class RawWriter {
public:
    // The units are held by reference and must outlive the writer; they have to be read before
    // cards() is called.
    RawWriter(const std::map<std::string, UnitRow> &units, const QString &programFolder, const QDateTime &clock)
        : m_units(units), m_program(programFolder), m_clock(clock)
    {
    }

    // Replays the statements in the order captured. Those that list a kind's cards are turned into
    // lines, the others are only read. Open files are kept across statements, so a later statement
    // that reaches the same file continues its numbering.
    void cards(bench::Engine *e, const std::vector<bench::RawStatement> &statements, const QString &folder)
    {
        const std::vector<RawKind> kinds = rawKinds();
        for (const bench::RawStatement &s : statements) {
            const RawKind *kind = nullptr;
            // A card list is recognised by its text: a select from the kind's table with a where
            // and an order by, and no count. If the program's statements change shape, they fall
            // through to the plain read below and their files are never written.
            for (const RawKind &k : kinds)
                if (s.sql.find(" from " + KindOf(k.kind).table.toStdString() + " where") != std::string::npos &&
                    s.sql.rfind("select ", 0) == 0 && s.sql.find("count(") == std::string::npos &&
                    s.sql.find(" order by ") != std::string::npos)
                    kind = &k;
            if (!kind) {
                // The rows are still fetched and dropped, so the raw side bears the cost of every
                // read the program makes.
                e->rows(s, [](int, const char *const *) {});
                continue;
            }
            lines(e, s, *kind, folder);
        }
        for (auto &entry : m_files)
            entry.second.file->write(entry.second.trailer.data(), entry.second.trailer.size());
        // Destroys the file writers together with their counters, so another call would begin each
        // file afresh.
        m_files.clear();
    }

private:
    // The state of one open task file: its writer, the texts its lines share and its position in
    // the numbering.
    struct Out {
        std::unique_ptr<bench::PlainFile> file;
        std::vector<std::string> constants;
        // A card's number is base + column. The first card of a file gets 100000006.
        long long base = 100000000;
        int column = 6;
        std::string trailer;
    };

    // Returns the file's state, opening it at its first card. The program must have written its
    // file of the same name before, since the header and the constant fields are taken from there.
    Out &out(const QString &folder, const QString &name, const RawKind &kind)
    {
        auto it = m_files.find(name.toStdString());
        if (it != m_files.end())
            return it->second;
        Out &o = m_files[name.toStdString()];
        QFile program(QDir(m_program).filePath(name));
        if (!program.open(QIODevice::ReadOnly))
            die("no program file " + name.toStdString());
        // Splitting the undecoded bytes is sound because the second byte of a GBK character is
        // never a line feed or a carriage return. Each line that had a line end keeps its carriage
        // return.
        const QList<QByteArray> lines = program.readAll().split('\n');
        // A grid header is written with its full line end. A query-export header loses its
        // carriage return, because there each record brings the line break in front of itself.
        const QByteArray header = kind.grid ? lines.value(0) + '\n' : lines.value(0).chopped(1);
        o.trailer = kind.trailer;
        // The constants are kept in UTF-8, as each line is put together in UTF-8 and converted
        // whole. The carriage return is tested for because the last line of a query export has
        // none.
        const std::string first = m_toUtf8.convert(lines.value(1).chopped(lines.value(1).endsWith('\r') ? 1 : 0).toStdString());
        size_t from = 0;
        for (size_t at; (at = first.find('\t', from)) != std::string::npos; from = at + 1)
            o.constants.push_back(first.substr(from, at - from));
        // A grid line closes every value with a tab, so nothing follows the last one; a
        // query-export line has one more value after its last tab. Thus "a, tab, b, tab" in a grid
        // and "a, tab, b" in an export both give two values.
        if (!kind.grid)
            o.constants.push_back(first.substr(from));
        o.file = std::make_unique<bench::PlainFile>(QDir(folder).filePath(name));
        // The header bytes are already GBK and go out unconverted.
        o.file->write(header.constData(), size_t(header.size()));
        return o;
    }

    // Runs one card list and writes a line per row. Columns are located by name in the statement's
    // own text, so the order of the select's list may change without touching this code.
    void lines(bench::Engine *e, const bench::RawStatement &s, const RawKind &kind, const QString &folder)
    {
        // the places of the fields in the select's list
        const size_t listEnd = s.sql.find(" from ");
        std::vector<std::string> list;
        // Starts after "select ", seven characters. In "select a, b from t" the first item ends at
        // the comma; the second finds no comma before the end of the list and is cut at " from ",
        // and the next start then lies past the end.
        for (size_t at = 7; at < listEnd;) {
            const size_t comma = std::min(s.sql.find(", ", at), listEnd);
            list.push_back(s.sql.substr(at, comma - at));
            at = comma + 2;
        }
        // -1 marks a field the statement doesn't select. An item counts only when its whole text
        // is the column's name.
        std::vector<int> place(int(F::Count_), -1);
        for (int f = 0; f < int(F::Count_); ++f)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == CardColumn(kind.kind, F(f)).toStdString())
                    place[f] = int(i);
        // A field that is null or not selected reads as an empty string, so the conversions below
        // never meet a null pointer.
        const auto field = [&place](const char *const *row, F f) { return place[int(f)] >= 0 && row[place[int(f)]] ? row[place[int(f)]] : ""; };
        std::string line;
        std::vector<std::string> values;
        char buffer[64];
        e->rows(s, [&](int, const char *const *row) {
            // Equipment has slot 0 in its description and takes the class of the row: 03 leads to
            // slot 3.
            const int slot = kind.slot ? kind.slot : std::atoi(field(row, F::ElevenClass));
            // Looked up for each row, as neighbouring equipment rows may belong to different
            // classes and so to different files.
            Out &o = out(folder, QString::fromUtf8(TaskFileName(slot, m_clock)), kind);
            // Starts every line from the constants again, so nothing of the previous card is left
            // over; the vector lives outside the callback to reuse its storage.
            values = o.constants;
            // The number uses the column before it is advanced.
            const long long number = o.base + o.column++;
            // After column 10000 the next chunk begins: 100010000 is followed by 200000005. The
            // first chunk starts at column 6 and holds 9,995 cards, later ones start at 5 and hold
            // 9,996. Files that aren't chunked simply count on.
            if (kind.chunked && o.column > 10000) {
                o.base += 100000000;
                o.column = 5;
            }
            const std::string unit = field(row, F::Unit);
            // Throws if the card's unit wasn't among those read; every filled card has a unit from
            // the same fill.
            const UnitRow &u = m_units.at(unit);
            const char *day = field(row, F::Date);
            for (const RawField &f : kind.fields) {
                std::string &v = values[size_t(f.at)];
                switch (f.make) {
                case Make::Guid: case Make::Name: case Make::Text: v = field(row, f.from); break;
                case Make::Number: std::snprintf(buffer, sizeof buffer, "%lld", number); v = buffer; break;
                case Make::Code: {
                    // a grid line's values are trimmed: the unit's part loses its blanks there
                    std::snprintf(buffer, sizeof buffer, kind.grid ? "%s%09lld" : "%9s%09lld", unit.c_str(), number);
                    v = buffer;
                    break;
                }
                case Make::StdCode: std::snprintf(buffer, sizeof buffer, "%09lld", number); v = buffer; break;
                case Make::Day: v = day; break;
                // Cuts by position, so the date must be the full yyyy-MM-dd text; going through an
                // integer drops the leading zero, and 2015-03-09 gives 3.
                case Make::Month: v = std::to_string(std::atoi(std::string(day + 5, 2).c_str())); break;
                case Make::Year: v.assign(day, 4); break;
                case Make::Figure: v = figure(field(row, f.from)); break;
                case Make::TwoDecimals: v = twoDecimals(std::strtod(field(row, f.from), nullptr)); break;
                case Make::Average: {
                    const double area = std::strtod(field(row, f.second), nullptr);
                    // A zero divisor gives 0.00 instead of a division by zero. Buildings card 1
                    // has the value 101000 and the count 81, which makes 1246.91.
                    v = twoDecimals(area == 0 ? 0 : std::strtod(field(row, f.from), nullptr) / area);
                    break;
                }
                case Make::Org: v = u.id; break;
                case Make::OrgCode: v = u.levelCode; break;
                case Make::OrgName: v = u.name; break;
                case Make::OrgGuid: v = u.guid; break;
                }
            }
            line.clear();
            // Putting the break in front leaves a query export without a line end after its last
            // record.
            if (!kind.grid)
                line += "\r\n";   // after the header or the line before
            for (size_t i = 0; i < values.size(); ++i) {
                line += values[i];
                // The tab closes each value of a grid line but only separates those of a query
                // export, matching the way out() splits the first line.
                if (kind.grid || i + 1 < values.size())
                    line += '\t';
            }
            if (kind.grid)
                line += "\r\n";
            // One conversion for the whole line, constants included; from here on the text is
            // bytes to be written as they are.
            const std::string bytes = m_toGbk.convert(line);
            o.file->write(bytes.data(), bytes.size());
        });
    }

    const std::map<std::string, UnitRow> &m_units;
    QString m_program;
    QDateTime m_clock;
    // By file name, so all statements that reach one file share its state.
    std::map<std::string, Out> m_files;
    bench::Iconv m_toGbk{"GBK", "UTF-8"};
    bench::Iconv m_toUtf8{"UTF-8", "GBK"};
};

}  // namespace

int run(int argc, char **argv)
{
    // The callbacks below hold this folder and the run times by reference; both outlive them
    // because RunEngineBenchmark returns before this function ends. The folder and its files are
    // removed at the end.
    QTemporaryDir dir;
    bench::RunTimes runs;
    bench::EngineBenchmark b;
    b.program = "financeexchange";
    b.file = QStringLiteral("financeexchange.db");
    b.schemaPrefix = QStringLiteral("bench_financeexchange");
    b.declare = declare;
    b.fill = fill;
    // The order matters: the finance run is started, the program writes its files, its statements
    // are captured, the raw side writes from both, the files are compared, and only then are the
    // two sides registered for timing.
    b.registerEngine = [&](bench::Engine *e) {
        const std::string name = e->name;
        const QString programFolder = dir.filePath(QString::fromStdString(name + "_program"));
        const QString rawFolder = dir.filePath(QString::fromStdString(name + "_raw"));
        QDir().mkpath(programFolder);
        QDir().mkpath(rawFolder);
        const auto session = std::make_shared<Session>(bench::OperatorSession(QStringLiteral("00001")));
        // Every filled unit takes part, so no card falls outside the run.
        QStringList codes;
        for (int i = 0; i < kUnits; ++i)
            codes << unitCode(i);
        ScratchRun run;
        {
            // Started once and committed before the timing; both sides then work on the same run,
            // and its cost is in neither.
            db::Transaction tx(e->db, db::TransactionStart::Writing);
            run = StartFinanceRun(e->db, *session, codes);
            tx.commit();
        }
        // Shared, because the timed callbacks are called after this one has returned and the task
        // context holds only a plain pointer.
        const auto scope = std::make_shared<UnitScope>(session->unitScopeOfVisibleUnits());
        const auto program = [e, run, scope, programFolder] {
            // Facts and codes are loaded anew in every timed run; the context points at these
            // locals, which last until the files are written.
            const QHash<QString, UnitFacts> facts = LoadUnitFacts(e->db, run);
            const FinanceCodes codes = LoadFinanceCodes(e->db, run);
            CardTaskContext c;
            c.db = &e->db;
            c.scope = scope.get();
            c.run = run;
            c.facts = &facts;
            c.codes = &codes;
            c.version = QStringLiteral("123");
            c.clock = kClock;
            db::Transaction tx(e->db);
            WriteCardTasks(c, programFolder);
            tx.commit();
        };
        // Leaves the files from which the raw writer takes its headers and constants; the capture
        // on the next line runs the same work once more to record its statements.
        program();
        const auto statements = std::make_shared<std::vector<bench::RawStatement>>(bench::Capture(*e, program));
        // the units as the raw side reads them
        const auto units = std::make_shared<std::map<std::string, UnitRow>>();
        // The column order is the order in which readUnits fills a UnitRow: the key, then guid,
        // name, level code and id.
        bench::RawStatement unitRows{"select dwdm, vrk_guid, a1, xx_1, id from hzfmb", {}, {}};
        const auto readUnits = [e, units, unitRows] {
            e->rows(unitRows, [&](int, const char *const *row) {
                (*units)[row[0]] = UnitRow{row[1] ? row[1] : "", row[2] ? row[2] : "", row[3] ? row[3] : "", row[4] ? row[4] : ""};
            });
        };
        const auto raw = [e, statements, units, readUnits, programFolder, rawFolder] {
            // The units are read again in each run, as the program loads its unit facts each time.
            readUnits();
            RawWriter(*units, programFolder, kClock).cards(e, *statements, rawFolder);
        };
        raw();
        // Walking the program's files is enough: the raw writer stops when it meets a name the
        // program hasn't written, so it can't have files of its own.
        for (const QString &file : QDir(programFolder).entryList(QDir::Files)) {
            QFile p(QDir(programFolder).filePath(file)), r(QDir(rawFolder).filePath(file));
            if (!p.open(QIODevice::ReadOnly) || !r.open(QIODevice::ReadOnly))
                die(name + ": no plain file " + file.toStdString());
            const QList<QByteArray> programLines = p.readAll().split('\n'), rawLines = r.readAll().split('\n');
            // Goes to the end of the longer file; value() gives an empty line past the end of the
            // shorter one. Comparing by line lets the message show the first difference.
            for (qsizetype i = 0; i < std::max(programLines.size(), rawLines.size()); ++i)
                if (programLines.value(i) != rawLines.value(i))
                    die(name + ": the plain file differs from the program's: " + file.toStdString() + " line " +
                        std::to_string(i + 1) + "\n  program: " + programLines.value(i).toStdString() +
                        "\n  plain:   " + rawLines.value(i).toStdString());
        }
        bench::registerGroup(name + "_cards", {
            {name + "_program_cards", [program] { return timed(program); }},
            {name + "_raw_cards", [raw] { return timed(raw); }},
        }, kRuns, runs);
    };
    b.report = [&](const std::vector<bench::Engine *> &engines) {
        for (const bench::Engine *e : engines) {
            const std::string n = e->name;
            // These names must be the ones registered above, as the recorded times are looked up
            // by them.
            bench::PrintComparison(runs, n + "_cards", n + " cards: the card task files beside their rows read and lines written plainly",
                                   n + "_program_cards", n + "_raw_cards");
        }
    };
    // Has to come before the benchmark is run, because fill() reads the size.
    g_cards = bench::SizeFrom("BENCH_CARDS", g_cards);
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_financeexchange
