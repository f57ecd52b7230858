#pragma once
// The database configuration dialog, shown at start-up when qmr.ini is missing in the program
// folder: create a new SQLite database from the schema, attach an existing SQLite file, use a
// PostgreSQL server (its password only through ~/.pgpass) or create the demo database. A new
// database asks for the administrator's first password twice. "确定" writes section
// "配置数据库" of qmr.ini and keeps the database's row in alldatabase.

#include <QDialog>

#include "core/data/AccountSets.h"
#include "core/data/DbSettings.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorin::ui {

class TFrm_dbconfig : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewFile, AttachFile, Server, Demo };

    // folder: where qmr.ini and new database files go (empty: the program folder).
    explicit TFrm_dbconfig(const QString &folder = {}, QWidget *parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const;
    // What "确定" does: sets the database up and writes qmr.ini; true when the dialog accepted.
    // Every problem is shown in a message box and leaves the dialog open.
    bool apply();
    // What "测试连接" does; the message shown is also returned.
    QString testConnection();
    // The settings written by a successful apply().
    const DbSettings &settings() const { return m_settings; }

private:
    QString m_folder;
    QList<AccountSet> m_accountSets;
    DbSettings m_settings;
    QString m_demoPassword;   // between creating the demo database and showing its password once
    QButtonGroup *m_modes = nullptr;
    QGroupBox *m_fileBox = nullptr;
    QGroupBox *m_serverBox = nullptr;
    QGroupBox *m_newBox = nullptr;
    QLineEdit *m_file = nullptr;
    QLineEdit *m_unitName = nullptr;
    QLineEdit *m_unitCode = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_password2 = nullptr;

    QRadioButton *addMode(Mode mode, const QString &objectName, const QString &caption);
    void updateFields();
    void browse();
    DbSettings serverSettings() const;
    DbSettings setUp();
};

}  // namespace quorin::ui
