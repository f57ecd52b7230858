/*
 * Receives an offline finance package into the library, either in one run or step by step. Both
 * ways start with fetchPackage, which asks for the file and keeps the unpacked package in
 * m_package; the single steps then share that package until the next fetch replaces it. The full
 * run is unlocked by the prepare button, asks before replacing rows that units already hold, and
 * locks itself again when it completes. While work goes on the step buttons are disabled, and
 * progress is shown by handling pending events without user input.
 */
#include "financeexchange/forms/Tfrm_jqgstovrk.h"

#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ui/common/FileDialog.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/Widgets.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

const QString kOfflinePackages = u"财政离线数据"_s;

}  // namespace

Tfrm_jqgstovrk::Tfrm_jqgstovrk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jqgstovrk"_s);
    setWindowTitle(u"财政离线数据交换中心"_s);
    auto *outer = new QVBoxLayout(this);
    auto *title = named(new QLabel(u"财政离线数据交换中心"_s, this), u"Label1"_s);
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(24);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);

    auto *main = new QHBoxLayout;
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"准  备"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"接收数据"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, this);
    BitBtn3->setEnabled(false);
    main->addStretch(1);
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn2})
        main->addWidget(b);
    main->addStretch(1);
    outer->addLayout(main);

    Panel1 = named(new QWidget(this), u"Panel1"_s);
    auto *panel = new QVBoxLayout(Panel1);
    Panel1Text = named(new QLabel(Panel1), u"Panel1Text"_s);
    all_count = ui::NamedPercentBar(u"all_count"_s, Panel1);
    panel->addWidget(Panel1Text);
    panel->addWidget(all_count);
    Panel1->hide();
    outer->addWidget(Panel1);

    // the steps one by one, below the main row
    auto *steps = named(new QGroupBox(u"分步接收"_s, this), u"GroupBox1"_s);
    auto *grid = new QGridLayout(steps);
    // The order matters twice: it sets the place in the grid, and the member pointers below are
    // taken from m_steps by index. A button inserted in the middle shifts the members after it.
    const QList<QPair<QString, QString>> buttons = {
        {u"Button1"_s, u"取文件"_s},      {u"Button12"_s, u"导封面信息"_s}, {u"Button2"_s, u"导部门"_s},
        {u"Button3"_s, u"导人员"_s},      {u"Button4"_s, u"行政单位资产"_s}, {u"Button5"_s, u"事业单位资产"_s},
        {u"Button6"_s, u"机构人员情况表"_s}, {u"Button7"_s, u"导卡片"_s},     {u"Button9"_s, u"报废"_s},
    };
    for (const auto &[name, caption] : buttons) {
        // not the window's default: Enter after a step must not fetch again and drop the package
        QPushButton *button = ui::CommandButton(name, caption, steps);
        // The list size before the append is the button's own index, laid out five to a row: the
        // seventh button has index 6 and lands in row 1, column 1.
        grid->addWidget(button, int(m_steps.size()) / 5, int(m_steps.size()) % 5);
        m_steps << button;
    }
    Button1 = m_steps[0];
    Button12 = m_steps[1];
    Button2 = m_steps[2];
    Button3 = m_steps[3];
    Button4 = m_steps[4];
    Button5 = m_steps[5];
    Button6 = m_steps[6];
    Button7 = m_steps[7];
    Button9 = m_steps[8];
    outer->addWidget(steps);

    auto *lists = new QHBoxLayout;
    ListBox1 = named(new QListWidget(this), u"ListBox1"_s);
    ListBox2 = named(new QListWidget(this), u"ListBox2"_s);
    lists->addWidget(ListBox1);
    lists->addWidget(ListBox2);
    outer->addLayout(lists, 1);
    StatusBar1 = named(new QStatusBar(this), u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);

    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_jqgstovrk::prepare);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_jqgstovrk::receivePackage);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_jqgstovrk::close);
    connect(Button1, &QPushButton::clicked, this, [this] { fetchPackage(); });
    // The handlers copy this callback because they run long after the constructor has returned.
    const auto progress = [this](const ReceiveProgress &p) { showProgress(p); };
    connect(Button12, &QPushButton::clicked, this, [this, progress] {
        // Capturing by reference is enough here, as receiveStep calls the lambda before it
        // returns. It also checks m_package first, so the dereference is reached with a package
        // present.
        receiveStep(u"sys_orgunit"_s, [&] { return ReceiveUnitCovers(db(), session(), *m_package, progress); });
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        receiveStep(u"JC_BM"_s,
                    [&] { return ReceiveCodeList(db(), session(), *m_package, OfflineCodeList::Departments); });
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        receiveStep(u"JC_ZY"_s, [&] { return ReceiveCodeList(db(), session(), *m_package, OfflineCodeList::Staff); });
    });
    const QList<QPair<QPushButton *, QPair<QString, ReportKind>>> reports = {
        {Button4, {u"MOF_BalanceSheetXZ"_s, ReportKind::Administrative}},
        {Button5, {u"MOF_BalanceSheetSY"_s, ReportKind::Institution}},
        {Button6, {u"ENYJGQKB"_s, ReportKind::Personnel}},
    };
    for (const auto &report : reports) {
        const QString tag = report.second.first;
        const ReportKind kind = report.second.second;
        // tag and kind are locals of one loop pass, so each handler takes its own copies.
        connect(report.first, &QPushButton::clicked, this, [this, tag, kind, progress] {
            receiveStep(tag, [&] { return ReceiveReportTable(db(), session(), *m_package, kind, progress); });
        });
    }
    connect(Button7, &QPushButton::clicked, this, [this, progress] {
        receiveStep(u"GD_AssetCard_H"_s, [&] { return ReceiveCards(db(), session(), *m_package, progress); });
    });
    connect(Button9, &QPushButton::clicked, this, [this, progress] {
        receiveStep(u"GD_AssetDisMOF"_s,
                    [&] { return ReceiveDisposalConfirmations(db(), session(), *m_package, progress); });
    });
}

