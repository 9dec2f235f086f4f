/*
 * Loads every option into one OptionValues and saves it back, by walking tables of setting keys
 * paired with member pointers. Reading fixes one conflict between two booleans and gives file-path
 * options a default inside the program folder. Saving marks the first run as done and writes the
 * fonts after everything else.
 */
#include "settings/OptionValues.h"

#include "data/Utility.h"

namespace orvella {

OptionValues OptionValues::read(const Settings& settings, const std::string& programFolder,
                                bool startupEntryExists) {
    OptionValues o;
    // The FirstTime value "000" counts the entry as wanted even when none exists. save() writes
    // "first" there, so this holds only until the first save.
    o.startupEntry = startupEntryExists || settings.read(keys::FirstTime) == "000";
    for (const BooleanOption& b : kBooleanOptions)
        o.*b.member = settings.read(b.key);
    // Both booleans are read independently, so when both are true the system sound is kept.
    if (o.systemSound)
        o.playAlarmSound = false; // one radio pair: the later value wins
    for (const IntegerOption& i : kIntegerOptions)
        o.*i.member = settings.read(i.key);
    for (const ColourOption& c : kColourOptions)
        o.*c.member = {settings.read(c.text), settings.read(c.background)};
    for (const FontOption& f : kFontOptions)
        o.*f.member = settings.read(f.key);
    for (const BackgroundOption& b : kBackgroundOptions)
        o.*b.member = settings.read(b.key);
    // For these options the default is the default's text joined onto the program folder, rather
    // than the text alone.
    for (const TextOption& t : kTextOptions)
        o.*t.member = t.key.def->rule == DefaultRule::ProgramFolderFile
                          ? settings.read(t.key, joinPath(programFolder, t.key.def->text))
                          : settings.read(t.key);
    return o;
}

bool OptionValues::save(Settings& settings) const {
    // The success of every later write is ignored; only this first write decides the result.
    const bool firstWritten = settings.write(keys::FirstTime, "first");
    for (const BooleanOption& b : kBooleanOptions)
        settings.write(b.key, this->*b.member);
    for (const IntegerOption& i : kIntegerOptions)
        settings.write(i.key, this->*i.member);
    for (const ColourOption& c : kColourOptions) {
        settings.write(c.text, (this->*c.member).text);
        settings.write(c.background, (this->*c.member).background);
    }
    for (const BackgroundOption& b : kBackgroundOptions)
        settings.write(b.key, this->*b.member);
    for (const TextOption& t : kTextOptions)
        settings.write(t.key, this->*t.member);
    for (const FontOption& f : kFontOptions) // the fonts last, the title font the very last
        settings.write(f.key, this->*f.member);
    return firstWritten;
}

} // namespace orvella
