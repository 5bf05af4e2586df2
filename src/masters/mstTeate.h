#pragma once

#include "OtherItemsForm.h"

namespace masters {

// One employee's other allowances (SONOTA), each with its hourly-wage flag.
class mstTeate : public OtherItemsForm {
    Q_OBJECT
public:
    explicit mstTeate(QWidget* parent = nullptr);
};

} // namespace masters
