// The program's start on the demo database and on the same database holding many more equipment
// cards (1,000,000 unless the first positional argument says otherwise), each as the program does
// it in main():
//   - start → login: the data module opened on the database, the schema's upgrade steps, the
//     dictionaries loaded, the main window and the login dialog shown;
//   - login → first form: the administrator's login, the session started and the equipment
//     register opened and shown.
// Nothing a start does may grow with the cards: the two databases' starts differ by little. Each
// is run five times (fresh data module and windows each time, in one process, as the start of a
// program whose libraries are loaded); the closing lines give every run, the medians, their
// difference and "ratio startup_<step> <cards/demo>".
//
//   build/bench/quorin_bench startup [cards]
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchTurns.h"
#include "app/Program.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/login/TfmPassword.h"
#include "ui/main/Frm_main.h"
#include "ui/startup/DemoDatabase.h"
#include "ui/startup/Splash.h"

namespace bench_startup {

using namespace quorin;
using bench::timed;

namespace {

int g_cards = 1000000;
constexpr int kRuns = bench::kDefaultRuns;

[[noreturn]] void die(const QString &what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.toUtf8().constData());
    std::exit(1);
}

struct Times {
    double login = 0;       // start → login dialog shown
    double firstForm = 0;   // login → the register shown
};

// One start of the program on the database, as main() makes it, up to the first form shown.
Times startOnce(QApplication &app, const DbSettings &settings, const QString &password)
{
    Times t;
    Session session;
    std::unique_ptr<ui::TFrm_main> window;
    std::unique_ptr<ui::TfmPassword> login;
    t.login = timed([&] {
        InstallDataM1(std::make_unique<TDataM1>(settings, &session));
        for (const QString &problem : db::SchemaRegistry::instance().ensureSchema(DataM1().main()))
            die(QStringLiteral("升级步骤失败：") + problem);
        {
            ui::TFrm_splash splash;
            splash.show();
            const QStringList failures = splash.loadDictionaries(DataM1().main());
            if (!failures.isEmpty())
                die(QStringLiteral("字典未能装入：") + failures.join(QStringLiteral("、")));
        }
        window = std::make_unique<ui::TFrm_main>(DataM1().main(), session, ui::CommandRegistry::instance());
        window->show();
        login = std::make_unique<ui::TfmPassword>(DataM1().main(), session, window.get());
        login->show();
        app.processEvents();
    });
    t.firstForm = timed([&] {
        login->findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(password);
        if (!login->tryLogin())
            die(QStringLiteral("the administrator's login failed"));
        login.reset();
        window->startSession();
        const ui::Command *command = ui::CommandRegistry::instance().find(QStringLiteral("通用及专用设备登记"));
        if (!command || !command->factory)
            die(QStringLiteral("no equipment register command"));
        std::unique_ptr<QDialog> form(command->factory(window.get()));
        form->show();
        app.processEvents();
        form->close();
    });
    window.reset();
    ReleaseDataM1();
    return t;
}

void addCards(const DbSettings &settings, int cards)
{
    db::Database db = db::Database::open(settings.connection(QString::fromLatin1(kRoleMain)));
    const QString unit = db.scalar(QStringLiteral("select min(dwbm) from apparatus")).toString();
    db.execRaw(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                              "insert into apparatus (fixtureno, name, dwbm, class11, classifyno, num, price, sign, optiondate) "
                              "select 'B' || i, '设备', '%2', '03', '031001', 1, 100 + i % 997, '0', '2020-01-01' from n")
                   .arg(cards - 1)
                   .arg(unit));
    db.execRaw(QStringLiteral("analyze"));
    db.close();
}

void measure(QApplication &app, const DbSettings &settings, const QString &password, const std::string &name,
             bench::RunTimes &runs)
{
    startOnce(app, settings, password);   // fonts, styles and the file cache, outside the figures
    for (int i = 0; i < kRuns; ++i) {
        const Times t = startOnce(app, settings, password);
        runs[name + "_login"].push_back(t.login);
        runs[name + "_first_form"].push_back(t.firstForm);
    }
}

}  // namespace

int run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        g_cards = qMax(1, QByteArray(argv[1]).toInt());
    app::RegisterSubsystems(ui::CommandRegistry::instance());

    QTemporaryDir dir;
    const ui::DemoDatabase demo = ui::CreateDemoDatabase(dir.path());
    bench::RunTimes runs;
    measure(app, demo.settings, demo.adminPassword, "demo", runs);
    std::printf("adding %d equipment cards...\n", g_cards);
    std::fflush(stdout);
    addCards(demo.settings, g_cards);
    measure(app, demo.settings, demo.adminPassword, "cards", runs);

    std::printf("\nstart of the demo database and of the same with %d more cards (%d runs each)\n", g_cards, kRuns);
    for (const char *step : {"login", "first_form"}) {
        const std::string what = std::string(step) == "login" ? "start → login" : "login → first form";
        const double difference =
            bench::Median(runs[std::string("cards_") + step]) - bench::Median(runs[std::string("demo_") + step]);
        bench::PrintComparison(runs, std::string("startup_") + step, what, std::string("cards_") + step,
                               std::string("demo_") + step, "cards", "demo");
        std::printf("difference startup_%s %+.3f s\n", step, difference);
    }
    return 0;
}

}  // namespace bench_startup
