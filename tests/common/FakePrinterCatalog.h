#pragma once

#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QHash>

// A printer catalog with the names a test gives; each printer it opens is a recording printer,
// with the paper codes the test gives it.
class FakePrinterCatalog : public platform::PrinterCatalog {
public:
    explicit FakePrinterCatalog(QStringList names)
        : m_names(std::move(names))
    {
    }

    // The enumeration fails with this number and description.
    void fail(int number, const QString& description)
    {
        m_failure = {false, number, description, {}};
    }
    void setPaperCodes(const QString& name, QList<int> codes) { m_codes.insert(name, std::move(codes)); }
    // The printer disappears from the system (the list already shown keeps it).
    void uninstall(const QString& name) { m_gone.append(name); }

    platform::PrinterEnumeration enumerate() const override
    {
        if (!m_failure.ok)
            return m_failure;
        return {true, 0, {}, m_names};
    }
    std::unique_ptr<platform::PrintSurface> open(const QString& name) const override
    {
        if (!m_names.contains(name) || m_gone.contains(name))
            return nullptr;
        auto printer = std::make_unique<platform::RecordingPrinter>(name);
        if (m_codes.contains(name))
            printer->setSupportedPaperCodes(m_codes.value(name));
        return printer;
    }
    QString defaultPrinterName() const override { return m_names.value(0); }

private:
    QStringList m_names;
    QStringList m_gone;
    QHash<QString, QList<int>> m_codes;
    platform::PrinterEnumeration m_failure;
};

// Installs a fake catalog for one test and puts the system catalog and printer back afterwards.
class FakeCatalogScope {
public:
    explicit FakeCatalogScope(QStringList names)
    {
        auto catalog = std::make_unique<FakePrinterCatalog>(std::move(names));
        m_catalog = catalog.get();
        platform::setPrinterCatalog(std::move(catalog));
        platform::setCurrentPrinter(nullptr);
    }
    ~FakeCatalogScope()
    {
        platform::setPrinterCatalog(nullptr);
        platform::setCurrentPrinter(nullptr);
    }
    FakePrinterCatalog& catalog() { return *m_catalog; }

private:
    FakePrinterCatalog* m_catalog;
};
