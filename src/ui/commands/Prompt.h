#pragma once
// The program's message boxes, with Chinese button texts whatever the system's language.

#include <QString>

class QWidget;

namespace quorin::ui {

// A notice with one button "确定" (title "提示").
void Inform(QWidget *parent, const QString &text);
// An error notice with one button "确定" (title "错误").
void ShowError(QWidget *parent, const QString &text);
// (Both show a failure's sentence; its detail, the engine's text, only behind the details button:
// see core/db/Failures.h.)
// What a question asks the operator to let happen, which decides the answer that Enter gives: a
// question that adds or changes data (or goes on, as saving does) defaults to "是", as the system's
// own dialogs do; one that deletes, disposes of, undoes or drops data defaults to "否".
enum class Question { Change, Remove };

// A question with the buttons "是" and "否"; true for "是". Escape answers "否".
bool Confirm(QWidget *parent, Question kind, const QString &text, const QString &title = QStringLiteral("提示："));
// How a typed text shows: as typed, or hidden as a password is (a verification code).
enum class TextEcho { Shown, Hidden };

// A line of text asked under the title and prompt, starting from `text`, with the buttons "确定"
// and "取消"; false for "取消" (text then unchanged).
bool AskText(QWidget *parent, const QString &title, const QString &prompt, QString &text,
             TextEcho echo = TextEcho::Shown);

}  // namespace quorin::ui
