#pragma once
// Dalvent's main window: the steps of the exchange with the inventory packages.

#include <QMainWindow>

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::dalvent {

class DalventData;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(DalventData &data, ui::CommandRegistry &commands, QWidget *parent = nullptr);
};

}  // namespace quorin::dalvent
