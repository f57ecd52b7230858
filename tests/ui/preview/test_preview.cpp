// The shared preview window, offscreen: its parts by object name, paging and the status text,
// zoom, saving and opening pages, printing, and its two ways of being shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPageRanges>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "QtPrint.h"
#include "report/LayoutEngine.h"
#include "ui/preview/Frmmypreview.h"

using namespace quorin::report;
using quorin::ui::ReportPageView;
using quorin::ui::TFrmmypreview;

namespace {

// Three pages: one 250 mm row each.
LaidOutDocument threePages()
{
    // Two rows would need 500 mm, more than a page holds, so each of the three rows starts a new
    // page.
    ReportLayout layout;
    layout.name = QStringLiteral("设备附件清单");
    layout.detail.height = 250;
    layout.detail.add(Element::dbField(QRectF(0, 0, 100, 10), QStringLiteral("code")));
    layout.pageFooter.height = 8;
    // {page} is replaced by the number of each page, which the test of the text file later looks
    // for.
    layout.pageFooter.add(Element::label(QRectF(0, 0, 100, 8), QStringLiteral("第 {page} 页")));
    ReportTable rows({QStringLiteral("code")}, {{QStringLiteral("F1")}, {QStringLiteral("F2")}, {QStringLiteral("F3")}});
    return layoutReport(layout, rows);
}

// Gives null for an unknown name, and the tests use the result unchecked. The names they use are
// all asserted in the first test.
QAction *action(const QWidget &window, const char *name)
{
    return window.findChild<QAction *>(QString::fromLatin1(name));
}

}  // namespace

TEST(Preview, PartsAreFoundByNameWithTheirCaptions)
{
    TFrmmypreview window(threePages());
    EXPECT_EQ(window.objectName(), QStringLiteral("Frmmypreview"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("报表管理"));
    ASSERT_TRUE(window.findChild<ReportPageView *>(QStringLiteral("QRPreview1")));
    ASSERT_TRUE(window.findChild<QComboBox *>(QStringLiteral("ZoomBox")));
    const QList<std::pair<const char *, QString>> captions{
        {"actOpen", "打开"},   {"actSave", "保存"},    {"actWholePage", "整页"}, {"actFitWidth", "自适应"},
        {"actSetup", "设置"},  {"actPrint", "打印"},   {"actFirst", "首页"},     {"actPrior", "前一页"},
        {"actNext", "后一页"}, {"actLast", "末页"},    {"actExit", "退出"}};
    for (const auto &[name, caption] : captions) {
        QAction *a = action(window, name);
        // Stops at the first missing command, as the next line reads through the pointer.
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), caption);
    }
    const QComboBox *zoom = window.findChild<QComboBox *>(QStringLiteral("ZoomBox"));
    // The first and last entries are the ends of the zoom range; the zoom test shows that a larger
    // figure is cut to the upper one.
    EXPECT_EQ(zoom->itemText(0), QStringLiteral("25%"));
    EXPECT_EQ(zoom->itemText(zoom->count() - 1), QStringLiteral("200%"));
}

TEST(Preview, PagesForwardAndBackAndKeepsTheStatusText)
{
    TFrmmypreview window(threePages());
    window.show();
    EXPECT_EQ(window.statusText(), QStringLiteral(" 第.1.页  总.3.页"));
    EXPECT_FALSE(action(window, "actPrior")->isEnabled());

    action(window, "actNext")->trigger();
    EXPECT_EQ(window.statusText(), QStringLiteral(" 第.2.页  总.3.页"));
    // Pages count from 0 in page() and currentPage() but from 1 in the status text, so page 1 here
    // is the second page.
    EXPECT_EQ(window.findChild<ReportPageView *>(QStringLiteral("QRPreview1"))->page(), 1);
    action(window, "actLast")->trigger();
    EXPECT_EQ(window.statusText(), QStringLiteral(" 第.3.页  总.3.页"));
    EXPECT_FALSE(action(window, "actNext")->isEnabled());
    action(window, "actNext")->trigger();   // a disabled command does nothing
    EXPECT_EQ(window.currentPage(), 2);
    action(window, "actPrior")->trigger();
    EXPECT_EQ(window.statusText(), QStringLiteral(" 第.2.页  总.3.页"));
    action(window, "actFirst")->trigger();
    EXPECT_EQ(window.statusText(), QStringLiteral(" 第.1.页  总.3.页"));

    // Without pages the status shows 0 of 0, not a first page that does not exist.
    TFrmmypreview empty{LaidOutDocument()};
    EXPECT_EQ(empty.statusText(), QStringLiteral(" 第.0.页  总.0.页"));
}

