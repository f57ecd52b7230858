/*
 * Builds a small fixed-size dialog with the program's name, the version taken from QApplication
 * and one button that closes it. ShowAboutBox runs it modally from the stack, so it is freed on
 * return.
 */
#include "ui/common/AboutBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>

namespace quorin::ui {

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("关于..."));
    auto *name = new QLabel(QStringLiteral("资产管理系统"), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont f = name->font();
    // Scaled from the label's own font so it follows the system's size: 10 points become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    name->setFont(f);
    const QString versionText = QApplication::applicationVersion();
    // With no version set the label stays empty, rather than showing the prefix alone.
    auto *version = new QLabel(versionText.isEmpty() ? QString() : QStringLiteral("版本 ") + versionText, this);
    version->setObjectName(QStringLiteral("Version"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name, 0, Qt::AlignCenter);
    layout->addWidget(version, 0, Qt::AlignCenter);
    layout->addWidget(buttons);
    // Comes last because the size hint depends on the texts, the font and the layout set above.
    setFixedSize(sizeHint());
}

void ShowAboutBox(QWidget *parent)
{
    TAboutBox box(parent);
    box.exec();
}

}  // namespace quorin::ui

#include "moc_AboutBox.cpp"
