#pragma once
// The pictures of a card stored in the database (vrk_tpgl): a list of the card's pictures with
// their names and sizes, and the commands to add, view and delete the chosen one.
//
// The panel (Pan_image) is a frame of its owner's window: its caption is the kind's ("房屋照片列表"),
// the list shows "图片名称" and "大小" of the card's pictures of the current unit, "查  看" (Button13)
// shows the chosen picture in the program's viewer, "新 增" (Button11) adds a file of at most 200
// kilobytes under a name asked for, "删  除" (Button12) deletes the chosen picture without a
// question, and "X" (SpeedButton8) hides the panel. Ima_picture shows the chosen picture. The panel
// can be dragged about its owner by its caption.

#include <QPoint>
#include <functional>
#include <QString>
#include <QWidget>

#include "ui/forms/FormContext.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace quorin::db {
class Database;
}

namespace quorin::assets {

class StoredPicturesPanel : public QWidget {
    Q_OBJECT
public:
    // classify: vrk_tpgl.classify of the register's cards ("房屋").
    StoredPicturesPanel(const ui::FormContext &context, const QString &classify, QWidget *parent = nullptr);

    // The card whose pictures the panel lists; an empty code lists none.
    void setCard(const QString &code, const QString &name);

    QLabel *Caption = nullptr;         // "房屋照片列表"
    QTableWidget *Grid_tp = nullptr;   // "图片名称", "大小"
    QPushButton *Button13 = nullptr;   // "查  看"
    QPushButton *Button11 = nullptr;   // "新 增"
    QPushButton *Button12 = nullptr;   // "删  除"
    QLabel *Ima_picture = nullptr;     // the chosen picture, under "房屋照片"
    QPushButton *SpeedButton8 = nullptr;   // "X"

    // The commands of the buttons; false when nothing was done.
    bool addPicture();
    bool viewPicture();
    bool deletePicture();
    // Lists the card's pictures again; the chosen one stays chosen while it is listed.
    void reload();
    // The id of the chosen picture; 0 when none is chosen.
    int currentPictureId() const;

private:
    ui::FormContext m_context;
    QString m_classify;
    QString m_code;
    QString m_name;

    const db::Database &database() const;
    // Runs a logic call: a refusal is told, a database failure shown as an error; false then.
    bool runPictureCall(const std::function<void()> &call);
    void showChosenPicture();
};

}  // namespace quorin::assets
