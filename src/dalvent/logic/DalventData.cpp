#include "dalvent/logic/DalventData.h"

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Database.h"

namespace quorin::dalvent {

struct DalventData::Private {
    QString folder;
    Session session;
};

DalventData::DalventData(const QString &folder) : d(std::make_unique<Private>())
{
    d->folder = folder;
}

DalventData::~DalventData() = default;

bool DalventData::mainOpen() const
{
    return false;
}

const db::Database &DalventData::main() const
{
    throw db::DbError(QStringLiteral("尚未完成"));
}

TDataM1 *DalventData::dataModule() const
{
    return nullptr;
}

const db::Database &DalventData::summary()
{
    throw db::DbError(QStringLiteral("尚未完成"));
}

const db::Database *DalventData::system() const
{
    return nullptr;
}

bool DalventData::reconnectSystem()
{
    return false;
}

Session &DalventData::session() const
{
    return d->session;
}

}  // namespace quorin::dalvent
