#pragma once

namespace salary {

// Registers the monthly salary screen under the name the menus open ("inpKyuyo").
void registerWindows();

} // namespace salary
