/*
 * Converts the marked units into a 华星 database in four steps: connect, initialise, convert and
 * check the classes. The first step puts the open database in m_target, and the other three obtain
 * it through connectedTarget, which turns them away while there is none. Each step disables the
 * four step buttons while it works and enables them again whatever the outcome. Long steps report
 * through showStatus, and the connection fields are stored when the dialog finishes.
 */
#include "financeexchange/forms/Tfrm_vrktohx.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "financeexchange/logic/HuaxingClassCheck.h"
#include "financeexchange/logic/HuaxingRun.h"
#include "financeexchange/logic/HuaxingSettings.h"
#include "financeexchange/logic/HuaxingSetup.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Tfrm_vrktohx::Tfrm_vrktohx(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_vrktohx"_s);
    setWindowTitle(u"汇总数据导入华星系统"_s);
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // the left pane: the units to convert, with the tree's search
    auto *leftPanel = new QWidget(this);
    auto *left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    auto *findRow = new QHBoxLayout;
    xmname_find = named(new QLineEdit(this), u"xmname_find"_s);
    xmname_findButton = named(new QToolButton(this), u"xmname_findButton"_s);
    xmname_findButton->setText(u"查找"_s);
    findRow->addWidget(xmname_find, 1);
    findRow->addWidget(xmname_findButton);
    left->addLayout(findRow);
    Rz_hzfmb = named(new ui::UnitCheckTree(this), u"Rz_hzfmb"_s);
    Rz_hzfmb->keepUnitTextsWhole();
    left->addWidget(Rz_hzfmb, 1);
    Spin_tree = ui::AddTreeLevelRow(this, left);
    body->addWidget(leftPanel, 1);

    auto *rightPanel = new QWidget(this);
    auto *right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    auto *settings = named(new QGroupBox(u"财政软件配置参数设置"_s, this), u"GroupBox1"_s);
    auto *fields = new QFormLayout(settings);
    Edit1 = named(new QLineEdit(this), u"Edit1"_s);
    fields->addRow(u"服务器地址："_s, Edit1);
    hx_office = named(new QLineEdit(this), u"hx_office"_s);
    fields->addRow(u"套帐名："_s, hx_office);
    Edit2 = named(new QLineEdit(this), u"Edit2"_s);
    fields->addRow(u"用　户　名："_s, Edit2);
    Edit3 = named(new QLineEdit(this), u"Edit3"_s);
    Edit3->setEchoMode(QLineEdit::Password);
    fields->addRow(u"密　码："_s, Edit3);
    str_date = named(new ui::DateInput(this), u"str_date"_s);
    str_date->setDate(QDate::currentDate());
    fields->addRow(u"数据基准日期："_s, str_date);
    right->addWidget(settings);

    auto *kinds = new QGroupBox(this);
    auto *kindRow = new QHBoxLayout(kinds);
    radio_sz = named(new QRadioButton(u"省直年报"_s, this), u"radio_sz"_s);
    radio_ds = named(new QRadioButton(u"地市"_s, this), u"radio_ds"_s);
    radio_ds->setChecked(true);
    // Adding the buttons to the row moves them from the form into this box. Radio buttons exclude
    // those with the same parent, so report kind and class scheme are chosen independently. Left
    // as children of the form, checking 六类 further down would clear 地市.
    kindRow->addWidget(radio_sz);
    kindRow->addWidget(radio_ds);
    right->addWidget(kinds);
    auto *classes = new QGroupBox(this);
    auto *classRow = new QHBoxLayout(classes);
    raid_class6 = named(new QRadioButton(u"六类"_s, this), u"raid_class6"_s);
    raid_class11 = named(new QRadioButton(u"十一类"_s, this), u"raid_class11"_s);
    raid_class16 = named(new QRadioButton(u"十六类"_s, this), u"raid_class16"_s);
    raid_class6->setChecked(true);
    for (QRadioButton *b : {raid_class6, raid_class11, raid_class16})
        classRow->addWidget(b);
    right->addWidget(classes);

    // none of the steps is the window's default: Enter in the search runs the search alone
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"第一步、连接服务器"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"第二步、初始化数据"_s, this);
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"第三步、导年报数据"_s, this);
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"第四步、分类查错"_s, this);
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4, BitBtn1})
        right->addWidget(b);
    right->addStretch();
    body->addWidget(rightPanel);

    Pan_caption = named(new QFrame(this), u"Pan_caption"_s);
    Pan_caption->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QHBoxLayout(Pan_caption);
    ProgressBar1 = named(new QProgressBar(this), u"ProgressBar1"_s);
    ProgressBar1->setRange(0, 100);
    SpeedButton1 = named(new QToolButton(this), u"SpeedButton1"_s);
    SpeedButton1->setText(u"X"_s);
    SpeedButton1->setAutoRaise(true);
    panel->addWidget(ProgressBar1, 1);
    panel->addWidget(SpeedButton1);
    Pan_caption->hide();
    outer->addWidget(Pan_caption);
    StatusBar1 = named(new QStatusBar(this), u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);

    connect(xmname_findButton, &QToolButton::clicked, this, &Tfrm_vrktohx::findUnit);
    connect(xmname_find, &QLineEdit::returnPressed, this, &Tfrm_vrktohx::findUnit);
    // Lets the user dismiss a panel left behind by a stopped run; the next progress report shows
    // it again.
    connect(SpeedButton1, &QToolButton::clicked, Pan_caption, &QWidget::hide);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_vrktohx::connectTarget);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_vrktohx::initialiseTarget);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrm_vrktohx::convertUnits);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_vrktohx::checkClasses);

    showSettings();
    // A missing tree file is reported, but the form still opens with its settings and steps.
    if (!Rz_hzfmb->loadFile())
        showError(u"单位树文件Bm_TreeBulid.txt不存在或无法读取"_s);
    setMainList(Rz_hzfmb);
}

