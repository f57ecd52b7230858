/*
 * Reads text cells as numbers, in C++ after trimming and removing commas, in SQL through a term
 * that removes the commas likewise.
 */
#include "financereports/logic/TextCellNumbers.h"

#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

double TextCellNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    return IsNumberStr(plain) ? plain.toDouble() : 0.0;
}

QString TextCellNumberTerm(const QString &column)
{
    return u"coalesce(number_or_zero(replace(%1, ',', '')), 0)"_s.arg(column);
}

}  // namespace quorin::financereports
