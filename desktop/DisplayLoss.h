#pragma once

// When the connection to the X server is lost (the server ended or the display was closed),
// the game writes one plain line on standard error and ends at once with status 1, in place of
// Xlib's "XIO: fatal IO error" report. Called before video starts: SDL keeps this handler and calls
// it after its own clean-up.
void InstallDisplayLossHandler();
