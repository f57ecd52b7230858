/*
 * Turns source texts into the codes, dates, figures and row codes that the 华星 target's tables
 * hold. The functions on texts and numbers keep no state and can be called in any order. The
 * stripping rule for class codes exists twice, in C++ and as a database function, and the two must
 * change together. The name dictionaries are read once into hash tables by a load; their lookups
 * need no database afterwards and fall back to a fixed code.
 */
#include "financeexchange/logic/HuaxingValues.h"

#include <QSqlQuery>

#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

// A code shorter than six characters can lose more than a reader expects: "10000" stops the scan
// at 5, on the "1", and 7 - 5 keeps two characters, "10". An empty code skips the scan and stays
// empty.
QString GetBmbm(const QString &code)
{
    const qsizetype length = code.size();
    int stop = 1;   // the position from the end where the scan stopped (7: six zeros)
    if (length >= 6) {
        while (stop < 7 && code.at(length - stop) == u'0')
            ++stop;
        // "010200" stops the scan at 3, on the "2", so 6 - 3 + 1 keeps four characters.
        return code.left(length - stop + 1);
    }
    // A short code: a position before its start reads its first character, and the kept length
    // is counted as for six characters.
    while (stop < 7 && length > 0 && code.at(std::max<qsizetype>(length - stop, 0)) == u'0')
        ++stop;
    return code.left(7 - stop);
}

// Positions count from 1 here and from 0 in GetBmbm, hence greatest(..., 1) where the C++ takes
// std::max(..., 0). Null gives null. The statement is a plain create, so it fails where the schema
// already has a function of this name and argument type.
QString GetBmbmFunctionSql()
{
    return uR"(create function get_bmbm(b varchar) returns varchar language plpgsql immutable as $$
declare
  a integer := 1;
  n integer := length(b);
begin
  if b is null then
    return null;
  end if;
  if n >= 6 then
    while a < 7 and substr(b, n - a + 1, 1) = '0' loop
      a := a + 1;
    end loop;
    return substr(b, 1, n - a + 1);
  end if;
  while a < 7 and n > 0 and substr(b, greatest(n - a + 1, 1), 1) = '0' loop
    a := a + 1;
  end loop;
  return substr(b, 1, 7 - a);
end
$$)"_s;
}

QString DefaultedText(const QString &text)
{
    return text.isEmpty() ? u"0"_s : text;
}

QString DateNumber(const QString &text)
{
    QString digits = DefaultedText(text);
    digits.remove(u'-');
    return NormalizeNumberStr(digits);
}

QString HxCardCode(HxCardKind kind, const HxCardKey &key)
{
    const QString &u = key.unit;
    const QString numbered = u'-' + QString::number(key.record);
    switch (kind) {
    case HxCardKind::Equipment:
    case HxCardKind::Vehicle: {
        // The length is measured in GBK bytes but the cut in characters: seven Chinese characters
        // take 14 bytes and pass the test, and left(12) keeps all seven.
        const QString no = GbkLength(key.no) > 12 ? key.no.left(12) : key.no;
        const QString head = kind == HxCardKind::Vehicle ? u"05"_s : key.class11;
        return head + u + no + u'-' + key.id;
    }
    case HxCardKind::Accessory: return key.class11 + u + key.no + u"-F"_s + key.id;
    case HxCardKind::House: return u"02"_s + u + key.no + u'-' + key.id;
    case HxCardKind::Land: return u"01"_s + u + key.no + u'-' + key.id;
    case HxCardKind::Furniture: return u"11"_s + u + key.no + u'-' + key.id;
    case HxCardKind::FurnitureRecord: return u"11P"_s + u + key.no + u'-' + key.id + numbered;
    case HxCardKind::Bedding: return u"11S"_s + u + key.no + u'-' + key.id;
    case HxCardKind::BeddingRecord: return u"11Sp"_s + u + key.no + numbered;
    case HxCardKind::Things: return u"11w"_s + u + key.no + u'-' + key.id;
    case HxCardKind::ThingsRecord: return u"11wp"_s + u + key.no + numbered;
    case HxCardKind::Book: return u"10"_s + u + key.no + u'-' + key.id;
    case HxCardKind::BookRecord: return u"10P"_s + u + key.no + u'-' + key.id + numbered;
    case HxCardKind::Relic: return u"10S"_s + u + key.no + u'-' + key.id;
    case HxCardKind::RelicRecord: return u"10k"_s + u + key.no + numbered;
    }
    return {};
}

