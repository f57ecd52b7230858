/*
 * Composes the cover as a report layout made up of a single title band. Each row's height on the
 * page is computed from the constants, and a label, its value and a rule are placed there,
 * followed by the seal texts beside three rows. The paper choice alters the page setup alone, so
 * element coordinates are the same on both sizes. CoverPrintDocument passes that layout on to
 * layoutReport.
 */
#include "financereports/logic/CoverPrint.h"

#include "report/LayoutEngine.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

namespace {

// The cover is drawn in the printable box of A4 landscape within 10 mm margins; on A3 the same box
// is placed at 70 mm from the left and 50 mm from the top.
constexpr double kCoverWidth = 277;
// Landscape A4 is 297 by 210 mm, so margins of 10 mm leave 277 by 190.
constexpr double kCoverHeight = 190;
constexpr double kTitleTop = 20;
constexpr double kFirstLine = 55;
// Row n starts at 55 + 14n: the eighth starts at 153 and has its rule at 161, within the band's
// 185.
constexpr double kLineStep = 14;
constexpr double kLineHeight = 8;
constexpr double kLabelLeft = 45;
constexpr double kLabelWidth = 50;
constexpr double kValueLeft = kLabelLeft + kLabelWidth;
constexpr double kValueWidth = 110;
// Comes to 210; with its width of 40 the seal column ends at 250, inside the 277.
constexpr double kSealLeft = kValueLeft + kValueWidth + 5;
constexpr double kSealWidth = 40;
constexpr double kFontSize = 12;

report::Paper CoverPaperSetup(CoverPaper paper)
{
    report::Paper setup;
    setup.orientation = QPageLayout::Landscape;
    if (paper == CoverPaper::A3) {
        setup.size = QPageSize::A3;
        const QSizeF sheet = setup.sizeMm();
        constexpr double left = 70;
        constexpr double top = 50;
        // Right and bottom margins take what the fixed box leaves: on a 420 by 297 mm sheet, 73
        // and 57.
        setup.margins = {left, top, sheet.width() - left - kCoverWidth, sheet.height() - top - kCoverHeight};
    } else {
        setup.size = QPageSize::A4;
        setup.margins = {10, 10, 10, 10};
    }
    return setup;
}

}  // namespace

CoverPaper CoverPaperOf(const QString &paperBox)
{
    return paperBox.trimmed() == u"A3"_s ? CoverPaper::A3 : CoverPaper::A4;
}

QStringList CoverPrintLabels()
{
    return {u"部门（地区）名称："_s,   u"财政预算代码："_s,         u"资产管理负责人："_s,
            u"填      报      人："_s, u"电   话   号   码："_s,   u"单   位   地   址："_s,
            u"邮   政   编   码："_s,   u"报   送   日   期："_s};
}

report::ReportLayout CoverPrintLayout(const QStringList &values, CoverPaper paper)
{
    using report::Element;
    report::ReportLayout layout;
    layout.name = u"行政事业单位资产管理信息系统统计报表"_s;
    layout.paper = CoverPaperSetup(paper);
    report::Band &band = layout.title;
    band.height = kCoverHeight - 5;
    band.add(Element::label({0, kTitleTop, kCoverWidth, 14}, layout.name).withFont(22, true).aligned(Qt::AlignCenter));
    const QStringList labels = CoverPrintLabels();
    for (int line = 0; line < labels.size(); ++line) {
        const double y = kFirstLine + line * kLineStep;
        band.add(Element::label({kLabelLeft, y, kLabelWidth, kLineHeight}, labels.at(line)).withFont(kFontSize));
        // QStringList::value gives an empty string past the end, so a short list needs no check.
        band.add(Element::label({kValueLeft, y, kValueWidth, kLineHeight}, values.value(line))
                     .withFont(kFontSize)
                     .shrunk());
        band.add(Element::rule({kValueLeft, y + kLineHeight}, {kValueLeft + kValueWidth, y + kLineHeight}));
    }
    // the unit seals beside its name; the person in charge and the person filling in sign
    const auto seal = [&](int line, const QString &text) {
        band.add(Element::label({kSealLeft, kFirstLine + line * kLineStep, kSealWidth, kLineHeight}, text)
                     .withFont(kFontSize));
    };
    // Seal rows are indexes into CoverPrintLabels, so reordering the labels means changing these
    // numbers.
    seal(0, u"（单位公章）"_s);
    seal(2, u"（签章）"_s);
    seal(3, u"（签章）"_s);
    return layout;
}

report::LaidOutDocument CoverPrintDocument(const QStringList &values, CoverPaper paper)
{
    return report::layoutReport(CoverPrintLayout(values, paper));
}

}  // namespace quorin::financereports
