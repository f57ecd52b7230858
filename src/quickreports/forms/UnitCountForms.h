#pragma once
// The unit count and vehicle tables: a fixed table of cells (Grid1) that its one command fills
// anew; the cells can be typed into, and nothing reads them back. Tfrm_hshzb "行政事业单位基本户数
// 清理汇总表" and Tfrm_hshzbks "…（快速查看）" count the units ("统    计" / "统   计", BitBtn1);
// Tfrm_dwclqkb "单位车辆情况表" counts and values the vehicles by use ("统   计" Button1, "退 出"
// Button4).

#include <functional>

#include "quickreports/logic/UnitCountTables.h"
#include "ui/forms/Form.h"

class QTableWidget;

namespace quorin::quickreports {

class CountTableForm : public ui::Form {
    Q_OBJECT
public:
    QTableWidget *Grid1 = nullptr;

    // Fills every cell anew: true when it ran.
    bool computeTable();

protected:
    using Counter = std::function<CountTable(const db::Database &, const UnitScope &)>;
    CountTableForm(const ui::FormContext &context, QWidget *parent, const QString &objectName, const QString &caption,
                   const QString &groupCaption, Counter counter, const QString &buttonName, const QString &buttonCaption,
                   bool exitButton);

private:
    Counter m_counter;
};

class Tfrm_hshzb : public CountTableForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("单位基本户数清理汇总表"); }
    explicit Tfrm_hshzb(const ui::FormContext &context, QWidget *parent = nullptr);
};

class Tfrm_hshzbks : public CountTableForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("单位基本户数汇总表（快速查看）"); }
    explicit Tfrm_hshzbks(const ui::FormContext &context, QWidget *parent = nullptr);
};

class Tfrm_dwclqkb : public CountTableForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("车辆使用方向报表"); }
    explicit Tfrm_dwclqkb(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::quickreports
