#pragma once
// A subsystem's one entry. Each subsystem library (administration, equipment, buildings, ...)
// defines one Module: it declares its tables (with their roles), indexes, upgrade steps and seed
// rows, and registers its main-window commands. The program and the tests list the modules they
// use once and loop over them; the core never names a subsystem.
//
// The class is widget-free: registering commands only needs the registry's name, and is
// implemented by the subsystem's forms library.

#include <QList>
#include <QString>

namespace quorin {

namespace db {
class SchemaRegistry;
}
namespace ui {
class CommandRegistry;
}

class Module {
public:
    virtual ~Module() = default;
    // A short name ("admin", "equipment"); also the owner of the tables it declares.
    virtual QString name() const = 0;
    // Tables, their roles (SchemaRegistry::describe), indexes, upgrade steps and seed rows.
    virtual void declareSchema(db::SchemaRegistry &schema) const { Q_UNUSED(schema); }
    // The main-window commands and their side-panel groups.
    virtual void registerCommands(ui::CommandRegistry &commands) const { Q_UNUSED(commands); }
};

// The modules of a program, in the order they were added (the core's first).
class ModuleList {
public:
    // The running program's list.
    static ModuleList &program();

    // Adds a module once; adding it again changes nothing.
    void add(const Module &module);
    const QList<const Module *> &modules() const { return m_modules; }
    bool contains(const QString &name) const;

    // Every module's tables, upgrade steps and seeds, in order.
    void declareSchemas(db::SchemaRegistry &schema) const;
    // Every module's commands, in order.
    void registerCommands(ui::CommandRegistry &commands) const;

private:
    QList<const Module *> m_modules;
};

}  // namespace quorin
