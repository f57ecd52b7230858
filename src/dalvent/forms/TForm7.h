#pragma once
// The report package's form: its rows, the conversions of its sheets into the asset cards and into
// the inventory report tables, the import of its text export, the refill from a template, and the
// hidden conversion of the earlier edition's sheets.

#include <memory>

#include "dalvent/forms/DalventForm.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quorin::db {
class Database;
}

namespace quorin::ui {
class DataGrid;
class FolderFiles;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::dalvent {

struct ReportFilter;

class TForm7 : public DalventForm {
    Q_OBJECT
public:
    TForm7(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
    ~TForm7() override;

    ui::DataGrid *DBGrid1 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;   // 帐面数 / 清查数
    QCheckBox *CheckBox9 = nullptr, *CheckBox11 = nullptr, *CheckBox10 = nullptr;   // 实盘 / 盘盈 / 盘亏
    QPushButton *Button6 = nullptr, *Button7 = nullptr, *Button3 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // hidden, as the package's own form keeps them
    QPushButton *Button2 = nullptr, *Button8 = nullptr, *Button5 = nullptr;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr;   // 行政单位 / 事业单位
    QFrame *Panel5 = nullptr;
    QLabel *serverLabel = nullptr, *thirdStepHint = nullptr;
    QFrame *Panel1 = nullptr;
    ui::FolderFiles *folderFiles = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QPushButton *Button9 = nullptr;
    QFrame *Panel3 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;   // 汇总版 / 单机版
    QFrame *Panel2 = nullptr;
    QCheckBox *CheckBox3 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox8 = nullptr,
              *CheckBox7 = nullptr, *CheckBox6 = nullptr;

    void Button6Click();   // the sheets into the asset cards
    void Button7Click();   // the sheets into the inventory report tables
    void Button9Click();   // the text export, then the cards
    void Button2Click();   // the table refilled from its template
    void Button5Click();   // the earlier edition's sheets into the own unit's cards

private:
    ui::SqlGridModel *m_rows = nullptr;
    std::unique_ptr<db::Database> m_package;

    void build();
    void showServerSource();
    // The report package's database, opened on first use; throws Refusal when it cannot be.
    const db::Database &package();
    // The database the cards go to: the main one, or the summary one on "汇总版".
    const db::Database &target();
    void showRows(const ReportFilter &filter);
    void note(const QString &line);
    void showProgress(int done, int rows);
};

}  // namespace quorin::dalvent
