/*
 * Composes file names from a slot number, a table number or a unit name, mostly with a time stamp.
 * Task names stay byte arrays because they join UTF-8 words to ASCII text; only
 * TaskFileDisplayName and PackageFileName give a QString.
 */
#include "financeexchange/logic/TaskFileNames.h"

#include "core/util/FileNames.h"
#include "core/util/Gbk.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The Chinese words the names carry as UTF-8 bytes.
QByteArray utf8(const QString &word)
{
    return word.toUtf8();
}

struct SlotName {
    QByteArray prefix;
    QByteArray suffix;
};

// The part before the stamp and the part after it. An unused slot gives both empty, and
// TaskFileName recognises it by the empty suffix.
SlotName slotName(int slot)
{
    const QByteArray bill = utf8(u"单据任务"_s);
    const QByteArray card = bill + "GD_AssetCard_H";
    const QByteArray tail = "-DDF184BA87.data";
    switch (slot) {
    case 0:
        return {utf8(u"组织机构任务"_s) + "sys_orgunit", "0" + tail};
    // These slots share one prefix, so only the number after the stamp tells their files apart.
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 18:
        return {card, QByteArray::number(slot) + tail};
    case 13:
        return {bill + "MOF_BalanceSheetsy", "13" + tail};
    case 14:
        return {bill + "MOF_BalanceSheetxz", "14" + tail};
    case 15:
        return {bill + "GD_AssetDisMOF_H", "15" + tail};
    case 16:
        return {bill + "GD_AssetDisMOF_I", "16" + tail};
    case 17:
        return {utf8(u"机构人员情况表任务"_s) + "RENYJGQKB", "17" + tail};
    case 25:
        return {"JC_BM", "B_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"};
    case 26:
        return {"JC_ZY", "Y_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"};
    case 27:
        return {"JC_ASSETPLACE", "C_F559CA0FCB4C4EFA9B713D77E6DA7CE8.data"};
    default:
        return {};
    }
}

}  // namespace

QByteArray TaskFileName(int slot, const QDateTime &stamp)
{
    const SlotName name = slotName(slot);
    if (name.suffix.isEmpty())
        return {};
    QByteArray joined = name.prefix + stamp.toString(u"yyyyMMddHHmmss"_s).toLatin1();
    // Hyphens are removed before the suffix is joined, so the one inside the suffix stays. Slot 14
    // at 08:30:00 on 5 January 2013 ends in "MOF_BalanceSheetxz2013010508300014-DDF184BA87.data".
    joined.replace("-", "");
    return joined + name.suffix;
}

QByteArray ReportTableFileName(int table)
{
    return "ZCGL_TB" + QByteArray::number(table) + ".data";
}

QString TaskFileDisplayName(const QByteArray &name)
{
    return FromGbk(name);
}

QString PackageFileName(const QString &unitName, const QDateTime &stamp)
{
    return FileNameFromData(unitName) + u"_基础数据采集"_s + stamp.toString(u"yyyyMMddHHmmss"_s) + u"7.dzp"_s;
}

}  // namespace quorin::financeexchange
