/*
 * Builds the form that turns the units marked in a tree into a finance data package, in two stages
 * that must run in order. Preparation takes the marked units and the task address and leaves a
 * scratch run in m_run and a task in m_task; packaging reads both and refuses to start without a
 * task. The server object is made from m_settings when an online preparation finds none, is lent
 * to both stages and is dropped when the settings change. Both stages go through run, and a false
 * result from it ends the command without a completion message.
 */
#include "financeexchange/forms/Tfrm_jiuqrwjk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <utility>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "financeexchange/forms/ServerSettingsDialog.h"
#include "financeexchange/logic/FinancePackage.h"
#include "financeexchange/logic/FinancePreparation.h"
#include "financeexchange/logic/SchemeList.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitPane.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

QLabel *redLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setStyleSheet(u"color: red"_s);
    return label;
}

const QString kTaskFiles = u"财政任务文件"_s;

}  // namespace

// The widgets are built and connected first, because the opening data at the end fills them. A
// missing finance relationship or a failed scheme listing does not keep the form from opening: the
// text goes into m_openingNotes and showEvent tells it later.
Tfrm_jiuqrwjk::Tfrm_jiuqrwjk(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_jiuqrwjk"_s);
    setWindowTitle(u"财政部数据交换中心"_s);
    auto *outer = new QHBoxLayout(this);
    auto *split = new QSplitter(this);
    outer->addWidget(split);

    // the units to report
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new ui::UnitPane(db(), session(), left);
    Rz_hzfmb = PageControl1->addTreePage({.caption = u"单位列表"_s, .treeName = u"Rz_hzfmb"_s});
    Rz_hzfmb->keepUnitTextsWhole();
    leftLayout->addWidget(PageControl1, 1);
    Spin_tree = ui::AddTreeLevelRow(left, leftLayout, 0, 99, u"Label10"_s);
    split->addWidget(left);

    // the steps
    auto *right = named(new QWidget(split), u"Panel1"_s);
    auto *steps = new QVBoxLayout(right);
    steps->addWidget(ui::HeadingLabel(u"财政部数据交换中心"_s, right));
    auto *grid = new QGridLayout;
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"财政服务器在线上报"_s, right);
    CheckBox1->setStyleSheet(u"color: red"_s);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"服务器设置"_s, right);
    grid->addWidget(CheckBox1, 0, 1);
    grid->addWidget(BitBtn3, 0, 2);
    ComboBox1 = named(new QComboBox(right), u"ComboBox1"_s);
    grid->addWidget(redLabel(u"Label1"_s, u"①任务方案："_s, right), 1, 0);
    grid->addWidget(ComboBox1, 1, 1, 1, 3);
    startdate = ui::NamedDateInput("startdate", right, u"基准日期"_s);
    startdate->setDate(QDate::currentDate());
    bindField(u"startdate"_s, startdate);
    grid->addWidget(redLabel(u"Label6"_s, u"基准日期："_s, right), 2, 0);
    grid->addWidget(startdate, 2, 1);
    AdvFileNameEdit1 = ui::NamedLineEdit("AdvFileNameEdit1", right);
    AdvFileNameEdit1->setReadOnly(true);
    bindField(u"AdvFileNameEdit1"_s, AdvFileNameEdit1);
    QPushButton *taskBrowse = ui::CommandButton(u"AdvFileNameEdit1Button"_s, u"..."_s, right);
    ch_csk = named(new QCheckBox(right), u"ch_csk"_s);
    // The box carries no caption. buildPackage passes its state on as refreshCodes, which is
    // therefore true unless the user clears the box.
    ch_csk->setChecked(true);
    grid->addWidget(named(new QLabel(u"任务地址："_s, right), u"Label2"_s), 3, 0);
    grid->addWidget(AdvFileNameEdit1, 3, 1);
    grid->addWidget(taskBrowse, 3, 2);
    grid->addWidget(ch_csk, 3, 3);
    sava_file = ui::NamedLineEdit("sava_file", right);
    // the documents folder, where the workstation has one
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    sava_file->setText(QDir(documents).exists() ? documents : QDir::homePath());
    bindField(u"sava_file"_s, sava_file);
    QPushButton *folderBrowse = ui::CommandButton(u"sava_fileButton"_s, u"..."_s, right);
    grid->addWidget(redLabel(u"Label3"_s, u"②保存路径："_s, right), 4, 0);
    grid->addWidget(sava_file, 4, 1);
    grid->addWidget(folderBrowse, 4, 2);
    grid->setColumnStretch(1, 1);
    steps->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    Button3 = ui::CommandButton(u"Button3"_s, u" 参 数 准 备 "_s, right);
    Button5 = ui::CommandButton(u"Button5"_s, u"上报数据(dzp)"_s, right);
    Button15 = ui::CommandButton(u"Button15"_s, u"退  出"_s, right);
    for (QPushButton *button : {Button3, Button5, Button15}) {
        button->setMinimumHeight(40);
        buttons->addWidget(button);
    }
    steps->addLayout(buttons);

    Panel2 = named(new QWidget(right), u"Panel2"_s);
    auto *panel = new QVBoxLayout(Panel2);
    Panel2Text = named(new QLabel(Panel2), u"Panel2Text"_s);
    ProgressBar1 = ui::NamedPercentBar(u"ProgressBar1"_s, Panel2);
    panel->addWidget(Panel2Text);
    panel->addWidget(ProgressBar1);
    Panel2->hide();
    steps->addWidget(Panel2);

    steps->addWidget(redLabel(u"Label4"_s, u"友情提示："_s, right));
    auto *hints = named(new QLabel(right), u"Label5"_s);
    hints->setWordWrap(true);
    hints->setText(u"1、获取任务参数：\n"
                   "    如果有外网的情况下，只需选择根据自己单位所属财政关系选择对应的任务方案。\n"
                   "    如果没有外网，请电话联系技术支持获取任务参数，并通过任务地址选择本地参数文件。\n"
                   "2、选择离线文件保存路径；\n"
                   "3、参数准备\n"
                   "4、生成数据(dzp)\n"
                   "5、将保存在本地的离线文件邮件或拷盘发送到自己所属财政部门。"_s);
    steps->addWidget(hints);
    steps->addStretch(1);
    split->addWidget(right);
    // Extra width is shared one to two: widening the form by 300 pixels gives about 100 to the
    // tree and 200 to the steps.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    setMainList(Rz_hzfmb);

    // activated fires on a choice made by the user, not on changes made by code, so filling the
    // list and resetting its index below leave the task address alone.
    connect(ComboBox1, &QComboBox::activated, this, &Tfrm_jiuqrwjk::chooseScheme);
    connect(taskBrowse, &QPushButton::clicked, this, &Tfrm_jiuqrwjk::browseTaskFile);
    connect(folderBrowse, &QPushButton::clicked, this, &Tfrm_jiuqrwjk::browseSaveFolder);
    connect(Button3, &QPushButton::clicked, this, &Tfrm_jiuqrwjk::prepare);
    connect(Button5, &QPushButton::clicked, this, &Tfrm_jiuqrwjk::buildPackage);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_jiuqrwjk::editServerSettings);
    connect(Button15, &QPushButton::clicked, this, &QDialog::close);

    // opening: the own unit, the schemes of its finance relationship, the server, the unit tree;
    // what it has to tell waits until the form is on the screen
    CentreFacts facts;
    // facts is declared outside the lambda so that it outlives the guarded read. If the read fails
    // before the assignment, facts keeps its initial values and the opening still goes on.
    run([&] { facts = ReadCentreFacts(db()); });
    m_ownName = facts.ownName;
    if (facts.relation.isEmpty())
        m_openingNotes << MissingRelationMessage(facts);
    const SchemeListing listing = LoadTaskSchemes(SchemeServer(), facts.relation);
    // The scheme's name is what the list shows; its address travels as item data, which
    // chooseScheme reads back.
    for (const TaskScheme &scheme : listing.schemes)
        ComboBox1->addItem(scheme.name, scheme.address);
    // A combo box selects its first item by itself when it is filled. Resetting to -1 keeps the
    // form from showing a scheme as chosen while the address of that scheme was never taken over.
    ComboBox1->setCurrentIndex(-1);
    if (!listing.failure.isEmpty())
        m_openingNotes << listing.failure;
    m_settings = ReadFinanceServerSettings();
    Rz_hzfmb->loadFile();
    // The tree starts 20 pixels wider than its minimum. The splitter treats these sizes as
    // proportions when they do not add up to the width it has.
    split->setSizes({Rz_hzfmb->minimumWidth() + 20, 600});
}

