#pragma once

// The base of every popup's argument record; a popup's setup tests the concrete class.
class Setting {
public:
    virtual ~Setting() = default;
};
