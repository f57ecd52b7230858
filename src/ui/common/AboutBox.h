#pragma once
// The about box ("关于..."): the program's name and version.

#include <QDialog>

namespace quorin::ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

// Shows the about box modally and frees it.
void ShowAboutBox(QWidget *parent = nullptr);

}  // namespace quorin::ui
