#pragma once
// TFrm_sbbs "设备处置登记": taking an equipment card off the books. The card is picked from the
// current unit's disposal declarations that may be used (pending ones and approved ones) or
// typed by its number; the disposal (manner, date, document and approval numbers, appraised
// value, proceeds, receiving department, remark) is stored by the equipment logic, which marks
// the card, its change records, its depreciation base and its declaration. The page "价值调整"
// sets a new value on the card instead.

#include <QDialog>
#include <QList>
#include <QVariantMap>

#include "assets/equipment/logic/EquipmentCard.h"
#include "core/ui/cards/CardPrompts.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace quorin {
class TDataM1;
struct Session;
}  // namespace quorin

namespace quorin::equipment {

class TFrm_sbbs : public QDialog {
    Q_OBJECT
public:
    TFrm_sbbs(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::CardPrompts &prompts) { m_prompts = prompts; }

    QTableWidget *DBGrid2 = nullptr;      // the declarations on offer
    QLineEdit *fixtureno = nullptr;       // the card's number; Enter finds the card
    QLabel *Lab_card = nullptr;           // what the card is
    QTabWidget *PageControl1 = nullptr;
    // "设备处置"
    QComboBox *state = nullptr;           // manner: 调拨, 出售, 报废, 报损
    QDateEdit *optiondate = nullptr;      // disposal date
    QLineEdit *voucher = nullptr;         // document number
    QLineEdit *fileno = nullptr;          // approval number
    QLineEdit *pgje = nullptr;            // appraised value
    QLineEdit *czje = nullptr;            // proceeds
    QComboBox *account = nullptr;         // receiving department
    QPlainTextEdit *abstract = nullptr;   // remark
    // "价值调整"
    QLineEdit *newvalue = nullptr;
    QDateEdit *tzdate = nullptr;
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

    const EquipmentCard &card() const { return m_card; }

private:
    TDataM1 &m_data;
    Session &m_session;
    ui::CardPrompts m_prompts;
    EquipmentCard m_card;
    QList<QVariantMap> m_offers;

    const db::Database &db() const;
    void build();
    QWidget *buildDisposalPage();
    QWidget *buildAdjustmentPage();
    bool findCard(const QString &number);
    void clearCard();
    bool inform(const QString &text, QWidget *focus = nullptr) const;
    bool confirm(const QString &question) const;
};

}  // namespace quorin::equipment
