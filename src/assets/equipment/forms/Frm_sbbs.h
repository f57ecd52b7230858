#pragma once
// TFrm_sbbs "设备处置登记": taking an equipment card off the books. The card is picked from the
// current unit's disposal declarations that may be used (pending ones and approved ones) or
// typed by its number; the disposal (manner, date, document and approval numbers, appraised
// value, proceeds, receiving department, remark) is stored by the equipment logic, which marks
// the card, its change records, its depreciation base and its declaration. The page "价值调整"
// sets a new value on the card instead.

#include <QList>
#include <QVariantMap>

#include "assets/equipment/logic/EquipmentRegister.h"
#include "ui/forms/Form.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace quorin::equipment {

class TFrm_sbbs : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_sbbs(const ui::FormContext &context, QWidget *parent = nullptr);

    QTableWidget *DBGrid2 = nullptr;      // the declarations on offer
    QLineEdit *fixtureno = nullptr;       // the card's number; Enter finds the card
    QLabel *Lab_card = nullptr;           // what the card is
    QTabWidget *PageControl1 = nullptr;
    // "设备处置"
    QComboBox *state = nullptr;           // manner: 调拨, 出售, 报废, 报损
    ui::DateInput *optiondate = nullptr;      // disposal date
    QLineEdit *voucher = nullptr;         // document number
    QLineEdit *fileno = nullptr;          // approval number
    QLineEdit *pgje = nullptr;            // appraised value
    QLineEdit *czje = nullptr;            // proceeds
    QComboBox *account = nullptr;         // receiving department
    QPlainTextEdit *abstract = nullptr;   // remark
    // "价值调整"
    QLineEdit *newvalue = nullptr;
    ui::DateInput *tzdate = nullptr;
    QPlainTextEdit *reason = nullptr;

    // Lists the declarations again.
    void listOffers();
    int offerCount() const { return int(m_offers.size()); }
    // An offer chosen: its card, and the manner and amounts it declares.
    void chooseOffer(int row);
    // The card of the typed number.
    bool chooseCard();
    bool dispose();        // "保 存"
    bool adjustValue();    // "调 整"

    const assets::CardValues &card() const { return m_card; }

private:
    assets::CardValues m_card;
    QList<QVariantMap> m_offers;

    void build();
    QWidget *buildDisposalPage();
    QWidget *buildAdjustmentPage();
    bool findCard(const QString &number);
    void clearCard();
    // Tells the text and focuses the field; false, for the commands that end so.
    bool refused(const QString &text, QWidget *focus);
};

}  // namespace quorin::equipment
