#pragma once

namespace year_end {

// Makes the year-end windows known by the names the menus open: inpNentyo.
void registerWindows();

} // namespace year_end
