#pragma once
// A page of the quick-report workbench window: a widget of its own on the window's form context
// and state, which it reloads when the window asks (after a statistics run, a period change). Its
// commands call the workbench's logic through run(): a refusal is shown as a notice, a database
// failure as an error.

#include <QColor>
#include <QWidget>
#include <functional>

#include "ui/forms/FormContext.h"
#include "workbench/logic/WorkbenchState.h"

namespace quorin::db {
class Database;
}

namespace quorin::workbench {

enum class UnitColour;
// The font colour of a unit in the tracking lists (black, red, blue).
QColor UnitFontColour(UnitColour colour);

class WorkbenchPage : public QWidget {
    Q_OBJECT
public:
    WorkbenchPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent = nullptr);

    // Fills the page again for the window's current unit and period.
    virtual void reload() = 0;

    const ui::FormContext &context() const { return m_context; }
    void setPrompts(const ui::FormPrompts &prompts) { m_context.prompts = prompts; }

protected:
    WorkbenchState &state() const { return m_state; }
    Session &session() const;
    const db::Database &db() const;
    bool run(const std::function<void()> &call);
    bool confirm(ui::Question kind, const QString &question);
    void inform(const QString &text);
    bool openCommand(const QString &name, const QVariantMap &args = {});

private:
    ui::FormContext m_context;
    WorkbenchState &m_state;
};

}  // namespace quorin::workbench
