#pragma once
// The shared report preview window ("报表管理"): pages of a laid-out report with page navigation,
// zoom, printer setup, printing, saving (own format, text or PDF) and opening saved pages.
//
// showPreview() shows it without waiting and the window frees itself when closed (an Escape on the
// window that showed it closes the preview first); execPreview() returns only when it is closed,
// for the print commands that wait for their preview.

#include <QDialog>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>

#include "report/LaidOutDocument.h"

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace quorin::ui {

// Paints the current page scaled (object name "QRPreview1").
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);
    void setDocument(const report::LaidOutDocument *document);
    void setPage(int page);
    int page() const { return m_page; }
    // 1.0 shows the page at its real size on the screen.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    double pixelsPerMm() const;
    QSize sizeHint() const override;
    static constexpr int kBorder = 12;   // grey space around the page, pixels

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const report::LaidOutDocument *m_document = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};

// Asks the operator for the printer and its settings (printer, copies, pages, or a PDF file) under
// the title; false when cancelled. The program's is the system's print dialog.
using PrinterDialog = std::function<bool(QPrinter *printer, QWidget *parent, const QString &title)>;
PrinterDialog StandardPrinterDialog();

class TFrmmypreview : public QDialog {
    Q_OBJECT
public:
    explicit TFrmmypreview(const report::LaidOutDocument &document, QWidget *parent = nullptr);

    static TFrmmypreview *showPreview(const report::LaidOutDocument &document, QWidget *parent = nullptr);
    static int execPreview(const report::LaidOutDocument &document, QWidget *parent = nullptr);

    const report::LaidOutDocument &document() const { return m_document; }
    void setDocument(const report::LaidOutDocument &document);
    int currentPage() const;                       // from 0
    void setCurrentPage(int page);
    QString statusText() const;
    // The printer the window prints on; after a print that failed (no printer), a fresh one with
    // the same choices, so that another choice in "设置" takes effect.
    QPrinter *printer();
    // For tests: what "设置" and "打印" ask with.
    void setPrinterDialog(const PrinterDialog &dialog) { m_printerDialog = dialog; }

    // "整页", "自适应" and the zoom box.
    void fitWholePage();
    void fitWidth();
    void setZoomPercent(int percent);
    double zoom() const;

    // What "打开", "保存" and "打印" do once the file or printer is chosen.
    bool openFile(const QString &path, QString *error = nullptr);
    // By the file's suffix: ".txt" plain text, ".pdf" PDF, anything else the preview's own format.
    bool saveFile(const QString &path, QString *error = nullptr);
    bool printDocument(QString *error = nullptr);
    // "打印": the print dialog (printer, copies, pages), then the printing; false without an error
    // when the operator cancels.
    bool askAndPrint(QString *error = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Fit { None, WholePage, Width };

    report::LaidOutDocument m_document;
    std::unique_ptr<QPrinter> m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrinterDialog m_printerDialog = StandardPrinterDialog();
    ReportPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_first = nullptr;
    QAction *m_prior = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    Fit m_fit = Fit::Width;

    QAction *addCommand(const QString &objectName, const QString &caption, const std::function<void()> &handler);
    void buildToolBar(QToolBar *bar);
    void applyFit();
    void applyZoom(double zoom);
    void updateState();
    void showError(const QString &text);
    void onOpen();
    void onSave();
    void onSetup();
    void onPrint();
    void onFirst();
    void onPrior();
    void onNext();
    void onLast();
};

}  // namespace quorin::ui
