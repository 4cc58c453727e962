#include "pet/HomeView.h"

namespace pet {
namespace {
IHomeView* s_view = nullptr;
NullHomeView& Null() {
    static NullHomeView null;
    return null;
}
}  // namespace

IHomeView& HomeView() {
    return s_view ? *s_view : Null();
}
void SetHomeView(IHomeView* view) {
    s_view = view;
}

}  // namespace pet
