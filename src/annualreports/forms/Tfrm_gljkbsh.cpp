/*
 * Builds the audit window from a table of rules and sends the checked one down one of three paths:
 * a flag rule runs at once with progress, a listing rule may first ask for a row number and a
 * name, and the formula runs from its own panel. The paths meet in showOutcome, which hands the
 * outcome's SQL and parameters to the list model. The two-row detail table is shared: choosing a
 * rule writes its headings, an outcome may put a sum in it, and a click on the list fills the
 * second row. The formula has no copy of its own; formula() and setFormula() read and write it in
 * the panel's widgets.
 */
#include "annualreports/forms/Tfrm_gljkbsh.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// The width of the detail table. setDetailHeadings and listClicked both stop at it, so an eleventh
// heading or value would be dropped rather than written outside the table.
constexpr int kDetailColumns = 10;

// One radio button of the rules box. With a rule the button goes into m_rules; without one it
// becomes m_formulaRule, and choosing it opens the panel instead.
struct RuleButton {
    const char *name;
    QString caption;
    std::optional<AuditRule> rule;   // none: the formula panel
};

// The order here is the order on screen, filled left to right in two columns, and does not follow
// the numbers in the names. RadioButton9 and RadioButton10 are missing because the formula panel
// uses those names for its opening and closing choice.
QList<RuleButton> RuleButtons()
{
    return {
        {"RadioButton1", u"国有资产基本情况表年初金额+本年增加-本年减少不等于年末金额"_s, AuditRule::OpeningPlusChanges},
        {"RadioButton2", u"固定资产变动情况第一行有数据"_s, AuditRule::FirstRowFilled},
        {"RadioButton3", u"资产总额不等于房屋构筑物+一般设备+通用设备+图书+文物及陈列品+其他资产原值"_s, AuditRule::TotalOfKinds},
        {"RadioButton4", u"国有资产基本情况表特殊位置某行应为空"_s, AuditRule::AssetRowEmpty},
        {"RadioButton5", u"资产负债表特殊位置某行年初数应为空"_s, AuditRule::OpeningEmpty},
        {"RadioButton6", u"资产负债表特殊位置某行年末数应为空"_s, AuditRule::ClosingEmpty},
        {"RadioButton7", u"资产负债表中某行的名称为空"_s, AuditRule::NameEmpty},
        {"RadioButton8", u"资产负债表中某行的名称等于某值"_s, AuditRule::NameContains},
        {"RadioButton13", u"资产负债表中某行的名称不等于某值"_s, AuditRule::NameLacks},
        {"RadioButton12", u"负债表审核公式"_s, std::nullopt},
        {"RadioButton11", u"国有资产基本情况表的资产总额不等于负债表的资产总额"_s, AuditRule::SheetTotalsMatch},
    };
}

// Captions for the formula's lines, taken by position: k = 0 gives 一, k = 10 gives 十一. The loop in
// buildFormulaPanel runs to 10, so the list must keep at least eleven entries.
const QStringList kLineNumbers{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s,
                               u"七"_s, u"八"_s, u"九"_s, u"十"_s, u"十一"_s};

}  // namespace

QString Tfrm_gljkbsh::commandName()
{
    return u"管理局年报数据审核公式"_s;
}

