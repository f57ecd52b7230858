// Settings files (qmr.ini and the others the system keeps as INI text): loading and asking for keys.
// The input is the file's text, read as load() reads it, without going through a file. A settings
// file holds a few dozen lines: the first kilobyte of an input is taken, since every line costs a few
// heap blocks, which the sanitizers make dear (inputs of 64 KB ran 6 a second); the reader's limits
// of lines and bytes lie far beyond any input and are tested with generated files.
#include "core/settings/Settings.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile ini(QStringLiteral("qmr.ini"));
    constexpr size_t kTaken = 1024;
    if (!ini.loadText(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(qMin(size, kTaken)))))
        return 0;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            ini.value(section, key);
    ini.value(QStringLiteral("单位信息"), QStringLiteral("单位代码"));
    ini.setValue(QStringLiteral("设置"), QStringLiteral("升级地址"), QStringLiteral("x"));
    ini.remove(QStringLiteral("设置"), QStringLiteral("升级地址"));
    return 0;
}
