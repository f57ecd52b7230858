#pragma once
// The program's own picture viewer: a window showing one image file, scrolled when it is larger
// than the window. The file it shows may live in a temporary folder that the viewer owns and
// removes when it closes, so a picture taken out of the database leaves nothing behind.

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QLabel;

namespace quorin::assets {

class PictureViewer : public QDialog {
    Q_OBJECT
public:
    // Shows the image file under the title; `folder`, when given, is removed with the viewer.
    PictureViewer(const QString &file, const QString &title, std::unique_ptr<QTemporaryDir> folder,
                  QWidget *parent = nullptr);
    ~PictureViewer() override;

    QLabel *Image = nullptr;   // the picture, or the text "无法显示该图片" when the file is no image
    bool showsPicture() const;
    QString file() const { return m_file; }

private:
    QString m_file;
    std::unique_ptr<QTemporaryDir> m_folder;
};

}  // namespace quorin::assets
