#pragma once
// TFrm_tscwzs "图书财务决算数据": the final-account amount of each of the eleven book categories
// (logic/FinalAccounts.h), typed as plain amounts and stored with "保存"; "清查" opens the
// inventory-check table through the command registry and closes this window when it closes.

#include <QList>

#include "ui/forms/Form.h"

class QLineEdit;

namespace quorin::books {

// The main-window command of the inventory-check table, which "清查" runs.
QString BookCheckCommand();

class TFrm_tscwzs : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_tscwzs(const ui::FormContext &context, QWidget *parent = nullptr);

    QList<QLineEdit *> edits;   // Ed_01 .. Ed_11

    // "保存": asks "要完成数据录入吗？" once every amount is typed, stores them and empties the edits.
    bool save();
    // "清查".
    void openCheck();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_loaded = false;

    void build();
    void load();
    QStringList typed() const;
};

}  // namespace quorin::books
