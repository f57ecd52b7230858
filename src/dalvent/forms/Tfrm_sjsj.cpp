/*
 * Offers two ways of adding columns to the main database: a fixed set, or the set taken from a
 * downloaded upgrade file. The constructor builds the controls and connects each button to its
 * slot. The folder field links the two steps of the file upgrade: the file chooser fills it, and
 * the upgrade reads it back when its button is clicked. Both upgrades work on db() inside run(),
 * and the completion message depends on what run() returns.
 */
#include "dalvent/forms/Tfrm_sjsj.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvent/logic/ColumnUpgrade.h"
#include "dalvent/logic/DalventSettings.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

Tfrm_sjsj::Tfrm_sjsj(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(u"frm_sjsj"_s);
    setWindowTitle(u"数据库升级"_s);
    auto *layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(u"请登陆该网站下载数据升级程序："_s, this));
    downloadAddress = ui::NamedLineEdit("downloadAddress", this);
    downloadAddress->setText(DownloadHost() + u"/xavrkdown/16shujusj/sjsj.rar"_s);
    downloadAddress->setReadOnly(true);   // shown to be copied, never typed over
    downloadAddress->setStyleSheet(u"color: red; font-weight: bold"_s);
    layout->addWidget(downloadAddress);

    layout->addWidget(new QLabel(u"升级文件路径（本机电脑路径）："_s, this));
    auto *folderRow = new QHBoxLayout;
    upgradeFolder = ui::NamedLineEdit("upgradeFolder", this);
    chooseFolder = ui::CommandButton(u"chooseFolder"_s, u"....."_s, this);
    folderRow->addWidget(upgradeFolder, 1);
    folderRow->addWidget(chooseFolder);
    layout->addLayout(folderRow);

    auto *buttons = new QHBoxLayout;
    basicUpgrade = ui::CommandButton(u"basicUpgrade"_s, u"基本数据升级"_s, this);
    fileUpgrade = ui::CommandButton(u"fileUpgrade"_s, u"数据升级(需下载升级文件)"_s, this);
    exitButton = ui::CommandButton(u"exitButton"_s, u"退  出"_s, this);
    buttons->addWidget(basicUpgrade);
    buttons->addWidget(fileUpgrade);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(chooseFolder, &QPushButton::clicked, this, &Tfrm_sjsj::pickUpgradeFile);
    connect(basicUpgrade, &QPushButton::clicked, this, &Tfrm_sjsj::addBasicColumns);
    connect(fileUpgrade, &QPushButton::clicked, this, &Tfrm_sjsj::addColumnsOfFile);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_sjsj::pickUpgradeFile()
{
    const QString file = ui::AskOpenFileName(this, {.kind = ui::FileKind::Database, .title = u"升级文件"_s,
                                                    .filters = u"升级文件 (sjsj.db sjsj.DB);;所有文件 (*)"_s});
    if (!file.isEmpty())
        upgradeFolder->setText(QDir::toNativeSeparators(QFileInfo(file).absolutePath()) + QDir::separator());
}

void Tfrm_sjsj::addBasicColumns()
{
    if (run([this] { AddBasicColumns(db()); }))
        inform(u"数据升级完成！"_s);
}

void Tfrm_sjsj::addColumnsOfFile()
{
    // The field can also be typed into, so its text is taken at the click and blanks at both ends
    // are dropped. An empty folder is not stopped here but passed on to AddColumnsOfFile.
    const QString folder = upgradeFolder->text().trimmed();
    if (run([&] { AddColumnsOfFile(db(), folder); }))
        inform(u"数据库升级完成！"_s);
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_sjsj.cpp"
