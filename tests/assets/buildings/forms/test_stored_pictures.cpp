// The stored pictures of a building card (vrk_tpgl) through their panel: adding a file of at most
// 200 kilobytes under a name, reading it back byte for byte into the program's viewer, and listing
// and deleting only the pictures of this unit's card.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "Bounded.h"
#include "BuildingsDb.h"
#include "FormDriver.h"
#include "assets/common/forms/PictureViewer.h"
#include "assets/common/forms/StoredPicturesPanel.h"
#include "assets/common/logic/StoredPictures.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/Compress.h"

namespace quorin::buildings::test {

namespace {

using assets::StoredPicturesPanel;

// Fixture joining the buildings database with the form driver, around one panel opened on card
// 20240001. Tests add pictures through the panel as the operator would, or write rows directly
// with storePicture when they need a value or an owner the panel would not give.
class StoredPictures : public BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The database comes first because startForms is handed both it and the session.
        BuildingsDb::SetUp();
        startForms(db(), session);
        context_ = context();
        panel = std::make_unique<StoredPicturesPanel>(context_, QStringLiteral("房屋"));
        panel->show();
        // The card's code and name end up in each picture added, and the list shows that card's
        // pictures.
        panel->setCard(QStringLiteral("20240001"), QStringLiteral("教学楼"));
    }
    void TearDown() override
    {
        // The panel goes before the forms' surroundings are taken down, since it was built on
        // them.
        panel.reset();
        stopForms();
    }

    // Answers the next file dialog with the file; an empty path cancels it.
    static void chooseNextFile(const QString &path)
    {
        // The dialog is modal and holds up the click that opens it, so the answer is queued
        // beforehand and runs inside the dialog's own event loop. Calling this after the click
        // would come too late.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // A failed ASSERT leaves just this lambda, not the test that queued it.
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // QFileDialog's own accept() is protected. Through the base class it can be called,
            // and being virtual it still runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept();
        });
    }

    // A file of this many bytes in the test's folder.
    QString fileOf(qint64 bytes, const QString &name = QStringLiteral("照片.jpg"))
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // a real picture, padded after its end to the size wanted
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(&buffer, "PNG");
        for (qint64 i = data.size(); i < bytes; ++i)
            data.append(char((i * 7919) % 251));
        // Cuts the data when the picture alone is longer than the size asked for, so the file has
        // exactly that many bytes. The file is flushed and closed when it goes out of scope on
        // return.
        file.write(data.left(bytes));
        return path;
    }

    // Adds through the panel's "新 增": the file chosen, then the name typed (none: cancelled).
    // True when a picture was stored.
    bool addThroughPanel(const QString &path, const QStringList &name)
    {
        // Success is judged by the number of rows, not by messages, so a refusal and a cancelled
        // dialog both give false.
        const int before = count(QStringLiteral("vrk_tpgl"));
        chooseNextFile(path);
        // Supplies the answer to the name question. It must be set before the click, which runs
        // the whole exchange.
        op.texts = name;
        FormDriver::click(panel.get(), "Button11");
        return count(QStringLiteral("vrk_tpgl")) > before;
    }

    // Writes a row past the panel's checks, with any unit, code or content. The filename column
    // holds the picture's bytes, not a name, and tpsize is a fixed "1.00" whatever the content.
    static int storePicture(const QString &code, const QString &unit, const QString &name, const QVariant &filename)
    {
        db().execute(QStringLiteral("insert into vrk_tpgl (dwbm,classify,code,name,tpname,tpcaption,tpsize,filename) "
                                    "values (?,'房屋',?,'教学楼',?,?,'1.00',?)"),
                     {unit, code, name, name + QStringLiteral(".jpg"), filename});
        // The row just inserted is taken to have the highest id.
        return db().scalar(QStringLiteral("select max(id) from vrk_tpgl")).toInt();
    }

    // Column 0 of the grid holds the picture's name; the size is in column 1.
    QStringList listedNames() const
    {
        QStringList names;
        for (int row = 0; row < panel->Grid_tp->rowCount(); ++row)
            names << panel->Grid_tp->item(row, 0)->text();
        return names;
    }

    // Selects the row by its name as the operator would. When the name is missing the test is
    // marked failed, but the caller goes on, as ASSERT returns from this method only.
    void choose(const QString &name)
    {
        const int row = int(listedNames().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        panel->Grid_tp->selectRow(row);
    }

    // The folder and the files made in it are removed when the fixture is destroyed.
    QTemporaryDir files;
    ui::FormContext context_;
    std::unique_ptr<StoredPicturesPanel> panel;
};

