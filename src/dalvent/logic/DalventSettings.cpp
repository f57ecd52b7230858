/*
 * Looks up Dalvent's settings in the program folder's ini file, one function for each entry. The
 * value is asked for at each call and not kept here.
 */
#include "dalvent/logic/DalventSettings.h"

#include "core/settings/Settings.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// An entry left empty counts as absent, so a default cannot be switched off by blanking it.
QString Setting(const QString &key, const QString &fallback)
{
    const QString value = ReadIniStr(ProgramDir(), u"资产清查接口"_s, key);
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString ParadoxPassword() { return Setting(u"Paradox密码"_s, u"markwel42"_s); }
QString PackagePassword() { return Setting(u"清查软件密码"_s, u"hk4729"_s); }
// Two steps back: the interface's own user, then the main database's configured user.
QString PackageUser() { return Setting(u"清查软件用户"_s, ReadIniStr(ProgramDir(), u"配置数据库"_s, u"sa"_s)); }
QString OperationPassword() { return Setting(u"操作密码"_s, u"plowsuner"_s); }
QString DownloadHost() { return Setting(u"升级下载地址"_s, {}); }
QString TemplateFolder() { return Setting(u"模板目录"_s, ProgramPath(u"date"_s)); }
QString PackageFolder() { return Setting(u"清查软件目录"_s, ProgramPath(u"ZCQC"_s)); }
QString MakerTelephone() { return Setting(u"厂家电话"_s, {}); }

}  // namespace quorin::dalvent