Tfrm_gljkbsh::Tfrm_gljkbsh(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_gljkbsh"_s);
    setWindowTitle(commandName());
    auto *layout = new QVBoxLayout(this);

    auto *rules = new QGroupBox(this);
    rules->setObjectName(u"GroupBox1"_s);
    auto *rulesLayout = new QGridLayout(rules);
    auto *ruleGroup = new QButtonGroup(this);
    int at = 0;
    for (const RuleButton &b : RuleButtons()) {
        auto *button = new QRadioButton(b.caption, rules);
        button->setObjectName(QString::fromLatin1(b.name));
        ruleGroup->addButton(button);
        // Two buttons to a row: the seventh entry has at = 6 and lands in row 3, column 0; the
        // eighth has at = 7 and lands beside it in column 1.
        rulesLayout->addWidget(button, at / 2, at % 2);
        ++at;
        // Keeping the formula button out of m_rules is what makes checkedRule() return nothing for
        // it, so that "审   核" leaves the formula to the panel's own button.
        if (b.rule)
            m_rules.insert(button, *b.rule);
        else
            m_formulaRule = button;
        // A change of choice fires toggled twice, once for the button losing the check and once
        // for the one gaining it; the first is ignored. m_panel and m_detail are created further
        // down, which works because no rule button is checked while the window is being built.
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (!on)
                return;
            if (button == m_formulaRule)
                m_panel->show();
            else if (!AuditDetailHeadings(m_rules.value(button)).isEmpty())
                setDetailHeadings(m_rules.value(button));
        });
    }
    layout->addWidget(rules);

    auto *commands = new QHBoxLayout;
    QPushButton *audit = ui::NamedButton(u"Button1"_s, u"审   核"_s, this);
    QPushButton *exportButton = ui::NamedButton(u"Button4"_s, u"导EXCEL"_s, this);
    commands->addWidget(audit);
    commands->addWidget(exportButton);
    auto *progress = new QWidget(this);
    progress->setObjectName(u"Label1"_s);
    auto *progressLayout = new QHBoxLayout(progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    // The two numbers of the progress sentence: m_units holds the total and m_checked the unit
    // reached. Both stay blank until showProgress first runs.
    m_units = new QLabel(progress);
    m_units->setObjectName(u"Label2"_s);
    m_units->setMinimumWidth(60);
    m_units->setAlignment(Qt::AlignCenter);
    m_checked = new QLabel(progress);
    m_checked->setObjectName(u"Label3"_s);
    m_checked->setMinimumWidth(60);
    m_checked->setAlignment(Qt::AlignCenter);
    progressLayout->addWidget(new QLabel(u"共有"_s, progress));
    progressLayout->addWidget(m_units);
    progressLayout->addWidget(new QLabel(u"个单位、正在审核第"_s, progress));
    progressLayout->addWidget(m_checked);
    progressLayout->addWidget(new QLabel(u"个单位"_s, progress));
    commands->addWidget(progress);
    commands->addStretch();
    layout->addLayout(commands);

    auto *middle = new QHBoxLayout;
    m_list = new ui::DataGrid(this);
    m_list->setObjectName(u"DBGrid1"_s);
    m_model = new ui::SqlGridModel(m_list);
    m_list->setModel(m_model);
    middle->addWidget(m_list, 1);
    // What comes back is the scroll area around the panel, so showing or hiding m_panel takes the
    // whole block in or out and the list gets the width back.
    m_panel = buildFormulaPanel();
    m_panel->hide();
    middle->addWidget(m_panel);
    layout->addLayout(middle, 1);
    setMainList(m_list);

    m_detail = new QTableWidget(2, kDetailColumns, this);
    m_detail->setObjectName(u"AdvStringGrid1"_s);
    m_detail->horizontalHeader()->hide();
    m_detail->verticalHeader()->hide();
    m_detail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for exactly the two rows, headings and values, plus 6 pixels: with rows 30 high the
    // table is fixed at 66.
    m_detail->setFixedHeight(m_detail->rowHeight(0) * 2 + 6);
    for (int c = 0; c < kDetailColumns; ++c)
        m_detail->setColumnWidth(c, 110);
    layout->addWidget(m_detail);

    connect(audit, &QPushButton::clicked, this, &Tfrm_gljkbsh::runRule);
    connect(exportButton, &QPushButton::clicked, this, &Tfrm_gljkbsh::exportList);
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { listClicked(index.row()); });
    resize(906, 611);
}

