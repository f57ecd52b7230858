// The scan viewer "相关图片资料管理" driven as the clerk does: a double-click on a report list's row
// lists that row's scans of the list's kind and shows the first (a subtotal row refuses), paging, a
// 300 × 200 scan turned and turned back, fit and actual size, "下 载" in the format the extension
// names, a missing file, the program's picture viewer on the picture as read, and network mode
// where a failed download shows its error and no picture, never the scan downloaded before.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "FormDriver.h"
#include "HttpResponder.h"
#include "annualworkbench/forms/ScanViewer.h"
#include "annualworkbench/logic/Scans.h"
#include "assets/common/forms/PictureViewer.h"
#include "core/settings/Settings.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

const QString kScanYear = u"2014"_s;

// A picture whose pixels differ from their neighbours, so a misplaced one shows.
QImage ScanPattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return image;
}

QByteArray EncodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Shown(const ScanViewer &viewer)
{
    return viewer.image_tpgl->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList Listed(const ScanViewer &viewer)
{
    QStringList titles;
    for (int row = 0; row < viewer.DBGrid1->rowCount(); ++row)
        titles << viewer.DBGrid1->item(row, 0)->text();
    return titles;
}

class ScanViewerTest : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        previousDir = ProgramDir();
        SetProgramDir(home.path());
        startForms(db(), session);
        db().execute(u"delete from my_files"_s);
        frame.resize(900, 600);
        grid = new ui::DataGrid(&frame);
        grid->setObjectName(u"DBG_tdsb"_s);
        grid->resize(400, 300);
        model = new ui::RowsGridModel(grid);
        // a detail row, the unit's subtotal row, another detail row
        model->setRows({u"my_guid"_s, u"gdname"_s},
                       {{u"G1"_s, u"办公用地"_s}, {u"XXXXXXX"_s, u"小计"_s}, {u"G2"_s, u"教学用地"_s}});
        grid->setModel(model);
        frame.show();
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(previousDir);
        AnnualWorkbenchDb::TearDown();
    }

    void scan(const QString &kind, const QString &guid, const QString &title, const QString &file)
    {
        db().execute(u"insert into my_files (comid, nd, types, kp_guid, filesname, my_filesname) values (?, ?, ?, ?, ?, ?)"_s,
                     {session.CurUnitCode, kScanYear, kind, guid, title, file});
    }
    // A scan's picture file in the year's folder, scrambled as the units' files are.
    void pictureFile(const QString &name, const QImage &picture)
    {
        QDir(home.path()).mkpath(ScanFolderName(kScanYear));
        QFile file(QDir(home.path()).filePath(ScanFolderName(kScanYear) + u'/' + name + u".jpg"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(UnscrambleScan(EncodedPicture(picture, "JPEG"), ScanSettings::fromSettings().seed));
    }
    // A double-click on the grid's row, as the clerk opens its scans.
    ScanViewer *doubleClickRow(ui::DataGrid *list, int row)
    {
        const QRect cell = list->visualRect(list->model()->index(row, list->columnOf(u"gdname"_s)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        return frame.findChild<ScanViewer *>(u"tool_tpgl_plan"_s);
    }
    void wire()
    {
        OpenScansOnDoubleClick(&frame, &frame, context(), [] { return kScanYear; });
    }
    // Three scans of the land row G1, the first of them a 300 × 200 picture.
    ScanViewer *openThreeScans()
    {
        scan(u"土地"_s, u"G1"_s, u"土地证"_s, u"f1"_s);
        scan(u"土地"_s, u"G1"_s, u"宗地图"_s, u"f2"_s);
        scan(u"土地"_s, u"G1"_s, u"划拨批文"_s, u"f3"_s);
        pictureFile(u"f1"_s, ScanPattern(300, 200));
        pictureFile(u"f2"_s, ScanPattern(40, 30));
        wire();
        return doubleClickRow(grid, 0);
    }

    QTemporaryDir home;
    QString previousDir;
    QWidget frame;
    ui::DataGrid *grid = nullptr;
    ui::RowsGridModel *model = nullptr;
};

}  // namespace

TEST_F(ScanViewerTest, EachListOpensItsRowsScansOfItsKind)
{
    // one scan of every kind on the row G1 and one on G2; each list opens the scans of its own kind
    const QStringList lists = {u"DBG_tdsb"_s,   u"DBG_fwsb"_s,   u"DBG_clsb"_s,   u"DBG_zccz"_s,   u"DBG_dwtz"_s,
                               u"DBG_wxzc"_s,   u"DBG_rjsoft"_s, u"DBG_fwjcjy"_s, u"DBG_qtjcjy"_s, u"DBG_csjcjy"_s};
    for (const QString &name : lists) {
        scan(ScanKindOfGrid(name), u"G1"_s, ScanKindOfGrid(name) + u"证"_s, name);
        scan(ScanKindOfGrid(name), u"G2"_s, u"别的"_s + ScanKindOfGrid(name), name + u"2"_s);
    }
    scan(u"封面信息"_s, u"G1"_s, u"法人证书"_s, u"c1"_s);
    grid->setObjectName(u"DBG_zcfzb"_s);   // a list whose rows have no scans
    QList<ui::DataGrid *> grids = {grid};
    for (const QString &name : lists) {
        auto *list = new ui::DataGrid(&frame);
        list->setObjectName(name);
        list->resize(400, 300);
        list->setModel(model);
        list->show();
        grids << list;
    }
    wire();
    EXPECT_EQ(doubleClickRow(grid, 0), nullptr);
    for (ui::DataGrid *list : std::as_const(grids).mid(1)) {
        const QString kind = ScanKindOfGrid(list->objectName());
        ScanViewer *viewer = doubleClickRow(list, 0);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(Listed(*viewer), QStringList{kind + u"证"_s}) << list->objectName().toStdString();
        viewer = doubleClickRow(list, 2);
        EXPECT_EQ(Listed(*viewer), QStringList{u"别的"_s + kind}) << list->objectName().toStdString();
    }
    // no file lies beside the program for these scans
    EXPECT_EQ(op.messages.size(), 2 * lists.size());
    EXPECT_EQ(op.messages.value(0), u"该扫描件信息已丢失，请删除后重新添加！"_s);
    EXPECT_TRUE(frame.findChild<ScanViewer *>()->image_tpgl->pixmap().isNull());
}

TEST_F(ScanViewerTest, ShowsTheFirstScanPagesAndRefusesASubtotalRow)
{
    ScanViewer *viewer = openThreeScans();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Listed(*viewer), (QStringList{u"土地证"_s, u"宗地图"_s, u"划拨批文"_s}));
    EXPECT_EQ(viewer->DBGrid1->currentRow(), 0);
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), QSize(300, 200));
    EXPECT_TRUE(op.messages.isEmpty());

    click(viewer, "ButtonNext");
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), QSize(40, 30));
    click(viewer, "BLastPage");   // its file is missing
    EXPECT_EQ(viewer->DBGrid1->currentRow(), 2);
    EXPECT_EQ(op.messages, QStringList{u"该扫描件信息已丢失，请删除后重新添加！"_s});
    EXPECT_TRUE(viewer->image_tpgl->pixmap().isNull());
    click(viewer, "ButtonNext");   // stays on the last
    EXPECT_EQ(viewer->DBGrid1->currentRow(), 2);
    click(viewer, "ButtonPrevious");
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), QSize(40, 30));
    click(viewer, "BFirstPage");
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), QSize(300, 200));

    // the subtotal row has no scans: the list and the picture stay
    op.clear();
    doubleClickRow(grid, 1);
    EXPECT_EQ(op.messages, QStringList{u"请选择明细卡片进行查看！"_s});
    EXPECT_EQ(viewer->DBGrid1->rowCount(), 3);
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), QSize(300, 200));

    click(viewer, "Bclose");
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(ScanViewerTest, QuarterTurnsAndTheirWayBack)
{
    ScanViewer *viewer = openThreeScans();
    ASSERT_NE(viewer, nullptr);
    const QImage read = Shown(*viewer);
    ASSERT_EQ(read.size(), QSize(300, 200));
    click(viewer, "Bit_imageyx");
    EXPECT_EQ(Shown(*viewer).size(), QSize(200, 300));
    // clockwise: the top-left corner goes to the top right
    EXPECT_EQ(Shown(*viewer).pixel(199, 0), read.pixel(0, 0));
    EXPECT_FALSE(viewer->Pan_tpzh->isVisible());
    for (int i = 0; i < 3; ++i)
        click(viewer, "Bit_imageyx");
    EXPECT_EQ(Shown(*viewer), read) << "four turns give the picture back";
    click(viewer, "Bit_imagezx");
    EXPECT_EQ(Shown(*viewer).size(), QSize(200, 300));
    EXPECT_EQ(Shown(*viewer).pixel(0, 299), read.pixel(0, 0));
    click(viewer, "Bit_imageyx");
    EXPECT_EQ(Shown(*viewer), read) << "a turn each way gives the picture back";

    // the program's viewer shows the picture as it was read, unturned
    click(viewer, "Bit_imageyx");
    QTest::mouseDClick(viewer->image_tpgl, Qt::LeftButton);
    auto *pictureViewer = viewer->findChild<assets::PictureViewer *>(u"PictureViewer"_s);
    ASSERT_NE(pictureViewer, nullptr);
    EXPECT_EQ(pictureViewer->Image->pixmap().size(), QSize(300, 200));
    EXPECT_TRUE(pictureViewer->file().startsWith(QDir::temp().path()));
    EXPECT_EQ(QFileInfo(pictureViewer->file()).fileName(), u"f1.png"_s);
}

