#pragma once
// The unit pane on the left of the declaration and purchase lists and their queries ("树形结构"): the
// search "单位查询" with "回车", "上级", "下级" and the unit grid (the serial shenh and 单位名称), opened
// on the current unit. Only a click on a unit makes it, with every unit below it, the operator's
// pick of units the lists read: moving through the list ("上级", "下级", the search, the arrow keys)
// leaves the pick alone.

#include "ui/units/UnitPane.h"

namespace quorin::ui {
class Form;
}

namespace quorin::workflow {

class DeclarationUnitPane : public ui::UnitPane {
    Q_OBJECT
public:
    // serialCaption heads the serial column ("编号" on the lists, "序号" on some queries).
    DeclarationUnitPane(ui::Form &form, QWidget *parent, const QString &serialCaption = QStringLiteral("编号"));

    // The pane's width in its form and its name column's: the serials and the name's title in view.
    static constexpr int kWidth = 320;
    static constexpr int kNameWidth = 180;

    // "回车": the units whose names hold the search text.
    bool searchUnits();
    // A click on a unit: the unit and those below it become the operator's pick. False when no
    // unit is current or the pick failed (shown).
    bool pickCurrentUnit();
    // The current unit's name (a1) and code (dwdm).
    QString currentUnitName() const;
    QString currentUnitCode() const;

signals:
    // The operator's pick changed.
    void unitsPicked();

private:
    ui::Form &m_form;
};

}  // namespace quorin::workflow
