/*
 * Compares a unit's final-account figures with its card figures in a grid that is itself the
 * working store: sheet() reads it into an AccountSheet and showSheet() writes one back. count()
 * fills the card column and then goes through calculateFor(), which lays the stored final accounts
 * over the sheet and recomputes it. Two pieces of state link the commands: m_counted lets report()
 * run, and m_loaded holds the stored figures with their unit and date for saveAccounts().
 */
#include "inventory/forms/Frm_cwjsdb.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "inventory/forms/UnitPage.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

Tfrm_cwjsdb::Tfrm_cwjsdb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_cwjsdb"_s);
    setWindowTitle(u"财务决算对比分析表"_s);

    auto *body = new QHBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl1"_s);
    units = AddUnitPage(*this, pages, {.up = u"BitBtn7"_s, .down = u"BitBtn8"_s, .serialField = u"shenh"_s});
    // the figures shown are those of one unit: with another highlighted they leave the sheet (what
    // was typed into it asked about first), and no report is written under its name until it is
    // counted
    figures = new ui::UnitFigures(*this);
    // An empty sheet blanks the three figure columns, and typedDataSaved() comes after it so that
    // the dropped figures no longer count as unsaved. m_loaded is left alone, because
    // saveAccounts() compares its unit and date before using it.
    figures->follow(units, {.clear = [this] {
                                m_counted = false;
                                showSheet({});
                                typedDataSaved();
                            }});
    body->addWidget(pages);

    adv_mo = new QTableWidget(this);
    adv_mo->setObjectName(u"adv_mo"_s);
    adv_mo->setColumnCount(5);
    adv_mo->setHorizontalHeaderLabels({u"行次"_s, u"项目"_s, u"决算数"_s, u"卡片数"_s, u"差额"_s});
    adv_mo->verticalHeader()->setVisible(false);
    adv_mo->setRowCount(kLastAccountLine - kFirstAccountLine + 1);
    for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line) {
        for (int c = 0; c < 5; ++c) {
            // Every cell gets its item here, blank ones too, because sheet() and showSheet() use
            // item() without a null test.
            auto *item = new QTableWidgetItem(c == 0 ? QString::number(line) : c == 1 ? AccountLineCaption(line) : QString());
            // Final accounts are the one column typed by hand; the others are filled by the code
            // and stay read-only.
            if (c != kAccountColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= kAccountColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            adv_mo->setItem(rowOf(line), c, item);
        }
    }
    adv_mo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    body->addWidget(adv_mo, 1);
    setMainList(adv_mo);
    // the final-account figures typed are asked about before another unit or Escape drops them
    trackTypedData(adv_mo);

    auto *side = new QVBoxLayout;
    auto *dateBox = new QGroupBox(u"财务决算日期"_s, this);
    optiondate = ui::NamedDateInput("optiondate", dateBox, u"财务决算日期"_s);
    // Proposes 31 December of the year before the current one, whatever the day.
    optiondate->setDate(QDate(QDate::currentDate().year() - 1, 12, 31));
    (new QVBoxLayout(dateBox))->addWidget(optiondate);
    side->addWidget(dateBox);
    bindField(u"optiondate"_s, optiondate);
    bindField(u"adv_mo"_s, adv_mo);
    // Each entry ties a button's object name and caption to a command without arguments that
    // returns bool; the click ignores that result. The names must stay Latin-1 for the conversion
    // below.
    const struct {
        const char *name;
        QString caption;
        bool (Tfrm_cwjsdb::*action)();
    } buttons[] = {
        {"BitBtn1", u"统  计"_s, &Tfrm_cwjsdb::count},
        {"BitBtn5", u"表间计算"_s, &Tfrm_cwjsdb::calculate},
        {"BitBtn4", u"Excel报告"_s, &Tfrm_cwjsdb::report},
        {"BitBtn6", u"保存决算数"_s, &Tfrm_cwjsdb::saveAccounts},
        {"BitBtn9", u"提取决算数"_s, &Tfrm_cwjsdb::importPackage},
    };
    for (const auto &b : buttons) {
        QPushButton *button = ui::CommandButton(QString::fromLatin1(b.name), b.caption, this);
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.action);
    }
    QPushButton *exit = ui::CommandButton(u"BitBtn3"_s, u"退  出"_s, this);
    side->addWidget(exit);
    side->addStretch(1);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    body->addLayout(side);

    // Gives an empty text when the choice is cancelled, which importPackage() takes as the end of
    // the command.
    askPackageFolder = [this] {
        return QFileDialog::getExistingDirectory(this, u"选择决算数据目录"_s, QDir::homePath());
    };
    resize(1100, 640);
}

