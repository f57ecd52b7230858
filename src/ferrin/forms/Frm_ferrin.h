#pragma once
// The client set-up tool's window.

#include <QDialog>

namespace quorin::ferrin {

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
};

}  // namespace quorin::ferrin
