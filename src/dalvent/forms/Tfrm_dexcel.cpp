/*
 * Builds the card package's window and runs three of its jobs: exporting cards into the package,
 * writing a sample sheet and clearing remarks. The constructor makes the widgets, helped by
 * buildPanel2 and buildPanel4, and hands the finished form to DexcelImports last. Each job does
 * its database work inside run() and tells the operator of success only when that returns true.
 * The export reads its options from widgets at the moment it starts, reports its steps through
 * Label1 on Panel1 and leaves its remaining lines in Memo1.
 */
#include "dalvent/forms/Tfrm_dexcel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/db/Database.h"
#include "dalvent/forms/DexcelImports.h"
#include "dalvent/logic/CardExport.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/PackageDb.h"
#include "dalvent/logic/SampleSheet.h"
#include "ui/common/FileDialog.h"
#include "ui/common/FolderFiles.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// Joined by a line break as the memo's first text. appendMemo writes below it, so the heading
// stays on top of whatever the export reports.
const QStringList kMemoHeading = {u"以下记录为分类号有问题，请手工修改分类号，在重新"_s, u"导入"_s};

// The sentences are broken by hand and run on from one entry to the next. An entry has at most
// twelve full-width characters, roughly 12 × 19 = 228 pixels at the font size set below, which
// fits the 330 pixel limit of Memo3. New wording has to be broken again in the same way.
const QStringList kGuidance = {u"    第二步：与资产清查卡片"_s, u"软件数据接口，在导入数据"_s, u"前先点击选项设置，确保所"_s,
                               u"有设备前都有打钩，然后点"_s,   u"击设置。完成以上操作后，"_s, u"请点击卡片系统导岚曜系"_s,
                               u"统，点击后会出现：是否清"_s,   u"除原有国有资产软件数据，"_s, u"点击确定，等待数据的导入"_s,
                               u"，导入完成后点击退出即可"_s,   u"，数据导入完成。"_s};

// Hands back the box it was given, so that a box can be made, ticked and stored in one expression.
QCheckBox *ticked(QCheckBox *box)
{
    box->setChecked(true);
    return box;
}

}  // namespace

