#pragma once

namespace bonus {

// Makes the bonus window known by the name the input/output menu opens: "inpSyoyo".
void registerWindows();

} // namespace bonus
