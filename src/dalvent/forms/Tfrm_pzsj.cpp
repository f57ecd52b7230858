/*
 * Sets up the data sources in two pages: the first points at the system database and lists its
 * rows, the second writes the report and card sources. showSystemRows reconnects, refills the list
 * and enables or disables the buttons that depend on it. Clicking a row copies its server and
 * database into the second page's boxes and sets the two chosen flags, without which the write
 * buttons only ask for a choice. The actual writing happens in the configure methods, through the
 * ODBC ini path.
 */
#include "dalvent/forms/Tfrm_pzsj.h"

#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/OdbcSources.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/DalventSettings.h"
#include "dalvent/logic/PackageConfig.h"
#include "ui/common/FileDialog.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// the folder of the package's installation file is remembered apart from other files
const QString kSystemFileKind = u"资产清查软件"_s;

QPushButton *Button(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// A box that is not editable is read-only rather than disabled, so its text can still be selected
// and copied while code alone changes it.
QLineEdit *Box(const QString &name, const QString &text, bool editable, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(!editable);
    return box;
}

// Bold and two points above the label's own font, so 9 points become 11.
QLabel *Heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    return label;
}

}  // namespace

Tfrm_pzsj::Tfrm_pzsj(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(u"frm_pzsj"_s);
    setWindowTitle(u"配置连接数据库"_s);
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(u"pages"_s);
    // The order fixes the page numbers used by the buttons: 0 is the system page, 1 the sources
    // page. Both are built before the first showing, because showSystemRows also touches buttons
    // on the second.
    m_pages->addWidget(buildSystemPage());
    m_pages->addWidget(buildSourcesPage());
    layout->addWidget(m_pages);
    setMainList(DBGrid1);
    resize(720, 540);
}

QWidget *Tfrm_pzsj::buildSystemPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"Panel1"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Heading(u"第一步：配置系统数据库："_s, page));
    auto *hint = new QLabel(u"请按“选择路径”选择资产清查软件安装目录下的 db/sys.mdb，确认列表中列出了资产清查软件的数据库后，"
                            u"按“下一步”。"_s,
                            page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(new QLabel(u"系统数据路径："_s, page));
    auto *pathLine = new QHBoxLayout;
    // Starts with the default place under the package folder and changes only when a file is
    // chosen. configureSystemClick reads the path back from this box, so it holds working data as
    // well as something to look at.
    Edit1 = Box(u"Edit1"_s, QDir::toNativeSeparators(QDir(PackageFolder()).filePath(u"db/sys.mdb"_s)), false, page);
    pathLine->addWidget(Edit1, 1);
    QPushButton *choose = Button(u"choosePath"_s, u"选择路径"_s, page);
    connect(choose, &QPushButton::clicked, this, &Tfrm_pzsj::choosePathClick);
    pathLine->addWidget(choose);
    layout->addLayout(pathLine);

    DBGrid1 = new QTableWidget(0, 4, page);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"单位名称"_s, u"清查类型"_s, u"服务器"_s, u"数据库名称"_s});
    const int widths[] = {80, 50, 70, 70};
    // The widths are doubled to 160, 100, 140 and 140 pixels; the last column then stretches over
    // whatever room is left.
    for (int c = 0; c < 4; ++c)
        DBGrid1->setColumnWidth(c, widths[c] * 2);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The boxes follow a click on a cell, not the selection, so refilling the list leaves them as
    // they were.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { rowClick(row); });
    layout->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    // shown by no command: the system database's two rows taken without a click in the list
    QPushButton *system = Button(u"configureSystem"_s, u"配置系统数据库"_s, page);
    system->setVisible(false);
    connect(system, &QPushButton::clicked, this, &Tfrm_pzsj::configureSystemClick);
    buttons->addWidget(system);
    buttons->addStretch(1);
    m_next = Button(u"nextPage"_s, u"下一步"_s, page);
    // Disabled until showSystemRows has managed to read the system database.
    m_next->setEnabled(false);
    connect(m_next, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(1); });
    buttons->addWidget(m_next);
    QPushButton *exit = Button(u"exitSystemPage"_s, u"退   出"_s, page);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    return page;
}

