// The disposal declaration lists' four pages (the documents of every picked unit by review state,
// one row per document, the approved page with the annual report's disposals of the same approval
// number beside each document), each opened as the page opens it (the page's statement from the
// lists' logic, run by the grid's paged model: its count and first page) and again with every
// row read, beside the same grouped statements replayed on the engine's own C interface: 1,000
// units picked by the operator, 200,000 declared assets in 50,000 documents of four rows spread
// over the nine review states, 5,000 annual-report disposals.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. The sides run in turns, three
// times each, and the pair ends with "ratio <name> <median of the runs' ratios>".
//
//   build/bench/quorin_bench declaration_lists [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include "annualworkbench/logic/AnnualTables.h"
#include "assets/common/logic/CardTables.h"
#include "ui/grid/SqlGridModel.h"
#include "workflow/logic/DeclarationLists.h"

namespace bench_declaration_lists {

using namespace quorin;
using bench::Engine;

namespace {

const int kUnits = bench::SizeFrom("QUORIN_BENCH_DECLARATION_UNITS", 1000);
const int kRows = bench::SizeFrom("QUORIN_BENCH_DECLARATION_ROWS", 200000);
constexpr int kRowsPerDocument = 4;
constexpr int kReported = 5000;
constexpr int kRuns = 3;
const QString kOperator = QStringLiteral("00001");
// The review states the documents are spread over, in turn; the fifth approves.
const char *const kStates[] = {"待审批",   "等待主管审核",   "处置申报",       "等待管理局审批", "审核通过",
                               "审批通过", "主管审核不通过", "管理局审核不通过", "审批不通过"};
constexpr int kStateCount = 9;

bench::RunTimes g_runs;   // every run of each side

const QList<workflow::DeclarationPage> kPages = {
    workflow::DeclarationPage::AwaitingSupervisor, workflow::DeclarationPage::AwaitingBureau,
    workflow::DeclarationPage::Approved, workflow::DeclarationPage::Refused};
const char *const kPageNames[] = {"supervisor", "bureau", "approved", "refused"};

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    QString states = QStringLiteral("case d % 9");
    for (int s = 0; s < kStateCount; ++s)
        states += QStringLiteral(" when %1 then '%2'").arg(s).arg(QString::fromUtf8(kStates[s]));
    states += QStringLiteral(" end");
    const QString document = QStringLiteral("(i / %1)").arg(kRowsPerDocument);
    db.execRaw(QStringLiteral("insert into dfixlose (yl1, yl2, yl3, yl4, yl5, dwbm, dwname, code, fixtureno, name, num,"
                              " price, jz, czje, state, wh, optiondate, optioner)"
                              " select 'D' || %1, '2024-03-01', %2, '损坏', '主管', 'U' || %3, '单位' || %3,"
                              " case d % 3 when 0 then '通用设备' when 1 then '专用设备' else '家具及其他' end,"
                              " 'F' || %4, '资产' || %4, 1, 1000 + i % 997, 100, 1000, case d % 2 when 0 then '报废' else '报损' end,"
                              " 'WH2024-' || %1, %5, '张三'"
                              " from (select i, %6 as d from %7) n")
                   .arg(sql.text(QStringLiteral("d")), states,
                        sql.text(QStringLiteral("d % ") + QString::number(kUnits)), sql.text(QStringLiteral("i")),
                        sql.day(QStringLiteral("d % 365")), document, sql.series(kRows)));
    // the operator's pick: every unit
    db.execRaw(QStringLiteral("insert into lsh (runid, lsh, djh) select 'bench', 'U' || %1, '%2' from %3")
                   .arg(sql.text(QStringLiteral("i")), kOperator, sql.series(kUnits)));
    // the annual report's disposals of approved documents (d % 9 = 4)
    db.execRaw(QStringLiteral("insert into n_yearbbmxb (comid, 批准文号, 数量, 账面价值) select 'U' || %1, 'WH2024-' || %2, 1,"
                              " 900 + i % 500 from %3")
                   .arg(sql.text(QStringLiteral("i % ") + QString::number(kUnits)),
                        sql.text(QStringLiteral("(i * 9 + 4)")), sql.series(kReported)));
    // settle the new rows (hint bits, visibility map) before anything is timed
    db.execRaw(pg ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::printf("%s: %d declared assets, %d units picked, %d annual-report disposals\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from dfixlose")).toInt(), kUnits,
                db.scalar(QStringLiteral("select count(*) from n_yearbbmxb")).toInt());
    std::fflush(stdout);
}

// The documents on the page in the nine states' turn.
int ExpectedDocuments(workflow::DeclarationPage page)
{
    const QStringList states = workflow::DeclarationPageStates(page);
    const int documents = kRows / kRowsPerDocument;
    int n = 0;
    for (int s = 0; s < kStateCount; ++s)
        if (states.contains(QString::fromUtf8(kStates[s])))
            n += documents / kStateCount + (s < documents % kStateCount ? 1 : 0);
    return n;
}

// The page as the form opens it (count and first page), and with `whole` every row read.
int OpenPage(const db::Database &db, const Session &session, workflow::DeclarationPage page, bool whole)
{
    const ListQuery q = workflow::DeclarationPageList(ScratchRun{QStringLiteral("lsh"), QStringLiteral("bench"), {}, kOperator}, session.unitScopeOfVisibleUnits(), page, {});
    ui::SqlGridModel model;
    model.setQuery(db, q.sql, q.params);
    if (whole)
        model.fetchAll();
    return whole ? model.rowCount() : model.totalRowCount();
}

std::string NameOf(const Engine *e, int page, bool whole)
{
    return e->name + "_" + kPageNames[page] + (whole ? "_whole" : "");
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    for (int p = 0; p < kPages.size(); ++p) {
        const workflow::DeclarationPage page = kPages[p];
        const int expected = ExpectedDocuments(page);
        for (const bool whole : {false, true}) {
            const int listed = OpenPage(e->db, session, page, whole);
            if (listed != expected)
                bench::die("bench_declaration_lists", std::string(kPageNames[p]) + ": " + std::to_string(listed)
                                                          + " documents, " + std::to_string(expected) + " expected");
            const std::vector<bench::RawStatement> raw = bench::Capture(*e, [&] { OpenPage(e->db, session, page, whole); });
            bench::RegisterBesideRaw(
                NameOf(e, p, whole), e, raw,
                [e, session, page, whole, expected] {
                    if (OpenPage(e->db, session, page, whole) != expected)
                        bench::die("bench_declaration_lists", "documents missing");
                },
                kRuns, g_runs);
        }
    }
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_declaration_lists", QStringLiteral("declarations.db"), QStringLiteral("bench_decl_"),
         [](db::SchemaRegistry &registry) {
             assets::DeclareDisposalDeclarations(registry);
             annualworkbench::DeclareAnnualTables(registry);
             workflow::DeclareDeclarationListIndexes(registry);
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\n%d declared assets in %d documents of %d picked units, %d annual-report disposals (median of %d runs)\n",
                         kRows, kRows / kRowsPerDocument, kUnits, kReported, kRuns);
             for (Engine *e : engines) {
                 for (int p = 0; p < kPages.size(); ++p) {
                     for (const bool whole : {false, true}) {
                         const std::string name = NameOf(e, p, whole);
                         bench::PrintComparison(g_runs, name,
                                                e->name + ": page " + kPageNames[p]
                                                    + (whole ? ", every row read" : ", opened as the page opens it"),
                                                name + "_logic", name + "_raw");
                     }
                 }
             }
         }});
}

}  // namespace bench_declaration_lists
