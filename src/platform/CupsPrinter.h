#pragma once

#include "PaintedPrinter.h"

namespace platform {

// A printer queue of the system (CUPS), by its name as QPrinterInfo lists it.
class CupsPrinter : public PaintedPrinter {
public:
    explicit CupsPrinter(const QString& name);
    ~CupsPrinter() override;

    QString deviceName() const override { return m_name; }
    // The paper codes of the page sizes the queue offers, plus the user size when it takes
    // custom sizes; sizes that are none of ours are left out.
    PaperQuery supportedPaperCodes() const override;

protected:
    bool acceptsPaper(int code) const override;
    std::unique_ptr<QPagedPaintDevice> makeDevice(const QString& jobName) override;
    void abortDevice(QPagedPaintDevice& device) override;

private:
    QString m_name;
};

} // namespace platform
