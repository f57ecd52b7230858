/*
 * Lets the operator type or browse to a folder and lists the .db files in it. The path field holds
 * the only state: folder() derives the path from it on each call, and refresh() reads the disk
 * again.
 */
#include "transfer/forms/ParadoxFolderPanel.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/common/FileDialog.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {
const QString kParadoxFolders = u"paradox"_s;
}

ParadoxFolderPanel::ParadoxFolderPanel(QWidget *parent, const QString &prefix) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *pathLabel = new QLabel(u"目标路径："_s, this);
    DirectoryListBox1 = new QLineEdit(this);
    DirectoryListBox1->setObjectName(prefix + u"DirectoryListBox1"_s);
    pathLabel->setBuddy(DirectoryListBox1);
    browse = new QPushButton(u"浏览..."_s, this);
    browse->setObjectName(prefix + u"browse"_s);
    // Keeps Enter in the path field from pressing this button when the panel sits in a dialog.
    browse->setAutoDefault(false);
    auto *filesLabel = new QLabel(u"文件列表："_s, this);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(prefix + u"FileListBox1"_s);
    grid->addWidget(pathLabel, 0, 0);
    grid->addWidget(DirectoryListBox1, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(filesLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(FileListBox1, 1, 1, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    connect(DirectoryListBox1, &QLineEdit::editingFinished, this, [this] {
        // The list is refreshed before the signal, so receivers find it up to date.
        refresh();
        emit folderChosen(folder());
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, u"选择目标路径"_s,
                                                                 folder().isEmpty() ? ui::StartFolder(kParadoxFolders) : folder());
        if (chosen.isEmpty())
            return;
        // The name x merely makes a file path inside the chosen folder.
        ui::RememberFolder(kParadoxFolders, QDir(chosen).filePath(u"x"_s));
        setFolder(chosen);
        emit folderChosen(folder());
    });
}

QString ParadoxFolderPanel::folder() const
{
    const QString text = DirectoryListBox1->text().trimmed();
    return text.isEmpty() ? QString() : QDir::cleanPath(text);
}

// Does not emit folderChosen, since setText does not trigger editingFinished; the browse handler
// emits it itself.
void ParadoxFolderPanel::setFolder(const QString &folder)
{
    DirectoryListBox1->setText(QDir::toNativeSeparators(folder));
    refresh();
}

void ParadoxFolderPanel::refresh()
{
    FileListBox1->clear();
    // An empty path would make QDir list the current working directory.
    if (folder().isEmpty())
        return;
    // The filter ignores case, so A.DB is listed too; a folder that does not exist gives an empty
    // list.
    const QStringList files = QDir(folder()).entryList({u"*.db"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    FileListBox1->addItems(files);
}

}  // namespace quorin::transfer

#include "moc_ParadoxFolderPanel.cpp"
