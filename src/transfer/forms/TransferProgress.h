#pragma once
// What every transfer window shows while it works: the hidden panel "Panel1" with its busy text,
// whose line names the table being moved, and the one head line of a failed transfer.

#include <QLabel>
#include <functional>

namespace quorin::transfer {

class ProgressPanel : public QLabel {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget *parent);
    // Shows the panel with its busy text.
    void start(const QString &text);
    // The line of the step now running (the window repaints).
    void step(const QString &line);
    void finish() { setVisible(false); }
    // The panel's steps as a progress report for the logic.
    std::function<void(const QString &)> reporter()
    {
        return [this](const QString &line) { step(line); };
    }
};

// Runs a transfer: a failure of a file or of the database is told under "数据传输错误，请重试！".
void AsTransferError(const std::function<void()> &call);

}  // namespace quorin::transfer
