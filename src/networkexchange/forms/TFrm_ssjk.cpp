/*
 * Reports the checked units of the tree one after another into the web edition and logs the steps
 * of the current one. reportCheckedUnits() opens the web database once, then turns each marked
 * node into a unit, shows it in the fields and hands it to ReportUnitToWeb(), whose log lines go
 * to Memo1. Names of failed and skipped units are gathered for the closing message. The work runs
 * inside the click handler, so pending paint events are processed by hand between the steps.
 */
#include "networkexchange/forms/TFrm_ssjk.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "networkexchange/logic/DirectReport.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

TFrm_ssjk::TFrm_ssjk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"Frm_ssjk"_s);
    setWindowTitle(u"数据直报接口"_s);
    auto *outer = new QHBoxLayout(this);

    // the tree, and over it the log while a unit runs
    auto *left = new QVBoxLayout;
    rz_hzfmb = named(new ui::UnitCheckTree(this), u"rz_hzfmb"_s);
    rz_hzfmb->keepUnitTextsWhole();
    Memo1 = named(new QPlainTextEdit(this), u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setVisible(false);
    left->addWidget(rz_hzfmb, 1);
    left->addWidget(Memo1, 1);
    outer->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    GroupBox1 = named(new QGroupBox(u"单位信息"_s, this), u"GroupBox1"_s);
    auto *fields = new QFormLayout(GroupBox1);
    bdwbm = ui::NamedLineEdit("bdwbm", GroupBox1);
    bdwbm->setEnabled(false);
    Sdwbm = ui::NamedLineEdit("Sdwbm", GroupBox1);
    dwname = ui::NamedLineEdit("dwname", GroupBox1);
    dwname->setEnabled(false);
    fields->addRow(u"单位编码："_s, bdwbm);
    fields->addRow(QString(), Sdwbm);
    fields->addRow(u"单位名称："_s, dwname);
    right->addWidget(GroupBox1);
    BitBtn3 = ui::NamedButton(u"BitBtn3"_s, u"开 始"_s, this);
    BitBtn2 = ui::NamedButton(u"BitBtn2"_s, u"退 出"_s, this);
    right->addWidget(BitBtn3);
    right->addWidget(BitBtn2);
    right->addStretch(1);
    outer->addLayout(right);

    resize(640, 480);   // room for a tree of many units
    connect(BitBtn3, &QPushButton::clicked, this, &TFrm_ssjk::reportCheckedUnits);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    loadTree();
    // the tree is what the operator works in: the form opens tall enough for many units
    setMainList(rz_hzfmb);
}

void TFrm_ssjk::loadTree(const QString &path)
{
    rz_hzfmb->loadFile(path);
}

void TFrm_ssjk::reportCheckedUnits()
{
    const db::Database *web = nullptr;
    const QStringList nodes = rz_hzfmb->markedUnitTexts();
    // The web database is opened only when a unit is checked. With none checked web stays null,
    // but the loop does not run then and the closing message comes straight away.
    if (!nodes.isEmpty() && !run([&] { web = &data().database(QString::fromLatin1(kRoleWebEdition)); }))
        return;
    QStringList failed, skipped;
    // Disabled until the loop has gone through the nodes, so that the button cannot start a second
    // report inside the first.
    BitBtn3->setEnabled(false);
    for (const QString &node : nodes) {
        const ReportedUnit unit = ReportedUnitOfNode(node);
        bdwbm->setText(unit.localCode);
        dwname->setText(unit.name);
        // Cleared before the run, so the previous unit's web code does not stand beside the new
        // unit's name.
        Sdwbm->clear();
        // A node without a unit code is told and passed over; it enters neither list, so the
        // closing message is given no name for it.
        if (unit.localCode.isEmpty()) {
            inform(NoReportedUnitText());
            continue;
        }
        Memo1->clear();
        Memo1->setVisible(true);
        // Lets the emptied log appear before the long call below. User input is held back, so no
        // click or key press is handled in the middle of a unit.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        DirectReportOutcome outcome;
        run([&] {
            outcome = ReportUnitToWeb(db(), *web, session(), unit, [this](const QString &line) {
                Memo1->appendPlainText(line);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        });
        Sdwbm->setText(outcome.webCode);
        // Asked before the failure, so a skipped unit goes into that list alone.
        if (outcome.skipped)
            skipped << unit.name;
        else if (!outcome.failure.isEmpty()) {
            // said at once: the next unit's log replaces this one's
            failed << unit.name;
            Memo1->appendPlainText(ReportLogLine(ReportFailedText(unit.name, outcome.failure)));
            showError(ReportFailedText(unit.name, outcome.failure));
        }
        // The log is hidden again only after a unit that was done; otherwise it stays readable
        // until the next unit clears it.
        if (outcome.done())
            Memo1->setVisible(false);
    }
    BitBtn3->setEnabled(true);
    inform(ReportFinishedText(failed, skipped));
}

}  // namespace quorin::networkexchange

#include "moc_TFrm_ssjk.cpp"