void Tfrm_vrktohx::showSettings()
{
    const HuaxingSettings s = ReadHuaxingSettings();
    Edit1->setText(s.server);
    hx_office->setText(s.accountSet);
    Edit2->setText(s.user);
    Edit3->setText(s.password);
}

// The settings are written when the form closes, whether or not a step ran; a password never.
void Tfrm_vrktohx::writeSettings()
{
    // Starts from the stored settings so that values without a field on this form are carried
    // over. The password typed in Edit3 is not copied in.
    HuaxingSettings s = ReadHuaxingSettings();
    s.server = Edit1->text();
    s.accountSet = hx_office->text();
    s.user = Edit2->text();
    QString error;
    // A failed write is shown and nothing more, so it does not keep the form from closing.
    if (!WriteHuaxingSettings({}, s, &error))
        showError(error);
}

// QDialog sends accept, reject and the closing of a visible dialog through done, so this one
// override covers them. The fields are read before the base class finishes the dialog.
void Tfrm_vrktohx::done(int result)
{
    writeSettings();
    Form::done(result);
}

void Tfrm_vrktohx::findUnit()
{
    Rz_hzfmb->selectNextContaining(xmname_find->text());
}

// Maps the three radio buttons to the scheme. 六类 is both the preset and the fallback, so it needs
// no test of its own.
ClassScheme Tfrm_vrktohx::scheme() const
{
    if (raid_class11->isChecked())
        return ClassScheme::Eleven;
    if (raid_class16->isChecked())
        return ClassScheme::Sixteen;
    return ClassScheme::Six;
}

void Tfrm_vrktohx::setStepsEnabled(bool enabled)
{
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4, BitBtn1})
        b->setEnabled(enabled);
}

