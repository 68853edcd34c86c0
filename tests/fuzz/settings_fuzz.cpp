// Reads any text as a settings file, and checks that a write changes one value and no other.
#include <cstdlib>
#include <string_view>

#include "core/settings/settings.h"
#include "core/settings/settings_text.h"
#include "framework/drawing/font_settings.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/scratch_folder.h"

// Runs five of the settings readers over the input for crashes alone, since their results are
// dropped, and then sets one value in the text and compares.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Made once and kept for all runs; each run writes QX.INI again.
    static const SettingsFolder folder;
    folder.Write("QX.INI", text);
    INIGETLINE(EINIFILE::Main, "S", 2);
    INIGETBOOLEAN(EINIFILE::Main, "S", "k", false);
    INIGETCOLOR(EINIFILE::Main, "S", "k", Colour::Black);
    INIGETRECT(EINIFILE::Main, "S", "k");
    INIGETFONT(EINIFILE::Main, "S", "k", WinFont());

    const std::string written = WithSetting(text, "S", "k", "new").value();
    // Another key of the section and the same key of another section must read as before, and
    // writing the same value twice must not change the length.
    if (FindSetting(written, "S", "k") != "new" ||
        FindSetting(written, "S", "j") != FindSetting(text, "S", "j") ||
        FindSetting(written, "T", "k") != FindSetting(text, "T", "k") ||
        WithSetting(written, "S", "k", "new").value().size() != written.size()) {
        std::abort();
    }
    return 0;
}
