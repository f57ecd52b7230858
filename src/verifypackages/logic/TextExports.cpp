#include "verifypackages/logic/TextExports.h"

#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::verifypackages {

namespace {

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// A text column the package wants a value in: the substitute when the card has none.
QString orDefault(const QString &text, const QString &substitute)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? substitute : trimmed;
}

// The condition a comma line shows: a disposed-of card's is always the same text.
QString commaCondition(const ExchangeCard &card)
{
    return card.status.trimmed() == kOne ? QStringLiteral("毁损报废") : card.condition;
}

}  // namespace

QChar SeparatorOf(TextPackage package)
{
    return package == TextPackage::Jiuqi ? QChar(u';') : QChar(u',');
}

bool TrailingSeparator(TextPackage package)
{
    return package == TextPackage::Xian;
}

QString DottedDate(const QString &isoDate)
{
    if (isoDate.trimmed().isEmpty())
        return {};
    return isoDate.mid(0, 4) + u'.' + isoDate.mid(5, 2) + u'.' + isoDate.mid(8, 2);
}

QString EightDigitDate(const QString &isoDate)
{
    if (isoDate.trimmed().isEmpty())
        return {};
    return isoDate.mid(0, 4) + isoDate.mid(5, 2) + isoDate.mid(8, 2);
}

int YearsOfCard(const ExchangeCard &card, const QString &isoDate, const QDate &today)
{
    const std::optional<int> years = YearsInUse(isoDate, today);
    if (!years)
        throw Refusal(QStringLiteral("卡片（编号%1）的日期不是有效日期：%2").arg(card.number, isoDate));
    return *years;
}

QStringList JiuqiEquipmentLine(const ExchangeCard &card, const QDate &today)
{
    const QString count = NumberText(card.count);
    const QString value = NumberText(card.value);
    return {card.classCode, QString(), DottedDate(card.acquired),
            QString::number(YearsOfCard(card, card.acquired, today)), count, count, value, value, kOne, kOne,
            card.model};
}

QStringList JiuqiVehicleLine(const ExchangeCard &card, const QDate &today)
{
    const QString count = NumberText(card.count);
    const QString value = NumberText(card.value);
    return {card.classCode,
            QString(),
            orDefault(card.plate, QStringLiteral("*")),
            orDefault(card.displacement, kZero),
            DottedDate(card.acquired),
            QString::number(YearsOfCard(card, card.acquired, today)),
            orDefault(card.mileage, kZero),
            count,
            count,
            value,
            value,
            kOne,
            QStringLiteral("2"),
            card.model};
}

QStringList JiuqiBuildingLine(const ExchangeCard &card, const QDate &today)
{
    const QString value = NumberText(card.value);
    return {card.classCode,
            QString(),
            QString::number(YearsOfCard(card, card.acquired, today)),
            NumberText(card.count),
            NumberText(card.usedArea),
            NumberText(card.letArea),
            kOne,
            kOne,
            value,
            value,
            kOne,
            DepartmentCodeOfEntry(card.department),
            card.name};
}

QStringList CommaQuartet(const QString &status, const QString &count, const QString &value)
{
    const QString s = status.trimmed();
    if (s == u"2")
        return {count, kZero, value, kZero};
    if (s == u"3")
        return {kZero, count, kZero, value};
    return {count, count, value, value};
}

QStringList CommaEquipmentLine(const ExchangeCard &card, const QDate &today)
{
    QStringList line{card.classCode, card.name + card.standard + card.model, EightDigitDate(card.acquired),
                     QString::number(YearsOfCard(card, card.acquired, today))};
    line << CommaQuartet(card.status, NumberText(card.count), NumberText(card.value)) << commaCondition(card);
    return line;
}

QStringList CommaCollectionLine(const ExchangeCard &card, const QDate &today, bool accountDated)
{
    const QString date = accountDated ? card.accountDate : card.acquired;
    QStringList line{card.classCode, card.name, EightDigitDate(date), QString::number(YearsOfCard(card, date, today))};
    line << CommaQuartet(card.status, NumberText(card.count), NumberText(card.value)) << commaCondition(card);
    return line;
}

QStringList CommaVehicleLine(const ExchangeCard &card, const QDate &today)
{
    QStringList line{card.classCode,
                     card.name + card.model + card.standard,
                     card.plate,
                     card.displacement,
                     EightDigitDate(card.acquired),
                     QString::number(YearsOfCard(card, card.acquired, today)),
                     card.mileage};
    line << CommaQuartet(card.status, NumberText(card.count), NumberText(card.value)) << commaCondition(card)
         << card.vehicleUse;
    return line;
}

QStringList CommaLandLine(const ExchangeCard &card)
{
    const QStringList quartet = CommaQuartet(card.status, NumberText(card.count), NumberText(card.value));
    return {card.classCode, card.name,   card.certificate, NumberText(card.count), card.sharedArea,
            quartet.at(2),  quartet.at(3), card.markA,     card.markB,             card.acquisition,
            card.address};
}

QStringList CommaBuildingLine(const ExchangeCard &card, const QDate &today)
{
    QStringList line{card.classCode, card.name, QString::number(YearsOfCard(card, card.acquired, today)),
                     NumberText(card.count), NumberText(card.usedArea), NumberText(card.letArea)};
    line << CommaQuartet(card.status, kOne, NumberText(card.value)) << card.condition << card.department;
    return line;
}

}  // namespace quorin::verifypackages
