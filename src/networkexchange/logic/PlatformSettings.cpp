/*
 * Reads each setting anew on every call and puts built-in values in place of empty ones.
 */
#include "networkexchange/logic/PlatformSettings.h"

#include "core/settings/Settings.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"省直监管网"_s;

}  // namespace

QStringList PlatformAddresses()
{
    QStringList addresses;
    for (const QString &text : ReadIniStr(QString(), kSection, u"地址"_s).split(u';')) {
        // " a ; ;b/" gives "a/" and "b/"; blank pieces add no address.
        const QString address = text.trimmed();
        if (!address.isEmpty())
            addresses << (address.endsWith(u'/') ? address : address + u'/');
    }
    // Also taken when the key holds only blanks and semicolons, so the list is never empty.
    if (addresses.isEmpty())
        addresses = {u"http://127.0.0.1:1522/"_s, u"http://127.0.0.1:81/"_s, u"http://127.0.0.1:9000/zcgl/"_s};
    return addresses;
}

QString PlatformSuperCode()
{
    const QString code = ReadIniStr(QString(), kSection, u"超级验证码"_s);
    return code.isEmpty() ? u"qarnbel"_s : code;
}

}  // namespace quorin::networkexchange
