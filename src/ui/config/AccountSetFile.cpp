/*
 * Exports account sets as a four-column Paradox table, built under a temporary name and then moved
 * into place. The throwing writer does the work; the wrapper used after a save turns its
 * OfficeError into a notice, so its caller carries on.
 */
#include "ui/config/AccountSetFile.h"

#include <QDir>
#include <QFile>

#include "office/OfficeError.h"
#include "office/ParadoxTable.h"
#include "ui/commands/Prompt.h"

namespace quorin::ui {

using namespace Qt::StringLiterals;

void WriteAccountSetFile(const QString &folder, const QList<AccountSet> &sets)
{
    office::ParadoxTable table;
    const QPair<QString, int> fields[] = {{u"Dwname"_s, 200}, {u"Alldatabase"_s, 100}, {u"Username"_s, 50},
                                          {u"Sqlname1"_s, 100}};
    for (const auto &field : fields)
        table.fields << office::ParadoxField{field.first, office::ParadoxType::Alpha, field.second};
    // Values must follow the order of the field list above: unit name, database, user, server.
    for (const AccountSet &set : sets)
        table.rows << QVariantList{set.unitName, set.database, set.user, set.server};
    const QString path = QDir(folder).filePath(QString::fromUtf16(kAccountSetFile));
    const QString written = path + u".new"_s;
    table.write(written);
    // QFile::rename refuses to replace an existing file, so the old table must go first.
    QFile::remove(path);
    if (!QFile::rename(written, path)) {
        QFile::remove(written);
        throw office::OfficeError(u"无法写入文件：%1"_s.arg(QDir::toNativeSeparators(path)));
    }
}

void WriteAccountSetFileAfterSaving(QWidget *parent, const QString &folder, const QList<AccountSet> &sets)
{
    try {
        WriteAccountSetFile(folder, sets);
    } catch (const office::OfficeError &e) {
        Inform(parent, u"数据库配置已保存，但客户端注册用的数据库列表未能写出：%1"_s.arg(e.message()));
    }
}

}  // namespace quorin::ui