// Builds the formula's widgets and returns the scroll area holding them. The check box, row number
// and operator of a line are appended to three lists in the same pass, so one index k finds all
// three; formula() and setFormula() depend on that.
QWidget *Tfrm_gljkbsh::buildFormulaPanel()
{
    auto *panel = new QGroupBox(u"负债表审核公式"_s, this);
    panel->setObjectName(u"Panel1"_s);
    // the lines on the left, the presets beside them: stacked, the panel outgrew a 768-line screen
    auto *sides = new QHBoxLayout(panel);
    auto *layout = new QVBoxLayout;
    sides->addLayout(layout);

    auto *columns = new QHBoxLayout;
    m_opening = new QRadioButton(u"年初数"_s, panel);
    m_opening->setObjectName(u"RadioButton9"_s);
    m_opening->setChecked(true);
    auto *closing = new QRadioButton(u"年末数"_s, panel);
    closing->setObjectName(u"RadioButton10"_s);
    // The opening and closing choice has its own group, so picking a preset does not uncheck it.
    auto *columnGroup = new QButtonGroup(panel);
    columnGroup->addButton(m_opening);
    columnGroup->addButton(closing);
    columns->addWidget(m_opening);
    columns->addWidget(closing);
    columns->addStretch();
    layout->addLayout(columns);

    auto *lines = new QGridLayout;
    lines->addWidget(new QLabel(u"合计行："_s, panel), 0, 0);
    m_total = ui::NamedLineEdit("hj1", panel);
    lines->addWidget(m_total, 0, 1);
    for (int k = 0; k < 11; ++k) {
        // k = 0 makes CheckBox1, h1 and ComboBox1, shown as line 一 in grid row 1, since row 0
        // holds the total. The temporary byte array behind constData() lives until the statement
        // ends, which covers the call.
        auto *check = ui::NamedCheckBox(QStringLiteral("CheckBox%1").arg(k + 1).toLatin1().constData(),
                                        u"第"_s + kLineNumbers.at(k) + u"行行号："_s, panel);
        auto *row = ui::NamedLineEdit(QStringLiteral("h%1").arg(k + 1).toLatin1().constData(), panel);
        auto *op = ui::NamedChoiceBox(QStringLiteral("ComboBox%1").arg(k + 1).toLatin1().constData(), panel,
                                      {u"+"_s, u"-"_s});
        lines->addWidget(check, k + 1, 0);
        lines->addWidget(row, k + 1, 1);
        lines->addWidget(op, k + 1, 2);
        m_checks << check;
        m_rows << row;
        m_operators << op;
    }
    layout->addLayout(lines);

    auto *buttons = new QHBoxLayout;
    QPushButton *run = ui::NamedButton(u"Button2"_s, u"审 核"_s, panel);
    QPushButton *cancel = ui::NamedButton(u"Button3"_s, u"取消"_s, panel);
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    auto *presetBox = new QGroupBox(u"负债公式"_s, panel);
    auto *presetLayout = new QVBoxLayout(presetBox);
    auto *tabs = new QTabWidget(presetBox);
    tabs->setObjectName(u"PageControl1"_s);
    QList<QVBoxLayout *> tabLayouts;
    for (const QString &caption : FormulaPresetTabs()) {
        auto *page = new QWidget(tabs);
        tabLayouts << new QVBoxLayout(page);
        tabs->addTab(page, caption);
    }
    // The preset buttons sit on different tab pages, and Qt's automatic exclusion works among
    // buttons of one parent. The group makes a choice on one tab clear the choice on another.
    auto *presetGroup = new QButtonGroup(panel);
    for (const FormulaPreset &preset : FormulaPresets()) {
        auto *button = new QRadioButton(preset.caption, tabs->widget(preset.tab));
        button->setObjectName(preset.name);
        // A hidden preset still gets its button, name and connection; it is just not displayed.
        button->setVisible(!preset.hidden);
        presetGroup->addButton(button);
        tabLayouts.at(preset.tab)->addWidget(button);
        // preset is captured by value because the list it comes from is gone once the loop ends,
        // while the handler runs much later.
        connect(button, &QRadioButton::toggled, this, [this, preset](bool on) {
            if (!on)
                return;
            // Starts from what the widgets hold now, so whatever ApplyPreset does not touch keeps
            // the clerk's entry when the formula is written back.
            BalanceFormula f = formula();
            ApplyPreset(f, preset);
            setFormula(f);
        });
    }
    // The stretch goes in after the last button of a tab, which keeps the buttons together at the
    // top.
    for (QVBoxLayout *l : tabLayouts)
        l->addStretch();
    presetLayout->addWidget(tabs);
    layout->addStretch();
    sides->addWidget(presetBox);

    connect(run, &QPushButton::clicked, this, &Tfrm_gljkbsh::runFormula);
    connect(cancel, &QPushButton::clicked, this, [this] { m_panel->hide(); });

    // on a low screen the panel scrolls inside the window's room
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);
    // Sideways scrolling is off, so the width must hold the panel and the vertical bar together or
    // the right edge would be cut off: a hint of 400 and a bar of 16 give 416.
    scroll->setMinimumWidth(panel->sizeHint().width() + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return scroll;
}

