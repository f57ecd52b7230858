#pragma once
// Helpers of the shell tests: answering the modal boxes a command opens, and the HTTP responder
// for the update check.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "HttpResponder.h"

class QWidget;

namespace quorin::test {

// While alive, looks at the modal window every few milliseconds. A message box is recorded
// (title and text) and answered with the button captioned `answer`; any other modal window is
// handed to the handler (which should close it), or rejected when there is none.
class ModalWatcher : public QObject {
public:
    using Handler = std::function<void(QWidget *modal)>;
    explicit ModalWatcher(QString answer = QStringLiteral("确定"), Handler handler = {});
    void setAnswer(const QString &answer) { m_answer = answer; }
    QStringList messages;   // texts of the message boxes, in order
    QStringList titles;
    QStringList details;    // what each box keeps behind its details button

private:
    QString m_answer;
    Handler m_handler;
    QTimer m_timer;
    void poll();
};

// Hex SHA-256 of the bytes.
QString sha256Hex(const QByteArray &bytes);

}  // namespace quorin::test
