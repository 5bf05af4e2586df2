#include "BackupStore.h"

#include "BackupFolder.h"
#include "BackupFormat.h"
#include "BackupNames.h"
#include "BackupValues.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/CodePage932.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace shell {

using platform::Cp932Codec;

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The eight backed-up tables by SEQNO; the pairing is part of the file format.
const char* const kTablesBySeq[] = {"COMPANY", "FUKAKYU", "JYUGYOIN", "MEISAI",
                                    "NENTYO", "SIKAKU", "SONOTA", "SONOTAKOJYO"};

struct BackupItem {
    int seq = 0;
    QString textName;      // "T_001" ...
    const common::TableDef* table = nullptr;
    int fieldCount = 0;    // FLPNO
};

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void reportError(int number, const QString& description, const QString& place)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(number, description, place);
}

// Reads the BACKUP list. Only the eight known tables, in their fixed pairing with SEQNO, with
// file names of the fixed form, are accepted: BACKUP is data, and data never chooses which table
// a statement touches or which file is written.
bool readBackupList(std::vector<BackupItem>* items, const QString& place)
{
    platform::DbConnection& conn = common::db();
    auto rs = conn.query(QStringLiteral("SELECT SEQNO, TEXTNAME, FLPNO, KEISIKI FROM BACKUP ORDER BY SEQNO"));
    if (!rs) {
        reportError(conn.lastError().number, conn.lastError().description, place);
        return false;
    }
    static const QRegularExpression fileName(QStringLiteral("^T_\\d{3}$"));
    while (rs->next()) {
        BackupItem item;
        item.seq = rs->value(0).toInt();
        item.textName = rs->value(1).toString().trimmed();
        item.fieldCount = rs->value(2).toInt();
        const QString keisiki = rs->value(3).toString().trimmed();
        if (item.seq < 1 || item.seq > 8)
            continue; // no writer for it: nothing is copied
        const common::TableDef* expected = common::findTable(QString::fromLatin1(kTablesBySeq[item.seq - 1]));
        if (common::findTable(keisiki) != expected || !fileName.match(item.textName).hasMatch()
            || item.fieldCount != expected->columnCount()) {
            reportError(3265, QStringLiteral("BACKUP テーブルの内容が正しくありません (SEQNO %1)。").arg(item.seq), place);
            return false;
        }
        item.table = expected;
        items->push_back(item);
    }
    return true;
}

QString columnList(const common::TableDef& t)
{
    QString list;
    for (const common::ColumnDef& c : t.columns) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += c.name;
    }
    return list;
}

// Stops the backup at a value it cannot write, naming the table, the row and the column so the
// user can correct it. The log keeps the reason too, also of the automatic backup at the exit.
void refuseRow(int number, const QString& reason, const QString& message, const common::TableDef& t,
               const QString& row, const QString& column)
{
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogErrorLine(number, reason + QStringLiteral("テーブル: %1 行: %2 項目: %3").arg(t.name, row, column),
                         QStringLiteral("publish.write_data_to_text"));
    common::ShowRefusal(message + QStringLiteral("\r\nテーブル: %1\r\n行: %2\r\n項目: %3").arg(t.name, row, column));
}

QString selectRows(const common::TableDef& t)
{
    return QStringLiteral("SELECT ") + columnList(t) + QStringLiteral(" FROM ") + t.name + QStringLiteral(" WHERE CID = ?");
}

