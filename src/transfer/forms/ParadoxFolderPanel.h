#pragma once
// The folder of Paradox tables a transfer window reads or writes: its path ("目标路径："), a button
// that picks it, and the list of its ".DB" files ("文件列表：").

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorin::transfer {

class ParadoxFolderPanel : public QWidget {
    Q_OBJECT
public:
    // `prefix` names the widgets apart when a window has two panels.
    explicit ParadoxFolderPanel(QWidget *parent, const QString &prefix = {});

    QLineEdit *DirectoryListBox1 = nullptr;   // the chosen folder's path
    QPushButton *browse = nullptr;
    QListWidget *FileListBox1 = nullptr;

    QString folder() const;
    void setFolder(const QString &folder);
    // Lists the folder's ".DB" files again.
    void refresh();

signals:
    void folderChosen(const QString &folder);
};

}  // namespace quorin::transfer
