#pragma once

namespace masters {

// Registers the company, employee, code-list and other-item windows and the employee register under their names, so the
// menus and the other windows can open them.
void registerWindows();

} // namespace masters
