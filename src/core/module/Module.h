#pragma once
// A subsystem's one entry. Each subsystem library defines one Module: it declares its tables
// (with their roles), indexes, upgrade steps and seed rows, adds its rows to the demo database,
// and registers its main-window commands. The program and the tests list the modules they
// use once and loop over them; the core never names a subsystem.
//
// The class is widget-free: registering commands only needs the registry's name, and is
// implemented by the subsystem's forms library.

#include <QList>
#include <QPair>
#include <QString>

namespace quorin {

namespace db {
class Database;
class SchemaRegistry;
}
namespace ui {
class CommandRegistry;
}

// The units and departments of the demo database (the core makes them), under which each module
// adds its demo rows.
struct DemoUnits {
    struct Unit {
        QString code;
        QString name;
        QString upperCode;   // for the own unit, its supervising department's code
        QString level;       // its level code (xx_1), the same in every unit list that holds it
    };
    QList<Unit> units;                            // the own (summary) unit first, then those below it
    QList<QPair<QString, QString>> departments;   // code and name of the departments every demo unit has
    QString year;                                 // the year rows are stamped with
    QString operatorName;                         // who registered them

    // The unit of a code (an empty unit for a code not listed).
    Unit unit(const QString &code) const;
    // The unit's serial, the same in every unit list that numbers it (shenh, yl2, 编号): its place
    // in units, the own unit's "1"; empty for a code not listed.
    QString serial(const QString &code) const;
    // The department as every window shows it (DepartmentText); empty for a code not listed.
    QString departmentText(const QString &code) const;
};

class Module {
public:
    virtual ~Module() = default;
    // A short name ("core", "admin"); also the owner of the tables it declares.
    virtual QString name() const = 0;
    // Tables, their roles (SchemaRegistry::describe), indexes, upgrade steps and seed rows.
    virtual void declareSchema(db::SchemaRegistry &schema) const { Q_UNUSED(schema); }
    // Tables made after every module of the list has declared its own: copies of other modules'
    // tables, which must carry every column those modules declare, whatever their order.
    virtual void declareCopies(db::SchemaRegistry &schema) const { Q_UNUSED(schema); }
    // Its rows of the demo database, inside the caller's transaction (after the units and
    // departments exist).
    virtual void addDemoRows(const db::Database &db, const DemoUnits &demo) const
    {
        Q_UNUSED(db);
        Q_UNUSED(demo);
    }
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
    // Every module's demo rows, in order.
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const;
    // Every module's commands, in order.
    void registerCommands(ui::CommandRegistry &commands) const;

private:
    QList<const Module *> m_modules;
};

}  // namespace quorin