// The hash has no fixed order, but that does not matter: the buttons exclude one another, so at
// most one key is checked. Returns nothing when no rule is chosen or when the formula button is.
std::optional<AuditRule> Tfrm_gljkbsh::checkedRule() const
{
    for (auto it = m_rules.cbegin(); it != m_rules.cend(); ++it)
        if (it.key()->isChecked())
            return it.value();
    return std::nullopt;
}

void Tfrm_gljkbsh::showProgress(int checked, int units)
{
    m_units->setText(QString::number(units));
    m_checked->setText(QString::number(checked));
    // setText alone would leave the painting to the event loop, which does not get its turn while
    // the audit is calling back from inside run(). repaint() draws the numbers at once.
    m_units->repaint();
    m_checked->repaint();
}

// Runs the checked rule and shows its outcome. Both branches fill a local outcome and show it
// after run() has succeeded, so a failed audit leaves the previous list in place.
void Tfrm_gljkbsh::runRule()
{
    const std::optional<AuditRule> rule = checkedRule();
    if (!rule)
        return;   // none checked, or the formula, which its panel runs
    AuditOutcome outcome;
    if (FlagsUnits(*rule)) {
        const AuditProgress progress = [this](int checked, int units) { showProgress(checked, units); };
        if (!run([&] { outcome = RunFlagRule(db(), session(), *rule, progress); }))
            return;
        showOutcome(outcome);
        return;
    }
    QString row, name;
    if (AsksRowNumber(*rule)) {
        const auto &ask = context().prompts.askText;
        // No prompt available, a cancelled prompt and a blank number all end here with the same
        // message. Past this point ask is known to be callable, so the name prompt below needs no
        // second test.
        if (!ask || !ask(this, u"提  示！"_s, u"请输入特殊行行号："_s, row) || row.trimmed().isEmpty()) {
            inform(u"不能为空!请重新特殊行行号!"_s);
            return;
        }
        // Called for its check alone; the row goes on to RunListingRule as the text that was
        // typed.
        if (!run([&] { TypedRowNumber(row); }))
            return;   // the number is checked before the name is asked
        if (AsksName(*rule) && !ask(this, u"提  示！"_s, u"请输入名称："_s, name))
            return;
    }
    // For a rule that asks for neither, row and name arrive here empty.
    if (run([&] { outcome = RunListingRule(db(), session(), *rule, row, name); }))
        showOutcome(outcome);
}

// Takes the formula from the widgets before the run starts. The panel closes after a successful
// run; on failure it stays open with the entries intact, ready to be corrected.
void Tfrm_gljkbsh::runFormula()
{
    const BalanceFormula f = formula();
    AuditOutcome outcome;
    const AuditProgress progress = [this](int checked, int units) { showProgress(checked, units); };
    if (!run([&] { outcome = RunBalanceFormula(db(), session(), f, progress); }))
        return;
    m_panel->hide();
    showOutcome(outcome);
}

