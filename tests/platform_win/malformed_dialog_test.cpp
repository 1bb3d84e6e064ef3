// Dialog templates damaged in the module file: CreateDialogParamW refuses them without making a
// window and without reading outside the resource.
#include <cstring>
#include <functional>

#include "temp_directory.h"
#include "window_fixture.h"

namespace {

// Used both to find the template in the file's bytes and to ask CreateDialogParamW for it, so the
// damaged template is the one requested.
constexpr UINT Full_Template = 10;

// Copies the bytes rather than casting the pointer, since a place in the file need not be aligned
// for a 32-bit read. There is no range check: the caller must pass a place with four bytes left.
std::uint32_t word_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

void set_word(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The probe module's bytes, with the places of dialog 10's template.
class Dialog_Image {
public:
    // Finds the blob by its four letters, then walks its directory: entries of 16 bytes starting
    // 12 bytes in, with their count at byte 8. Entry 2, for example, starts at 12 + 32 = 44. An
    // entry holds type, id, data offset and size, and type 5 is a dialog. The offset counts from
    // the start of the blob, so the start is added to get a place in the file.
    explicit Dialog_Image(std::vector<unsigned char> file) : bytes(std::move(file)) {
        const unsigned char magic[] = {'R', 'S', 'R', 'C'};
        const auto blob =
            std::search(bytes.begin(), bytes.end(), std::begin(magic), std::end(magic));
        if (blob == bytes.end())
            throw std::runtime_error("no resource blob");
        const auto start = static_cast<std::size_t>(blob - bytes.begin());
        for (std::uint32_t i = 0; i < word_at(bytes, start + 8); ++i) {
            const std::size_t entry = start + 12 + 16 * i;
            if (word_at(bytes, entry) == 5 && word_at(bytes, entry + 4) == Full_Template) {
                m_size_at = entry + 12;
                m_template = start + word_at(bytes, entry + 8);
                return;
            }
        }
        throw std::runtime_error("no dialog 10");
    }

    // Word `index` of the template's fixed head.
    void set(std::size_t index, std::uint32_t value) {
        set_word(bytes, m_template + 4 * index, value);
    }
    std::uint32_t get(std::size_t index) const { return word_at(bytes, m_template + 4 * index); }
    // The words after the font face and after the caption: caption length, control count.
    std::size_t caption_word() const { return 8 + (get(7) * 2 + 3) / 4; }
    // Texts are stored as a length in 16-bit units followed by the units, padded to whole words. A
    // face of 5 letters takes 10 bytes, so 3 words, and the caption length is word 8 + 3 = 11. A
    // caption of 4 letters takes 2 words, and the control count is word 11 + 1 + 2 = 14. Both
    // lengths are read from the current bytes, so these places must be worked out before a length
    // is damaged.
    std::size_t count_word() const {
        const std::size_t caption = caption_word();
        return caption + 1 + (get(caption) * 2 + 3) / 4;
    }
    // Changes only the size recorded in the directory. The bytes beyond it stay in the file, so a
    // reader that ignored the recorded size would still find a whole template.
    void set_resource_size(std::uint32_t size) { set_word(bytes, m_size_at, size); }
    std::uint32_t resource_size() const { return word_at(bytes, m_size_at); }
    unsigned char& first_class_letter() { return bytes[m_template + 4 * (count_word() + 2)]; }

    // Damage overwrites bytes in place. Inserting or removing any would make the two places found
    // by the constructor wrong.
    std::vector<unsigned char> bytes;

private:
    std::size_t m_template = 0;
    std::size_t m_size_at = 0;
};

struct Damage {
    const char* name;
    std::function<void(Dialog_Image&)> apply;
    DWORD error;
};

void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// Combines the window fixture with a parameter, so the class serves both TEST_P and TEST_F. A
// TEST_F has no parameter and must not call GetParam.
class Damaged_Template : public Window_Test, public testing::WithParamInterface<Damage> {
protected:
    HWND create_from(const std::vector<unsigned char>& bytes) {
        const std::string path = m_directory.write("damaged.dll", bytes);
        m_damaged = LoadLibraryExW(wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // A function that returns a value cannot use the ASSERT macros, so a failed load is only
        // noted here and the test goes on.
        EXPECT_NE(m_damaged, nullptr);
        return CreateDialogParamW(m_damaged, MAKEINTRESOURCEW(Full_Template), nullptr,
                                  listening_procedure, 0);
    }
    // Frees the module while its file still exists: the directory is a member and goes only when
    // the fixture is destroyed, after TearDown.
    void TearDown() override {
        if (m_damaged)
            FreeLibrary(m_damaged);
        Window_Test::TearDown();
    }

    Temp_Directory m_directory;
    HMODULE m_damaged = nullptr;
};

TEST_P(Damaged_Template, IsRefused) {
    Dialog_Image image(read_bytes(Probe_Dialogs_Path));
    GetParam().apply(image);
    SetLastError(0);
    EXPECT_EQ(create_from(image.bytes), nullptr);
    EXPECT_EQ(GetLastError(), GetParam().error);
    // The headless list keeps windows that were destroyed, so an empty one means none was made,
    // not that one was made and removed.
    EXPECT_TRUE(Platform_Headless().windows().empty());
    EXPECT_TRUE(heard().empty());
}

// The values sit just past a limit or far beyond it: 0x8000 is 32768, one more than a signed
// 16-bit number holds, 0xFFFFFFFF is -1 when read as signed, and a caption of 0x40000000 units
// would need 0x80000000 bytes. The unknown class leaves the layout intact, so it gets past the
// format checks and has an error of its own.
const Damage Damages[] = {
    {"WrongMagic", [](Dialog_Image& d) { d.set(0, 0x54474C45); }, ERROR_INVALID_DATA},
    {"NegativeWidth", [](Dialog_Image& d) { d.set(4, 0xFFFFFFFF); }, ERROR_INVALID_DATA},
    {"CoordinateBeyond16Bits", [](Dialog_Image& d) { d.set(2, 0x8000); }, ERROR_INVALID_DATA},
    {"FontSizeBeyond16Bits", [](Dialog_Image& d) { d.set(6, 0x8000); }, ERROR_INVALID_DATA},
    {"FaceRunsPastTheEnd", [](Dialog_Image& d) { d.set(7, 0xFFFFFFFF); }, ERROR_INVALID_DATA},
    {"CaptionRunsPastTheEnd", [](Dialog_Image& d) { d.set(d.caption_word(), 0x40000000); },
     ERROR_INVALID_DATA},
    {"MoreControlsThanTheResourceHolds", [](Dialog_Image& d) { d.set(d.count_word(), 0xFFFFFFFF); },
     ERROR_INVALID_DATA},
    {"TemplateCutShort", [](Dialog_Image& d) { d.set_resource_size(d.resource_size() - 4); },
     ERROR_INVALID_DATA},
    {"HeadOnly", [](Dialog_Image& d) { d.set_resource_size(8); }, ERROR_INVALID_DATA},
    {"UnknownControlClass", [](Dialog_Image& d) { d.first_class_letter() = 'X'; },
     ERROR_CANNOT_FIND_WND_CLASS},
};

INSTANTIATE_TEST_SUITE_P(Damages, Damaged_Template, testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes the same path through a written copy with no damage, which shows that the refusals above
// come from the damage and not from the copying or loading.
TEST_F(Damaged_Template, IntactCopyMakesTheDialog) {
    const HWND dialog = create_from(read_bytes(Probe_Dialogs_Path));
    EXPECT_NE(dialog, nullptr);
    EXPECT_EQ(Platform_Headless().children(dialog).size(), 4u);
}

} // namespace
