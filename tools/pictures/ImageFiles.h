#pragma once

#include <string>

class Canvas;

// How many channels a TGA file keeps: the window and sprite images need their alpha,
// the tile sheet is opaque and is blitted into plain 32-bit tiles.
enum class TgaChannels { kBgra, kBgr };

// Each writer stores the whole canvas with straight (un-premultiplied) colour; false on failure.
bool WriteTga(const Canvas& canvas, const std::string& path, TgaChannels channels);
bool WritePng(const Canvas& canvas, const std::string& path);
bool WriteJpeg(const Canvas& canvas, const std::string& path);
// 24-bit, as the window icon is set without a mask.
bool WriteBmp(const Canvas& canvas, const std::string& path);
