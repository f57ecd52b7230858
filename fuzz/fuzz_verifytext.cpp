// The verification packages' text files: GBK lines of fields split by ";" (and by "," in the comma
// package). An input is the file's bytes, read as both; every field of every line is taken, and
// the rest of each line after its first separators as the long text fields are.
#include <QString>

#include "FuzzInput.h"
#include "office/GbkLines.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QChar separator : {QChar(u';'), QChar(u',')}) {
        try {
            ReadBudget budget = office::officeBudget(QStringLiteral("input.txt"), office::GbkLineLimits());
            office::GbkLineReader in(bytes, separator, budget);
            office::DelimitedLine line;
            qsizetype seen = 0;
            while (in.next(line)) {
                for (int k = 1; k <= line.fieldCount() + 1; ++k)
                    seen += line.field(k).size();
                seen += line.restAfter(2, 80).size() + line.restAfter(line.fieldCount(), 80).size();
            }
            (void)seen;
        } catch (const office::OfficeError &) {
        }
    }
    return 0;
}
