#pragma once
// The value functions the finance tasks and the Jiuqi files fill their fields with. All are pure:
// the same text gives the same field, whatever the database.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace quorin::financeexchange {

// The calendar day a card's text gives in the form "yyyy-M-d" (trimmed), as QDate::fromString
// reads that format; an invalid date for any other text. The usual "yyyy-mm-dd" is read directly.
QDate CardDay(const QString &text);
// The card date as "YYYY-MM-DD" when its text is a calendar date "yyyy-M-d" (CardDay), else
// "2000-01-01" (an empty text, "0", slashes and a time part included).
QString DateOrDefault(const QString &text);
// The text itself when it reads as a number, else "0".
QString ValidNumberOrZero(const QString &text);
// The number in its shortest form (at most 15 significant digits, "." as separator: "1234.50"
// gives "1234.5"), "0" for a text that is no number.
QString NumberTextOrZero(const QString &text);
// The number rounded to two decimals, written with both ("0.00" for no number).
QString TwoDecimals(double value);
// A vehicle's use as the finance software codes it: "领导用车" 1 ... "接待用车" 5, else 6.
QString VehicleUseCode(const QString &use);
// The eleven-class code as the finance card sort ("01" land 1369 ... "11" furniture 1377); empty
// for a code outside "01" to "11".
QString Class11ToBillTag(const QString &class11);
// The eleven-class code of a finance card sort (1369 "01" ... 1377 "11"); empty for another number.
QString BillTagToClass11(int billTag);

// The value fitted to exactly `width` bytes: cut (cleaned, when it is longer), then `pad` put in
// front until it is that wide (an empty pad only cuts).
QString FitFieldWidth(const QString &value, int width, const QString &pad);
// The cleaned value cut to `width` bytes when it is longer; else the value unchanged.
QString CutFieldWidth(const QString &value, int width);
// The value trimmed, without CR, LF and character 23, cut to at most `bytes` GBK bytes between
// characters (a received value fitted to its column).
QString FitText(const QString &value, int bytes);

// The fixed-width field of the Jiuqi files: the cleaned value cut to `width` bytes, then blanks up
// to width + 1 bytes, as GBK bytes.
QByteArray PadFieldWidth(const QString &value, int width);
// The trimmed text when it is a plain number (digits, at most one ".", neither first nor last),
// else "0".
QString PlainNumberOrZero(const QString &text);
// "*" for an empty text, else the text.
QString EmptyToStar(const QString &text);

// The asset catalogue by standard code, as the Jiuqi files name a card's class.
struct CatalogueEntry {
    QString stdcode;
    QString rwid;
};
// Entries sorted by stdcode.
using Catalogue = QList<CatalogueEntry>;
// The catalogue id of a class code: the code shortened by its trailing zeros (six characters not
// beginning with "90"), looked up whole, then by its first 5, 4, 3, 2 characters; "1111" when
// nothing matches.
QString CatalogRwID(const Catalogue &catalogue, const QString &classCode);

}  // namespace quorin::financeexchange
