// Ferrin: the client set-up tool.

#include <QApplication>
#include <QLocale>

#include "core/util/QtTranslations.h"
#include "ferrin/forms/Frm_ferrin.h"

using namespace quorin;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ferrin"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallQtTranslations(app);
    // the server's files are looked for beside the tool itself
    ferrin::TForm1 window(ui::FormPrompts::standard(), QApplication::applicationDirPath());
    window.show();
    return app.exec();
}
