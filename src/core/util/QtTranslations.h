#pragma once
// Qt's own texts in Chinese: the buttons and labels of Qt's dialogs (file dialogs, message boxes,
// the printer dialog) and of its standard widgets. The catalogues are Qt's zh_CN translations
// from Qt's translations folder (Debian's qt6-translations-l10n).

class QCoreApplication;

namespace quorin {

// Installs Qt's zh_CN translations into the application. False when they cannot be found; the
// program then runs with Qt's English texts.
bool InstallQtTranslations(QCoreApplication &app);

}  // namespace quorin
