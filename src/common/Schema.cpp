#include "Schema.h"

#include <QStringList>
#include <stdexcept>

namespace common {
namespace {

constexpr ColumnKind T = ColumnKind::Text;
constexpr ColumnKind N = ColumnKind::Number;

std::vector<ColumnDef> cols(std::initializer_list<std::pair<const char*, ColumnKind>> list)
{
    std::vector<ColumnDef> v;
    for (const auto& [name, kind] : list)
        v.push_back({QString::fromLatin1(name), kind});
    return v;
}

std::vector<QString> keys(std::initializer_list<const char*> list)
{
    std::vector<QString> v;
    for (const char* k : list)
        v.push_back(QString::fromLatin1(k));
    return v;
}

TableDef company()
{
    return {QStringLiteral("COMPANY"),
            cols({{"CID", T}, {"COMPANY", T}, {"CFKN", T}, {"ZIP", T}, {"ADRSTDHK", T}, {"ADRS1", T},
                  {"ADRS2", T}, {"TEL", T}, {"FAX", T}, {"TYAKU", T}, {"TNAME", T}, {"TFKN", T},
                  {"KEKOHOKEN", N}, {"KEKOHOKEN2", N}, {"KONEHOKEN", N}, {"KOYOHOKENRITU", N},
                  {"KIJYUNTIME", N}, {"KYUJITUTANKA", N}, {"KINKYUTANKA", N}, {"JKGNOMAL", N},
                  {"JKGHOTEQ", N}, {"JKGNOMALSINYA", N}, {"JKGHOTESINYA", N}, {"JKGNOMAL60", N},
                  {"JKGSINYA60", N}, {"TOROKUBI", T}, {"HOJINNUM", T}}),
            keys({"CID"})};
}

TableDef jyugyoin()
{
    return {QStringLiteral("JYUGYOIN"),
            cols({{"CID", T}, {"JGICODE", T}, {"JGINAME", T}, {"JGIKANA", T}, {"SEX", T},
                  {"BIRTHDAY", T}, {"ZIP", T}, {"ADD1", T}, {"ADD2", T}, {"TELNO", T}, {"JGIKBN", T},
                  {"SYOKUMU", T}, {"NYUSYABI", T}, {"TAISYABI", T}, {"KIHONKYU", N}, {"YHOSYU", N},
                  {"FOODTEATE", N}, {"TUKINTEATE", N}, {"SIKACODE", T}, {"HOMETEATE", N},
                  {"FAMITEATE", N}, {"FUKACODE", T}, {"HEALTH", N}, {"NENKIN", N}, {"SIMIZEI", N},
                  {"YOBI1", N}, {"YOBI2", N}, {"YOBI3", N}, {"TIMEMONEY", N}, {"FAMINUM", N},
                  {"HAIGUKBN", T}, {"CHILD1", T}, {"CHILD2", T}, {"GAIJINKBN", T}, {"KEHOKBN", T},
                  {"KOYOKBN", T}, {"CALCUTAX", T}, {"MYNUMBER", T}}),
            keys({"CID", "JGICODE"})};
}

TableDef codeTable(const char* table, const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    return {QString::fromLatin1(table),
            {{QStringLiteral("CID"), T}, {p + QStringLiteral("CODE"), T}, {p + QStringLiteral("NAME"), T},
             {p + QStringLiteral("MONEY"), N}},
            keys({"CID", prefix == QLatin1String("SIKA") ? "SIKACODE" : "FUKACODE"})};
}

TableDef meisai()
{
    auto c = cols({{"CID", T}, {"SIKYUBI", T}, {"JGICODE", T}, {"SIKYUKBN", T}, {"JGIKBN", T},
                   {"BATIME", N}, {"KIHONKYU", N}, {"YHOSYU", N}, {"FOODTEATE", N}, {"TUKINTEATE", N},
                   {"SIKAKUTEATE", N}, {"HOMETEATE", N}, {"FAMITEATE", N}, {"FUKAKYU", N},
                   {"KINKYUNUM", N}, {"KINKYUTEATE", N}, {"KYUJITUNUM", N}, {"KYUJITUTEATE", N},
                   {"TIMEOUT1", N}, {"TIMETEATE1", N}, {"TIMEOUT2", N}, {"TIMETEATE2", N},
                   {"SINYATIME", N}, {"SINYATEATE", N}, {"SINYATIME2", N}, {"SINYATEATE2", N},
                   {"TIME60", N}, {"TIMETEATE60", N}, {"SINYATIME60", N}, {"SINYATEATE60", N}});
    for (int i = 1; i <= 9; ++i) {
        c.push_back({QStringLiteral("STEATE%1NM").arg(i), T});
        c.push_back({QStringLiteral("STEATE%1").arg(i), N});
    }
    for (const auto& col : cols({{"KEKINTIME", N}, {"KEKINMONEY", N}, {"TIMEMONEY", N}, {"HEALTH", N},
                                 {"NENKIN", N}, {"KOYOHOKEN", N}, {"TAX", N}, {"SIMIZEI", N}}))
        c.push_back(col);
    for (int i = 1; i <= 5; ++i) {
        c.push_back({QStringLiteral("SKOJYO%1NM").arg(i), T});
        c.push_back({QStringLiteral("SKOJYO%1").arg(i), N});
    }
    for (const auto& col : cols({{"SYUKINNUM", N}, {"YUKYUNUM", N}, {"KEKINDAY", N}, {"KEKINDAYTIME", N},
                                 {"FAMINUM", N}, {"NENTYOMONEY", N}, {"KEHOKBN", T}}))
        c.push_back(col);
    return {QStringLiteral("MEISAI"), std::move(c), keys({"CID", "SIKYUBI", "JGICODE", "SIKYUKBN"})};
}

TableDef nentyo()
{
    auto c = cols({{"CID", T}, {"SIKYUYEAR", T}, {"JGICODE", T}, {"MAETEX", N}, {"TKMONTH1", T},
                   {"TKMONEY1", N}, {"TKMONTH2", T}, {"TKMONEY2", N}, {"MAEKEI", N}, {"MAETAXKEI", N},
                   {"MAEHOKEN", N}, {"FAMINUM", N}, {"FAMINUM1", N}, {"FAMINUM2", N}, {"FAMINUM3", N},
                   {"HAIGUKBN", N}, {"OLDHAIGU", N}, {"SYUGAISYA", N}, {"SYUGAISYA1", N},
                   {"SYUGAISYA2", N}, {"OLDNAM", N}, {"TKWOMAN", N}, {"SINGNAM", N}, {"GAKUSEI", N},
                   {"kyuryo", N}, {"KYURYOTAX", N}, {"syoyo", N}, {"SYOYOTAX", N}, {"HAIGUMONEY", N},
                   {"NENKINHOKEN", N}, {"SONGAIHOKEN", N}, {"SEMEHOKEN", N}, {"SONGAIHOKEN1", N},
                   {"KOJYOGO", N}, {"HOKEN1", N}, {"HOKEN2", N}, {"KAKEKIN", N}, {"SEMEKOJYO", N},
                   {"SONGAKOJYO", N}, {"HAIGUKOJYO", N}, {"HFKSKOJYO", N}, {"KOJYOKEI", N},
                   {"SASIMONEY", N}, {"YEARTAX", N}, {"TOKUKOJYO", N}, {"CALYEARTAX", N},
                   {"KAKUTETAX", N}, {"SASIHIKI", N}, {"TEKIYO1", T}, {"TEKIYO2", T}, {"NETYOKBN", N},
                   {"KKMNENKIN", N}, {"RESTARTDATE", T}, {"FAMINUM4", N}, {"SEMEHOKEN_NEW", N},
                   {"NENKINHOKEN_NEW", N}, {"KAIGOIRYOHOKEN", N}, {"TEKIYO3", T}, {"FAMINUM5", N},
                   {"JYUTAKUKARINUM", N}, {"JYUTAKUKARIKIN", N}, {"RESTARTDATE2", T},
                   {"JYUTAKUKARIFLAG1", T}, {"JYUTAKUKARIFLAG2", T}, {"JYUTAKUKARIZAN1", N},
                   {"JYUTAKUKARIZAN2", N}, {"HAIGUSYANAME", T}, {"HAIGUSYANAMEKN", T},
                   {"HAIGUSYAMYNUM", T}});
    for (int i = 1; i <= 4; ++i) {
        c.push_back({QStringLiteral("FAMINAME%1").arg(i), T});
        c.push_back({QStringLiteral("FAMINAMEKN%1").arg(i), T});
        c.push_back({QStringLiteral("FAMIMYNUM%1").arg(i), T});
    }
    c.push_back({QStringLiteral("FAMI5"), T});
    for (int i = 1; i <= 4; ++i) {
        c.push_back({QStringLiteral("NESYONAME%1").arg(i), T});
        c.push_back({QStringLiteral("NESYONAMEKN%1").arg(i), T});
        c.push_back({QStringLiteral("NESYOMYNUM%1").arg(i), T});
    }
    c.push_back({QStringLiteral("NESYO5"), T});
    c.push_back({QStringLiteral("TYOUSEISW"), N});
    return {QStringLiteral("NENTYO"), std::move(c), keys({"CID", "SIKYUYEAR", "JGICODE"})};
}

std::vector<TableDef> makeTables()
{
    std::vector<TableDef> t;
    t.push_back(company());
    t.push_back({QStringLiteral("BASIC"), cols({{"PASSWORD", T}, {"CID", T}}), {}});
    t.push_back(jyugyoin());
    t.push_back(codeTable("SIKAKU", "SIKA"));
    t.push_back(codeTable("FUKAKYU", "FUKA"));
    t.push_back({QStringLiteral("SONOTA"),
                 cols({{"CID", T}, {"JGICODE", T}, {"SNTCODE", T}, {"SNTNAME", T}, {"SNTMONEY", N},
                       {"KEISANKBN", T}}),
                 keys({"CID", "JGICODE", "SNTCODE"})});
    t.push_back({QStringLiteral("SONOTAKOJYO"),
                 cols({{"CID", T}, {"JGICODE", T}, {"SNTCODE", T}, {"SNTNAME", T}, {"SNTMONEY", N}}),
                 keys({"CID", "JGICODE", "SNTCODE"})});
    t.push_back(meisai());
    t.push_back(nentyo());
    t.push_back({QStringLiteral("BACKUP"),
                 cols({{"SEQNO", N}, {"TEXTNAME", T}, {"FLPNO", N}, {"KEISIKI", T}}), keys({"SEQNO"})});
    t.push_back({QStringLiteral("FGLTMP"), cols({{"TMPCODE", T}, {"TMPNAME", T}}), {}});
    t.push_back({QStringLiteral("FGRTMP"), cols({{"TMPCODE", T}, {"TMPNAME", T}}), {}});
    return t;
}

} // namespace

int TableDef::indexOf(QStringView column) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const std::vector<TableDef>& allTables()
{
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

const TableDef* findTable(QStringView name)
{
    for (const TableDef& t : allTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const TableDef& table(QStringView name)
{
    const TableDef* t = findTable(name);
    if (!t)
        throw std::logic_error("unknown table: " + name.toString().toStdString());
    return *t;
}

} // namespace common
