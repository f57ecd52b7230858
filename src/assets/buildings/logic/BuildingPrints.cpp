#include "assets/buildings/logic/BuildingPrints.h"

namespace quorin::buildings {

report::LaidOutDocument BuildingPrintDocument(const db::Database &, BuildingPrint, const QHash<QString, QString> &,
                                              const QString &)
{
    return {};
}

}  // namespace quorin::buildings
