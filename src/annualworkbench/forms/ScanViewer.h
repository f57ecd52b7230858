#pragma once
// The window "相关图片资料管理" of the workbench: the scans of a detail row of a report list (a
// double-click on the row) or of the shown unit's cover (the cover's button), one picture at a
// time. The clerk pages through them, turns the picture a quarter turn, switches between fit to
// the window and its own size, saves it in the format the file name's extension names and opens it
// in the program's picture viewer. Pictures are decoded in memory; nothing is written beside the
// scans, and my_files is only read.

#include <QImage>
#include <QList>
#include <functional>

#include "annualworkbench/logic/Scans.h"
#include "ui/forms/Form.h"

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace quorin::annualworkbench {

class ScanViewer : public ui::Form {
    Q_OBJECT
public:
    explicit ScanViewer(const ui::FormContext &context, QWidget *parent = nullptr);

    // Fetches a network scan's bytes (true) or says why not. By default an HTTP GET of at most
    // kScanFileBytes.
    using Fetcher = std::function<bool(const QString &url, QByteArray *body, QString *error)>;
    void setFetcher(Fetcher fetcher) { m_fetch = std::move(fetcher); }

    // The scans of the grid's current row, of the grid's kind of scan (ScanKindOfGrid) in the year;
    // nothing for an empty grid or a grid without scans, "请选择明细卡片进行查看！" on a subtotal row.
    // Shows the window with the first scan.
    void openRowScans(QAbstractItemView *grid, const QString &year);
    // The cover scans of the unit in the year; shows the window with the first.
    void openCoverScans(const QString &year, const QString &unitCode);

    // Shows the scan of the list's current row (none when the list is empty).
    void showCurrentScan();
    void moveTo(int row);   // a row of the list, then its scan
    void turn(bool clockwise);
    void toggleView();
    void saveScan();
    // The picture as it was read, unturned, in the program's picture viewer.
    void openInViewer();

    QList<ScanEntry> scans() const { return m_scans; }
    QImage picture() const { return m_shown; }
    ScanView view() const { return m_view; }

    QTableWidget *DBGrid1 = nullptr;   // 资料名称
    QPushButton *BFirstPage = nullptr;
    QPushButton *ButtonPrevious = nullptr;
    QPushButton *ButtonNext = nullptr;
    QPushButton *BLastPage = nullptr;
    QPushButton *Bit_imagezx = nullptr;    // a quarter turn counter-clockwise
    QPushButton *Bit_imageyx = nullptr;    // a quarter turn clockwise
    QPushButton *Bit_imagezsy = nullptr;   // fit to the window / its own size
    QPushButton *BitBtn16 = nullptr;       // 下 载
    QPushButton *Bclose = nullptr;
    QCheckBox *CheckBox2 = nullptr;        // the local files are plain, not scrambled
    QScrollArea *ScrollBox2 = nullptr;
    QLabel *image_tpgl = nullptr;
    QLabel *Pan_tpzh = nullptr;            // the busy notice of a turn
    QLineEdit *tp_classify = nullptr;
    QLineEdit *tp_code = nullptr;
    QLineEdit *tp_name = nullptr;
    QComboBox *add_tpname = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<ScanEntry> m_scans;
    QString m_year;
    QImage m_read;    // as read
    QImage m_shown;   // as shown (turned)
    QString m_readName;
    ScanView m_view = ScanView::Fit;
    Fetcher m_fetch;

    void showList(const QList<ScanEntry> &scans, const QString &year);
    void showPicture(const QImage &picture);
    void placePicture();
    int currentRow() const;
};

// The viewer of the window, made on first use as its child.
ScanViewer *ScanViewerOf(QWidget *window, const ui::FormContext &context);

// A double-click on a row of any report list under `area` whose rows have scans (by the list's
// object name, ScanKindOfGrid) opens that row's scans in the viewer of `window`, for the year
// `year` gives then.
void OpenScansOnDoubleClick(QWidget *area, QWidget *window, const ui::FormContext &context,
                            std::function<QString()> year);

}  // namespace quorin::annualworkbench