QString PlateText(const QString &plate)
{
    return GbkLength(plate) >= 7 ? plate + u'.' : u"岭.车牌号保密"_s;
}

QString TenThousandText(const QString &cell)
{
    return DecimalText(RoundHalfAway(Round2(cell) / 10000.0, 2), 2);
}

QString HyRowCode(const QString &biaoshi, int pxl)
{
    const bool administrative = biaoshi.startsWith(u"Z1-"_s);
    if (!administrative && !biaoshi.startsWith(u"Z2-"_s))
        return {};
    qsizetype end = 3;
    while (end < biaoshi.size() && biaoshi.at(end).isDigit())
        ++end;
    bool whole = false;
    const int sheet = biaoshi.mid(3, end - 3).toInt(&whole);
    // Reached when no digits follow the prefix or the number does not fit an int.
    if (!whole)
        return {};
    int row = -1;
    if (administrative) {
        // The rows below the total line up across the sheets: the first after it is Hy10, the
        // seventh Hy16, and the eighth jumps to Hy20. On sheet 2 these are pxl 9 + 1, 15 + 1 and
        // 16 + 4.
        int total = 0, after = 0, jumpAt = 0, jumped = 0;
        if (sheet == 1 || sheet == 3) {
            total = 7; after = 2; jumpAt = 15; jumped = 5;
        } else if (sheet == 2) {
            total = 8; after = 1; jumpAt = 16; jumped = 4;
        } else if (sheet >= 4 && sheet <= 6) {
            total = 9; after = 0; jumpAt = 17; jumped = 3;
        } else {
            return {};
        }
        if (pxl == total)
            return u"Hy00"_s;
        if (pxl < total)
            return {};
        row = pxl + (pxl >= jumpAt ? jumped : after);
    } else {
        if (sheet == 1 || sheet == 4 || sheet == 5)
            row = pxl - 7;
        else if (sheet == 2 || sheet == 3 || sheet == 6 || sheet == 7)
            row = pxl - 8;
        // Covers both a row above the first one and a sheet number that neither test knows, for
        // which row is still -1.
        if (row < 0)
            return {};
    }
    return u"Hy"_s + QString::number(row);
}

namespace {

QHash<QString, QString> hxDictionaryOf(const HxDictionaries::Rows &rows)
{
    // Codes compare as text, so "10" counts as lower than "9"; the order of the rows does not
    // affect the result.
    QHash<QString, QString> byName;
    for (const auto &row : rows) {
        auto found = byName.find(row.second);
        if (found == byName.end())
            byName.insert(row.second, row.first);
        else if (row.first < *found)
            *found = row.first;
    }
    return byName;
}

HxDictionaries::Rows hxDictionaryRows(const db::Database &target, const QString &table)
{
    HxDictionaries::Rows rows;
    QSqlQuery query = target.exec(u"select f_bm, f_mc from "_s + table);
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

}  // namespace

HxDictionaries::HxDictionaries(const Rows &changeModes, const Rows &uses, const Rows &conditions)
    : m_changeModes(hxDictionaryOf(changeModes)), m_uses(hxDictionaryOf(uses)),
      m_conditions(hxDictionaryOf(conditions))
{
}

HxDictionaries HxDictionaries::load(const db::Database &target)
{
    return HxDictionaries(hxDictionaryRows(target, u"t_bdfs"_s), hxDictionaryRows(target, u"t_yt"_s),
                          hxDictionaryRows(target, u"t_syzk"_s));
}

// Names must match whole. A default-constructed object has empty tables, so each lookup gives its
// fallback code.
QString HxDictionaries::changeMode(const QString &name) const
{
    return m_changeModes.value(name == u"调拨"_s ? u"调拔"_s : name, u"17"_s);
}

QString HxDictionaries::use(const QString &name) const
{
    return m_uses.value(name, u"05"_s);
}

QString HxDictionaries::condition(const QString &name) const
{
    return m_conditions.value(name == u"在用"_s ? u"在使用"_s : name, u"05"_s);
}

}  // namespace quorin::financeexchange
