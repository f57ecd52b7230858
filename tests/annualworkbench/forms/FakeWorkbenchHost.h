#pragma once
// The workbench window as the pages and commands see it, for their tests: a frame standing for the
// window, a year, a shown unit and filter boxes the test sets, the loads asked for counted, the
// progress steps recorded, and the commands placed as the window places them (a tool bar button
// for "工具栏", a menu item of the menu named after its place for any other). A test overrides only
// what its subject needs besides.

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "annualworkbench/forms/WorkbenchHost.h"
#include "ui/forms/FormContext.h"

namespace quorin::annualworkbench::test {

class FakeWorkbenchHost : public WorkbenchHost {
public:
    FakeWorkbenchHost() = default;
    explicit FakeWorkbenchHost(ui::FormContext context) : formContext(std::move(context)) {}

    ui::FormContext &context() override { return formContext; }
    QWidget *window() override { return &frame; }
    QString year() const override { return shownYear; }
    ShownUnit shownUnit() const override { return unit; }
    ViewFilters filters() const override { return viewFilters; }
    void reload() override { ++reloads; }
    void requeryUnits() override { ++requeries; }
    int saveCheckedTopUnits() override { return 0; }
    ScratchRun &chosenUnits() override { return chosen; }
    QueryList *queryList() override { return nullptr; }
    void showStep(const QString &text) override { steps << text; }

    ScratchRun chosen;   // the window's choice of units

    // Places the commands in the frame: a tool button per "工具栏" command, the others as items of a
    // menu per place (the menu's object name the place). Each runs its command on this host.
    void place(const QList<WorkbenchAction> &actions)
    {
        for (const WorkbenchAction &a : actions) {
            m_actions.insert(a.objectName, a);
            if (a.place == QStringLiteral("工具栏")) {
                auto *button = new QToolButton(&frame);
                button->setObjectName(a.objectName);
                button->setText(a.caption);
                QObject::connect(button, &QToolButton::clicked, button, [this, run = a.run] { run(*this); });
                continue;
            }
            QMenu *&menu = m_menus[a.place];
            if (!menu) {
                menu = new QMenu(a.place, &frame);
                menu->setObjectName(a.place);
            }
            QAction *item = menu->addAction(a.caption);
            item->setObjectName(a.objectName);
            QObject::connect(item, &QAction::triggered, item, [this, run = a.run] { run(*this); });
        }
        refreshEnabled();
    }
    // Every placed command enabled as it says for the shown unit, as the window does when it shows
    // a unit or opens a menu.
    void refreshEnabled()
    {
        for (const WorkbenchAction &a : std::as_const(m_actions)) {
            const bool enabled = !a.enabled || a.enabled(*this);
            if (QToolButton *b = frame.findChild<QToolButton *>(a.objectName))
                b->setEnabled(enabled);
            if (QAction *item = frame.findChild<QAction *>(a.objectName))
                item->setEnabled(enabled);
        }
    }
    QToolButton *button(const QString &name) const { return frame.findChild<QToolButton *>(name); }
    // The menu item as the clerk finds it: enabled as its command says when its menu opens.
    QAction *item(const QString &name)
    {
        refreshEnabled();
        QAction *action = frame.findChild<QAction *>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action;
    }
    // The place (menu) an item sits in.
    QString placeOf(const QString &name)
    {
        QAction *action = item(name);
        return action ? action->parent()->objectName() : QString();
    }
    // Clicks the menu item when it is enabled; false when it is not.
    bool click(const QString &name)
    {
        QAction *action = item(name);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    ui::FormContext formContext;
    QWidget frame;
    QString shownYear = QStringLiteral("2015");
    ShownUnit unit;
    ViewFilters viewFilters;
    int reloads = 0;
    int requeries = 0;
    QStringList steps;   // the progress steps heard, in order

private:
    QHash<QString, WorkbenchAction> m_actions;
    QHash<QString, QMenu *> m_menus;
};

}  // namespace quorin::annualworkbench::test