// Unlocks the full run and clears the lists. A package fetched earlier stays in m_package, so the
// single steps can still use it.
void Tfrm_jqgstovrk::prepare()
{
    ListBox1->clear();
    ListBox2->clear();
    BitBtn3->setEnabled(true);
}

// Returns true when a new package is in m_package. After a cancelled dialog or a failed fetch it
// returns false and m_package is empty, because the old package was dropped at the start.
bool Tfrm_jqgstovrk::fetchPackage()
{
    // a new fetch drops the package before (its folder goes with it)
    m_package.reset();
    ListBox1->clear();
    ListBox2->clear();
    Button1->setText(u"取文件"_s);
    const QString path = ui::AskOpenFileName(
        this, {.kind = kOfflinePackages, .title = u"选择财政离线数据包"_s, .filters = u"*.dzp (*.dzp);;*.rar (*.rar)"_s});
    if (path.isEmpty())
        return false;
    // The fetch fills a local package that is moved into the member after success, so m_package
    // never holds a half-read one.
    OfflinePackage package;
    if (!run([&] { package = FetchOfflinePackage(path); }))
        return false;
    m_package = std::move(package);
    ListBox1->addItems(m_package->files);
    Button1->setText(u"读取完成"_s);
    return true;
}

// Runs one step on the fetched package. The tag selects the file names listed in ListBox2 and has
// no influence on the step itself, which is passed in as a function.
void Tfrm_jqgstovrk::receiveStep(const QString &tag, const std::function<ReceiveResult()> &step)
{
    if (!m_package) {
        inform(u"请先取文件"_s);
        return;
    }
    ListBox2->clear();
    ListBox2->addItems(m_package->filesWith(tag));
    // The buttons are released right after run, before the result is looked at, so a failed step
    // can be tried again.
    setStepsEnabled(false);
    ReceiveResult result;
    const bool done = run([&] { result = step(); });
    setStepsEnabled(true);
    // Notes are appended to the completion text, joined by a full-width semicolon: notes A and B
    // give 完成！A；B.
    if (done)
        StatusBar1->showMessage(result.notes.isEmpty() ? u"完成！"_s : u"完成！"_s + result.notes.join(u'；'));
}

void Tfrm_jqgstovrk::receivePackage()
{
    setStepsEnabled(false);
    Panel1Text->setText(u"正在准备接收文件"_s);
    // Without a package the full run locks itself, and the prepare button has to be pressed again
    // before the next try.
    if (!fetchPackage()) {
        setStepsEnabled(true);
        BitBtn3->setEnabled(false);
        Panel1->hide();
        return;
    }
    // Units that already hold rows are looked up before anything is received, so refusing the
    // question leaves their data as it was. With no such unit the question is skipped.
    QStringList holding;
    if (!run([&] { holding = UnitsHoldingRows(db(), session(), *m_package); })) {
        setStepsEnabled(true);
        return;
    }
    if (!holding.isEmpty() &&
        !confirm(ui::Question::Remove,
                 u"将替换以下单位已有的资产卡片、处置记录和财政报表：%1，是否继续？"_s.arg(ShortList(holding)))) {
        // The package stays loaded after a refusal, so its steps can still be run one by one.
        setStepsEnabled(true);
        return;
    }
    Panel1->show();
    ReceiveResult result;
    const bool done = run([&] {
        result = ReceiveOfflinePackage(db(), session(), *m_package,
                                       [this](const ReceiveProgress &p) { showProgress(p); });
    });
    setStepsEnabled(true);
    // After a failure the panel stays visible at the last progress shown, and the receive button
    // stays enabled for another try.
    if (!done)
        return;
    inform((QStringList{u"完成！"_s, ReceivedText(result)} + result.notes).join(u'\n'));
    BitBtn3->setEnabled(false);
    Panel1->hide();
}

void Tfrm_jqgstovrk::showProgress(const ReceiveProgress &progress)
{
    Panel1Text->setText(progress.hint.isEmpty() ? progress.caption : progress.caption + u' ' + progress.hint);
    // Turns the position into a whole percentage, rounded down: 3 of 8 gives 300 / 8 = 37. A
    // maximum of 0 gives 0 and avoids a division by zero.
    all_count->setValue(progress.maximum > 0 ? progress.position * 100 / progress.maximum : 0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Covers the step buttons, prepare and exit, so the exit button cannot be used during a run. The
// receive button is left out because prepare and receivePackage decide its state by their own
// rules.
void Tfrm_jqgstovrk::setStepsEnabled(bool enabled)
{
    for (QPushButton *b : std::as_const(m_steps))
        b->setEnabled(enabled);
    BitBtn1->setEnabled(enabled);
    BitBtn2->setEnabled(enabled);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_jqgstovrk.cpp"