// The order matters in several places. buildPanel4 and buildPanel2 must run before their panels go
// into a layout, and buildPanel2 also before the connections, because it makes Button6.
// fillDepartmentOption needs cboffice to exist.
Tfrm_dexcel::Tfrm_dexcel(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(u"frm_dexcel"_s);
    setWindowTitle(u"与资产清查卡片软件数据接口"_s);
    resize(912, 435);
    auto *layout = new QVBoxLayout(this);

    // the grid and the memo, Panel4 over them when it is shown; the guidance at the right
    auto *top = new QHBoxLayout;
    auto *work = new QGridLayout;
    DBGrid1 = named(new ui::DataGrid(this), u"DBGrid1"_s);
    rows = new ui::RowsGridModel(this);
    DBGrid1->setModel(rows);
    Memo1 = named(new QPlainTextEdit(this), u"Memo1"_s);
    Memo1->setPlainText(kMemoHeading.join(u'\n'));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    work->addWidget(DBGrid1, 0, 0);
    work->addWidget(Memo1, 0, 1);
    work->setColumnStretch(0, 4);
    work->setColumnStretch(1, 3);
    // Panel4 is made after the grid and the memo. Siblings made later are stacked higher, so when
    // shown it covers both, sharing their grid row and spanning the two columns.
    buildPanel4();
    work->addWidget(Panel4, 0, 0, 1, 2);
    top->addLayout(work, 1);
    Memo3 = named(new QPlainTextEdit(this), u"Memo3"_s);
    Memo3->setPlainText(kGuidance.join(u'\n'));
    Memo3->setReadOnly(true);
    QFont big = Memo3->font();
    big.setPixelSize(19);
    Memo3->setFont(big);
    Memo3->setMaximumWidth(330);
    top->addWidget(Memo3);
    layout->addLayout(top, 1);

    buildPanel2();
    layout->addWidget(Panel2);

    // the export's progress and options (no command shows the options: they keep these values)
    Panel1 = named(new QGroupBox(u"正在导出中，请稍等。。。。。。。"_s, this), u"Panel1"_s);
    auto *progress = new QHBoxLayout(Panel1);
    Label1 = named(new QLabel(u"Label1"_s, Panel1), u"Label1"_s);
    progress->addWidget(Label1);
    // Hidden except while an export or the sample sheet is running.
    Panel1->hide();
    layout->addWidget(Panel1);
    auto *options = new QWidget(this);
    auto *optionRow = new QHBoxLayout(options);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"截止时间："_s, options);
    optiondate = named(new ui::DateInput(options), u"optiondate"_s);
    // The date is filled in from the start, but it counts only while CheckBox1 is ticked;
    // exportCards ignores it otherwise.
    optiondate->setDate(DefaultCutOff());
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"二级部门"_s, options);
    cboffice = ui::NamedChoiceBox("cboffice", options);
    Edit1 = ui::NamedLineEdit("Edit1", options);
    Button1 = ui::CommandButton(u"Button1"_s, u"导出中财信资产清查EXCEL样表"_s, options);
    Button4 = ui::CommandButton(u"Button4"_s, u"去除可能出错的备注"_s, options);
    Memo2 = named(new QPlainTextEdit(u"Memo2"_s, options), u"Memo2"_s);
    // The element type is spelled out because the pointers have different classes, from which the
    // loop could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, optiondate, CheckBox2, cboffice, Edit1, Button1, Button4, Memo2})
        optionRow->addWidget(w);
    // Hiding the container hides the boxes inside it, yet they remain live objects: exportCards
    // still reads CheckBox1, CheckBox2 and Edit1 from here.
    options->hide();
    layout->addWidget(options);

    // the shown commands in two rows: options and import, backup file, export and exit
    auto *buttons = new QGridLayout;
    Button7 = ui::CommandButton(u"Button7"_s, u"选  项  设  置"_s, this);
    Button5 = ui::CommandButton(u"Button5"_s, u"卡片系统导岚曜系统"_s, this);
    Button9 = ui::CommandButton(u"Button9"_s, u"汇总版接卡片备份文件设置"_s, this);
    Button8 = ui::CommandButton(u"Button8"_s, u"BR文件导汇总版"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"岚曜系统导卡片系统"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"退    出"_s, this);
    buttons->addWidget(Button7, 0, 0);
    buttons->addWidget(Button5, 1, 0);
    buttons->addWidget(Button9, 0, 1);
    buttons->addWidget(Button8, 1, 1);
    buttons->addWidget(Button2, 0, 2);
    buttons->addWidget(Button3, 1, 2);
    layout->addLayout(buttons);

    connect(Button7, &QPushButton::clicked, Panel2, &QWidget::show);
    // One button closes both panels. The category ticks are not copied anywhere at this point; the
    // check boxes themselves hold them.
    connect(Button6, &QPushButton::clicked, this, [this] {
        Panel2->hide();
        Panel4->hide();
    });
    connect(Button2, &QPushButton::clicked, this, &Tfrm_dexcel::exportCards);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_dexcel::writeSampleSheet);
    connect(Button4, &QPushButton::clicked, this, &Tfrm_dexcel::clearRemarks);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);

    fillDepartmentOption();
    setMainList(DBGrid1);
    // Made last because it receives the form itself: by now each public widget pointer is set,
    // whereas an earlier call would hand over null ones.
    m_imports = new DexcelImports(this);
}

// The five categories start ticked, so an operator who never opens the panel leaves them all
// chosen. Button6 is made here but connected by the constructor.
void Tfrm_dexcel::buildPanel2()
{
    Panel2 = named(new QGroupBox(u"财政部卡片系统导资产软件系统"_s, this), u"Panel2"_s);
    auto *row = new QHBoxLayout(Panel2);
    CheckBox3 = ticked(ui::NamedCheckBox("CheckBox3", u"土地"_s, Panel2));
    CheckBox4 = ticked(ui::NamedCheckBox("CheckBox4", u"房屋"_s, Panel2));
    CheckBox5 = ticked(ui::NamedCheckBox("CheckBox5", u"设备"_s, Panel2));
    CheckBox6 = ticked(ui::NamedCheckBox("CheckBox6", u"图书"_s, Panel2));
    CheckBox7 = ticked(ui::NamedCheckBox("CheckBox7", u"家具"_s, Panel2));
    Button6 = ui::CommandButton(u"Button6"_s, u"设置"_s, Panel2);
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(Button6);
    Panel2->hide();
}

