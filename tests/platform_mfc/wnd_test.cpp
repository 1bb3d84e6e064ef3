/*
 * Checks that a CWnd takes a handle through Attach, refuses null or a second one while it holds
 * the first, and is empty again after Detach.
 */
#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

TEST(Wnd, WrapsAParentWithoutOwningIt) {
    auto parent = reinterpret_cast<HWND>(0x5678);
    CWnd wrapper;
    EXPECT_EQ(wrapper.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(wrapper.Attach(nullptr));
    EXPECT_TRUE(wrapper.Attach(parent));
    EXPECT_EQ(wrapper.GetSafeHwnd(), parent);
    EXPECT_FALSE(wrapper.Attach(reinterpret_cast<HWND>(0x9999))); // already holds one
    EXPECT_EQ(wrapper.Detach(), parent);
    EXPECT_EQ(wrapper.m_hWnd, nullptr);
    EXPECT_EQ(wrapper.Detach(), nullptr);
}

} // namespace
