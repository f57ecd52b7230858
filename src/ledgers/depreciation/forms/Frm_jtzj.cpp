/*
 * Runs the depreciation accrual dialog, for one period or for the history up to a date.
 * FormActivate() fills the dates and decides whether the history panel shows, from defaults read
 * out of the database. accrue() and accrueHistory() share one pattern: show the working label, do
 * the work inside run(), hide the label, then report the outcome. A successful accrual closes the
 * dialog, while a successful history run keeps it open and refreshes the defaults for the next
 * period.
 */
#include "ledgers/depreciation/forms/Frm_jtzj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledgers/depreciation/logic/Accrual.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

ui::DateInput *namedDate(const char *name, const QString &caption, QWidget *parent)
{
    auto *input = new ui::DateInput(parent);
    input->setObjectName(QString::fromLatin1(name));
    input->setCaption(caption);
    return input;
}

}  // namespace

TFrm_jtzj::TFrm_jtzj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_jtzj"_s);
    setWindowTitle(u"计提折旧"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel("Label1", u"1、对本期的资产计提折旧；"_s, this));
    layout->addWidget(namedLabel("Label3", u"2、统计逾龄在用资产；"_s, this));
    layout->addWidget(namedLabel("Label4", u"3、统计本期资产变动情况。"_s, this));
    layout->addWidget(namedLabel("Label2", u"本次计提间期："_s, this));
    // Both dates start out null and get their values from FormActivate() at the end of the
    // constructor.
    const ui::PeriodRow period = ui::PeriodRangeRow(this, QDate(), QDate(), {}, u"至"_s, {u"开始日期"_s, u"结束日期"_s},
                                                    {u"dtp_start"_s, u"dtp_end"_s});
    dtp_start = period.start;
    dtp_start->setEnabled(false);
    dtp_end = period.end;
    layout->addLayout(period.row);

    // The history controls sit in a widget of their own so that FormActivate() can show or hide
    // them with one call.
    Pan_ls = new QWidget(this);
    Pan_ls->setObjectName(u"Pan_ls"_s);
    auto *history = new QHBoxLayout(Pan_ls);
    history->setContentsMargins(0, 0, 0, 0);
    auto *historyLabel = namedLabel("Label6", u"计提日期:"_s, Pan_ls);
    dtp_lszj = namedDate("dtp_lszj", u"计提日期"_s, Pan_ls);
    historyLabel->setBuddy(dtp_lszj);
    BitBtn3 = ui::NamedButton(u"BitBtn3"_s, u"计提历史折旧"_s, Pan_ls);
    history->addWidget(historyLabel);
    history->addWidget(dtp_lszj);
    history->addWidget(BitBtn3);
    layout->addWidget(Pan_ls);

    Ani_searth = namedLabel("Ani_searth", u"正在计提折旧……"_s, this);
    Ani_searth->hide();
    layout->addWidget(Ani_searth);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = ui::NamedButton(u"BitBtn1"_s, u"计提"_s, this);
    BitBtn2 = ui::NamedButton(u"BitBtn2"_s, u"取消"_s, this);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { accrue(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { accrueHistory(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come last, since it writes to the date inputs and the panel created above.
    FormActivate();
}

void TFrm_jtzj::FormActivate()
{
    AccrualDefaults defaults;
    // The defaults are read into a local first, so a failed read leaves the dates and the panel as
    // they were.
    if (!run([&] { defaults = AccrualDefaultsOf(db(), unitScopeOfVisibleUnits()); }))
        return;
    dtp_start->setDate(defaults.start);
    dtp_end->setDate(defaults.end);
    dtp_lszj->setDate(defaults.history);
    Pan_ls->setVisible(defaults.historyOffered);
}

bool TFrm_jtzj::accrue()
{
    Ani_searth->show();
    AccrualResult result;
    const bool done = run([&] {
        // The date check stands inside run() and ahead of the accrual, so an error it raises is
        // handled by run() and the accrual is not reached.
        dtp_end->checkedDateText(true);
        result = AccruePeriod(db(), unitScopeOfVisibleUnits(), dtp_start->date(), dtp_end->date());
    });
    // Hidden before the result is looked at, so that the label is gone on the failed path as well
    // and while a message is up.
    Ani_searth->hide();
    if (!done)
        return false;
    // Both counts must be zero for the run to count as empty: accrued 0 with overAge 3 still
    // reports success and closes. An empty run leaves the dialog open for another end date.
    if (result.accrued == 0 && result.overAge == 0) {
        inform(accrualmsg::nothingToAccrue());
        return false;
    }
    inform(accrualmsg::done());
    accept();
    return true;
}

bool TFrm_jtzj::accrueHistory()
{
    Ani_searth->show();
    AccrualResult result;
    const bool done = run([&] {
        dtp_lszj->checkedDateText(true);
        result = AccrueHistory(db(), unitScopeOfVisibleUnits(), dtp_lszj->date());
    });
    Ani_searth->hide();
    if (!done)
        return false;
    // The same test as in accrue(), with the history's own message; the panel and its date stay as
    // they are for another try.
    if (result.accrued == 0 && result.overAge == 0) {
        inform(accrualmsg::nothingForHistory());
        return false;
    }
    inform(accrualmsg::historyDone());
    // the next period follows the history date
    FormActivate();
    return true;
}

}  // namespace quorin::ledgers

#include "moc_Frm_jtzj.cpp"
