/*
 * Takes the program from its folder to a usable configuration and schema: an existing qmr.ini is
 * accepted as it is, otherwise the demo database or the configuration dialog has to supply one.
 * Failures of the demo path end in an error box and false, while schema problems go to standard
 * error.
 */
#include "ui/startup/Startup.h"

#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/db/Failures.h"
#include "core/settings/Settings.h"
#include "ui/commands/Prompt.h"
#include "core/data/DatabaseSetup.h"
#include "ui/config/Frm_dbconfig.h"
#include "ui/startup/DemoDatabase.h"

namespace quorin::ui {

namespace {
bool createDemo(QWidget *parent)
{
    try {
        const DemoDatabase demo = CreateDemoDatabase(ProgramDir());
        // Saved after the database was created, so a failed creation leaves no settings pointing
        // at it.
        SaveConfiguration(ProgramDir(), demo.settings);
        ShowDemoPassword(parent, demo.adminPassword);
        return true;
    } catch (const db::DbError &e) {
        ShowError(parent, e.message());
    } catch (const std::exception &e) {
        ShowError(parent, db::unexpectedFailureText(e.what()));
    }
    return false;
}
}  // namespace

void RecordProgramFolder()
{
    WriteRegStr(QString::fromLatin1(kProgramRegistryKey), QStringLiteral("qmr_app_hz"), ProgramDir());
}

bool EnsureConfiguration(QWidget *parent)
{
    if (QFileInfo::exists(ProgramPath(QStringLiteral("qmr.ini"))))
        return true;
    // The value has to be exactly "1"; with "true" or "yes" the dialog opens.
    if (qEnvironmentVariable("QUORIN_DEMO") == QLatin1String("1"))
        return createDemo(parent);
    TFrm_dbconfig dialog(ProgramDir(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void UpgradeSchema(const db::Database &database)
{
    for (const QString &problem : db::SchemaRegistry::instance().ensureSchema(database))
        std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
}

}  // namespace quorin::ui
