#pragma once
// Lays a report out into pages: bands are stacked down the page, a band that does not fit the room
// left above the page footer starts a new page, the page header and the column header open every
// page, and the page count is filled in once every page is known.

#include <QDateTime>

#include "report/LaidOutDocument.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

namespace quorin::report {

// `printedAt` is the moment the {date} and {time} placeholders show.
LaidOutDocument layoutReport(const ReportLayout &layout, const ReportData &data,
                             const QDateTime &printedAt = QDateTime::currentDateTime());
// A report without data rows: title, headers, summary and footers only.
LaidOutDocument layoutReport(const ReportLayout &layout, const QDateTime &printedAt = QDateTime::currentDateTime());

}  // namespace quorin::report
