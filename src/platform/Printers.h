#pragma once

#include "PrintSurface.h"

#include <QStringList>
#include <memory>

namespace platform {

// The printers installed, in the order the system gives them. ok is false when they could not
// be listed; errorNumber and errorDescription then say why.
struct PrinterEnumeration {
    bool ok = true;
    int errorNumber = 0;
    QString errorDescription;
    QStringList names;
};

// Where the program's printers come from. The system catalog lists the PDF printer first and
// then the CUPS queues (a queue of its own named "PDF" is shadowed by ours); tests put a catalog
// of their own in its place.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual PrinterEnumeration enumerate() const = 0;
    // The printer of that exact name; nullptr when there is none.
    virtual std::unique_ptr<PrintSurface> open(const QString& name) const = 0;
    // The printer the program starts with: the system's default queue, else the first queue,
    // else the PDF printer.
    virtual QString defaultPrinterName() const = 0;
};

class SystemPrinterCatalog : public PrinterCatalog {
public:
    PrinterEnumeration enumerate() const override;
    std::unique_ptr<PrintSurface> open(const QString& name) const override;
    QString defaultPrinterName() const override;
};

PrinterCatalog& printerCatalog();
// Replaces the catalog; nullptr restores the system catalog. The current printer is kept.
void setPrinterCatalog(std::unique_ptr<PrinterCatalog> catalog);

// The program's current printer, which every print of the run draws on; made from the catalog's
// default printer on first use.
PrintSurface& currentPrinter();
// Makes the printer current for the rest of the run (an open document on the previous one is
// dropped); nullptr returns to the catalog's default on next use.
void setCurrentPrinter(std::unique_ptr<PrintSurface> printer);
// Makes the catalog's printer of that exact name current; false, changing nothing, when the
// catalog has no such printer.
bool selectPrinter(const QString& name);

} // namespace platform
