#pragma once
// The final-account entry of an inventory check: one amount edit per line of the check (Ed_01 ...,
// logic/FinalAccounts.h) under the heading "输入财务决算数据：", typed as plain amounts (digits and
// one point; Enter moves on) and stored with "保存" after "要完成数据录入吗？"; the edits are
// emptied then. "清查" opens the inventory-check table through the command registry and closes
// this window when it closes. The stored amounts are loaded when the window opens.

#include <QList>

#include "assets/common/logic/FinalAccounts.h"
#include "ui/forms/Form.h"

class QLineEdit;

namespace quorin::assets {

struct FinalAccountDesign {
    QString objectName;
    QString title;
    FinalAccountTable table;
    QString checkCommand;     // the command "清查" runs
    QString saveButton = QStringLiteral("Btn_save");
    QString checkButton = QStringLiteral("Btn_check");
    QString exitButton = QStringLiteral("Btn_exit");
    int leftRows = 6;         // the edits of the left column; the rest stand at the right
};

class FinalAccountForm : public ui::Form {
    Q_OBJECT
public:
    FinalAccountForm(const ui::FormContext &context, QWidget *parent, const FinalAccountDesign &design);

    QList<QLineEdit *> edits;   // Ed_01 ...

    // "保存": asks "要完成数据录入吗？" once every amount is typed, stores them and empties the edits.
    bool save();
    // "清查".
    void openCheck();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FinalAccountDesign m_design;
    bool m_loaded = false;

    void build();
    void load();
    QStringList typed() const;
};

}  // namespace quorin::assets
