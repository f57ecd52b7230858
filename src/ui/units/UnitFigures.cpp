#include "ui/units/UnitFigures.h"

#include <QLabel>

#include "core/data/Session.h"
#include "ui/forms/Form.h"
#include "ui/units/HighlightedUnit.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::ui {

UnitFigures::UnitFigures(Form &form) : QObject(&form), m_form(form) {}

void UnitFigures::follow(UnitListPanel *list, Follow follow)
{
    this->follow(list ? list->choice() : nullptr, std::move(follow));
}

void UnitFigures::follow(HighlightedUnit *choice, Follow follow)
{
    if (m_choice)
        disconnect(m_choice, nullptr, this, nullptr);
    m_choice = choice;
    m_follow = std::move(follow);
    if (!m_choice)
        return;
    connect(m_choice, &HighlightedUnit::unitChosen, this, &UnitFigures::unitChosen);
    connect(m_choice, &HighlightedUnit::unitClickedAgain, this, &UnitFigures::unitClickedAgain);
}

QString UnitFigures::chosenUnit() const
{
    return m_choice ? m_choice->chosenCode() : m_chosen;
}

void UnitFigures::choose(const QString &unitCode)
{
    m_chosen = unitCode.trimmed();
    unitChosen(m_chosen);
}

QString UnitFigures::chosenUnitOrAsk(const QString &message)
{
    const QString code = chosenUnit();
    if (code.isEmpty())
        m_form.inform(message);
    return code;
}

void UnitFigures::setUnits(const QStringList &unitCodes)
{
    m_unitsSaid = true;
    m_units.clear();
    for (const QString &code : unitCodes)
        if (!code.trimmed().isEmpty() && !m_units.contains(code.trimmed()))
            m_units << code.trimmed();
}

bool UnitFigures::shownOrAsk(const QString &message)
{
    if (shown())
        return true;
    m_form.inform(message);
    return false;
}

QString UnitFigures::printedUnit() const
{
    return m_units.size() == 1 ? m_units.first() : m_form.session().CurUnitCode;
}

void UnitFigures::keepHeading(QLabel *label, const QString &plain)
{
    m_heading = label;
    m_plainHeading = !plain.isEmpty() || !label ? plain : label->text();
}

void UnitFigures::clear()
{
    m_units.clear();
    if (m_heading)
        m_heading->setText(m_plainHeading);
    if (m_follow.clear)
        m_follow.clear();
    emit cleared();
}

void UnitFigures::highlightShownUnit()
{
    if (m_choice)
        m_choice->highlight(shownUnit());
}

void UnitFigures::unitChosen(const QString &unitCode)
{
    if (m_follow.ready && !m_follow.ready())
        return;
    const QString code = unitCode.trimmed();
    if (!m_follow.show) {
        // figures of a run stay only while the unit they were counted for is the one chosen; what
        // was typed beside them is asked about first, and "否" keeps them with their unit highlighted
        if (shown() && m_units != QStringList{code}) {
            if (!m_form.typedDataMayBeDropped()) {
                highlightShownUnit();
                return;
            }
            clear();
        }
        if (m_follow.chosen)
            m_follow.chosen(code);
        return;
    }
    if (m_follow.chosen)
        m_follow.chosen(code);
    if (code.isEmpty()) {
        // nothing shown, nothing to take off (and nothing typed to ask about)
        if (m_follow.clear && shown() && m_form.typedDataMayBeDropped())
            clear();
        return;
    }
    // another unit than the one shown, once what was typed for it may go: the form asks
    // "输入的数据尚未保存，要放弃吗？", and "否" highlights the unit shown again
    if (code == shownUnit())
        return;
    if (!m_form.typedDataMayBeDropped()) {
        highlightShownUnit();
        return;
    }
    showUnit(code);
}

void UnitFigures::unitClickedAgain(const QString &unitCode)
{
    if (m_follow.ready && !m_follow.ready())
        return;
    if (m_follow.chosen)
        m_follow.chosen(unitCode.trimmed());
    if (!m_follow.show)
        return;
    if (m_form.typedDataMayBeDropped())
        showUnit(unitCode.trimmed());
}

void UnitFigures::showUnit(const QString &unitCode)
{
    // the window may name more units while it reads them, or none when it gave up the unit shown
    // too (setUnits)
    const QStringList before = m_units;
    m_units = QStringList{unitCode};
    m_unitsSaid = false;
    if (m_follow.show(unitCode))
        return;
    if (!m_unitsSaid)
        m_units = before;
    highlightShownUnit();
}

}  // namespace quorin::ui

#include "moc_UnitFigures.cpp"
