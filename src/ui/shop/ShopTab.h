#pragma once

// The tabs of the shop popup; None selects no tab.
enum class ShopTab { None = -1, Money = 1, Food = 2 };
