#pragma once
// TFrm_wx "无形资产管理": the intangible-asset records across units on the integrated frame, the
// smallest of its forms: a click on a unit lists its records, " 统 计 " chooses the unit with every
// unit below it (lsh) and lists theirs, with the totals in the status bar (the quantity is the
// number of records) and the printed list. Records of every status are listed.

#include "summary/forms/IntegratedForm.h"

namespace quorin::summary {

class TFrm_wx : public IntegratedForm {
    Q_OBJECT
public:
    explicit TFrm_wx(const ui::FormContext &context, QWidget *parent = nullptr);

    // " 统 计 "
    bool count();

protected:
    bool openUnit(const QString &unitCode) override;
};

QList<ui::FormCommand> IntangibleIntegratedCommands();

}  // namespace quorin::summary
