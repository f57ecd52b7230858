/*
 * Finds the Paradox files of the start-up dictionaries in a folder, loads them one after another
 * into the database and gathers a message for a load that fails. The splash widget runs this over
 * the program folder between two changes of its message label. The work runs in the calling
 * thread, so the label is repainted because setMessage lets Qt handle its events.
 */
#include "ui/startup/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "office/OfficeError.h"
#include "office/ParadoxTable.h"

namespace quorin::ui {

namespace {
QString findDictionary(const QDir &dir, const QString &table)
{
    // The directory listing is compared without regard to case, so "abc.DB" is found for the table
    // "abc" on a case-sensitive file system too; an empty result means no such file.
    const QString wanted = table + QStringLiteral(".db");
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}
}  // namespace

QStringList LoadStartupDictionaries(const db::Database &db, const QString &folder)
{
    QStringList failures;
    const QDir dir(folder);
    for (const QString &table : office::startupDictionaryTables()) {
        const QString file = findDictionary(dir, table);
        if (file.isEmpty())
            continue;
        // The try stands inside the loop, so a file that fails adds its message and the next table
        // is still loaded.
        try {
            office::loadParadoxIntoTable(db, file, table);
        } catch (const office::OfficeError &e) {
            failures << e.message();
        } catch (const db::DbError &e) {
            failures << QStringLiteral("%1：%2").arg(QFileInfo(file).fileName(), e.message());
        }
    }
    return failures;
}

TFrm_splash::TFrm_splash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_splash"));
    auto *layout = new QVBoxLayout(this);
    const QPixmap picture(ProgramPath(QStringLiteral("splash.png")));
    // A missing or unreadable picture gives a null pixmap, and the layout then starts with the
    // title.
    if (!picture.isNull()) {
        auto *image = new QLabel(this);
        image->setPixmap(picture);
        layout->addWidget(image);
    }
    auto *title = new QLabel(QStringLiteral("资产管理系统"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 12);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_message = new QLabel(QStringLiteral("正在启动..."), this);
    m_message->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_message);
    setMinimumSize(420, 200);
}

void TFrm_splash::setMessage(const QString &text)
{
    m_message->setText(text);
    // No event loop runs during the load, so pending events are handled here; that can run other
    // handlers before the call returns.
    QApplication::processEvents();
}

QStringList TFrm_splash::loadDictionaries(const db::Database &db)
{
    setMessage(QStringLiteral("正在装入字典..."));
    const QStringList failures = LoadStartupDictionaries(db, ProgramDir());
    setMessage(QStringLiteral("正在启动..."));
    return failures;
}

}  // namespace quorin::ui

