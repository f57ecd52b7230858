#pragma once
// Tfrm_zdjkmx "租金缴款明细": the part payments of one rent item, opened by the rent collection with
// the item (RentCollectionCommands.h). The list shows the item's receipts; "添 加 明 细" appends the
// payment typed below (an amount that is no number is not taken), "删 除 明 细" removes the current
// line, "保   存" replaces the item's receipts by the lines and writes what was received and what is
// unpaid to the item, then closes; "退    出" closes without saving.

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace quorin::ui {
class DateInput;
class EntryLinesGrid;
}  // namespace quorin::ui

namespace quorin::leases {

class Tfrm_zdjkmx : public ui::Form {
    Q_OBJECT
public:
    // the opening arguments
    static QString documentArg() { return QStringLiteral("djh"); }
    static QString itemArg() { return QStringLiteral("xmcode"); }
    static QString dueArg() { return QStringLiteral("ttotal"); }
    static QString deadlineArg() { return QStringLiteral("jkqx"); }
    static QString payerArg() { return QStringLiteral("jkkf"); }
    static QString collectorArg() { return QStringLiteral("skr"); }
    static QString unitArg() { return QStringLiteral("zr_office"); }

    explicit Tfrm_zdjkmx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_zdjkmx() override;

    QLineEdit *djh = nullptr;
    QLineEdit *xmcode = nullptr;
    QLineEdit *ttotal = nullptr;
    QLineEdit *jkqx = nullptr;        // hidden
    QLineEdit *zr_office = nullptr;   // hidden
    QLineEdit *jkkf = nullptr;
    QComboBox *skr = nullptr;
    ui::DateInput *optiondate = nullptr;
    QLineEdit *price = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *bz = nullptr;
    QComboBox *jsfs = nullptr;
    QLineEdit *total = nullptr;
    QLineEdit *wtotal = nullptr;
    ui::EntryLinesGrid *StringGrid1 = nullptr;
    QPushButton *Button1 = nullptr;   // "添 加 明 细"
    QPushButton *Button2 = nullptr;   // "删 除 明 细"
    QPushButton *Button3 = nullptr;   // "保   存"
    QPushButton *Button4 = nullptr;   // "退    出"
    QStatusBar *StatusBar1 = nullptr;

private:
    QList<QVariantMap> m_loaded;

    void loadPayments();
    void addPayment();
    void removePayment();
    void savePayments();
    void showUnpaid();
};

}  // namespace quorin::leases
