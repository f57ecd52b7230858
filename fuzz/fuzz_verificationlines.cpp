// The verification declaration's rows as the outside system puts them into the tables: line
// numbers and text amounts placed, recomputed, an item's code and amount given a handling, and
// both sheets laid out. One input line a row: "L|<line>|<nine amounts split by |>" for a
// declaration line, "I|<code>|<amount>|<identifier>" for an item; the first byte picks the type.
#include "FuzzInput.h"
#include "assetuse/logic/Declarations.h"

using namespace quorin;
using namespace quorin::assetuse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 64 * 1024)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const DeclarationLayout &layout = LayoutOf(data[0] % 2 ? ReportType::Institution : ReportType::Administrative);
    TextGrid grid = EmptyDeclarationGrid(layout);
    QList<DeclaredItem> items;
    for (const QString &line : text.split(u'\n')) {
        const QStringList fields = line.split(u'|');
        if (fields.value(0) == QStringLiteral("L")) {
            PlaceLine(layout, grid, fields.value(1).toInt(), fields.mid(2));
        } else if (fields.value(0) == QStringLiteral("I")) {
            DeclaredItem item;
            item.classCode = fields.value(1);
            item.amount = fields.value(2);
            item.id = fields.value(3);
            const HandlingLimit limit{20000, fields.value(4)};
            item.handling = SuggestHandling(layout, item.classCode, item.amount, [&](const QString &) {
                                return LimitLookup{false, limit};
                            }).value_or(QString());
            items.append(item);
        }
    }
    Recompute(layout, grid);
    OrderItems(items, true);
    DeclarationSheetOf(layout, grid, QStringLiteral("单位"));
    ItemSheetOf(layout, ItemGrid(items), QStringLiteral("单位"));
    return 0;
}
