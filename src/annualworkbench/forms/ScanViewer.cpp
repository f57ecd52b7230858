/*
 * Shows the scans of a grid row or of a unit's cover in one tool window kept for each owner
 * window. A double click or a caller has the list read from the database, showList() fills the
 * table, and showCurrentScan() fetches the picture by network or from a local file. Two images are
 * held: m_read, the scan as it was read, and m_shown, what is on screen, perhaps turned. Every
 * change of the picture goes through showPicture() and placePicture(), which keep the label, its
 * size and the scroll bars in step.
 */
#include "annualworkbench/forms/ScanViewer.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "assets/common/forms/PictureViewer.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "ui/common/FileDialog.h"
#include "ui/common/RandomBitmap.h"
#include "ui/common/WebXml.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

const QString kViewerName = u"tool_tpgl_plan"_s;
const QString kGuidField = u"my_guid"_s;
// The formats a scan is saved in, by the extension of the file's name.
const QString kSaveFilters = u"JPEG 图片 (*.jpg);;PNG 图片 (*.png);;位图 (*.bmp)"_s;

bool DefaultFetch(const QString &url, QByteArray *body, QString *error)
{
    return ui::FetchUrlBytes(url, body, kScanFileBytes, 30000, error);
}

// The program folder without its trailing separator, as the scans' paths are built on it.
QString ProgramFolder()
{
    return QDir::cleanPath(ProgramDir());
}

}  // namespace

