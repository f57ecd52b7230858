/*
 * Converts the report package's data into the asset databases and shows the rows concerned in a
 * grid. A command takes its options from the widgets, obtains its databases through package() and
 * target(), calls one conversion function inside run(), and then reports in the memo, the grid or
 * a message. The package database is opened at first need and shared by later commands. Several
 * buttons and panels are built but hidden, and their radio buttons still decide what the commands
 * do.
 */
#include "dalvent/forms/TForm7.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/DalventSettings.h"
#include "dalvent/logic/PackageConfig.h"
#include "dalvent/logic/PackageDb.h"
#include "dalvent/logic/ReportCards.h"
#include "dalvent/logic/ReportImport.h"
#include "dalvent/logic/ReportTables.h"
#include "ui/common/FolderFiles.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;
using quorin::named;

TForm7::TForm7(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(u"Form7"_s);
    setWindowTitle(u"与资产清查报表软件数据接口"_s);
    // The widgets come first, because showServerSource() writes to two labels that build() makes.
    build();
    showServerSource();
    resize(760, 440);
}

// Defined here, where db::Database is a complete type, as the owning pointer m_package needs to
// delete it.
TForm7::~TForm7() = default;

void TForm7::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top, 1);

    DBGrid1 = named(new ui::DataGrid(this), u"DBGrid1"_s);
    // The model is a child of the grid and is deleted with it. It stays without a query until a
    // command calls showRows().
    m_rows = new ui::SqlGridModel(DBGrid1);
    DBGrid1->setModel(m_rows);
    top->addWidget(DBGrid1, 3);
    setMainList(DBGrid1);

    auto *side = new QVBoxLayout;
    top->addLayout(side, 2);
    Memo3 = named(new QPlainTextEdit(this), u"Memo3"_s);
    Memo3->setReadOnly(true);
    QFont large = Memo3->font();
    large.setPointSize(large.pointSize() + 4);
    Memo3->setFont(large);
    side->addWidget(Memo3, 1);

    // Radio buttons exclude each other within one parent. This pair has the group box, the edition
    // pair Panel3 and the unit-kind pair the form itself, so the three choices stay independent.
    auto *figures = new QGroupBox(this);
    auto *figuresRow = new QHBoxLayout(figures);
    RadioButton3 = named(new QRadioButton(u"帐面数"_s, figures), u"RadioButton3"_s);
    RadioButton4 = named(new QRadioButton(u"清查数"_s, figures), u"RadioButton4"_s);
    RadioButton3->setChecked(true);
    figuresRow->addWidget(RadioButton3);
    figuresRow->addWidget(RadioButton4);
    side->addWidget(figures);

    auto *parts = new QHBoxLayout;
    CheckBox9 = ui::NamedCheckBox("CheckBox9", u"实盘"_s, this);
    CheckBox11 = ui::NamedCheckBox("CheckBox11", u"盘盈"_s, this);
    CheckBox10 = ui::NamedCheckBox("CheckBox10", u"盘亏"_s, this);
    // The parts start switched on, so a conversion covers all three unless the operator takes one
    // out.
    for (QCheckBox *box : {CheckBox9, CheckBox11, CheckBox10}) {
        box->setChecked(true);
        parts->addWidget(box);
    }
    side->addLayout(parts);

    // none is the form's default: Enter in the list or an option starts no conversion
    Button6 = ui::CommandButton(u"Button6"_s, u"清查报表数据导岚曜资产软件"_s, this);
    Button7 = ui::CommandButton(u"Button7"_s, u"导     报   表"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"退  出"_s, this);
    for (QPushButton *button : {Button6, Button7, Button3})
        side->addWidget(button);
    connect(Button6, &QPushButton::clicked, this, &TForm7::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm7::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);

    // hidden commands and panels: no command of the form shows them
    Button2 = ui::CommandButton(u"Button2"_s, u"创建基本系统库"_s, this);
    Button8 = ui::CommandButton(u"Button8"_s, u"导TXT文件"_s, this);
    Button5 = ui::CommandButton(u"Button5"_s, u"清查报表数据导固定资产软件"_s, this);
    RadioButton5 = named(new QRadioButton(u"行政单位"_s, this), u"RadioButton5"_s);
    RadioButton6 = named(new QRadioButton(u"事业单位"_s, this), u"RadioButton6"_s);
    RadioButton5->setChecked(true);
    auto *hidden = new QHBoxLayout;
    // The list's type is spelled out because it mixes push buttons and radio buttons, from which
    // no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{Button2, Button8, Button5, RadioButton5, RadioButton6}) {
        hidden->addWidget(w);
        w->hide();
    }
    side->addLayout(hidden);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    // Panel1 opens here, and Button9Click() hides it again after an import that succeeded.
    connect(Button8, &QPushButton::clicked, this, [this] { Panel1->show(); });
    connect(Button5, &QPushButton::clicked, this, &TForm7::Button5Click);

    Panel5 = named(new QFrame(this), u"Panel5"_s);
    auto *guidance = new QVBoxLayout(Panel5);
    guidance->addWidget(new QLabel(u"数据库连接失败！请到ODBC手工连接资产清查报表数据源"_s, Panel5));
    guidance->addWidget(new QLabel(u"第一步：在ODBC中建立Access数据源“Sysqc”，指向资产清查软件的db\\sys文件夹；"_s, Panel5));
    guidance->addWidget(new QLabel(u"第二步：重新打开本窗口；"_s, Panel5));
    guidance->addWidget(new QLabel(u"第三步：仍不能连接时，在ODBC中建立SQL Server数据源“zcqc”，数据库为："_s, Panel5));
    // Filled by showServerSource(), whether or not Panel5 is visible.
    serverLabel = named(new QLabel(Panel5), u"serverLabel"_s);
    thirdStepHint = named(new QLabel(u"(此字为红色时只需做第三步)"_s, Panel5), u"thirdStepHint"_s);
    guidance->addWidget(serverLabel);
    guidance->addWidget(thirdStepHint);
    Panel5->hide();
    side->addWidget(Panel5);

    Panel1 = named(new QFrame(this), u"Panel1"_s);
    auto *txt = new QVBoxLayout(Panel1);
    folderFiles = new ui::FolderFiles({u"*.txt"_s}, Panel1);
    Edit1 = named(new QLineEdit(Panel1), u"Edit1"_s);
    Edit2 = named(new QLineEdit(Panel1), u"Edit2"_s);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    Button9 = ui::CommandButton(u"Button9"_s, u"确定"_s, Panel1);
    txt->addWidget(folderFiles, 1);
    txt->addWidget(Edit1);
    txt->addWidget(Edit2);
    txt->addWidget(Button9);
    connect(Button9, &QPushButton::clicked, this, &TForm7::Button9Click);
    Panel1->hide();
    top->addWidget(Panel1, 2);

    Panel3 = named(new QFrame(this), u"Panel3"_s);
    auto *edition = new QHBoxLayout(Panel3);
    RadioButton1 = named(new QRadioButton(u"汇总版"_s, Panel3), u"RadioButton1"_s);
    RadioButton2 = named(new QRadioButton(u"单机版"_s, Panel3), u"RadioButton2"_s);
    // target() reads this choice although the panel is hidden, so the conversions write to the
    // main database by default.
    RadioButton2->setChecked(true);
    edition->addWidget(RadioButton1);
    edition->addWidget(RadioButton2);
    Panel3->hide();
    side->addWidget(Panel3);

    Panel2 = named(new QFrame(this), u"Panel2"_s);
    auto *older = new QHBoxLayout(Panel2);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"土地"_s, Panel2);
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"房屋"_s, Panel2);
    CheckBox5 = ui::NamedCheckBox("CheckBox5", u"设备"_s, Panel2);
    CheckBox8 = ui::NamedCheckBox("CheckBox8", u"交通设备"_s, Panel2);
    CheckBox7 = ui::NamedCheckBox("CheckBox7", u"家具"_s, Panel2);
    CheckBox6 = ui::NamedCheckBox("CheckBox6", u"图书文物"_s, Panel2);
    for (QCheckBox *box : {CheckBox3, CheckBox4, CheckBox5, CheckBox8, CheckBox7, CheckBox6})
        older->addWidget(box);
    Panel2->hide();
    side->addWidget(Panel2);

    ProgressBar1 = named(new QProgressBar(this), u"ProgressBar1"_s);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
}

