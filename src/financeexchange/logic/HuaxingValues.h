#pragma once
// The values the 华星 conversion fills its cards with. All are pure but the dictionaries, which
// are loaded once from the target.

#include <QHash>
#include <QString>

#include "core/db/Database.h"

namespace quorin::financeexchange {

enum class ClassScheme { Six, Eleven, Sixteen };
enum class HxCardKind { Land, House, Equipment, Vehicle, Accessory, Furniture, Bedding, Things, Book, Relic };

// The department code of a class code: trailing "0" removed, at most six of them.
QString GetBmbm(const QString &code);
// The card's date as an ISO calendar day, else "2000-01-01".
QString ParseCardDate(const QString &text);
// The date as a number text ("-" removed); "0" for none.
QString DateNumber(const QString &text);
// The card's code on the target; record > 0 numbers the cards of one card's disposal records.
QString HxCardCode(HxCardKind kind, const QString &unit, const QString &no, const QString &id, int record = 0);
// The vehicle's plate as the target keeps it.
QString PlateText(const QString &plate);
// The figure in ten thousands, two decimals ("0.00" for none).
QString TenThousandText(const QString &cell);
// The code of a statistic row.
QString HyRowCode(const QString &biaoshi, int pxl);

// The target's change modes, uses and conditions by name, loaded once per run.
class HxDictionaries {
public:
    static HxDictionaries load(const db::Database &target);
    QString changeMode(const QString &name) const;
    QString use(const QString &name) const;
    QString condition(const QString &name) const;

private:
    QHash<QString, QString> m_changeModes;
    QHash<QString, QString> m_uses;
    QHash<QString, QString> m_conditions;
};

}  // namespace quorin::financeexchange
