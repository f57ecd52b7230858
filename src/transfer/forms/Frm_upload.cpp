/*
 * Runs one console window for sending, receiving and splitting report files, shaped by the mode in
 * the form's arguments: the mode sets captions, visible controls and presets, and the button
 * captions later pick the branch in DataExport, DataImport and Bit_fxdataClick. Opening the
 * database fills the table list and enables the commands. The commands gather their options, ask
 * for a file where they need one, and run m_engine through runEngine, which joins the engine's
 * failure signal with what the call throws. Meanwhile the engine's signals drive the progress
 * bars, and askAbort can ask it to stop.
 */
#include "transfer/forms/Frm_upload.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "core/util/FileNames.h"
#include "core/settings/Settings.h"
#include "transfer/forms/BackupDialogs.h"
#include "transfer/logic/ReportFiles.h"
#include "transfer/logic/ReportIntakes.h"
#include "transfer/logic/UploadStamp.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

// A row of radio buttons in a titled box; item `checked` chosen.
QButtonGroup *RadioGroup(const char *name, const QString &title, const QStringList &items, int checked, QWidget *parent,
                         QBoxLayout *into)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        // The id is the item's position, so checkedId() answers with an index; the delete and
        // error options are compared with 0, 1 or 2 on that basis.
        group->addButton(b, i);
        row->addWidget(b);
    }
    // The value must be an index of items: button() gives null for an unknown id, and the result
    // is used without a test.
    group->button(checked)->setChecked(true);
    into->addWidget(box);
    return group;
}

// Sets up no group of its own; the caller puts the buttons that exclude each other into one
// QButtonGroup.
QRadioButton *Radio(const char *name, const QString &caption, QWidget *parent, QBoxLayout *into, bool checked = false)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(checked);
    into->addWidget(b);
    return b;
}

QCheckBox *Check(const char *name, const QString &caption, QWidget *parent, bool checked = true)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// The fully checked units in tree order, each with the name its text carries.
void CollectChecked(QTreeWidgetItem *item, QList<SplitUnit> &units)
{
    // A partly checked unit is not taken itself, but its children are still visited, so checked
    // units below it are found. A parent comes before its children: with A partly and A1, A2 fully
    // checked the result is A1, A2; with A fully checked as well it is A, A1, A2.
    if (item->checkState(0) == Qt::Checked)
        units << SplitUnit{item->data(0, ui::UnitCheckTree::CodeRole).toString(), SplitUnitNameOf(item->text(0))};
    for (int i = 0; i < item->childCount(); ++i)
        CollectChecked(item->child(i), units);
}

}  // namespace

