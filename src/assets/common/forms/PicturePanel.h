#pragma once
// The picture panel of a card editor: a tool window titled after the kind ("设备照片") with the
// card's picture, read from the kind's folder of the program folder as the card's number changes
// (assets::CardPictureFile), and a close button "X" (SpeedButton8).

#include <QString>
#include <QWidget>

class QLabel;

namespace quorin::assets {

class PicturePanel : public QWidget {
    Q_OBJECT
public:
    // title: "设备照片"; folder: the pictures' folder in the program folder ("sbtx").
    PicturePanel(const QString &title, const QString &folder, QWidget *owner);

    QLabel *Ima_picture = nullptr;

    // The picture of the card number, when its file exists; else the one shown stays.
    void showCard(const QString &number);
    bool hasPicture() const;
    // Shows the panel over the top right corner of the room (a part of the editor), no larger
    // than the room: a picture opens inside the form, which neither grows nor leaves the screen.
    void openInside(const QWidget *room);

private:
    QString m_folder;
};

}  // namespace quorin::assets
