#pragma once
// The budget-unit verification interface: the current unit's cards appended to the package's
// FoxPro tables, and a unit's package rows taken back as cards, the package folder chosen in three
// steps (folder, settings, unit).

#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeView;
class QWidget;
class QFrame;

namespace quorin::ui {
class FolderFiles;
}

namespace quorin::verifypackages {

class Tfrm_xajk : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_xajk(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;   // "数据导出"
    QWidget *TabSheet2 = nullptr;   // "数据导入"
    // export
    QLineEdit *edtcode = nullptr;
    QComboBox *cblx = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QLabel *Panel2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    // import
    QCheckBox *CheckBox7 = nullptr, *CheckBox8 = nullptr, *CheckBox9 = nullptr, *CheckBox10 = nullptr;
    QLabel *Label14 = nullptr;
    QComboBox *cbqcode = nullptr;
    QLineEdit *edtqcode = nullptr, *edtcode1 = nullptr, *edtname1 = nullptr;
    QFrame *Panel3 = nullptr, *Panel5 = nullptr;
    QLineEdit *edtpath = nullptr;
    QComboBox *edtwds = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QComboBox *DriveComboBox1 = nullptr;
    QTreeView *DirectoryListBox1 = nullptr;
    QLabel *Panel4 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

private:
    void buildExportPage();
    void buildImportPage();
    void showProgress(QLabel *panel, QProgressBar *bar, int percent);
    void exportCards();
    void folderChosen();
    void settingsDone();
    void unitChosen(int index);
    void importCards();
    void allBlocksTicked(QCheckBox *all, const QList<QCheckBox *> &blocks);

    ui::FolderFiles *m_folders = nullptr;
    QList<QString> m_mainCodes;   // the key of each entry of cbqcode
};

}  // namespace quorin::verifypackages
