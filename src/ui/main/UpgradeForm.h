#pragma once
// The upgrade form the main window opens when the update check finds a newer version: it
// offers the download, verifies it and tells where the archive was saved. It runs nothing.

#include <QDialog>

#include "ui/main/UpdateCheck.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorin::ui {

class TFrm_upgrade : public QDialog {
    Q_OBJECT
public:
    // folder: where the archive is saved (the program folder's "upgrade" folder by default).
    TFrm_upgrade(const UpgradeInfo &info, const QString &runningVersion, QWidget *parent = nullptr,
                 const QString &folder = {});
    // Starts the download ("下载"); false when it cannot start.
    bool startDownload();
    QString statusText() const;
    QString savedPath() const { return m_savedPath; }

signals:
    void downloadFinished(bool ok);

private:
    UpgradeInfo m_info;
    QString m_folder;
    QString m_savedPath;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_download = nullptr;
    UpgradeDownloader *m_downloader = nullptr;
};

}  // namespace quorin::ui
