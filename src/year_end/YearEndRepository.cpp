#include "YearEndRepository.h"

#include "common/Conversions.h"
#include "common/ExactDecimal.h"
#include "common/Log.h"
#include "common/RuntimeError.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"
#include "platform/TextCharacters.h"

#include <QVariantList>

namespace year_end::YearEndRepository {
namespace {

const QString& tableName(const char* name)
{
    return common::table(QString::fromLatin1(name)).name;
}

void report(const platform::DbError& error, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, place);
}

void report(const common::RuntimeError& error, const QString& place)
{
    report(platform::DbError{error.number(), error.description()}, place);
}

// The pay months of the year. Pay months are six-digit texts, so the months "yyyy01" to
// "yyyy12" are exactly the texts of the period; naming them lets the database seek each month
// of the statement key instead of scanning every statement of the year.
QString monthPlaceholders()
{
    return QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?)");
}

QVariantList months(const QString& year)
{
    QVariantList list;
    for (int m = 1; m <= 12; ++m)
        list.append(year + QString::number(m).rightJustified(2, QLatin1Char('0')));
    return list;
}

// A stored number as the exact decimal it stands for; a text that is no number, or an absurd one,
// raises the conversion error the caller reports.
common::ExactDecimal exactOf(const QVariant& value)
{
    // Stored numbers come back as doubles; anything else goes through the general conversion.
    const double number = value.typeId() == QMetaType::Double ? value.toDouble() : common::NullToNum(value);
    const std::optional<common::ExactDecimal> a = common::ExactDecimal::fromDouble(number);
    if (!a)
        throw common::RuntimeError::overflow();
    return *a;
}

// A stored figure of the screen (at most three decimals) as an amount in thousandths.
Amount amountOf(const QVariant& value)
{
    return Amount::fromExact(exactOf(value));
}

// The pay columns of a statement, in the order the totals query reads them.
const char* const kPayColumns[] = {"KIHONKYU",    "YHOSYU",     "FOODTEATE",    "SIKAKUTEATE", "HOMETEATE",
                                   "FAMITEATE",   "FUKAKYU",    "KINKYUTEATE",  "KYUJITUTEATE", "TIMETEATE1",
                                   "TIMETEATE2",  "SINYATEATE", "SINYATEATE2",  "TIMETEATE60", "SINYATEATE60",
                                   "STEATE1",     "STEATE2",    "STEATE3",      "STEATE4",     "STEATE5",
                                   "STEATE6",     "STEATE7",    "STEATE8",      "STEATE9"};
constexpr int kPayColumnCount = static_cast<int>(std::size(kPayColumns));

QString totalsQuery()
{
    QString sql = QStringLiteral("SELECT SIKYUKBN");
    for (const char* c : kPayColumns)
        sql += QStringLiteral(", ") + QString::fromLatin1(c);
    sql += QStringLiteral(", KEKINMONEY, HEALTH, NENKIN, KOYOHOKEN, TAX, SIKYUBI FROM ") + tableName("MEISAI")
        + QStringLiteral(" WHERE CID = ? AND JGICODE = ? AND SIKYUKBN IN (?, ?) AND SIKYUBI IN ")
        + monthPlaceholders();
    return sql;
}

// Whole numbers of the count fields (a count is a whole number of persons).
qint64 countOf(const QVariant& value)
{
    return exactOf(value).toWhole(common::Rounding::HalfEven);
}

// Rows 1 to 3 of the totals show their amounts "#,###", whole yen.
qint64 shownYen(const QVariant& value)
{
    return exactOf(value).toWhole(common::Rounding::HalfAwayFromZero);
}

// A check box takes the stored number as its value: ticked unless 0.
bool ticked(const QVariant& value)
{
    return common::NullToNum(value) != 0.0;
}

