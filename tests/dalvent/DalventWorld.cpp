#include "DalventWorld.h"

#include "annualreports/AnnualReportsModule.h"
#include "CardRegisterModules.h"
#include "core/module/Module.h"
#include "core/db/Schema.h"
#include "dalvent/DalventModule.h"

namespace quorin::dalvent::test {

namespace {

void DeclareOnce()
{
    static const bool declared = [] {
        ModuleList modules;
        assets::test::AddCardRegisterModules(modules);
        modules.add(annualreports::annualreportsModule());
        modules.add(dalventModule());
        modules.declareSchemas(db::SchemaRegistry::instance());
        return true;
    }();
    Q_UNUSED(declared);
}

}  // namespace

void DalventWorld::SetUp()
{
    DeclareOnce();
    m_main = std::make_unique<quorin::test::TestDatabase>(true);
}

void DalventWorld::TearDown()
{
    m_main.reset();
}

}  // namespace quorin::dalvent::test