// Figures are taken as text, so a blank cell stays blank instead of becoming zero. The maps are
// keyed by sheet line, not by grid row.
AccountSheet Tfrm_cwjsdb::sheet() const
{
    AccountSheet s;
    for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line) {
        s.finalAccounts[line] = adv_mo->item(rowOf(line), kAccountColumn)->text();
        s.cards[line] = adv_mo->item(rowOf(line), kCardColumn)->text();
        s.differences[line] = adv_mo->item(rowOf(line), kDifferenceColumn)->text();
    }
    return s;
}

// A line missing from a map comes back as an empty text, so its cell is blanked rather than left
// with an old figure.
void Tfrm_cwjsdb::showSheet(const AccountSheet &s)
{
    for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line) {
        adv_mo->item(rowOf(line), kAccountColumn)->setText(s.finalAccounts.value(line));
        adv_mo->item(rowOf(line), kCardColumn)->setText(s.cards.value(line));
        adv_mo->item(rowOf(line), kDifferenceColumn)->setText(s.differences.value(line));
    }
}

// Starts from the grid as it stands, so the card figures must already be there; they are not read
// again here.
bool Tfrm_cwjsdb::calculateFor(const QString &unit, const QDate &date)
{
    AccountSheet s = sheet();
    AccountColumn stored;
    if (!run([&] { stored = StoredFinalAccounts(db(), unitScopeOfVisibleUnits(), unit, date); }))
        return false;
    m_loaded = {unit, date, stored};
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        s.finalAccounts[it.key()] = it.value();
    // Has to follow the merge, so that the calculation uses the stored figures, and precede
    // showSheet(), which displays its result.
    CalculateBetweenTables(s);
    showSheet(s);
    figures->setUnits({unit});
    return true;
}

bool Tfrm_cwjsdb::count()
{
    const QString unit = figures->chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    const QDate date = optiondate->date();
    AccountSheet s = sheet();
    if (!run([&] { s.cards = CardAccountFigures(db(), session(), unitScopeOfVisibleUnits(), unit, date); }))
        return false;
    // The new card figures must be in the grid before calculateFor() runs, since that reads the
    // sheet from there again.
    showSheet(s);
    m_counted = true;
    return calculateFor(unit, date);
}

// Recalculates with the card column as it stands and leaves m_counted alone, so it does not open
// the way to a report by itself.
bool Tfrm_cwjsdb::calculate()
{
    const QString unit = figures->chosenUnitOrAsk();
    return !unit.isEmpty() && calculateFor(unit, optiondate->date());
}

bool Tfrm_cwjsdb::saveAccounts()
{
    const QString unit = figures->chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    const QDate date = optiondate->date();
    // Just the final-account column is stored; card figures and differences are not handed over.
    const AccountColumn accounts = sheet().finalAccounts;
    // the figures of another unit or date than those shown were not loaded: none are expected
    const AccountColumn loaded = m_loaded.unit == unit && m_loaded.date == date ? m_loaded.figures : AccountColumn{};
    AccountColumn saved;
    if (!run([&] { saved = SaveFinalAccounts(db(), unitScopeOfVisibleUnits(), unit, date, accounts, loaded); }))
        return false;
    // The saved figures become the new starting point, so a second save for the same unit and date
    // hands back these and not the older ones.
    m_loaded = {unit, date, saved};
    figures->setUnits({unit});
    // Reached after a successful save alone; a failure leaves the typed figures marked as unsaved.
    typedDataSaved();
    inform(u"决算数据保存完成！"_s);
    return true;
}

// Works for the date chosen and does not depend on the highlighted unit. The sheet on screen is
// not refreshed.
bool Tfrm_cwjsdb::importPackage()
{
    QString folder = FinalAccountPackageFolder();
    if (folder.isEmpty()) {
        folder = askPackageFolder();
        if (folder.isEmpty())
            return false;
        // Remembered before the import starts, so the next call finds the folder in the settings
        // and does not ask.
        SetFinalAccountPackageFolder(folder);
    }
    const QDate date = optiondate->date();
    if (!run([&] { ImportFinalAccountPackage(db(), unitScopeOfVisibleUnits(), folder, date); }))
        return false;
    inform(u"数据导入完成！"_s);
    return true;
}

// Refuses until count() has filled the card column for the unit shown. It then takes the grid as
// it stands, including figures typed since the last calculation.
bool Tfrm_cwjsdb::report()
{
    if (!m_counted) {
        inform(u"请先统计，再生成报告！"_s);
        return false;
    }
    const AccountSheet s = sheet();
    // The name is fixed, so successive reports write to the same path in the program folder.
    const QString path = QDir(ProgramDir()).filePath(u"临时.xlsx"_s);
    report::LaidOutDocument document;
    const QString unit = figures->printedUnit();
    const QDate date = optiondate->date();
    // Workbook and document are made in one run, so the preview opens just when both succeeded.
    if (!run([&] {
            WriteFinalAccountWorkbook(s, path);
            document = FinalAccountDocument(db(), unit, date, s);
        }))
        return false;
    preview(document, true);
    return true;
}

}  // namespace quorin::inventory

#include "moc_Frm_cwjsdb.cpp"
