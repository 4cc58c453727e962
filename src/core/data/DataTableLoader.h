#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

// Boot step 5: the data tables. With the shipped data the step is done as soon as it starts;
// the tables themselves come with the data work.
class DataTableLoader : public Singleton<DataTableLoader>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "DataTableLoader";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Completed();
    }
    void StartProcess() override {}
};
