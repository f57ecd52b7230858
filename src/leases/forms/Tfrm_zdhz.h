#pragma once
// Tfrm_zdhz "“非转经”资产单位汇总卡": the settled rent income of the unit clicked in the unit list, for
// the twelve months from the previous December of the chosen year, with its split to the fiscal
// account; "打  印" previews the card. The unit clicked stays chosen while the program runs.

#include "leases/forms/LeaseReportForm.h"

namespace quorin::leases {

class Tfrm_zdhz : public LeaseReportForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("“非转经”资产单位汇总表"); }

    explicit Tfrm_zdhz(const ui::FormContext &context, QWidget *parent = nullptr);

    // The unit clicked (its code), empty before any.
    static QString chosenUnit();

protected:
    void count() override;
    void printReport() override;
    void unitClicked(const QString &unitCode) override;
    QString keptUnit() const override;

private:
    QString m_countedUnit;   // the name of the unit the grid's lines are of
};

}  // namespace quorin::leases
