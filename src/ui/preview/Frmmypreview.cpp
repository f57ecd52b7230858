/*
 * Shows a laid-out report page by page and lets the operator zoom, print, save and open it. The
 * window owns a copy of the document, and the page view paints from a pointer to that copy. Page
 * changes go through setCurrentPage(), which bounds the page, and zoom changes through
 * applyZoom(), which keeps the zoom box in step. A fit mode is remembered and applied again when
 * the scroll area is resized, until a fixed percentage is chosen. One printer object carries the
 * choices from the setup dialog to later prints.
 */
#include "ui/preview/Frmmypreview.h"

#include <QKeyEvent>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "report/ReportPainter.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/OpenerKeyboard.h"

namespace quorin::ui {

namespace {

// Percentages offered in the zoom box. setZoomPercent() bounds its value to 25 to 200, so a step
// outside that range would not take effect unless the bounds move too.
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 175, 200};

// onSave() compares the filter the dialog hands back with these three texts to choose a suffix, so
// the dialog must be given exactly the same strings.
QString reportFilter() { return QStringLiteral("报表文件 (*.qrp)"); }
QString textFilter() { return QStringLiteral("文本文件 (*.txt)"); }
QString pdfFilter() { return QStringLiteral("PDF 文件 (*.pdf)"); }

}  // namespace

// The returned function sets up the printer it is given in place; its result tells only whether to
// go on.
PrinterDialog StandardPrinterDialog()
{
    return [](QPrinter *printer, QWidget *parent, const QString &title) {
        // a printer dialog cannot be answered where nothing is on screen (offscreen test runs)
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return true;
        QPrintDialog dialog(printer, parent);
        dialog.setWindowTitle(title);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                          | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    };
}

// ---------------------------------------------------------------- page view

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRPreview1"));
}

// Stores the pointer without copying, so the document must stay alive as long as the view shows
// it. The page goes back to 0 because the old index may not exist in the new document. The resize
// is explicit since the scroll area leaves the size of its widget to the widget itself.
void ReportPageView::setDocument(const report::LaidOutDocument *document)
{
    m_document = document;
    m_page = 0;
    resize(sizeHint());
    update();
}

// Takes the index as it comes; TFrmmypreview::setCurrentPage() does the bounding.
void ReportPageView::setPage(int page)
{
    m_page = page;
    update();
}

// The limits are wider than those of the zoom box, since a fit to a very small or very large
// window may need a factor outside 25 to 200 percent.
void ReportPageView::setZoom(double zoom)
{
    m_zoom = qBound(0.05, zoom, 8.0);
    resize(sizeHint());
    update();
}

// An inch is 25.4 mm, so at 96 dpi a zoom of 1.0 gives about 3.78 pixels per mm and 0.5 gives
// about 1.89.
double ReportPageView::pixelsPerMm() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

// Without a document an A4 page is assumed. At 96 dpi and zoom 1.0 that is 794 by 1123 pixels, and
// 818 by 1147 with the border of 12 on each side.
QSize ReportPageView::sizeHint() const
{
    const QSizeF page = m_document ? m_document->pageSizeMm : QSizeF(210, 297);
    return (page * pixelsPerMm()).toSize() + QSize(2 * kBorder, 2 * kBorder);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_document)
        return;
    const double k = pixelsPerMm();
    const QRectF page(kBorder, kBorder, m_document->pageSizeMm.width() * k, m_document->pageSizeMm.height() * k);
    // The shadow is painted first, so that the white page covers all of it but a strip of 3 pixels
    // at the right and bottom.
    painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 80));
    painter.fillRect(page, Qt::white);
    report::paintPage(painter, *m_document, m_page, page.topLeft(), k);
}

// ---------------------------------------------------------------- window

