// Opening a list of 100,000 cards in the grid: the time to the first paint (open, first page, an
// offscreen grab of the grid) and the memory the open grid holds (growth of the resident set),
// for the paged SqlGridModel beside Qt's own QSqlQueryModel over the same statement. The two run in
// turns, five times each; every run of both is printed with the median, least and greatest of
// their ratio, and "ratio grid_first_paint <median>".
//
//   build-*/bench/quorin_bench grid [--benchmark_filter=...] [rows]     (default 100000 rows)
#include <benchmark/benchmark.h>

#include "BenchTurns.h"

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/db/Database.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace bench_grid {

using namespace quorin;

namespace {

int g_rows = 100000;
const QString kSql = QStringLiteral("select * from gridcards order by id");

// Resident set size in kB (Linux).
long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : 0;
}

// Bytes of the heap in use (glibc).
long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

struct CardDatabase {
    QTemporaryDir dir;
    db::Database db;
    CardDatabase()
    {
        db::ConnectionConfig config;
        config.database = dir.filePath(QStringLiteral("cards.db"));
        db = db::Database::open(config);
        db.execRaw(QStringLiteral("create table gridcards (id integer primary key, zcbh varchar(20), mc varchar(100), "
                                  "price float, rq varchar(10), memo varchar(50))"));
        db.execRaw(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                  "insert into gridcards (id, zcbh, mc, price, rq, memo) "
                                  "select i, 'ZC' || i, '资产' || i, i * 1.5, '2024-03-15', '备注' from n")
                       .arg(g_rows));
    }
};

CardDatabase &cards()
{
    static CardDatabase instance;
    return instance;
}

struct Figures {
    double ms = 0;
    long rssKb = 0;    // growth of the resident set while the grid is open (the largest seen)
    long heapKb = 0;   // heap in use by the open grid
};
Figures g_ours, g_qt;

bench::RunTimes g_runs;   // every run of both sides

// Seconds of `open` plus a grab of the view; keeps the memory the open view holds.
template <typename Open>
double measure(Figures &figures, Open open)
{
    const long before = residentKb();
    const long heapBefore = heapKb();
    QElapsedTimer clock;
    clock.start();
    auto [model, view] = open();
    view->resize(1000, 700);
    view->show();
    const QPixmap painted = view->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    const double ms = clock.nsecsElapsed() / 1e6;
    figures.ms = ms;
    figures.rssKb = qMax(figures.rssKb, residentKb() - before);
    figures.heapKb = heapKb() - heapBefore;
    return ms / 1000;
}

double openOurs()
{
    const db::Database &db = cards().db;
    return measure(g_ours, [&] {
        auto model = std::make_unique<ui::SqlGridModel>();
        model->setQuery(db, kSql);
        auto view = std::make_unique<ui::DataGrid>();
        view->setModel(model.get());
        return std::pair{std::move(model), std::move(view)};
    });
}

double openQts()
{
    const db::Database &db = cards().db;
    return measure(g_qt, [&] {
        auto model = std::make_unique<QSqlQueryModel>();
        model->setQuery(kSql, db.qdb());
        auto view = std::make_unique<QTableView>();
        view->setModel(model.get());
        return std::pair{std::move(model), std::move(view)};
    });
}

}  // namespace

int run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        g_rows = qMax(1, QByteArray(argv[1]).toInt());
    // registered here rather than when the program loads, so they run only when this benchmark is chosen
    bench::registerGroup("grid_first_paint", {bench::Side{"sql_grid_model", openOurs}, bench::Side{"qsql_query_model", openQts}},
                         bench::kDefaultRuns, g_runs);
    std::printf("preparing %d cards...\n", g_rows);
    cards();
    {
        // fonts, styles and the statement cache are set up once, outside the figures
        ui::SqlGridModel model;
        model.setQuery(cards().db, kSql);
        ui::DataGrid view;
        view.setModel(&model);
        view.show();
        view.grab();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%d cards: growth of the resident set (the largest seen) and heap held by the open grid (last run)\n",
                g_rows);
    std::printf("  SqlGridModel + DataGrid      %8.1f ms  RSS %+7ld kB  heap %7ld kB\n", g_ours.ms, g_ours.rssKb, g_ours.heapKb);
    std::printf("  QSqlQueryModel + QTableView  %8.1f ms  RSS %+7ld kB  heap %7ld kB\n", g_qt.ms, g_qt.rssKb, g_qt.heapKb);
    bench::PrintComparison(g_runs, "grid_first_paint", "time to first paint", "sql_grid_model", "qsql_query_model",
                           "ours", "Qt's");
    return 0;
}

}  // namespace bench_grid