TEST_F(StoredPictures, APictureOfAtMost200KilobytesIsStoredAndOneByteMoreIsRefused)
{
    EXPECT_EQ(panel->Caption->text(), QStringLiteral("房屋照片列表"));
    // The limit is 200 x 1024 = 204800 bytes and is itself allowed; one byte more is refused. The
    // size is kept as text in kilobytes, so 1536 / 1024 gives "1.50".
    const struct {
        qint64 bytes;
        bool stored;
        const char *size;
    } cases[] = {{204800, true, "200.00"}, {204801, false, ""}, {1536, true, "1.50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        op.clear();
        // Each case starts from an empty table, so the count after it can only be 0 or 1.
        db().execute(QStringLiteral("delete from vrk_tpgl"));
        EXPECT_EQ(addThroughPanel(fileOf(c.bytes), {QStringLiteral("正门")}), c.stored);
        EXPECT_EQ(count(QStringLiteral("vrk_tpgl")), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
            // A single question is asked, for the name, and success brings no message.
            EXPECT_EQ(op.questions, QStringList{QStringLiteral("请输入图片名称：")});
            EXPECT_EQ(db().scalar(QStringLiteral("select tpsize from vrk_tpgl")).toString(), QString::fromLatin1(c.size));
        } else {
            // refused before the name is asked
            EXPECT_EQ(op.messages, QStringList{QStringLiteral("要添加的图片不能大于200K,不然将导致软件负荷够大！")});
            EXPECT_TRUE(op.questions.isEmpty());
        }
    }
}

TEST_F(StoredPictures, NothingIsStoredWithoutANameOrWhenTheOperatorCancels)
{
    const QString file = fileOf(100);
    // Spaces alone count as an empty name. This is told with a message, unlike the two
    // cancellations below.
    EXPECT_FALSE(addThroughPanel(file, {QStringLiteral("   ")}));
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("图片名称不能为空！")});

    op.clear();
    EXPECT_FALSE(addThroughPanel(file, {}));   // the name is not given: cancelled
    EXPECT_EQ(op.questions.size(), 1);

    op.clear();
    // The empty path cancels the file dialog. The name is supplied but must never be asked for,
    // hence no question and no message.
    EXPECT_FALSE(addThroughPanel({}, {QStringLiteral("正门")}));
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl")), 0);
}

