/*
 * Compares the card figures of a unit and a year with inventory reports imported from a
 * spreadsheet, and writes the result to a Word file. Importing goes through the database;
 * comparing fills the grid and keeps the same rows in m_rows, from which the report is made.
 * m_compared tells whether those rows are valid: a finished comparison sets it, and highlighting
 * another unit resets it together with the rows and the grid. A report therefore needs a
 * comparison first.
 */
#include "inventory/forms/Frm_zxkp_db.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "inventory/forms/UnitPage.h"
#include "core/util/CurrentPeriod.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

Tfrm_zxkp_db::Tfrm_zxkp_db(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_zxkp_db"_s);
    setWindowTitle(u"国有资产卡片与外部数据对比表"_s);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    header = new QLabel(u"国有资产卡片与06年清查对比表"_s, this);
    header->setObjectName(u"header"_s);
    QFont big = header->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    header->setFont(big);
    top->addWidget(header, 1, Qt::AlignHCenter);
    top->addWidget(new QLabel(u"年度："_s, this));
    start_years = new QComboBox(this);
    start_years->setObjectName(u"start_years"_s);
    // Being editable, the box also takes a year outside its list; compare passes on the text as it
    // stands.
    start_years->setEditable(true);
    for (int y : YearsUpTo(2006))
        start_years->addItem(QString::number(y));
    start_years->setCurrentText(QString::number(CurrentYear()));
    top->addWidget(start_years);
    outer->addLayout(top);
    bindField(u"start_years"_s, start_years);

    auto *body = new QHBoxLayout;
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl1"_s);
    units = AddUnitPage(*this, pages, {.caption = u"树型结构"_s, .grid = u"DBGrid3"_s, .serialField = u"shenh"_s});
    // the comparison shown is of the unit compared: another unit highlighted takes it off the screen
    figures = new ui::UnitFigures(*this);
    // The callback uses AdvStringGrid1, which is created further down. AddUnitPage has already
    // opened the list by now, and nothing may trigger the callback until the grid exists.
    figures->follow(units, {.clear = [this] {
                                m_rows.clear();
                                m_compared = false;
                                AdvStringGrid1->setRowCount(0);
                            }});
    body->addWidget(pages);
    auto *centre = new QVBoxLayout;
    AdvStringGrid1 = new QTableWidget(this);
    AdvStringGrid1->setObjectName(u"AdvStringGrid1"_s);
    AdvStringGrid1->setColumnCount(3);
    AdvStringGrid1->setHorizontalHeaderLabels(ReportComparisonHeadings());
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->verticalHeader()->setVisible(false);
    AdvStringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    AdvStringGrid1->setWordWrap(true);
    centre->addWidget(AdvStringGrid1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setVisible(false);
    centre->addWidget(ProgressBar1);
    body->addLayout(centre, 1);
    outer->addLayout(body, 1);
    setMainList(AdvStringGrid1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    // Each entry ties an object name and a caption to a member function. The bool these functions
    // return is for direct callers; the clicked connection ignores it.
    const struct {
        const char *name;
        QString caption;
        bool (Tfrm_zxkp_db::*action)();
    } buttons[] = {
        {"BitBtn4", u"接收数据"_s, &Tfrm_zxkp_db::importReports},
        {"BitBtn1", u"统  计"_s, &Tfrm_zxkp_db::compare},
        {"BitBtn3", u"Word 报告"_s, &Tfrm_zxkp_db::writeReport},
    };
    for (const auto &b : buttons) {
        QPushButton *button = ui::CommandButton(QString::fromLatin1(b.name), b.caption, this);
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.action);
    }
    QPushButton *exit = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, this);
    bottom->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    outer->addLayout(bottom);

    // Both file questions are replaceable functions that return a path, and an empty path means
    // cancelled. The suggested report name reads the header label when asked, not when the window
    // is built.
    askOpenFile = [this] {
        return ui::AskOpenFileName(this, {ui::FileKind::Spreadsheet, u"打开清查报表"_s,
                                          u"Excel 文件 (*.xls *.xlsx);;所有文件 (*.*)"_s});
    };
    askSaveFile = [this] {
        return ui::AskSaveFileName(this, {ui::FileKind::Report, u"保存报告"_s, u"Word 文件 (*.docx)"_s,
                                          header->text() + u".docx"_s});
    };
    resize(1100, 640);
}

bool Tfrm_zxkp_db::importReports()
{
    const QString path = askOpenFile();
    if (path.isEmpty())
        return false;
    // The success message comes only after a completed import; cancelling and failing both return
    // false before it.
    if (!run([&] { ImportInventoryReportFile(db(), session(), path); }))
        return false;
    inform(u"数据导入完成！"_s);
    return true;
}

bool Tfrm_zxkp_db::compare()
{
    const QString unit = figures->chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    const QString year = start_years->currentText();
    // The bar is reused, so the value left by the previous run is reset before it shows again.
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    QList<UnitComparison> rows;
    // Results go into a local list first, so a failed comparison leaves m_rows and the grid as
    // they were.
    const bool done = run([&] {
        rows = CompareWithInventoryReports(db(), session(), unitScopeOfVisibleUnits(), unit, year, [this](int k, int n) {
            // The maximum goes first because QProgressBar ignores a value outside its range: with
            // the initial maximum of 100, step 150 of 200 would not show.
            ProgressBar1->setMaximum(n);
            ProgressBar1->setValue(k);
            // The comparison blocks the event loop, so the bar needs this to repaint. User input
            // is held back meanwhile, which keeps a click from starting a second comparison or
            // changing the unit halfway.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    // Hidden before the result is tested, so the bar also goes away after a failure.
    ProgressBar1->setVisible(false);
    if (!done)
        return false;
    m_rows = rows;
    // A separate flag, because a comparison may finish with no rows; that still counts as compared
    // and can be reported.
    m_compared = true;
    AdvStringGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // The texts separate lines with carriage returns, turned into newlines for the cells:
        // "a\rb" shows as two lines. The replacement works on copies, so m_rows keeps the original
        // separators for the report.
        const QStringList texts = {rows.at(r).unitName, QString(rows.at(r).cards).replace(u'\r', u'\n'),
                                   QString(rows.at(r).others).replace(u'\r', u'\n')};
        for (int c = 0; c < texts.size(); ++c)
            AdvStringGrid1->setItem(r, c, new QTableWidgetItem(texts.at(c)));
    }
    // Row heights depend on the wrapped text, so this has to follow the filling of the cells.
    AdvStringGrid1->resizeRowsToContents();
    figures->setUnits({unit});
    return true;
}

bool Tfrm_zxkp_db::writeReport()
{
    if (!m_compared) {
        inform(u"请先统计，再生成报告！"_s);
        return false;
    }
    const QString path = askSaveFile();
    if (path.isEmpty())
        return false;
    // The report uses the stored rows, so changing the year box after comparing does not alter its
    // content; its date is today's.
    if (!run([&] { WriteWordReport(ReportComparisonDocument(header->text(), m_rows, QDate::currentDate()), path); }))
        return false;
    inform(ui::SavedFileText(path));
    return true;
}

}  // namespace quorin::inventory

#include "moc_Frm_zxkp_db.cpp"
