#include "data/QtEditFormat.h"

#include "data/DatePattern.h"

#include <cstddef>
#include <utility>

namespace orvella {

namespace {

using namespace datepattern;

// The Qt format being written. Literal text goes in quotes (a quote doubled); literals that
// follow each other share one pair of quotes, since two pairs side by side read as a quote.
class QtFormatWriter {
public:
    void element(std::string_view text) {
        close();
        out_ += text;
    }
    void element(std::size_t count, char letter) {
        close();
        out_.append(count, letter);
    }
    void literal(std::string_view text) {
        if (text.empty())
            return;
        if (!open_)
            out_ += '\'';
        open_ = true;
        for (const char c : text) {
            out_ += c;
            if (c == '\'')
                out_ += '\'';
        }
    }
    // A character Qt copies as it is unless it is a letter or a quote.
    void character(char c) {
        const char k = lowerAscii(c);
        if ((k >= 'a' && k <= 'z') || c == '\'')
            literal(std::string_view(&c, 1));
        else
            element(std::string_view(&c, 1));
    }
    std::string finish() {
        close();
        return std::move(out_);
    }

private:
    void close() {
        if (open_)
            out_ += '\'';
        open_ = false;
    }

    std::string out_;
    bool open_ = false;
};

// Writes the elements of a pattern in Qt's notation.
class QtFormatSink final : public PatternSink {
public:
    explicit QtFormatSink(QtFormatWriter& out) : out_(out) {}

    void literal(std::string_view text) override { out_.literal(text); }
    void character(char c) override { out_.character(c); }
    void day(std::size_t count) override { out_.element(count, 'd'); }
    void month(std::size_t count) override { out_.element(count <= 4 ? count : 4, 'M'); }
    void year(std::size_t count) override { out_.element(count <= 2 ? "yy" : "yyyy"); }
    void hour(std::size_t width, bool twelveHour) override { out_.element(width, twelveHour ? 'h' : 'H'); }
    void minute(std::size_t width) override { out_.element(width, 'm'); }
    void second(std::size_t width) override { out_.element(width, 's'); }
    void millisecond(std::size_t width) override { out_.element(width, 'z'); }
    // AMPM is the locale's text; the other markers keep the case they are written in.
    void amPm(std::string_view marker) override {
        out_.element(marker.size() == 4 || marker.front() == 'A' ? "AP" : "ap");
    }

private:
    QtFormatWriter& out_;
};

} // namespace

std::string qtEditFormat(std::string_view pattern, const FormatSettings& fs) {
    QtFormatWriter out;
    QtFormatSink sink(out);
    scanPattern(pattern, fs, sink);
    return out.finish();
}

} // namespace orvella
