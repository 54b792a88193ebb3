#pragma once

#include <cstdint>
#include <span>

class TPrintable;

// How Align lines items up: edges or centres, across (left, right, centre horizontally) or down.
enum TAlignEdge : std::uint8_t { aeLeft, aeRight, aeTop, aeBottom, aeCentreH, aeCentreV };

// Moves every item after the first so that the chosen edge or centre lines up with the first
// item's, which stays: the first selected is the one the user picked to align to. Sizes stay.
// Native units, so that nothing is rounded to the screen's pixels.
void AlignItems(std::span<TPrintable* const> Items, TAlignEdge Edge);

// Spaces the items evenly across (Horizontal) or down the page: the first and the last by
// position stay, and those between move so that the gaps between neighbours are equal. Fewer
// than three items stay as they are.
void DistributeItems(std::span<TPrintable* const> Items, bool Horizontal);
