// Windows made from the probe module's dialog templates, seen through the headless back end,
// with every message the dialog procedure hears.
#pragma once

#include <win/ui_backend.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "test_modules.h"

struct Heard_Message {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

class Window_Test : public testing::Test {
protected:
    // The back end's record and the message list both outlive a single test, so they are emptied
    // before anything is created.
    void SetUp() override {
        Platform_Headless().clear();
        heard().clear();
        // Loaded as a data file, the module gives its dialog templates without any of its code
        // being run.
        m_module =
            LoadLibraryExW(wide(Probe_Dialogs_Path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override {
        // Only windows without a parent are destroyed here, since DestroyWindow takes the children
        // along. The module is freed after its windows are gone.
        for (const Platform_Window& window : Platform_Headless().windows()) {
            if (!window.parent)
                DestroyWindow(window.handle);
        }
        FreeLibrary(m_module);
        Platform_Headless().clear();
    }

    static std::vector<Heard_Message>& heard() { return heard_messages(); }

public:
    static std::vector<Heard_Message>& heard_messages() {
        static std::vector<Heard_Message> messages;
        return messages;
    }

protected:
    // Hears everything, handles WM_INITDIALOG only, as a plain dialog procedure does.
    static INT_PTR listening_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        heard().push_back({window, message, wparam, lparam});
        // TRUE for WM_INITDIALOG lets the system set the initial focus; FALSE for the rest leaves
        // them to default handling.
        return message == WM_INITDIALOG;
    }

    HWND create(UINT id, DLGPROC procedure = listening_procedure, LPARAM init = 0) const {
        return CreateDialogParamW(m_module, MAKEINTRESOURCEW(id), nullptr, procedure, init);
    }

    // Throws instead of returning null, so a test can use the result directly.
    static const Platform_Window& recorded(HWND window) {
        const Platform_Window* found = Platform_Headless().window(window);
        if (!found)
            throw std::runtime_error("window not recorded");
        return *found;
    }

    HMODULE m_module = nullptr;
};