void TForm7::showServerSource()
{
    // the report database's name from the package's system database; the hint turns red when it
    // is known, as only the third step is then left
    QString source;
    // A missing system database, no active row and a failed read all end alike: the name stays
    // empty and the hint black. The constructor calls this, so a database error must not keep the
    // window from opening.
    if (const db::Database *system = dalvent().system()) {
        try {
            if (const std::optional<SystemRow> row = ActiveSystemRow(*system, 0))
                source = row->serverSource;
        } catch (const db::DbError &) {
            source.clear();
        }
    }
    serverLabel->setText(source);
    thirdStepHint->setStyleSheet(source.isEmpty() ? u"color: black"_s : u"color: red"_s);
}

const db::Database &TForm7::package()
{
    // Opened at the first call and kept for the form's lifetime, so the grid can go on reading
    // from it after a command ends. If opening throws, m_package stays empty and the next call
    // tries again.
    if (!m_package)
        m_package = std::make_unique<db::Database>(OpenPackage(ReportSource(), ReportPackageTables()));
    return *m_package;
}

const db::Database &TForm7::target()
{
    // The choice is read at each call. The main database may be closed, in which case db() fails;
    // the commands therefore call this inside run().
    if (RadioButton2->isChecked())
        return db();
    return dalvent().summary();
}