TEST_F(StoredPictures, AStoredPictureIsReadBackByteForByteAndShownInTheProgramsViewer)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    // The name has a space and Chinese characters on purpose: it must come back unchanged in
    // tpcaption.
    const QString path = files.filePath(QStringLiteral("楼 正面.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();

    ASSERT_TRUE(addThroughPanel(path, {QStringLiteral("正门")}));
    // The table held no pictures before, so this is the row just added.
    const QVariantMap row = db().row(QStringLiteral("select * from vrk_tpgl"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(row.value("classify").toString(), QStringLiteral("房屋"));
    EXPECT_EQ(row.value("code").toString(), QStringLiteral("20240001"));
    EXPECT_EQ(row.value("name").toString(), QStringLiteral("教学楼"));
    EXPECT_EQ(row.value("tpname").toString(), QStringLiteral("正门"));
    EXPECT_EQ(row.value("tpcaption").toString(), QStringLiteral("楼 正面.png"));
    // The size is that of the original file, not of the compressed value in the row.
    EXPECT_EQ(row.value("tpsize").toString(), QString::number(bytes.size() / 1024.0, 'f', 2));
    QByteArray stored;
    // The column holds the picture compressed, so it has to be unfolded before it can be compared
    // with the file.
    ASSERT_TRUE(DecompressStream(row.value("filename").toByteArray(), stored));
    EXPECT_EQ(stored, bytes);

    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("正门")});
    EXPECT_EQ(panel->Grid_tp->item(0, 1)->text(), row.value("tpsize").toString());
    // The picture just added is displayed without being selected by the test.
    EXPECT_FALSE(panel->Ima_picture->pixmap().isNull());

    FormDriver::click(panel.get(), "Button13");
    auto *viewer = panel->findChild<assets::PictureViewer *>(QStringLiteral("PictureViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->showsPicture());
    EXPECT_EQ(viewer->Image->pixmap().size(), QSize(64, 48));
    const QString shown = viewer->file();
    // The viewer works from a copy on disk, which must not land in the program's own folder.
    EXPECT_FALSE(shown.startsWith(ProgramDir())) << shown.toStdString();
    QFile written(shown);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
    // Closed before the viewer is deleted, because Windows does not remove a file that is still
    // open.
    written.close();
    // the copy goes with the viewer
    delete viewer;
    EXPECT_FALSE(QFileInfo::exists(shown));
    // The folder holding the copy has to go as well, not just the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(shown).absolutePath()));
}

TEST_F(StoredPictures, HostileStoredValuesAreRefusedBeforeTheyCostMemory)
{
    // a picture of 5000 x 5000 pixels in three kilobytes: decoded, a pixmap of 100 MB
    QImage big(5000, 5000, QImage::Format_Mono);
    // One bit per pixel and a single value throughout let the PNG shrink to a few kilobytes. At
    // four bytes a pixel the same picture takes 5000 x 5000 x 4 = 100,000,000 bytes.
    big.fill(0);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(big.save(&buffer, "PNG"));
    }
    // Gives back the raster, about 3 MB, which is no longer needed once the PNG exists.
    big = QImage();
    // CompressStream replaces its argument, so it works on a copy; the plain PNG is used again
    // below.
    QByteArray value = png;
    ASSERT_TRUE(CompressStream(value, 3));
    const int id = storePicture(QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("大图"), value);
    // Reading succeeds, since the unfolded bytes are few. The refusal has to come from decoding,
    // where the pixel size matters.
    const assets::StoredPictureFile file = assets::ReadStoredPicture(db(), session.unitScope(), id);
    ASSERT_TRUE(file.hasImage);
    // The lambda turns the outcome into a code for the bounded run. Both checks after it matter:
    // the decoding must be refused, and refused within the bounds.
    const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
        try {
            assets::DecodeStoredPicture(file.bytes, QSize(240, 180));
            return quorin::test::kBoundedRead;
        } catch (const Refusal &) {
            // Only a Refusal counts as the expected outcome; any other exception is not caught
            // here.
            return quorin::test::kBoundedRefused;
        }
    });
    EXPECT_TRUE(run.withinBounds()) << run.describe();
    EXPECT_TRUE(run.refused()) << run.describe();
    // the panel shows nothing for it
    panel->reload();
    choose(QStringLiteral("大图"));
    // The row can be chosen like any other; the refusal just leaves the picture area empty.
    EXPECT_TRUE(panel->Ima_picture->pixmap().isNull());

    // 40 KB that unfold to 40 MB, and a picture with bytes after its stream, are no stored pictures
    QByteArray zeros(40 * 1024 * 1024, '\0');
    ASSERT_TRUE(CompressStream(zeros, 3));
    QByteArray trailing = png;
    ASSERT_TRUE(CompressStream(trailing, 2));
    // Added after compressing, so these bytes lie behind the end of the compressed stream and not
    // inside it.
    trailing += "tail";
    for (const QByteArray &hostile : {zeros, trailing}) {
        const int hostileId = storePicture(QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("坏"), hostile);
        // These two are refused already on reading, before any decoding is tried.
        EXPECT_THROW(assets::ReadStoredPicture(db(), session.unitScope(), hostileId), Refusal);
    }
}