// A date stored as yyyymmdd: the first four characters, the fifth and sixth, the seventh and
// eighth. A date saved with its day left empty is stored as yyyymm; its day stays empty, so that a
// save after the load stores the same text and the slips print no day the user never gave. The
// places count whole characters: a date edited outside the program may hold a character outside
// the basic plane, which must reach the fields whole.
DateParts splitDate(const QString& stored)
{
    return {platform::firstCharacters(stored, 4).trimmed(), platform::middleCharacters(stored, 4, 2).trimmed(),
            platform::middleCharacters(stored, 6, 2).trimmed()};
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the named columns of the current row. Numbers are read through number(), which keeps the
// column it converts: when a stored value cannot be read, the load names that column.
class Row {
public:
    explicit Row(const platform::DbRecordset& rs)
        : m_rs(rs)
    {
    }
    QVariant operator()(const char* column) const { return m_rs.value(QString::fromLatin1(column)); }
    QVariant operator()(const QString& column) const { return m_rs.value(column); }
    QString text(const QString& column) const { return common::NullToStr((*this)(column)).trimmed(); }
    QString text(const char* column) const { return text(QString::fromLatin1(column)); }
    // The column's value through a conversion that may raise the conversion error.
    template <typename Convert>
    auto number(const QString& column, Convert convert) const
    {
        m_converting = column;
        return convert((*this)(column));
    }
    template <typename Convert>
    auto number(const char* column, Convert convert) const
    {
        return number(QString::fromLatin1(column), convert);
    }
    // The column last converted: after a conversion error, the one that could not be read.
    const QString& converting() const { return m_converting; }

private:
    const platform::DbRecordset& m_rs;
    mutable QString m_converting;
};

// Whether the stored number is exactly 1 (a spouse to deduct, the adjustment deduction applies).
bool isOne(const QVariant& value)
{
    return common::NullToNum(value) == 1.0;
}

YearEndRecord recordFrom(const Row& row)
{
    YearEndRecord r;
    Figures& f = r.figures;
    r.carriedTax = row.number("MAETEX", amountOf);
    r.refundMonths = {common::NullToStr(row("TKMONTH1")), common::NullToStr(row("TKMONTH2"))};
    r.refundAmounts = {row.number("TKMONEY1", amountOf), row.number("TKMONEY2", amountOf)};
    r.balances[0] = r.carriedTax - r.refundAmounts[0];
    r.balances[1] = r.balances[0] - r.refundAmounts[1];
    f.previous = {row.number("MAEKEI", shownYen), row.number("MAETAXKEI", shownYen)};
    const char* const dependants[] = {"FAMINUM", "FAMINUM1", "FAMINUM2", "FAMINUM3", "FAMINUM4", "FAMINUM5"};
    for (size_t i = 0; i < 6; ++i)
        f.dependants[i] = row.number(dependants[i], countOf);
    // Only a stored 1 means a spouse to deduct; the names of any other row stay unloaded.
    f.spousePresent = row.number("HAIGUKBN", isOne);
    if (f.spousePresent)
        r.spouse = {row.text("HAIGUSYANAME"), row.text("HAIGUSYANAMEKN"), row.text("HAIGUSYAMYNUM")};
    f.elderlySpouse = row.number("OLDHAIGU", ticked);
    const char* const disabled[] = {"SYUGAISYA", "SYUGAISYA1", "SYUGAISYA2"};
    for (size_t i = 0; i < 3; ++i)
        f.disabled[i] = row.number(disabled[i], countOf);
    r.agedPerson = row.number("OLDNAM", ticked);
    f.singleParent = row.number("TKWOMAN", ticked);
    f.widow = row.number("SINGNAM", ticked);
    f.workingStudent = row.number("GAKUSEI", ticked);
    f.salary = {row.number("kyuryo", shownYen), row.number("KYURYOTAX", shownYen)};
    f.bonus = {row.number("syoyo", shownYen), row.number("SYOYOTAX", shownYen)};

    const common::TableDef& t = common::table(u"NENTYO");
    const int firstAmount = t.indexOf(u"HAIGUMONEY");
    const int firstNew = t.indexOf(u"SEMEHOKEN_NEW");
    for (int k = 0; k < KojyoCount; ++k) {
        const int column = k < NewLife ? firstAmount + k : firstNew + (k - NewLife);
        f.kojyo[static_cast<size_t>(k)] = row.number(t.columns[static_cast<size_t>(column)].name, amountOf);
    }
    // The screen keeps no field of its own for the previous employer's social insurance.
    const Amount fromPay = row.number("HOKEN1", amountOf);
    f.kojyo[SocialFromPay] = fromPay + row.number("MAEHOKEN", amountOf);

    r.remarks = {row.text("TEKIYO1"), row.text("TEKIYO2"), row.text("TEKIYO3")};
    // Only the text "1" chooses "する".
    f.adjust = common::NullToStr(row("NETYOKBN")).trimmed() == QStringLiteral("1");
    r.nationalPension = row.number("KKMNENKIN", amountOf);
    r.residenceStart = {splitDate(common::NullToStr(row("RESTARTDATE"))),
                        splitDate(common::NullToStr(row("RESTARTDATE2")))};
    r.loanCount = row.number("JYUTAKUKARINUM", countOf);
    r.loanCreditable = row.number("JYUTAKUKARIKIN", amountOf);
    r.loanCategories = {row.text("JYUTAKUKARIFLAG1"), row.text("JYUTAKUKARIFLAG2")};
    r.loanBalances = {row.number("JYUTAKUKARIZAN1", amountOf), row.number("JYUTAKUKARIZAN2", amountOf)};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        r.dependantPersons[static_cast<size_t>(i)] = {row.text(QStringLiteral("FAMINAME") + n),
                                                      row.text(QStringLiteral("FAMINAMEKN") + n),
                                                      row.text(QStringLiteral("FAMIMYNUM") + n)};
        r.under16[static_cast<size_t>(i)] = {row.text(QStringLiteral("NESYONAME") + n),
                                             row.text(QStringLiteral("NESYONAMEKN") + n),
                                             row.text(QStringLiteral("NESYOMYNUM") + n)};
    }
    r.furtherDependants = row.text("FAMI5");
    r.furtherUnder16 = row.text("NESYO5");
    f.incomeAdjustmentApplies = row.number("TYOUSEISW", isOne);
    return r;
}

