#pragma once
// 财政离线数据交换中心: an offline exchange package of the finance ministry's asset software
// unpacked and received into the library: unit covers, report tables, cards with their disposal
// rows and the disposal confirmations in one run, or each step (departments and staff among
// them) from its own button.

#include <functional>
#include <optional>

#include "financeexchange/logic/OfflinePackage.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "ui/forms/Form.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace quorin::financeexchange {

class Tfrm_jqgstovrk : public ui::Form {
    Q_OBJECT
public:
    Tfrm_jqgstovrk(const ui::FormContext &context, QWidget *parent = nullptr);

    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Panel1Text = nullptr;
    QProgressBar *all_count = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button12 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button9 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;

private:
    void prepare();
    bool fetchPackage();
    void receivePackage();
    // One step of the package from its button: its files listed, then the step run.
    void receiveStep(const QString &tag, const std::function<ReceiveResult()> &step);
    void showProgress(const ReceiveProgress &progress);
    void setStepsEnabled(bool enabled);

    std::optional<OfflinePackage> m_package;
    QList<QPushButton *> m_steps;
};

}  // namespace quorin::financeexchange
