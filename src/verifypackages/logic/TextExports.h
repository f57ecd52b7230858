#pragma once
// The current unit's cards written as the verification packages' text lines: semicolon lines
// (Jiuqi: equipment, communication equipment, vehicles, buildings) and comma lines, each field
// followed by a comma (equipment and the other movable kinds, vehicles, land, buildings). The line
// builders are pure: they give the fields of one card, which the file writer joins.

#include <QDate>
#include <QString>
#include <QStringList>

#include "verifypackages/logic/ExchangeCards.h"
#include "verifypackages/logic/VerificationCodes.h"

namespace quorin::verifypackages {

// The card groups the text packages exchange, one file each. Land is a comma-package group only.
enum class TextKind { Equipment, Communication, Vehicles, Buildings, Land };

// The separator of a package's lines and whether it also follows the last field.
QChar SeparatorOf(TextPackage package);
bool TrailingSeparator(TextPackage package);

// "YYYY.MM.DD" of an ISO date (the semicolon files) and "YYYYMMDD" (the comma files).
QString DottedDate(const QString &isoDate);
QString EightDigitDate(const QString &isoDate);

// The years a card has been in use by `today`; refuses naming the card when its date's first four
// characters are no number (the line could not be written). Throws Refusal.
int YearsOfCard(const ExchangeCard &card, const QString &isoDate, const QDate &today);

// Semicolon lines. Equipment and communication equipment: 11 fields; vehicles: 14; buildings: 13
// (field 12 the department's code, not its whole entry). Throw Refusal for a card without a
// readable date.
QStringList JiuqiEquipmentLine(const ExchangeCard &card, const QDate &today);
QStringList JiuqiVehicleLine(const ExchangeCard &card, const QDate &today);
QStringList JiuqiBuildingLine(const ExchangeCard &card, const QDate &today);

// The count and value quartet of a comma line by the card's status: "0"/"1" both sides, "2" the
// first, "3" the second; any other status as "0".
QStringList CommaQuartet(const QString &status, const QString &count, const QString &value);

// Comma lines. Equipment and furniture: name, size and model in one field, dated by acquisition;
// books, clothing, things and relics (`accountDated`: every kind but books): name alone, the
// condition from the kind's condition column. Vehicles, land and buildings their own layouts.
QStringList CommaEquipmentLine(const ExchangeCard &card, const QDate &today);
QStringList CommaCollectionLine(const ExchangeCard &card, const QDate &today, bool accountDated);
QStringList CommaVehicleLine(const ExchangeCard &card, const QDate &today);
QStringList CommaLandLine(const ExchangeCard &card);
QStringList CommaBuildingLine(const ExchangeCard &card, const QDate &today);

}  // namespace quorin::verifypackages