bool writeDecemberDifference(const Key& key, Amount difference, bool* found)
{
    int rows = 0;
    platform::DbConnection& conn = common::db();
    if (!conn.execute(QStringLiteral("UPDATE ") + tableName("MEISAI")
                          + QStringLiteral(" SET NENTYOMONEY = ? WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ?"
                                           " AND SIKYUKBN = ?"),
                      {difference.toDouble(), key.cid, key.year + QStringLiteral("12"), key.code, QStringLiteral("1")},
                      &rows)) {
        report(conn.lastError(), QStringLiteral("InpNentyo.write_meisai_data"));
        return false;
    }
    *found = rows > 0;
    return true;
}

} // namespace

bool employeesWithStatements(const QString& cid, const QString& year, QList<EmployeeItem>& out)
{
    static const QString place = QStringLiteral("InpNentyo.set_jyugyoin_combo");
    out.clear();
    QVariantList params{cid};
    params.append(months(year));
    auto rs = common::db().query(QStringLiteral("SELECT J.JGICODE, J.JGINAME FROM ") + tableName("JYUGYOIN")
                                     + QStringLiteral(" J WHERE J.CID = ? AND EXISTS (SELECT 1 FROM ")
                                     + tableName("MEISAI")
                                     + QStringLiteral(" M WHERE M.CID = J.CID AND M.JGICODE = J.JGICODE AND M.SIKYUBI IN ")
                                     + monthPlaceholders() + QStringLiteral(") ORDER BY J.JGICODE"),
                                 params);
    if (!rs) {
        report(common::db().lastError(), place);
        return false;
    }
    while (rs->next())
        out.append({common::NullToStr(rs->value(0)), common::NullToStr(rs->value(1)).trimmed()});
    return true;
}

