#pragma once
// The left pane of the two bureau windows: the unit pane's page "单位信息" with the fuzzy search
// (模糊查询, "回车") over the bureau's unit list ("树形显示", "上级", "下级"; 编号 and 单位名称,
// summary units red), and the count label under it.

#include <QWidget>

#include "annualreports/logic/BureauReports.h"

class QLabel;
class QLineEdit;

namespace quorin::ui {
class Form;
class UnitListPanel;
class UnitPane;
}  // namespace quorin::ui

namespace quorin::annualreports {

class BureauUnitList : public QWidget {
    Q_OBJECT
public:
    // searchName names the search box (Edit2, Edit11); countText leads the count ("合计户数:").
    BureauUnitList(ui::Form &form, const QString &searchName, const QString &countText, QWidget *parent);

    ui::UnitPane *pane = nullptr;
    QLineEdit *search = nullptr;
    ui::UnitListPanel *units = nullptr;   // temp_dw in DBGrid3, BitBtn6 "上级", BitBtn7 "下级"
    QLabel *count = nullptr;              // Label2

    // The top rows.
    void openTop();
    // "回车" and Enter in the search box.
    void searchUnits();
    // The current row; empty when the list has none.
    BureauUnitChoice chosen() const;
    bool hasRows() const;

signals:
    // A click on a unit of a list with rows.
    void unitClicked();

private:
    ui::Form &m_form;
    QString m_countText;
};

}  // namespace quorin::annualreports
