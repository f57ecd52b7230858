#pragma once
// The client set-up tool's window: the client's program folder, and the registration of the
// server's data sources on this workstation.

#include <QDialog>

#include "ui/forms/FormContext.h"

class QLineEdit;

namespace quorin::ferrin {

class TForm1 : public QDialog {
    Q_OBJECT
public:
    // The tool's folder holds the server's qmr.ini and database list; the prompts tell the
    // outcome.
    TForm1(const ui::FormPrompts &prompts, const QString &toolFolder, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void browseClick();
    void registerClick();

    ui::FormPrompts m_prompts;
    QString m_toolFolder;
    QLineEdit *Edit1 = nullptr;
};

}  // namespace quorin::ferrin
