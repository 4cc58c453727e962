#pragma once
#include <stdexcept>

namespace Data {

// A data table that cannot be used: the message names the table and what is wrong with it.
class TableLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Data
