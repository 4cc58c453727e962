#pragma once
#include <string>
#include <variant>

// A row key as the tables hold it: a whole number or a text, depending on the row type.
using TableKey = std::variant<int, std::string>;

// A table row. Keys are unique within a table.
class IKey {
public:
    virtual ~IKey() = default;
    virtual TableKey Key() const = 0;

protected:
    IKey() = default;
    IKey(const IKey&) = default;
    IKey& operator=(const IKey&) = default;
};

// The key as text, for messages.
inline std::string TableKeyText(const TableKey& key) {
    if (const int* number = std::get_if<int>(&key)) return std::to_string(*number);
    return "\"" + std::get<std::string>(key) + "\"";
}
