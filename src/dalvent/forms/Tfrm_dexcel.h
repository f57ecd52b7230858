#pragma once
// "与资产清查卡片软件数据接口": the card package's window. The own unit's cards into the package,
// the package's sample sheet, the remark clearing here; the package's cards and backup files into
// the asset databases through DexcelImports, which the form makes with its widgets.

#include "dalvent/forms/DalventForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class FolderFiles;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::dalvent {

class DexcelImports;

class Tfrm_dexcel : public DalventForm {
    Q_OBJECT
public:
    Tfrm_dexcel(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);

    ui::DataGrid *DBGrid1 = nullptr;
    ui::RowsGridModel *rows = nullptr;   // what DBGrid1 shows
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr;
    // shown
    QPushButton *Button7 = nullptr, *Button5 = nullptr, *Button9 = nullptr, *Button8 = nullptr, *Button2 = nullptr,
                *Button3 = nullptr;
    // hidden: the sample sheet, the remark clearing and the export's options
    QPushButton *Button1 = nullptr, *Button4 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    ui::DateInput *optiondate = nullptr;
    QComboBox *cboffice = nullptr;
    QLineEdit *Edit1 = nullptr;
    // the import's categories
    QWidget *Panel2 = nullptr;
    QCheckBox *CheckBox3 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr,
              *CheckBox7 = nullptr;
    QPushButton *Button6 = nullptr;
    // the backup file's folder (typed, or chosen through its records file) and the unit it
    // belongs to; `path` shows the folder read, Label3 the lines read
    QWidget *Panel4 = nullptr;
    ui::FolderFiles *backupFolder = nullptr;
    QLabel *path = nullptr, *Label3 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    QLineEdit *Edit2 = nullptr;

    // Adds lines under what the memo holds.
    void appendMemo(const QStringList &lines);
    // Shows the step of the running export on Panel1 and paints it at once.
    void showStep(const QString &text);

private:
    void buildPanel2();
    void buildPanel4();
    void fillDepartmentOption();
    void exportCards();
    void writeSampleSheet();
    void clearRemarks();

    DexcelImports *m_imports = nullptr;
};

}  // namespace quorin::dalvent
