#pragma once
// The account-set picker "其他套帐信息": the account sets of table alldatabase; a click on one
// remembers it in the session (AcctName, AcctDBName, AcctUser, AcctServer), opens its database
// and lists its units (hzfmb with "单位信息" checked, else its own cover fmb), ordered by yl2,
// xx_1; a click on a unit remembers its a7 in AcctUnitCode. "确定选择" and "取  消" only close the
// window; the caller reads the session afterwards.
//
// No password is kept or shown: a PostgreSQL account set is opened with the password of libpq's
// password file (~/.pgpass), like the main database.

#include <QVariantMap>

#include "core/db/Database.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QPushButton;

namespace quorin::ui {

class DataGrid;
class SqlGridModel;

// The connection of an alldatabase row (dwname, alldatabase, username, sqlname1), on the engine of
// the main connection. SQLite: the file alldatabase, relative to the program folder; it must exist.
// PostgreSQL: the database alldatabase on the server sqlname1 ("host" or "host:port"; empty: the
// main connection's server) as user username (empty: the main connection's user). Throws DbError
// when the row names no database or the file is missing.
db::ConnectionConfig AccountSetConnection(const QVariantMap &row, const db::ConnectionConfig &main);

// The alldatabase row of the account set the operator clicked last in the picker, as the picker
// left it in the session (AcctName, AcctDBName, AcctUser, AcctServer); AccountSetConnection opens it.
QVariantMap ChosenAccountSet(const Session &session);

// The failure message of an account set that cannot be opened.
QString AccountSetFailureText();

class Tfrm_qttzxx : public Form {
    Q_OBJECT
public:
    // Lists the account sets of the main database. Throws DbError when they cannot be read.
    explicit Tfrm_qttzxx(const FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_qttzxx() override;

    DataGrid *accountGrid() const { return m_accounts; }   // "DBGrid1"
    DataGrid *unitGrid() const { return m_unitsGrid; }     // "DBGrid2"
    QCheckBox *unitInfoBox() const { return m_unitInfo; }  // "单位信息"

    // What a click on an account-set row does. False (after the message) when its database
    // cannot be opened; the unit list is then empty.
    bool chooseAccountSet(int row);
    // What a click on a unit row does.
    void chooseUnit(int row);
    // The database of the chosen account set (invalid before one was opened).
    const db::Database &accountDatabase() const { return m_accountDb; }

private:
    db::Database m_accountDb;
    SqlGridModel *m_accountModel = nullptr;
    SqlGridModel *m_unitModel = nullptr;
    DataGrid *m_accounts = nullptr;
    DataGrid *m_unitsGrid = nullptr;
    QCheckBox *m_unitInfo = nullptr;

    void listUnits();
};

}  // namespace quorin::ui
