/*
 * Offers the download of a newer version and runs one downloader at a time: m_downloader is
 * non-null while a download runs and doubles as the busy flag. The button leads to
 * startDownload(), progress reports move the bar, and the finished handler drops the downloader,
 * writes the status line and emits downloadFinished. After a failure the button stays enabled for
 * another try; after a success it is disabled.
 */
#include "ui/main/UpgradeForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "ui/forms/Widgets.h"

namespace quorin::ui {

TFrm_upgrade::TFrm_upgrade(const UpgradeInfo &info, const QString &runningVersion, QWidget *parent, const QString &folder)
    : QDialog(parent), m_info(info), m_folder(folder.isEmpty() ? ProgramPath(QStringLiteral("upgrade")) : folder)
{
    setObjectName(QStringLiteral("Frm_upgrade"));
    setWindowTitle(QStringLiteral("系统升级"));
    auto *title = new QLabel(QStringLiteral("发现新版本 %1（当前版本 %2）。").arg(info.version, runningVersion), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    m_status = new QLabel(QStringLiteral("下载后的升级文件保存在程序目录的 upgrade 文件夹中，请退出程序后安装。"), this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    const DialogButtons buttons = AddDialogButtons(this, layout, QStringLiteral("下载"), QStringLiteral("btnDownload"),
                                                   QStringLiteral("btnClose"), QStringLiteral("关闭"));
    m_download = buttons.accept;
    connect(m_download, &QPushButton::clicked, this, &TFrm_upgrade::startDownload);
    resize(420, 160);
}

bool TFrm_upgrade::startDownload()
{
    if (m_downloader)
        return false;
    m_downloader = new UpgradeDownloader(this);
    connect(m_downloader, &UpgradeDownloader::progress, this, [this](qint64 received, qint64 total) {
        // Without a known total there is no percentage to show, and zero would be a division by
        // zero; 512 of 2048 bytes gives 25.
        if (total > 0)
            m_progress->setValue(int(received * 100 / total));
    });
    connect(m_downloader, &UpgradeDownloader::finished, this, [this](bool ok, const QString &text) {
        // The handler runs inside the downloader's own signal, so the object may only go once
        // control is back in the event loop.
        m_downloader->deleteLater();
        m_downloader = nullptr;
        if (ok) {
            m_savedPath = text;
            m_progress->setValue(100);
            m_status->setText(QStringLiteral("升级文件已下载并通过校验：%1\n请退出程序后安装。").arg(QDir::toNativeSeparators(text)));
            m_download->setEnabled(false);
        } else {
            m_status->setText(text);
        }
        // Comes last, so that a listener already finds the saved path, the status text and the
        // cleared downloader.
        emit downloadFinished(ok);
    });
    if (!m_downloader->start(m_info.archiveUrl, m_folder)) {
        m_downloader->deleteLater();
        m_downloader = nullptr;
        m_status->setText(QStringLiteral("升级地址无效，无法下载。"));
        return false;
    }
    m_status->setText(QStringLiteral("正在下载升级文件..."));
    return true;
}

QString TFrm_upgrade::statusText() const
{
    return m_status->text();
}

}  // namespace quorin::ui

#include "moc_UpgradeForm.cpp"
