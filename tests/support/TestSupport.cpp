/*
 * Points SDL at its dummy drivers while statics initialise, ahead of any renderer start. The log
 * helpers capture what an action prints, and the renderer starts through that same capture.
 * googletest allows one stdout capture at a time, so neither CaptureLog nor the first
 * StartHeadlessRenderer may run inside an action.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "render/SDLRenderer.h"

namespace {
// Headless by default: the real SDL on its dummy drivers, unless a test's environment says else.
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    return true;
}();
}  // namespace

std::string CaptureLog(const std::function<void()>& action) {
    // Text still buffered from before would otherwise land in the capture.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::vector<std::string> LogLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream stream(log);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

void StartHeadlessRenderer() {
    static const bool started = [] {
        CaptureLog([] { SDLRenderer::Instance().Init(); });
        return SDLRenderer::Instance().screen != nullptr;
    }();
    ASSERT_TRUE(started) << "the dummy video driver did not open a screen";
}