// Stops the backup at two rows that a restore would insert with the same key, naming both. Found
// again by their key's digest: the backup kept nothing else of them. The two may draw alike in a
// message ("〜1" and "～1", "1" and "1 ", a missing code and an empty one, keys that part after the
// characters shown), so each is named with where its key parts from the other's.
void refuseSharedKey(const common::TableDef& t, const QString& cid, const WrittenKeys& keys, const WrittenKeys::Digest& shared)
{
    QStringList rows;
    std::vector<QVariantList> keyValues;
    QStringList changes;
    const QStringList keyColumns(t.key.begin(), t.key.end());
    if (auto rs = common::db().query(selectRows(t), {cid})) {
        while (rows.size() < 2 && rs->next()) {
            if (keys.digestOf(*rs) != shared)
                continue;
            rows << shownKey(t, *rs);
            QVariantList values;
            for (const QString& k : t.key) {
                values << rs->value(t.indexOf(k));
                for (const QString& change : changedCharacters(backupValueText(values.last()))) {
                    if (!changes.contains(change))
                        changes << change;
                }
            }
            keyValues.push_back(values);
        }
    }
    if (keyValues.size() == 2) {
        const auto [first, second] = whereKeysPart(keyColumns, keyValues[0], keyValues[1]);
        if (!first.isEmpty()) {
            rows[0] += QStringLiteral("（%1）").arg(first);
            rows[1] += QStringLiteral("（%1）").arg(second);
        }
    }
    while (rows.size() < 2)
        rows << QString();
    // As in the other refusals, the log names the characters by their code points: the log's own
    // code page shows both rows alike.
    const QString changed = changes.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(changes.join(QStringLiteral(", ")));
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogErrorLine(3022,
                         QStringLiteral("バックアップファイルで同じキーになる行が含まれています%1。テーブル: %2 行: %3 行: %4")
                             .arg(changed, t.name, rows[0], rows[1]),
                         QStringLiteral("publish.write_data_to_text"));
    common::ShowRefusal(QStringLiteral("バックアップファイルで同じキーになる行が含まれていますので、バックアップ処理を中止します。"
                                       "\r\nテーブル: %1\r\n行: %2\r\n行: %3")
                            .arg(t.name, rows[0], rows[1]));
}

