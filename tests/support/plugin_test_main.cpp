// The test executable stands for the driver module: it starts the module's code as the loader
// starts a driver (application object, resource module) before any test runs.
#include <gtest/gtest.h>

#include <iostream>
#include <windows.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!Platform_Attach_Executable()) {
        std::cerr << "the module's start-up refused to load (resource module missing?)\n";
        return 1;
    }
    int result = RUN_ALL_TESTS();
    Platform_Detach_Executable();
    return result;
}
