/*
 * Runs the search for suspect classifications and shows and exports its result. search() collects
 * into a local list and on success moves it to m_rows, from which both showRows() and exportList()
 * work, so the grid is just a picture of that list. Highlighting another unit empties m_rows and
 * the grid together. UnitFigures is told which unit the rows belong to after each successful
 * search.
 */
#include "inventory/forms/Frm_clfldb.h"
#include "core/util/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "inventory/forms/UnitPage.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

Tfrm_clfldb::Tfrm_clfldb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_clfldb"_s);
    setWindowTitle(u"常用分类查错"_s);

    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl1"_s);
    units = AddUnitPage(*this, pages, {.up = u"BitBtn6"_s, .down = u"BitBtn7"_s});
    // the cards listed are those of the unit searched: another unit highlighted takes them off
    figures = new ui::UnitFigures(*this);
    // Emptying m_rows as well as the grid matters because the export reads m_rows. The callback
    // reaches AdvStringGrid1 through showRows(), and that grid is created further down, so it must
    // not fire before then.
    figures->follow(units, {.clear = [this] {
                                m_rows.clear();
                                showRows();
                            }});
    body->addWidget(pages);

    auto *centre = new QVBoxLayout;
    AdvStringGrid1 = new QTableWidget(this);
    AdvStringGrid1->setObjectName(u"AdvStringGrid1"_s);
    // The headings fix the number and order of the columns; the texts put together in showRows()
    // must keep the same order.
    AdvStringGrid1->setColumnCount(int(ClassErrorHeadings().size()));
    AdvStringGrid1->setHorizontalHeaderLabels(ClassErrorHeadings());
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    AdvStringGrid1->verticalHeader()->setVisible(false);
    centre->addWidget(AdvStringGrid1, 1);
    // Progress line, visible just while a search runs.
    Panel5 = new QLabel(this);
    Panel5->setObjectName(u"Panel5"_s);
    Panel5->setVisible(false);
    centre->addWidget(Panel5);
    body->addLayout(centre, 1);
    outer->addLayout(body, 1);
    setMainList(AdvStringGrid1);

    auto *bottom = new QHBoxLayout;
    CheckBox1 = new QCheckBox(u"不含报废"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    QPushButton *count = ui::CommandButton(u"BitBtn1"_s, u"统  计"_s, this);
    QPushButton *exportButton = ui::CommandButton(u"BitBtn3"_s, u"导EXCEL"_s, this);
    QPushButton *exit = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, this);
    for (QPushButton *b : {count, exportButton, exit})
        bottom->addWidget(b);
    outer->addLayout(bottom);
    connect(count, &QPushButton::clicked, this, [this] { search(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportList(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    askSaveFile = [this] {
        return ui::AskSaveFileName(this, {ui::FileKind::Spreadsheet, u"导出到Excel"_s, u"Excel 文件 (*.xlsx)"_s,
                                          u"常用分类查错.xlsx"_s});
    };
    resize(1100, 640);
}

// False means that no unit was chosen or that run failed; a search that finds nothing still
// returns true and shows an empty list.
bool Tfrm_clfldb::search()
{
    const QString unit = figures->chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    // The choice is read once before the run, so the whole search works with one setting.
    const bool liveOnly = CheckBox1->isChecked();
    const int positions = int(CommonClasses().size());
    Panel5->setVisible(true);
    // The rows are gathered apart from m_rows, so a failed search leaves the previous list and its
    // unit as they were.
    QList<ClassErrorRow> found;
    const bool done = run([&] {
        found = FindClassErrors(db(), session(), unitScopeOfVisibleUnits(), unit, liveOnly, chosenUnits(), [&](int position) {
            Panel5->setText(u"正在处理分类序号%1/%2"_s.arg(positions).arg(position));
            // The search occupies the interface thread, so the label would not repaint without
            // this. User input is held back, otherwise a click could start a second search or
            // change the unit in the middle of this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    // Hidden before the result is tested, so the line also goes away after a failure.
    Panel5->setVisible(false);
    if (!done)
        return false;
    m_rows = found;
    showRows();
    figures->setUnits({unit});
    return true;
}

// Setting the row count drops surplus rows, and with an empty list it removes every row. setItem
// deletes the item it replaces, so repeated searches do not pile up items.
void Tfrm_clfldb::showRows()
{
    AdvStringGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ClassErrorRow &row = m_rows.at(r);
        const QStringList texts = {row.unitName,      row.number,        row.name,
                                   row.classifyno,    row.referenceCode, row.referenceName,
                                   DecimalText(row.price, 2), row.optiondate};
        for (int c = 0; c < texts.size(); ++c)
            AdvStringGrid1->setItem(r, c, new QTableWidgetItem(texts.at(c)));
    }
}

// Writes m_rows rather than the cell texts. An empty path means that the question was cancelled
// and ends the export without a message.
bool Tfrm_clfldb::exportList()
{
    const QString path = askSaveFile();
    if (path.isEmpty())
        return false;
    if (!run([&] { ExportClassErrors(m_rows, path); }))
        return false;
    inform(u"数据导出完成！"_s);
    return true;
}

}  // namespace quorin::inventory

#include "moc_Frm_clfldb.cpp"
