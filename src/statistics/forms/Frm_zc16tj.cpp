/*
 * Shows the holdings of a stored eleven-class run as a paged bar chart whose bar shape can be
 * changed, and prints it or saves it as a bitmap. refresh() reads the rows by the run id in the
 * window's arguments and hands them to the chart widget, which keeps the bars, the page and the
 * shape. Screen controls act on that widget directly. Printing and saving call its draw() with
 * another painter, so no second copy of the chart is built.
 */
#include "statistics/forms/Frm_zc16tj.h"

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

#include "statistics/logic/ElevenClassTables.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"

namespace quorin::statistics {

TFrm_zc16tj::TFrm_zc16tj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_zc16tj"));
    setWindowTitle(QStringLiteral("十一类资产比较图"));
    build();
}

void TFrm_zc16tj::build()
{
    auto *layout = new QVBoxLayout(this);
    DBChart1 = new ClassBarChart(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setTitle(QStringLiteral("十一类资产比较图"));
    layout->addWidget(DBChart1, 1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("图形格式："), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position in this list is cast straight to ClassBarChart::Shape further down, so the
    // order has to match that enumeration.
    ComboBox1->addItems({QStringLiteral("Rectangle"), QStringLiteral("Pyramid"), QStringLiteral("InvPyramid"),
                         QStringLiteral("Cilinder"), QStringLiteral("Ellipse"), QStringLiteral("Arrow")});
    // Set before the signal is connected, so taking over the chart's own shape does not call
    // setShape().
    ComboBox1->setCurrentIndex(DBChart1->shape());
    bar->addWidget(ComboBox1);
    CBRandomBar = new QCheckBox(QStringLiteral("<-- 附机图形"), this);
    CBRandomBar->setObjectName(QStringLiteral("CBRandomBar"));
    bar->addWidget(CBRandomBar);
    bar->addStretch(1);
    QPushButton *first = ui::CommandButton(QStringLiteral("BFirstPage"), QStringLiteral("第一页(&F)"), this);
    QPushButton *previous = ui::CommandButton(QStringLiteral("ButtonPrevious"), QStringLiteral("前一页(&P)"), this);
    QPushButton *next = ui::CommandButton(QStringLiteral("ButtonNext"), QStringLiteral("下一页(&N)"), this);
    QPushButton *last = ui::CommandButton(QStringLiteral("BLastPage"), QStringLiteral("最末一页(&L)"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("打印(&P)"), this);
    QPushButton *save = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("保存(&S)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    for (QPushButton *b : {first, previous, next, last, printButton, save, exit})
        bar->addWidget(b);
    layout->addLayout(bar);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this](int index) { DBChart1->setShape(ClassBarChart::Shape(index)); });
    // While random shapes are on, the list is disabled but keeps its index, so the shape last
    // chosen is still the one displayed there when the box is cleared.
    connect(CBRandomBar, &QCheckBox::toggled, this, [this](bool on) {
        ComboBox1->setEnabled(!on);
        DBChart1->setRandomShapes(on);
    });
    connect(first, &QPushButton::clicked, this, [this] { DBChart1->showPage(1); });
    // Pages count from 1. The limits are left to showPage(): on the first page this asks for page
    // 0, and the next button on the last of 3 pages asks for page 4.
    connect(previous, &QPushButton::clicked, this, [this] { DBChart1->showPage(DBChart1->page() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { DBChart1->showPage(DBChart1->page() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { DBChart1->showPage(DBChart1->pageCount()); });
    connect(printButton, &QPushButton::clicked, this, &TFrm_zc16tj::BitBtn2Click);
    connect(save, &QPushButton::clicked, this, &TFrm_zc16tj::BitBtn3Click);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    ui::RefreshWhenShownOrActivated(this, [this] { refresh(); });
    refresh();
}

bool TFrm_zc16tj::refresh()
{
    QList<HoldingsBar> rows;
    const QString runId = args().value(runArgument()).toString();
    // When reading fails the chart keeps its old bars. A missing argument yields an empty run id,
    // which is passed on unchecked.
    if (!run([&] { rows = HoldingsBars(db(), session(), runId); }))
        return false;
    QList<ChartBar> bars;
    // The total row is marked, so the chart can treat it differently from the class rows.
    for (const HoldingsBar &row : rows)
        bars.append({row.name, row.total, row.isTotal});
    DBChart1->setBars(bars);
    return true;
}

void TFrm_zc16tj::printOn(QPrinter &printer) const
{
    // Orientation and document name must be set before the painter is created, because that starts
    // the print job.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("打印统计图"));
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // A margin of 5 percent is left on each side and the chart gets half of the remaining width
    // and height. On a page of 6000 x 4000 the margins are 300 and 200, and the chart takes 2700 x
    // 1800 at the upper left.
    const int x = qRound(page.width() * 5 / 100.0);
    const int y = qRound(page.height() * 5 / 100.0);
    DBChart1->draw(painter, QRect(x, y, (page.width() - 2 * x) / 2, (page.height() - 2 * y) / 2));
}

bool TFrm_zc16tj::BitBtn2Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog so that it opens in landscape. printOn() sets it again, so portrait
    // chosen in the dialog has no effect.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, const_cast<TFrm_zc16tj *>(this));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printOn(printer);
    return true;
}

bool TFrm_zc16tj::saveBitmap(const QString &path) const
{
    const QSize size = DBChart1->size();
    // The image is twice the widget's size each way while the chart is given the widget's own
    // rectangle: a widget of 800 x 500 makes a 1600 x 1000 picture with the chart's area at the
    // upper left. The white fill is needed because a new QImage holds undefined pixels.
    QImage image(size * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved, so all drawing is finished
        // by then.
        QPainter painter(&image);
        DBChart1->draw(painter, QRect(QPoint(0, 0), size));
    }
    return image.save(path, "BMP");
}

bool TFrm_zc16tj::BitBtn3Click()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileKind::Picture;
    request.title = QStringLiteral("保存为（ *.BMP)文件");
    request.filters = QStringLiteral("Bitmap Files (*.bmp)");
    request.suggestedName = QStringLiteral("zc16tj.BMP");
    QString path = ui::AskSaveFileName(this, request);
    // An empty path means the dialog was cancelled; that ends quietly, without a message.
    if (path.isEmpty())
        return false;
    // The check ignores case, so chart.bmp stays as typed, while chart becomes chart.BMP and
    // chart.png becomes chart.png.BMP. The format written is BMP in each case.
    if (!path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        path += QStringLiteral(".BMP");
    if (!saveBitmap(path)) {
        showError(QStringLiteral("无法保存文件：") + path);
        return false;
    }
    inform(ui::SavedFileText(path));
    return true;
}

}  // namespace quorin::statistics

#include "moc_Frm_zc16tj.cpp"
