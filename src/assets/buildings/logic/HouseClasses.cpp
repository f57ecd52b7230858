/*
 * Holds the two class trees a building card is classified by and the query that lists the industry
 * classes under a node. Both trees are written out in code, built at the first call of their
 * function and kept for the rest of the run, so callers share one read-only copy by reference. The
 * industry tree carries only the node codes; the code of a node is meant for IndustryClasses,
 * which turns it into a select on classname_dk with its parameter and leaves running it to the
 * caller.
 */
#include "assets/buildings/logic/HouseClasses.h"

namespace quorin::buildings {

namespace {

using Node = HouseClassNode;

// A leaf is a node with an empty child list. The code is plain digits, so Latin-1 is enough for
// it, while the name is a UTF-16 literal that is read up to its terminating zero.
Node leaf(const char *code, const char16_t *name)
{
    return {QString::fromLatin1(code), QString::fromUtf16(name), {}};
}

// The children arrive as finished nodes, so the tree is built from the inside out: 024201, 024203
// and 024299 exist before 024200 takes them in, and that node in turn becomes a child of 024000.
Node group(const char *code, const char16_t *name, const QList<Node> &children)
{
    return {QString::fromLatin1(code), QString::fromUtf16(name), children};
}

// Each level fills in further digits of the code: 025103 lies in 025100, that in 025000, that in
// 020000. Nothing checks this, nor that a code occurs once, so a new entry has to be put under the
// parent whose digits it shares. The order written here is the order of the children in the tree.
QList<Node> buildHouseClasses()
{
    const QList<Node> groups{
        group("021000", u"生产用房", {leaf("021100", u"工业生产用房"), leaf("021300", u"农林水用房"),
                                   leaf("021900", u"其他生产用房")}),
        group("022000", u"交通邮电用房",
              {leaf("022100", u"铁路交通用房"), leaf("022200", u"公路交通用房"), leaf("022300", u"水运交通用房"),
               leaf("022400", u"民航交通用房"), leaf("022500", u"地铁用房"), leaf("022600", u"邮政用房"),
               leaf("022700", u"电信用房"), leaf("022900", u"其他交通邮电用房")}),
        group("023000", u"办公用房", {leaf("023100", u"行政单位办公用房"), leaf("023200", u"社会团体办公用房"),
                                   leaf("023900", u"其他办公用房")}),
        group("024000", u"科研、气象用房",
              {leaf("024100", u"科学研究和设计用房"),
               group("024200", u"科学实验用房", {leaf("024201", u"试验基地用房"), leaf("024203", u"实验室用房"),
                                              leaf("024299", u"其他科学实验用房")}),
               leaf("024300", u"气象用房"), leaf("024400", u"气象设施用房"), leaf("024500", u"天文台用房"),
               leaf("024900", u"其他科研、气象用房")}),
        group("025000", u"文化教育用房",
              {group("025100", u"文化用房",
                     {leaf("025101", u"新闻出版用房"), leaf("025102", u"文化艺术团体用房"),
                      // between the publishing and the library classes, so the next number of its place
                      leaf("025103", u"广播电视用房"), leaf("025104", u"图书、展览用房"),
                      leaf("025105", u"历史文物用房"), leaf("025199", u"其他文化用房")}),
               group("025200", u"教育用房", {leaf("025201", u"高等教育用房"), leaf("025203", u"中等教育用房"),
                                          leaf("025205", u"初等教育用房"), leaf("025299", u"其他教育用房")})}),
        group("026000", u"医疗卫生用房",
              {group("026100", u"医疗卫生用房", {leaf("026101", u"医疗业务用房"), leaf("026103", u"医疗防疫用房"),
                                              leaf("026199", u"其他医疗卫生用房")}),
               group("026200", u"体育用房", {leaf("026201", u"室内体育比赛场馆用房"), leaf("026203", u"室内体育训练馆用房"),
                                          leaf("026299", u"其他体育用房")})}),
        group("027000", u"特殊用房",
              {leaf("027100", u"军事用房"),
               group("027200", u"外事用房", {leaf("027201", u"外国驻华领、使馆用房"), leaf("027203", u"外国驻华商贸机构用房"),
                                          leaf("027205", u"外国驻华人员生活用房")}),
               group("027300", u"公共安全用房", {leaf("027301", u"监狱"), leaf("027302", u"看守所"), leaf("027303", u"劳改所"),
                                              leaf("027399", u"其他公共安全用房")}),
               leaf("027400", u"宗教用房"), leaf("027900", u"其他特殊用房")}),
        group("028000", u"生活、娱乐、市政公共设施、服务业用房",
              {group("028100", u"居住用房", {leaf("028101", u"职工宿舍"), leaf("028103", u"学生宿舍"), leaf("028105", u"居民住房"),
                                          leaf("028199", u"其他居住用房")}),
               group("028200", u"娱乐用房",
                     {leaf("028201", u"游乐场(所)用房"), leaf("028202", u"俱乐部、影剧院"), leaf("028203", u"舞厅(音乐厅)"),
                      leaf("028204", u"文化宫、少年宫"), leaf("028205", u"老年活动中心"), leaf("028299", u"其他娱乐用房")}),
               group("028300", u"市政公共设施用房", {leaf("028301", u"供应设施用房"), leaf("028305", u"施工与维修用房"),
                                                  leaf("028399", u"其他市政公共设施用房")}),
               group("028400", u"商业及服务用房",
                     {leaf("028401", u"金融服务业用房"), leaf("028402", u"商业服务业用房"), leaf("028403", u"旅馆服务业用房"),
                      leaf("028404", u"饮食服务业用房"), leaf("028499", u"其他商业及服务业用房")}),
               group("028500", u"社会福利用房", {leaf("028501", u"疗养(休养)用房"), leaf("028502", u"社会福利院(所)用房"),
                                              leaf("028599", u"其他社会福利用房")})}),
        group("029000", u"其他用房", {leaf("029100", u"仓储用房"), leaf("029900", u"其他类未予包括的用房")}),
    };
    // one "020000 房屋" over its groups (a second, empty one of the same code only confused)
    return {group("020000", u"房屋", groups)};
}

}  // namespace

const QList<HouseClassNode> &HouseClassTree()
{
    // The static local is filled once, even if several threads make the first call together, and
    // the reference stays valid until the program ends.
    static const QList<HouseClassNode> tree = buildHouseClasses();
    return tree;
}

const QList<HouseClassNode> &IndustryClassTree()
{
    static const QList<HouseClassNode> tree{
        group("14", u"房屋", {leaf("1401", u"生产用房"), leaf("1402", u"生活用房")}),
    };
    return tree;
}

// The length of the code picks the query: "14" gives the one class 14, while "1401" gives 1401 and
// whatever longer codes begin with it.
ListQuery IndustryClasses(const QString &code)
{
    // Trimmed before the length is tested, so "14 " still counts as a two-digit code.
    const QString c = code.trimmed();
    // A prefix search for 14 would bring in 1401 and 1402 as well, hence the exact comparison for
    // the top node.
    if (c.size() == 2)
        return {QStringLiteral("select * from classname_dk where classifyno=?"), {c}};
    return {QStringLiteral("select * from classname_dk where classifyno like ? order by classifyno"), {db::likePrefix(c)}};
}

}  // namespace quorin::buildings