TEST(Preview, ZoomsByTheBoxAndFitsThePage)
{
    TFrmmypreview window(threePages());
    window.resize(900, 700);
    window.show();
    // Lets the pending show and resize events take effect, since the fitting commands depend on
    // the window's real size.
    QApplication::processEvents();
    ReportPageView *view = window.findChild<ReportPageView *>(QStringLiteral("QRPreview1"));

    window.setZoomPercent(50);
    const QSize half = view->size();
    window.setZoomPercent(200);
    // The page grows four times from 50% to 200%, but the border on each side keeps its width, so
    // it is taken off before comparing. The 4 pixels allow for rounding, which the factor
    // enlarges.
    EXPECT_NEAR(view->width() - 2 * ReportPageView::kBorder, 4 * (half.width() - 2 * ReportPageView::kBorder), 4);
    // 500 is beyond the range and is cut to 200%; zoom() gives the factor, 2.0, and not the
    // percentage.
    window.setZoomPercent(500);
    EXPECT_DOUBLE_EQ(window.zoom(), 2.0);

    action(window, "actWholePage")->trigger();
    EXPECT_LE(view->height(), 700);
    action(window, "actFitWidth")->trigger();
    EXPECT_LE(view->width(), 900);
    // Fitting the width of an upright page makes the view taller than wide.
    EXPECT_GT(view->height(), view->width());
    // a page is painted without complaint at any of these sizes
    EXPECT_FALSE(view->grab().isNull());
}

TEST(Preview, SavesAndOpensPagesTextAndPdf)
{
    QTemporaryDir dir;
    TFrmmypreview window(threePages());
    QString error;
    // The ending of the name picks the format, and the capitals in "a.PDF" show that case does not
    // matter.
    ASSERT_TRUE(window.saveFile(dir.filePath(QStringLiteral("a.qrp")), &error)) << error.toStdString();
    ASSERT_TRUE(window.saveFile(dir.filePath(QStringLiteral("a.txt")), &error));
    ASSERT_TRUE(window.saveFile(dir.filePath(QStringLiteral("a.PDF")), &error));
    QFile pdf(dir.filePath(QStringLiteral("a.PDF")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so a text or page file under that name would
    // be noticed.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    QFile text(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The last page's footer shows that the text file holds the whole document and not just the
    // page on view.
    EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains(QStringLiteral("第 3 页")));

    TFrmmypreview other{LaidOutDocument()};
    ASSERT_TRUE(other.openFile(dir.filePath(QStringLiteral("a.qrp")), &error));
    EXPECT_EQ(other.document().allTexts(), window.document().allTexts());
    EXPECT_EQ(other.statusText(), QStringLiteral(" 第.1.页  总.3.页"));
    // Text is an export only and cannot be read back. The refusal must leave the document opened
    // before in place, hence the three pages checked next.
    EXPECT_FALSE(other.openFile(dir.filePath(QStringLiteral("a.txt")), &error));
    EXPECT_EQ(other.document().pageCount(), 3);
}

TEST(Preview, PrintsToThePrinterItHolds)
{
    QTemporaryDir dir;
    TFrmmypreview window(threePages());
    // The window prints to the printer object it holds, so pointing that at a PDF file lets the
    // test run without a real printer.
    window.printer()->setOutputFormat(QPrinter::PdfFormat);
    window.printer()->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    action(window, "actSetup")->trigger();   // no dialog offscreen
    action(window, "actPrint")->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("printed.pdf"))));
}

