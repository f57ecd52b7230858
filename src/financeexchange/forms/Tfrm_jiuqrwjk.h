#pragma once
// 财政部数据交换中心: the units to report in the tree, the task scheme or a local task file, the
// base date and the save folder; " 参 数 准 备 " prepares the run, "上报数据(dzp)" writes the
// package (and, online, uploads it).

#include <QStringList>
#include <memory>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "financeexchange/logic/FinanceServer.h"
#include "financeexchange/logic/TaskXml.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace quorin::ui {
class DateInput;
class UnitCheckTree;
class UnitPane;
}  // namespace quorin::ui

namespace quorin::financeexchange {

class Tfrm_jiuqrwjk : public ui::Form {
    Q_OBJECT
public:
    Tfrm_jiuqrwjk(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_jiuqrwjk() override;

    ui::UnitPane *PageControl1 = nullptr;
    ui::UnitCheckTree *Rz_hzfmb = nullptr;
    QSpinBox *Spin_tree = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    ui::DateInput *startdate = nullptr;
    QLineEdit *AdvFileNameEdit1 = nullptr;
    QCheckBox *ch_csk = nullptr;
    QLineEdit *sava_file = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button15 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *Panel2Text = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // The server as the session knows it (the password typed in the settings is kept here only).
    const FinanceServerSettings &serverSettings() const { return m_settings; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseScheme(int index);
    void browseTaskFile();
    void browseSaveFolder();
    void prepare();
    void buildPackage();
    void editServerSettings();
    void showStep(const QString &text, int percent);

    FinanceServerSettings m_settings;
    std::unique_ptr<FinanceServer> m_server;
    QString m_ownName;
    QStringList m_openingNotes;   // told once the form is shown
    ScratchRun m_run;
    std::optional<TaskXml> m_task;
};

}  // namespace quorin::financeexchange