// Builds the same widgets in every mode and afterwards shows, hides or presets them from m_mode,
// so the commands can read an option without asking whether its control exists.
TfmMain::TfmMain(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent), m_mode(ConsoleModeOf(args().value(u"mode"_s).toString())), m_engine(db(), this)
{
    setObjectName(u"fmMain"_s);
    setWindowTitle(m_mode.caption);
    auto *outer = new QVBoxLayout(this);
    pcDatabase = new QTabWidget(this);
    pcDatabase->setObjectName(u"pcDatabase"_s);
    outer->addWidget(pcDatabase, 1);

    // the upload page: the classes, the year and quarter, the table list, the buttons, the progress
    tsDatabase = new QWidget;
    tsDatabase->setObjectName(u"tsDatabase"_s);
    auto *page = new QGridLayout(tsDatabase);
    pan_man = new QWidget(tsDatabase);
    pan_man->setObjectName(u"pan_man"_s);
    auto *classes = new QVBoxLayout(pan_man);
    CheckBox1 = Check("CheckBox1", u"设备类数据"_s, pan_man);
    CheckBox2 = Check("CheckBox2", u"家具类数据"_s, pan_man);
    CheckBox3 = Check("CheckBox3", u"房屋类数据"_s, pan_man);
    CheckBox4 = Check("CheckBox4", u"图书类数据"_s, pan_man);
    CheckBox5 = Check("CheckBox5", u"其他资产类数据"_s, pan_man);
    CheckBox6 = Check("CheckBox6", u"系统参数表"_s, pan_man);
    for (QCheckBox *b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
        classes->addWidget(b);
    // A receive takes in the whole file, whatever the boxes say: there they only show the classes.
    const bool receiving = m_mode.caption == u"数据载入"_s;
    if (receiving)
        for (QCheckBox *b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
            b->setEnabled(false);
    classes->addWidget(new QLabel(receiving ? u"友情提示：\n1.数据载入时，上报文件中的全部数据载入接收库，本单位的数据不受影响。\n"
                                              "2.载入后在“上报数据导入汇总库”中勾选单位，导入汇总库。"_s
                                            : u"友情提示：\n1.资产数据上报时，要备份哪几类数据，就勾选哪几类数据。"_s,
                                  pan_man));
    page->addWidget(pan_man, 0, 0);

    auto *period = new QHBoxLayout;
    sbND = new QComboBox(tsDatabase);
    sbND->setObjectName(u"sbND"_s);
    sbND->setEditable(true);
    // The items read like "2012年"; reportYear() relies on the year standing in the first four
    // characters.
    for (int y : YearsUpTo(2012))
        sbND->addItem(u"%1年"_s.arg(y));
    sbJD = new QComboBox(tsDatabase);
    sbJD->setObjectName(u"sbJD"_s);
    sbJD->setEditable(true);
    for (int q = 1; q <= 4; ++q)
        sbJD->addItem(QuarterText(q));
    // QuarterOf() counts from 1 and the items from 0: quarter 3 selects index 2.
    sbJD->setCurrentIndex(QuarterOf() - 1);
    period->addWidget(sbND);
    period->addWidget(sbJD);
    page->addLayout(period, 1, 0);

    lbUploadUnit = new QLabel(tsDatabase);
    lbUploadUnit->setObjectName(u"lbUploadUnit"_s);
    lbUploadUnit->hide();
    period->addWidget(lbUploadUnit);
    period->addStretch(1);
    TableList = new QListWidget(tsDatabase);
    TableList->setObjectName(u"TableList"_s);
    TableList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TableList->setSortingEnabled(true);
    page->addWidget(TableList, 2, 0);
    page->setRowStretch(2, 1);
    Panel9 = new QLabel(tsDatabase);
    Panel9->setObjectName(u"Panel9"_s);
    Panel9->hide();
    page->addWidget(Panel9, 3, 0);
    // Hidden and in no layout: it keeps the "已接收" mark that DataImport sets and then tests before
    // it opens the summary import.
    Edit1 = ui::NamedLineEdit("Edit1", tsDatabase);
    Edit1->hide();

    auto *buttons = new QVBoxLayout;
    btConnectToDB = ui::CommandButton(u"btConnectToDB"_s, u"打开(&O)"_s, tsDatabase);
    btCloseDB = ui::CommandButton(u"btCloseDB"_s, u"关闭(&D)"_s, tsDatabase);
    Bit_fxdata = ui::CommandButton(u"Bit_fxdata"_s, u"分离(&F)"_s, tsDatabase);
    btDataExport = ui::CommandButton(u"btDataExport"_s, m_mode.exportCaption, tsDatabase);
    btDataImport = ui::CommandButton(u"btDataImport"_s, m_mode.importCaption, tsDatabase);
    btAbort = ui::CommandButton(u"btAbort"_s, u"中断(&A)"_s, tsDatabase);
    Button1 = ui::CommandButton(u"Button1"_s, u"退出(&X)"_s, tsDatabase);
    for (QPushButton *b : {btConnectToDB, btCloseDB, Bit_fxdata, btDataExport, btDataImport, btAbort, Button1})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // Nothing is open yet, so only opening and leaving are offered. btConnectToDBClick enables the
    // commands, and setBusy enables the abort button while an operation runs.
    for (QPushButton *b : {btCloseDB, Bit_fxdata, btDataExport, btDataImport, btAbort})
        b->setEnabled(false);
    page->addLayout(buttons, 0, 1, 4, 1);

    pnProgress = new QWidget(tsDatabase);
    pnProgress->setObjectName(u"pnProgress"_s);
    auto *progress = new QHBoxLayout(pnProgress);
    pnTableName = new QLabel(pnProgress);
    pnTableName->setObjectName(u"pnTableName"_s);
    pbCurrent = new QProgressBar(pnProgress);
    pbCurrent->setObjectName(u"pbCurrent"_s);
    pbTotal = new QProgressBar(pnProgress);
    pbTotal->setObjectName(u"pbTotal"_s);
    progress->addWidget(pnTableName);
    progress->addWidget(pbCurrent, 1);
    progress->addWidget(new QLabel(u"  总进度:"_s, pnProgress));
    progress->addWidget(pbTotal, 1);
    pnProgress->hide();
    page->addWidget(pnProgress, 4, 0, 1, 2);
    pcDatabase->addTab(tsDatabase, receiving ? u"数据载入"_s : u"数据上报"_s);

    // the options of the file
    tsOptions = new QWidget;
    tsOptions->setObjectName(u"tsOptions"_s);
    auto *options = new QVBoxLayout(tsOptions);
    edSeparator = ui::NamedLineEdit("edSeparator", tsOptions);
    cbAutoWrap = Check("cbAutoWrap", u"自动换行"_s, tsOptions);
    cbIncludeIndexes = Check("cbIncludeIndexes", u"包含索引信息"_s, tsOptions);
    cbIncludeSQLScript = Check("cbIncludeSQLScript", u"备份数据中包含脚本"_s, tsOptions);
    cbCompression = Check("cbCompression", u"允许数据压缩"_s, tsOptions);
    cbCompressionLevel = new QComboBox(tsOptions);
    cbCompressionLevel->setObjectName(u"cbCompressionLevel"_s);
    // fileOptions turns the chosen index into a CompressionLevel, so the order of these items must
    // match that type's values.
    cbCompressionLevel->addItems({u"最快压缩"_s, u"缺省"_s, u"最大压缩"_s});
    cbCompressionLevel->setCurrentIndex(1);
    edPassword = ui::NamedLineEdit("edPassword", tsOptions);
    edPassword->setEchoMode(QLineEdit::Password);
    cbCheckComputer = Check("cbCheckComputer", u"只允许在本机恢复"_s, tsOptions, false);
    options->addWidget(new QLabel(u"SQL语句分隔符:"_s, tsOptions));
    options->addWidget(edSeparator);
    for (QWidget *w : std::initializer_list<QWidget *>{cbAutoWrap, cbIncludeIndexes, cbIncludeSQLScript, cbCompression})
        options->addWidget(w);
    options->addWidget(new QLabel(u"压缩率:"_s, tsOptions));
    options->addWidget(cbCompressionLevel);
    options->addWidget(new QLabel(u"口令:"_s, tsOptions));
    options->addWidget(edPassword);
    options->addWidget(cbCheckComputer);
    rgDeleteOldData = RadioGroup("rgDeleteOldData", u"恢复数据时删除旧数据:"_s,
                                 {u"全部删除"_s, u"全部不删除"_s, u"删除时提示确认"_s}, 0, tsOptions, options);
    auto *questions = new QGroupBox(u"恢复表、字段:"_s, tsOptions);
    auto *questionRows = new QVBoxLayout(questions);
    auto *tableRow = new QHBoxLayout;
    auto *fieldRow = new QHBoxLayout;
    questionRows->addLayout(tableRow);
    questionRows->addLayout(fieldRow);
    // Radio buttons with one parent exclude each other by default in Qt. The two groups split the
    // four buttons into separate questions, so a choice about tables leaves the one about fields
    // alone.
    auto *tableGroup = new QButtonGroup(questions);
    auto *fieldGroup = new QButtonGroup(questions);
    rbRestoreAllTable = Radio("rbRestoreAllTable", u"恢复所有表"_s, questions, tableRow, true);
    rbQueryBeforeRestoreTable = Radio("rbQueryBeforeRestoreTable", u"恢复前确认"_s, questions, tableRow);
    rbRestoreAllField = Radio("rbRestoreAllField", u"恢复所有字段"_s, questions, fieldRow, true);
    rbQueryBeforeRestoreField = Radio("rbQueryBeforeRestoreField", u"恢复前确认"_s, questions, fieldRow);
    tableGroup->addButton(rbRestoreAllTable);
    tableGroup->addButton(rbQueryBeforeRestoreTable);
    fieldGroup->addButton(rbRestoreAllField);
    fieldGroup->addButton(rbQueryBeforeRestoreField);
    options->addWidget(questions);
    rgOnErrorContinue = RadioGroup("rgOnErrorContinue", u"错误处理:"_s, {u"询问是否继续"_s, u"继续"_s, u"不继续"_s}, 1,
                                   tsOptions, options);
    options->addStretch(1);
    connect(cbCompression, &QCheckBox::toggled, cbCompressionLevel, &QWidget::setEnabled);
    pcDatabase->addTab(tsOptions, u"上报选项"_s);

    // the units to split: a page of the form in every mode (shown as a tab in 单位数据分离 only),
    // so that it goes with the form
    TAB_FL = new QWidget(this);
    TAB_FL->hide();
    TAB_FL->setObjectName(u"TAB_FL"_s);
    auto *units = new QVBoxLayout(TAB_FL);
    rz_hzfmb = new ui::UnitCheckTree(TAB_FL);
    rz_hzfmb->setObjectName(u"rz_hzfmb"_s);
    units->addWidget(rz_hzfmb, 1);
    RadioButton1 = new QRadioButton(u"单个导"_s, TAB_FL);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(u"全部导"_s, TAB_FL);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    units->addWidget(RadioButton1);
    units->addWidget(RadioButton2);
    // A negative value means the mode brings no preset, and the default set above, delete all,
    // stays; 1 would choose "全部不删除".
    if (m_mode.deleteOldData >= 0)
        rgDeleteOldData->button(m_mode.deleteOldData)->setChecked(true);
    if (m_mode.clearReceivedMark)
        Edit1->clear();
    // The unit tree is loaded only in the modes that show the page; addTab moves the page from the
    // form into the tab widget.
    if (m_mode.unitPageVisible) {
        pcDatabase->addTab(TAB_FL, u"上报单位选择"_s);
        rz_hzfmb->loadFile();
    }
    bindField(u"rz_hzfmb"_s, rz_hzfmb);

    // the caller's preset
    btDataExport->setVisible(m_mode.exportVisible);
    btDataImport->setVisible(m_mode.importVisible);
    Bit_fxdata->setVisible(m_mode.unitPageVisible);
    pan_man->setVisible(m_mode.classesVisible);
    sbND->setVisible(m_mode.yearVisible);
    sbJD->setVisible(m_mode.quarterVisible);
    const QString year = ReadIniStr({}, u"单位信息"_s, u"nd"_s).trimmed();
    // The year from the settings goes first; an empty one gives the current year.
    ui::ChooseYear(sbND, year.isEmpty() ? QString::number(CurrentYear()) : year);
    if (m_mode.unitUpload) {
        // the unit whose file this is, as the stamping before took it
        UploadUnit unit;
        // When the unit cannot be found the label stays hidden and the form still opens.
        if (run([&] { unit = CurrentUploadUnit(db(), session()); })) {
            lbUploadUnit->setText(u"上报单位：%1（%2）"_s.arg(unit.name, unit.code));
            lbUploadUnit->show();
        }
        TableList->setSortingEnabled(false);   // in the file's order
        for (QCheckBox *b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
            connect(b, &QCheckBox::toggled, this, [this] {
                // An enabled close button stands for an open database. Before that a tick has no
                // list to refresh, and opening reads the boxes anyway.
                if (btCloseDB->isEnabled())
                    listUploadTables();
            });
    }

    // The dialogs and the receive database are reached through function members, so the commands
    // do not depend on how a name or a text is obtained. An empty file name from either of the two
    // file functions is taken as a cancel.
    askSaveFile = [this](const QString &suggested) {
        return ui::AskSaveFileName(this, {u"upload"_s, u"保存备份数据"_s,
                                          u"资产上报文件 (*.dat *.bzpe *.2014bzpe *.sydat);;所有文件 (*.*)"_s, suggested});
    };
    askOpenFile = [this] {
        return ui::AskOpenFileName(this, {u"upload"_s, u"打开备份数据"_s,
                                          u"资产上报文件 (*.dat *.bzpe *.2014bzpe *.sydat);;所有文件 (*.*)"_s});
    };
    askViewInfo = [this](const QString &description) { return dialogs::TfmBackupInfo(this).ViewBackupInfo(description); };
    askUserText = [this] { return dialogs::TfmBackupInfo(this).EditBackupInfo(); };
    // The written return type keeps the reference; without it the lambda would return a Database
    // by value. The database is looked up at each call, not while the form is being built.
    receiveDatabase = [this]() -> const db::Database & { return ReceiveDatabase(data()); };
    splitFolder = QDir(ProgramDir()).filePath(u"text"_s);

    auto showProgress = [this] {
        pbCurrent->setValue(0);
        pbTotal->setValue(0);
        pnTableName->clear();
        pnProgress->show();
    };
    connect(&m_engine, &DbBackup::beforeBackup, this, showProgress);
    connect(&m_engine, &DbBackup::beforeRestore, this, showProgress);
    connect(&m_engine, &DbBackup::afterRestore, pnProgress, &QWidget::hide);
    connect(&m_engine, &DbBackup::afterBackup, pnProgress, &QWidget::hide);
    // The percentage is cut to a whole number: 3 of 8 gives 300 / 8 = 37. A total of zero gives 0
    // instead of a division by zero. The table's own bar starts over with each step of the total.
    connect(&m_engine, &DbBackup::dbProgress, this, [this](const QString &, int count, int total) {
        pbCurrent->setValue(0);
        pbTotal->setValue(total > 0 ? count * 100 / total : 0);
    });
    connect(&m_engine, &DbBackup::tableProgress, this, [this](const QString &table, int count, int total) {
        pnTableName->setText(u"%1 %2/%3"_s.arg(TableForClerk(table)).arg(count).arg(total));
        pbCurrent->setValue(total > 0 ? count * 100 / total : 0);
        // The engine works in the window's own thread. Processing events here lets a click on the
        // abort button, or closing the window, reach the form in the middle of a table.
        QCoreApplication::processEvents();
    });
    connect(&m_engine, &DbBackup::failed, pnProgress, &QWidget::hide);
    // The message is only kept here; runEngine decides what is shown once the call has ended.
    connect(&m_engine, &DbBackup::failed, this, [this](const QString &message) { m_engineFailure = message; });

    connect(btConnectToDB, &QPushButton::clicked, this, [this] { btConnectToDBClick(); });
    connect(btCloseDB, &QPushButton::clicked, this, [this] { btCloseDBClick(); });
    connect(btDataExport, &QPushButton::clicked, this, [this] { DataExport(); });
    connect(Bit_fxdata, &QPushButton::clicked, this, [this] { Bit_fxdataClick(); });
    connect(btDataImport, &QPushButton::clicked, this, [this] { DataImport(); });
    connect(btAbort, &QPushButton::clicked, this, [this] { askAbort(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    // a recoverable error of the engine, answered as the option says
    m_engine.setContinueHandler([this](const QString &message) {
        // True ignores the error and goes on, false does not. Id 1, the preset, answers true
        // without asking, and so does any id other than 0 and 2.
        switch (rgOnErrorContinue->checkedId()) {
        case 0:
            return confirm(ui::Question::Change, u"发生如下错误:\n%1\n是否忽略该错误并继续?"_s.arg(message));
        case 2:
            return false;
        default:
            return true;
        }
    });

    pmTableList = new QMenu(TableList);
    pmTableList->setObjectName(u"pmTableList"_s);
    QMenu *remove = pmTableList->addMenu(u"删除"_s);
    connect(remove->addAction(u"从列表中删除"_s), &QAction::triggered, this, [this] { DeleteFromList(); });
    connect(remove->addAction(u"删除表中数据"_s), &QAction::triggered, this, [this] { DeleteData(); });
    connect(remove->addAction(u"删除表"_s), &QAction::triggered, this, [this] { DropTable(); });
    connect(pmTableList->addAction(u"选择所有表"_s), &QAction::triggered, this, [this] { SelectAll(); });
    connect(pmTableList->addAction(u"优化存储"_s), &QAction::triggered, this, [this] { PackTable(); });
    TableList->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a list widget the reported point is relative to the viewport, so the viewport, not the
    // list, turns it into screen coordinates.
    connect(TableList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmTableList->popup(TableList->viewport()->mapToGlobal(at)); });
    setMainList(TableList);
}

// Works like run(), but uses the engine's own message when the engine reported a failure. That
// message is cleared first, so an older failure cannot be taken for this one; what the call throws
// without such a message passes on to run() unchanged.
bool TfmMain::runEngine(const std::function<void()> &call)
{
    m_engineFailure.clear();
    bool engineFailed = false;
    const bool done = run([&] {
        try {
            call();
        } catch (const Refusal &) {
            if (m_engineFailure.isEmpty())
                throw;
            // The refusal ends here, so run() sees a normal end; the flag carries the failure on
            // to the message and the false result below.
            engineFailed = true;
        } catch (const db::DbError &e) {
            if (m_engineFailure.isEmpty())
                throw;
            // A database error keeps its own details and goes on to run() with a heading in front.
            throw e.withHead(u"操作失败:"_s);
        }
    });
    if (!engineFailed)
        return done;
    showError(u"操作失败:\n"_s + m_engineFailure);
    return false;
}

// Empties the list and disables export, import and split first, and enables them only after every
// step has worked. A failure in between therefore leaves no command enabled for a database that
// could not be read.
void TfmMain::btConnectToDBClick()
{
    TableList->clear();
    for (QPushButton *b : {btDataExport, btDataImport, Bit_fxdata})
        b->setEnabled(false);
    // In the receive modes the engine has to point at the receive database before the names are
    // read, or they would come from the database it was left on.
    if (m_mode.receiveDatabase && !runEngine([this] { m_engine.setDatabase(receiveDatabase()); }))
        return;
    QStringList names;
    // The names are read in unit upload too, although its list comes from UploadTables: a failed
    // read ends the opening in either case.
    if (!runEngine([&] { m_engine.getTableNames(false, false, names, u"*.*"_s); }))
        return;
    if (m_mode.unitUpload)
        listUploadTables();
    else
        listTables(names);
    btCloseDB->setEnabled(true);
    for (QPushButton *b : {btDataExport, btDataImport, Bit_fxdata})
        b->setEnabled(true);
}

// Gives true when the engine is idle or has been asked to stop, and false when the operator chose
// to let it run. A stop is only requested; nothing here waits for the engine to end.
bool TfmMain::askAbort()
{
    if (!m_engine.isBusy())
        return true;
    const DbBackup::State state = m_engine.state();
    // Other kinds of work are stopped without a question. The three named here are confirmed
    // first, as an interruption can leave the data in disorder.
    if (state != DbBackup::BackingUp && state != DbBackup::Restoring && state != DbBackup::Scripting) {
        m_engine.requestAbort();
        return true;
    }
    // The test above leaves just three states, so the last branch stands for Scripting.
    const QString name = state == DbBackup::BackingUp ? u"备份数据"_s
                         : state == DbBackup::Restoring ? u"恢复数据"_s
                                                        : u"创建SQL脚本"_s;
    if (!confirm(ui::Question::Remove, u"正在%1,\n现在中断可能导致数据混乱,\n确定要中断吗?"_s.arg(name)))
        return false;
    m_engine.requestAbort();
    return true;
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // the running operation stops at its next row when the operator agrees; it ends by itself otherwise
    askAbort();
    ui::Form::closeEvent(event);
}

QStringList TfmMain::selectedTables() const
{
    // The names come from the item data, as the visible text is the clerk's wording and may differ
    // from the name the engine needs.
    QStringList names;
    for (const QListWidgetItem *item : TableList->selectedItems())
        names << item->data(Qt::UserRole).toString();
    return names;
}

// The clerk's wording is what the list shows and sorts by; the real name goes into the item data,
// where selectedTables finds it, and into the tool tip. The list owns the items once they are
// added.
void TfmMain::listTables(const QStringList &names)
{
    TableList->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(TableForClerk(name));
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
        TableList->addItem(item);
    }
}

void TfmMain::listUploadTables()
{
    QStringList names;
    for (const BackupTable &t : UploadTables(fileOptions().classes))
        names << t.name;
    listTables(names);
}

void TfmMain::DeleteFromList()
{
    // Deleting an item also takes it out of the list. selectedItems() returned a list of its own,
    // so the loop is not disturbed by the removals.
    for (QListWidgetItem *item : TableList->selectedItems())
        delete item;
}

// The shared frame of the three table commands: it takes the selected names, puts their number
// into the question and runs the operation through runEngine. With 3 tables selected, "这%1个表"
// becomes "这3个表". False covers an empty selection, a declined question and a failure alike.
bool TfmMain::onSelectedTables(ui::Question kind, const QString &question,
                               const std::function<void(const QStringList &)> &operation)
{
    const QStringList names = selectedTables();
    if (names.isEmpty() || !confirm(kind, question.arg(names.size())))
        return false;
    return runEngine([&] { operation(names); });
}

void TfmMain::DeleteData()
{
    onSelectedTables(ui::Question::Remove, u"确定这%1个表中的所有数据吗?"_s,
                     [this](const QStringList &names) { m_engine.clearTables(names); });
}

void TfmMain::DropTable()
{
    // The entries leave the list only after the drop succeeded; DeleteFromList works on the
    // selection, which names the tables just dropped.
    if (onSelectedTables(ui::Question::Remove, u"确定从数据库中删除这%1个表吗?"_s,
                         [this](const QStringList &names) { m_engine.dropTables(names); }))
        DeleteFromList();
}

void TfmMain::SelectAll() { TableList->selectAll(); }

void TfmMain::PackTable()
{
    onSelectedTables(ui::Question::Change, u"对这%1个表进行优化存储吗?"_s,
                     [this](const QStringList &names) { m_engine.packTables(names); });
}

void TfmMain::btCloseDBClick()
{
    // Disabling the close button also tells the class boxes that nothing is open, so a later tick
    // does not refill the emptied list.
    for (QPushButton *b : {btDataExport, btDataImport, btCloseDB})
        b->setEnabled(false);
    TableList->clear();
}

// Reads the option widgets into a new request at each call. The file name and the description are
// not set here; the callers add them, as they come from dialogs.
UploadFileRequest TfmMain::fileOptions() const
{
    UploadFileRequest r;
    r.classes = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked(),
                 CheckBox5->isChecked()};
    r.includeScript = cbIncludeSQLScript->isChecked();
    r.scriptOptions = {edSeparator->text(), cbIncludeIndexes->isChecked(), cbAutoWrap->isChecked()};
    r.compress = cbCompression->isChecked();
    r.level = CompressionLevel(cbCompressionLevel->currentIndex());
    r.checkComputer = cbCheckComputer->isChecked();
    r.password = edPassword->text();
    return r;
}

// While busy, the command's button is disabled, so a click that arrives through processEvents
// cannot start it a second time, and abort is enabled. Each call with true needs one with false
// after the work, also when the work failed.
void TfmMain::setBusy(QPushButton *button, bool busy)
{
    button->setEnabled(!busy);
    btAbort->setEnabled(busy);
    // Paints at once, because the work that follows holds up the event loop.
    repaint();
}

// The caption chooses the kind of file: the two report captions go to exportReport without a unit
// code, all others write an upload file. Among those the summarised mode is tested before
// unitUpload, so it wins where both hold.
bool TfmMain::DataExport()
{
    const QString caption = btDataExport->text();
    if (caption == u"年报卸出"_s)
        return exportReport(true, {});
    if (caption == u"产权卸出"_s)
        return exportReport(false, {});
    // the name chosen last is proposed again; the first time, the unit's name
    QString proposed = m_lastUploadName;
    if (proposed.isEmpty()) {
        // A blank CurUnitName falls back to UnitName; when both are blank no name is proposed.
        const QString unit = session().CurUnitName.trimmed().isEmpty() ? session().UnitName : session().CurUnitName;
        if (!unit.trimmed().isEmpty())
            proposed = FileNameFromData(unit.trimmed()) + u".dat"_s;
    }
    QString path = askSaveFile(proposed);
    if (path.isEmpty())
        return false;
    // A name typed as "report" becomes "report.dat", while "report.bzpe" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".dat"_s;   // the upload file's default extension
    m_lastUploadName = QFileInfo(path).fileName();
    UploadFileRequest request = fileOptions();
    request.fileName = path;
    // a path in a "text" folder is written without asking for the description
    if (!path.contains(u"text"_s))
        request.userText = askUserText();
    setBusy(btDataExport, true);
    // Opening in a receive mode leaves the engine on the receive database, so an export sets it
    // back to the main one first.
    m_engine.setDatabase(db());
    // the summarised upload carries the cover rows of every summarised unit
    const bool summarised = args().value(u"mode"_s).toString() == u"汇总数据上报"_s;
    const bool done = runEngine([&] {
        if (summarised)
            WriteSummaryUploadFile(m_engine, db(), unitScopeOfVisibleUnits(), request);
        else if (m_mode.unitUpload)
            WriteUnitUploadFile(m_engine, db(), session(), request);
        else
            WriteUploadFile(m_engine, unitScopeOfVisibleUnits(), request);
    });
    setBusy(btDataExport, false);
    if (done)
        inform(ui::SavedFileText(path));
    return done;
}

// "2024年" gives "2024"; a text shorter than four characters is taken whole.
QString TfmMain::reportYear() const { return sbND->currentText().left(4).trimmed(); }

// Writes an annual report or, with annual false, a property-rights file. DataExport passes an
// empty unit code, Bit_fxdataClick the code of one checked unit. Leaving the file dialog ends it
// before anything is written.
bool TfmMain::exportReport(bool annual, const QString &unitCode)
{
    ReportFileRequest request;
    request.year = reportYear();
    request.unitCode = unitCode;
    // the seals are checked before the operator is asked for a file, and again as the file is written
    QString proposed;
    if (!run([&] {
            if (annual)
                CheckAnnualSeals(db(), request.year);
            proposed = ProposedReportFileName(db(), unitCode, request.year, annual);
        }))
        return false;
    // The answer to this message is not used; the operator turns back by leaving the file dialog
    // that follows.
    inform(u"确定要导出吗！"_s);
    QString path = askSaveFile(proposed + u".dat"_s);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += u".dat"_s;
    request.file = fileOptions();
    request.file.fileName = path;
    if (!path.contains(u"text"_s))
        request.file.userText = askUserText();
    setBusy(btDataExport, true);
    const bool done = runEngine([&] {
        if (annual)
            WriteAnnualReportFile(m_engine, db(), unitScopeOfVisibleUnits(), request);
        else
            WritePropertyRightsFile(m_engine, db(), unitScopeOfVisibleUnits(), request);
    });
    setBusy(btDataExport, false);
    if (done)
        inform(ui::SavedFileText(path));
    return done;
}

// Goes from questions to work: consent to the deletion, the file, its description, and only then
// the receive. The caption leads to the intake branch for the three entries of intakes and to the
// receive database for all others.
bool TfmMain::DataImport()
{
    const QString caption = btDataImport->text();
    // the special report files go into staging tables of the main database and their intake; every
    // other file into the receive database, which alone loses what it held
    const QHash<QString, Intake> intakes = {{u"快报载入"_s, Intake::QuickReport},
                                            {u"产权载入"_s, Intake::PropertyRights},
                                            {u"公共资源载入"_s, Intake::PublicResources}};
    const QString question = intakes.contains(caption) ? u"注意：原库数据将被清除，恢复吗？"_s
                                      : u"注意：接收库中原有的数据将被清除（本单位的数据不受影响），恢复吗？"_s;
    // Id 0 deletes everything, so it is confirmed once here. Id 2 asks at each deletion later and
    // id 1 deletes nothing, so neither needs this question.
    if (rgDeleteOldData->checkedId() == 0 && !confirm(ui::Question::Remove, question))
        return false;
    const QString path = askOpenFile();
    if (path.isEmpty())
        return false;
    // the description is confirmed before the receive database is emptied
    QString description;
    // A failed read ends the condition first, so the description dialog opens only with a text
    // that was really read.
    if (!runEngine([&] { description = m_engine.readBackupInfo(path); }) || !askViewInfo(DescriptionForClerk(description)))
        return false;

    // Stays an empty function when all tables are to be restored; then no question per table is
    // handed on.
    std::function<bool(const QString &, const QString &)> restoreTable;
    if (rbQueryBeforeRestoreTable->isChecked())
        restoreTable = [this](const QString &table, const QString &condition) {
            return confirm(ui::Question::Change, u"表:%1\n条件:%2\n恢复吗?"_s.arg(TableForClerk(table), condition));
        };
    // Copied before the work begins, so a change on the options page during the receive does not
    // alter the answers halfway. 0 answers true and 1 false for each table without asking; 2 asks
    // with the table and the condition.
    const int deleteOld = rgDeleteOldData->checkedId();
    auto deleteOldData = [this, deleteOld](const QString &table, const QString &condition) {
        if (deleteOld != 2)
            return deleteOld == 0;
        return confirm(ui::Question::Remove,
                       u"备份/恢复程序将删除以下数据:\n表:%1\n条件:%2\n要删除数据吗?"_s.arg(TableForClerk(table), condition));
    };

    if (intakes.contains(caption)) {
        IntakeRequest request;
        request.fileName = path;
        request.intake = intakes.value(caption);
        // Year and quarter are passed as the full text of the boxes, such as "2024年", not
        // shortened as in reportYear().
        request.year = sbND->currentText();
        request.quarter = sbJD->currentText();
        request.restoreTable = restoreTable;
        request.deleteOldData = deleteOldData;
        IntakeResult result;
        Panel9->setText(u"正在处理数据......."_s);
        Panel9->show();
        setBusy(btDataImport, true);
        const bool done = runEngine([&] { result = ReceiveIntakeFile(m_engine, db(), request); });
        setBusy(btDataImport, false);
        Panel9->hide();
        pnProgress->hide();
        // When the call ended by throwing, result was never assigned and holds no notices, so
        // nothing is shown here.
        for (const QString &notice : result.notices)
            inform(notice);
        if (done && request.intake == Intake::QuickReport)
            inform(u"单位数据更新完成！"_s);
        return done;
    }

    ReceiveRequest request;
    request.fileName = path;
    request.annualReport = caption == u"报表载入"_s;
    request.restoreTable = restoreTable;
    request.deleteOldData = deleteOldData;
    Panel9->setText(u"正在处理数据......."_s);
    Panel9->show();
    setBusy(btDataImport, true);
    // receiveDatabase() is called inside the wrapped call, so a failure to reach it is handled
    // like a failure of the receive.
    const bool done = runEngine([&] { ReceiveUploadFile(m_engine, receiveDatabase(), request); });
    setBusy(btDataImport, false);
    Panel9->hide();
    pnProgress->hide();
    if (!done)
        return false;
    if (request.annualReport)
        KeepReceivedAnnualFile(path, sbND->currentText());
    else
        inform(u"数据导入完成!"_s);
    // Two captions set the mark; the summary import below needs it together with the window title
    // "数据载入".
    if (request.annualReport || caption == u"载入"_s)
        Edit1->setText(u"已接收"_s);

    // the received units go on to the summary database
    if (windowTitle() != u"数据载入"_s || Edit1->text() != u"已接收"_s)
        return true;
    // The rows are already in at this point, so the remaining exits give true even when the count
    // fails or the operator declines to go on.
    int elevenClass = 0;
    if (!run([&] { elevenClass = ElevenClassRows(receiveDatabase()); }))
        return true;
    // Up to 10 such rows pass without a question; 11 or more ask first.
    if (elevenClass > 10 && !confirm(ui::Question::Change, u"注意：该单位分类为11类分类，是否继续？"_s))
        return true;
    openCommand(u"接收数据导入汇总数据库"_s);
    return true;
}

// Returns what was written: the codes of the units in the annual-report branch, otherwise the list
// that SplitUploadFiles gives back. A cancelled file dialog in the second branch gives an empty
// list.
QStringList TfmMain::Bit_fxdataClick()
{
    SplitRequest request;
    for (int i = 0; i < rz_hzfmb->topLevelItemCount(); ++i)
        CollectChecked(rz_hzfmb->topLevelItem(i), request.units);
    if (btDataExport->text() == u"年报卸出"_s) {
        // one annual-report file per checked unit, each asked for; the codes of those written
        QStringList written;
        // Leaving the file dialog for one unit skips that unit only; the loop goes on with the
        // next.
        for (const SplitUnit &unit : request.units)
            if (exportReport(true, unit.code))
                written << unit.code;
        return written;
    }
    // One file per unit is written with no file dialog and no description asked for; a single file
    // for all units asks for its name below.
    request.onePerUnit = RadioButton1->isChecked();
    request.folder = splitFolder;
    request.file = fileOptions();
    // first() needs at least one unit, so an empty choice asks for no name and is passed on to
    // SplitUploadFiles as it is.
    if (!request.onePerUnit && !request.units.isEmpty()) {
        request.fileName = askSaveFile(request.units.first().name + u".dat"_s);
        if (request.fileName.isEmpty())
            return {};
        if (QFileInfo(request.fileName).suffix().isEmpty())
            request.fileName += u".dat"_s;
        if (!request.fileName.contains(u"text"_s))
            request.file.userText = askUserText();
    }
    QStringList written;
    Panel9->setText(u"正在处理数据......."_s);
    Panel9->show();
    setBusy(Bit_fxdata, true);
    // The result of runEngine is not needed: a call that throws leaves written empty, so no
    // success message appears and an empty list is returned.
    runEngine([&] { written = SplitUploadFiles(m_engine, db(), receiveDatabase(), unitScopeOfVisibleUnits(), request); });
    setBusy(Bit_fxdata, false);
    Panel9->hide();
    if (!written.isEmpty())
        inform(u"已写出%1个上报文件：\n%2"_s.arg(written.size()).arg(written.join(u'\n')));
    return written;
}

}  // namespace quorin::transfer

#include "moc_Frm_upload.cpp"