TFrmmypreview::TFrmmypreview(const report::LaidOutDocument &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("Frmmypreview"));
    setWindowTitle(QStringLiteral("报表管理"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 760);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Creates the zoom box and the page actions, which applyFit() and updateState() use at the end
    // of this constructor. The handlers touch the view only when triggered, so it may still be
    // missing here.
    buildToolBar(bar);

    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The view was created without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_view);
    m_scroll->installEventFilter(this);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(QStringLiteral("PageStatus"));
    statusBar->addWidget(m_status, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(statusBar);

    // The view gets the window's own copy, not the caller's document, which may go away after the
    // constructor. The document must be set before the page state is read from the view.
    m_view->setDocument(&m_document);
    applyFit();
    updateState();
}

// The window owns the action and the toolbar only shows it, so the members that point to actions
// hold for the window's life.
QAction *TFrmmypreview::addCommand(const QString &objectName, const QString &caption,
                                   const std::function<void()> &handler)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TFrmmypreview::buildToolBar(QToolBar *bar)
{
    QStyle *s = style();
    QAction *open = addCommand(QStringLiteral("actOpen"), QStringLiteral("打开"), [this] { onOpen(); });
    open->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    QAction *save = addCommand(QStringLiteral("actSave"), QStringLiteral("保存"), [this] { onSave(); });
    save->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    bar->addActions({open, save});
    bar->addSeparator();
    bar->addAction(addCommand(QStringLiteral("actWholePage"), QStringLiteral("整页"), [this] { fitWholePage(); }));
    bar->addAction(addCommand(QStringLiteral("actFitWidth"), QStringLiteral("自适应"), [this] { fitWidth(); }));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    for (int percent : kZoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    // The activated signal comes only from a choice by the operator. A signal that also fired on
    // setCurrentIndex() would turn a fit that happens to land on 75 % into a fixed zoom, as
    // applyZoom() sets the index itself.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoomPercent(m_zoomBox->itemData(index).toInt()); });
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    bar->addAction(addCommand(QStringLiteral("actSetup"), QStringLiteral("设置"), [this] { onSetup(); }));
    QAction *print = addCommand(QStringLiteral("actPrint"), QStringLiteral("打印"), [this] { onPrint(); });
    print->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    bar->addAction(print);
    bar->addSeparator();
    m_first = addCommand(QStringLiteral("actFirst"), QStringLiteral("首页"), [this] { onFirst(); });
    m_first->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    m_prior = addCommand(QStringLiteral("actPrior"), QStringLiteral("前一页"), [this] { onPrior(); });
    m_prior->setIcon(s->standardIcon(QStyle::SP_ArrowLeft));
    m_prior->setShortcut(QKeySequence::MoveToPreviousPage);
    m_next = addCommand(QStringLiteral("actNext"), QStringLiteral("后一页"), [this] { onNext(); });
    m_next->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
    m_next->setShortcut(QKeySequence::MoveToNextPage);
    m_last = addCommand(QStringLiteral("actLast"), QStringLiteral("末页"), [this] { onLast(); });
    m_last->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    bar->addActions({m_first, m_prior, m_next, m_last});
    bar->addSeparator();
    QAction *exit = addCommand(QStringLiteral("actExit"), QStringLiteral("退出"), [this] { close(); });
    exit->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    bar->addAction(exit);
}

// The returned pointer is valid only until the window is closed, since closing deletes it. The
// window works on its own copy, so the caller's document need not outlive the call.
TFrmmypreview *TFrmmypreview::showPreview(const report::LaidOutDocument &document, QWidget *parent)
{
    auto *window = new TFrmmypreview(document, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // the preview lies over the window that asked for it and takes the keyboard; an Escape that
    // still reaches that window (no window manager hands the new window the focus) closes the
    // preview, not the window under it
    ui::TakeKeyboardFromOpener(window, [window] { window->close(); });
    return window;
}

// The window lives on the stack here, so it must not get the delete-on-close attribute that
// showPreview() sets.
int TFrmmypreview::execPreview(const report::LaidOutDocument &document, QWidget *parent)
{
    TFrmmypreview window(document, parent);
    return window.exec();
}

// The copy keeps its address, yet the view must be told again: it has to return to the first page
// and take the new page size. The zoom is fitted anew for that size, unless a fixed percentage was
// chosen, which stays.
void TFrmmypreview::setDocument(const report::LaidOutDocument &document)
{
    m_document = document;
    m_view->setDocument(&m_document);
    applyFit();
    updateState();
}

int TFrmmypreview::currentPage() const
{
    return m_view->page();
}

// Bounds the index so that callers may step past either end: with 3 pages, -1 becomes 0 and 7
// becomes 2. With no pages the upper bound is held at 0. The new page is shown from its top.
void TFrmmypreview::setCurrentPage(int page)
{
    m_view->setPage(qBound(0, page, qMax(0, m_document.pageCount() - 1)));
    m_scroll->verticalScrollBar()->setValue(0);
    updateState();
}

QString TFrmmypreview::statusText() const
{
    return m_status->text();
}

void TFrmmypreview::updateState()
{
    const int count = m_document.pageCount();
    // Counted from 1 for the operator, and 0 for an empty document. With 0 of 0 all four
    // comparisons below fail and the page buttons are disabled; on page 1 of 3 only the forward
    // ones are enabled.
    const int page = count > 0 ? currentPage() + 1 : 0;
    m_status->setText(QStringLiteral(" 第.%1.页  总.%2.页").arg(page).arg(count));
    m_first->setEnabled(page > 1);
    m_prior->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
}

double TFrmmypreview::zoom() const
{
    return m_view->zoom();
}

// Leaves m_fit alone, so that it serves both the fits and the fixed percentages. A zoom that is no
// step leaves the box blank: 0.87 gives 87, findData() returns -1 and nothing is selected, while
// 0.75 selects the entry 75 %.
void TFrmmypreview::applyZoom(double zoom)
{
    m_view->setZoom(zoom);
    const int percent = qRound(zoom * 100);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(percent));
}

// Computes the zoom for the remembered fit from the current size of the scroll area. With room for
// 952 by 700 pixels and a page of 794 by 1123 at full size, the width fit gives about 1.20 and the
// whole page about 0.62, the smaller of the two ratios.
void TFrmmypreview::applyFit()
{
    if (m_fit == Fit::None)
        return;
    // measured on the scroll area, not its viewport, so scroll bars coming and going do not refit;
    // a page fitted to the width is taller than the view and always gets the vertical bar
    const int frame = 2 * m_scroll->frameWidth() + 2 * ReportPageView::kBorder;
    const int bar = m_fit == Fit::Width ? m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const QSize room = m_scroll->size() - QSize(frame + bar, frame);
    const double atFull = m_view->logicalDpiX() / 25.4;   // pixels per mm at 100 %
    const QSizeF page = m_document.pageSizeMm * atFull;
    // An empty page would mean a division by zero below, and a window smaller than its borders a
    // zoom of zero or less; the last zoom is kept instead.
    if (page.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return;
    const double byWidth = room.width() / page.width();
    applyZoom(m_fit == Fit::Width ? byWidth : qMin(byWidth, room.height() / page.height()));
}

// The mode is stored before fitting, because applyFit() reads it and later resizes repeat it.
void TFrmmypreview::fitWholePage()
{
    m_fit = Fit::WholePage;
    applyFit();
}

void TFrmmypreview::fitWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

// Ends the fit mode, otherwise the next resize would replace the chosen percentage.
void TFrmmypreview::setZoomPercent(int percent)
{
    m_fit = Fit::None;
    applyZoom(qBound(25, percent, 200) / 100.0);
}

// The event is only observed and passed on, so the scroll area still lays itself out for the new
// size.
bool TFrmmypreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize)
        applyFit();
    return QDialog::eventFilter(watched, event);
}

