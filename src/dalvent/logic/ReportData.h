#pragma once
// The report package's data table (gyqcuser.Y2007FloatReportData, 111 cells a row): its rows read
// from the package and parsed from the package's text files.

#include <QString>
#include <QStringList>
#include <optional>

namespace quorin::dalvent {

inline constexpr int kReportCells = 111;

struct ReportRow {
    QStringList cells;   // kReportCells texts, in the table's order
    QString str(int i) const { return i >= 0 && i < cells.size() ? cells.at(i) : QString(); }
};

// One line of a report text file (decoded); nullopt with the reason in `why` when it is no row.
std::optional<ReportRow> ParseReportLine(const QString &line, QString *why);

}  // namespace quorin::dalvent
