// libFuzzer target: settings values. Any stored text reads as a value in its key's range or
// as the default, and every value written reads back as itself.
#include "data/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvella;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A parsed integer written back with std::to_string must parse to the same value, and the same
    // holds for colours. Texts that do not parse are skipped.
    if (const auto n = parseSettingsInteger(text); n && parseSettingsInteger(std::to_string(*n)) != n)
        __builtin_trap();
    if (const auto c = parseSettingsColour(text); c && parseSettingsColour(std::to_string(*c)) != c)
        __builtin_trap();
    (void)fontSizeInRange(parseSettingsInteger(text).value_or(0));

    MemorySettingsBackend backend;
    Settings settings(backend);
    // Every key is given the same fuzzed text, so each key's own reader meets the same input.
    for (const auto& [section, name] :
         {std::pair{"Options", "RowHeight"}, std::pair{"Options", "AlarmMin"}, std::pair{"Options", "Days"},
          std::pair{"Options", "DoneColorFG"}, std::pair{"Options", "Shadows"},
          std::pair{"Options", "GridFontSize"}, std::pair{"Options", "GridFontName"},
          std::pair{"Options", "Category"}, std::pair{"MemPass", "Width"}})
        backend.setValue(section, name, text);

    const int rowHeight = settings.read(keys::RowHeight);
    (void)settings.read(keys::AlarmMin);
    (void)settings.read(keys::Days);
    (void)settings.read(keys::DoneColorFG);
    (void)settings.read(keys::Shadows);
    (void)settings.read(keys::Category);
    (void)settings.read(keys::MemPassWidth, 100);
    // The font size that is read must already lie in the range that fontSizeInRange keeps, so
    // passing it through that function changes nothing.
    const FontSpec font = settings.read(keys::GridFont);
    if (font.size != fontSizeInRange(font.size))
        __builtin_trap();

    // What is written reads back.
    settings.write(keys::RowHeight, rowHeight);
    // The row height that was read, whether from the text or the default, must read back unchanged
    // after it is written.
    if (settings.read(keys::RowHeight) != rowHeight)
        __builtin_trap();
    return 0;
}
