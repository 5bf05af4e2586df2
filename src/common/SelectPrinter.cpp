/*
 * Reads the installed printers from the platform's catalog and asks the current printer which
 * ledger paper it can take. ReadPrinterList does the reading and reports a failure itself, so
 * callers only branch on the status; GetPrinterList turns the same result into one line of text.
 */
#include "SelectPrinter.h"

#include "SharedState.h"

#include "platform/MessageBox.h"
#include "platform/Printers.h"

#include <algorithm>

namespace common {

QString TrimAtNul(const QString& text)
{
    // A QString can hold NUL characters inside its length, so "ABC", NUL, "xyz" has to be cut here
    // to become "ABC".
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

PrinterList ReadPrinterList()
{
    const platform::PrinterEnumeration e = platform::printerCatalog().enumerate();
    PrinterList list;
    if (!e.ok) {
        platform::showMessage(QStringLiteral("エラーNo:") + QString::number(e.errorNumber)
                                  + QStringLiteral(" 内容:") + e.errorDescription
                                  + QStringLiteral("(EnumPriName)"),
                              kProductName, platform::MsgIcon::Exclamation);
        list.status = PrinterList::Status::Error;
        return list;
    }
    for (const QString& name : e.names)
        list.names.append(TrimAtNul(name));
    // Reversed only after every name is in: A, B, C from the system becomes C, B, A.
    std::reverse(list.names.begin(), list.names.end());
    list.status = list.names.isEmpty() ? PrinterList::Status::NoPrinter : PrinterList::Status::Printers;
    return list;
}

QString GetPrinterList()
{
    const PrinterList list = ReadPrinterList();
    switch (list.status) {
    case PrinterList::Status::NoPrinter:
        return QStringLiteral("0");
    case PrinterList::Status::Error:
        return QStringLiteral("ERROR");
    case PrinterList::Status::Printers:
        break;
    }
    // A comma inside a name looks like a separator here, so code that needs the separate names
    // should use ReadPrinterList.
    return QString::number(list.names.size()) + u',' + list.names.join(u',');
}

qint16 GetLedgerPaperSize()
{
    const platform::PrintSurface& printer = platform::currentPrinter();
    const platform::PaperQuery query = printer.supportedPaperCodes();
    QString error = query.error;
    // A query that succeeds with no codes brings no error text of its own, so one naming the
    // printer is made.
    if (query.ok && query.codes.isEmpty())
        error = QStringLiteral("プリンタ「%1」から用紙サイズを取得できませんでした。").arg(printer.deviceName());
    if (!query.ok || query.codes.isEmpty()) {
        platform::showMessage(error, kProductName, platform::MsgIcon::Critical);
        return -1;
    }
    // A4 is the fallback whenever B4 is not listed; it is not looked up itself.
    return query.codes.contains(platform::paper::B4) ? platform::paper::B4 : platform::paper::A4;
}

} // namespace common