// Makes the panel and its widgets without placing it; the constructor puts it into the grid
// afterwards.
void Tfrm_dexcel::buildPanel4()
{
    Panel4 = named(new QGroupBox(this), u"Panel4"_s);
    Panel4->setAutoFillBackground(true);   // it lies over the grid and the memo
    auto *panel = new QVBoxLayout(Panel4);
    // the backup's folder chosen in place, its text files listed
    backupFolder = new ui::FolderFiles({u"*.txt"_s}, Panel4);
    panel->addWidget(backupFolder, 1);
    path = named(new QLabel(Panel4), u"path"_s);
    panel->addWidget(path);
    // The label follows the signal alone, so it stays empty until a folder change is reported
    // after this connection.
    connect(backupFolder, &ui::FolderFiles::folderChanged, path, &QLabel::setText);
    auto *unit = new QGridLayout;
    Label3 = named(new QLabel(u"0"_s, Panel4), u"Label3"_s);
    unit->addWidget(Label3, 0, 0, 1, 2);
    // the unit's codes are typed or chosen; none is taken for one until the operator gives it
    ComboBox1 = ui::NamedComboBox("ComboBox1", Panel4);
    Edit2 = ui::NamedLineEdit("Edit2", Panel4);
    ComboBox2 = ui::NamedComboBox("ComboBox2", Panel4);
    unit->addWidget(named(new QLabel(u"组织结构代码:"_s, Panel4), u"Label4"_s), 1, 0);
    unit->addWidget(ComboBox1, 1, 1);
    unit->addWidget(named(new QLabel(u"单位名称:"_s, Panel4), u"Label5"_s), 2, 0);
    unit->addWidget(Edit2, 2, 1);
    unit->addWidget(named(new QLabel(u"上级组织结构代码:"_s, Panel4), u"Label6"_s), 3, 0);
    unit->addWidget(ComboBox2, 3, 1);
    panel->addLayout(unit);
    // It must start hidden, or it would cover the grid and the memo as soon as the form opens.
    Panel4->hide();
}

// Each entry becomes a paragraph of its own; an empty list leaves the memo as it was.
void Tfrm_dexcel::appendMemo(const QStringList &lines)
{
    for (const QString &line : lines)
        Memo1->appendPlainText(line);
}

// setText alone only schedules a repaint, which waits for the event loop. The export calls this
// from within its own work, so without repaint() the label could stay at an old step.
void Tfrm_dexcel::showStep(const QString &text)
{
    Label1->setText(text);
    Label1->repaint();
}

void Tfrm_dexcel::fillDepartmentOption()
{
    // Cleared first, so a second call would replace the choices instead of doubling them.
    cboffice->clear();
    // without a main database the option lists nothing, and the form opens all the same
    try {
        cboffice->addItems(SecondDepartmentChoices(db()));
    } catch (const db::DbError &) {
    }
}

// Collects the options, runs the export under Panel1 and shows its lines in the memo. A failed run
// ends after the panel is hidden, with neither memo lines nor the closing message.
void Tfrm_dexcel::exportCards()
{
    CardExportRequest request;
    // The answer decides only whether the existing cards are removed first. Declining does not
    // cancel the export; it goes on with clearCards false.
    request.clearCards = confirm(ui::Question::Remove, u"是否先删除原有数据！"_s);
    if (CheckBox1->isChecked())
        request.cutOff = optiondate->date();
    // With the box unticked the department keeps the request's default, whatever cboffice shows.
    // The holder below is passed on regardless, even when empty.
    if (CheckBox2->isChecked())
        request.department = cboffice->currentText();
    request.holder = Edit1->text();
    // The callback captures the form by pointer, which is sound because the request is a local
    // that ends with this method.
    request.step = [this](const QString &text) { showStep(text); };
    Panel1->show();
    CardExportResult result;
    // The result is declared outside and filled by reference, so it outlives the call. The package
    // is a local of the lambda and is therefore gone before the messages below appear.
    const bool done = run([&] {
        const db::Database package = OpenPackage(CardSource(), CardPackageTables());
        result = ExportCardsToPackage(db(), package, session(), request);
    });
    // Hidden before the outcome is looked at, so that a failure does not leave the panel standing.
    Panel1->hide();
    if (!done)
        return;
    appendMemo(result.memoLines);
    inform(u"数据导入完成！"_s);
}

void Tfrm_dexcel::writeSampleSheet()
{
    const QString file = ui::AskSaveFileName(this, {.kind = ui::FileKind::Spreadsheet,
                                                    .title = u"导出中财信资产清查EXCEL样表"_s,
                                                    .filters = u"Excel 文件 (*.xlsx)"_s,
                                                    .defaultSuffix = u"xlsx"_s});
    // An empty name means the dialog was cancelled; nothing has been shown or written yet.
    if (file.isEmpty())
        return;
    Panel1->show();
    // The writing below holds up the event loop, so the panel is painted now rather than after the
    // work is over.
    Panel1->repaint();
    const bool done = run([&] { WriteSampleSheet(db(), session(), file); });
    Panel1->hide();
    if (done)
        inform(u"数据导出完成！"_s + u"\n"_s + ui::SavedFileText(file));
}

void Tfrm_dexcel::clearRemarks()
{
    // The opened package is a temporary that lives until ClearPackageRemarks returns. Opening it
    // inside run() puts a failure to open and a failure to clear on the same path, without the
    // closing message.
    if (run([] { ClearPackageRemarks(OpenPackage(CardSource(), CardPackageTables())); }))
        inform(u"完成！"_s);
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_dexcel.cpp"
