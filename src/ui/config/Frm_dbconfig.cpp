/*
 * Lets the operator pick one of four ways to get a database and turns the choice into connection
 * settings. Each radio button carries its Mode value as its id in the button group; that id
 * decides which input boxes are enabled, what the file picker asks and which branch of setUp runs.
 * apply chains the steps: setUp yields the settings, SaveConfiguration stores them and returns the
 * account sets, and those are exported before the dialog closes. An exception caught before the
 * export ends the chain and leaves the dialog open.
 */
#include "ui/config/Frm_dbconfig.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/db/Failures.h"
#include "core/settings/Settings.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/config/AccountSetFile.h"
#include "core/data/DatabaseSetup.h"
#include "ui/startup/DemoDatabase.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::ui {

namespace {
QLineEdit *lineEdit(QWidget *parent, const QString &objectName, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}
}  // namespace

TFrm_dbconfig::TFrm_dbconfig(const QString &folder, QWidget *parent)
    : QDialog(parent), m_folder(folder.isEmpty() ? ProgramDir() : folder)
{
    setObjectName(QStringLiteral("Frm_dbconfig"));
    setWindowTitle(QStringLiteral("数据库配置"));
    SetTabOrderOnFirstShow(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("程序目录中没有配置文件qmr.ini，请配置本系统使用的数据库："), this));

    // Must exist before the first addMode call, which registers its button in this group.
    m_modes = new QButtonGroup(this);
    auto *modeBox = new QGroupBox(QStringLiteral("数据库"), this);
    auto *modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(addMode(Mode::NewFile, QStringLiteral("rbNew"), QStringLiteral("新建数据库（本机数据库文件）")));
    modeLayout->addWidget(addMode(Mode::AttachFile, QStringLiteral("rbAttach"), QStringLiteral("连接已有数据库文件")));
    modeLayout->addWidget(addMode(Mode::Server, QStringLiteral("rbServer"), QStringLiteral("连接PostgreSQL数据库服务器")));
    modeLayout->addWidget(addMode(Mode::Demo, QStringLiteral("rbDemo"), QStringLiteral("创建演示数据库")));
    layout->addWidget(modeBox);

    m_fileBox = new QGroupBox(QStringLiteral("数据库文件"), this);
    auto *fileLayout = new QHBoxLayout(m_fileBox);
    m_file = lineEdit(m_fileBox, QStringLiteral("edFile"), QStringLiteral("vrk11gz.db"));
    auto *browse = new QPushButton(QStringLiteral("浏览..."), m_fileBox);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    connect(browse, &QPushButton::clicked, this, &TFrm_dbconfig::browse);
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(browse);
    layout->addWidget(m_fileBox);

    m_serverBox = new QGroupBox(QStringLiteral("PostgreSQL服务器"), this);
    auto *serverLayout = new QFormLayout(m_serverBox);
    m_host = lineEdit(m_serverBox, QStringLiteral("edHost"), QStringLiteral("127.0.0.1"));
    m_port = new QSpinBox(m_serverBox);
    m_port->setObjectName(QStringLiteral("spPort"));
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    m_database = lineEdit(m_serverBox, QStringLiteral("edDatabase"), QStringLiteral("vrk11gz"));
    m_user = lineEdit(m_serverBox, QStringLiteral("edUser"), QStringLiteral("postgres"));
    auto *note = new QLabel(QStringLiteral("本系统不保存数据库密码：请把密码写入PostgreSQL客户端的密码文件\n"
                                           "~/.pgpass（每行 主机:端口:数据库:用户:密码，文件权限 0600）。"),
                            m_serverBox);
    auto *test = new QPushButton(QStringLiteral("测试连接"), m_serverBox);
    test->setObjectName(QStringLiteral("btnTest"));
    connect(test, &QPushButton::clicked, this, &TFrm_dbconfig::testConnection);
    serverLayout->addRow(QStringLiteral("服务器："), m_host);
    serverLayout->addRow(QStringLiteral("端口："), m_port);
    serverLayout->addRow(QStringLiteral("数据库："), m_database);
    serverLayout->addRow(QStringLiteral("用户名："), m_user);
    serverLayout->addRow(note);
    serverLayout->addRow(test);
    layout->addWidget(m_serverBox);

    m_newBox = new QGroupBox(QStringLiteral("新数据库"), this);
    auto *newLayout = new QFormLayout(m_newBox);
    m_unitName = lineEdit(m_newBox, QStringLiteral("edUnitName"));
    m_unitCode = lineEdit(m_newBox, QStringLiteral("edUnitCode"));
    m_password = lineEdit(m_newBox, QStringLiteral("edAdminPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password2 = lineEdit(m_newBox, QStringLiteral("edAdminPassword2"));
    m_password2->setEchoMode(QLineEdit::Password);
    newLayout->addRow(QStringLiteral("单位名称："), m_unitName);
    newLayout->addRow(QStringLiteral("单位代码："), m_unitCode);
    newLayout->addRow(QStringLiteral("管理员（00000）密码："), m_password);
    newLayout->addRow(QStringLiteral("再次输入密码："), m_password2);
    layout->addWidget(m_newBox);

    const DialogButtons buttons = AddDialogButtons(this, layout, QStringLiteral("确定"), QStringLiteral("btnOk"));
    buttons.accept->setDefault(true);
    connect(buttons.accept, &QPushButton::clicked, this, &TFrm_dbconfig::apply);

    // idClicked answers the operator's clicks but not setChecked, which is why setMode calls
    // updateFields itself.
    connect(m_modes, &QButtonGroup::idClicked, this, [this] { updateFields(); });
    // Comes last because updateFields touches all three boxes, which must have been built by then.
    setMode(Mode::NewFile);
}

QRadioButton *TFrm_dbconfig::addMode(Mode mode, const QString &objectName, const QString &caption)
{
    auto *button = new QRadioButton(caption, this);
    button->setObjectName(objectName);
    m_modes->addButton(button, int(mode));
    return button;
}

void TFrm_dbconfig::setMode(Mode mode)
{
    m_modes->button(int(mode))->setChecked(true);
    updateFields();
}

// With no button checked the group gives -1, which matches no Mode; setUp then falls through its
// switch to the final throw.
TFrm_dbconfig::Mode TFrm_dbconfig::mode() const
{
    return Mode(m_modes->checkedId());
}

void TFrm_dbconfig::updateFields()
{
    // Demo matches none of the conditions below, so all three boxes are disabled: that mode takes
    // no input.
    const Mode m = mode();
    m_fileBox->setEnabled(m == Mode::NewFile || m == Mode::AttachFile);
    m_serverBox->setEnabled(m == Mode::Server);
    // A server database that is still empty is created like a new file.
    m_newBox->setEnabled(m == Mode::NewFile || m == Mode::Server);
}

void TFrm_dbconfig::browse()
{
    // database files live in the program folder unless the operator keeps them elsewhere
    FileDialogRequest request{FileKind::Database, {}, QStringLiteral("数据库文件 (*.db *.sqlite);;所有文件 (*)"), {},
                              m_folder};
    QString path;
    // Attaching needs a file that exists, so it uses the open dialog. The button sits in
    // m_fileBox, which is enabled for two modes, so the other branch serves NewFile and asks for a
    // name to save under.
    if (mode() == Mode::AttachFile) {
        request.title = QStringLiteral("选择数据库文件");
        path = AskOpenFileName(this, request);
    } else {
        request.title = QStringLiteral("新数据库文件");
        path = AskSaveFileName(this, request);
    }
    // An empty answer leaves the name already in the field untouched.
    if (!path.isEmpty())
        m_file->setText(path);
}

// Collects the server fields as they stand, for the connection test and for setUp alike, so both
// work from the same values. Blanks around the names are trimmed; no password is included.
DbSettings TFrm_dbconfig::serverSettings() const
{
    DbSettings s;
    s.driver = QStringLiteral("PSQL");
    s.folder = m_folder;
    s.server = m_host->text().trimmed();
    s.port = m_port->value();
    s.mainDb = m_database->text().trimmed();
    s.user = m_user->text().trimmed();
    return s;
}

// Tries the values now in the fields without saving anything. TestConnection reports success as an
// empty string, and any other text is appended to the failure message.
QString TFrm_dbconfig::testConnection()
{
    const QString error = TestConnection(serverSettings());
    const QString text = error.isEmpty() ? QStringLiteral("连接成功！") : QStringLiteral("连接失败：") + error;
    Inform(this, text);
    return text;
}

// Carries out the chosen mode and returns the settings to be saved. Problems leave as exceptions,
// which apply turns into message boxes; nothing is shown from here.
DbSettings TFrm_dbconfig::setUp()
{
    const NewDatabaseOptions options{m_unitName->text(), m_unitCode->text(), m_password->text()};
    // Worked out for every mode but looked at only for NewFile and Server, so text left behind in
    // the disabled password fields cannot block attaching a file or creating the demo.
    const QString passwordProblem = CheckAdminPassword(m_password->text(), m_password2->text());
    switch (mode()) {
    case Mode::NewFile:
        if (!passwordProblem.isEmpty())
            throw db::DbError(passwordProblem);
        return CreateSqliteDatabase(m_folder, m_file->text(), options);
    case Mode::AttachFile:
        return AttachSqliteDatabase(m_folder, m_file->text().trimmed());
    case Mode::Server: {
        // A server database may be set up without a first password: with both fields empty, null
        // is passed instead of the options. Text in either field counts as given, so filling in
        // only the second one still brings the check's result into play.
        const bool passwordGiven = !m_password->text().isEmpty() || !m_password2->text().isEmpty();
        if (passwordGiven && !passwordProblem.isEmpty())
            throw db::DbError(passwordProblem);
        return ConnectServerDatabase(m_folder, serverSettings(), passwordGiven ? &options : nullptr);
    }
    case Mode::Demo: {
        const DemoDatabase demo = CreateDemoDatabase(m_folder);
        // The return value carries only the settings, so the password waits in a member until
        // apply has saved the configuration and can show it.
        m_demoPassword = demo.adminPassword;
        return demo.settings;
    }
    }
    throw db::DbError(QStringLiteral("请选择数据库方式。"));
}

bool TFrm_dbconfig::apply()
{
    try {
        m_settings = setUp();
        // Needs the settings from setUp, so it cannot run earlier; if setUp throws, no
        // configuration is written.
        m_accountSets = SaveConfiguration(m_folder, m_settings);
    } catch (const db::DbError &e) {
        ShowError(this, e.message());
        return false;
    } catch (const std::exception &e) {
        // A DbError is shown with its own message, while other exceptions have their text passed
        // through unexpectedFailureText first.
        ShowError(this, db::unexpectedFailureText(e.what()));
        return false;
    }
    // Stands outside the try block because the configuration is already saved: a list that cannot
    // be written gives a notice, and the dialog still accepts.
    WriteAccountSetFileAfterSaving(this, m_folder, m_accountSets);
    if (mode() == Mode::Demo) {
        // shown once, then forgotten
        ShowDemoPassword(this, m_demoPassword);
        m_demoPassword.clear();
    }
    accept();
    return true;
}

}  // namespace quorin::ui

#include "moc_Frm_dbconfig.cpp"
