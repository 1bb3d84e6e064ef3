// The spool status window as the headless back end recorded it: the window, its labels,
// pictures and bars.
#pragma once

#include <commctrl.h>
#include <win/ui_backend.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "device/spool_status.h"

// Shared base of the status window tests. The code under test keeps its window in the global
// Spool_Status, and the back end keeps its own list of windows, so both have to be reset between
// tests.
class Spool_Status_Test : public testing::Test {
protected:
    void SetUp() override { Platform_Headless().clear(); }
    void TearDown() override {
        // The window is destroyed before the records are cleared, so that the global state is
        // reset while the back end still knows the window. Destroying is allowed even when the
        // test never opened one.
        spool_status_destroy();
        Platform_Headless().clear();
    }

    // Looks up the record for the handle currently in Spool_Status. It returns a reference and so
    // throws when there is no record, which GoogleTest reports as a failure of that test.
    static const Platform_Window& status_window() {
        const Platform_Window* window = Platform_Headless().window(Spool_Status.window);
        if (!window)
            throw std::runtime_error("no status window recorded");
        return *window;
    }

    // Keeps the order in which the back end lists the children; callers take the copies bar as the
    // first and the page bar as the second.
    static std::vector<const Platform_Window*> children_of_class(const char16_t* class_name) {
        std::vector<const Platform_Window*> found;
        for (const Platform_Window* child : Platform_Headless().children(Spool_Status.window)) {
            if (child->class_name == class_name)
                found.push_back(child);
        }
        return found;
    }

    static std::vector<const Platform_Window*> progress_bars() {
        return children_of_class(PROGRESS_CLASSW);
    }

    // Searches the static controls only and returns the first with this id, or throws if there is
    // none.
    static const Platform_Window& control(int id) {
        for (const Platform_Window* child : children_of_class(WC_STATICW)) {
            if (child->id == id)
                return *child;
        }
        throw std::runtime_error("no control " + std::to_string(id));
    }

    static std::u16string label(int id) { return control(id).text; }

    // Pictures are static controls too, but they are found by the bitmap they show rather than by
    // control id.
    static const Platform_Window& picture(UINT bitmap_id) {
        for (const Platform_Window* child : children_of_class(WC_STATICW)) {
            if (child->bitmap_id == bitmap_id)
                return *child;
        }
        throw std::runtime_error("no picture " + std::to_string(bitmap_id));
    }

    // Every bar is 300 x 20 pixels at x 15, bordered and visible.
    static void expect_bar(const Platform_Window& bar, int top, const Platform_Progress& state) {
        EXPECT_EQ(bar.rect.x, 15);
        EXPECT_EQ(bar.rect.y, top);
        EXPECT_EQ(bar.rect.width, 300);
        EXPECT_EQ(bar.rect.height, 20);
        EXPECT_EQ(bar.style, WS_CHILD | WS_VISIBLE | WS_BORDER);
        EXPECT_TRUE(bar.shown);
        EXPECT_EQ(bar.progress.minimum, state.minimum);
        EXPECT_EQ(bar.progress.maximum, state.maximum);
        EXPECT_EQ(bar.progress.step, state.step);
        EXPECT_EQ(bar.progress.position, state.position);
    }
};

// Fetches a message while checking the size limit. The buffer is one element longer than the size
// passed on and filled with '#', so a write at text[size] is noticed. The size must be at least 1:
// with 0 nothing is written, and reading the text back would find no terminator.
inline std::u16string module_error_text(LONG code, int size = 256) {
    std::vector<WCHAR> text(static_cast<std::size_t>(size) + 1, u'#');
    module_error_message(code, text.data(), size);
    EXPECT_EQ(text[static_cast<std::size_t>(size)], u'#') << "wrote past the buffer";
    return std::u16string(text.data());
}
