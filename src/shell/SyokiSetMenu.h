#pragma once

#include "MenuWindow.h"

namespace shell {

// The initial-settings menu: company information, employees, qualification allowances, extra
// pay and the password.
class SyokiSetMenu : public MenuWindow {
    Q_OBJECT
public:
    explicit SyokiSetMenu(QWidget* parent = nullptr);
};

} // namespace shell