TEST_F(StoredPictures, APictureWithoutAValueIsToldAsNoPicture)
{
    // A typed null variant stores SQL NULL, which differs from an empty value.
    storePicture(QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("空"), QVariant(QMetaType(QMetaType::QByteArray)));
    panel->reload();
    choose(QStringLiteral("空"));
    FormDriver::click(panel.get(), "Button13");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("无图片")});
    // The message replaces the viewer: none is created, not even a hidden one.
    EXPECT_EQ(panel->findChild<assets::PictureViewer *>(), nullptr);
}

TEST_F(StoredPictures, ListAndDeleteActOnTheChosenPictureOfThisUnitsCardOnly)
{
    // These bytes are no image. Listing and deleting need none, as they go by the row and not by
    // its content.
    QByteArray data("picture bytes");
    ASSERT_TRUE(CompressStream(data));
    storePicture(QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("甲"), data);
    const int second = storePicture(QStringLiteral("20240001"), QStringLiteral("U1"), QStringLiteral("乙"), data);
    // This row differs from the listed ones in its card and the next in its unit, so the list must
    // filter on both.
    storePicture(QStringLiteral("20240002"), QStringLiteral("U1"), QStringLiteral("别的卡片"), data);
    storePicture(QStringLiteral("20240001"), QStringLiteral("U2"), QStringLiteral("别的单位"), data);
    panel->reload();
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));

    choose(QStringLiteral("乙"));
    EXPECT_EQ(panel->currentPictureId(), second);
    FormDriver::click(panel.get(), "Button12");
    // The chosen picture is deleted at once, without a confirming question.
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("甲")});
    // Four rows were stored and one is gone. The next check makes sure it was the chosen one.
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl")), 3);
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl"), QStringLiteral("id=?"), {second}), 0);

    // another unit's picture of the same id is not this unit's to delete
    const int others = db().scalar(QStringLiteral("select id from vrk_tpgl where dwbm='U2'")).toInt();
    // The id exists, but the unit scope does not cover its row, so the call returns false and the
    // row stays.
    EXPECT_FALSE(assets::DeleteStoredPicture(db(), session.unitScope(), others));
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl"), QStringLiteral("dwbm='U2'")), 1);

    // a card without pictures: 删除 does nothing
    panel->setCard(QStringLiteral("20249999"), QStringLiteral("新楼"));
    EXPECT_TRUE(listedNames().isEmpty());
    FormDriver::click(panel.get(), "Button12");
    // With no row selected, showing a picture does nothing either, not even the 无图片 message.
    FormDriver::click(panel.get(), "Button13");
    EXPECT_EQ(count(QStringLiteral("vrk_tpgl")), 3);
    // The messages are not cleared during this test, so this covers the earlier clicks too.
    EXPECT_TRUE(op.messages.isEmpty());

    FormDriver::click(panel.get(), "SpeedButton8");
    EXPECT_FALSE(panel->isVisible());
}

// Plain functions on text and numbers, tested without the database or the panel.
TEST(StoredPictureTexts, TheCaptionIsTheFilesNameAndTheSizeHasTwoDecimals)
{
    // Both kinds of path separator end the folder part, and a name without a folder stays whole.
    const struct {
        const char16_t *path;
        const char16_t *caption;
    } captions[] = {{u"C:\\照片\\楼.jpg", u"楼.jpg"}, {u"/home/张三/图片/门.png", u"门.png"}, {u"无目录.gif", u"无目录.gif"}};
    for (const auto &c : captions)
        EXPECT_EQ(assets::StoredPictureCaption(QString::fromUtf16(c.path)), QString::fromUtf16(c.caption));
    // The name has 150 + 4 = 154 characters. The caption keeps the first 100, so the extension is
    // lost.
    const QString longName = QString(150, QChar(u'图')) + QStringLiteral(".jpg");
    EXPECT_EQ(assets::StoredPictureCaption(QStringLiteral("D:\\") + longName), longName.left(100));
    EXPECT_EQ(assets::StoredPictureSizeText(204800), QStringLiteral("200.00"));
    // 1000 / 1024 = 0.9766, rounded to 0.98.
    EXPECT_EQ(assets::StoredPictureSizeText(1000), QStringLiteral("0.98"));
}

}  // namespace

}  // namespace quorin::buildings::test
