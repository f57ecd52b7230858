// The program's file dialog: Qt's own dialog in Chinese, started in the folder last used for the
// kind of file, else in the user's documents folder.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/settings/Settings.h"
#include "ui/common/FileDialog.h"
#include "ui/grid/GridExport.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

// What the dialog showed before it was answered.
struct DialogSeen {
    QString folder;
    QStringList buttons;
    QImage picture;
};

// Answers the next file dialog: looks at it, photographs it, then chooses the file (or cancels
// when none is given).
void answerDialog(DialogSeen &seen, const QString &file)
{
    QTimer::singleShot(0, [&seen, file] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen.folder = dialog->directory().absolutePath();
        for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
            for (const QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
        seen.picture = dialog->grab().toImage();
        if (file.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(file);
            static_cast<QDialog *>(dialog)->accept();   // as the 保存 button does
        }
    });
}

QString documentsOrHome()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? QDir(documents).absolutePath() : QDir::homePath();
}

TEST(FileDialog, SpeaksChineseAndStartsWhereTheLastFileOfItsKindWent)
{
    QTemporaryDir dir;
    SetRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    const QString exports = dir.filePath(QStringLiteral("导出"));
    ASSERT_TRUE(QDir().mkpath(exports));
    const FileDialogRequest spreadsheet{FileKind::Spreadsheet, QStringLiteral("保存"), QStringLiteral("Excel 文件 (*.xlsx)"),
                                        QStringLiteral("清单.xlsx")};

    DialogSeen first;
    answerDialog(first, exports + QStringLiteral("/清单.xlsx"));
    EXPECT_EQ(AskSaveFileName(nullptr, spreadsheet), exports + QStringLiteral("/清单.xlsx"));
    EXPECT_EQ(first.folder, documentsOrHome());
    EXPECT_NE(first.folder, QDir::currentPath());
    EXPECT_TRUE(first.buttons.filter(QStringLiteral("保存")).size() == 1) << first.buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(first.buttons.contains(QStringLiteral("取消"))) << first.buttons.join(QLatin1Char('|')).toStdString();

    // the picture of the dialog as the operator sees it
    const QString png = dir.filePath(QStringLiteral("file-dialog.png"));
    ASSERT_TRUE(first.picture.save(png));
    const QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    EXPECT_GE(saved.width(), 300);
    EXPECT_GE(saved.height(), 200);

    // the next spreadsheet starts where the last one went; a cancel gives no file
    DialogSeen second;
    answerDialog(second, {});
    EXPECT_TRUE(AskSaveFileName(nullptr, spreadsheet).isEmpty());
    EXPECT_EQ(second.folder, QDir(exports).absolutePath());

    // another kind keeps its own folder
    DialogSeen report;
    answerDialog(report, {});
    AskOpenFileName(nullptr, {FileKind::Report, QStringLiteral("打开"), QStringLiteral("报表文件 (*.qrp)")});
    EXPECT_EQ(report.folder, documentsOrHome());

    // a remembered folder that is gone no longer counts
    ASSERT_TRUE(QDir(exports).removeRecursively());
    EXPECT_EQ(StartFolder(FileKind::Spreadsheet), documentsOrHome());
    EXPECT_EQ(SavedFileText(QStringLiteral("/tmp/a.xlsx")), QStringLiteral("已保存到：/tmp/a.xlsx"));
}

TEST(FileDialog, AWorkbookTypedWithoutItsSuffixIsAskedForBeforeItReplacesAFile)
{
    QTemporaryDir dir;
    SetRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    const QString existing = dir.filePath(QStringLiteral("清单.xlsx"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString asked;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // the question about the file: answered 否, and the dialog then cancelled
        QTimer::singleShot(0, [&asked, dialog] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                asked = box->text();
                box->done(QMessageBox::No);
            }
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        });
        dialog->selectFile(dir.filePath(QStringLiteral("清单")));
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_TRUE(AskExcelSavePath(nullptr).isEmpty());
    EXPECT_TRUE(asked.contains(QStringLiteral("清单.xlsx"))) << asked.toStdString();
}

}  // namespace
