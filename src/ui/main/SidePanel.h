#pragma once
// The groups and items of the main window's side panel. Each item clicks a command by name;
// several items may share one command. A command is named after its menu item's component
// ("N531") where the forms' descriptions give one, else after its menu caption; the subsystem
// that builds the form registers it under that name.

#include <QList>
#include <QString>

namespace quorin::ui {

struct SidePanelItem {
    QString caption;
    QString command;
};

struct SidePanelGroup {
    QString title;
    QList<SidePanelItem> items;
};

// The side panel in display order.
QList<SidePanelGroup> standardSidePanel();

}  // namespace quorin::ui
