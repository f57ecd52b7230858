#include "core/module/Module.h"

namespace quorin {

ModuleList &ModuleList::program()
{
    static ModuleList list;
    return list;
}

void ModuleList::add(const Module &module)
{
    if (!m_modules.contains(&module))
        m_modules.append(&module);
}

bool ModuleList::contains(const QString &name) const
{
    for (const Module *m : m_modules)
        if (m->name() == name)
            return true;
    return false;
}

void ModuleList::declareSchemas(db::SchemaRegistry &schema) const
{
    for (const Module *m : m_modules)
        m->declareSchema(schema);
}

void ModuleList::registerCommands(ui::CommandRegistry &commands) const
{
    for (const Module *m : m_modules)
        m->registerCommands(commands);
}

}  // namespace quorin
