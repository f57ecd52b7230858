#pragma once
// A drive, folder and file chooser laid out in place (not a dialog): the drive box
// "DriveComboBox1", the folder tree "DirectoryListBox1" and, when a file pattern is given, the list
// of the chosen folder's files "FileListBox1" (names sorted). A form that reads a folder of files
// the operator points at keeps the panel among its own controls.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace quorin::ui {

class FolderFiles : public QWidget {
    Q_OBJECT
public:
    // `patterns`: the files listed ("*.txt"); empty: no file list.
    explicit FolderFiles(const QStringList &patterns, QWidget *parent = nullptr);

    // The chosen folder (empty while none is chosen) and its listed files, in the list's order,
    // as full paths.
    QString folder() const;
    QStringList files() const;
    // Chooses a folder (its drive too).
    void setFolder(const QString &folder);

    QComboBox *drives() const { return m_drives; }
    QTreeView *folders() const { return m_folders; }
    QListWidget *fileList() const { return m_files; }

signals:
    void folderChanged(const QString &folder);

private:
    QStringList m_patterns;
    QFileSystemModel *m_model = nullptr;
    QComboBox *m_drives = nullptr;
    QTreeView *m_folders = nullptr;
    QListWidget *m_files = nullptr;
    void listFiles();
};

}  // namespace quorin::ui
