#pragma once
// Tfrm_tscx "图书资料组合查询": the live book cards of every unit the operator may see that meet
// the conditions composed in the condition panel over the field dictionary (logic/BookQueries.h),
// with the quantity and value in the status line, previewed or printed as the list "图书资料组合
// 查询" under the conditions it was made with. It only reads.
//
// A query re-reads the cards whenever the conditions changed since the last successful one.

#include "assets/common/forms/QueryFormBase.h"

class QLabel;
class QWidget;

namespace quorin::assets {
class QueryConditionPanel;
}

namespace quorin::books {

class Tfrm_tscx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit Tfrm_tscx(const ui::FormContext &context, QWidget *parent = nullptr);

    QWidget *pnlQuery = nullptr;   // the condition panel with "查询 [&S]" and "退出"
    assets::QueryConditionPanel *conditionPanel = nullptr;
    QLabel *StatusBar1 = nullptr;

    // "设置查询条件".
    void showConditionPanel();
    // "查询 [&S]": true when the list is open afterwards (re-read or unchanged).
    bool runQuery();
    // "预览 [&V]" and "打印 [&P]": false while no card is listed.
    bool previewList();
    bool printList();

    QString listedConditions() const { return m_listedConditions; }

private:
    QString m_listedConditions;   // the conditions of the listed cards, as the operator reads them
    QString m_unitLine;

    void build();
    bool showList(Output output);
};

}  // namespace quorin::books
