#pragma once
// Dalvent's main window: the steps of the exchange with the inventory packages (configure the
// package databases, then the card package or the report package), the exit button, the hidden
// menus and toolbar buttons of its commands, and the status bar with the date and time.

#include <QMainWindow>

#include "ui/forms/FormContext.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::dalvent {

class DalventData;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The commands are run through the registry; the prompts tell what a step refuses.
    TForm1(DalventData &data, ui::CommandRegistry &commands, const ui::FormPrompts &prompts,
           QWidget *parent = nullptr);

private:
    void buildMenus();
    void buildToolBar();
    void buildSteps();
    void buildStatusBar();
    void configureClick();
    void cardsClick();
    void reportsClick();
    void showClock();

    DalventData &m_data;
    ui::CommandRegistry &m_commands;
    ui::FormPrompts m_prompts;
    QLabel *Label5 = nullptr;
    QList<QLabel *> m_panels;
    QTimer *Timer1 = nullptr;
};

}  // namespace quorin::dalvent
