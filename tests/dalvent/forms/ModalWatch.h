#pragma once
// What a click opens modally: the class and object name of the dialog it shows, which is closed
// again at once.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace quorin::dalvent::test {

struct OpenedForm {
    QString className;
    QString objectName;
};

inline OpenedForm OpenedBy(const std::function<void()> &click)
{
    OpenedForm opened;
    QTimer::singleShot(0, [&opened] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = {QString::fromLatin1(dialog->metaObject()->className()), dialog->objectName()};
            dialog->reject();
        }
    });
    click();
    return opened;
}

}  // namespace quorin::dalvent::test
