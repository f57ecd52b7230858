#include "dalvent/logic/PackageConfig.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

QList<SystemRow> ReadSystemRows(const db::Database &system)
{
    Q_UNUSED(system);
    throw Refusal(QStringLiteral("尚未完成"));
}

void WritePackageSource(const QString &odbcIni, PackageKind kind, const QString &server, const QString &database)
{
    Q_UNUSED(odbcIni);
    Q_UNUSED(kind);
    Q_UNUSED(server);
    Q_UNUSED(database);
    throw Refusal(QStringLiteral("尚未完成"));
}

void WriteSystemSource(const QString &odbcIni, const QString &systemFile)
{
    Q_UNUSED(odbcIni);
    Q_UNUSED(systemFile);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
