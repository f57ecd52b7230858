#pragma once
// The six- and four-class forms on the statistics frame, each of the unit clicked in the unit grid
// alone (or, for the six classes, the ticked units of the lists):
//   TFrm_gzjj6  "固定资产六类增减统计"      the six-class increase/decrease over a period (gz6zj);
//   TFrm_gztj4  "预算单位固定资产四类统计"  the four-class holdings of budget units as of "截止时间"
//               (gz4tj), with the grand total in the status line;
//   TFrm_gzjj4  "预算单位资产四类增减统计"  the four-class increase/decrease over a period (gz4zj); an
//               own unit without a parent code gets the unit window and nothing is computed.
// The two increase/decrease forms are one period form with their generator and printed page.

#include <functional>

#include "statistics/forms/StatisticsFrame.h"

namespace quorin::statistics {

// The frame of a class increase/decrease form over a period: the unit clicked alone (a code list),
// the grid of the increase/decrease fields ("期初数" ... "期末金额").
FrameDefinition PeriodTableDefinition(const char *objectName, const QString &caption, const QString &heading,
                                      const QString &notice, const QDate &start, const QDate &end);
// The frame of a class holdings form as of a date: the lsh selection, the grid of the holdings
// fields ("类别", "资产分类名", "数量（或面积）", "金  额").
FrameDefinition HoldingsTableDefinition(const char *objectName, const QString &caption, const QString &heading,
                                        const QString &notice);

// A class increase/decrease form: the generator of its table and its printed page.
class PeriodTableForm : public StatisticsFrame {
    Q_OBJECT
public:
    using Generator = std::function<void(const db::Database &, const Session &, const UnitScope &, const UnitChoice &,
                                         const QString &, const QString &, ScratchRun &)>;
    using Page = std::function<report::LaidOutDocument(const db::Database &, const ScratchRun &, const QString &,
                                                       const QString &, const QString &)>;

protected:
    PeriodTableForm(const ui::FormContext &context, QWidget *parent, const FrameDefinition &definition, Generator generator,
                    Page page);
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    Generator m_generator;
    Page m_page;
    QString m_start;   // the period of the run shown
    QString m_end;
};

class TFrm_gzjj6 : public PeriodTableForm {
    Q_OBJECT
public:
    explicit TFrm_gzjj6(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("六类增减表"); }
};

class TFrm_gzjj4 : public PeriodTableForm {
    Q_OBJECT
public:
    explicit TFrm_gzjj4(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("预算单位四类增减表"); }
};

class TFrm_gztj4 : public StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gztj4(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("预算单位四类统计表"); }
    double grandTotal() const { return m_total; }

protected:
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;
    void computed() override;

private:
    double m_total = 0;
};

}  // namespace quorin::statistics
