#pragma once
// 产权登记汇总: sums the annual report or the property-rights registration of a summary unit's
// subordinate units of a year into the unit's own rows. No command opens it; it is kept whole so
// that whoever shows it finds it working. The unit is picked from a grid of the own unit.

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quorin::rights {

class Tfrm_cqdjhz : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_cqdjhz(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *rbAnnualReport = nullptr;   // 年报汇总
    QRadioButton *rbRegistration = nullptr;   // 产权登记汇总
    QComboBox *b_year = nullptr;
    QLineEdit *hz_dwnametext = nullptr;
    QPushButton *Button1 = nullptr;           // 选 择 单 位
    QGroupBox *GroupBox2 = nullptr;           // 单位选项信息
    QTableWidget *DBGrid3 = nullptr;
    QPushButton *BitBtn2 = nullptr;           // 单 位 汇 总
    QPushButton *BitBtn3 = nullptr;           // 退   出

    // The form's heights with the unit grid hidden and shown.
    static constexpr int kClosedHeight = 200;
    static constexpr int kOpenHeight = 330;

private:
    QList<QVariantMap> m_units;   // the grid's rows
    QVariantMap m_unit;           // the unit clicked last

    void showUnitChoice();
    void takeClickedUnit(int row);
    void closeUnitChoice();
    void sumSubordinateUnits();
};

}  // namespace quorin::rights
