#pragma once
// The values the 华星 conversion computes for the target's rows: classification codes, dates,
// card codes, plate texts, ten-thousand figures, the statistic row codes and the three name
// dictionaries of the target. All pure but the dictionaries' loading.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace quorin::db {
class Database;
}

namespace quorin::financeexchange {

// The classification scheme of the run: which card column carries the class code, and which of
// the target's classifications the class check corrects against.
enum class ClassScheme { Six, Eleven, Sixteen };

// The target's classification code of a class code: up to six trailing "0" are stripped, the rest
// kept ("010200" "0102", "010203" unchanged, "000000" empty, "01020000" "0102"). A code shorter
// than six characters is examined as the target's own function does: its first character stands
// in for the positions before its start ("0100" stays "0100", "0000" gives "").
QString GetBmbm(const QString &code);
// The same rule as the target's scalar function, created by the initialisation step.
QString GetBmbmFunctionSql();

// The card's text as read, "0" when it is empty.
QString DefaultedText(const QString &text);
// A date as a number text: the defaulted text without "-", as a plain number ("2012-05-06"
// "20120506"; empty and "2012/05/06" "0").
QString DateNumber(const QString &text);

// The card codes of the target. `no` is the card's number, `id` its row key (an accessory's
// number for Accessory), `record` the 1-based position of a disposal record written as a card of
// its own. Equipment and vehicles use at most the first 12 characters of a number longer than 12
// GBK bytes; `class11` heads equipment and accessory codes.
enum class HxCardKind {
    Equipment, Accessory, Vehicle, House, Land,
    Furniture, FurnitureRecord, Bedding, BeddingRecord, Things, ThingsRecord,
    Book, BookRecord, Relic, RelicRecord,
};
struct HxCardKey {
    QString class11;
    QString unit;
    QString no;
    QString id;
    int record = 0;
};
QString HxCardCode(HxCardKind kind, const HxCardKey &key);

// A vehicle's plate: the plate and "." when it takes at least 7 GBK bytes, else "岭.车牌号保密".
QString PlateText(const QString &plate);

// A cell in ten thousands: the cell rounded to two decimals (0 for no number), divided by 10000,
// written with two decimals ("1234567" "123.46").
QString TenThousandText(const QString &cell);

// The target's statistic row code of a detail table row ("Z1-1" pxl 7 "Hy00", 8 "Hy10"; "Z2-2"
// pxl 9 "Hy1"); empty for a row the target has no code for.
QString HyRowCode(const QString &biaoshi, int pxl);

// The target's change-mode, use and condition dictionaries (code and name), loaded once. A name
// found several times takes the lowest code.
class HxDictionaries {
public:
    using Rows = QList<QPair<QString, QString>>;   // code, name
    HxDictionaries() = default;
    HxDictionaries(const Rows &changeModes, const Rows &uses, const Rows &conditions);
    static HxDictionaries load(const db::Database &target);

    // "调拨" is looked up as "调拔"; "17" when no row has the name.
    QString changeMode(const QString &name) const;
    // "05" when no row has the name.
    QString use(const QString &name) const;
    // "在用" is looked up as "在使用"; "05" when no row has the name.
    QString condition(const QString &name) const;

private:
    QHash<QString, QString> m_changeModes, m_uses, m_conditions;
};

}  // namespace quorin::financeexchange
