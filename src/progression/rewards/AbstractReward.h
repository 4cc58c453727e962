#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// One grantable reward: a key and a quantity. Granting changes nothing in the reward, so one reward can
// be granted any number of times.
class AbstractReward {
public:
    AbstractReward(std::string key, int quantity) : _key(std::move(key)), _quantity(quantity) {}
    virtual ~AbstractReward() = default;

    // The reward's sprite; none (logged by the registry) when it is missing.
    virtual std::shared_ptr<engine::Sprite> Icon() const = 0;
    const std::string& Key() const { return _key; }
    int Quantity() const { return _quantity; }
    // Grants Quantity x multiplier (1 for a plain claim, 2 after a rewarded video).
    virtual void Get(int multiplier) const = 0;

    // Quantity x multiplier, held within the 32-bit range.
    int Amount(int multiplier) const;

private:
    std::string _key;
    int _quantity;
};

// Coins: added with a money effect towards the top bar's coin icon and the coin sound.
class CoinReward : public AbstractReward {
public:
    explicit CoinReward(int quantity) : AbstractReward("coin", quantity) {}
    std::shared_ptr<engine::Sprite> Icon() const override;
    void Get(int multiplier) const override;
};

// Gems: as coins, with the gem icon, effect and sound.
class GemReward : public AbstractReward {
public:
    explicit GemReward(int quantity) : AbstractReward("gem", quantity) {}
    std::shared_ptr<engine::Sprite> Icon() const override;
    void Get(int multiplier) const override;
};

// Units of one food (the key is the food id), added to the food stock without effect or sound.
class FoodReward : public AbstractReward {
public:
    FoodReward(std::string key, int quantity) : AbstractReward(std::move(key), quantity) {}
    std::shared_ptr<engine::Sprite> Icon() const override;
    void Get(int multiplier) const override;
};

// Collectible items: shown, never granted.
class CollectibleItemReward : public AbstractReward {
public:
    explicit CollectibleItemReward(int quantity) : AbstractReward("item", quantity) {}
    std::shared_ptr<engine::Sprite> Icon() const override;
    void Get(int) const override {}
};
