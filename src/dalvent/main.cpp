// Dalvent: start-up and the message loop of the inventory packages' interface. No login: it works
// under its own session on the main database of qmr.ini, when there is one.

#include <QApplication>
#include <QFont>
#include <QLocale>

#include "core/settings/Settings.h"
#include "core/util/QtTranslations.h"
#include "dalvent/forms/DalventCommands.h"
#include "dalvent/forms/TForm1.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/Startup.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/startup/Startup.h"

using namespace quorin;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dalvent"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallQtTranslations(app);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    app.setFont(font);

    dalvent::DeclareDalventSchema();
    dalvent::DalventData data(ProgramDir());
    // the tables Dalvent works on, on a main database Quorin may not have upgraded yet
    if (data.mainOpen())
        ui::UpgradeSchema(data.main());
    ui::CommandRegistry commands;
    const ui::FormContext context = dalvent::DalventContext(data, commands);
    dalvent::TForm1 window(data, commands, context.prompts);
    dalvent::RegisterDalventCommands(commands, data, context, dalvent::StandardStarter(), &window);
    window.show();
    return app.exec();
}
