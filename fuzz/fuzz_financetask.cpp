// What the finance exchange centre reads from outside, chosen by the input's first byte (modulo
// 4): 0 a task XML (read, filled, written and read again), 1 a scheme server's list, 2 a finance
// server's page (its forms, its first line, the upload answer rule), 3 a task data file of the
// finance package, the whole input read to its end and as a task template installed beside the
// program (a file beginning "G_ID" lands here). An input beginning "O" is one table of an offline
// finance package, read with each reader's column list and, as unit covers, made into library rows
// (no database: the lookups are empty). An input beginning "Z" is a whole offline package (an
// archive), unpacked and each of its tables streamed from its file as the unit covers.
#include <QByteArray>
#include <QString>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/util/ReadBudget.h"
#include "financeexchange/logic/FinanceServer.h"
#include "financeexchange/logic/OfflinePackage.h"
#include "financeexchange/logic/OfflineValues.h"
#include "financeexchange/logic/TaskColumns.h"
#include "financeexchange/logic/SchemeList.h"
#include "financeexchange/logic/TaskRecords.h"
#include "financeexchange/logic/TaskXml.h"
#include "office/OfficeError.h"

namespace fuzz_financetask {

using namespace quorin;
using namespace quorin::financeexchange;

void taskXml(const QByteArray &bytes)
{
    ReadBudget budget(QStringLiteral("task.xml"), TaskXmlLimits());
    try {
        TaskXml xml = ReadTaskXml(bytes, budget);
        TaskSlots written;
        for (int slot : {0, 1, 2, 10, 13, 15, 16, 17, 25, 26, 27, 74, 83})
            written.insert(slot, QByteArray("GD_AssetCard_H") + QByteArray::number(slot) + "-DDF184BA87.data");
        FillTaskXml(xml, written, {QStringLiteral("U1GUID")});
        const QByteArray again = WriteTaskXml(xml);
        ReadBudget second(QStringLiteral("task.xml"), TaskXmlLimits());
        // a tree the package run wrote reads back
        const TaskXml reread = ReadTaskXml(again, second);
        if (reread.root.name != xml.root.name)
            __builtin_trap();
    } catch (const Refusal &) {
    }
}

void schemeList(const QByteArray &bytes)
{
    try {
        for (const TaskScheme &scheme : ParseSchemeList(bytes))
            if (scheme.name.contains(u'\t') || scheme.address.contains(u'\t'))
                __builtin_trap();
    } catch (const Refusal &) {
    }
}

void serverPage(const QByteArray &bytes)
{
    const QString page = ServerPageText(bytes);
    ReadBudget budget(QStringLiteral("page.html"), ReadLimits{.bytesRead = 4LL * 1024 * 1024, .elements = 200'000,
                                                             .strings = 200'000, .millis = 10'000});
    try {
        for (const HtmlForm &form : ReadHtmlForms(page, budget))
            if (form.fields.size() > form.inputNames.size())
                __builtin_trap();
    } catch (const ReadLimitError &) {
    }
    if (FirstPageLine(page).contains(u'\n'))
        __builtin_trap();
    if (UploadAnswerFailure(200, page).isNull() && page.contains(QStringLiteral("失败")))
        __builtin_trap();
}

void taskFile(const QByteArray &bytes)
{
    try {
        ReadBudget budget = office::officeBudget(QStringLiteral("input.data"), TaskFileLimits());
        TaskFileReader in(bytes, QStringLiteral("input.data"), budget);
        QStringList values;
        qsizetype seen = in.names().size();
        while (in.next(values))
            seen += values.size();
        (void)seen;
    } catch (const Refusal &) {
    } catch (const office::OfficeError &) {
    }
    try {
        ReadBudget budget = office::officeBudget(QStringLiteral("input表样.data"), TaskTemplateLimits());
        (void)TaskTemplateNames(bytes, budget);
    } catch (const office::OfficeError &) {
    }
}

void offlineTable(const QByteArray &bytes)
{
    QList<QStringList> lists;
    for (TaskKind kind : {TaskKind::Cover, TaskKind::Personnel, TaskKind::BalanceXz, TaskKind::BalanceSy, TaskKind::Card})
        lists << TaskColumns(kind);
    lists << QStringLiteral("G_ID,CARDSORTID,CONFIRMDATE,PIZWH,PIZDW").split(u',')
          << QStringLiteral("ORGNVALUE,ZHANGMJZ,MASTERGUID,CARDGUID,REMARK").split(u',');
    const ReceiveLookups lookups;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        try {
            PackageTableReader reader(bytes, QStringLiteral("input.data"), lists.at(i));
            while (reader.next()) {
                if (reader.value(0).size() != reader.value(0).trimmed().size())
                    __builtin_trap();
                if (i == 0) {
                    try {
                        const QVariantMap cover = CoverOf(reader, lookups);
                        if (!cover.value(QStringLiteral("dwdm")).toString().contains(u'-'))
                            __builtin_trap();
                    } catch (const Refusal &) {
                    }
                }
            }
        } catch (const Refusal &) {
        }
    }
    try {
        PackageTableReader codes = PackageTableReader::byPosition(bytes, QStringLiteral("input.data"), {3, 4});
        while (codes.next())
            (void)codes.where();
    } catch (const Refusal &) {
    }
}

void offlinePackage(const QByteArray &bytes)
{
    const QString archive = quorin::fuzz::writeInput(QStringLiteral("package.dzp"), reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                     size_t(bytes.size()));
    try {
        const OfflinePackage package = FetchOfflinePackage(archive);
        for (const QString &file : package.files) {
            try {
                PackageTableReader reader(package, file, TaskColumns(TaskKind::Cover));
                while (reader.next())
                    (void)reader.where();
            } catch (const Refusal &) {
            }
        }
    } catch (const Refusal &) {
    } catch (const office::OfficeError &) {
    }
}

}  // namespace fuzz_financetask

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray whole = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray rest = whole.mid(1);
    if (data[0] == 'O') {
        fuzz_financetask::offlineTable(rest);
        return 0;
    }
    if (data[0] == 'Z') {
        fuzz_financetask::offlinePackage(rest);
        return 0;
    }
    switch (data[0] % 4) {
    case 0:
        fuzz_financetask::taskXml(rest);
        break;
    case 1:
        fuzz_financetask::schemeList(rest);
        break;
    case 2:
        fuzz_financetask::serverPage(rest);
        break;
    default:
        fuzz_financetask::taskFile(whole);
        break;
    }
    return 0;
}