// Loads into a local document first, so a file that cannot be read leaves the shown pages, the
// current page and the zoom as they were.
bool TFrmmypreview::openFile(const QString &path, QString *error)
{
    report::LaidOutDocument loaded;
    if (!report::LaidOutDocument::load(path, &loaded, error))
        return false;
    setDocument(loaded);
    return true;
}

bool TFrmmypreview::saveFile(const QString &path, QString *error)
{
    // Lower-cased, so that "A.PDF" is saved as PDF too; only the part after the last dot counts.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return m_document.saveText(path, error);
    if (suffix == QLatin1String("pdf"))
        return report::printToPdf(m_document, path, error);
    return m_document.save(path, error);
}

// May destroy the old printer and put another in its place, so call it for each use and do not
// keep the pointer. Only the settings copied here survive the exchange; a further choice that
// should last has to be added to the list.
QPrinter *TFrmmypreview::printer()
{
    // A printer that failed to start stays "active" and refuses every later choice ("Cannot be
    // changed while printer is active"): the choices move to a fresh one.
    if (m_printer->printerState() != QPrinter::Idle) {
        auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
        fresh->setOutputFormat(m_printer->outputFormat());
        // setPrinterName() also switches the output format: an empty name selects PDF and a valid
        // one the native format. The name is therefore carried over only where it leaves the
        // format as copied.
        if (m_printer->outputFormat() == QPrinter::NativeFormat && !m_printer->printerName().isEmpty())
            fresh->setPrinterName(m_printer->printerName());
        fresh->setOutputFileName(m_printer->outputFileName());
        fresh->setCopyCount(m_printer->copyCount());
        fresh->setCollateCopies(m_printer->collateCopies());
        fresh->setDuplex(m_printer->duplex());
        fresh->setColorMode(m_printer->colorMode());
        fresh->setPrintRange(m_printer->printRange());
        fresh->setPageRanges(m_printer->pageRanges());
        m_printer = std::move(fresh);
    }
    return m_printer.get();
}

