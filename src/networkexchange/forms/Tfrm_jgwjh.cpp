/*
 * Builds the login and exchange form for the platform and runs its three server operations. The
 * constructor lays out the fields on the left and the unit tree on the right. logIn stores the
 * platform's answer in m_login, which exchange and uploadUnitLibrary need and without which they
 * return at once. Each operation does its work inside run, under a waiting notice, and reports
 * success only when run returns true. Double-clicking the user name's label drops the login and
 * opens that field again.
 */
#include "networkexchange/forms/Tfrm_jgwjh.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "core/util/Text.h"
#include "networkexchange/logic/PlatformSettings.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

const QString kWorking = u"正在与服务器中的数据进行交互"_s;

// Display text only: the matching and state-order rules it describes are not applied in this form,
// so changing the wording changes no behaviour.
const QString kExplanation =
    u"该模块主要实现与省直监管网数据进行交互。\n１、交互权限\n　　根据用户名登陆后，交互该用户名所垂管的所有下级单位数据。\n"
    "２、交互规则\n　　单位对应方式：单位层次（国资）代码。\n　　数据交互方式：同一单位下不同单据号互交互。\n"
    "　　　　　　　　　同一单位下相同单据根据审核状态级次互更新。\n　　审核状态级次：等待主管审核→等待管理局审批→审核通过\n"
    "３、交互内容\n　　资产处置申报审批\n　　国有资产季度报表(财政)"_s;

const QString kLibraryNotice =
    u"友情提示：\n\n该功能是把本地汇总版中对应用户名(层次代码)的所有下级单位上传至服务器。\n步骤：\n"
    "一、删除服务器中用户名(层次代码)对应单位下的所有单位信息\n二、在服务器重新新增汇总版中用户名(层次代码)对应单位下的所有单位信息！"_s;

}  // namespace

Tfrm_jgwjh::Tfrm_jgwjh(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jgwjh"_s);
    setWindowTitle(u"省直监管网数据交互平台"_s);
    auto *outer = new QHBoxLayout(this);

    // each side is a panel of its own, so that Tab walks the fields and buttons before the tree
    // beside them rather than by the rows the two sides happen to share
    auto *leftPanel = new QWidget(this);
    auto *left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    Label1 = named(new QLabel(kExplanation, this), u"Label1"_s);
    Label1->setWordWrap(true);
    // The minimum width is that of this deeply indented line in the label's own font, so word wrap
    // does not break it and spoil the alignment made with full-width spaces.
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(u"　　　　　　　　　同一单位下相同单据根据审核状态级次互更新。"_s));
    left->addWidget(Label1);

    auto *fields = new QFormLayout;
    U_ser_ip = named(new QComboBox(this), u"U_ser_ip"_s);
    // Editable, so an address outside the offered list can be typed; client() reads the text, not
    // the chosen index.
    U_ser_ip->setEditable(true);
    U_ser_ip->addItems(PlatformAddresses());
    U_ser_ip->setCurrentIndex(0);
    fields->addRow(u"地　　址："_s, U_ser_ip);
    U_ser_userid = named(new QLineEdit(this), u"U_ser_userid"_s);
    Label3 = named(new QLabel(u"用  户  名："_s, this), u"Label3"_s);
    // QLabel has no double-click signal, so the form watches the label's events itself;
    // eventFilter does the rest.
    Label3->installEventFilter(this);
    fields->addRow(Label3, U_ser_userid);
    U_ser_pass = named(new QLineEdit(this), u"U_ser_pass"_s);
    U_ser_pass->setEchoMode(QLineEdit::Password);
    fields->addRow(u"密　　码："_s, U_ser_pass);
    U_ser_dwname = named(new QLineEdit(this), u"U_ser_dwname"_s);
    U_ser_dwname->setEnabled(false);
    fields->addRow(u"所在单位："_s, U_ser_dwname);
    U_ser_dwbm = named(new QLineEdit(this), u"U_ser_dwbm"_s);
    U_ser_updwdm = named(new QLineEdit(this), u"U_ser_updwdm"_s);
    // These two are in no layout and stay hidden; logIn fills them with the unit's code and its
    // parent's code.
    U_ser_dwbm->hide();
    U_ser_updwdm->hide();
    left->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = named(new QPushButton(u"登  陆"_s, this), u"BitBtn1"_s);
    bit_updatehzfmb = named(new QPushButton(u"更新单位库"_s, this), u"bit_updatehzfmb"_s);
    bit_upserver = named(new QPushButton(u"交 互"_s, this), u"bit_upserver"_s);
    BitBtn3 = named(new QPushButton(u"退  出"_s, this), u"BitBtn3"_s);
    for (QPushButton *button : {BitBtn1, bit_updatehzfmb, bit_upserver, BitBtn3})
        buttons->addWidget(button);
    left->addLayout(buttons);
    left->addStretch();
    outer->addWidget(leftPanel, 1);

    auto *rightPanel = new QWidget(this);
    auto *right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    Rz_hzfmb = named(new ui::UnitCheckTree(this), u"Rz_hzfmb"_s);
    Rz_hzfmb->keepUnitTextsWhole();
    right->addWidget(Rz_hzfmb, 1);
    Spin_tree = ui::AddTreeLevelRow(this, right);
    outer->addWidget(rightPanel, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_jgwjh::logIn);
    connect(bit_upserver, &QPushButton::clicked, this, &Tfrm_jgwjh::exchange);
    connect(bit_updatehzfmb, &QPushButton::clicked, this, &Tfrm_jgwjh::uploadUnitLibrary);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    // Must follow the creation of both buttons and the user name field, since setLoggedIn
    // dereferences all three.
    setLoggedIn(false);

    // Only a prefill that the operator may overtype before logging in, so the result of run is not
    // looked at.
    run([this] { U_ser_userid->setText(OwnLevelCode(db())); });
    Rz_hzfmb->loadFile();
    setMainList(Rz_hzfmb);
}

