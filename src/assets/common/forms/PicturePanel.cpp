/*
 * Shows a card's picture in a separate tool window that starts hidden. showCard only changes the
 * picture and openInside only places and shows the window, so a caller can load first, ask
 * hasPicture and then open. A missing or unreadable file leaves the previous picture standing.
 */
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
    // a large picture is shown smaller rather than growing the panel past the screen
    Ima_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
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
    if (picture.isNull())
        return;
    // Before its first layout the label may be smaller than its minimum, so the minimum counts as
    // the least room. In 240 by 180, a picture of 1200 by 600 becomes 240 by 120; a smaller one is
    // not enlarged.
    const QSize room = Ima_picture->size().expandedTo(Ima_picture->minimumSize());
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Ima_picture->setPixmap(picture);
}

bool PicturePanel::hasPicture() const
{
    return !Ima_picture->pixmap().isNull();
}

void PicturePanel::openInside(const QWidget *room)
{
    // The panel is a window of its own and is moved in screen coordinates, so the room's corner is
    // mapped to them.
    const QRect area(room->mapToGlobal(QPoint(0, 0)), room->size());
    QSize size = sizeHint().expandedTo(minimumSizeHint()).boundedTo(area.size());
    resize(size);
    // the frame a window manager adds is kept inside the room too
    const QSize frame = frameGeometry().size() - geometry().size();
    size = size.boundedTo(area.size() - frame);
    resize(size);
    // right() is the last pixel inside the area: for a room from 100 and 400 wide it is 499, so a
    // panel of 260 with a frame of 10 starts at 229 and ends at 498.
    move(area.right() - size.width() - frame.width(), area.top());
    show();
    raise();
}

}  // namespace quorin::assets

#include "moc_PicturePanel.cpp"
