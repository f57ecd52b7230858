/*
 * Puts a unit tree beside the eleven-class sheet and lets the tree alone decide which unit the
 * sheet belongs to. The constructor lays out both halves and fills in the preparing unit's sheet
 * while no unit is chosen yet. A click then stores the node's code in m_unit and reloads the
 * boxes. The statistics, the printed unit name and the quick-report import read m_unit, so it
 * changes only together with the name and the boxes.
 */
#include "workbench/forms/TfHZZcase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/CurrentPeriod.h"
#include "quickreports/forms/QuickReportHandOver.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

TfHZZcase::TfHZZcase(const ui::FormContext &context, QWidget *parent)
    : BasicSituationSheetForm(context, ElevenClassSheet(), parent)
{
    setObjectName(u"fHZZcase"_s);
    auto *outer = new QVBoxLayout(this);
    auto *body = new QSplitter(this);
    TreeView1 = new ui::UnitCheckTree(body);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    TreeView1->setHeaderHidden(true);
    body->addWidget(TreeView1);
    auto *right = new QWidget(body);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    buildSheet(right, u"截止日期："_s, rightLayout);
    // The name is the key the sheet is loaded by, so it may come only from the database or a tree
    // node, never from typing.
    bumen->setReadOnly(true);
    QStringList years;
    for (int y : YearsUpTo(2007))
        years << u"%1年"_s.arg(y);
    nd = ui::NamedChoiceBox("nd", right, years);
    nd->setCurrentText(u"%1年"_s.arg(CurrentYear()));
    jd = ui::NamedChoiceBox("jd", right, {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s});
    // Each insertion raises count() by one, so the four widgets keep their order in front of the
    // bar's last two items: with 6 items they go to places 4, 5, 6 and 7.
    titleBar()->insertWidget(titleBar()->count() - 2, new QLabel(u"年度："_s, right));
    titleBar()->insertWidget(titleBar()->count() - 2, nd);
    titleBar()->insertWidget(titleBar()->count() - 2, new QLabel(u"季度："_s, right));
    titleBar()->insertWidget(titleBar()->count() - 2, jd);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({200, 1100});
    outer->addWidget(body, 1);

    buttonBar()->addWidget(new QLabel(u"说明：统计后为空的项\n请手工输入（默认为0）"_s, this));
    buttonBar()->addStretch();
    connect(addButton(u"Button2"_s, u"快报导入"_s), &QPushButton::clicked, this, &TfHZZcase::importToQuickReport);
    addSheetButtons();
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    resize(1340, 740);

    // the preparing unit's name, when the unit prints it, and its saved sheet
    run([&] {
        bumen->setText(PrintedUnitOf(db(), {}).shownName());
        TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode));
        const auto saved = LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), sheet().kind, bumen->text());
        sheetLoaded(saved, bumen->text(), {});
        if (saved)
            setCells(*saved);
    });
    trackTypedData();
}

void TfHZZcase::TreeView1Click(QTreeWidgetItem *item)
{
    const QString code = item ? item->data(0, ui::UnitCheckTree::CodeRole).toString().trimmed() : QString();
    if (code.isEmpty())
        return;
    // the node reads code "." name, and "[" level code below the top
    QString name = item->text(0).mid(item->text(0).indexOf(u'.') + 1);
    // Example: "001.Office[2" plus a closing bracket becomes "Office". Without a dot indexOf gives
    // -1, so mid(0) keeps the whole text.
    name = name.left(name.indexOf(u'[') < 0 ? name.size() : name.indexOf(u'[')).trimmed().left(100);
    std::optional<SheetCells> saved;
    // The sheet is read before anything is changed: a failed read leaves m_unit, the name and the
    // boxes together on the previous unit.
    if (!run([&] { saved = LoadBasicSituationSheet(db(), unitScopeOfVisibleUnits(), sheet().kind, name, code); }))
        return;
    m_unit = code;
    bumen->setText(name);
    sheetLoaded(saved, name, code);
    setCells(saved.value_or(SheetCells{}));
    typedDataSaved();
}

QStringList TfHZZcase::statisticsUnits() const
{
    // Before a click this is an empty list, not a list holding an empty code.
    return m_unit.isEmpty() ? QStringList{} : QStringList{m_unit};
}

QString TfHZZcase::printedUnitName() const
{
    return PrintedUnitOf(db(), m_unit).name;
}

QString TfHZZcase::periodLine() const
{
    return u"日期：  "_s + enddate->dateText();
}

bool TfHZZcase::importToQuickReport()
{
    // The callback runs only with the stamp HandOverToQuickReport passes to it.
    return quickreports::HandOverToQuickReport(
        *this, quickreports::BasicSituationImportQuestion(), {nd, jd}, m_unit,
        [this](const quickreports::QuickReportStamp &stamp) {
            return quickreports::ImportBasicSituationToQuickReport(db(), unitScopeOfVisibleUnits(), stamp);
        });
}

}  // namespace quorin::workbench

#include "moc_TfHZZcase.cpp"