// Writes one table's rows of the company to path.
bool writeTableFile(const BackupItem& item, const QString& cid, const QString& path, Cp932Codec& codec,
                    QCryptographicHash* hash, ChangedTextLog& changedText)
{
    const QString place = QStringLiteral("RunBackUp.cmdBackUp_Click");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportError(75, QStringLiteral("パス名が無効です。") + file.errorString(), place);
        return false;
    }
    file.setPermissions(kOwnerFile);
    platform::DbConnection& conn = common::db();
    const common::TableDef& t = *item.table;
    auto rs = conn.query(selectRows(t), {cid});
    if (!rs) {
        reportError(conn.lastError().number, conn.lastError().description, place);
        return false;
    }
    QString line;
    QByteArray encoded;
    QByteArray buffer;
    buffer.reserve(1 << 20);
    const int n = item.fieldCount;
    WrittenKeys keys(t);
    while (rs->next()) {
        line.clear();
        qsizetype rowChars = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                line += QLatin1Char(',');
            const QVariant value = rs->value(i);
            // A number the restore cannot read back as the same number: an infinite one (written
            // "inf"), or what a number column holds only when changed outside the program. The
            // restore reads the file's form of the text.
            const bool number = t.columns[i].kind == common::ColumnKind::Number;
            const QString text = backupValueText(value);
            if (!numberComesBack(value, number ? platform::toCodePage932Returning(text) : text, number)) {
                const QString shown = shownValue(value);
                refuseRow(6, QStringLiteral("数値として書き出せない値 (%1) が含まれています。").arg(shown),
                          QStringLiteral("数値として書き出せない値「%1」が含まれていますので、バックアップ処理を中止します。")
                              .arg(shown),
                          t, shownKey(t, *rs), t.columns[i].name);
                return false;
            }
            if (!number && platform::changesInCodePage932(text))
                changedText.note(t, i, text, [&] { return shownKey(t, *rs); });
            // A restore refuses a field, or a row, longer than any backup writes.
            if (text.size() > kMaxBackupValueChars) {
                refuseRow(7, QStringLiteral("長すぎる値 (%1 文字) が含まれています。").arg(text.size()),
                          QStringLiteral("長すぎる値（%1 文字）が含まれていますので、バックアップ処理を中止します。")
                              .arg(text.size()),
                          t, shownKey(t, *rs), t.columns[i].name);
                return false;
            }
            rowChars += text.size();
            if (rowChars > kMaxBackupRowChars) {
                // The row's longest field is the one to shorten.
                int longest = 0;
                qsizetype longestChars = -1;
                for (int k = 0; k < n; ++k) {
                    const qsizetype chars = backupValueText(rs->value(k)).size();
                    if (chars > longestChars) {
                        longest = k;
                        longestChars = chars;
                    }
                }
                refuseRow(7, QStringLiteral("長すぎる行 (項目の合計が %1 文字を超えています) が含まれています。").arg(kMaxBackupRowChars),
                          QStringLiteral("長すぎる行（項目の合計が %1 文字を超えています）が含まれていますので、バックアップ処理を中止します。")
                              .arg(kMaxBackupRowChars),
                          t, shownKey(t, *rs), t.columns[longest].name);
                return false;
            }
            appendQuotedField(line, text);
        }
        line += QLatin1String("\r\n");
        if (!codec.encode(line, &encoded)) {
            // Find the field, so the user can correct it.
            QString column;
            QString character;
            for (int i = 0; i < n && column.isEmpty(); ++i) {
                const QString v = backupValueText(rs->value(i));
                QByteArray one;
                for (char32_t c : v.toUcs4()) {
                    const QString ch = QString::fromUcs4(&c, 1);
                    if (!codec.encode(ch, &one)) {
                        column = t.columns[i].name;
                        character = ch;
                        break;
                    }
                }
            }
            // The character itself has no place in the log's code page, its code point has.
            refuseRow(5,
                      QStringLiteral("バックアップできない文字 (%1) が含まれています。").arg(codePointName(character.toUcs4().value(0))),
                      QStringLiteral("バックアップできない文字「%1」が含まれていますので、バックアップ処理を中止します。")
                          .arg(character),
                      t, shownKey(t, *rs), column);
            return false;
        }
        keys.add(*rs);
        buffer += encoded;
        if (buffer.size() >= (1 << 20)) {
            hash->addData(buffer);
            if (file.write(buffer) != buffer.size()) {
                reportError(61, QStringLiteral("ディスクの空き容量が不足しています。"),
                            QStringLiteral("publish.write_data_to_text"));
                return false;
            }
            buffer.clear();
        }
    }
    if (const std::optional<WrittenKeys::Digest> shared = keys.shared()) {
        refuseSharedKey(t, cid, keys, *shared);
        return false;
    }
    hash->addData(buffer);
    if (file.write(buffer) != buffer.size() || !file.flush()) {
        reportError(61, QStringLiteral("ディスクの空き容量が不足しています。"), QStringLiteral("publish.write_data_to_text"));
        return false;
    }
    file.close();
    return true;
}

QString notRegularFileMessage(const QString& fileName)
{
    return QStringLiteral("%1 は通常のファイルではありませんので、復旧処理を中止します。").arg(fileName);
}

// Why a backup file could not be read: what the error report carries, or the refusal shown to
// the user when the file is no backup file at all.
struct ReadFailure {
    int number = 0;
    QString description;
    QString refusal;
};

qint64 g_pieceBytes = qint64(1) << 20;

// A backup file read in pieces and decoded as it goes: a file of any size is read with the
// memory of one piece. Never more than the size seen at the open is read, so a file that grows
// meanwhile is not followed.
class BackupText {
public:
    explicit BackupText(const QString& path)
        : m_name(QFileInfo(path).fileName())
        , m_file(path, std::numeric_limits<qint64>::max())
    {
        switch (m_file.status()) {
        case BackupFileReader::Status::Open:
            return;
        case BackupFileReader::Status::Missing:
            fail({53, QStringLiteral("ファイルが見つかりません。") + m_name, {}});
            return;
        case BackupFileReader::Status::NotRegular:
            fail({75, QStringLiteral("パス名が無効です。") + m_name, notRegularFileMessage(m_name)});
            return;
        case BackupFileReader::Status::TooLarge:
        case BackupFileReader::Status::Failed:
            fail({75, QStringLiteral("パス名が無効です。") + m_name + QStringLiteral(": ") + m_file.errorString(), {}});
            return;
        }
    }

    bool failed() const { return m_failed; }
    const ReadFailure& failure() const { return m_failure; }

