#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The printers the user can choose from, and the ledger paper the current printer allows.
namespace common {

// The installed printers in the order the printer list shows them: the reverse of the order the
// system gives them.
struct PrinterList {
    enum class Status { Printers, NoPrinter, Error };
    Status status = Status::NoPrinter;
    QStringList names;
};

// Reads the installed printers. A failure has been shown ("エラーNo:... 内容:...(EnumPriName)")
// when the status is Error.
PrinterList ReadPrinterList();

// The printer list as text: "0" when no printer is installed, "ERROR" after a shown failure,
// otherwise the count followed by "," and each name, in list order ("2,PrinterB,PrinterA").
QString GetPrinterList();

// The part before the first NUL character, or the whole text.
QString TrimAtNul(const QString& text);

// 12 (B4) when the current printer offers B4 paper, otherwise 9 (A4); -1 after showing why the
// printer could not be asked (also when it names no paper at all).
qint16 GetLedgerPaperSize();

} // namespace common
