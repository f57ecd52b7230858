// Settings files (qmr.ini and the others the system keeps as INI text): loading and asking for keys.
#include "FuzzInput.h"
#include "core/settings/Settings.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile ini(QStringLiteral("qmr.ini"));
    if (!ini.loadText(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            ini.value(section, key);
    ini.value(QStringLiteral("单位信息"), QStringLiteral("单位代码"));
    ini.setValue(QStringLiteral("设置"), QStringLiteral("升级地址"), QStringLiteral("x"));
    ini.remove(QStringLiteral("设置"), QStringLiteral("升级地址"));
    return 0;
}
