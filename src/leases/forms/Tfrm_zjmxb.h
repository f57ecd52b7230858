#pragma once
// Tfrm_zjmxb "租金明细表": the schedule the registration has just generated, before the lease is
// saved, handed over as the command's arguments (RentScheduleArgs.h). The deadlines of the
// document's saved rent items are carried over to the rows of the same periods; the rows are listed
// by deadline under the asset, the lease's dates and the rent standard. "确 定" closes.

#include "ui/forms/Form.h"

class QLabel;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::leases {

class Tfrm_zjmxb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("租金明细表"); }

    explicit Tfrm_zjmxb(const ui::FormContext &context, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "资    产：" code and name
    QLabel *Label2 = nullptr;   // "起止日期：" the lease's start and end
    QLabel *Label3 = nullptr;   // "交租方式:"
    QLabel *Label4 = nullptr;   // "出租数量：1个"
    QLabel *Label5 = nullptr;   // "租金标准：" the first row's rent
    QLabel *Label6 = nullptr;   // "滞纳金率：0%/天"
    ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;   // "确 定"

private:
    ui::RowsGridModel *m_rows = nullptr;

    void showSchedule();
};

}  // namespace quorin::leases
