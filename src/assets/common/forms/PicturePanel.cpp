#include "assets/common/forms/PicturePanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/common/logic/CardPicture.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

PicturePanel::PicturePanel(const QString &title, const QString &folder, QWidget *owner)
    : QWidget(owner, Qt::Tool), m_folder(folder)
{
    setObjectName(QStringLiteral("Pan_image"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(title, this), 1);
    QPushButton *close = ui::CommandButton(QStringLiteral("SpeedButton8"), QStringLiteral("X"), this);
    top->addWidget(close);
    layout->addLayout(top);
    Ima_picture = new QLabel(this);
    Ima_picture->setObjectName(QStringLiteral("Ima_picture"));
    Ima_picture->setMinimumSize(240, 180);
    Ima_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(Ima_picture, 1);
    hide();
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void PicturePanel::showCard(const QString &number)
{
    const QString file = CardPictureFile(m_folder, number);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QPixmap picture(file);
    if (!picture.isNull())
        Ima_picture->setPixmap(picture);
}

bool PicturePanel::hasPicture() const
{
    return !Ima_picture->pixmap().isNull();
}

}  // namespace quorin::assets
