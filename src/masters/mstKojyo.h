#pragma once

#include "OtherItemsForm.h"

namespace masters {

// One employee's other deductions (SONOTAKOJYO).
class mstKojyo : public OtherItemsForm {
    Q_OBJECT
public:
    explicit mstKojyo(QWidget* parent = nullptr);
};

} // namespace masters