TEST_F(ScanViewerTest, FitsTheWindowOrShowsItsOwnSize)
{
    ScanViewer *viewer = openThreeScans();
    ASSERT_NE(viewer, nullptr);
    const QSize box = viewer->ScrollBox2->viewport()->size();
    EXPECT_EQ(viewer->image_tpgl->size(), box) << "fit: stretched over the box";
    click(viewer, "Bit_imagezsy");
    EXPECT_EQ(viewer->image_tpgl->size(), QSize(300, 200));
    click(viewer, "Bit_imageyx");
    EXPECT_EQ(viewer->image_tpgl->size(), QSize(200, 300));
    click(viewer, "Bit_imagezsy");
    EXPECT_EQ(viewer->image_tpgl->size(), viewer->ScrollBox2->viewport()->size());
    viewer->resize(viewer->size() + QSize(60, 40));
    QApplication::processEvents();
    EXPECT_EQ(viewer->image_tpgl->size(), viewer->ScrollBox2->viewport()->size()) << "fit follows the window";
}

TEST_F(ScanViewerTest, SavesThePictureShownInTheFormatOfItsExtension)
{
    ScanViewer *viewer = openThreeScans();
    ASSERT_NE(viewer, nullptr);
    click(viewer, "Bit_imageyx");
    QTemporaryDir out;
    const QString previousRegistry = RegistryFile();
    SetRegistryFile(out.filePath(u"registry.ini"_s));
    struct Case {
        QString name;
        QByteArray format;
    };
    for (const Case &c : {Case{u"土地证.jpg"_s, "jpeg"}, Case{u"土地证.png"_s, "png"}, Case{u"土地证.bmp"_s, "bmp"}}) {
        op.clear();
        const QString path = out.filePath(c.name);
        QString proposed;
        QTimer::singleShot(0, [path, &proposed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        click(viewer, "BitBtn16");
        EXPECT_EQ(QFileInfo(proposed).fileName(), u"土地证.jpg"_s);
        EXPECT_EQ(op.messages, QStringList{u"图片导出完成！"_s});
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format) << c.name.toStdString();
        EXPECT_EQ(reader.size(), QSize(200, 300)) << "the picture as shown, turned";
    }
    SetRegistryFile(previousRegistry);
}

TEST_F(ScanViewerTest, AScrambledFileThatIsNoPictureShowsNoiseAndSaysSo)
{
    scan(u"土地"_s, u"G1"_s, u"土地证"_s, u"f1"_s);
    QDir(home.path()).mkpath(ScanFolderName(kScanYear));
    QFile file(QDir(home.path()).filePath(ScanFolderName(kScanYear) + u"/f1.jpg"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(500, 'x'));
    file.close();
    wire();
    ScanViewer *viewer = doubleClickRow(grid, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(op.errors, QStringList{u"扫描件不是有效的图片文件：f1.jpg"_s});
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), viewer->ScrollBox2->viewport()->size());
    // the same file read as plain gives no picture at all
    op.clear();
    viewer->CheckBox2->setChecked(true);
    click(viewer, "BFirstPage");
    EXPECT_EQ(op.errors.size(), 1);
    EXPECT_TRUE(viewer->image_tpgl->pixmap().isNull());
}

TEST_F(ScanViewerTest, AFailedDownloadShowsItsErrorAndNoPicture)
{
    quorin::test::HttpResponder server;
    server.serve(u"/scans/2014/f1.jpg"_s, EncodedPicture(ScanPattern(300, 200), "JPEG"));
    ASSERT_TRUE(WriteIniStr(QString(), u"网络状态"_s, u"state"_s, u"网络"_s));
    ASSERT_TRUE(WriteIniStr(QString(), u"网络状态"_s, u"WEBIP"_s, server.url(u"/scans/"_s).toString()));
    scan(u"土地"_s, u"G1"_s, u"土地证"_s, u"f1"_s);
    scan(u"土地"_s, u"G2"_s, u"宗地图"_s, u"f2"_s);
    // in network mode the local files play no part
    pictureFile(u"f2"_s, ScanPattern(40, 30));
    wire();
    ScanViewer *viewer = doubleClickRow(grid, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();
    EXPECT_EQ(viewer->image_tpgl->pixmap().size(), QSize(300, 200));

    // the other row's scan is not on the server: its error, and not the picture downloaded before
    doubleClickRow(grid, 2);
    EXPECT_EQ(Listed(*viewer), QStringList{u"宗地图"_s});
    ASSERT_EQ(op.errors.size(), 1);
    EXPECT_TRUE(op.errors.at(0).startsWith(u"扫描件下载失败，请检查网络设置："_s)) << op.errors.at(0).toStdString();
    EXPECT_TRUE(viewer->image_tpgl->pixmap().isNull());
    EXPECT_TRUE(viewer->picture().isNull());

    // a fetcher that fails without reaching a server says so the same way
    op.clear();
    viewer->setFetcher([](const QString &url, QByteArray *, QString *error) {
        EXPECT_TRUE(url.endsWith(u"/scans/2014/f1.jpg"_s)) << url.toStdString();
        *error = u"连接超时"_s;
        return false;
    });
    doubleClickRow(grid, 0);
    EXPECT_EQ(op.errors, QStringList{u"扫描件下载失败，请检查网络设置：连接超时"_s});
    EXPECT_TRUE(viewer->image_tpgl->pixmap().isNull());
}

}  // namespace quorin::annualworkbench::test
