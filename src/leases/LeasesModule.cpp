#include "leases/LeasesModule.h"

#include "core/db/Schema.h"
#include "leases/logic/LeaseTables.h"

namespace quorin::leases {

namespace {

class LeasesModule : public Module {
public:
    QString name() const override { return QStringLiteral("leases"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareLeaseTables(schema, name()); }
};

}  // namespace

const Module &leasesModule()
{
    static const LeasesModule module;
    return module;
}

}  // namespace quorin::leases
