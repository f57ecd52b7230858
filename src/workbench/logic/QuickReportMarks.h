#pragma once
// The two marks the received quick-report tables carry.
//
// The amount marker (`bz` of kb_bmc, three characters): when the third is "1" the stored amount
// is scaled, and the amount shown is the stored one divided by the d1-th factor of the first
// table and the d2-th of the second (d1, d2 the first two characters as digits). Any other
// marker, or a scaled one whose first two characters are not digits, shows the stored amount.
//
// The row stamp (`XAYZXX` of kb_gz11zj and kb_gz6zj): an MD5 digest, as 32 lower-case hex
// digits, over the GBK bytes of the class code and the four amounts (rounded to cents, halves
// away from zero, then written in shortest form) joined by a one-character separator; the
// six-class stamp digests the digests of the five texts.
//
// The factor tables and the separator must be those of the software that marks the rows: they
// are settings (qmr.ini 快报/金额系数一, 金额系数二: ten positive numbers separated by commas;
// 快报/校验分隔符: one character), with these defaults when not set.

#include <QList>
#include <QString>

namespace quorin::workbench {

struct QuickReportMarkSettings {
    QList<double> firstFactors;    // ten positive factors, indexed from 0
    QList<double> secondFactors;
    QChar separator;
};

// The defaults, overridden by the settings where they hold a valid value.
QuickReportMarkSettings DefaultQuickReportMarkSettings();
QuickReportMarkSettings ReadQuickReportMarkSettings();

// The amount shown for a stored amount and its marker.
double ShownAmount(double stored, const QString &marker, const QuickReportMarkSettings &settings);

// An amount as a stamp writes it: 100.50 gives "100.5", zero gives "0".
QString StampAmountText(double amount);

struct ClassRowAmounts {
    QString classify;
    double start = 0;
    double add = 0;
    double sub = 0;
    double end = 0;
};
QString ElevenClassRowStamp(const ClassRowAmounts &row, QChar separator);
QString SixClassRowStamp(const ClassRowAmounts &row, QChar separator);

}  // namespace quorin::workbench
