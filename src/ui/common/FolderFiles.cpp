/*
 * Keeps a drive box, a folder tree and an optional file list in step. The tree's current index is
 * the only record of the chosen folder: a new drive moves it, and folder() and files() read from
 * it. When it changes, the list is refilled first and folderChanged is emitted afterwards, so a
 * slot that calls files() gets the new folder's files.
 */
#include "ui/common/FolderFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace quorin::ui {

using namespace Qt::StringLiterals;

FolderFiles::FolderFiles(const QStringList &patterns, QWidget *parent) : QWidget(parent), m_patterns(patterns)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(u"DriveComboBox1"_s);
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(drive.absoluteFilePath());
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(u"DirectoryListBox1"_s);
    m_folders->setModel(m_model);
    // Column 0 is the name; the size, type and date columns after it are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->setHeaderHidden(true);
    // room for a few levels of folders, so that a folder can be found by eye
    m_folders->setMinimumHeight(96);
    layout->addWidget(m_drives);
    layout->addWidget(m_folders, 1);
    if (!patterns.isEmpty()) {
        m_files = new QListWidget(this);
        m_files->setObjectName(u"FileListBox1"_s);
        m_files->setMinimumHeight(64);
        layout->addWidget(m_files, 1);
    }
    // Connected after the drives were added, so filling the box does not itself choose a folder.
    connect(m_drives, &QComboBox::currentTextChanged, this,
            [this](const QString &drive) { m_folders->setCurrentIndex(m_model->index(drive)); });
    // setModel gives the view a new selection model, so this connection has to come after that
    // call.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        listFiles();
        emit folderChanged(folder());
    });
}

QString FolderFiles::folder() const
{
    const QModelIndex current = m_folders->currentIndex();
    return current.isValid() ? m_model->filePath(current) : QString();
}

QStringList FolderFiles::files() const
{
    QStringList paths;
    if (!m_files)
        return paths;
    const QDir dir(folder());
    for (int i = 0; i < m_files->count(); ++i)
        paths << dir.filePath(m_files->item(i)->text());
    return paths;
}

void FolderFiles::setFolder(const QString &folder)
{
    // Changing the index already lists the files through currentChanged. The explicit call below
    // also refreshes the list when the folder was current before and no signal comes.
    m_folders->setCurrentIndex(m_model->index(QDir(folder).absolutePath()));
    listFiles();
}

void FolderFiles::listFiles()
{
    if (!m_files)
        return;
    m_files->clear();
    const QString chosen = folder();
    // An empty path must stop here, because QDir takes it as the working directory and would list
    // that folder's files.
    if (chosen.isEmpty())
        return;
    m_files->addItems(QDir(chosen).entryList(m_patterns, QDir::Files, QDir::Name));
}

}  // namespace quorin::ui

#include "moc_FolderFiles.cpp"
