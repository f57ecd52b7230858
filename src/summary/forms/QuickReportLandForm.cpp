/*
 * Builds a small dialog with a year box and a quarter box and hands the choice to
 * ImportQuarterLand. Two file-level strings carry the last selection from one opening to the next,
 * while the import reads the boxes themselves. The unit comes from the form's arguments and the
 * folder from a public field, both read only when the import starts.
 */
#include "summary/forms/QuickReportLandForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "summary/logic/QuickReportLand.h"
#include "ui/forms/Widgets.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {
// The year and quarter chosen last stay chosen for the next opening within the run.
QString g_year;
// The quarter has a starting choice, whereas the year starts unset until the operator picks one.
QString g_quarter = u"第一季度"_s;
}  // namespace

QuickReportLandForm::QuickReportLandForm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Panel9"_s);
    setWindowTitle(u"快报导入"_s);
    folder = QuickReportFolder();
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    ndnow = ui::NamedChoiceBox("ndnow", this, LandImportYears());
    // indexOf gives -1 for a remembered year that is not in the list, and the box then shows no
    // selection.
    ndnow->setCurrentIndex(int(LandImportYears().indexOf(g_year)));
    jdnow = ui::NamedChoiceBox("jdnow", this, LandImportQuarters());
    jdnow->setCurrentIndex(int(LandImportQuarters().indexOf(g_quarter)));
    grid->addWidget(new QLabel(u"年度："_s, this), 0, 0);
    grid->addWidget(ndnow, 0, 1);
    grid->addWidget(new QLabel(u"季度："_s, this), 1, 0);
    grid->addWidget(jdnow, 1, 1);
    outer->addLayout(grid);
    // Connected after the remembered values are set, so filling the boxes cannot overwrite them. A
    // pick is stored at once and survives a cancel.
    connect(ndnow, &QComboBox::currentTextChanged, this, [](const QString &text) { g_year = text; });
    connect(jdnow, &QComboBox::currentTextChanged, this, [](const QString &text) { g_quarter = text; });
    bindField(u"ndnow"_s, ndnow);
    bindField(u"jdnow"_s, jdnow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button5 = ui::CommandButton(u"Button5"_s, u"确定"_s, this);
    Button6 = ui::CommandButton(u"Button6"_s, u"取消"_s, this);
    buttons->addWidget(Button5);
    buttons->addWidget(Button6);
    outer->addLayout(buttons);
    connect(Button5, &QPushButton::clicked, this, [this] { importLand(); });
    connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
}

bool QuickReportLandForm::importLand()
{
    LandImportRequest request;
    request.unit = args().value(u"unit"_s).toString();
    request.yearText = ndnow->currentText();
    request.quarter = jdnow->currentText();
    request.folder = folder;
    const bool done = run([&] { ImportQuarterLand(db(), unitScopeOfVisibleUnits(), request); });
    if (done)
        inform(u"导入成功！"_s);
    // Accepts after a failed import too, so the dialog result does not tell success; the return
    // value does.
    accept();
    return done;
}

}  // namespace quorin::summary

#include "moc_QuickReportLandForm.cpp"
