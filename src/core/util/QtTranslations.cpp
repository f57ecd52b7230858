#include "core/util/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorin {

bool InstallQtTranslations(QCoreApplication &app)
{
    // qt_zh_CN is the catalogue that draws in the catalogues of the installed Qt modules
    // (qtbase_zh_CN and the rest).
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qt_zh_CN"), folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace quorin