void Tfrm_gljkbsh::showOutcome(const AuditOutcome &outcome)
{
    // The sum goes under the first heading. Without a sum the cell is left alone. The table owns
    // its items and deletes the one being replaced.
    if (outcome.hasSum) {
        auto *item = new QTableWidgetItem(outcome.sum);
        m_detail->setItem(1, 0, item);
    }
    // The query runs outside run(), so its failure does not come as a false return and has to be
    // picked up from lastError().
    m_model->setQuery(db(), outcome.list.sql, outcome.list.params);
    if (!m_model->lastError().isEmpty())
        showError(m_model->lastError());
}

// Writes the rule's headings and blanks both rows in the columns left over: with four headings,
// columns 0 to 3 are named and 4 to 9 are emptied. The value cells under a heading are left to
// showOutcome and listClicked.
void Tfrm_gljkbsh::setDetailHeadings(AuditRule rule)
{
    const QStringList headings = AuditDetailHeadings(rule);
    for (int c = 0; c < kDetailColumns; ++c) {
        if (c < headings.size()) {
            m_detail->setItem(0, c, new QTableWidgetItem(headings.at(c)));
        } else {
            m_detail->setItem(0, c, new QTableWidgetItem());
            m_detail->setItem(1, c, new QTableWidgetItem());
        }
    }
}

// Two rules have figures to show for a row; for the others, or with no valid row, the click does
// nothing. The rule is the one checked at the time of the click.
void Tfrm_gljkbsh::listClicked(int row)
{
    const std::optional<AuditRule> rule = checkedRule();
    if (!rule || (*rule != AuditRule::OpeningPlusChanges && *rule != AuditRule::TotalOfKinds) || row < 0)
        return;
    // Unit and year are looked up by column name, so the SQL of these two rules must return
    // columns called 单位代码 and 年度.
    const QString unit = m_list->value(row, u"单位代码"_s).toString();
    const QString year = m_list->value(row, u"年度"_s).toString();
    QStringList values;
    try {
        values = AuditDetailValues(db(), session(), *rule, unit, year);
    } catch (const std::exception &) {
        return;   // the detail is a help for reading; a failure shows nothing
    }
    for (int c = 0; c < values.size() && c < kDetailColumns; ++c)
        m_detail->setItem(1, c, new QTableWidgetItem(values.at(c)));
}

// Reads the panel into a value. Unchecked lines are included with their row and operator, so
// setFormula can put them back unchanged; the texts are passed on untrimmed.
BalanceFormula Tfrm_gljkbsh::formula() const
{
    BalanceFormula f;
    f.opening = m_opening->isChecked();
    f.totalRow = m_total->text();
    for (int k = 0; k < 11; ++k)
        f.lines[k] = {m_checks.at(k)->isChecked(), m_rows.at(k)->text(), m_operators.at(k)->currentText()};
    return f;
}

void Tfrm_gljkbsh::setFormula(const BalanceFormula &f)
{
    m_opening->setChecked(f.opening);
    m_total->setText(f.totalRow);
    for (int k = 0; k < 11; ++k) {
        m_checks.at(k)->setChecked(f.lines.at(k).checked);
        m_rows.at(k)->setText(f.lines.at(k).row);
        m_operators.at(k)->setCurrentText(f.lines.at(k).op);
    }
}

bool Tfrm_gljkbsh::exportTo(const QString &path)
{
    return ui::ExportGridRowsToExcel(*this, m_list, path);
}

// Passes an empty path and a suggested name, the window's title with .xlsx, where exportTo
// supplies the path itself.
void Tfrm_gljkbsh::exportList()
{
    ui::ExportGridRowsToExcel(*this, m_list, {}, commandName() + u".xlsx"_s);
}

}  // namespace quorin::annualreports

#include "moc_Tfrm_gljkbsh.cpp"
