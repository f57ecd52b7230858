// The finance exchange's readers of outside input: the task data files of the finance package and
// the task templates installed beside the program. An input is a file's bytes, read as a task
// file to its end and as a template.
#include <QString>

#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "financeexchange/logic/TaskRecords.h"
#include "office/OfficeError.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        ReadBudget budget = office::officeBudget(QStringLiteral("input.data"), financeexchange::TaskFileLimits());
        financeexchange::TaskFileReader in(bytes, QStringLiteral("input.data"), budget);
        QStringList values;
        qsizetype seen = in.names().size();
        while (in.next(values))
            seen += values.size();
        (void)seen;
    } catch (const Refusal &) {
    } catch (const office::OfficeError &) {
    }
    try {
        ReadBudget budget = office::officeBudget(QStringLiteral("input表样.data"), financeexchange::TaskTemplateLimits());
        (void)financeexchange::TaskTemplateNames(bytes, budget);
    } catch (const office::OfficeError &) {
    }
    return 0;
}
