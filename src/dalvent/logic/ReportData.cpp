#include "dalvent/logic/ReportData.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

std::optional<ReportRow> ParseReportLine(const QString &line, QString *why)
{
    Q_UNUSED(line);
    Q_UNUSED(why);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
