/*
 * Moves the conversion's settings between qmr.ini and a HuaxingSettings value, and derives the
 * target connection and the home region texts from that value. Reading takes the login through
 * readDbSettings and the province codes straight from the ini section. Nothing is cached, so each
 * read goes back to the file.
 */
#include "financeexchange/logic/HuaxingSettings.h"

#include <QDir>

#include "core/data/DbSettings.h"
#include "core/settings/Settings.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

QString hxSection() { return QString::fromLatin1(kHuaxingSection); }

QString hxIniPath(const QString &folder)
{
    // An empty path would make QDir mean the current directory, hence the program folder in its
    // place.
    return QDir(folder.isEmpty() ? ProgramDir() : folder).filePath(u"qmr.ini"_s);
}

const QString kHxProvinceKey = u"省区划代码"_s;
const QString kHxProvinceFinanceKey = u"省财政区划代码"_s;
const QString kHxProvinceName = u"岭东省"_s;

}  // namespace

HuaxingSettings ReadHuaxingSettings(const QString &folder)
{
    const DbSettings db = readDbSettings(folder);
    HuaxingSettings s;
    s.server = db.huaxingServer;
    s.accountSet = db.huaxingDb;
    s.user = db.huaxingUser;
    s.password = db.huaxingPassword;
    IniFile ini(hxIniPath(folder));
    ini.load();
    s.provinceCode = ini.value(hxSection(), kHxProvinceKey).trimmed();
    s.provinceFinanceCode = ini.value(hxSection(), kHxProvinceFinanceKey).trimmed();
    return s;
}

bool WriteHuaxingSettings(const QString &folder, const HuaxingSettings &s, QString *error)
{
    IniFile ini(hxIniPath(folder));
    // Loaded first so that entries not set below, such as the province codes, survive the save.
    ini.load();
    ini.setValue(hxSection(), u"IP"_s, s.server);
    ini.setValue(hxSection(), u"tablename"_s, s.accountSet);
    ini.setValue(hxSection(), u"userid"_s, s.user);
    // a password in the clear must not outlive a rewrite of the file
    ini.remove(hxSection(), u"password"_s);
    return ini.save(error);
}

db::ConnectionConfig HuaxingConnectionOf(const HuaxingSettings &s, const QString &typedPassword)
{
    return HuaxingConnection(s.server, s.accountSet, s.user, typedPassword.isEmpty() ? s.password : typedPassword);
}

QString HomeRegionText(const HuaxingSettings &s)
{
    return s.provinceCode + u' ' + kHxProvinceName;
}

QString HomeFinanceRegionText(const HuaxingSettings &s)
{
    // A six-character code gets one blank, an empty one seven; a longer code is not cut, so the
    // name follows it directly.
    return s.provinceFinanceCode.leftJustified(7, u' ') + kHxProvinceName;
}

}  // namespace quorin::financeexchange
