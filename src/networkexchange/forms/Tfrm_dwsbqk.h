#pragma once
// The card upload status: on the left the unit list of the current unit with "上级" and "下级"
// (for browsing only); on the right the reporting units that hold cards ("已报单位") and those that
// hold none ("未报单位"), filled by "统  计".

#include "ui/forms/Form.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::networkexchange {

struct ReportingUnit;

class Tfrm_dwsbqk : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_dwsbqk(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *PageControl3 = nullptr;
    QWidget *TabSheet5 = nullptr;          // "树形结构"
    ui::UnitListPanel *units = nullptr;    // its grid DBGrid1, buttons BitBtn6 "上级" and BitBtn7 "下级"
    QTabWidget *RzPageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;          // "已报单位"
    QWidget *TabSheet2 = nullptr;          // "未报单位"
    QTableWidget *AdvStringGrid1 = nullptr;
    QTableWidget *AdvStringGrid2 = nullptr;
    QPushButton *BitBtn1 = nullptr;        // "统  计"
    QPushButton *BitBtn2 = nullptr;        // "退  出"

private:
    QTableWidget *unitGrid(const QString &name, QWidget *page, const QList<int> &widths);
    static void fill(QTableWidget *grid, const QList<ReportingUnit> &units);
    void countUnits();
};

}  // namespace quorin::networkexchange
