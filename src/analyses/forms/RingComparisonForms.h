#pragma once
// The two ring comparisons on the statistics frame:
//   TFrm_gzhbtj  "固定资产十一类环比统计表"   the eleven-class holdings on 31 December of two years,
//                counting the operator's last unit click (lsh) or the ticked units of the lists;
//   TFrm_gzhbjj  "固定资产十一类增减环比统计" the eleven-class increase/decrease of two calendar
//                years, counting the unit clicked alone or the ticked units of the lists.
// The years are typed or chosen in start_years and end_years; the comparison button runs both years
// and titles the year columns after them.

#include "statistics/forms/StatisticsFrame.h"

#include <QHash>

class QComboBox;

namespace quorin::analyses {

class RingComparisonForm : public statistics::StatisticsFrame {
    Q_OBJECT
public:
    QComboBox *start_years = nullptr;
    QComboBox *end_years = nullptr;

protected:
    // What a comparison runs, titles, lists and prints.
    struct Comparison {
        void (*run)(const db::Database &, const Session &, const UnitScope &, const statistics::UnitChoice &,
                    const QString &, const QString &, ScratchRun &);
        QHash<QString, QString> (*captions)(const QString &, const QString &);
        ListQuery (*list)(const ScratchRun &);
        report::LaidOutDocument (*document)(const db::Database &, const ScratchRun &, const QString &, const QString &,
                                            const QString &);
    };

    RingComparisonForm(const ui::FormContext &context, QWidget *parent, const statistics::FrameDefinition &definition,
                       const QString &between, const Comparison &comparison);
    // The comparison button, named as the form names it.
    QPushButton *addCompareButton(const QString &objectName);

    ListQuery compute(const statistics::UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    Comparison m_comparison;
    QString m_first;   // the years of the run shown
    QString m_second;
};

class TFrm_gzhbtj : public RingComparisonForm {
    Q_OBJECT
public:
    explicit TFrm_gzhbtj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十一类环比统计表"); }

    QPushButton *BitBtn7 = nullptr;
};

class TFrm_gzhbjj : public RingComparisonForm {
    Q_OBJECT
public:
    explicit TFrm_gzhbjj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十六类增减环比表"); }

};

}  // namespace quorin::analyses