// "打印" asks for the printer, copies and pages first; a print that failed for want of a printer
// leaves "设置" working: a PDF chosen there is printed without reopening the preview.
TEST(Preview, PrintAsksFirstAndAfterAFailureAChoiceInSetupTakesEffect)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    TFrmmypreview window(threePages());
    // No printer has this name, so the first attempt to print has to fail.
    window.printer()->setPrinterName(QStringLiteral("没有这台打印机"));
    QStringList asked;
    // Stands in for the printer dialog. The title tells which command asks, and the returned true
    // counts as accepted. It keeps references to `asked` and `pdf`, which must live as long as it
    // may be called.
    window.setPrinterDialog([&](QPrinter *printer, QWidget *, const QString &title) {
        asked << title;
        // Only the setup command changes the printer; "打印" accepts it as it stands.
        if (title == QStringLiteral("设置")) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            // Page numbers in a range count from 1, so this chooses the second page.
            printer->setPageRanges([] { QPageRanges r; r.addPage(2); return r; }());
        }
        return true;
    });
    QString error;
    // The dialog is accepted but the printer is missing, so this is a failure with a message,
    // unlike the cancelled case below.
    EXPECT_FALSE(window.askAndPrint(&error));
    EXPECT_FALSE(error.isEmpty());
    action(window, "actSetup")->trigger();
    action(window, "actPrint")->trigger();
    // One entry each for askAndPrint(), the setup command and the print command, which shows that
    // the print command also asks first.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("打印"), QStringLiteral("设置"), QStringLiteral("打印")}));
    ASSERT_TRUE(QFile::exists(pdf));

    // cancelled: nothing printed, nothing to report
    window.setPrinterDialog([](QPrinter *, QWidget *, const QString &) { return false; });
    // The printer is still set to this file, so with the old one removed, a file found afterwards
    // could only come from a new print.
    QFile::remove(pdf);
    error.clear();
    EXPECT_FALSE(window.askAndPrint(&error));
    // False with an empty message means cancelled, false with a text means failed; a caller tells
    // them apart by this.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(Preview, ShowDoesNotWaitAndFreesItselfWhenClosed)
{
    // The window frees itself, so the test holds it through a QPointer and must not delete it.
    QPointer<TFrmmypreview> window = TFrmmypreview::showPreview(threePages());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    action(*window, "actExit")->trigger();
    // Closing only queues the deletion, and no event loop runs here to carry it out, so the event
    // is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A preview shown over the window that asked for it takes the keyboard: one Escape closes the
// preview, and the window under it stays until the next.
TEST(Preview, EscapeClosesThePreviewAloneNotTheWindowUnderIt)
{
    QDialog owner;
    owner.resize(400, 300);
    owner.show();
    QApplication::setActiveWindow(&owner);
    // The owner must really be active first; otherwise finding the preview active later would not
    // show that it took the keyboard over.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QPointer<TFrmmypreview> window = TFrmmypreview::showPreview(threePages(), &owner);
    ASSERT_TRUE(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window.data());
    // the Escape that still reaches the window under it (no window manager gave the preview the
    // keyboard) closes the preview alone too
    QTest::keyClick(&owner, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(owner.isVisible());
    // With the preview gone, Escape has its usual effect on a dialog and closes the owner.
    QTest::keyClick(&owner, Qt::Key_Escape);
    EXPECT_FALSE(owner.isVisible());
}

TEST(Preview, ExecReturnsWhenTheWindowCloses)
{
    bool sawModalWindow = false;
    // execPreview() blocks until the window closes, so the step that closes it is queued first and
    // runs inside its event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // The window is created inside execPreview() and no pointer to it comes out, so it is
            // looked for among the top-level windows.
            if (auto *window = qobject_cast<TFrmmypreview *>(top); window && window->isVisible()) {
                // Read before the exit command, since a closed window no longer shows how it was
                // run.
                sawModalWindow = window->isModal();
                action(*window, "actExit")->trigger();
            }
        }
    });
    TFrmmypreview::execPreview(threePages());
    // Also fails when the timer found no visible preview at all.
    EXPECT_TRUE(sawModalWindow);
}