    // The next piece of text; false at the end of the file or after a failure.
    bool next(QString* piece)
    {
        if (m_failed)
            return false;
        QByteArray bytes;
        if (!m_file.readNext(&bytes, g_pieceBytes)) {
            fail({57, QStringLiteral("デバイス I/O エラーです。") + m_name + QStringLiteral(": ") + m_file.errorString(), {}});
            return false;
        }
        if (bytes.isEmpty()) {
            // A lead byte whose second byte never came.
            if (!m_carried.isEmpty())
                failUnreadable(m_carried, 0);
            return false;
        }
        if (!m_carried.isEmpty()) {
            bytes.prepend(m_carried);
            m_carried.clear();
        }
        qsizetype badAt = 0;
        qsizetype unfinished = 0;
        if (!m_codec.decode(bytes, piece, &badAt, &unfinished)) {
            failUnreadable(bytes, badAt);
            return false;
        }
        if (unfinished > 0) {
            m_carried = bytes.right(unfinished);
            bytes.chop(unfinished);
        }
        m_lineEnds += bytes.count('\n');
        return true;
    }

private:
    void fail(ReadFailure failure)
    {
        m_failed = true;
        m_failure = std::move(failure);
    }

    void failUnreadable(const QByteArray& bytes, qsizetype badAt)
    {
        const qint64 line = m_lineEnds + bytes.left(badAt).count('\n') + 1;
        fail({321, QStringLiteral("ファイル形式が不正です。%1 の %2 行目に Shift_JIS の文字として読めないバイトがあります。")
                       .arg(m_name)
                       .arg(line), {}});
    }

    QString m_name;
    BackupFileReader m_file;
    Cp932Codec m_codec;
    QByteArray m_carried;
    qint64 m_lineEnds = 0;
    bool m_failed = false;
    ReadFailure m_failure;
};

} // namespace

qint64 setBackupReadPieceBytes(qint64 bytes)
{
    const qint64 before = g_pieceBytes;
    g_pieceBytes = std::max<qint64>(1, bytes);
    return before;
}

QString automaticBackupFolder(const QString& companyName)
{
    platform::OwnerOnlyCreation ownerOnly;
    const QString data = common::shared().DataFolder + QStringLiteral("Data");
    const QString folder = QDir(data).filePath(companyFolderName(companyName));
    for (const QString& f : {data, folder}) {
        if (QFileInfo(f).isDir())
            continue;
        if (!QDir().mkdir(f)) {
            reportError(76, QStringLiteral("パスが見つかりません。") + f, QStringLiteral("RunBackUp.cmdBackUp_Click"));
            return {};
        }
        QFile::setPermissions(f, kOwnerFolder);
    }
    return withSeparator(folder);
}

bool writeBackupFiles(const QString& folder, const QString& cid, BackupTarget kind)
{
    const QString place = QStringLiteral("RunBackUp.cmdBackUp_Click");
    std::vector<BackupItem> items;
    if (!readBackupList(&items, place))
        return false;

    platform::OwnerOnlyCreation ownerOnly;
    const QString target = withSeparator(folder);
    // The program's own folder is replaced as a whole, so its set is staged beside it; in the
    // user's folder only the set's files are replaced.
    const QString stagingParent = kind == BackupTarget::OwnFolder
        ? withSeparator(QFileInfo(QDir::cleanPath(target)).absolutePath())
        : target;
    removeStaleStaging(stagingParent);
    QTemporaryDir staging(stagingParent + kStagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid()) {
        reportError(75, QStringLiteral("パス名が無効です。") + staging.errorString(), place);
        return false;
    }
    Cp932Codec codec;
    BackupManifest manifest;
    ChangedTextLog changedText;
    for (const BackupItem& item : items) {
        const QString name = item.textName + QStringLiteral(".txt");
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!writeTableFile(item, cid, QDir(staging.path()).filePath(name), codec, &hash, changedText))
            return false; // the staging folder goes; the earlier set stays as it was
        manifest.add(name, hash.result());
    }
    if (!manifest.write(withSeparator(staging.path()))) {
        reportError(61, QStringLiteral("ディスクの空き容量が不足しています。") + kManifestName, place);
        return false;
    }

    if (kind == BackupTarget::OwnFolder) {
        if (!replaceFolder(staging.path(), QDir::cleanPath(target))) {
            reportError(70, QStringLiteral("書き込みできません。") + target, place);
            return false;
        }
        changedText.write();
        return true;
    }
    // The manifest goes first: from then on, until the last file is in place, the folder holds
    // files that do not match it, and a restore refuses them instead of mixing two backups.
    QStringList names{kManifestName};
    for (const BackupItem& item : items)
        names << item.textName + QStringLiteral(".txt");
    for (const QString& name : names) {
        if (!replaceFile(QDir(staging.path()).filePath(name), target + name)) {
            reportError(70, QStringLiteral("書き込みできません。") + target + name, place);
            return false;
        }
    }
    // Only a set that was written names what it holds.
    changedText.write();
    return true;
}

