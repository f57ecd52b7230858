#pragma once
// The yearly rent card's panel ("资产明细卡" of the lease query's document list): 年度
// (ComboBox2, the years from 2000 to this year, this year first chosen), "浏  览" and "退出".
//
// The hosting form places it (hidden until its "资产明细卡" is clicked) and tells it the current
// lease document whenever that changes (setDocument; empty when its list shows none). "浏  览"
// computes the card of that document for the chosen year through the host's run() and previews it
// through the host; "退出" hides the panel. The panel keeps the card's run of the lease reports'
// scratch table and drops it when it goes.

#include <QWidget>

#include "core/data/ScratchRuns.h"

class QComboBox;
class QPushButton;

namespace quorin::ui {
class Form;
}

namespace quorin::leases {

class YearlyCardPanel : public QWidget {
    Q_OBJECT
public:
    // The host runs the card's logic and shows its preview; it must outlive the panel.
    explicit YearlyCardPanel(ui::Form &host, QWidget *parent = nullptr);
    ~YearlyCardPanel() override;

    // The lease document (djh) the card is for; empty when the host's list shows none.
    void setDocument(const QString &djh);
    const QString &document() const { return m_djh; }

    QComboBox *ComboBox2 = nullptr;       // 年度
    QPushButton *btnBrowse = nullptr;     // "浏  览"
    QPushButton *btnExit = nullptr;       // "退出"

    // "浏  览": false when it failed (shown by the host). Previews the card when it has lines,
    // then hides the panel.
    bool browse();

signals:
    // The panel was hidden by "退出" or after a card.
    void closed();

private:
    ui::Form &m_host;
    QString m_djh;
    ScratchRun m_run;
};

}  // namespace quorin::leases
