/*
 * Resolves printer names to print surfaces and holds the one surface that prints draw on. The
 * catalog and the current printer each sit in a function-local static, filled on first use, so
 * neither needs setting up beforehand. A selection goes from the name through the catalog's open
 * to the current slot, which owns the surface.
 */
#include "Printers.h"

#include "CupsPrinter.h"
#include "PdfPrinter.h"

#include <QPrinterInfo>

namespace platform {
namespace {

std::unique_ptr<PrinterCatalog>& catalogSlot()
{
    static std::unique_ptr<PrinterCatalog> catalog;
    return catalog;
}

std::unique_ptr<PrintSurface>& currentSlot()
{
    static std::unique_ptr<PrintSurface> printer;
    return printer;
}

QStringList cupsQueues()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.removeAll(PdfPrinter::kName);
    return names;
}

} // namespace

PrinterEnumeration SystemPrinterCatalog::enumerate() const
{
    PrinterEnumeration e;
    e.names.append(PdfPrinter::kName);
    e.names.append(cupsQueues());
    return e;
}

std::unique_ptr<PrintSurface> SystemPrinterCatalog::open(const QString& name) const
{
    if (name == PdfPrinter::kName)
        return std::make_unique<PdfPrinter>();
    if (cupsQueues().contains(name))
        return std::make_unique<CupsPrinter>(name);
    return nullptr;
}

QString SystemPrinterCatalog::defaultPrinterName() const
{
    // Checked against the filtered queues, so a system default bearing the PDF printer's own name
    // is passed over for the first queue.
    const QStringList queues = cupsQueues();
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    if (!systemDefault.isEmpty() && queues.contains(systemDefault))
        return systemDefault;
    return queues.isEmpty() ? PdfPrinter::kName : queues.first();
}

PrinterCatalog& printerCatalog()
{
    if (!catalogSlot())
        catalogSlot() = std::make_unique<SystemPrinterCatalog>();
    return *catalogSlot();
}

void setPrinterCatalog(std::unique_ptr<PrinterCatalog> catalog)
{
    catalogSlot() = std::move(catalog);
}

PrintSurface& currentPrinter()
{
    if (!currentSlot()) {
        currentSlot() = printerCatalog().open(printerCatalog().defaultPrinterName());
        // The catalog may open nothing under its own default name; the PDF printer then stands in,
        // so the dereference below holds.
        if (!currentSlot())
            currentSlot() = std::make_unique<PdfPrinter>();
    }
    return *currentSlot();
}

void setCurrentPrinter(std::unique_ptr<PrintSurface> printer)
{
    // Must come before the assignment, which destroys the old surface and leaves references from
    // currentPrinter dangling.
    if (currentSlot())
        currentSlot()->abortDoc();
    currentSlot() = std::move(printer);
}

bool selectPrinter(const QString& name)
{
    std::unique_ptr<PrintSurface> printer = printerCatalog().open(name);
    if (!printer)
        return false;
    setCurrentPrinter(std::move(printer));
    return true;
}

} // namespace platform
