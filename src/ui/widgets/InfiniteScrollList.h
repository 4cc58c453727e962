#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/rx/CombineLatest.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

// A list with a wrap-around cursor (the room decorator's item browser). T is a pointer-like item type
// whose default value stands for "none". With no list it behaves as an empty one.
template <class T>
class InfiniteScrollList {
public:
    using List = std::shared_ptr<const std::vector<T>>;

    int Index() const { return _index.Value(); }
    // Past the last item wraps to 0, below 0 to the last; with no or an empty list the index is 0.
    void SetIndex(int value) {
        const int count = Count();
        if (value > count - 1)
            value = 0;
        else if (value < 0)
            value = count > 0 ? count - 1 : 0;
        _index.SetValue(value);
    }

    // None when there is no list, it is empty or the index lies outside it.
    T Current() const { return At(_list, _index.Value()); }

    void SetList(std::vector<T> list) {
        _list = std::make_shared<const std::vector<T>>(std::move(list));
        _listSubject.SetValue(_list);
    }
    void ReplaceList(std::vector<T> list, int index = 0) {
        SetList(std::move(list));
        SetIndex(index);
    }
    const List& GetList() const { return _list; }
    int Count() const { return _list ? static_cast<int>(_list->size()) : 0; }

    void Next() { SetIndex(Index() + 1); }
    void Prev() { SetIndex(Index() - 1); }

    // Calls at once with the current item, then whenever the index or the list changes.
    engine::rx::Subscription SubscribeCurrentItem(std::function<void(const T&)> action) const {
        return engine::rx::CombineLatest(_index.AsObservable(), _listSubject.AsObservable(),
                                         [](int index, const List& list) { return At(list, index); })
            .Subscribe(std::move(action));
    }

private:
    static T At(const List& list, int index) {
        if (!list || index < 0 || index >= static_cast<int>(list->size())) return T{};
        return (*list)[static_cast<size_t>(index)];
    }

    engine::rx::ReactiveProperty<int> _index{0};
    engine::rx::ReactiveProperty<List> _listSubject;
    List _list;
};
