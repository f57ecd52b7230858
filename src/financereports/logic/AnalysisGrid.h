#pragma once
// The asset statistics analysis (adv_fxbg) as one definition that the generation, the recount, the
// bureau's set and the report's own sums all read: two halves side by side, the administrative
// units' and the institutions', each with the same value columns named by their headings (上年数,
// 差额, 年初数, 年末数, 增减额, 增减率, 第7栏, 第8栏) and its lines named by their captions (单位户数,
// 资产总额, 流动资产 ... 其他资产; the institutions have 无形资产 before 其他资产). Only this
// definition knows where a named cell stands on the layout (AnalysisTemplatePath()).

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "financereports/logic/ReportGeneration.h"
#include "report/Sheet.h"

namespace quorin::financereports {

// The value columns of a half, by heading.
inline const QString kAnalysisPriorYear = QStringLiteral("上年数");
inline const QString kAnalysisDifference = QStringLiteral("差额");
inline const QString kAnalysisOpening = QStringLiteral("年初数");
inline const QString kAnalysisClosing = QStringLiteral("年末数");
inline const QString kAnalysisChange = QStringLiteral("增减额");
inline const QString kAnalysisRate = QStringLiteral("增减率");
inline const QString kAnalysisColumn7 = QStringLiteral("第7栏");
inline const QString kAnalysisColumn8 = QStringLiteral("第8栏");
const QStringList &AnalysisHeadings();

// The lines of a half in the layout's order, by caption (without the layout's "其中：" and
// indents): the first is 单位户数, the second 资产总额.
const QStringList &AnalysisLines(AnalysisHalf half);

// Where a half's cell stands: its value column by heading and its line by caption. A name the half
// does not have is a fault of the program (std::logic_error).
QPoint AnalysisPlace(AnalysisHalf half, const QString &heading, const QString &line);

// A half's cells as a sheet of stored figures (totals written "0.00"), each named
// AnalysisCell(heading, line) and placed on the layout; the sums the caller declares over it run on
// the grid's texts (report::RunGridSums).
QString AnalysisCell(const QString &heading, const QString &line);
report::Sheet AnalysisHalfSheet(AnalysisHalf half);

// How each line of a half is filled: the one definition the generation, the bureau's set, the
// recount, the save and the prior-year fetch read.
enum class AnalysisSource {
    Units,     // 单位户数: the staff row's count of units (指标7), in 年初数 and 年末数
    Balance,   // a line of the unit's balance sheet: the beginning amount of the line the asset
               // sheet's column `closing` is read from (AssetRowBalanceLine) opens it, that
               // column closes it
    Cards,     // the unit's cards held at the end of the year before open it (`cards`); the
               // asset sheet's column (土地: the fixed-asset sheet's) closes it
    Rest,      // `restOf` less `restLess`, in every column
};
// The cards a Cards line opens with (UnitCardFigures), in every path that fills the analysis: land
// and buildings each with its later adjustments taken off, the vehicles of the classes 20301 to
// 20307, and the equipment of no vehicle class (none under 203, as the asset sheet's 大型设备 that
// closes the line) priced at the line's threshold or above.
enum class AnalysisCards { None, Land, Buildings, Vehicles, LargeEquipment };
struct AnalysisLine {
    QString caption;
    AnalysisSource source = AnalysisSource::Rest;
    QString closing;               // Balance, Cards: the column of the unit row that closes it
    bool fixedAssetSheet = false;  // that column is the fixed-asset sheet's (adv_2_3 / adv_3_3)
    QString restOf;
    QStringList restLess;
    AnalysisCards cards = AnalysisCards::None;
    double threshold = 0;          // LargeEquipment: the price in yuan from which it counts
};
// The lines of a half in the layout's order.
const QList<AnalysisLine> &AnalysisLineDefinitions(AnalysisHalf half);
// The balance-sheet line (as stored, a2) a Balance line opens with; 0 for any other line.
int AnalysisBalanceLine(AnalysisHalf half, const AnalysisLine &line);
// The unit rows a half's lines close with: the asset sheet's (adv_2_1, adv_3_1) and the fixed-asset
// sheet's (adv_2_3, adv_3_3).
QString AnalysisAssetGrid(AnalysisHalf half);
QString AnalysisFixedAssetGrid(AnalysisHalf half);
// The half's cells with the rests of its lines declared in the columns given, for the lines whose
// parts all come from the sources given (a rest over a part not filled there keeps its text).
report::Sheet AnalysisRestSheet(AnalysisHalf half, const QStringList &headings,
                                const QList<AnalysisSource> &filled = {AnalysisSource::Units, AnalysisSource::Balance,
                                                                       AnalysisSource::Cards});

}  // namespace quorin::financereports
