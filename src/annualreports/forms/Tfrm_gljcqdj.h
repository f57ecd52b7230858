#pragma once
// Tfrm_gljcqdj "管理局产权登记报表": the bureau's units on the left and, for the unit clicked (or
// highlighted, on "统  计") and the inspection year chosen ("二00七" ..., the current year when the
// window opens), its property-rights registration form: particulars,
// the figures as declared, verified and approved, and both authorities' opinions. A viewer: nothing
// typed is stored. The land, building and vehicle pages are laid out as in the annual report and
// stay empty.

#include <QHash>

#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace quorin::ui {
class UnitFigures;
class DateInput;
class SheetGridView;
}

namespace quorin::annualreports {

class BureauUnitList;

class Tfrm_gljcqdj : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("N417"); }

    explicit Tfrm_gljcqdj(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *ComboBox4 = nullptr;
    BureauUnitList *unitList = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose sheets show
    QTabWidget *PageControl1 = nullptr;

    // A text field (e1 ... d17, t1 ... t19, Edit1 ... Edit10) or a date picker (e4, e21, t19) by name.
    QLineEdit *field(const QString &name) const { return m_fields.value(name); }
    ui::DateInput *datePicker(const QString &name) const { return m_dates.value(name); }

    // A click on a unit, and "统  计": the registration of the unit highlighted. True when it was read.
    bool loadClickedUnit();
    // "页面设置" (and on opening): the three detail pages' headings and total rows.
    void layOutDetailPages();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, ui::DateInput *> m_dates;
    ui::SheetGridView *m_details[3] = {};
    bool m_opened = false;

    QWidget *buildForm(QWidget *parent);
    QLineEdit *addField(const char *name, QWidget *parent);
    ui::DateInput *addDate(const char *name, const QString &caption, QWidget *parent);
};

}  // namespace quorin::annualreports
