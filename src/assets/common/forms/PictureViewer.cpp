/*
 * Decodes one image file while the dialog is being built and shows either the picture or a text in
 * its place. Nothing is read from the file after construction, and every failure, from opening to
 * decoding, ends in the same null pixmap, which picks the text, the window size and the answer of
 * showsPicture.
 */
#include "assets/common/forms/PictureViewer.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "assets/common/logic/StoredPictures.h"
#include "core/data/Refusal.h"
#include "core/util/Compress.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

PictureViewer::PictureViewer(const QString &file, const QString &title, std::unique_ptr<QTemporaryDir> folder,
                             QWidget *parent)
    : QDialog(parent), m_file(file), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("PictureViewer"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    Image = new QLabel(scroll);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    // the file holds a picture read from the database: it is decoded as one, within its bounds
    QPixmap picture;
    QFile in(file);
    // The size is compared before readAll, so a file over the limit is not loaded into memory.
    if (in.open(QIODevice::ReadOnly) && in.size() <= kMaxDecompressedSize) {
        try {
            // A Refusal from the decoder is swallowed below and leaves the pixmap null, so the
            // window still opens, with the text.
            picture = QPixmap::fromImage(DecodeStoredPicture(in.readAll()));
        } catch (const Refusal &) {
        }
    }
    if (picture.isNull())
        Image->setText(QStringLiteral("无法显示该图片"));
    else
        Image->setPixmap(picture);
    scroll->setWidget(Image);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton *close = ui::NamedButton(QStringLiteral("btnClose"), QStringLiteral("关闭"), this);
    row->addWidget(close);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // A picture of 1600 by 600 is cut to 1000 by 600 and the window becomes 1040 by 680; the rest
    // is reached by scrolling.
    resize(picture.isNull() ? QSize(320, 200) : picture.size().boundedTo(QSize(1000, 720)) + QSize(40, 80));
}

PictureViewer::~PictureViewer() = default;

bool PictureViewer::showsPicture() const
{
    return !Image->pixmap().isNull();
}

}  // namespace quorin::assets

#include "moc_PictureViewer.cpp"
