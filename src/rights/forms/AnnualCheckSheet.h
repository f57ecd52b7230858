#pragma once
// The "年 度 检 查" sheet: the unit's particulars, its nine-character organisation code in
// one-character boxes, the thirteen items in three columns ("单位申报", "主管部门核实",
// "国有资产主管部门审定") with the side captions of their blocks, the two authorities' opinions
// with their officers and dates, and the note. Every field is named as its component (e1..e22,
// t1..t19, d1..d17, the code boxes, the year box Edit10); the dates e4, e21 and t19 are the
// core's date input.
//
// Two forms show it: the annual check (the unit's form and the review form) and the
// property-rights registration, whose sheet names its code boxes BM_1..BM_9, keeps the unit code
// in a hidden Edit1, has no year box and captions d2 "编   码".
//
// The sheet only holds texts: the forms decide which fields take typing (setFieldsEnabled) and
// what a key typed into a field does.

#include <QHash>
#include <QMap>
#include <QScrollArea>
#include <QStringList>

class QLineEdit;

namespace quorin::rights {

class AnnualCheckSheet : public QScrollArea {
    Q_OBJECT
public:
    enum class Variant { AnnualCheck, Registration };

    explicit AnnualCheckSheet(Variant variant, QWidget *parent = nullptr);

    Variant variant() const { return m_variant; }

    // The field of a component name (a QLineEdit, a QPlainTextEdit or a ui::DateInput); null for
    // a name the sheet does not have.
    QWidget *field(const QString &name) const { return m_fields.value(name); }
    // The component names in the sheet's order (top to bottom, left to right).
    const QStringList &fieldNames() const { return m_names; }
    // The nine one-character code boxes in order (Edit1..Edit9 or BM_1..BM_9).
    QList<QLineEdit *> codeBoxes() const;
    // The code boxes' characters joined in order (empty boxes make it shorter).
    QString code() const;
    // Puts the code's characters into the boxes one each; boxes beyond its length are emptied.
    void setCode(const QString &code);

    // A field's text: a date input's date as "YYYY-MM-DD" (empty for none); empty for an unknown name.
    QString text(const QString &name) const;
    // Sets a field's text (a date input takes "YYYY-MM-DD"); an unknown name is passed over.
    void setText(const QString &name, const QString &text);
    // Every field's text, component name -> text.
    QMap<QString, QString> texts() const;
    // Sets the fields named in the map, leaving the others.
    void setTexts(const QMap<QString, QString> &texts);
    // Empties every field (the date inputs hold no date).
    void clear();

    // Lets the named fields take typing, or not; the others stay as they are.
    void setFieldsEnabled(const QStringList &names, bool enabled);

signals:
    // A field's text changed, by typing or by the program.
    void fieldTextChanged(const QString &name, const QString &text);

private:
    Variant m_variant;
    QHash<QString, QWidget *> m_fields;
    QStringList m_names;

    void addField(const QString &name, QWidget *field);
};

}  // namespace quorin::rights
