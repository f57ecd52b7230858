#pragma once
// TFrm_qtk "其他资产卡片打印": a page per other-asset kind (land, animals and plants, bedding and
// clothing, relics and exhibits), each with its selection, its own result and two prints: one
// management card per listed card and the kind's acceptance list, previewed (not modal). The
// logic is logic/OtherCardPrints; the form only reads.

#include <QList>

#include "assets/common/forms/CardPrintFormBase.h"
#include "assets/other/logic/OtherDisposal.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::other {

class TFrm_qtk : public assets::CardPrintFormBase {
    Q_OBJECT
public:
    explicit TFrm_qtk(const ui::FormContext &context, QWidget *parent = nullptr);

    // One page of a kind, numbered from 0 in tab order: land, animals and plants, bedding and
    // clothing, relics and exhibits. Its widgets are named with the page's number from 1
    // ("Button_query1" ... "Button_query4"); the land page alone has the using unit.
    struct Page {
        OtherAsset kind = OtherAsset::Land;
        QRadioButton *byUnit = nullptr;     // "按使用部门" (land)
        QComboBox *office = nullptr;        // its department list, "code.name"
        QRadioButton *byDate = nullptr;     // "按录入时间"
        ui::DateInput *startdate = nullptr;
        ui::DateInput *enddate = nullptr;
        QRadioButton *byNumber = nullptr;   // "按土地编号" ... (chosen at opening)
        QLineEdit *startcode = nullptr;
        QLineEdit *endcode = nullptr;
        QPushButton *query = nullptr;       // "查询(&S)"
        QPushButton *cards = nullptr;       // "打印卡片"
        QPushButton *list = nullptr;        // "打印验收单"
        QString cardUnit;                   // the unit lines, each kept while the unit prints no name
        QString listUnit;
    };

    QTabWidget *PageControl1 = nullptr;
    const Page &page(int index) const { return m_pages.at(index); }

    // "查询(&S)" of a page: false when refused (its result is then closed).
    bool query(int page);
    // "打印卡片": false while the page lists no card (nothing is then shown).
    bool printCards(int page);
    // "打印验收单": the list over the page's result, its headings alone before any query.
    bool printAcceptanceList(int page);
    // The cards a page lists now.
    int listedCount(int page);

private:
    QList<Page> m_pages;

    QWidget *buildPage(int index, OtherAsset kind, const QString &title, const QString &numberCriterion);
    void loadDepartments(Page &page);
};

}  // namespace quorin::other
