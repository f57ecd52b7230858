#pragma once
// Card numbers (apparatus.fixtureno): unique over the whole table, every unit and class; the
// last four characters count. A save of several cards steps those four digits once per card.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/Database.h"

namespace quorin::equipment {

// The number after this one: the last four characters read as a number, plus one, padded with
// zeros to four digits in their place ("A0099" -> "A0100"). A number shorter than four
// characters is read and replaced whole ("12" -> "0013"). No next number after "9999", nor
// when those characters are not digits.
std::optional<QString> NextCardNumber(const QString &number);

struct CardNumbers {
    QStringList numbers;   // every number of the save, in order (empty when refused)
    QString message;       // why the save is refused
    bool ok() const { return message.isEmpty(); }
};

// Every number a save of count cards will use, starting with the first (trimmed), worked out
// before anything is written. Refused when the first is empty ("请输入设备编号！"), when its last
// four characters are not digits ("本系统只支持数字编号!"), and when the count runs past 9999
// (the number would repeat: "该设备编号已经存在，请重新输入！"). A count below one counts as one.
CardNumbers CardNumbersFor(const QString &first, int count);

// The greatest card number of all apparatus rows, compared as text ("" when there is none).
QString MaxCardNumber(const db::Database &db);
// "当前设备库中最大编号为：" followed by that number.
QString MaxCardNumberHint(const db::Database &db);

}  // namespace quorin::equipment
