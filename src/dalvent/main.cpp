// Dalvent: start-up and the message loop of the inventory packages' interface.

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
    ui::CommandRegistry commands;
    dalvent::RegisterDalventCommands(commands, data);
    dalvent::TForm1 window(data, commands);
    window.show();
    return app.exec();
}
