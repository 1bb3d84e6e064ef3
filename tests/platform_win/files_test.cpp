/*
 * Tests the Windows file functions against real files, FIFOs and device nodes of a POSIX system.
 * The Files fixture makes a temporary directory and opens names in it through CreateFileW, and the
 * tests then check both the result and GetLastError(). Most tests of a failure first set the last
 * error to ERROR_SUCCESS, so that a code left by an earlier call cannot pass for the expected one.
 * Opens that might wait for ever run in a child process with an alarm.
 */
#include <windows.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "bounded_call.h"
#include "temp_directory.h"
#include "test_modules.h"

namespace {

// The directory belongs to the fixture object, so every test starts with an empty one and names
// cannot clash between tests.
class Files : public testing::Test {
protected:
    std::u16string path(const std::string& name) const { return wide(m_directory.path(name)); }

    // Returns INVALID_HANDLE_VALUE on failure without reporting it, since many tests expect just
    // that. The caller closes the handle.
    HANDLE open(const std::string& name, DWORD access, DWORD disposition) const {
        return CreateFileW(path(name).c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    // Replaces any earlier content because of CREATE_ALWAYS. A failed ASSERT leaves only this
    // function, and the calling test carries on.
    void create(const std::string& name, const std::string& content) const {
        HANDLE file = open(name, GENERIC_WRITE, CREATE_ALWAYS);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(
            WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
        ASSERT_EQ(written, content.size());
        CloseHandle(file);
    }

    std::string text_of(const std::string& name) const {
        const std::vector<unsigned char> bytes = read_bytes(m_directory.path(name));
        return std::string(bytes.begin(), bytes.end());
    }

    // Makes a single read from the current position and moves it forward. The result is cut to the
    // bytes really read, so it is empty at the end of the file, and anything beyond count stays
    // unread.
    static std::string read_all(HANDLE file, DWORD count = 256) {
        std::string content(count, '\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, content.data(), count, &read, nullptr));
        content.resize(read);
        return content;
    }

    Temp_Directory m_directory;
};

TEST_F(Files, WriteThenReadAndSeek) {
    create("data.bin", "hello world");
    HANDLE file = open("data.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Starts at 7 so that the check shows GetFileSize really stored a zero.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(file, &high), 11u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(read_all(file), "hello world");
    EXPECT_EQ(read_all(file), ""); // at the end: success, nothing read

    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    EXPECT_EQ(read_all(file, 3), "wor");
    // Reading "wor" from 6 left the position at 9, and two back from there is 7.
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 7u);
    EXPECT_EQ(read_all(file), "orld");
    // Five back from the end of 11 bytes is 6.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(read_all(file), "world");
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(Files, BackslashesSeparateDirectories) {
    ASSERT_EQ(mkdir(m_directory.path("sub").c_str(), 0755), 0);
    std::u16string windows_path = path("sub") + u"\\name.txt";
    HANDLE file = CreateFileW(windows_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    struct stat info;
    // The plain POSIX call proves that the file is inside sub, and not a file in the parent with a
    // backslash in its name.
    EXPECT_EQ(stat(m_directory.path("sub/name.txt").c_str(), &info), 0);
}

TEST_F(Files, DispositionsOnAnExistingFile) {
    create("kept.txt", "content");
    SetLastError(ERROR_SUCCESS);
    // CREATE_NEW insists on making the file, so an existing one is an error and keeps its content,
    // as the next open shows.
    EXPECT_EQ(open("kept.txt", GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

    // The open succeeds and yet sets an error code; that is how a caller learns that the file was
    // already there.
    HANDLE file = open("kept.txt", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(read_all(file), "content");
    CloseHandle(file);

    // CREATE_ALWAYS reports the existing file in the same way but empties it.
    file = open("kept.txt", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(file, nullptr), 0u);
    CloseHandle(file);

    // The file is empty by now, so it needs content again for the truncation to have something to
    // remove.
    create("kept.txt", "again");
    file = open("kept.txt", GENERIC_WRITE, TRUNCATE_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 0u);
    CloseHandle(file);
}

// The counterpart of the existing file above: a last error of ERROR_SUCCESS says that this open
// made the file.
TEST_F(Files, OpenAlwaysCreatesAMissingFile) {
    HANDLE file = open("new.txt", GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(file);
}

TEST_F(Files, FlushFileBuffersNeedsAnOpenHandle) {
    HANDLE file = open("flushed.txt", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FlushFileBuffers(file));
    CloseHandle(file);
    SetLastError(ERROR_SUCCESS);
    // The variable still holds the old value, but closing ended its validity, so the call has to
    // fail cleanly.
    EXPECT_FALSE(FlushFileBuffers(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, MoveReplacesTheTargetOnlyWhenAskedTo) {
    create("new.txt", "new");
    create("old.txt", "old");
    SetLastError(ERROR_SUCCESS);
    // With no flags an existing target is an error, and both files stay as they were.
    EXPECT_FALSE(MoveFileExW(path("new.txt").c_str(), path("old.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(text_of("old.txt"), "old");

    EXPECT_TRUE(MoveFileExW(path("new.txt").c_str(), path("old.txt").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(text_of("old.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists(m_directory.path("new.txt")));

    // The target is free this time, so no flag is needed.
    EXPECT_TRUE(MoveFileExW(path("old.txt").c_str(), path("moved.txt").c_str(), 0));
    EXPECT_TRUE(std::filesystem::exists(m_directory.path("moved.txt")));
}

TEST_F(Files, MoveFailuresSetTheWindowsError) {
    create("file.txt", "x");
    ASSERT_EQ(mkdir(m_directory.path("directory").c_str(), 0755), 0);
    // In turn: no source, no directory for the target, a directory as the target, which even the
    // replace flag does not overwrite, and a flag that is refused as a parameter.
    const struct {
        const char* from;
        const char* to;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {"missing.txt", "target.txt", MOVEFILE_REPLACE_EXISTING, ERROR_FILE_NOT_FOUND},
        {"file.txt", "missing/target.txt", MOVEFILE_REPLACE_EXISTING, ERROR_PATH_NOT_FOUND},
        {"file.txt", "directory", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {"file.txt", "target.txt", 0x2 /* MOVEFILE_COPY_ALLOWED */, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(MoveFileExW(path(c.from).c_str(), path(c.to).c_str(), c.flags));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Three of the cases name this file as their source, so each refused move has to leave it in
    // place for the next.
    EXPECT_TRUE(std::filesystem::exists(m_directory.path("file.txt")));
}

// One way for an open to fail and the error it must leave. The name becomes part of the test's
// name, where gtest accepts only letters, digits and underscores.
struct Open_Failure {
    const char* name;
    const char* file; // inside the test directory, which holds "file.txt" and "directory"
    DWORD access;
    DWORD disposition;
    DWORD error;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Open_Failure. Without it a failure would print the raw bytes of the structure.
void PrintTo(const Open_Failure& c, std::ostream* out) {
    *out << c.name;
}

// Files already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class File_Open_Failure : public Files, public testing::WithParamInterface<Open_Failure> {};

TEST_P(File_Open_Failure, SetsTheWindowsError) {
    create("file.txt", "x");
    ASSERT_EQ(mkdir(m_directory.path("directory").c_str(), 0755), 0);
    const Open_Failure& c = GetParam();
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(open(c.file, c.access, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
}

// A missing last component gives ERROR_FILE_NOT_FOUND, while a missing directory, or a file
// standing in a directory's place, gives ERROR_PATH_NOT_FOUND. TRUNCATE_EXISTING is refused
// without write access, and 9 is outside the dispositions 1 to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, File_Open_Failure,
    testing::Values(Open_Failure{"MissingFile", "missing.txt", GENERIC_READ, OPEN_EXISTING,
                                 ERROR_FILE_NOT_FOUND},
                    Open_Failure{"MissingDirectory", "missing/file.txt", GENERIC_WRITE,
                                 CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
                    Open_Failure{"FileAsDirectory", "file.txt/inner.txt", GENERIC_READ,
                                 OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
                    Open_Failure{"DirectoryForReading", "directory", GENERIC_READ, OPEN_EXISTING,
                                 ERROR_ACCESS_DENIED},
                    Open_Failure{"DirectoryForWriting", "directory", GENERIC_WRITE, OPEN_EXISTING,
                                 ERROR_ACCESS_DENIED},
                    Open_Failure{"TruncateWithoutWriting", "file.txt", GENERIC_READ,
                                 TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
                    Open_Failure{"UnknownDisposition", "file.txt", GENERIC_READ, 9,
                                 ERROR_INVALID_PARAMETER}),
    [](const auto& info) { return std::string(info.param.name); });

// What a path names is read from the opened descriptor. The test holds both ends of the FIFO
// open, so that an open that does not refuse it returns instead of waiting for the other end.
TEST_F(Files, AFifoIsRefusedForReadingAndWriting) {
    const std::string fifo = m_directory.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening for both reading and writing makes this one descriptor the reader and the writer, so
    // neither a reading nor a writing open by the code under test has to wait.
    const int both_ends = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(both_ends, 0);
    for (const DWORD access : {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}) {
        SetLastError(ERROR_SUCCESS);
        const HANDLE file = open("pipe", access, OPEN_EXISTING);
        EXPECT_EQ(file, INVALID_HANDLE_VALUE) << access;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << access;
        // Reached only when the check above has failed; it keeps the stray handle from staying
        // open through the next round.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    ::close(both_ends);
}

// Without the other end, the open of a FIFO would wait for ever.
TEST_F(Files, AFifoWithoutAWriterIsRefusedAtOnce) {
    const std::string fifo = m_directory.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Hides the fixture's path() within this test; the lambda captures this string by reference.
    const std::u16string path = wide(fifo);
    // The lambda runs in a forked child, so only its true or false comes back, as an exit status.
    // That is why the last error is checked inside it: the parent's value does not change.
    EXPECT_TRUE(returns_true_within(
        [&path] {
            return !Platform_Read_File(path.c_str()) && GetLastError() == ERROR_ACCESS_DENIED;
        },
        10));
}

// A device is written in place, as a port's device is, but is no file to read.
TEST(Device_Files, AreOpenedForWritingOnly) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFileW(u"/dev/null", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    const HANDLE written = CreateFileW(u"/dev/null", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(written, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    EXPECT_TRUE(WriteFile(written, "x", 1, &count, nullptr));
    EXPECT_EQ(count, 1u);
    CloseHandle(written);
}

TEST_F(Files, AWholeFileIsReadAsItIs) {
    // The length is given because a plain C string would end at the embedded null. The text has 14
    // characters, so the fifteenth is the literal's own terminator, and the file has a null in the
    // middle and one at the end.
    const std::string content("line one\r\n\0two", 15);
    create("whole.txt", content);
    EXPECT_EQ(Platform_Read_File(path("whole.txt").c_str()), content);
    SetLastError(ERROR_SUCCESS);
    // A failed read gives a result that tests false, and the reason is in the last error.
    EXPECT_FALSE(Platform_Read_File(path("missing.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Full_Device, WriteFailsWithTheCountWritten) {
    // Linux answers every write to /dev/full as if no space were left.
    HANDLE file = CreateFileW(u"/dev/full", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string block(4096, 'x');
    // Larger than the block of 4096, so the check below fails if WriteFile leaves the count
    // untouched.
    DWORD written = 12345;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(
        WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr));
    EXPECT_LT(written, block.size());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    CloseHandle(file);
}

TEST_F(Files, SeekBeforeTheStartFailsAndKeepsThePosition) {
    create("data.bin", "0123456789");
    HANDLE file = open("data.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    SetLastError(ERROR_SUCCESS);
    // Five back from 4 would be -1. The refusal must not move the position, which the read of "4"
    // at the end confirms.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // 7 is none of the three starting points, which are 0 to 2.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(read_all(file, 1), "4");
    CloseHandle(file);
}

TEST_F(Files, PositionsAndSizesBeyondFourGigabytes) {
    HANDLE file = open("sparse.bin", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The high half goes in and comes back through this variable. With 16 as the low half the
    // target is 4294967296 + 16, far past the end of the empty file.
    LONG high = 1;
    EXPECT_EQ(SetFilePointer(file, 16, &high, FILE_BEGIN), 16u);
    EXPECT_EQ(high, 1);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "z", 1, &written, nullptr));
    DWORD size_high = 0;
    // One byte written at 4294967312 makes the size 4294967313, which is a high part of 1 and a
    // low part of 17.
    EXPECT_EQ(GetFileSize(file, &size_high), 17u);
    EXPECT_EQ(size_high, 1u);

    // Without a high part the caller cannot be told such a position.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // With a high part of 0 the low part -1 would mean 4294967295 forwards. From the end, one byte
    // back is the position of the "z".
    high = -1; // a move of -1 (all 64 bits)
    EXPECT_EQ(SetFilePointer(file, -1, &high, FILE_END), 16u);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(read_all(file), "z");
    CloseHandle(file);
}

TEST_F(Files, ClosedHandleIsRefused) {
    HANDLE file = open("data.bin", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(CloseHandle(file));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A count of 9 going in and 0 coming out shows that the count is reset even when the handle is
    // refused.
    DWORD written = 9;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
}

// A pipe is refused without waiting for its other end, and a file is told by GetFileType. Run
// in a child with an alarm, so that an open that waits ends the child instead of the test.
TEST_F(Files, APipeIsRefusedWithoutWaitingAndAFileIsADiskFile) {
    create("data.bin", "x");
    ASSERT_EQ(mkfifo(m_directory.path("pipe").c_str(), 0600), 0);
    // The child has the fixture's directory and can use open() as the parent does, but its gtest
    // results would be lost, so it reports through its exit status.
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        // The error is read in the same expression, right after the open and before the second
        // open can change it.
        const bool read_refused =
            open("pipe", GENERIC_READ, OPEN_EXISTING) == INVALID_HANDLE_VALUE &&
            GetLastError() == ERROR_ACCESS_DENIED;
        const bool write_refused =
            open("pipe", GENERIC_WRITE, OPEN_EXISTING) == INVALID_HANDLE_VALUE;
        // _exit skips destructors and exit handlers, so the child does not remove the temporary
        // directory that the parent still needs.
        _exit(read_refused && write_refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the alarm ended the child, WIFEXITED is false, so waiting too long fails here just as a
    // wrong result does.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    HANDLE file = open("data.bin", GENERIC_READ, OPEN_EXISTING);
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_DISK));
    EXPECT_EQ(read_all(file), "x");
    CloseHandle(file);
    HANDLE device = CreateFileW(u"/dev/null", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(GetFileType(device), static_cast<DWORD>(FILE_TYPE_CHAR));
    CloseHandle(device);
    // The handle was closed above, and a closed handle has no type.
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
}

TEST_F(Files, AnExclusiveLockKeepsOtherHandlesOutUntilItGoes) {
    create("lock", "");
    HANDLE first = open("lock", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    // Both handles are in one process, so the test shows that a lock belongs to a handle and not
    // to the process.
    HANDLE second = open("lock", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    // All zero, so the locked range starts at offset 0. It is one byte long although the file is
    // empty; a range may lie past the end.
    OVERLAPPED range{};
    // Without LOCKFILE_FAIL_IMMEDIATELY the second handle would wait for the first, and as one
    // thread holds both, the test would never go on.
    const DWORD now = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
    ASSERT_TRUE(LockFileEx(first, now, 0, 1, 0, &range));
    EXPECT_FALSE(LockFileEx(second, now, 0, 1, 0, &range));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
    EXPECT_TRUE(UnlockFileEx(first, 0, 1, 0, &range));
    EXPECT_TRUE(LockFileEx(second, now, 0, 1, 0, &range));
    // Closing the handle lets its lock go.
    CloseHandle(second);
    EXPECT_TRUE(LockFileEx(first, now, 0, 1, 0, &range));
    CloseHandle(first);
    // The closed handle is refused for being invalid, which is a different error from a range that
    // is taken.
    EXPECT_FALSE(LockFileEx(first, now, 0, 1, 0, &range));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, DeleteFile) {
    create("doomed.txt", "x");
    EXPECT_TRUE(DeleteFileW(path("doomed.txt").c_str()));
    EXPECT_EQ(open("doomed.txt", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    // The failed open above may have left the very code that is expected next, so it is cleared
    // first.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DeleteFileW(path("doomed.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

} // namespace