// Queues the opening notes behind the show event, so the message boxes do not block the form while
// it is still being shown.
void Tfrm_jiuqrwjk::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (m_openingNotes.isEmpty())
        return;
    // Passing this as the context cancels the call if the form is destroyed first. The list is
    // emptied before the first message, so a second show, even while a message is open, does not
    // repeat the notes.
    QTimer::singleShot(0, this, [this] {
        const QStringList notes = std::exchange(m_openingNotes, {});
        for (const QString &note : notes)
            inform(note);
    });
}

Tfrm_jiuqrwjk::~Tfrm_jiuqrwjk()
{
    // The scratch run lives as long as the form. Without a successful preparation m_run still has
    // its initial value here, so the call must cope with a run that was never made.
    DropScratchRun(db(), m_run);
}

void Tfrm_jiuqrwjk::chooseScheme(int index)
{
    // An index of -1 means no item, and then the address already in the field is kept.
    if (index >= 0)
        AdvFileNameEdit1->setText(ComboBox1->itemData(index).toString());
}

void Tfrm_jiuqrwjk::browseTaskFile()
{
    const QString path = ui::AskOpenFileName(this, {.kind = kTaskFiles, .title = u"选择任务文件"_s,
                                                    .filters = u"*.xml (*.xml)"_s});
    // Cancelling yields an empty path and leaves the address as it was. A file chosen here
    // replaces a scheme's address, since both share this one field and prepare reads nothing from
    // the combo box.
    if (!path.isEmpty())
        AdvFileNameEdit1->setText(path);
}