// Shows one progress report. An empty caption leaves the tooltip alone and makes the bar print its
// percentage; otherwise the caption takes the place of the percentage.
void Tfrm_vrktohx::showStatus(const QString &caption, const QString &status, int position, int maximum)
{
    if (!caption.isEmpty())
        Pan_caption->setToolTip(caption);
    ProgressBar1->setFormat(caption.isEmpty() ? u"%p%"_s : caption);
    // The maximum is raised to at least 1, since a range of 0 to 0 would turn the bar into a busy
    // animation. Position 3 of 12 shows 25%, position 0 of 0 shows 0%.
    ProgressBar1->setRange(0, std::max(maximum, 1));
    ProgressBar1->setValue(position);
    StatusBar1->showMessage(status);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Connects with the values typed in the fields, not the stored ones, and passes the password
// separately from the settings. The old target is dropped first, so if ConnectHuaxing throws, the
// later steps find no connection instead of the previous one.
void Tfrm_vrktohx::connectTarget()
{
    m_target.reset();
    HuaxingSettings s;
    s.server = Edit1->text();
    s.accountSet = hx_office->text();
    s.user = Edit2->text();
    setStepsEnabled(false);
    QString failure;
    try {
        m_target = ConnectHuaxing(s, Edit3->text());
        // the later steps reach the target as the data module's 华星 connection
        data().useDatabase(QString::fromLatin1(kRoleHuaxing), *m_target);
    } catch (const db::DbError &e) {
        failure = e.message();
    } catch (const Refusal &r) {
        failure = r.message();
    }
    setStepsEnabled(true);
    if (failure.isEmpty())
        inform(u"数据库连接成功！"_s);
    else
        showError(u"数据库连接失败！\n"_s + failure);
}

// Returns the connected database, or null after telling the user to do the first step, so callers
// just return on null. The pointer refers into m_target and must not be kept past the next
// connectTarget, which resets it.
const db::Database *Tfrm_vrktohx::connectedTarget()
{
    if (m_target)
        return &*m_target;
    inform(u"请先连接华星数据库（第一步）"_s);
    return nullptr;
}

void Tfrm_vrktohx::initialiseTarget()
{
    const db::Database *target = connectedTarget();
    if (!target)
        return;
    setStepsEnabled(false);
    const bool done = run([target] { InitialiseHuaxing(*target); });
    setStepsEnabled(true);
    if (done)
        inform(u"数据初始化完成！"_s);
}

void Tfrm_vrktohx::convertUnits()
{
    const db::Database *target = connectedTarget();
    if (!target)
        return;
    HuaxingRequest request;
    // The marked units are read together with the level set in the spin box, at the moment the
    // step starts.
    request.unitCodes = Rz_hzfmb->markedUnitCodes(Spin_tree->value());
    request.scheme = scheme();
    // True for 地市, the preset, and false for 省直年报.
    request.cityReports = radio_ds->isChecked();
    request.settings = ReadHuaxingSettings();
    // The panel appears with the first report, so a run that stops before reporting anything does
    // not bring it up.
    request.progress = [this](const HuaxingProgress &p) {
        Pan_caption->show();
        showStatus(p.caption, p.status, p.position, p.maximum);
    };
    setStepsEnabled(false);
    // The date is checked before the conversion, so an exception from the check means that nothing
    // is converted. The request is captured by reference because its date is filled in here.
    const bool done = run([this, target, &request] {
        request.dateText = str_date->checkedDateText(true);
        ConvertToHuaxing(db(), session(), *target, request);
    });
    setStepsEnabled(true);
    if (!done)
        return;   // the panel stays, showing where the run stopped
    Pan_caption->hide();
    StatusBar1->clearMessage();
    inform(u"基础数据导入完成！"_s);
}

void Tfrm_vrktohx::checkClasses()
{
    const db::Database *target = connectedTarget();
    if (!target)
        return;
    // The scheme is read once before the work starts, so the whole check uses one choice.
    const ClassScheme chosen = scheme();
    setStepsEnabled(false);
    // the panel comes with the check's first stage: a check refused before it starts leaves none
    const bool done = run([this, target, chosen] {
        CheckHuaxingClasses(*target, chosen, [this](const QString &status) {
            Pan_caption->show();
            // The check reports text without counts: with position and maximum 0 the bar stays at
            // 0% and the status line alone shows the current stage.
            showStatus({}, status, 0, 0);
        });
    });
    setStepsEnabled(true);
    // As in the conversion, a failure leaves the panel and the last status text in place; they are
    // cleared after success.
    if (!done)
        return;
    Pan_caption->hide();
    StatusBar1->clearMessage();
    inform(u"基础数据导入完成！"_s);
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_vrktohx.cpp"
