/*
 * Lets the user pick the package's folder and replaces the workbench's data from it. The
 * constructor fills Edit1 from the stored setting; importPackage reads the folder back from Edit1,
 * stores it if it changed and hands it to the import with the database. The result of the import
 * decides whether its message appears as a notice or as an error.
 */
#include "workbench/forms/EnterprisePackageForm.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "workbench/logic/EnterprisePackage.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

Tfrm_qykbjk::Tfrm_qykbjk(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_qykbjk"_s);
    setWindowTitle(u"与国资委企业财务快报软件接口"_s);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"快报软件数据目录（Qykb）："_s, this));
    Edit1 = ui::NamedLineEdit("Edit1", this);
    Edit1->setText(EnterprisePackageFolder());
    Edit1->setMinimumWidth(320);
    row->addWidget(Edit1, 1);
    Button2 = ui::CommandButton(u"Button2"_s, u"浏览..."_s, this);
    row->addWidget(Button2);
    layout->addLayout(row);
    Button1 = ui::NamedButton(u"Button1"_s, u"确    定"_s, this);
    layout->addWidget(Button1, 0, Qt::AlignCenter);
    bindField(u"folder"_s, Edit1);

    connect(Button1, &QPushButton::clicked, this, &Tfrm_qykbjk::importPackage);
    // Browsing starts from the folder in Edit1, or from the one remembered under "qykb" when the
    // field is empty. A cancelled dialog returns an empty string, which leaves the field alone.
    connect(Button2, &QPushButton::clicked, this, [this] {
        const QString start = Edit1->text().isEmpty() ? ui::StartFolder(u"qykb"_s) : Edit1->text();
        const QString folder = QFileDialog::getExistingDirectory(this, u"选择快报软件的数据目录"_s, start);
        if (!folder.isEmpty()) {
            Edit1->setText(folder);
            ui::RememberFolder(u"qykb"_s, folder + u"/"_s);
        }
    });
}

bool Tfrm_qykbjk::importPackage()
{
    const QString folder = Edit1->text().trimmed();
    // Stored before the import starts, so the folder is kept even when the import fails.
    if (folder != EnterprisePackageFolder())
        SetEnterprisePackageFolder(folder);
    PackageImport result;
    if (!run([&] { result = ImportEnterprisePackage(db(), folder); }))
        return false;
    if (result.complete())
        inform(result.message());
    else
        showError(result.message());
    return result.complete();
}

}  // namespace quorin::workbench

#include "moc_EnterprisePackageForm.cpp"
