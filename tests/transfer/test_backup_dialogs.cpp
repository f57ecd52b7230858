// The engine's dialogs, offscreen: the description typed or shown, the password, the login.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QFileInfo>

#include "QtPrint.h"
#include "transfer/forms/BackupDialogs.h"
#include "ui/login/TfmPassword.h"

using namespace quorin;
using namespace quorin::transfer::dialogs;

namespace {

// Runs `act` on the dialog once it is shown modally.
void whenShown(QDialog *dialog, std::function<void()> act)
{
    // The zero timer is queued before the caller enters its blocking modal call and fires once
    // that call's event loop runs. Passing the dialog as context drops the callback if the dialog
    // is destroyed first. Callers may capture locals by reference because they stay inside the
    // modal call while act runs.
    QTimer::singleShot(0, dialog, [dialog, act] {
        if (!dialog->isVisible())
            return;
        act();
    });
}

}  // namespace

TEST(BackupDialogs, DescriptionIsTypedOrShown)
{
    TfmBackupInfo dialog;
    // With the check fixed to true, the print button depends only on whether the memo holds text.
    dialog.setPrinterCheck([] { return true; });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("备份信息"));
    auto *print = dialog.findChild<QPushButton *>(QStringLiteral("btPrint"));
    ASSERT_NE(print, nullptr);

    whenShown(&dialog, [&] {
        EXPECT_TRUE(dialog.memo()->toPlainText().isEmpty());
        EXPECT_FALSE(print->isEnabled());
        QTest::keyClicks(dialog.memo(), "2024 upload");
        EXPECT_TRUE(print->isEnabled());
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.EditBackupInfo(), QStringLiteral("2024 upload"));

    whenShown(&dialog, [&] {
        QTest::keyClicks(dialog.memo(), "typed");
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // QString compares null and empty as equal, so this accepts either result. The typed text must
    // not leak out of a cancelled edit.
    EXPECT_EQ(dialog.EditBackupInfo(), QString());   // cancelled: the console writes its own placeholder

    whenShown(&dialog, [&] {
        EXPECT_EQ(dialog.memo()->toPlainText(), QStringLiteral("二〇二四年资产上报"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Escape dismisses the view, which is reported as false.
    EXPECT_FALSE(dialog.ViewBackupInfo(QStringLiteral("二〇二四年资产上报")));

    // without a printer the print button stays disabled whatever the memo holds
    dialog.setPrinterCheck([] { return false; });
    // The memo is filled after the check is swapped, so text that enabled the button earlier is no
    // longer enough.
    dialog.memo()->setPlainText(QStringLiteral("说明"));
    EXPECT_FALSE(print->isEnabled());
}

// "打印" prints the memo under the dialog's caption (here into a PDF) and says so.
TEST(BackupDialogs, DescriptionIsPrinted)
{
    // Declared before the dialog, so the directory and the PDF in it are removed only after the
    // dialog is gone.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("info.pdf"));
    TfmBackupInfo dialog;
    dialog.setPrinterCheck([] { return true; });
    QString job;
    // Replaces the real printer dialog: it records the title, redirects output to the PDF and
    // returns true as an accepted choice.
    dialog.setPrinterDialog([&](QPrinter *printer, QWidget *, const QString &title) {
        job = title;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    });
    dialog.memo()->setPlainText(QStringLiteral("二〇二四年资产上报"));
    QString told;
    // Must be queued before btPrintClick, which blocks in the message box. The callback finds the
    // box as the active modal widget, keeps its text and closes it so the call can return.
    QTimer::singleShot(0, [&told] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    dialog.btPrintClick();
    EXPECT_EQ(job, QStringLiteral("备份信息"));
    EXPECT_EQ(told, QStringLiteral("打印完成!"));
    // QFileInfo gives size 0 for a missing file, so this covers both existence and content.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST(BackupDialogs, PasswordDialogIsTheEnginesOwn)
{
    // the core's login dialog keeps its name beside it
    static_assert(!std::is_same_v<TfmPassword, ui::TfmPassword>);
    TfmPassword dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请输入口令"));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edPassword"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    whenShown(&dialog, [&] {
        // The password field must hold focus on opening, so a user can type at once and confirm
        // with Return.
        EXPECT_EQ(dialog.focusWidget(), edit);
        QTest::keyClicks(edit, "Secret5");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.password(), QStringLiteral("Secret5"));
}

TEST(BackupDialogs, LoginClearsItsFieldsWhenShown)
{
    TfmDatabaseLogin dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("登录数据库服务器"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lbDatabaseName"))->text(), QStringLiteral("数据名"));
    auto *user = dialog.findChild<QLineEdit *>(QStringLiteral("edUserName"));
    // Stale text is set before showing, so the empty check inside the callback proves that showing
    // the dialog clears it.
    user->setText(QStringLiteral("old"));
    whenShown(&dialog, [&] {
        EXPECT_TRUE(user->text().isEmpty());
        EXPECT_EQ(dialog.focusWidget(), user);
        QTest::keyClicks(user, "sa");
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // Fields are cleared on show, not on close, so the typed name is still readable after Cancel.
    EXPECT_EQ(dialog.userName(), QStringLiteral("sa"));
}
