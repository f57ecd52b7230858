#include "dalvent/logic/ReportImport.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

ReportImportResult ImportReportTexts(const db::Database &package, const QString &folder)
{
    Q_UNUSED(package);
    Q_UNUSED(folder);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
