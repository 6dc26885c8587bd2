#pragma once

#include "Notices.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ui {

// Everything the window and its dialogs ask of the user or hand to the desktop: message boxes, the
// open and save file dialogs, and opening a PDF or a web page in the desktop's viewer. The program
// shows real boxes (QtPrompts); tests answer from a script and record what was asked.
class Prompts : public Notices {
public:
    // A message box with the warning icon.
    virtual Answer Warning(std::string_view text, Buttons buttons) = 0;
    // A message box with the warning icon and buttons of its own ("Restore", "Discard"; a "&" marks
    // the mnemonic); the first is the default. The index of the button pressed, or nullopt when
    // the box was closed with Escape or its close button.
    virtual std::optional<size_t> Choose(std::string_view text, const std::vector<std::string>& buttons) = 0;

    struct FileDialog {
        std::string Folder;        // folder the dialog starts in
        std::string FileName;      // proposed file name
        std::string Filter;        // "Franchise Files (*.fti)|*.fti|All Files (*.*)|*.*"
        std::string DefaultSuffix; // "fti": added to a name typed without an extension
    };
    // The chosen file (UTF-8 path), or nullopt when the dialog was cancelled. The open dialog does
    // not require the file to exist; the save dialog does not ask about overwriting.
    virtual std::optional<std::string> OpenFileName(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> SaveFileName(const FileDialog& dialog) = 0;

    // Opens a local file (the printed PDF), a folder, or a web address with the desktop's viewer,
    // file manager or browser. False when no program could be started for it (no PDF viewer
    // installed, say); the desktop says nothing of what happens after a start.
    virtual bool OpenUrl(std::string_view url) = 0;
};

} // namespace qv::ui
