#pragma once

#include "CodeMasterForm.h"

namespace masters {

// The company's code list of qualification allowances (SIKAKU).
class mstSikaku : public CodeMasterForm {
    Q_OBJECT
public:
    explicit mstSikaku(QWidget* parent = nullptr);
};

} // namespace masters
