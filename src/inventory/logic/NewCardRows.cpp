/*
 * Writes cards in two passes. InsertNewCardRows first gives each card its trimmed number and a new
 * identifier, then has CheckNewCardRows go through the whole list, and only when no row is refused
 * hands them to the store in one request.
 */
#include "inventory/logic/NewCardRows.h"

#include <QHash>

#include "assets/common/logic/CardStore.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

QString rowHead(int row)
{
    return u"第%1行："_s.arg(row);
}

}  // namespace

void CheckNewCardRows(const db::Database &db, const assets::CardTable &table, const QString &unit,
                      const QList<NewCardRow> &rows)
{
    const QString caption = table.captions().value(table.codeColumn, u"编号"_s);
    // Number to the row that first had it: with the same number in rows 3 and 7, the refusal is
    // headed by row 7 and names row 3.
    QHash<QString, int> seen;
    for (const NewCardRow &r : rows) {
        const QString code = r.card.code().trimmed();
        if (code.isEmpty())
            throw Refusal(rowHead(r.row) + u"%1不能为空。"_s.arg(caption), table.codeColumn);
        if (const auto it = seen.constFind(code); it != seen.cend())
            throw Refusal(rowHead(r.row) + u"%1 %2 与第%3行重复，未导入任何数据。"_s.arg(caption, code).arg(*it),
                          table.codeColumn);
        seen.insert(code, r.row);
        try {
            assets::CheckStorable(table, r.card);
        } catch (const Refusal &e) {
            // The store's refusal knows no row, so it is thrown again with the row in front and
            // its field kept.
            throw Refusal(rowHead(r.row) + e.message(), e.field());
        }
        if (assets::CodeTaken(db, table, unit, code))
            throw Refusal(rowHead(r.row) + u"%1 %2 已经存在，未导入任何数据。"_s.arg(caption, code), table.codeColumn);
    }
}

int InsertNewCardRows(const db::Database &db, const UnitScope &scope, const assets::CardTable &table,
                      QList<NewCardRow> rows)
{
    const QString unit = scope.requireCurrent();
    for (NewCardRow &r : rows) {
        // Trimmed before the check, so the number compared is the number stored.
        r.card.set(table.codeColumn, r.card.code().trimmed());
        r.card.set(u"vrk_guid"_s, NewGuidStr());
    }
    CheckNewCardRows(db, table, unit, rows);
    assets::NewCardsRequest request;
    for (const NewCardRow &r : rows)
        request.cards << r.card;
    if (request.cards.isEmpty())
        return 0;
    return int(assets::InsertCards(db, scope, table, request).size());
}

}  // namespace quorin::inventory