bool checkBackupSet(const QString& folder)
{
    const QString f = withSeparator(folder);
    QStringList names;
    for (int seq = 1; seq <= 8; ++seq)
        names << QStringLiteral("T_%1.txt").arg(seq, 3, 10, QLatin1Char('0'));
    // Each file is looked at before anything opens it; the manifest too, when there is one.
    const QStringList looked = QStringList(names) << kManifestName;
    for (const QString& name : looked) {
        if (inspectBackupFile(f + name).kind == BackupFileKind::NotRegular) {
            common::ShowRefusal(notRegularFileMessage(name));
            return false;
        }
    }
    QString mismatch;
    if (matchesManifest(f, names, &mismatch))
        return true;
    if (mismatch == kManifestName) {
        common::ShowRefusal(QStringLiteral("バックアップの組の記録 %1 が読めませんので、復旧処理を中止します。").arg(kManifestName));
    } else {
        common::ShowRefusal(QStringLiteral("このフォルダのバックアップファイルは一度のバックアップで揃ったものではありません"
                              "（%1 が %2 の記録と一致しません）ので、復旧処理を中止します。")
                   .arg(mismatch, kManifestName));
    }
    return false;
}

bool check_company(const QString& folder, const QString& cid)
{
    // Only the first field is kept: the others are counted, one at a time.
    QString first;
    int fields = 0;
    BackupText text(withSeparator(folder) + QStringLiteral("T_001.txt"));
    bool ok = !text.failed();
    if (ok) {
        BackupFieldReader reader([&text](QString* piece) { return text.next(piece); });
        QString field;
        while (ok && reader.next(&field)) {
            if (++fields == 1)
                first = field;
            ok = fields <= 27;
        }
        ok = ok && !text.failed();
    }
    if (!ok) {
        platform::showMessage(QStringLiteral("ファイルのオープン中にエラーが発生しました(check_company)。"),
                              QStringLiteral("エラー"), platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return false;
    }
    return fields > 0 && first == cid;
}

namespace {

void refuseFieldCount(const QString& fileName, int line, int fieldCount)
{
    common::ShowRefusal(QStringLiteral("%1 の %2 行目から項目数が正しくありません（%3 項目ずつの行になっていません）ので、復旧処理を中止します。")
               .arg(fileName)
               .arg(line)
               .arg(fieldCount));
}

// The restore's own report after a writer's: the writer has just reported through LogError,
// which leaves its number and text in LogEntry, so the second line names the same cause.
void reportWriterFailure(const QString& place)
{
    const common::LogRecord& writerReport = common::logState().LogEntry;
    reportError(writerReport.Code.toInt(), writerReport.Message, place);
}

// A value of a number column that no writer can read: the writer's own report would say only
// that a type did not match, twice (its report and the restore's), and not where. The restore
// names the file, the line and the column, once, and the log keeps the same.
void refuseNumber(const QString& fileName, int line, const QString& column, const QString& value)
{
    const QString place = QStringLiteral("RunBackUp.write_data_to_table");
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogErrorLine(13, QStringLiteral("型が一致しません。%1 の %2 行目 項目: %3").arg(fileName).arg(line).arg(column), place);
    const QString shown = shownText(value);
    common::ShowRefusal(QStringLiteral("%1 の %2 行目の項目 %3 の値「%4」は数値として読めませんので、復旧処理を中止します。")
               .arg(fileName)
               .arg(line)
               .arg(column, shown));
}

// A field longer than this keeps its storage no longer than its row: the one string of each
// column is reused from row to row, and a file that puts its one long field in another column each
// row would otherwise leave every column holding the largest it met.
constexpr qsizetype kOrdinaryFieldChars = 4096;

// Reads one file in pieces and inserts its rows; reports its own failures. peakChars, when given,
// receives the most text the restore held at once (see restoreBackupFiles()).
bool write_data_to_table(const QString& path, const BackupItem& item, const QString& cid, qsizetype* peakChars)
{
    const QString place = QStringLiteral("RunBackUp.write_data_to_table");
    const QString fileName = item.textName + QStringLiteral(".txt");
    BackupText text(path);
    const auto reportRead = [&] {
        const ReadFailure& failure = text.failure();
        if (!failure.refusal.isEmpty())
            common::ShowRefusal(failure.refusal);
        else
            reportError(failure.number, failure.description, place);
    };
    if (text.failed()) {
        reportRead();
        return false;
    }
    common::TableWriter writer = common::writerFor(item.table->name);
    const int n = item.fieldCount;
    QStringList values = common::emptyRow(item.table->name);
    // The line of each field of the row, to name where a value cannot be read.
    std::vector<int> lines(size_t(n) + 1, 0);
    std::vector<int> numberColumns;
    for (int k = 0; k < n; ++k) {
        if (item.table->columns[k].kind == common::ColumnKind::Number)
            numberColumns.push_back(k + 1);
    }
    BackupFieldReader reader([&text](QString* piece) { return text.next(piece); });
    // What the restore holds: its reader's text and the row's fields, by the storage each string
    // keeps, so that a field kept past its row counts as much as one being read.
    const auto noteHeld = [&] {
        if (!peakChars)
            return;
        qsizetype held = reader.peakChars();
        for (const QString& v : values)
            held += v.capacity();
        *peakChars = std::max(*peakChars, held);
    };
    const auto noteLast = qScopeGuard(noteHeld);
    int i = 1;
    // Rows are formed by counting fields. Whether they also begin and end with the lines only
    // tells a file whose fields have shifted from one holding another company's rows.
    int rowLine = 1;
    bool previousEndedLine = true;
    bool rowStartedLine = true;
    int shiftLine = 0; // the first row that parts from the lines
    qsizetype rowChars = 0;
    while (reader.next(&values[i])) {
        noteHeld();
        lines[size_t(i)] = reader.fieldLine();
        if (i == 1) {
            rowLine = reader.fieldLine();
            rowStartedLine = previousEndedLine;
            rowChars = 0;
        }
        // The fields of a row are held until it is complete: no more of them than a backup writes.
        rowChars += values[i].size();
        if (rowChars > kMaxBackupRowChars) {
            common::ShowRefusal(QStringLiteral("%1 の %2 行目から始まる行が長すぎます（項目の合計が %3 文字を超えています）ので、復旧処理を中止します。")
                       .arg(fileName)
                       .arg(rowLine)
                       .arg(kMaxBackupRowChars));
            return false;
        }
        previousEndedLine = reader.endedLine();
        if (i == n) {
            if (shiftLine == 0 && !(rowStartedLine && reader.endedLine()))
                shiftLine = rowLine;
            // Every row must be the current company's: a file of another company's data never
            // enters under this company's code. The code is compared as the writer stores it,
            // trimmed of ' ' and U+3000 only: a code "51" followed by a tab, a line end or a NUL
            // would be stored so, in rows no screen shows and no later restore of the company
            // removes. Such a code is the company's own with something unseen beside it, and the
            // box names that by code point; any other code is another company's, and a control
            // character in it shows by its code point too, never as a blank the eye passes over.
            if (common::TrimmedSpaces(values[1]) != cid) {
                if (shiftLine != 0) {
                    refuseFieldCount(fileName, shiftLine, n);
                } else if (codeWithoutUnseenAround(values[1]) == cid) {
                    common::ShowRefusal(QStringLiteral("%1 の %2 行目の会社コードの前後に余分な文字（%3）がありますので、復旧処理を中止します。")
                                            .arg(fileName, QString::number(rowLine),
                                                 unseenKeptAround(values[1]).join(QStringLiteral(", "))));
                } else {
                    common::ShowRefusal(QStringLiteral("%1 の %2 行目は他の会社（会社コード %3）のデータですので、復旧処理を中止します。")
                               .arg(fileName)
                               .arg(rowLine)
                               .arg(shownCode(values[1].trimmed())));
                }
                return false;
            }
            for (const int k : numberColumns) {
                const QString& v = values[k];
                if (!common::WholeNumber(v) && !common::TryTextToNum(v)) {
                    if (shiftLine != 0)
                        refuseFieldCount(fileName, shiftLine, n);
                    else
                        refuseNumber(fileName, lines[size_t(k)], item.table->columns[k - 1].name, v);
                    return false;
                }
            }
            if (!writer(values, item.table->name)) {
                reportWriterFailure(place);
                return false;
            }
            for (QString& v : values) {
                if (v.capacity() > kOrdinaryFieldChars)
                    v = QString();
            }
            i = 0;
        }
        ++i;
    }
    if (text.failed()) {
        reportRead();
        return false;
    }
    if (reader.unclosedLine() != 0) {
        common::ShowRefusal(QStringLiteral("%1 の %2 行目の項目は引用符が閉じていません（ファイルが途中で切れています）ので、復旧処理を中止します。")
                   .arg(fileName)
                   .arg(reader.unclosedLine()));
        return false;
    }
    if (reader.overlongLine() != 0) {
        common::ShowRefusal(QStringLiteral("%1 の %2 行目の項目が長すぎます（%3 文字を超えています）ので、復旧処理を中止します。")
                   .arg(fileName)
                   .arg(reader.overlongLine())
                   .arg(kMaxBackupValueChars));
        return false;
    }
    if (i != 1) {
        // Fields that do not fill a row mean a damaged file; nothing of it is taken.
        refuseFieldCount(fileName, shiftLine != 0 ? shiftLine : rowLine, n);
        return false;
    }
    return true;
}

} // namespace

bool restoreBackupFiles(const QString& folder, const QString& cid, qsizetype* peakChars)
{
    if (peakChars)
        *peakChars = 0;
    const QString place = QStringLiteral("RunBackUp.cmdLoalBack_Click");
    std::vector<BackupItem> items;
    if (!readBackupList(&items, place))
        return false;
    platform::DbConnection& conn = common::db();
    platform::Transaction trans(conn);
    if (!trans.isActive()) {
        reportError(conn.lastError().number, conn.lastError().description, place);
        return false;
    }
    const QString f = withSeparator(folder);
    for (const BackupItem& item : items) {
        if (!conn.execute(QStringLiteral("DELETE FROM ") + item.table->name + QStringLiteral(" WHERE CID = ?"), {cid})) {
            reportError(conn.lastError().number, conn.lastError().description, place);
            return false;
        }
        if (!write_data_to_table(f + item.textName + QStringLiteral(".txt"), item, cid, peakChars))
            return false;
    }
    if (!trans.commit()) {
        reportError(conn.lastError().number, conn.lastError().description, place);
        return false;
    }
    // The restored company record may carry another name: the list, the captions and the
    // automatic backup's folder follow it.
    auto rs = conn.query(QStringLiteral("SELECT COMPANY FROM COMPANY WHERE CID = ?"), {cid});
    if (rs && rs->next()) {
        const QString name = rs->value(0).toString().trimmed();
        common::CompanyDirectory& dir = common::CompanyDirectory::instance();
        if (dir.indexOf(cid) >= 0 && dir.nameOf(cid) != name)
            dir.rename(cid, name);
    }
    return true;
}

} // namespace shell
