/*
 * Loads a probe module through the Windows module calls and checks the outcome from two sides: the
 * calls its entry point recorded, and a dlopen query telling whether the file is still mapped.
 * Each test starts with an empty record and an entry that accepts attachment, then compares the
 * reasons heard so far with an exact list. Reference counts are what ties the tests together: a
 * handle left unfreed would keep the module mapped, and the next test would see no fresh attach.
 * So each successful load of the probe is matched by a FreeLibrary in the same test.
 */
#include <windows.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "probe_recorder.h"
#include "test_modules.h"

namespace {

class Loader : public testing::Test {
protected:
    // The record and the attach answer outlive a single test, so both are reset here; otherwise a
    // refusal set by one test would make the next load fail.
    void SetUp() override {
        probe_calls().clear();
        set_probe_attach_answer(TRUE);
    }

    // RTLD_NOLOAD yields a handle only when the module is already loaded, so asking never maps it.
    // A handle obtained this way holds a reference of its own, which must be closed again or the
    // query itself would keep the module mapped.
    static bool probe_is_mapped() {
        void* handle = dlopen(Probe_Module_Path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    // Keeps the order of the calls, so comparing the whole list also catches an extra or repeated
    // call.
    static std::vector<DWORD> reasons() {
        std::vector<DWORD> list;
        for (const Probe_Call& call : probe_calls())
            list.push_back(call.reason);
        return list;
    }

    const std::u16string m_path = wide(Probe_Module_Path);
};

TEST_F(Loader, AttachesOnLoadAndDetachesOnLastFree) {
    HMODULE module = LoadLibraryW(m_path.c_str());
    ASSERT_NE(module, nullptr);
    // Stops the test on a mismatch, because the next lines index the first call and an empty
    // record has none.
    ASSERT_EQ(reasons(), std::vector<DWORD>{DLL_PROCESS_ATTACH});
    EXPECT_EQ(probe_calls()[0].instance, module);
    // The entry already knows its own file while it runs.
    EXPECT_EQ(probe_calls()[0].file_name, m_path);

    EXPECT_TRUE(FreeLibrary(module));
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_EQ(probe_calls()[1].instance, module);
    EXPECT_FALSE(probe_is_mapped());
}

TEST_F(Loader, RefusedAttachUnloadsWithoutDetach) {
    set_probe_attach_answer(FALSE);
    // Clears the last error first, so that a code left by an earlier call cannot satisfy the check
    // below.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(m_path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(reasons(), std::vector<DWORD>{DLL_PROCESS_ATTACH});
    EXPECT_FALSE(probe_is_mapped());

    // A later load maps and attaches the module afresh.
    set_probe_attach_answer(TRUE);
    HMODULE module = LoadLibraryW(m_path.c_str());
    ASSERT_NE(module, nullptr);
    // The record was not cleared between the two loads: the first entry is the refused attach, the
    // second the fresh one, and no detach stands between them.
    EXPECT_EQ(reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_ATTACH}));
    FreeLibrary(module);
}

TEST_F(Loader, SecondLoadSharesTheRecordAndCounts) {
    HMODULE first = LoadLibraryW(m_path.c_str());
    // The same file spelled with backslashes must lead to the same handle, without a second
    // attach.
    std::u16string backslashed = m_path;
    std::replace(backslashed.begin(), backslashed.end(), u'/', u'\\');
    HMODULE second = LoadLibraryW(backslashed.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(reasons(), std::vector<DWORD>{DLL_PROCESS_ATTACH});

    // Two loads make a count of 2. This free brings it to 1, so nothing is detached; the free of
    // the first handle brings it to 0 and unloads.
    FreeLibrary(second);
    EXPECT_EQ(reasons(), std::vector<DWORD>{DLL_PROCESS_ATTACH});
    EXPECT_TRUE(probe_is_mapped());
    FreeLibrary(first);
    EXPECT_EQ(reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
    EXPECT_FALSE(probe_is_mapped());
}

TEST_F(Loader, MissingModuleIsNotFound) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(u"/nonexistent/nothing.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST_F(Loader, GetProcAddressFindsOnlyTheModulesOwnExports) {
    HMODULE module = LoadLibraryW(m_path.c_str());
    ASSERT_NE(module, nullptr);
    auto function = reinterpret_cast<int (*)()>(GetProcAddress(module, "probe_function"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(), 42);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(module, "no_such_function"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // Defined by kernel32.dll, which the module depends on: dlsym would find it.
    EXPECT_EQ(GetProcAddress(module, "Platform_Register_Dll_Entry"), nullptr);
    FreeLibrary(module);
}

TEST_F(Loader, ModuleFromAddressCountsUnlessAskedNotTo) {
    HMODULE module = LoadLibraryW(m_path.c_str());
    ASSERT_NE(module, nullptr);
    // With the FROM_ADDRESS flag the name parameter carries an address instead of text, hence the
    // cast of a function to a character pointer.
    auto function = reinterpret_cast<const WCHAR*>(GetProcAddress(module, "probe_function"));

    HMODULE found = nullptr;
    // This lookup leaves the count at 1. The next one, without the UNCHANGED_REFCOUNT flag, raises
    // it to 2, which is why two frees follow.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   function, &found));
    EXPECT_EQ(found, module);
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, function, &found));
    EXPECT_EQ(found, module);

    FreeLibrary(module);
    EXPECT_EQ(reasons(), std::vector<DWORD>{DLL_PROCESS_ATTACH}); // still held by the lookup
    FreeLibrary(module);
    EXPECT_EQ(reasons(), (std::vector<DWORD>{DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH}));
}

TEST_F(Loader, TheExecutableIsTheNullModule) {
    // Static storage puts the variable inside the executable's own image; a local on the stack
    // would belong to no module.
    static const int in_executable = 0;
    HMODULE executable = GetModuleHandleW(nullptr);
    ASSERT_NE(executable, nullptr);
    HMODULE found = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCWSTR>(&in_executable), &found));
    EXPECT_EQ(found, executable);
    ASSERT_TRUE(GetModuleHandleExW(0, nullptr, &found));
    EXPECT_EQ(found, executable);
}

TEST_F(Loader, LoadedModuleIsFoundByName) {
    HMODULE module = LoadLibraryW(m_path.c_str());
    // GetModuleHandleW adds no reference, so the single free below is enough to unload the module
    // and make the second lookup fail.
    EXPECT_EQ(GetModuleHandleW(m_path.c_str()), module);
    FreeLibrary(module);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleHandleW(m_path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Loader, DataFileLoadRunsNothing) {
    // A data file handle gives access to the file without running the entry or mapping it for
    // execution, so it offers no functions either. It still has to be freed.
    HMODULE file = LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(probe_calls().empty());
    EXPECT_FALSE(probe_is_mapped());
    EXPECT_EQ(GetProcAddress(file, "probe_function"), nullptr);
    EXPECT_TRUE(FreeLibrary(file));

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryExW(u"/nonexistent/file.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    // A missing file is reported differently here: a plain load gives ERROR_MOD_NOT_FOUND, a data
    // file load ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Loader, UnknownHandlesAreRefused) {
    // The address of a local is a non-null value that cannot be the handle of a loaded module.
    int not_a_module = 0;
    auto bogus = reinterpret_cast<HMODULE>(&not_a_module);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FreeLibrary(bogus));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(nullptr));
    WCHAR name[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(bogus, name, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(bogus, "probe_function"), nullptr);
}

} // namespace