bool Tfrm_jgwjh::eventFilter(QObject *watched, QEvent *event)
{
    // Only the label's double-click is acted on, and even that event is passed to the base class,
    // so nothing is swallowed.
    if (watched == Label3 && event->type() == QEvent::MouseButtonDblClick)
        freeUserName();
    return Form::eventFilter(watched, event);
}

// Made anew for each operation from the address shown at that moment; no connection object is kept
// between calls.
PlatformClient Tfrm_jgwjh::client() const
{
    return PlatformClient(U_ser_ip->currentText());
}

// Keeps the user name locked exactly while the two server buttons are enabled, so the name on
// screen stays the one logged in with. Callers change m_login first, then call this. The login
// button is not touched.
void Tfrm_jgwjh::setLoggedIn(bool loggedIn)
{
    bit_upserver->setEnabled(loggedIn);
    bit_updatehzfmb->setEnabled(loggedIn);
    U_ser_userid->setEnabled(!loggedIn);
}

// A user name typed anew needs a login before anything is exchanged under it.
void Tfrm_jgwjh::freeUserName()
{
    m_login.reset();
    setLoggedIn(false);
}

void Tfrm_jgwjh::logIn()
{
    const bool done = run([this] {
        ui::TjfmNotice notice(kWorking, this);
        const PlatformLogin login = LoginToPlatform(client(), U_ser_userid->text().trimmed(), U_ser_pass->text());
        // Reached only if LoginToPlatform returned without throwing, so m_login and the shown
        // fields change together or not at all.
        m_login = login;
        U_ser_dwbm->setText(login.unitCode);
        U_ser_dwname->setText(login.unitName);
        U_ser_updwdm->setText(login.parentCode);
        setLoggedIn(true);
    });
    // a failed login after a successful one leaves that one in force, and says only why it failed
    if (done)
        inform(u"连接服务器成功！"_s);
}

void Tfrm_jgwjh::exchange()
{
    if (!m_login)
        return;
    // Declared outside the lambda and captured by reference, because the messages are put together
    // after run has returned and the waiting notice is gone.
    ExchangeResult result;
    const bool done = run([this, &result] {
        ui::TjfmNotice notice(kWorking, this);
        result = ExchangeWithPlatform(db(), session(), client(), {*m_login, Rz_hzfmb->markedUnitCodes(Spin_tree->value())});
    });
    if (!done)
        return;
    // a unit that could not be exchanged is told as such; the run is told complete only when no
    // unit failed, and not told done at all when none went through
    QStringList lines;
    // Unknown units and refused documents do not count as failures here. With 3 units exchanged
    // and 1 unreachable, the text opens with the partial line and then names that unit; with 0
    // exchanged and 1 unreachable, only the unreachable line appears.
    const bool failed = !result.unreachableUnits.isEmpty() || !result.unreadableUnits.isEmpty()
                        || !result.notUploadedUnits.isEmpty();
    if (!failed)
        lines << u"数据交互完成！"_s;
    else if (result.exchangedUnits > 0)
        lines << u"部分单位数据交互完成。"_s;
    if (!result.unreachableUnits.isEmpty())
        lines << u"以下单位连接服务器失败，没有交换任何数据："_s + ShortList(result.unreachableUnits);
    if (!result.unreadableUnits.isEmpty())
        lines << u"以下单位服务器返回的信息有误，没有交换任何数据："_s + ShortList(result.unreadableUnits);
    if (!result.notUploadedUnits.isEmpty())
        lines << u"以下单位的本地单据未能上传（服务器返回的信息有误）："_s + ShortList(result.notUploadedUnits);
    if (!result.unknownUnits.isEmpty())
        lines << u"平台上没有以下单位："_s + ShortList(result.unknownUnits);
    for (const QString &refused : result.refusedDocuments)
        lines << u"未能取回"_s + refused;
    // There is at least one line here: either the completion line, or one for whichever failure
    // list is not empty.
    inform(lines.join(u'\n'));
}

// Passes three gates in order before anything is sent: a login, the operator's confirmation after
// the notice, and a typed code. Stopping at any of them leaves the server untouched.
void Tfrm_jgwjh::uploadUnitLibrary()
{
    if (!m_login)
        return;
    inform(kLibraryNotice);
    if (!confirm(ui::Question::Remove, u"请对此功能完全了解的情况下使用！确定继续吗？"_s))
        return;
    QString code;
    // The prompt is tested before it is called, so a context that supplies none ends the upload
    // here, just as a cancelled prompt does.
    if (!context().prompts.askSecret || !context().prompts.askSecret(this, u"提示："_s, u"只有超级验证码才能做此操作："_s, code))
        return;
    const bool done = run([this, &code] {
        ui::TjfmNotice notice(kWorking, this);
        // The typed code is not judged in this form; it goes to UploadUnitLibrary together with
        // the login.
        UploadUnitLibrary(db(), session(), client(), *m_login, code);
    });
    if (done)
        inform(u"单位库数据更新完成！"_s);
}

}  // namespace quorin::networkexchange

#include "moc_Tfrm_jgwjh.cpp"
