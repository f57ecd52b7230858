// The quick-report folder's store as another program may have left it: the input is the SQLite file
// found in the folder, and a writer hands its rows over (the schema's check, the copy of what the
// file holds, the move over it). The first byte chooses the writer's table.
#include <QDir>
#include <QFile>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "summary/logic/QuickReportStore.h"

using namespace quorin;
using namespace quorin::summary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString folder = fuzz::freshFolder(QStringLiteral("quickstore"));
    const QString store = QuickReportStoreFile(folder);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    {
        QFile out(store);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            __builtin_trap();
    }
    QuickReportRows rows;
    const bool land = (data[0] & 1) != 0;
    rows.table = QString::fromLatin1(land ? kQuickReportLandTable : kQuickReportChangeTable);
    rows.unitColumn = land ? QStringLiteral("comid") : QStringLiteral("dwbm");
    rows.unit = QStringLiteral("U1");
    rows.year = QStringLiteral("2009");
    rows.quarter = QStringLiteral("第一季度");
    rows.columns = {rows.unitColumn, QStringLiteral("nd"), QStringLiteral("jd")};
    rows.rows = {{rows.unit, rows.year, rows.quarter}};
    try {
        ReplaceQuickReportRows(folder, rows);
    } catch (const Refusal &) {
        // a file refused is left as it was, to the byte
        QFile in(store);
        if (!in.open(QIODevice::ReadOnly) || in.readAll() != bytes)
            __builtin_trap();
    } catch (const db::DbError &) {
    }
    return 0;
}
