#include "dalvent/logic/PackageDb.h"

#include "core/data/Refusal.h"
#include "core/db/Database.h"

namespace quorin::dalvent {

const PackageSource &SystemSource()
{
    static const PackageSource source{QStringLiteral("sysqc"), QString(), QStringLiteral("资产清查系统数据库")};
    return source;
}

const PackageSource &ReportSource()
{
    static const PackageSource source{QStringLiteral("zcqc"), QStringLiteral("gyqcuser"), QStringLiteral("资产清查报表数据库")};
    return source;
}

const PackageSource &CardSource()
{
    static const PackageSource source{QStringLiteral("kpgl"), QStringLiteral("gyqccarduser"), QStringLiteral("资产清查卡片数据库")};
    return source;
}

const PackageSource &CodeSource()
{
    static const PackageSource source{QStringLiteral("crqc"), QString(), QStringLiteral("资产清查代码数据库")};
    return source;
}

db::Database OpenPackage(const PackageSource &source, const QHash<QString, QStringList> &tables)
{
    Q_UNUSED(source);
    Q_UNUSED(tables);
    throw Refusal(QStringLiteral("尚未完成"));
}

ReadLimits PackageReadLimits()
{
    ReadLimits limits;
    limits.elements = 2'000'000;
    limits.millis = 600'000;
    return limits;
}

}  // namespace quorin::dalvent
