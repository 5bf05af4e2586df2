#pragma once

namespace withholding_slip {

// Makes the slip print window known by the name the input/output menu opens ("prtGensen").
void registerWindows();

} // namespace withholding_slip
