#pragma once
// TfmMain "数据上报": the upload and receive console. Its caller's command passes the mode
// (argument "mode": the command's name, see ConsoleModeOf), which sets the caption, the export and
// import buttons and the other controls the callers touch. "打开(&O)" lists the tables and enables
// the commands; the export button writes an upload file, "分离(&F)" splits the checked units.

#include <functional>

#include "transfer/logic/UploadConsole.h"
#include "ui/forms/Form.h"

class QButtonGroup;
class QCheckBox;
class QMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace quorin::ui {
class UnitCheckTree;
}

namespace quorin::transfer {

class TfmMain : public ui::Form {
    Q_OBJECT
public:
    explicit TfmMain(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *pcDatabase = nullptr;
    QWidget *tsDatabase = nullptr, *tsOptions = nullptr, *TAB_FL = nullptr, *pan_man = nullptr, *pnProgress = nullptr;
    QPushButton *btConnectToDB = nullptr, *btCloseDB = nullptr, *Bit_fxdata = nullptr, *btDataExport = nullptr,
                *btDataImport = nullptr, *btAbort = nullptr, *Button1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr;
    QComboBox *sbND = nullptr, *sbJD = nullptr, *cbCompressionLevel = nullptr;
    QLineEdit *Edit1 = nullptr, *edSeparator = nullptr, *edPassword = nullptr;
    QListWidget *TableList = nullptr;
    QLabel *pnTableName = nullptr, *Panel9 = nullptr;
    // the unit whose upload file the window makes ("上报单位：..."), in the unit's upload alone
    QLabel *lbUploadUnit = nullptr;
    QProgressBar *pbCurrent = nullptr, *pbTotal = nullptr;
    QCheckBox *cbAutoWrap = nullptr, *cbIncludeIndexes = nullptr, *cbIncludeSQLScript = nullptr,
              *cbCompression = nullptr, *cbCheckComputer = nullptr;
    ui::UnitCheckTree *rz_hzfmb = nullptr;
    // the restore options: old data (全部删除, 全部不删除, 删除时提示确认), table and field questions,
    // and the answer to a recoverable error (询问是否继续, 继续, 不继续)
    QButtonGroup *rgDeleteOldData = nullptr, *rgOnErrorContinue = nullptr;
    QRadioButton *rbRestoreAllTable = nullptr, *rbQueryBeforeRestoreTable = nullptr, *rbRestoreAllField = nullptr,
                 *rbQueryBeforeRestoreField = nullptr;
    QMenu *pmTableList = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;

    // The file the export writes, asked with the save dialog; empty: cancelled. Tests replace it.
    std::function<QString(const QString &suggested)> askSaveFile;
    // The operator's text for the file's description (empty on cancel). Tests replace it.
    std::function<QString()> askUserText;
    // The file a receive reads, asked with the open dialog; empty: cancelled. Tests replace it.
    std::function<QString()> askOpenFile;
    // Shows a file's description before it is received; false: the operator cancelled. Tests replace it.
    std::function<bool(const QString &description)> askViewInfo;
    // The receive database (by default the program's, see ReceiveDatabase). Tests replace it.
    std::function<const db::Database &()> receiveDatabase;
    // Where "单个导" writes its files (the "text" folder of the program folder by default).
    QString splitFolder;

    DbBackup &engine() { return m_engine; }
    const ConsoleMode &mode() const { return m_mode; }

    void btConnectToDBClick();
    void btCloseDBClick();
    // True when a file was written.
    bool DataExport();
    // The files written (for annual reports, the codes of the units whose file was written).
    QStringList Bit_fxdataClick();
    // Receives a file: into the receive database, then on to the summary import (the annual report
    // through its intake first), or, for the special report files, through their intake into the
    // main database. True when it was received.
    bool DataImport();
    // The annual-report (or property-rights) upload file of the own unit (empty code) or of a unit.
    bool exportReport(bool annual, const QString &unitCode);
    // The table list's menu, on the selected names.
    void DeleteFromList();
    void DeleteData();
    void DropTable();
    void SelectAll();
    void PackTable();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ConsoleMode m_mode;
    DbBackup m_engine;
    UploadFileRequest fileOptions() const;
    void setBusy(QPushButton *button, bool busy);
    QStringList selectedTables() const;
    // The table list: the tables of the unit's file in the unit's upload, else the database's; each
    // shown by its caption, its name kept for the commands.
    void listTables(const QStringList &names);
    void listUploadTables();
    // Asks the question with the number of selected tables, then runs the operation on them; true
    // when it ran.
    bool onSelectedTables(ui::Question kind, const QString &question,
                          const std::function<void(const QStringList &)> &operation);
    bool askAbort();
    QString reportYear() const;
    // run() for a call that works through the engine: a failure the engine reported is shown as an
    // error under the line "操作失败:"; other refusals as run() shows them.
    bool runEngine(const std::function<void()> &call);
    QString m_engineFailure;   // what the engine reported during the call runEngine runs
    QString m_lastUploadName;  // the upload file's name chosen last, proposed again
};

}  // namespace quorin::transfer
