#pragma once

#include "CodeMasterForm.h"

namespace masters {

// The company's code list of extra pay by job title (FUKAKYU).
class mstFukakyu : public CodeMasterForm {
    Q_OBJECT
public:
    explicit mstFukakyu(QWidget* parent = nullptr);
};

} // namespace masters
