#pragma once

#include "RegisterRepository.h"

#include <QString>
#include <QStringList>

namespace masters {

// The printed employee register: A4 landscape, a ruled frame of eight bands a page, the column
// headings in the first band and one employee block of four rows in each of the seven below.
// Everything is drawn on the program's current printer, positions in twips from the print origin.
class RegisterPrint {
public:
    static const QString kFont;  // "ＭＳ 明朝"
    static constexpr int kBlocksPerPage = 7;

    explicit RegisterPrint(QString companyName);

    // Prints the register of the employees of these codes, in this order, and ends the document.
    // One employee's failure is reported and leaves its block blank; a failure of the printer or
    // of a page position throws (platform::PrintError, common::RuntimeError) with the document
    // still open, for the caller to drop.
    void print(const QStringList& codes);

    void print_frame();
    void print_headings();
    void print_data(const QString& code);
    bool get_sonota_teate(const QString& code, RegisterRepository::Entries& entries);
    bool get_sonota_kojyo(const QString& code, RegisterRepository::Entries& entries);

    qint16 pageNo() const { return m_pageNo; }
    qint16 blockNo() const { return m_blockNo; }

private:
    // Text and figures of a block at (x, offset within the block's band).
    void at(const QString& text, qint64 x, qint64 yOffset);
    // As at, within a cell of width twips: a longer text prints whole in a smaller size.
    void fittedAt(const QString& text, qint64 x, qint64 yOffset, qint64 width);
    void amountAt(const QVariant& value, qint64 x, qint64 yOffset);
    // An other allowance or deduction, name over amount, in row 2, 3 or 4 of the block.
    void itemAt(const QString& name, const QVariant& amount, qint64 x, int row);
    // The lookups of the register, from the run's batch when it has one.
    qint32 qualificationAllowance(const QString& code) const;
    QString extraPay(const QString& code) const;
    void printBlock(const RegisterRepository::RegisterRow& row, const QString& code);
    qint64 bandY(qint64 offset) const;

    QString m_companyName;
    const RegisterRepository::RegisterBatch* m_batch = nullptr; // the run's reading, when it could be read
    qint16 m_originX = 0;
    qint16 m_originY = 0;
    qint16 m_pageNo = 1;
    qint16 m_blockNo = 1;
};

} // namespace masters
