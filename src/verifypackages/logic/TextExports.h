#pragma once
// The current unit's cards written as the verification packages' text lines: semicolon lines
// (Jiuqi: equipment, communication equipment, vehicles, buildings) and comma lines, each field
// followed by a comma (equipment and the other movable kinds, vehicles, land, buildings). The line
// builders are pure: they give the fields of one card, which the file writer joins.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "assets/common/logic/ExchangeCards.h"
#include "verifypackages/logic/VerificationCodes.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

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
int YearsOfCard(const assets::ExchangeCard &card, const QString &isoDate, const QDate &today);

// Semicolon lines. Equipment and communication equipment: 11 fields; vehicles: 14; buildings: 13
// (field 12 the department's code, not its whole entry). Throw Refusal for a card without a
// readable date.
QStringList JiuqiEquipmentLine(const assets::ExchangeCard &card, const QDate &today);
QStringList JiuqiVehicleLine(const assets::ExchangeCard &card, const QDate &today);
QStringList JiuqiBuildingLine(const assets::ExchangeCard &card, const QDate &today);

// The count and value quartet of a comma line by the card's state: a card lost at a stocktaking
// the first side (on the books), one found the second (found), any other both.
QStringList CommaQuartet(const assets::ExchangeCard &card, const QString &count, const QString &value);

// Comma lines. Equipment and furniture: name, size and model in one field, dated by acquisition;
// books, clothing, things and relics (`accountDated`: every kind but books): name alone, the
// condition from the kind's condition column. Vehicles, land and buildings their own layouts.
QStringList CommaEquipmentLine(const assets::ExchangeCard &card, const QDate &today);
QStringList CommaCollectionLine(const assets::ExchangeCard &card, const QDate &today, bool accountDated);
QStringList CommaVehicleLine(const assets::ExchangeCard &card, const QDate &today);
QStringList CommaLandLine(const assets::ExchangeCard &card);
QStringList CommaBuildingLine(const assets::ExchangeCard &card, const QDate &today);

// What the operator chose for a text export.
struct TextExportRequest {
    TextPackage package = TextPackage::Jiuqi;
    TextKind kind = TextKind::Equipment;
    QString departmentEntry;              // empty: every department
    std::optional<double> minimumValue;   // none: every value
    QSet<QString> extraEquipmentClasses;  // eleven classes beside 03 and 04 ("06".."09"), semicolon file
    QSet<QString> extraVehiclePrefixes;   // class prefixes beside 53 ("52", "54", "55", "56"), semicolon file
    QDate today;
    QString path;
    std::function<void(int percent)> progress;   // restarts with each section of the file
};

// The lowest value the operator typed, read only when the filter is ticked; refuses a text that is
// no number ("单价输入有误！", field "price"). Throws Refusal.
std::optional<double> MinimumValueOf(bool ticked, const QString &text);

// Writes the current unit's cards of the request's group to the request's file, section after
// section; the file replaces an existing one only when every line was written. Returns the lines
// written. Throws Refusal (a card without a readable date), office::OfficeError (the file),
// db::DbError.
int ExportVerificationText(const db::Database &db, const Session &session, const TextExportRequest &request);

}  // namespace quorin::verifypackages
