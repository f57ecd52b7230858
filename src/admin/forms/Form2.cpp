#include "admin/forms/Form2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorin::admin {

namespace {
constexpr int kFieldsPerRow = 2;
}

TForm2::TForm2(const db::Database &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("单位基本信息"));

    auto *sheet = new QWidget;
    auto *grid = new QGridLayout(sheet);
    int index = 0;
    for (const CoverField &cover : CoverFields()) {
        auto *edit = new QLineEdit(sheet);
        edit->setObjectName(cover.column);
        auto *label = new QLabel(cover.caption + QStringLiteral("："), sheet);
        label->setBuddy(edit);
        const int row = index / kFieldsPerRow;
        const int column = (index % kFieldsPerRow) * 2;
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(edit, row, column + 1);
        m_fields.insert(cover.column.toLower(), edit);
        ++index;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(sheet);

    auto *saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(saveButton, &QPushButton::clicked, this, &TForm2::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    prompts.run(this, [this] { m_cover = ReadOwnUnitCover(m_db); });
    for (const CoverField &cover : CoverFields())
        field(cover.column)->setText(m_cover.value(cover.column));
    resize(760, 600);
}

bool TForm2::save()
{
    UnitCover cover = m_cover;
    for (const CoverField &f : CoverFields())
        cover.setValue(f.column, field(f.column)->text());
    if (!prompts.run(this, [&] { SaveOwnUnitCover(m_db, cover); }))
        return false;
    prompts.inform(this, QStringLiteral("单位基本信息已保存。"));
    accept();
    return true;
}

}  // namespace quorin::admin