bool TFrmmypreview::printDocument(QString *error)
{
    return report::print(m_document, printer(), error);
}

// With an empty dialog function it prints at once, without asking. A cancel leaves the error text
// untouched, and onPrint() relies on that to tell it from a failed print.
bool TFrmmypreview::askAndPrint(QString *error)
{
    if (m_printerDialog && !m_printerDialog(printer(), this, QStringLiteral("打印")))
        return false;
    return printDocument(error);
}

void TFrmmypreview::showError(const QString &text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

void TFrmmypreview::onOpen()
{
    const QString path = AskOpenFileName(this, {FileKind::Report, QStringLiteral("打开"), reportFilter()});
    QString error;
    if (!path.isEmpty() && !openFile(path, &error))
        showError(error);
}

void TFrmmypreview::onSave()
{
    QString filter = reportFilter();
    QString path = AskSaveFileName(this,
                                   {FileKind::Report, QStringLiteral("保存"),
                                    QStringList{reportFilter(), textFilter(), pdfFilter()}.join(QStringLiteral(";;")),
                                    m_document.title},
                                   &filter);
    if (path.isEmpty())
        return;
    // A suffix in the name wins over the chosen filter, as saveFile() goes by the suffix alone.
    // "list" with the PDF filter becomes "list.pdf", while "list.txt" is saved as text under any
    // filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == textFilter() ? QStringLiteral(".txt")
                                       : (filter == pdfFilter() ? QStringLiteral(".pdf") : QStringLiteral(".qrp"));
    QString error;
    if (saveFile(path, &error))
        Inform(this, SavedFileText(path));
    else
        showError(error);
}

// The dialog's result is not needed: what was accepted is already in the printer and applies to
// the next print.
void TFrmmypreview::onSetup()
{
    if (m_printerDialog)
        m_printerDialog(printer(), this, QStringLiteral("设置"));
}

void TFrmmypreview::onPrint()
{
    QString error;
    if (!askAndPrint(&error) && !error.isEmpty())
        showError(error);
}

// None of these four checks the range; setCurrentPage() does. For an empty document onLast()
// passes -1, which ends as 0.
void TFrmmypreview::onFirst() { setCurrentPage(0); }
void TFrmmypreview::onPrior() { setCurrentPage(currentPage() - 1); }
void TFrmmypreview::onNext() { setCurrentPage(currentPage() + 1); }
void TFrmmypreview::onLast() { setCurrentPage(m_document.pageCount() - 1); }

}  // namespace quorin::ui

#include "moc_Frmmypreview.cpp"
