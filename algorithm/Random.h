#pragma once

// The game's own pseudo-random generator, shared by every draw the board makes.
// It yields whole numbers 0..32767 whatever the C library's rand() range is, and starts
// from a fixed state so that the board dealt before seeding is the same at every start.

constexpr int kRandomMax = 32767;

void SeedRandom(unsigned seed);
int NextRandom();
