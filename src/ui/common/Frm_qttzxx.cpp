/*
 * Turns a row describing an account set into connection settings, and runs the window in which
 * such a row is picked. Two databases are in play: the main one supplies the account sets, and the
 * one opened by chooseAccountSet supplies the units. Each click writes to the session at once, so
 * closing the window with either button keeps what was clicked. ChosenAccountSet later rebuilds
 * the row from the session for AccountSetConnection.
 */
#include "ui/common/Frm_qttzxx.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/AccountSets.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ui {

namespace {

// A field missing from the row and a value made only of blanks both come out as an empty string,
// so callers need a single isEmpty test.
QString text(const QVariantMap &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toString().trimmed();
}

}  // namespace

QVariantMap ChosenAccountSet(const Session &session)
{
    // The keys are the field names AccountSetConnection looks up, so the map can be passed to it
    // like a row read from the grid.
    return {{QStringLiteral("dwname"), session.AcctName},
            {QStringLiteral("alldatabase"), session.AcctDBName},
            {QStringLiteral("username"), session.AcctUser},
            {QStringLiteral("sqlname1"), session.AcctServer}};
}

QString AccountSetFailureText()
{
    return QStringLiteral("该套帐信息有误！无法继续操作！");
}

db::ConnectionConfig AccountSetConnection(const QVariantMap &row, const db::ConnectionConfig &main)
{
    const QString database = text(row, "alldatabase");
    if (database.isEmpty())
        throw db::DbError(QStringLiteral("套帐没有数据库名称"));
    // Starts from a fresh configuration and not from a copy of main, so settings not assigned
    // below keep their defaults instead of following the main connection.
    db::ConnectionConfig config;
    config.engine = main.engine;
    if (main.engine == db::Engine::SQLite) {
        const QString path = QDir::isAbsolutePath(database) ? database : QDir(ProgramDir()).filePath(database);
        // SQLite by default creates a missing file when it opens a database, so a wrong name could
        // otherwise show up as an empty account set.
        if (!QFileInfo(path).isFile())
            throw db::DbError(QStringLiteral("找不到数据库文件：%1").arg(path));
        config.database = path;
        return config;
    }
    config.database = database;
    const QString server = text(row, "sqlname1");
    config.host = main.host;
    config.port = main.port;
    if (!server.isEmpty()) {
        // The last colon separates the port: "db1:5433" gives host db1 and port 5433. If the part
        // after it is not a number, as in "db1:x", the whole text is the host and the port is 0.
        // The port of the main connection applies only while the row names no server.
        const int colon = server.lastIndexOf(QLatin1Char(':'));
        bool portOk = false;
        const int port = colon > 0 ? server.mid(colon + 1).toInt(&portOk) : 0;
        config.host = portOk ? server.left(colon) : server;
        config.port = portOk ? port : 0;
    }
    const QString user = text(row, "username");
    config.user = user.isEmpty() ? main.user : user;
    return config;
}

Tfrm_qttzxx::Tfrm_qttzxx(const FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(QStringLiteral("frm_qttzxx"));
    setWindowTitle(QStringLiteral("其他套帐信息"));

    m_accountModel = new SqlGridModel(this);
    m_accountModel->setCaptions({{QStringLiteral("dwname"), QStringLiteral("单位名称")},
                                 {QStringLiteral("alldatabase"), QStringLiteral("数据库")},
                                 {QStringLiteral("username"), QStringLiteral("用户名")},
                                 {QStringLiteral("sqlname1"), QStringLiteral("服务器")}});
    m_accounts = new DataGrid(this);
    m_accounts->setObjectName(QStringLiteral("DBGrid1"));
    m_accounts->setModel(m_accountModel);

    m_unitModel = new SqlGridModel(this);
    m_unitModel->setCaptions({{QStringLiteral("a7"), QStringLiteral("单位编码")},
                              {QStringLiteral("a1"), QStringLiteral("单位名称")}});
    m_unitsGrid = new DataGrid(this);
    m_unitsGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_unitsGrid->setModel(m_unitModel);

    m_unitInfo = new QCheckBox(QStringLiteral("单位信息"), this);
    m_unitInfo->setObjectName(QStringLiteral("CheckBox1"));
    m_unitInfo->setChecked(true);
    auto *ok = new QPushButton(QStringLiteral("确定选择"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_unitInfo);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_accounts, 1);
    setMainList(m_accounts);
    layout->addWidget(m_unitsGrid, 2);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accounts, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { chooseAccountSet(index.row()); });
    connect(m_unitsGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { chooseUnit(index.row()); });
    // Before an account set is open there is no database to list from. The box's state is not
    // lost, because listUnits reads it when one is opened.
    connect(m_unitInfo, &QCheckBox::toggled, this, [this] {
        if (m_accountDb.isValid())
            listUnits();
    });

    const ListQuery accountSets = AccountSetList();
    m_accountModel->setQuery(db(), accountSets.sql, accountSets.params);
}

Tfrm_qttzxx::~Tfrm_qttzxx() = default;

bool Tfrm_qttzxx::chooseAccountSet(int row)
{
    // A row out of range returns false without a message and leaves the session, the unit list and
    // the open database as they were.
    if (row < 0 || row >= m_accountModel->rowCount())
        return false;
    QVariantMap set;
    for (const QString &f : m_accountModel->fields())
        set.insert(f, m_accountModel->rawValue(row, f));
    // The session is filled before the database is opened, so it names the clicked account set
    // even when opening fails.
    session().AcctName = text(set, "dwname");
    session().AcctDBName = text(set, "alldatabase");
    session().AcctUser = text(set, "username");
    session().AcctServer = text(set, "sqlname1");
    // The unit model gives up its query before the database it reads from is replaced.
    m_unitModel->close();
    m_accountDb = db::Database();
    try {
        m_accountDb = db::Database::open(AccountSetConnection(set, db().config()));
        listUnits();
        return true;
    } catch (const db::DbError &) {
        // listUnits can throw after the database was opened, so the model and the handle are both
        // reset here. With the handle invalid again, toggling the check box lists nothing.
        m_unitModel->close();
        m_accountDb = db::Database();
        QMessageBox::warning(this, windowTitle(), AccountSetFailureText());
        return false;
    }
}

void Tfrm_qttzxx::listUnits()
{
    // The query is put together with the main connection and the session, but it runs on the
    // account set's database.
    const ListQuery units =
        AccountSetUnitList(db(), session(), m_unitInfo->isChecked() ? AccountSetUnits::Library : AccountSetUnits::OwnCover);
    m_unitModel->setQuery(m_accountDb, units.sql, units.params);
    m_unitsGrid->showOnlyFields({QStringLiteral("a7"), QStringLiteral("a1")});
}

void Tfrm_qttzxx::chooseUnit(int row)
{
    const QVariant code = m_unitModel->rawValue(row, QStringLiteral("a7"));
    // An invalid value leaves the unit code of an earlier click in place.
    if (code.isValid())
        session().AcctUnitCode = code.toString();
}

}  // namespace quorin::ui

#include "moc_Frm_qttzxx.cpp"
