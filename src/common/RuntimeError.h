#pragma once

#include <QString>
#include <stdexcept>

namespace common {

// An error raised to the caller, as the conversions and the writers' internals raise it: the
// number and the description are what the caller's handler passes to LogError.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
        , m_description(description)
    {
    }

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    // The numbers and texts the program reports for its own kinds of error.
    static RuntimeError typeMismatch() { return {13, QStringLiteral("型が一致しません。")}; }
    static RuntimeError overflow() { return {6, QStringLiteral("オーバーフローしました。")}; }
    static RuntimeError subscriptOutOfRange()
    {
        return {9, QStringLiteral("インデックスが有効範囲にありません。")};
    }
    static RuntimeError invalidArgument()
    {
        return {5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。")};
    }
    // Reading a field of a result that has no current row, as the database driver reports it.
    static RuntimeError noCurrentRow()
    {
        return {3021, QStringLiteral("BOF と EOF のいずれかが True になっているか、または現在のレコードが削除されています。"
                                     "要求された操作には、現在のレコードが必要です。")};
    }

private:
    int m_number;
    QString m_description;
};

} // namespace common
