#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "render/SDLRenderer.h"

std::string CaptureLog(const std::function<void()>& action) {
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
