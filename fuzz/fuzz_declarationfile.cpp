// A unit's offline disposal declaration (or the result file sent back to it): GBK text, TAB
// separated fields, one declared asset a line.
#include <QByteArray>

#include "assets/common/logic/CardTables.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "workflow/logic/DeclarationFiles.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // dfixlose described, so that every value is checked against its column's width
    static const bool described = [] {
        assets::DeclareCardKitTables(db::SchemaRegistry::instance());
        return true;
    }();
    Q_UNUSED(described);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReadBudget budget(QStringLiteral("申报.data"), workflow::DeclarationFileLimits());
    try {
        const workflow::DeclarationFile file = workflow::ParseDeclarationFile(bytes, budget);
        for (const workflow::DeclarationFileLine &line : file.lines)
            if (line.fields.size() <= workflow::kDeclarationFields || line.fields.at(18) != file.number)
                __builtin_trap();
        for (bool decisionTaken : {false, true})
            (void)workflow::DeclarationFileRows(file, decisionTaken);
    } catch (const Refusal &) {
    }
    return 0;
}
