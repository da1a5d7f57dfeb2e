// TBrowseFolderDlg: picks a file-system folder in the shell's folder dialog.
// Set Directory to the folder to start in, call Execute, and read Directory
// back when it returns true.
//
//   TBrowseFolderDlg* d = Create<TBrowseFolderDlg>(form);   // owner: a window control
//   d->SetCaption("フォルダの参照");
//   d->TextLine1 = "相対パスの基本フォルダ:";
//   d->SetShowSelectDir(true);
//   d->Directory = start;
//   if (d->Execute()) use(d->Directory);
//
// The dialog's callback gets only the Directory text, so the title and whether
// the status line follows the selection come from the Caption and
// ShowSelectDir written last to any instance.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/Classes.h"

class TBrowseFolderDlg : public TComponent {
public:
    explicit TBrowseFolderDlg(TComponent* owner);
    ~TBrowseFolderDlg() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    std::string TextLine1;
    std::string TextLine2;  // none when empty
    std::string Directory;  // in: the start folder; out: the folder chosen
    bool ShowSelectDir() const { return showSelectDir_; }
    void SetShowSelectDir(bool flag);

    // Modal. True when a folder was chosen (then in Directory); false when
    // cancelled or when the shell's allocator is missing (Directory unchanged).
    bool Execute();

private:
    std::string caption_ = "フォルダの参照";
    bool showSelectDir_ = true;
};

// The dialog's title and status-line switch for every instance.
extern std::string BrowseCaption;
extern bool BrowseShowSelectDir;
