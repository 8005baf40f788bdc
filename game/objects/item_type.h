// game/objects/item_type.h
// What kind of piece a stacked piece is. Joker conversion turns a Joker into Normal.
#pragma once

enum class ItemType { None = 0, Normal = 1, Joker = 2 };
