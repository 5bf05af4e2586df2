#pragma once

namespace platform {

// Maps the Japanese font names the screens and prints use (ＭＳ 明朝, ＭＳ ゴシック, ...) to the IPA
// faces installed on the machine.
void installJapaneseFontSubstitutes();

} // namespace platform
