/*
 * Builds one labelled edit for each entry of CoverFields(), fills them from the record that
 * ReadOwnUnitCover returns and writes the typed texts back through SaveOwnUnitCover. The same
 * field list drives building, loading and saving, so the three loops stay in step when the list
 * changes. m_cover keeps the record as read and is the base of the one that is saved.
 */
#include "admin/forms/Form2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"

namespace quorin::admin {

namespace {
constexpr int kFieldsPerRow = 2;
}

TForm2::TForm2(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("单位基本信息"));

    auto *sheet = new QWidget;
    auto *grid = new QGridLayout(sheet);
    int index = 0;
    for (const CoverField &cover : CoverFields()) {
        auto *edit = ui::NamedLineEdit(cover.column.toLatin1().constData(), sheet);
        auto *label = new QLabel(cover.caption + QStringLiteral("："), sheet);
        label->setBuddy(edit);
        // Two pairs of label and edit share a row: index 3 gives row 1 and column 2, so its label
        // sits in grid column 2 and its edit in column 3.
        const int row = index / kFieldsPerRow;
        const int column = (index % kFieldsPerRow) * 2;
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(edit, row, column + 1);
        m_fields.insert(cover.column.toLower(), edit);
        bindField(cover.column, edit);
        ++index;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(sheet);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    const ui::DialogButtons buttons = ui::AddDialogButtons(this, layout, QStringLiteral("保存"), QStringLiteral("btnSave"));
    connect(buttons.accept, &QPushButton::clicked, this, &TForm2::save);

    run([this] { m_cover = ReadOwnUnitCover(db()); });
    for (const CoverField &cover : CoverFields())
        field(cover.column)->setText(m_cover.value(cover.column));
    resize(760, 600);
}

bool TForm2::save()
{
    // Starts from the record as read, so values it holds outside CoverFields() go back unchanged.
    UnitCover cover = m_cover;
    for (const CoverField &f : CoverFields())
        cover.setValue(f.column, field(f.column)->text());
    if (!run([&] { SaveOwnUnitCover(db(), cover); }))
        return false;
    inform(QStringLiteral("单位基本信息已保存。"));
    accept();
    return true;
}

}  // namespace quorin::admin

#include "moc_Form2.cpp"
