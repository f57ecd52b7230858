// The verification packages' text files: GBK lines of fields split by ";" (and by "," in the comma
// package). An input is the file's bytes, read as both; every field of every line is taken, and
// the rest of each line after its first separators as the long text fields are; then the
// semicolon and comma reading of each card group the imports take it as.
#include <QString>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "office/GbkLines.h"
#include "verifypackages/logic/TextImports.h"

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
    using verifypackages::TextKind;
    using verifypackages::TextPackage;
    const struct {
        TextPackage package;
        TextKind kind;
    } groups[] = {
        {TextPackage::Jiuqi, TextKind::Equipment}, {TextPackage::Jiuqi, TextKind::Communication},
        {TextPackage::Jiuqi, TextKind::Vehicles},  {TextPackage::Jiuqi, TextKind::Buildings},
        {TextPackage::Xian, TextKind::Equipment},  {TextPackage::Xian, TextKind::Vehicles},
        {TextPackage::Xian, TextKind::Land},       {TextPackage::Xian, TextKind::Buildings},
    };
    for (const auto &group : groups) {
        verifypackages::TextImportRequest request;
        request.package = group.package;
        request.kind = group.kind;
        request.convertDates = group.kind != TextKind::Communication;
        request.today = QDate(2008, 6, 1);
        try {
            ReadBudget budget = office::officeBudget(QStringLiteral("input.txt"), office::GbkLineLimits());
            (void)verifypackages::ParseVerificationText(bytes, QStringLiteral("input.txt"), request, budget);
        } catch (const Refusal &) {
        } catch (const office::OfficeError &) {
        }
    }
    return 0;
}