// Builds the window without reading a scan; the lists come later through showList(). The fetch
// function starts as DefaultFetch and is held in a member, so showCurrentScan() doesn't depend on
// how bytes are downloaded.
ScanViewer::ScanViewer(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent), m_fetch(DefaultFetch)
{
    setObjectName(kViewerName);
    setWindowTitle(u"相关图片资料管理"_s);
    setWindowFlag(Qt::Tool);

    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // shown as the window always had them; the workbench neither fills nor reads them
    auto *card = new QFormLayout;
    tp_classify = ui::NamedLineEdit("tp_classify", left);
    tp_code = ui::NamedLineEdit("tp_code", left);
    tp_name = ui::NamedLineEdit("tp_name", left);
    for (QLineEdit *field : {tp_classify, tp_code, tp_name})
        field->setReadOnly(true);
    card->addRow(u"卡片类型："_s, tp_classify);
    card->addRow(u"卡片编号："_s, tp_code);
    card->addRow(u"卡片名称："_s, tp_name);
    add_tpname = ui::NamedComboBox("add_tpname", left, {u"产权证"_s, u"行驶证"_s});
    card->addRow(u"名   称："_s, add_tpname);
    leftLayout->addLayout(card);
    DBGrid1 = new QTableWidget(0, 1, left);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"资料名称"_s});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    leftLayout->addWidget(DBGrid1, 1);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", QString(), left);
    CheckBox2->setToolTip(u"勾选：本地扫描件为未加密的图片文件"_s);
    leftLayout->addWidget(CheckBox2);

    ScrollBox2 = new QScrollArea(splitter);
    ScrollBox2->setObjectName(u"ScrollBox2"_s);
    // The scroll area must not resize the label, since placePicture() sets its size for both
    // views; the label's scaled contents then stretch the pixmap to that size.
    ScrollBox2->setWidgetResizable(false);
    ScrollBox2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image_tpgl = new QLabel;
    image_tpgl->setObjectName(u"image_tpgl"_s);
    image_tpgl->setScaledContents(true);
    image_tpgl->setToolTip(u"双击在图片查看器中打开"_s);
    image_tpgl->installEventFilter(this);
    ScrollBox2->setWidget(image_tpgl);
    // The viewport is watched rather than the scroll area, because its size is the one the fitted
    // picture takes.
    ScrollBox2->viewport()->installEventFilter(this);
    splitter->addWidget(left);
    splitter->addWidget(ScrollBox2);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 700});
    layout->addWidget(splitter, 1);

    auto *buttons = new QHBoxLayout;
    BFirstPage = ui::NamedButton(u"BFirstPage"_s, u"第一张"_s, this);
    ButtonPrevious = ui::NamedButton(u"ButtonPrevious"_s, u"上一张"_s, this);
    ButtonNext = ui::NamedButton(u"ButtonNext"_s, u"下一张"_s, this);
    BLastPage = ui::NamedButton(u"BLastPage"_s, u"最后一张"_s, this);
    Bit_imagezx = ui::NamedButton(u"Bit_imagezx"_s, u"向左旋转"_s, this);
    Bit_imageyx = ui::NamedButton(u"Bit_imageyx"_s, u"向右旋转"_s, this);
    Bit_imagezsy = ui::NamedButton(u"Bit_imagezsy"_s, u"实际大小"_s, this);
    BitBtn16 = ui::NamedButton(u"BitBtn16"_s, u"下 载"_s, this);
    Bclose = ui::NamedButton(u"Bclose"_s, u"关 闭"_s, this);
    for (QPushButton *b : {BFirstPage, ButtonPrevious, ButtonNext, BLastPage, Bit_imagezx, Bit_imageyx, Bit_imagezsy,
                           BitBtn16, Bclose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 4 lies behind the four paging buttons, 0 to 3, so the stretch pushes the turning,
    // size, download and close buttons to the right.
    buttons->insertStretch(4, 1);
    layout->addLayout(buttons);

    // Stands in no layout: turn() places it over the picture and shows it only while it works.
    Pan_tpzh = new QLabel(u"正在旋转图片方向..."_s, this);
    Pan_tpzh->setObjectName(u"Pan_tpzh"_s);
    Pan_tpzh->setAlignment(Qt::AlignCenter);
    Pan_tpzh->setFrameShape(QFrame::Panel);
    Pan_tpzh->setAutoFillBackground(true);
    Pan_tpzh->hide();

    // Reacts to clicks only. Code that moves the current cell, as moveTo() and showList() do, must
    // call showCurrentScan() itself, and so each scan is read once.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this] { showCurrentScan(); });
    connect(BFirstPage, &QPushButton::clicked, this, [this] { moveTo(0); });
    connect(ButtonPrevious, &QPushButton::clicked, this, [this] { moveTo(currentRow() - 1); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { moveTo(currentRow() + 1); });
    connect(BLastPage, &QPushButton::clicked, this, [this] { moveTo(int(m_scans.size()) - 1); });
    connect(Bit_imagezx, &QPushButton::clicked, this, [this] { turn(false); });
    connect(Bit_imageyx, &QPushButton::clicked, this, [this] { turn(true); });
    connect(Bit_imagezsy, &QPushButton::clicked, this, &ScanViewer::toggleView);
    connect(BitBtn16, &QPushButton::clicked, this, &ScanViewer::saveScan);
    // Hiding keeps the window and its list alive, so ScanViewerOf() finds it again at the next
    // opening.
    connect(Bclose, &QPushButton::clicked, this, &QWidget::hide);
    resize(960, 640);
}

// Gives -1 when no row is current, so callers check the range before they index m_scans.
int ScanViewer::currentRow() const
{
    return DBGrid1->currentRow();
}

// The rows of the table and the entries of m_scans must match one to one, as the row number is
// used as the index. An empty list still opens the window, with no current row and no picture.
void ScanViewer::showList(const QList<ScanEntry> &scans, const QString &year)
{
    m_scans = scans;
    m_year = year.trimmed();
    // Going through zero rows drops the old items and the old current cell before the new rows are
    // made.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(scans.size()));
    for (int row = 0; row < scans.size(); ++row)
        DBGrid1->setItem(row, 0, new QTableWidgetItem(scans.at(row).title));
    if (!scans.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // the window lies over the one that opened it, as large as that one
    if (QWidget *owner = parentWidget()) {
        // The viewer is a window of its own, so its position is in screen coordinates. An owner of
        // 1024 by 768 gives a viewer of 1019 by 763.
        move(owner->mapToGlobal(QPoint(0, 0)));
        resize(owner->size() - QSize(5, 5));
    }
    // Shown before the scan is read, because the fitted view and the noise picture take their size
    // from the viewport, which the layout settles when the window appears.
    show();
    raise();
    activateWindow();
    // the first scan of the new list, never a picture of the rows listed before
    showCurrentScan();
}

// The grid's object name decides the kind of scan, and its current row gives the guid. A grid of
// no known kind, without rows or without a current row does nothing, and a failed query leaves the
// list shown before as it is.
void ScanViewer::openRowScans(QAbstractItemView *grid, const QString &year)
{
    const QString kind = grid ? ScanKindOfGrid(grid->objectName()) : QString();
    auto *list = qobject_cast<ui::DataGrid *>(grid);
    if (kind.isEmpty() || !list || !list->model() || list->model()->rowCount() == 0 || list->currentRow() < 0)
        return;
    const QString guid = list->currentValue(kGuidField).toString();
    QList<ScanEntry> scans;
    if (!run([&] { scans = ListRowScans(db(), unitScopeOfVisibleUnits(), year, kind, guid); }))
        return;
    showList(scans, year);
}

// Needs no grid: the year and the unit's code are enough to find the scans of a cover.
void ScanViewer::openCoverScans(const QString &year, const QString &unitCode)
{
    QList<ScanEntry> scans;
    if (!run([&] { scans = ListCoverScans(db(), unitScopeOfVisibleUnits(), year, unitCode); }))
        return;
    showList(scans, year);
}

void ScanViewer::moveTo(int row)
{
    // With an empty list the upper bound below would be -1, under the lower bound 0, which
    // std::clamp does not allow.
    if (m_scans.isEmpty())
        return;
    // Going past an end stays there: with three scans, next on row 2 asks for 3 and gets 2, and
    // previous on row 0 asks for -1 and gets 0.
    DBGrid1->setCurrentCell(std::clamp(row, 0, int(m_scans.size()) - 1), 0);
    showCurrentScan();
}

void ScanViewer::showCurrentScan()
{
    // Both images are emptied first, so that every early return below leaves no picture of the
    // scan shown before.
    m_read = QImage();
    m_readName.clear();
    showPicture(QImage());
    const int row = currentRow();
    if (row < 0 || row >= m_scans.size())
        return;
    const ScanEntry &entry = m_scans.at(row);
    // Read anew for each scan, so a changed setting holds from the next scan on.
    const ScanSettings settings = ScanSettings::fromSettings();
    ScanPicture scan;
    if (settings.network) {
        // a downloaded scan is plain, whatever the local files are
        const QString address = NetworkScanAddress(settings.webBase, m_year, entry.fileName);
        QByteArray body;
        // A bad address, a message from the fetch or a failure without one all end up in this
        // text, which DownloadedScan() receives with the body.
        QString error;
        if (address.isEmpty())
            error = u"扫描件的文件名不正确"_s;
        else if (!m_fetch(address, &body, &error) && error.isEmpty())
            error = u"未能下载"_s;
        scan = DownloadedScan(body, error, entry.title);
    } else {
        const bool plain = CheckBox2->isChecked();
        scan = ReadScanFile(LocalScanPath(ProgramFolder(), m_year, entry.fileName), plain, settings.seed);
        // Noise is drawn only for scrambled files. It goes to m_shown alone; m_read stays null, so
        // a double click does not open it. The error message further down still follows.
        if (!scan.shown() && scan.outcome == ScanPicture::Outcome::NotAPicture && !plain) {
            // bytes that do not unscramble into a picture show as noise, as they always did
            QRandomGenerator generator(settings.seed);
            const QSize box = ScrollBox2->viewport()->size();
            showPicture(ui::MakeRandomBitmap(box.width(), box.height(), generator));
        }
    }
    // A lost scan is told as information, while the other failures below are shown as errors.
    if (scan.outcome == ScanPicture::Outcome::Lost) {
        inform(scan.message);
        return;
    }
    if (!scan.shown()) {
        showError(scan.message);
        return;
    }
    m_read = scan.image;
    m_readName = entry.fileName;
    showPicture(scan.image);
}

// m_shown has to be set before placePicture() runs, as the label's new size is worked out from it.
// A null picture clears the label.
void ScanViewer::showPicture(const QImage &picture)
{
    m_shown = picture;
    if (picture.isNull())
        image_tpgl->clear();
    else
        image_tpgl->setPixmap(QPixmap::fromImage(picture));
    placePicture();
}

void ScanViewer::placePicture()
{
    // fit: stretched over the box, without scroll bars; actual: its own size, the box scrolls
    const bool fit = m_view == ScanView::Fit;
    // The policies come before the resize because scroll bars take room from the viewport, whose
    // size is read last.
    ScrollBox2->setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    ScrollBox2->setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    image_tpgl->resize(ScanViewSize(m_view, m_shown.size(), ScrollBox2->viewport()->size()));
}

// Works on m_shown, so turns add up and a saved file is turned as on screen, while m_read and the
// picture viewer keep the scan as it was read.
void ScanViewer::turn(bool clockwise)
{
    if (m_shown.isNull())
        return;
    // The offsets are half of the label's 240 by 40: a centre at x 500 puts it from 380 to 620.
    Pan_tpzh->setGeometry(ScrollBox2->geometry().center().x() - 120, ScrollBox2->geometry().center().y() - 20, 240, 40);
    Pan_tpzh->raise();
    Pan_tpzh->show();
    // Paints at once; no event loop runs before the label is hidden again, so show() alone would
    // leave it unseen.
    Pan_tpzh->repaint();
    showPicture(TurnPicture(m_shown, clockwise));
    Pan_tpzh->hide();
}

void ScanViewer::toggleView()
{
    m_view = ToggledScanView(m_view);
    // The button names the view that the next click brings, not the present one.
    Bit_imagezsy->setText(m_view == ScanView::Fit ? u"实际大小"_s : u"适合窗口"_s);
    placePicture();
}

void ScanViewer::saveScan()
{
    const int row = currentRow();
    ui::FileDialogRequest request;
    request.kind = ui::FileKind::Picture;
    request.title = u"保存图片"_s;
    request.filters = kSaveFilters;
    // Without a current scan the dialog starts with a pattern instead of a name.
    request.suggestedName = row >= 0 && row < m_scans.size() ? ScanSaveName(m_scans.at(row).title) : u"*.jpg"_s;
    QString filter;
    QString path = ui::AskSaveFileName(this, request, &filter);
    if (path.isEmpty())
        return;
    // a name typed without an extension takes that of the format chosen
    const qsizetype star = filter.indexOf(u"*."_s);
    // For "PNG 图片 (*.png)" the star is at 8 and the bracket at 13, so the 4 characters from 9 on,
    // ".png", are added. A name with an extension keeps it, whichever filter is chosen.
    if (QFileInfo(path).suffix().isEmpty() && star >= 0)
        path += filter.mid(star + 1, filter.indexOf(u')', star) - star - 1);
    if (run([&] { SaveScanPicture(m_shown, path); }))
        inform(ScanSavedText());
}

// Hands the viewer a PNG copy of m_read, so it opens the scan unturned. Nothing happens when no
// scan was read.
void ScanViewer::openInViewer()
{
    if (m_read.isNull())
        return;
    // a folder of its own under the temporary folder, removed when the viewer closes
    auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(u"quorin-scan-XXXXXX"_s));
    // chopped(4) takes off a dot and three letters, so "a.jpg" becomes "a.png"; a name from
    // ScanSaveName() has to end that way.
    const QString file = folder->isValid() ? folder->filePath(ScanSaveName(m_readName).chopped(4) + u".png"_s) : QString();
    if (file.isEmpty() || !m_read.save(file, "PNG")) {
        showError(u"无法在临时文件夹中写入图片：%1"_s.arg(folder->errorString()));
        return;
    }
    const int row = currentRow();
    const QString title = row >= 0 && row < m_scans.size() ? m_scans.at(row).title : m_readName;
    // The folder moves to the viewer, as its destruction removes the file. On the failed path
    // above it is still held here and goes at the return.
    auto *viewer = new assets::PictureViewer(file, title, std::move(folder), this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

// A resize of the viewport refits the picture in the fitted view only, as the actual size does not
// depend on the box, and the event still goes on to the base class. The double click is used up
// here.
bool ScanViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox2->viewport() && event->type() == QEvent::Resize && m_view == ScanView::Fit)
        placePicture();
    if (watched == image_tpgl && event->type() == QEvent::MouseButtonDblClick) {
        openInViewer();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// The viewer is found by the object name its constructor sets, among direct children only. The
// window owns it, and the context counts only when a new viewer is made.
ScanViewer *ScanViewerOf(QWidget *window, const ui::FormContext &context)
{
    auto *viewer = window->findChild<ScanViewer *>(kViewerName, Qt::FindDirectChildrenOnly);
    return viewer ? viewer : new ScanViewer(context, window);
}

// Connects the grids that exist under the area now, so it is called after they are built and once
// for each area; a second call would open the scans twice. The year is asked for at each double
// click.
void OpenScansOnDoubleClick(QWidget *area, QWidget *window, const ui::FormContext &context,
                            std::function<QString()> year)
{
    for (ui::DataGrid *grid : area->findChildren<ui::DataGrid *>()) {
        if (ScanKindOfGrid(grid->objectName()).isEmpty())
            continue;
        // the scan column stands among the frozen columns, a view of its own over the same rows
        for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(grid), static_cast<QAbstractItemView *>(grid->frozenView())})
            if (view)
                QObject::connect(view, &QAbstractItemView::doubleClicked, window, [grid, window, context, year] {
                    // Passes the grid even when its frozen view was clicked, since openRowScans()
                    // needs the grid's name and current row.
                    ScanViewerOf(window, context)->openRowScans(grid, year());
                });
    }
}

}  // namespace quorin::annualworkbench

#include "moc_ScanViewer.cpp"
