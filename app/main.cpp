#include "app/Program.h"
#include "platform/Prompts.h"
#include "platform/StallWatch.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvella::installQtPrompter();
    // ORVELLA_STALL_LOG names a file that gets each time the window did not answer for longer
    // than a frame.
    std::unique_ptr<orvella::StallWatch> stalls;
    if (const char* log = std::getenv("ORVELLA_STALL_LOG"))
        stalls = std::make_unique<orvella::StallWatch>(QString::fromLocal8Bit(log), nullptr);
    orvella::Program program;
    if (const auto code = program.start())
        return *code;
    return app.exec();
}
