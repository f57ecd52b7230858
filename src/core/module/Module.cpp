/*
 * Looks up demo units and departments by code, and runs the listed modules through schema, demo
 * rows and commands. The loops follow the order of adding, so a module that builds on another's
 * rows must be added after it.
 */
#include "core/module/Module.h"

#include "core/data/DepartmentText.h"

namespace quorin {

DemoUnits::Unit DemoUnits::unit(const QString &code) const
{
    for (const Unit &u : units)
        if (u.code == code)
            return u;
    return {};
}

QString DemoUnits::serial(const QString &code) const
{
    // The first match counts: the third unit in the list gets "3".
    for (qsizetype i = 0; i < units.size(); ++i)
        if (units.at(i).code == code)
            return QString::number(i + 1);
    return {};
}

QString DemoUnits::departmentText(const QString &code) const
{
    for (const auto &[c, name] : departments)
        if (c == code)
            return DepartmentText(c, name);
    return {};
}

ModuleList &ModuleList::program()
{
    static ModuleList list;
    return list;
}

void ModuleList::add(const Module &module)
{
    // Modules are compared by address and kept as pointers, so a module must outlive the list.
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
    // A second loop, because copies need the columns declared by all modules.
    for (const Module *m : m_modules)
        m->declareCopies(schema);
}

void ModuleList::addDemoRows(const db::Database &db, const DemoUnits &demo) const
{
    for (const Module *m : m_modules)
        m->addDemoRows(db, demo);
}

void ModuleList::registerCommands(ui::CommandRegistry &commands) const
{
    for (const Module *m : m_modules)
        m->registerCommands(commands);
}

}  // namespace quorin
