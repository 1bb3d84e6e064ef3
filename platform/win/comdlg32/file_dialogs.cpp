/*
 * Runs the open and save dialogs as one loop over the UI back end and writes the result into the
 * caller's OPENFILENAMEW. The request is first turned into a Platform_File_Dialog; each answer is
 * then made a full path, given the default extension if it has none, and checked against the
 * flags, and a refused one asks the user again. An accepted path is copied out only if it fits the
 * buffer. The outcome of the latest run stays in one shared error value, so it must be read before
 * another dialog starts.
 */
#include <commdlg.h>

#include <win/ui_backend.h>

#include <cstring>
#include <sys/stat.h>

namespace {

// Zeroed as each dialog starts, so that 0 after a FALSE means a cancel and not an older failure.
DWORD Last_Error = 0;

std::vector<std::u16string> filter_texts(LPCWSTR filter) {
    std::vector<std::u16string> texts;
    // The step of size + 1 passes the text and its zero; an empty text ends the list.
    // "Text\0*.txt\0\0" gives two texts, a null filter none.
    for (LPCWSTR text = filter; text && *text; text += texts.back().size() + 1)
        texts.emplace_back(text);
    return texts;
}

Platform_File_Dialog dialog_of(const OPENFILENAMEW& ofn, bool save) {
    Platform_File_Dialog dialog;
    dialog.owner = ofn.hwndOwner;
    dialog.save = save;
    dialog.title = ofn.lpstrTitle ? ofn.lpstrTitle : (save ? u"Save As" : u"Open");
    dialog.filter = filter_texts(ofn.lpstrFilter);
    dialog.initial_folder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : u"";
    dialog.file_name = ofn.lpstrFile && ofn.nMaxFile > 0 ? ofn.lpstrFile : u"";
    dialog.default_extension = ofn.lpstrDefExt ? ofn.lpstrDefExt : u"";
    dialog.flags = ofn.Flags;
    return dialog;
}

std::size_t name_start(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? 0 : separator + 1;
}

// Where the extension's dot is, or npos.
std::size_t extension_dot(const std::u16string& path) {
    // A dot in a folder name does not count: in "/a.d/file" the dot is at 2 but the name starts at
    // 5, so there is no extension.
    const std::size_t dot = path.find_last_of(u'.');
    return dot == std::u16string::npos || dot < name_start(path) ? std::u16string::npos : dot;
}

// A folder is no file: naming one opens it in the dialog instead.
bool file_exists(const std::u16string& path) {
    struct stat status {};
    return stat(Platform_Posix_Path(path.c_str()).c_str(), &status) == 0 &&
           !S_ISDIR(status.st_mode);
}

// Windows hands back the full path of what the user typed: a bare or relative name lies in the
// folder the dialog shows (its initial folder when that is one, else the current directory).
std::u16string full_path_of(const Platform_File_Dialog& dialog, const std::u16string& typed) {
    const bool relative = typed.empty() || (typed.front() != u'/' && typed.front() != u'\\');
    struct stat status {};
    const bool in_initial_folder =
        relative && !dialog.initial_folder.empty() &&
        stat(Platform_Posix_Path(dialog.initial_folder.c_str()).c_str(), &status) == 0 &&
        S_ISDIR(status.st_mode);
    const std::u16string path = in_initial_folder ? dialog.initial_folder + u"/" + typed : typed;
    return Platform_Full_Path(path.c_str());
}

// What the dialog itself says of a choice before it closes: false keeps it open.
bool choice_accepted(const Platform_File_Dialog& dialog, const std::u16string& path) {
    const std::u16string name = path.substr(name_start(path));
    if ((dialog.flags & OFN_FILEMUSTEXIST) && !file_exists(path)) {
        const std::u16string text = name + u"\nFile not found.\nCheck the file name and try again.";
        MessageBoxW(dialog.owner, text.c_str(), dialog.title.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if ((dialog.flags & OFN_OVERWRITEPROMPT) && file_exists(path)) {
        const std::u16string text = name + u" already exists.\nDo you want to replace it?";
        return MessageBoxW(dialog.owner, text.c_str(), dialog.title.c_str(),
                           MB_YESNO | MB_ICONWARNING) == IDYES;
    }
    return true;
}

BOOL run_file_dialog(LPOPENFILENAMEW ofn, bool save) {
    Last_Error = 0;
    const Platform_File_Dialog dialog = dialog_of(*ofn, save);
    std::u16string path;
    // The user chooses again until the dialog takes the choice or they cancel.
    do {
        if (!Platform_UI().file_dialog(dialog, path))
            return FALSE;
        path = full_path_of(dialog, path);
        // Done before the check, so that the existence tests and prompts concern the name actually
        // returned: "report" with "txt" is tested as "report.txt".
        if (extension_dot(path) == std::u16string::npos && !dialog.default_extension.empty())
            path += u"." + dialog.default_extension;
    } while (!choice_accepted(dialog, path));
    // The extra one is the terminator, which the copy below includes.
    if (path.size() + 1 > ofn->nMaxFile) {
        Last_Error = FNERR_BUFFERTOOSMALL;
        if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
            // The size is split over two 16-bit characters, low half first: 70000 is stored as
            // 4464 and 1.
            const DWORD needed = static_cast<DWORD>(path.size() + 1);
            ofn->lpstrFile[0] = static_cast<WCHAR>(needed & 0xFFFF);
            ofn->lpstrFile[1] = static_cast<WCHAR>(needed >> 16);
        }
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
    ofn->nFileOffset = static_cast<WORD>(name_start(path));
    const std::size_t dot = extension_dot(path);
    // Without an extension this is the terminator's index. "/a/b.txt" gives name offset 3 and
    // extension offset 5; "/a/b" gives 3 and 4.
    ofn->nFileExtension = static_cast<WORD>(dot == std::u16string::npos ? path.size() : dot + 1);
    return TRUE;
}

} // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    return run_file_dialog(ofn, false);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) {
    return run_file_dialog(ofn, true);
}

DWORD CommDlgExtendedError() {
    return Last_Error;
}
