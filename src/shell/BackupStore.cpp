#include "BackupStore.h"

#include "BackupFolder.h"
#include "BackupFormat.h"
#include "Cp932.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <vector>

namespace shell {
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

void refuse(const QString& text)
{
    platform::showMessage(text, common::kProductName, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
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

QString rowKey(const common::TableDef& t, const platform::DbRecordset& rs)
{
    QStringList parts;
    for (const QString& k : t.key)
        parts << k + QLatin1Char('=') + rs.value(k).toString();
    return parts.join(QStringLiteral(", "));
}

// Writes one table's rows of the company to path.
bool writeTableFile(const BackupItem& item, const QString& cid, const QString& path, Cp932Codec& codec,
                    QCryptographicHash* hash)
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
    auto rs = conn.query(QStringLiteral("SELECT ") + columnList(t) + QStringLiteral(" FROM ") + t.name
                             + QStringLiteral(" WHERE CID = ?"),
                         {cid});
    if (!rs) {
        reportError(conn.lastError().number, conn.lastError().description, place);
        return false;
    }
    QString line;
    QByteArray encoded;
    QByteArray buffer;
    buffer.reserve(1 << 20);
    const int n = item.fieldCount;
    while (rs->next()) {
        line.clear();
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                line += QLatin1Char(',');
            appendQuotedField(line, backupValueText(rs->value(i)));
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
            // The log keeps the reason, also of the automatic backup at the exit; the character
            // itself has no place in the log's code page, its code point has.
            common::logState().CurrentStep = QStringLiteral("1");
            common::LogErrorLine(5,
                                 QStringLiteral("バックアップできない文字 (U+%1) が含まれています。テーブル: %2 行: %3 項目: %4")
                                     .arg(QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                          t.name, rowKey(t, *rs), column),
                                 QStringLiteral("publish.write_data_to_text"));
            refuse(QStringLiteral("バックアップできない文字「%1」が含まれていますので、バックアップ処理を中止します。\r\n"
                                  "テーブル: %2\r\n行: %3\r\n項目: %4")
                       .arg(character, t.name, rowKey(t, *rs), column));
            return false;
        }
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

bool readWholeFile(const QString& path, QString* text, ReadFailure* failure)
{
    const QString name = QFileInfo(path).fileName();
    BackupFileReader file(path, kMaxBackupFileBytes);
    switch (file.status()) {
    case BackupFileReader::Status::Open:
        break;
    case BackupFileReader::Status::Missing:
        *failure = {53, QStringLiteral("ファイルが見つかりません。") + name, {}};
        return false;
    case BackupFileReader::Status::NotRegular:
        *failure = {75, QStringLiteral("パス名が無効です。") + name, notRegularFileMessage(name)};
        return false;
    case BackupFileReader::Status::TooLarge:
        *failure = {321, QStringLiteral("ファイル形式が不正です。%1 は %2 MB を超えています。")
                             .arg(name)
                             .arg(kMaxBackupFileBytes / (1024 * 1024)), {}};
        return false;
    case BackupFileReader::Status::Failed:
        *failure = {75, QStringLiteral("パス名が無効です。") + name + QStringLiteral(": ") + file.errorString(), {}};
        return false;
    }
    // Never more than the size seen: a file that grows meanwhile is not followed.
    QByteArray bytes;
    if (!file.readAll(&bytes)) {
        *failure = {57, QStringLiteral("デバイス I/O エラーです。") + name + QStringLiteral(": ") + file.errorString(), {}};
        return false;
    }
    Cp932Codec codec;
    qsizetype badAt = 0;
    if (!codec.decode(bytes, text, &badAt)) {
        const qsizetype line = bytes.left(badAt).count('\n') + 1;
        *failure = {321, QStringLiteral("ファイル形式が不正です。%1 の %2 行目に Shift_JIS の文字として読めないバイトがあります。")
                             .arg(name)
                             .arg(line), {}};
        return false;
    }
    return true;
}

} // namespace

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
    for (const BackupItem& item : items) {
        const QString name = item.textName + QStringLiteral(".txt");
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!writeTableFile(item, cid, QDir(staging.path()).filePath(name), codec, &hash))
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
    QList<BackupFileState> seen;
    for (const QString& name : looked) {
        seen.append(inspectBackupFile(f + name));
        if (seen.last().kind == BackupFileKind::NotRegular) {
            refuse(notRegularFileMessage(name));
            return false;
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (seen.at(i).size > kMaxBackupFileBytes) {
            refuse(QStringLiteral("%1 は大きすぎます（%2 MB を超えています）ので、復旧処理を中止します。")
                       .arg(names.at(i))
                       .arg(kMaxBackupFileBytes / (1024 * 1024)));
            return false;
        }
    }
    QString mismatch;
    if (matchesManifest(f, names, &mismatch))
        return true;
    if (mismatch == kManifestName) {
        refuse(QStringLiteral("バックアップの組の記録 %1 が読めませんので、復旧処理を中止します。").arg(kManifestName));
    } else {
        refuse(QStringLiteral("このフォルダのバックアップファイルは一度のバックアップで揃ったものではありません"
                              "（%1 が %2 の記録と一致しません）ので、復旧処理を中止します。")
                   .arg(mismatch, kManifestName));
    }
    return false;
}

bool check_company(const QString& folder, const QString& cid)
{
    QString text;
    QStringList slots;
    ReadFailure failure;
    bool ok = readWholeFile(withSeparator(folder) + QStringLiteral("T_001.txt"), &text, &failure);
    if (ok) {
        BackupFieldReader reader(text);
        QString field;
        while (ok && reader.next(&field)) {
            slots << field;
            ok = slots.size() <= 27;
        }
    }
    if (!ok) {
        platform::showMessage(QStringLiteral("ファイルのオープン中にエラーが発生しました(check_company)。"),
                              QStringLiteral("エラー"), platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return false;
    }
    return !slots.isEmpty() && slots.first() == cid;
}

namespace {

void refuseFieldCount(const QString& fileName, int line, int fieldCount)
{
    refuse(QStringLiteral("%1 の %2 行目から項目数が正しくありません（%3 項目ずつの行になっていません）ので、復旧処理を中止します。")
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

// Reads one file and inserts its rows; reports its own failures.
bool write_data_to_table(const QString& path, const BackupItem& item, const QString& cid)
{
    const QString place = QStringLiteral("RunBackUp.write_data_to_table");
    const QString fileName = item.textName + QStringLiteral(".txt");
    QString text;
    ReadFailure failure;
    if (!readWholeFile(path, &text, &failure)) {
        if (!failure.refusal.isEmpty())
            refuse(failure.refusal);
        else
            reportError(failure.number, failure.description, place);
        return false;
    }
    common::TableWriter writer = common::writerFor(item.table->name);
    const int n = item.fieldCount;
    QStringList values = common::emptyRow(item.table->name);
    BackupFieldReader reader(text);
    int i = 1;
    // Rows are formed by counting fields. Whether they also begin and end with the lines only
    // tells a file whose fields have shifted from one holding another company's rows.
    qsizetype rowStart = 0;
    bool previousEndedLine = true;
    bool rowStartedLine = true;
    qsizetype shiftStart = -1; // the first row that parts from the lines
    while (reader.next(&values[i])) {
        if (i == 1) {
            rowStart = reader.fieldStart();
            rowStartedLine = previousEndedLine;
        }
        previousEndedLine = reader.endedLine();
        if (i == n) {
            if (shiftStart < 0 && !(rowStartedLine && reader.endedLine()))
                shiftStart = rowStart;
            // Every row must be the current company's: a file of another company's data never
            // enters under this company's code.
            if (values[1].trimmed() != cid) {
                if (shiftStart >= 0) {
                    refuseFieldCount(fileName, reader.lineAt(shiftStart), n);
                } else {
                    refuse(QStringLiteral("%1 の %2 行目は他の会社（会社コード %3）のデータですので、復旧処理を中止します。")
                               .arg(fileName)
                               .arg(reader.lineAt(rowStart))
                               .arg(values[1].trimmed()));
                }
                return false;
            }
            if (!writer(values, item.table->name)) {
                reportWriterFailure(place);
                return false;
            }
            i = 0;
        }
        ++i;
    }
    if (reader.unclosedLine() != 0) {
        refuse(QStringLiteral("%1 の %2 行目の項目は引用符が閉じていません（ファイルが途中で切れています）ので、復旧処理を中止します。")
                   .arg(fileName)
                   .arg(reader.unclosedLine()));
        return false;
    }
    if (i != 1) {
        // Fields that do not fill a row mean a damaged file; nothing of it is taken.
        refuseFieldCount(fileName, reader.lineAt(shiftStart >= 0 ? shiftStart : rowStart), n);
        return false;
    }
    return true;
}

} // namespace

bool restoreBackupFiles(const QString& folder, const QString& cid)
{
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
        if (!write_data_to_table(f + item.textName + QStringLiteral(".txt"), item, cid))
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
