#pragma once

#include "platform/UrlOpener.h"

#include <QUrl>

#include <vector>

namespace orvella::test {

// Stands in for the desktop's opener of web and mail addresses while it lives: records each
// address instead of opening it, and answers as `works` says.
class RecordingOpener : public UrlOpener {
public:
    RecordingOpener() : previous_(installUrlOpener(this)) {}
    ~RecordingOpener() override { installUrlOpener(previous_); }
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return works;
    }
    std::vector<QUrl> opened;
    bool works = true;

private:
    UrlOpener* previous_;
};

} // namespace orvella::test