QWidget *Tfrm_pzsj::buildSourcesPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"Panel2"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Heading(u"第二步：配置资产清查软件数据库："_s, page));
    auto *hint = new QLabel(u"在上一步的列表中选中数据库名称为“QC”的行后按“配置报表数据库”，选中数据库名称为“CARD”的行后按"
                            u"“配置卡片数据库”。"_s,
                            page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *common = new QFormLayout;
    Edit2 = Box(u"Edit2"_s, u"SQL Server"_s, false, page);
    common->addRow(u"数据库类型："_s, Edit2);
    Driver = Box(u"Driver"_s, OdbcDriverName(), false, page);
    common->addRow(u"服务器驱动："_s, Driver);
    layout->addLayout(common);
    // the two sources' boxes apart, under what each configures
    const auto group = [page, layout](const QString &title, QLineEdit *server, QLineEdit *database) {
        auto *box = new QGroupBox(title, page);
        auto *form = new QFormLayout(box);
        // The boxes were made with the page as parent; adding them to this form layout moves them
        // into the group box, which owns them from then on.
        form->addRow(u"服务器名称："_s, server);
        form->addRow(u"数据库名称："_s, database);
        layout->addWidget(box);
    };
    Database = Box(u"Database"_s, {}, false, page);
    sqlname = Box(u"sqlname"_s, {}, false, page);
    group(u"报表数据库"_s, Database, sqlname);
    // The one box on this page that can be typed into: the card server's name may be altered
    // before configureCardsClick writes it.
    Database1 = Box(u"Database1"_s, {}, true, page);
    sqlname1 = Box(u"sqlname1"_s, {}, false, page);
    group(u"卡片数据库"_s, Database1, sqlname1);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    QPushButton *back = Button(u"previousPage"_s, u"上一步"_s, page);
    connect(back, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
    buttons->addWidget(back);
    m_writeCards = Button(u"configureCards"_s, u"配置卡片数据库"_s, page);
    connect(m_writeCards, &QPushButton::clicked, this, &Tfrm_pzsj::configureCardsClick);
    buttons->addWidget(m_writeCards);
    m_writeReport = Button(u"configureReport"_s, u"配置报表数据库"_s, page);
    connect(m_writeReport, &QPushButton::clicked, this, &Tfrm_pzsj::configureReportClick);
    buttons->addWidget(m_writeReport);
    QPushButton *finish = Button(u"finish"_s, u"完  成"_s, page);
    // Only closes the dialog with acceptance. The sources are written by the two configure
    // buttons, so nothing is saved at this point.
    connect(finish, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(finish);
    QPushButton *exit = Button(u"exitSourcesPage"_s, u"退  出"_s, page);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    return page;
}

void Tfrm_pzsj::showEvent(QShowEvent *event)
{
    DalventForm::showEvent(event);
    // A show event also comes when the dialog is shown again after being hidden; the flag limits
    // the first reading and its message to one time.
    if (m_shown)
        return;
    // Set before the message can open. Closing that box activates the dialog again, and
    // changeEvent then finds the flag set and reads the list once more, silently.
    m_shown = true;
    if (!showSystemRows())
        inform(u"请选择2006年全国资产清查软件安装路径!"_s);
}

void Tfrm_pzsj::changeEvent(QEvent *event)
{
    DalventForm::changeEvent(event);
    // back in the dialog (the data source may have been set up meanwhile): the list read again;
    // its failure told only on the first showing, not each time a message box closes
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
        showSystemRows();
}

// Returns whether the rows could be read, not whether there are any: an empty table still counts
// as read. Callers choose their own message for a failure, or none.
bool Tfrm_pzsj::showSystemRows()
{
    QList<SystemRow> rows;
    bool read = false;
    // Connects anew each time instead of reusing the old connection, so a source that was just
    // rewritten takes effect. system() is dereferenced only after this has succeeded.
    if (dalvent().reconnectSystem()) {
        try {
            rows = ReadSystemRows(*dalvent().system());
            read = true;
        } catch (const db::DbError &) {
        }
    }
    // After a failure the list is empty, so this removes the old rows instead of leaving outdated
    // ones to be clicked.
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SystemRow &row = rows[r];
        // The order must match the column headings, and rowClick relies on it: column 2 is the
        // server and column 3 the database.
        const QString cells[] = {row.unitName, row.connType, row.serverName, row.serverSource};
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The buttons go by the reading, not by the number of rows. With an empty list the next page
    // can still be opened, where the chosen flags hold back the writing.
    m_next->setEnabled(read);
    m_writeReport->setEnabled(read);
    m_writeCards->setEnabled(read);
    return read;
}

// Points the system source at the chosen file, then reads the list through it. Cancelling the
// dialog changes nothing.
void Tfrm_pzsj::choosePathClick()
{
    ui::FileDialogRequest request;
    request.kind = kSystemFileKind;
    request.title = u"选择资产清查软件的系统数据库"_s;
    request.filters = u"系统数据库 (sys.mdb *.mdb);;所有文件 (*)"_s;
    request.firstFolder = PackageFolder();
    const QString path = ui::AskOpenFileName(this, request);
    if (path.isEmpty())
        return;
    // Shown before the source is written, so after a failed write the chosen path stays in the box
    // for configureSystemClick to use.
    Edit1->setText(QDir::toNativeSeparators(path));
    if (!run([&] { WriteSystemSource(OdbcIniPath(), path); }))
        return;
    // Reaching this message means the source was written but the database behind it could not be
    // read.
    if (!showSystemRows())
        inform(u"请确定资产清查软件安装路径！"_s);
}

void Tfrm_pzsj::rowClick(int row)
{
    const auto cell = [this, row](int column) {
        const QTableWidgetItem *item = DBGrid1->item(row, column);
        // A cell without an item gives an empty text instead of a null pointer being followed.
        return item ? item->text() : QString();
    };
    // one row fills both sources' boxes; each button writes its own source
    Database->setText(cell(2));
    sqlname->setText(cell(3));
    Database1->setText(cell(2));
    sqlname1->setText(cell(3));
    Edit2->setText(cell(2));
    // Both flags are set because one click fills both pairs of boxes. They stay set when the list
    // is read again, as the boxes keep their texts too.
    m_reportChosen = m_cardsChosen = true;
}

// Does the work of choosing a path and clicking rows in one go, with the path already in Edit1. It
// catches the exceptions itself instead of using run(), so a refusal and a database error end in
// the same message.
void Tfrm_pzsj::configureSystemClick()
{
    const QString path = QDir::fromNativeSeparators(Edit1->text());
    // Returns nothing, which lets the void method leave with "return failed();" in a single
    // statement.
    const auto failed = [this] { inform(u"系统数据库配置失败，请重新配置系统数据库"_s); };
    try {
        WriteSystemSource(OdbcIniPath(), path);
        if (!dalvent().reconnectSystem())
            return failed();
        // Index 0 is the report row and index 1, further down, the card row. The report boxes and
        // their flag are set before the card row is looked for, so they remain usable if that one
        // is missing.
        const std::optional<SystemRow> report = ActiveSystemRow(*dalvent().system(), 0);
        if (!report)
            return failed();
        sqlname->setText(report->serverSource);
        Database->setText(report->serverName);
        m_reportChosen = true;
        inform(u"系统数据库配置成功，请进入第二步进行配置软件数据库"_s);
        const std::optional<SystemRow> cards = ActiveSystemRow(*dalvent().system(), 1);
        if (!cards)
            return failed();
        sqlname1->setText(cards->serverSource);
        Database1->setText(cards->serverName);
        m_cardsChosen = true;
    } catch (const Refusal &) {
        failed();
    } catch (const db::DbError &) {
        failed();
    }
}

// Writes what the report boxes hold now, not the current row of the list. The flag is tested
// first, because the boxes start empty and would otherwise be written as empty names.
void Tfrm_pzsj::configureReportClick()
{
    if (!m_reportChosen) {
        inform(u"请先在列表中选择数据库！"_s);
        return;
    }
    if (run([&] { WritePackageSource(OdbcIniPath(), PackageKind::Report, Database->text(), sqlname->text()); }))
        inform(u"数据库创建完成！"_s);
}

// The card counterpart, with its own flag and boxes. Typing a server into Database1 does not set
// the flag; a row must have been taken first, and the typed text then replaces that row's server.
void Tfrm_pzsj::configureCardsClick()
{
    if (!m_cardsChosen) {
        inform(u"请先在列表中选择数据库！"_s);
        return;
    }
    if (run([&] { WritePackageSource(OdbcIniPath(), PackageKind::Cards, Database1->text(), sqlname1->text()); }))
        inform(u"数据库创建完成！"_s);
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_pzsj.cpp"
