#pragma once
// The numbers of new furniture cards: a prefix followed by a counter of N digits, N being the
// workstation's setting ("数字位数" of qmr.ini's section "设置", 4 when missing or no whole number)
// and the prefix by default the current year ("最大编号" = "其他" switches the year prefix off).
// The next number of the current unit is proposed from the unit's highest number (text order),
// single items step from one number to the next, and a new number must end in its counter.

#include <QDate>
#include <QString>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::furniture {

// What qmr.ini says about the numbering.
struct NumberSettings {
    QString digitsText = QStringLiteral("4");   // the digit count as the setting holds it, "4" without one
    int digits = 4;                             // N
    bool yearPrefix = true;
};
NumberSettings ReadNumberSettings();
// The digit count a text gives: the whole number it is, else 4.
int DigitCountOf(const QString &text);
// Writes the digit count as typed into qmr.ini ("数字位数" of "设置"); false, with the reason,
// when the file cannot be written.
bool SaveDigitCount(const QString &text, QString *error = nullptr);

// The highest number of the scope's current unit's cards (disposed ones too), those beginning
// with the year when the prefix is on; empty when there is none.
QString HighestFurnitureNumber(const db::Database &db, const UnitScope &scope, bool yearPrefix,
                               const QDate &today = QDate::currentDate());
// "当前家具库中最大编号为：" followed by the number.
QString HighestNumberHint(const QString &highest);

// The number after this one: its last N characters (all of a shorter number) as a counter plus
// one, padded with zeros to N digits, after the rest as the prefix. A counter that outgrows N
// digits is written as it is while it has at most four digits; beyond that there is none.
// Refused ("<counter> 不是有效的整数") when the counter is no whole number.
std::optional<QString> NextNumber(const QString &number, int digits);

// The proposal of the register: the unit's highest number (the year followed by "0000", or "0"
// without the prefix, when there is none) and the number after it (none after "0").
struct NumberProposal {
    QString highest;                // as the hint shows it
    std::optional<QString> next;
};
NumberProposal ProposeFurnitureNumber(const db::Database &db, const UnitScope &scope, int digits, bool yearPrefix,
                                      const QDate &today = QDate::currentDate());

// After single items were added: the unit's highest number read as a whole number plus one, or
// the year followed by "0001" when it is none, or outside 32 bits.
QString NumberAfterSingleItems(const db::Database &db, const UnitScope &scope, bool yearPrefix,
                               const QDate &today = QDate::currentDate());

// The number after this one by its last four characters (a copy of single items), whatever N:
// the counter plus one padded to four digits; the number itself when the counter reaches five.
QString NextNumberByFour(const QString &number);

// The number ends in N digits; refused with "本系统末尾所支持数字编号位数有误!" (field fitmentno).
void CheckNumberDigits(const QString &number, int digits);
// The number ends in four digits; refused with "本系统末尾四位只支持数字编号!" (field fitmentno).
void CheckFourDigits(const QString &number);

}  // namespace quorin::furniture