void TForm7::showRows(const ReportFilter &filter)
{
    // The filter's values travel as parameters beside the SQL text, and the grid reads from the
    // package, not from the database converted into.
    const ListQuery list = ReportRowsList(filter);
    m_rows->setQuery(package(), list.sql, list.params);
}

void TForm7::note(const QString &line)
{
    Memo3->appendPlainText(line);
}

void TForm7::showProgress(int done, int rows)
{
    // a run over no rows shows an empty bar: a maximum of 0 would turn it into a busy one that
    // goes on moving after the run
    ProgressBar1->setMaximum(std::max(rows, 1));
    // The maximum has to be set first, because the bar ignores a value above it. After a run of
    // 100 rows, 150 of 200 would be dropped if the value came before the new maximum.
    ProgressBar1->setValue(done);
    // Draws at once: the conversion reports from inside its own loop, and an ordinary update would
    // wait until control is back in the event loop.
    ProgressBar1->repaint();
}

void TForm7::Button6Click()
{
    run([this] {
        // The target comes first, so a closed one ends the command before the package is opened.
        // The success line below is reached only when both databases were obtained.
        const db::Database &to = target();
        const db::Database &from = package();
        note(u"数据库连接成功！"_s);
        ReportCardsRequest request;
        // The order is by position: counted, surplus, missing. That is the boxes' order on screen,
        // not that of their numbers.
        request.parts = {CheckBox9->isChecked(), CheckBox11->isChecked(), CheckBox10->isChecked()};
        request.progress = [this](int done, int rows) { showProgress(done, rows); };
        const ReportCardsResult result = ConvertReportCards(to, from, session(), request);
        note(u"事业文物%1"_s.arg(result.relicRows));
        // The grid ends on the rows that the last conversion step selects.
        showRows(ReportCardSteps().last().filter);
    });
}

void TForm7::Button7Click()
{
    run([this] {
        const db::Database &to = target();
        ReportTablesRequest request;
        request.year = AnnualReportYear(QString());
        // The target was obtained above, so the package is opened only once there is somewhere to
        // write. The scope limits the conversion to the units visible to the operator.
        ConvertReportTables(to, package(), unitScopeOfVisibleUnits(), request);
        // Shows the sheets of the last table step, as Button6Click() does with its last card step.
        showRows(ReportFilter{2, ReportTableSteps().last().sheets, {}});
    });
}

void TForm7::Button9Click()
{
    const QStringList files = folderFiles->files();
    // Declared outside the lambda, because the skipped lines and the relic count are reported
    // after the import has ended.
    ReportImportResult result;
    const bool done = run([&] {
        const db::Database &to = target();
        ReportImportRequest request;
        request.files = files;
        request.cards.parts = {CheckBox9->isChecked(), CheckBox11->isChecked(), CheckBox10->isChecked()};
        request.cards.progress = [this](int rows, int of) { showProgress(rows, of); };
        // Shows the last file of the list, or nothing for an empty list. It is set before the
        // import starts, so it also stands there after a failure.
        Edit1->setText(files.isEmpty() ? QString() : QDir::toNativeSeparators(files.last()));
        result = ImportReportTexts(package(), to, session(), request);
    });
    // After a failure Panel1 stays open, so the operator can pick other files and try again.
    if (!done)
        return;
    Panel1->hide();
    note(u"事业文物%1"_s.arg(result.cards.relicRows));
    if (!result.skipped.isEmpty()) {
        note(u"以下%1行未能导入："_s.arg(result.skipped.size()));
        // The memo lists at most 200 lines, while the count above is the full one: with 350
        // skipped lines it says 350 and lists the first 200.
        for (const QString &line : result.skipped.mid(0, 200))
            note(line);
    }
    showRows(ReportCardSteps().last().filter);
    inform(u"导入成功"_s);
}

void TForm7::Button2Click()
{
    // RadioButton6 selects which of the two templates refills the table; it is hidden and starts
    // unchecked, as RadioButton5 is checked. The completion message appears only when run()
    // succeeded.
    if (run([this] { RefillReportTable(package(), ReportTemplatePath(TemplateFolder(), RadioButton6->isChecked())); }))
        inform(u"创建完成！"_s);
}

void TForm7::Button5Click()
{
    OlderSheetsRequest request;
    // Asked before the conversion starts. Answering no keeps the existing data and still converts.
    request.clear = confirm(ui::Question::Remove, u"是否清除原有国有资产软件数据？"_s);
    request.land = CheckBox3->isChecked();
    request.buildings = CheckBox4->isChecked();
    request.equipment = CheckBox5->isChecked();
    request.vehicles = CheckBox8->isChecked();
    // Writes to the main database directly, not through target(), so the edition choice has no
    // effect here.
    run([&] { ConvertOlderSheets(db(), package(), session(), request); });
}

}  // namespace quorin::dalvent

#include "moc_TForm7.cpp"
