#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs action and returns everything it wrote to standard output.
std::string CaptureLog(const std::function<void()>& action);

// Splits a log into its lines, without the line feeds.
std::vector<std::string> LogLines(const std::string& log);

// Starts the renderer once per test process on SDL's dummy video driver, with its log dropped.
void StartHeadlessRenderer();
