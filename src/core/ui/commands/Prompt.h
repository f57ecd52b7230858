#pragma once
// The program's message boxes, with Chinese button texts whatever the system's language.

#include <QString>

class QWidget;

namespace quorin::ui {

// A notice with one button "确定" (title "提示").
void Inform(QWidget *parent, const QString &text);
// An error notice with one button "确定" (title "错误").
void ShowError(QWidget *parent, const QString &text);
// A question with the buttons "是" and "否"; true for "是". "否" is the default.
bool Confirm(QWidget *parent, const QString &text, const QString &title = QStringLiteral("提示："));

}  // namespace quorin::ui
