#pragma once
// "单位基本信息": the own unit's cover record (fmb and its row of the unit library hzfmb), one
// edit per cover column named after the column, with 保存 and 取消. The statistics open it when
// the own unit has no parent code; they read nothing back.

#include <QHash>

#include "admin/logic/OwnUnit.h"
#include "ui/forms/Form.h"

class QLineEdit;

namespace quorin::admin {

class TForm2 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm2(const ui::FormContext &context, QWidget *parent = nullptr);

    // The edit of a cover column (nullptr for a column the form does not edit).
    QLineEdit *field(const QString &column) const { return m_fields.value(column.toLower()); }
    // "保存": saves the record and closes the form; a refusal keeps it open.
    bool save();

private:
    UnitCover m_cover;
    QHash<QString, QLineEdit *> m_fields;
};

}  // namespace quorin::admin