bool statementTotals(const Key& key, StatementTotals& out, UnreadStatement* unread)
{
    static const QString place = QStringLiteral("InpNentyo.read_meisai_data");
    static const QString sql = totalsQuery();
    if (unread)
        *unread = {};
    QVariantList params{key.cid, key.code, QStringLiteral("1"), QStringLiteral("2")};
    params.append(months(key.year));
    auto rs = common::db().query(sql, params);
    if (!rs) {
        report(common::db().lastError(), place);
        return false;
    }
    // The statement being read, named when one of its values cannot be.
    UnreadStatement reading;
    try {
        std::vector<StatementAmounts> statements;
        while (rs->next()) {
            StatementAmounts s;
            s.bonus = common::NullToStr(rs->value(0)) == QStringLiteral("2");
            reading = {common::NullToStr(rs->value(kPayColumnCount + 6)), s.bonus};
            s.payItems.reserve(kPayColumnCount);
            int c = 1;
            for (; c <= kPayColumnCount; ++c)
                s.payItems.push_back(exactOf(rs->value(c)));
            s.absence = exactOf(rs->value(c++));
            s.health = exactOf(rs->value(c++));
            s.pension = exactOf(rs->value(c++));
            s.employment = exactOf(rs->value(c++));
            s.tax = exactOf(rs->value(c));
            statements.push_back(std::move(s));
        }
        reading = {};
        out = sumStatements(statements);
        return true;
    } catch (const common::RuntimeError& e) {
        report(e, place);
        if (unread)
            *unread = reading;
        return false;
    }
}

bool load(const Key& key, std::optional<YearEndRecord>& out, const QString& place, QString* unreadColumn)
{
    out.reset();
    if (unreadColumn)
        unreadColumn->clear();
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + tableName("NENTYO")
                                     + QStringLiteral(" WHERE CID = ? AND SIKYUYEAR = ? AND JGICODE = ?"),
                                 {key.cid, key.year, key.code});
    if (!rs) {
        report(common::db().lastError(), place);
        return false;
    }
    if (!rs->next())
        return true;
    const Row row(*rs);
    try {
        out = recordFrom(row);
        return true;
    } catch (const common::RuntimeError& e) {
        report(e, place);
        if (unreadColumn)
            *unreadColumn = row.converting();
        return false;
    }
}

bool deleteRecord(const Key& key)
{
    if (!common::db().execute(QStringLiteral("DELETE FROM ") + tableName("NENTYO")
                                  + QStringLiteral(" WHERE CID = ? AND SIKYUYEAR = ? AND JGICODE = ?"),
                              {key.cid, key.year, key.code})) {
        report(common::db().lastError(), QStringLiteral("InpNentyo.delete_data"));
        return false;
    }
    return true;
}

