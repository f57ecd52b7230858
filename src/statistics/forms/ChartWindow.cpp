/*
 * Builds the window around a ClassBarChart and carries its chart to paper and to a bitmap file.
 * The constructor lays out the chart and the control row from a ChartWindowDesign and wires each
 * control to the chart. Derived windows then insert their own widgets into that row by position,
 * so the order in which it is filled matters to them. Printing and saving each have an asking half
 * (printChart, saveChart) and a drawing half without dialogs (printOn, saveBitmap); both drawing
 * halves use the chart's own draw, so they show its current page, shape and colours.
 */
#include "statistics/forms/ChartWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"

namespace quorin::statistics {

ChartWindow::ChartWindow(const ui::FormContext &context, QWidget *parent, const ChartWindowDesign &design)
    : ui::Form(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    auto *layout = new QVBoxLayout(this);
    DBChart1 = new ClassBarChart(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setTitle(design.title);
    // one page holds every bar of a chart that is not paged
    DBChart1->setPointsPerPage(design.barsPerPage > 0 ? design.barsPerPage : 1000000);
    DBChart1->setMinimumSize(640, 400);
    layout->addWidget(DBChart1, 1);

    m_controls = new QHBoxLayout;
    m_controls->addWidget(new QLabel(QStringLiteral("图形格式："), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The entries must stay in the order of ClassBarChart::Shape, because the index chosen is cast
    // straight to that enum: index 0 is Rectangle, 5 is Arrow.
    ComboBox1->addItems({QStringLiteral("Rectangle"), QStringLiteral("Pyramid"), QStringLiteral("InvPyramid"),
                         QStringLiteral("Cilinder"), QStringLiteral("Ellipse"), QStringLiteral("Arrow")});
    ComboBox1->setCurrentIndex(DBChart1->shape());
    m_controls->addWidget(ComboBox1);
    CBRandomBar = new QCheckBox(QStringLiteral("<-- 附机图形"), this);
    CBRandomBar->setObjectName(QStringLiteral("CBRandomBar"));
    m_controls->addWidget(CBRandomBar);
    // Label, shape box and check box are in the row by now, so this is 3: the index just before
    // the stretch, which keeps a window's own options on the left.
    m_ownPlace = m_controls->count();
    m_controls->addStretch(1);
    QList<QPushButton *> buttons;
    if (design.barsPerPage > 0) {
        BFirstPage = ui::CommandButton(QStringLiteral("BFirstPage"), QStringLiteral("第一页(&F)"), this);
        ButtonPrevious = ui::CommandButton(QStringLiteral("ButtonPrevious"), QStringLiteral("前一页(&P)"), this);
        ButtonNext = ui::CommandButton(QStringLiteral("ButtonNext"), QStringLiteral("下一页(&N)"), this);
        BLastPage = ui::CommandButton(QStringLiteral("BLastPage"), QStringLiteral("最末一页(&L)"), this);
        buttons << BFirstPage << ButtonPrevious << ButtonNext << BLastPage;
        connect(BFirstPage, &QPushButton::clicked, this, [this] { DBChart1->showPage(1); });
        // On the first page this asks for page 0, which showPage refuses, so the click changes
        // nothing. The next button relies on the same check at the last page.
        connect(ButtonPrevious, &QPushButton::clicked, this, [this] { DBChart1->showPage(DBChart1->page() - 1); });
        connect(ButtonNext, &QPushButton::clicked, this, [this] { DBChart1->showPage(DBChart1->page() + 1); });
        connect(BLastPage, &QPushButton::clicked, this, [this] { DBChart1->showPage(DBChart1->pageCount()); });
    }
    QPushButton *printButton = ui::CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("打印(&P)"), this);
    QPushButton *save = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("保存(&S)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    // The exit button has to remain the last item of the row: SumsChartForm places its own button
    // by counting back one from the end.
    buttons << printButton << save << exit;
    for (QPushButton *b : buttons)
        m_controls->addWidget(b);
    layout->addLayout(m_controls);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this](int index) { DBChart1->setShape(ClassBarChart::Shape(index)); });
    // The chart keeps the chosen shape while random shapes are on, so switching them off brings
    // back the one the box still shows.
    connect(CBRandomBar, &QCheckBox::toggled, this, [this](bool on) {
        ComboBox1->setEnabled(!on);
        DBChart1->setRandomShapes(on);
    });
    connect(printButton, &QPushButton::clicked, this, &ChartWindow::printChart);
    connect(save, &QPushButton::clicked, this, &ChartWindow::saveChart);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void ChartWindow::printOn(QPrinter &printer) const
{
    // Orientation and document name are set before the painter starts the print job, and the
    // viewport read below then has the landscape measures.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("打印统计图"));
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // For a page of 1000 by 700 the margins are 50 and 35, and the chart gets (1000 - 100) / 2 =
    // 450 by (700 - 70) / 2 = 315.
    const int x = qRound(page.width() * 5 / 100.0);
    const int y = qRound(page.height() * 5 / 100.0);
    DBChart1->draw(painter, QRect(x, y, (page.width() - 2 * x) / 2, (page.height() - 2 * y) / 2));
}

bool ChartWindow::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    // Makes the dialog open with landscape. printOn sets it again, so a different orientation
    // picked in the dialog does not last.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printOn(printer);
    return true;
}

bool ChartWindow::saveBitmap(const QString &path) const
{
    const QSize size = DBChart1->size();
    QImage image(size * 2, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the chart covers just a quarter of them: a chart of
    // 640 by 400 lies in an image of 1280 by 800.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        DBChart1->draw(painter, QRect(QPoint(0, 0), size));
    }
    return image.save(path, "BMP");
}

bool ChartWindow::saveChart()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileKind::Picture;
    request.title = QStringLiteral("保存为（ *.BMP)文件");
    request.filters = QStringLiteral("Bitmap Files (*.bmp)");
    request.suggestedName = m_design.bitmapName;
    QString path = ui::AskSaveFileName(this, request);
    if (path.isEmpty())
        return false;
    // The ending is compared without regard to case: "a.bmp" stays as it is, "a" becomes "a.BMP".
    if (!path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        path += QStringLiteral(".BMP");
    // A failed write returns false like a cancelled dialog, but only after the operator has seen
    // the error.
    if (!saveBitmap(path)) {
        showError(QStringLiteral("无法保存文件：") + path);
        return false;
    }
    inform(ui::SavedFileText(path));
    return true;
}

}  // namespace quorin::statistics

#include "moc_ChartWindow.cpp"
