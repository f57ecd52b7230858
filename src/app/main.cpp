// Quorin: start-up, login and the message loop of the main program.

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <memory>

#include "app/Program.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"
#include "ui/login/TfmPassword.h"
#include "ui/main/Frm_main.h"
#include "ui/startup/Splash.h"
#include "ui/startup/Startup.h"
#include "core/util/Process.h"
#include "core/util/QtTranslations.h"

using namespace quorin;

namespace {

void setUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Quorin"));
    QApplication::setApplicationVersion(QStringLiteral(QUORIN_VERSION));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallQtTranslations(app);
    QFont font = QApplication::font();
    // The families are tried in order: Latin text is drawn in DejaVu Sans, and characters it
    // lacks, such as the Chinese captions, fall to Noto Sans CJK SC. The default font's size is
    // kept.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    app.setFont(font);
}

// Turns a DbError from building the data module into an error message and false, on which main()
// ends with code 1. Exceptions of other types pass through.
bool openDataModule()
{
    try {
        InstallDataM1(std::make_unique<TDataM1>(QString(), &Session::current()));
        Session::current().ExeDir = ProgramDir();
        return true;
    } catch (const db::DbError &e) {
        ui::ShowError(nullptr, TDataM1::startupFailureText(e.message()));
        return false;
    }
}

void loadDictionaries()
{
    ui::TFrm_splash splash;
    splash.show();
    // Failures come back as a list of texts, so a dictionary that did not load is reported and
    // start-up goes on.
    const QStringList failures = splash.loadDictionaries(DataM1().main());
    if (!failures.isEmpty())
        ui::Inform(&splash, QStringLiteral("以下字典未能装入，程序继续运行：\n") + failures.join(QLatin1Char('\n')));
    splash.close();
}

int runSession(QApplication &app)
{
    ui::TFrm_main window(DataM1().main(), Session::current(), ui::CommandRegistry::instance());
    window.showMaximized();
    // Declared after its parent window, the dialog is destroyed first and detaches itself; in the
    // reverse order the window would try to delete an object that lives on the stack.
    ui::TfmPassword login(DataM1().main(), Session::current(), &window);
    if (login.exec() != QDialog::Accepted)
        return 0;
    window.startSession();
    const int rc = app.exec();
    // What this copy started for the operator ends with it; other copies of the program (a
    // second session of the same user) go on.
    EndStartedPrograms();
    return rc;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setUpApplication(app);
    app::RegisterSubsystems(ui::CommandRegistry::instance());
    ui::RecordProgramFolder();
    if (!ui::EnsureConfiguration())
        return 0;
    if (!openDataModule())
        return 1;
    // Needs the open database and the schemas that RegisterSubsystems declared, and runs before
    // the dictionaries are read from that database.
    ui::UpgradeSchema(DataM1().main());
    loadDictionaries();
    const int rc = runSession(app);
    // runSession has returned, so the window and the login dialog, which were given main(), are
    // already destroyed when the data module goes.
    ReleaseDataM1();
    return rc;
}
