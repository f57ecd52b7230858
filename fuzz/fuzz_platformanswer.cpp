// An answer of the supervision platform's web service: read as a data set in memory, taken as the
// answer to a login, and mapped as the items of a document to be brought down.
#include <QByteArray>

#include "assets/common/logic/CardTables.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "networkexchange/logic/PlatformExchange.h"

using namespace quorin;
using namespace quorin::networkexchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // dfixlose described, so that every value is checked against its column's width
    static const bool described = [] {
        assets::DeclareDisposalDeclarations(db::SchemaRegistry::instance());
        return true;
    }();
    Q_UNUSED(described);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    ReadBudget budget(QStringLiteral("answer.xml"), DataSetLimits());
    std::optional<DataSet> answer;
    try {
        answer = ReadDataSet(bytes, budget);
    } catch (const ReadLimitError &) {
    }
    if (answer) {
        // a record holds only the values of declared fields, each by its field's first position
        for (auto value = answer->cells.cbegin(); value != answer->cells.cend(); ++value) {
            const qsizetype record = qsizetype(value.key() >> 32), column = qsizetype(value.key() & 0xFFFFFFFFu);
            if (record >= answer->records || column >= answer->fields.size()
                || answer->columnOf.value(answer->fields.at(column), -1) != column)
                __builtin_trap();
        }
        // the records mapped as a document's items are, up to the first without an asset number
        const ReceivedRowCheck check(QStringLiteral("dfixlose"), DownloadColumns());
        for (int record = 0; record < answer->records; ++record) {
            if (answer->value(record, QStringLiteral("zccode")).trimmed().isEmpty())
                break;
            const QVariantList row = DownloadedRow(*answer, record, QStringLiteral("U1"), QStringLiteral("第一中学"));
            if (row.size() != DownloadColumns().size())
                __builtin_trap();
            try {
                check.check(row, {QStringLiteral("Rent_table"), record + 1});
            } catch (const Refusal &) {
            }
        }
    }

    const PlatformClient client(QStringLiteral("http://platform/"),
                                [&bytes](const PlatformRequest &) { return PlatformFetched{true, bytes}; });
    try {
        const PlatformLogin login = LoginToPlatform(client, QStringLiteral("001"), QStringLiteral("x"));
        if (login.unitName.trimmed().isEmpty())
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