QStringList writerValues(const Key& key, const YearEndRecord& r)
{
    const common::TableDef& t = common::table(u"NENTYO");
    QStringList v = common::emptyRow(t.name);
    const auto set = [&](const QString& column, const QString& value) { v[t.indexOf(column) + 1] = value; };
    const auto setPerson = [&](const QString& nameColumn, const QString& kanaColumn, const QString& numberColumn,
                               const Person& p) {
        set(nameColumn, p.name.trimmed());
        set(kanaColumn, p.kana.trimmed());
        set(numberColumn, p.number.trimmed());
    };
    const Figures& f = r.figures;
    set(QStringLiteral("CID"), key.cid);
    set(QStringLiteral("SIKYUYEAR"), key.year);
    set(QStringLiteral("JGICODE"), key.code);
    set(QStringLiteral("MAETEX"), decimalText(r.carriedTax));
    set(QStringLiteral("TKMONTH1"), r.refundMonths[0]);
    set(QStringLiteral("TKMONEY1"), decimalText(r.refundAmounts[0]));
    set(QStringLiteral("TKMONTH2"), r.refundMonths[1]);
    set(QStringLiteral("TKMONEY2"), decimalText(r.refundAmounts[1]));
    set(QStringLiteral("MAEKEI"), QString::number(f.previous.pay));
    set(QStringLiteral("MAETAXKEI"), QString::number(f.previous.tax));
    set(QStringLiteral("MAEHOKEN"), QStringLiteral("0"));
    const char* const dependants[] = {"FAMINUM", "FAMINUM1", "FAMINUM2", "FAMINUM3", "FAMINUM4", "FAMINUM5"};
    for (size_t i = 0; i < 6; ++i)
        set(QString::fromLatin1(dependants[i]), QString::number(f.dependants[i]));
    set(QStringLiteral("HAIGUKBN"), flag(f.spousePresent));
    set(QStringLiteral("OLDHAIGU"), flag(f.elderlySpouse));
    const char* const disabled[] = {"SYUGAISYA", "SYUGAISYA1", "SYUGAISYA2"};
    for (size_t i = 0; i < 3; ++i)
        set(QString::fromLatin1(disabled[i]), QString::number(f.disabled[i]));
    set(QStringLiteral("OLDNAM"), flag(r.agedPerson));
    set(QStringLiteral("TKWOMAN"), flag(f.singleParent));
    set(QStringLiteral("SINGNAM"), flag(f.widow));
    set(QStringLiteral("GAKUSEI"), flag(f.workingStudent));
    set(QStringLiteral("kyuryo"), QString::number(f.salary.pay));
    set(QStringLiteral("KYURYOTAX"), QString::number(f.salary.tax));
    set(QStringLiteral("syoyo"), QString::number(f.bonus.pay));
    set(QStringLiteral("SYOYOTAX"), QString::number(f.bonus.tax));
    const int firstAmount = t.indexOf(u"HAIGUMONEY");
    const int firstNew = t.indexOf(u"SEMEHOKEN_NEW");
    for (int k = 0; k < KojyoCount; ++k) {
        const int column = k < NewLife ? firstAmount + k : firstNew + (k - NewLife);
        v[column + 1] = decimalText(f.kojyo[static_cast<size_t>(k)]);
    }
    set(QStringLiteral("TEKIYO1"), r.remarks[0]);
    set(QStringLiteral("TEKIYO2"), r.remarks[1]);
    set(QStringLiteral("TEKIYO3"), r.remarks[2]);
    set(QStringLiteral("NETYOKBN"), flag(f.adjust));
    set(QStringLiteral("KKMNENKIN"), decimalText(r.nationalPension));
    const auto joined = [](const DateParts& d) { return d.year + d.month + d.day; };
    set(QStringLiteral("RESTARTDATE"), joined(r.residenceStart[0]));
    set(QStringLiteral("RESTARTDATE2"), joined(r.residenceStart[1]));
    set(QStringLiteral("JYUTAKUKARINUM"), QString::number(r.loanCount));
    set(QStringLiteral("JYUTAKUKARIKIN"), decimalText(r.loanCreditable));
    // The blank category is stored as an empty text.
    set(QStringLiteral("JYUTAKUKARIFLAG1"), r.loanCategories[0].trimmed());
    set(QStringLiteral("JYUTAKUKARIFLAG2"), r.loanCategories[1].trimmed());
    set(QStringLiteral("JYUTAKUKARIZAN1"), decimalText(r.loanBalances[0]));
    set(QStringLiteral("JYUTAKUKARIZAN2"), decimalText(r.loanBalances[1]));
    setPerson(QStringLiteral("HAIGUSYANAME"), QStringLiteral("HAIGUSYANAMEKN"), QStringLiteral("HAIGUSYAMYNUM"),
              r.spouse);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        setPerson(QStringLiteral("FAMINAME") + n, QStringLiteral("FAMINAMEKN") + n, QStringLiteral("FAMIMYNUM") + n,
                  r.dependantPersons[static_cast<size_t>(i)]);
        setPerson(QStringLiteral("NESYONAME") + n, QStringLiteral("NESYONAMEKN") + n, QStringLiteral("NESYOMYNUM") + n,
                  r.under16[static_cast<size_t>(i)]);
    }
    set(QStringLiteral("FAMI5"), r.furtherDependants);
    set(QStringLiteral("NESYO5"), r.furtherUnder16);
    set(QStringLiteral("TYOUSEISW"), flag(f.incomeAdjustmentApplies));
    return v;
}

SaveOutcome save(const Key& key, const YearEndRecord& record)
{
    static const QString place = QStringLiteral("InpNentyo.cmdWrite_Click");
    SaveOutcome outcome;
    platform::DbConnection& conn = common::db();
    platform::Transaction tx(conn);
    if (!tx.isActive()) {
        report(conn.lastError(), place);
        return outcome;
    }
    if (!deleteRecord(key))
        return outcome;
    if (!common::WriteNentyoTable(writerValues(key, record), tableName("NENTYO")))
        return outcome;
    if (!writeDecemberDifference(key, record.figures.kojyo[Difference], &outcome.decemberStatementFound))
        return outcome;
    if (!tx.commit()) {
        report(conn.lastError(), place);
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

} // namespace year_end::YearEndRepository
