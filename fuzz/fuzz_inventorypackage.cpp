// The inventory packages' text files: the report package's lines of SQL values (GBK, one row a
// line) and the card package backup's records file (GBK, 72 fields closed by "|" a line). The
// first byte of an input chooses the reader (even: the report lines, odd: the backup records),
// the rest is the file.
#include <QString>

#include "core/data/Refusal.h"
#include "dalvent/logic/BackupRecords.h"
#include "dalvent/logic/ReportData.h"
#include "office/GbkLines.h"
#include "office/OfficeError.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        if (data[0] % 2 == 0) {
            ReadBudget budget = office::officeBudget(QStringLiteral("report.txt"), office::GbkLineLimits());
            // a separator no decoded line holds: the whole line is its one field
            office::GbkLineReader in(bytes, QChar(u'\n'), budget);
            office::DelimitedLine line;
            while (in.next(line)) {
                QString why;
                const std::optional<dalvent::ReportRow> row = dalvent::ParseReportLine(line.field(1), &why);
                if (row && row->cells.size() != dalvent::kReportCells)
                    __builtin_trap();
            }
        } else {
            ReadBudget budget = office::officeBudget(QStringLiteral("assetsCfg.txt"), office::GbkLineLimits());
            const dalvent::BackupRecords records = dalvent::ReadBackupRecords(bytes, budget);
            if (records.rows.size() > records.lines)
                __builtin_trap();
        }
    } catch (const office::OfficeError &) {
    } catch (const Refusal &) {
    }
    return 0;
}
