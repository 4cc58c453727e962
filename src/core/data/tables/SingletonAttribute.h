#pragma once
#include <string>

namespace Data {

// Names the resource path a configuration data asset is loaded from (SingletonDataAsset).
class SingletonAttribute {
public:
    virtual ~SingletonAttribute() = default;
    const std::string& Path() const { return path_; }

protected:
    explicit SingletonAttribute(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace Data
