#pragma once
// The configuration of the package databases' data sources: where the package's system database
// lies, its databases listed, and the data sources of the report and card packages written from
// the rows chosen.

#include "dalvent/forms/DalventForm.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace quorin::dalvent {

class Tfrm_pzsj : public DalventForm {
    Q_OBJECT
public:
    Tfrm_pzsj(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildSystemPage();
    QWidget *buildSourcesPage();
    // reads SysSet again; false (and "下一步" off) when it cannot be read
    bool showSystemRows();
    void choosePathClick();
    void rowClick(int row);
    void configureSystemClick();
    void configureReportClick();
    void configureCardsClick();

    QStackedWidget *m_pages = nullptr;
    QLineEdit *Edit1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_writeReport = nullptr;
    QPushButton *m_writeCards = nullptr;
    QLineEdit *Database = nullptr;
    QLineEdit *sqlname = nullptr;
    QLineEdit *Database1 = nullptr;
    QLineEdit *sqlname1 = nullptr;
    QLineEdit *Driver = nullptr;
    QLineEdit *Edit2 = nullptr;
    bool m_reportChosen = false;
    bool m_cardsChosen = false;
    bool m_shown = false;
};

}  // namespace quorin::dalvent