void Tfrm_jiuqrwjk::browseSaveFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, u"选择上报文件保存路径"_s, sava_file->text());
    if (!folder.isEmpty())
        sava_file->setText(folder);
}

// Shows the progress of work that blocks the event loop. Pending events are handled here so that
// the panel repaints, while user input is held back so that a click cannot start a second command
// in the middle of the first.
void Tfrm_jiuqrwjk::showStep(const QString &text, int percent)
{
    Panel2->show();
    Panel2Text->setText(text);
    ProgressBar1->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_jiuqrwjk::prepare()
{
    PreparationRequest request;
    request.markedCodes = Rz_hzfmb->markedUnitCodes(Spin_tree->value());
    request.taskAddress = AdvFileNameEdit1->text();
    request.online = CheckBox1->isChecked();
    // The server object is made at the first online preparation and reused by later ones. The
    // request borrows a raw pointer; the form keeps ownership.
    if (request.online) {
        if (!m_server)
            m_server = std::make_unique<FinanceServer>(m_settings);
        request.server = m_server.get();
    }
    // Hands the run of the preparation before to the new one. m_run itself is overwritten further
    // down, after success, so a failure leaves the form's own record unchanged.
    request.replaced = m_run;
    showStep(u"正在整理任务参数文件!请稍等..."_s, 0);
    Preparation prepared;
    const bool done = run([&] {
        try {
            prepared = PrepareFinanceRun(db(), session(), request);
        } catch (...) {
            // the refusal or the failure is told with no work going on beside it
            Panel2->hide();
            throw;
        }
    });
    Panel2->hide();
    if (!done)
        return;
    // Run and task are stored together, so a package is built from a matching pair.
    m_run = prepared.run;
    m_task = prepared.taskXml;
    // Undoes the lock that editServerSettings puts on packaging after a change of server.
    Button5->setEnabled(true);
    inform(PreparedMessage());
}

void Tfrm_jiuqrwjk::buildPackage()
{
    // The button is enabled when the form opens, so this check is what stops a package before the
    // first preparation.
    if (!m_task) {
        inform(u"请先进行参数准备！"_s);
        return;
    }
    PackageRequest request;
    request.run = m_run;
    request.saveFolder = sava_file->text().trimmed();
    request.ownName = m_ownName;
    request.taskXml = *m_task;
    request.refreshCodes = ch_csk->isChecked();
    request.online = CheckBox1->isChecked();
    request.server = m_server.get();
    PackageResult result;
    const bool done = run([&] {
        // The date is read inside run, so that an exception from its check is handled like a
        // failure of the build and the build does not start.
        request.baseDate = startdate->checkedDateText(true);
        result = BuildFinancePackage(db(), session(), request,
                                     [this](const QString &text, int percent) { showStep(text, percent); });
    });
    Panel2->hide();
    if (done)
        inform(result.message);
}

// Takes over new server settings in a fixed order: save, then keep in memory, then drop the old
// server object. Cancelling or a failed save returns early and leaves the settings, the server and
// the prepared run in use.
void Tfrm_jiuqrwjk::editServerSettings()
{
    Panel2->hide();
    ServerSettingsDialog dialog(m_settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FinanceServerSettings typed = dialog.settings();
    if (!run([&] {
            QString error;
            // The save reports failure through its return value and a text. Throwing that text as
            // a Refusal makes run treat it like other failures.
            if (!SaveFinanceServerSettings(typed, &error))
                throw Refusal(error);
        }))
        return;
    m_settings = typed;
    // The old object was built from the earlier settings. With the pointer empty, the next online
    // preparation builds one from the new settings.
    m_server.reset();
    // a new server needs a new preparation before the next package
    Button5->setEnabled(false);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_jiuqrwjk.cpp"
