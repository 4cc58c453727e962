#pragma once

// The camera stops of the home; Toilets and Bathtub are close views inside the bathroom.
enum class IngameWaypoint { Mainroom = 0, Bedroom = 1, Kitchen = 2, Bathroom = 3, Toilets = 4, Bathtub = 5 };
